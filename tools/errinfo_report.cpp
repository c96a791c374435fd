// Copyright (c) 2026 The vantle-system developers.
#include "tools/errinfo_report.hpp"

#include <algorithm>
#include <optional>

#include <vantle/system/error_code.hpp>

#include "tools/errinfo_names.hpp"

namespace vantle {
namespace errinfo {
namespace {

using vantle::system::error_category;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;
using vantle::system::portable_condition;

// A failure HRESULT of FACILITY_WIN32 whose code field is 0.
constexpr std::uint32_t facility_win32_no_code = 0x80070000u;

// Folds ASCII letters only and leaves other bytes alone, so the bytes of UTF-8 text survive and
// the locale has no say. search_codes folds both the words and the table text with it; folding
// only one side would lose matches.
char folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Keeps the bit pattern while the sign goes: -2147024891 becomes 0x80070005. decode_hresult and
// readings_of take this unsigned form.
std::uint32_t bits_of(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}

std::string hex8(std::uint32_t bits) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out = "0x";
  // Takes the highest four bits first, shifts 28, 24 and so on down to 0, so the result has eight
  // digits whatever the value: 5 gives 0x00000005.
  for (int shift = 28; shift >= 0; shift -= 4)
    out += digits[(bits >> shift) & 0xF];
  return out;
}

// The low 16 bits only: hex8 gives "0x" and eight digits, and position 6 is where the last four
// begin. 0x80070005 gives 0x0005; higher bits are dropped silently, so pass a 16-bit code field.
std::string hex4(std::uint32_t bits) { return "0x" + hex8(bits).substr(6); }

// Must equal the library's fallback text to the letter. system_text compares against it, and a
// difference would make the fallback pass for a real message.
constexpr std::string_view no_system_text = "Unknown error";

// The library's text of `code` in the system category, or nothing where it
// has none (where it gives its fallback text).
std::optional<std::string> system_text(std::uint32_t code) {
  // The library takes a signed value, so a code such as 0x80070005 goes in as a negative number
  // with the same bits.
  std::string text =
      get_system_category().message(static_cast<std::int32_t>(code));
  if (text == no_system_text) return std::nullopt;
  return text;
}

// A text of the tables trimmed as the library trims a system text: the line
// ends, then one full stop.
std::optional<std::string> table_text(const char* text) {
  if (text == nullptr) return std::nullopt;
  std::string_view view(text);
  // Line ends go first, since the full stop stands before them: "Access is denied.\r\n" becomes
  // "Access is denied". Only one stop is taken, so a text ending in "..." keeps two. A null text
  // gives nothing, but an empty one gives an empty string.
  while (!view.empty() && (view.back() == '\n' || view.back() == '\r')) {
    view.remove_suffix(1);
  }
  if (!view.empty() && view.back() == '.') view.remove_suffix(1);
  return std::string(view);
}

// Gives nothing in two cases: the table lacks the code, or it has the code without a text.
std::optional<std::string> table_text(code_table table, std::uint32_t code) {
  const std::optional<code_entry> entry = find_code(table, code);
  return entry ? table_text(entry->text) : std::nullopt;
}

// An entry's names lie side by side in one common list, from first_name on for name_count places.
// The result holds the pointers name_at returns, in that order, and is empty when there is no
// entry.
std::vector<const char*> names_of(const std::optional<code_entry>& entry) {
  std::vector<const char*> names;
  if (entry) {
    for (std::size_t i = 0; i < entry->name_count; ++i) {
      names.push_back(name_at(entry->first_name + i));
    }
  }
  return names;
}

// The names of `value` read in `category`: the SDK name in the system
// category, the errno name and enumerator in the generic one.
void name_value(const error_category& category, std::int32_t value,
                const char*& name, const char*& enumerator) {
  // Both outputs are cleared first, so a category that is neither of the two, or a value without a
  // name, leaves null and not an old pointer. Categories are told apart by address, not by their
  // name text.
  name = nullptr;
  enumerator = nullptr;
  if (&category == &get_system_category()) {
    name = system_code_name(value);
  } else if (&category == &get_generic_category()) {
    if (const generic_names* names = generic_names_of(value)) {
      name = names->errno_name;
      enumerator = names->enumerator;
    }
  }
}

// Fills the part of a report that both categories share: the value's own name and message, then
// those of its default condition. The codes, readings, hresult and problem fields stay at their
// defaults; describe adds the first three where they apply.
report describe_value(const error_category& category, const request& request,
                      std::int32_t value) {
  report out;
  out.input = request.text;
  out.generic = &category == &get_generic_category();
  out.category = category.name();
  out.value = value;
  name_value(category, value, out.name, out.enumerator);
  out.message = category.message(value);

  const portable_condition condition = category.default_condition(value);
  condition_report& mapped = out.condition;
  mapped.category = condition.category->name();
  mapped.value = condition.value;
  name_value(*condition.category, condition.value, mapped.name,
             mapped.enumerator);
  mapped.message = condition.category->message(condition.value);
  // True when the category maps the value to nothing but itself, which needs both the category and
  // the number to agree: the same number in another category is a real mapping. The text form then
  // leaves out the condition's names and message.
  mapped.itself = condition.category == &category && condition.value == value;
  return out;
}

// The candidate codes that the system category maps onto {value, generic}.
std::vector<code_report> codes_mapping_onto(std::int32_t value) {
  const error_category& system = get_system_category();
  const error_category& generic = get_generic_category();
  std::vector<code_report> codes;
  // There is no reverse lookup here, so each code from 0 to last_candidate_code is mapped forward
  // and compared. The codes therefore come out in ascending order. The category is checked as well
  // as the number, because a condition outside the generic category may carry the same number by
  // chance.
  for (std::int32_t code = 0; code <= last_candidate_code; ++code) {
    const portable_condition condition = system.default_condition(code);
    if (condition.category == &generic && condition.value == value) {
      codes.push_back({code, system_code_name(code), system.message(code)});
    }
  }
  return codes;
}

// ---------------------------------------------------------------------------
// Text

// Values start two columns after the longest key.
constexpr std::size_t key_width =
    std::string_view("condition message").size() + 2;

// Changes its argument in place and returns the same string, so it needs a named string and not a
// temporary. It removes spaces only, not line ends.
std::string& rtrim(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Writes two spaces, the key filled up to key_width, then the value, so values start after 21
// characters. The key must not be longer than key_width: the subtraction is unsigned and would
// wrap to a huge count. An empty key makes a continuation line under the previous one.
void add_line(std::string& out, std::string_view key, std::string_view value) {
  std::string line = "  ";
  line += key;
  line.append(key_width - key.size(), ' ');
  line += value;
  out += rtrim(line);
  out += '\n';
}

std::string or_dash(const char* name) { return name != nullptr ? name : "-"; }

// Only ever adds spaces: a text already as wide or wider comes back whole, never cut. Width is
// counted in bytes.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Builds category, number, name and then the enumerator in parentheses, leaving out what is null.
// A condition equal to its own value ends early with "(itself)", since the block has already shown
// its names.
std::string condition_text(const condition_report& condition) {
  std::string text = condition.category + " " + std::to_string(condition.value);
  if (condition.itself) return text + " (itself)";
  if (condition.name != nullptr) text += std::string(" ") + condition.name;
  if (condition.enumerator != nullptr) {
    text += std::string(" (") + condition.enumerator + ")";
  }
  return text;
}

std::string joined(const std::vector<const char*>& names) {
  std::string out;
  for (const char* name : names) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

std::string facility_text(std::uint32_t facility, const char* name) {
  std::string out = "facility " + std::to_string(facility);
  if (name != nullptr) out += std::string(" (") + name + ")";
  return out;
}

// Gives the field in decimal and in four hexadecimal digits: 5 reads "code 5 (0x0005)".
std::string code_field_text(std::uint32_t code_field) {
  return "code " + std::to_string(code_field) + " (" + hex4(code_field) + ")";
}

// The number, then its SDK name where it has one; without a name the number stands alone with no
// space after it.
std::string win32_name_text(std::uint32_t code) {
  const char* name = system_code_name(static_cast<std::int32_t>(code));
  return std::to_string(code) +
         (name != nullptr ? std::string(" ") + name : "");
}

// The fields of a reading, in words.
std::string decoded_text(const reading_report& reading) {
  // Stays empty for the win32 and netmsg tables, whose codes have no fields to take apart;
  // reading_lines then skips the line. For the HRESULT 0x80070005 the parts are failure, facility
  // 7, code 5 (0x0005), and after the semicolon the Win32 code 5 it wraps.
  std::string out;
  if (reading.table == code_table::hresult) {
    const hresult_fields& f = reading.hresult;
    out = f.failure ? "failure" : "success";
    if (f.reserved) out += ", R bit";
    if (f.customer) out += ", customer bit";
    if (f.n) out += ", N bit";
    out += ", " + facility_text(f.facility, reading.facility_name) + ", " +
           code_field_text(f.code_field);
    if (f.win32) {
      out += "; HRESULT_FROM_WIN32(" + win32_name_text(*f.win32) + ")";
    }
    if (f.ntstatus) out += "; HRESULT_FROM_NT(" + hex8(*f.ntstatus) + ")";
  } else if (reading.table == code_table::ntstatus) {
    const ntstatus_fields& f = reading.ntstatus;
    out = severity_name(f.severity);
    if (f.customer) out += ", customer bit";
    if (f.reserved) out += ", N bit";
    out += ", " + facility_text(f.facility, reading.facility_name) + ", " +
           code_field_text(f.code_field);
    // Three outcomes: a translated code, a status the translator has no code for, and no
    // translator at all. In the last case both fields are unset and nothing is added.
    if (reading.ntstatus_win32) {
      out += "; Windows code " + win32_name_text(*reading.ntstatus_win32);
    } else if (reading.ntstatus_untranslated) {
      out += "; no Windows code";
    }
  }
  return out;
}

// Writes one to three lines: the code with its names, then the decoded fields and the message if
// there are any. Codes of the win32 and netmsg tables lead with the decimal number and have the
// hexadecimal one in parentheses; HRESULT and NTSTATUS codes appear in hexadecimal only.
void reading_lines(std::string& out, const reading_report& reading) {
  std::string head =
      reading.table == code_table::win32 || reading.table == code_table::netmsg
          ? std::to_string(reading.code) + " (" + hex8(reading.code) + ")"
          : hex8(reading.code);
  if (!reading.names.empty()) head += " " + joined(reading.names);
  add_line(out, std::string("as ") + table_name(reading.table), head);
  const std::string decoded = decoded_text(reading);
  if (!decoded.empty()) add_line(out, "", decoded);
  if (reading.message) add_line(out, "", tidy(*reading.message));
}

// An input as the header of its block: in quotes when it holds white space
// or control characters (a number or name with white space around it), so
// that the line shows them.
std::string header_text(const std::string& input) {
  const bool plain = std::none_of(input.begin(), input.end(), [](char c) {
    // Without the cast, a byte from 0x80 up would be negative where char is signed, would pass the
    // test for 0x20 and below, and would put plain UTF-8 input in quotes.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
  return plain ? input : quoted_argument(input);
}

// Expects a report without a problem, as it does not look at that field; render leaves bad inputs
// out before calling it.
std::string text_block(const report& entry, bool from_generic_option) {
  std::string out = from_generic_option
                        ? "--generic " + header_text(entry.input)
                        : header_text(entry.input);
  out += '\n';
  // Set when the input was an HRESULT around a Win32 code. entry.value is then the inner code: for
  // 0x80070005 this line shows the whole number and the value line below shows 5 (0x00000005).
  if (entry.hresult) {
    add_line(out, "hresult",
             hex8(*entry.hresult) +
                 ": facility 7 (FACILITY_WIN32), Windows code " +
                 std::to_string(entry.value));
  }
  add_line(out, "category", entry.category);
  add_line(out, "value",
           entry.generic ? std::to_string(entry.value)
                         : std::to_string(entry.value) + " (" +
                               hex8(bits_of(entry.value)) + ")");
  if (entry.name != nullptr) add_line(out, "name", entry.name);
  if (entry.enumerator != nullptr)
    add_line(out, "enumerator", entry.enumerator);
  add_line(out, "message", tidy(entry.message));
  if (entry.generic) {
    // A first pass over the codes finds the widest number and name, so that the second can line up
    // the columns. The name width is measured through or_dash because a missing name is printed as
    // a dash.
    std::size_t code_width = 0;
    std::size_t name_width = 0;
    for (const code_report& code : entry.codes) {
      code_width = std::max(code_width, std::to_string(code.code).size());
      name_width = std::max(name_width, or_dash(code.name).size());
    }
    std::string_view key = "windows codes";
    if (entry.codes.empty()) add_line(out, key, "none");
    for (const code_report& code : entry.codes) {
      add_line(out, key,
               padded(std::to_string(code.code), code_width) + "  " +
                   padded(or_dash(code.name), name_width) + "  " +
                   tidy(code.message));
      // Only the first row carries the key; the rows after it are continuation lines.
      key = "";
    }
  } else {
    add_line(out, "condition", condition_text(entry.condition));
    if (!entry.condition.itself) {
      add_line(out, "condition message", tidy(entry.condition.message));
    }
    // The readings, unless the one reading is the Win32 code shown above.
    const bool only_the_code = entry.readings.size() == 1 &&
                               entry.readings[0].table == code_table::win32 &&
                               entry.readings[0].code == bits_of(entry.value);
    if (!only_the_code) {
      for (const reading_report& reading : entry.readings) {
        reading_lines(out, reading);
      }
    }
  }
  return out;
}

std::string text_table(const std::vector<report>& rows) {
  // The headings are the first row, so they take part in the widths like the data. Each row must
  // have as many cells as this one, because widths is sized from it and indexed by column.
  std::vector<std::vector<std::string>> cells = {
      {"code", "name", "generic", "errno", "enumerator"}};
  for (const report& row : rows) {
    cells.push_back({std::to_string(row.value), or_dash(row.name),
                     std::to_string(row.condition.value),
                     or_dash(row.condition.name),
                     or_dash(row.condition.enumerator)});
  }
  std::vector<std::size_t> widths(cells[0].size(), 0);
  for (const auto& line : cells) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      widths[i] = std::max(widths[i], line[i].size());
    }
  }
  std::string out;
  for (const auto& line : cells) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
      // Two spaces separate the columns. The last one is not padded, as nothing follows it.
      text += i + 1 < line.size() ? padded(line[i], widths[i] + 2) : line[i];
    }
    out += rtrim(text);
    out += '\n';
  }
  return out;
}

// ---------------------------------------------------------------------------
// JSON

std::string json_name(const char* name) {
  // A missing name is the bare JSON null, not a string holding that word.
  return name != nullptr ? json_string(name) : "null";
}

// Declared ahead because json_object calls them before their definitions.
std::string json_reading(const reading_report& reading);
std::string json_condition(const condition_report& condition);

std::string json_object(const report& entry) {
  std::string out = "{\"input\": " + json_string(entry.input);
  // A bad input gives an object with just "input" and "error". A program reading the output has to
  // look for "error" before it expects the other keys.
  if (!entry.problem.empty()) {
    return out + ", \"error\": " + json_string(entry.problem) + "}";
  }
  out += ", \"category\": " + json_string(entry.category);
  out += ", \"value\": " + std::to_string(entry.value);
  // The keys depend on the category: "hresult" and "readings" come with a system value,
  // "enumerator" and "codes" with a generic one. "hresult" is null when the input wrapped no Win32
  // code, so the key is there either way.
  if (!entry.generic) {
    out += ", \"hresult\": ";
    out += entry.hresult ? json_string(hex8(*entry.hresult)) : "null";
  }
  out += ", \"name\": " + json_name(entry.name);
  if (entry.generic) out += ", \"enumerator\": " + json_name(entry.enumerator);
  out += ", \"message\": " + json_string(entry.message);
  out += ", \"condition\": " + json_condition(entry.condition);
  if (entry.generic) {
    out += ", \"codes\": [";
    const char* separator = "";
    for (const code_report& code : entry.codes) {
      out += separator;
      out += "{\"value\": " + std::to_string(code.code);
      out += ", \"name\": " + json_name(code.name);
      out += ", \"message\": " + json_string(code.message) + "}";
      separator = ", ";
    }
    out += "]";
  } else {
    out += ", \"readings\": [";
    // An empty list leaves "[]", so a reader finds an array even without readings.
    for (std::size_t i = 0; i < entry.readings.size(); ++i) {
      if (i > 0) out += ", ";
      out += json_reading(entry.readings[i]);
    }
    out += "]";
  }
  return out + "}";
}

std::string json_names(const std::vector<const char*>& names) {
  std::string out = "[";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += json_string(names[i]);
  }
  return out + "]";
}

std::string json_optional(const std::optional<std::string>& text) {
  return text ? json_string(*text) : "null";
}

std::string json_number(const std::optional<std::uint32_t>& number) {
  return number ? std::to_string(*number) : "null";
}

std::string json_bool(bool value) { return value ? "true" : "false"; }

std::string json_condition(const condition_report& condition) {
  std::string out = "{\"category\": " + json_string(condition.category);
  out += ", \"value\": " + std::to_string(condition.value);
  out += ", \"name\": " + json_name(condition.name);
  out += ", \"enumerator\": " + json_name(condition.enumerator);
  out += ", \"message\": " + json_string(condition.message) + "}";
  return out;
}

// The keys a hit and a reading share.
std::string json_code(code_table table, std::uint32_t code,
                      const std::vector<const char*>& names,
                      const std::optional<std::string>& message) {
  // The object is left open: the caller adds its own keys and must add the closing brace, as
  // json_hit and json_reading do. "code" is the unsigned number, so 0x80070005 appears as
  // 2147942405, while "value" in json_object is signed.
  std::string out = "{\"kind\": " + json_string(table_name(table));
  out += ", \"code\": " + std::to_string(code);
  out += ", \"hex\": " + json_string(hex8(code));
  out += ", \"names\": " + json_names(names);
  out += ", \"message\": " + json_optional(message);
  return out;
}

std::string json_reading(const reading_report& reading) {
  std::string out =
      json_code(reading.table, reading.code, reading.names, reading.message);
  // Each table adds just the fields that describe_reading fills for it; the others hold defaults
  // in this reading. A netmsg reading has no keys beyond the shared ones.
  if (reading.table == code_table::win32) {
    out += ", \"condition\": " + json_condition(reading.condition);
  } else if (reading.table == code_table::hresult) {
    const hresult_fields& f = reading.hresult;
    out += ", \"severity\": ";
    out += f.failure ? "\"failure\"" : "\"success\"";
    out += ", \"reserved\": " + json_bool(f.reserved);
    out += ", \"customer\": " + json_bool(f.customer);
    out += ", \"n\": " + json_bool(f.n);
    out += ", \"facility\": " + std::to_string(f.facility);
    out += ", \"facility_name\": " + json_name(reading.facility_name);
    out += ", \"code_field\": " + std::to_string(f.code_field);
    out += ", \"win32\": " + json_number(f.win32);
    out += ", \"ntstatus\": " + json_number(f.ntstatus);
  } else if (reading.table == code_table::ntstatus) {
    const ntstatus_fields& f = reading.ntstatus;
    out += ", \"severity\": " + json_string(severity_name(f.severity));
    out += ", \"customer\": " + json_bool(f.customer);
    out += ", \"facility\": " + std::to_string(f.facility);
    out += ", \"facility_name\": " + json_name(reading.facility_name);
    out += ", \"code_field\": " + std::to_string(f.code_field);
    out += ", \"win32\": " + json_number(reading.ntstatus_win32);
    // "win32" is null both when the status has no translation and when no translator could be had.
    // The note tells the two apart, and is absent when a code was found.
    if (reading.ntstatus_untranslated) {
      out += ", \"win32_note\": " +
             json_string(
                 "the system's translation (RtlNtStatusToDosError) knows no "
                 "Win32 code for this status");
    } else if (!reading.ntstatus_win32) {
      out += ", \"win32_note\": " +
             json_string(
                 "the system's translation (RtlNtStatusToDosError) is "
                 "available on Windows only");
    }
  }
  return out + "}";
}

// One line per hit: the code, the table, the names, the text.
std::string text_hits(const std::vector<code_hit>& hits) {
  std::string out;
  for (const code_hit& hit : hits) {
    // The table name is padded to eight characters so that the names start in one column. A hit
    // without a text ends after its names, and rtrim removes the padding if those are missing too.
    std::string line = hex8(hit.code) + "  " +
                       padded(table_name(hit.table), 8) + "  " +
                       joined(hit.names);
    if (hit.message) line += "  " + tidy(*hit.message);
    out += rtrim(line);
    out += '\n';
  }
  return out;
}

}  // namespace

// Closes the object that json_code leaves open.
std::string json_hit(const code_hit& hit) {
  return json_code(hit.table, hit.code, hit.names, hit.message) + "}";
}

// Handles bad inputs, generic values and single system codes. Requests for a search, a code table
// or the mapping table are not told apart here and would be read as a system code, so render sends
// them elsewhere first.
report describe(const request& request) {
  if (request.kind == request_kind::bad_input) {
    report out;
    out.input = request.text;
    out.problem = request.problem;
    return out;
  }
  if (request.kind == request_kind::generic_value) {
    report out = describe_value(get_generic_category(), request, request.value);
    // Tries every candidate code, so a generic value costs a full pass over the range.
    out.codes = codes_mapping_onto(request.value);
    return out;
  }
  const std::uint32_t bits = bits_of(request.value);
  // An HRESULT that wraps a Win32 code is described as that code: for 0x80070005 the value,
  // message and condition are those of 5, and hresult keeps the full number. The readings are
  // still made from the original bits.
  const hresult_fields fields = decode_hresult(bits);
  report out =
      fields.win32
          ? describe_value(get_system_category(), request,
                           static_cast<std::int32_t>(*fields.win32))
          : describe_value(get_system_category(), request, request.value);
  if (fields.win32) out.hresult = bits;
  for (const reading_key& key : readings_of(bits, request.table)) {
    out.readings.push_back(describe_reading(key.table, key.code));
  }
  if (out.name == nullptr) {
    // A code that no Win32 name gives: the first name of its first reading.
    for (const reading_report& reading : out.readings) {
      // A reading may be of another number than the one asked for, and its name must not be given
      // to the input. Only a reading of exactly these bits counts, and the first with a name wins.
      if (reading.code == bits && !reading.names.empty()) {
        out.name = reading.names.front();
        break;
      }
    }
  }
  return out;
}

reading_report describe_reading(code_table table, std::uint32_t code) {
  reading_report out;
  out.table = table;
  out.code = code;
  // A code the table does not hold is no error: the names are empty, and the rest is still worked
  // out from the number.
  out.names = names_of(find_code(table, code));
  switch (table) {
    case code_table::win32: {
      // Only the condition is taken from this report. The message comes from system_text instead,
      // which leaves it unset where the library would give its fallback text.
      const report value =
          describe_value(get_system_category(),
                         {request_kind::system_code, "",
                          static_cast<std::int32_t>(code), "", std::nullopt},
                         static_cast<std::int32_t>(code));
      out.condition = value.condition;
      out.message = system_text(code);
      break;
    }
    case code_table::hresult:
      out.hresult = decode_hresult(code);
      out.facility_name = facility_name(table, out.hresult.facility);
      // The library's text of a number up to 65535 is the Win32 code's; so
      // is Windows' text of 0x80070000, ERROR_SUCCESS's, which does not
      // hold for a failure.
      if (code > 0xFFFFu && code != facility_win32_no_code) {
        out.message = system_text(code);
      }
      // From here each step runs only if the ones before found no text. The order is the system's
      // text of the whole number, that of the wrapped Win32 code, the table text of the wrapped
      // NTSTATUS, and last the table text of the HRESULT itself.
      if (!out.message && out.hresult.win32) {
        out.message = system_text(*out.hresult.win32);
      }
      if (!out.message && out.hresult.ntstatus) {
        out.message = table_text(code_table::ntstatus, *out.hresult.ntstatus);
      }
      if (!out.message) out.message = table_text(table, code);
      break;
    case code_table::ntstatus:
      out.ntstatus = decode_ntstatus(code);
      out.facility_name = facility_name(table, out.ntstatus.facility);
      out.message = table_text(table, code);
      // Without a translator neither ntstatus_win32 nor ntstatus_untranslated is set. decoded_text
      // and json_reading depend on that third state, so do not mark the status untranslated here.
      if (const ntstatus_translator translate = get_ntstatus_translator()) {
        // RtlNtStatusToDosError answers ERROR_MR_MID_NOT_FOUND (317) for a
        // status it has no Win32 code for; only STATUS_MESSAGE_NOT_FOUND
        // really stands for it.
        constexpr std::uint32_t no_translation = 317;
        constexpr std::uint32_t status_message_not_found = 0xC0000109u;
        const std::uint32_t win32 = translate(code);
        // An answer of 317 is kept for 0xC0000109 alone; for another status it sets the
        // untranslated flag. Any other answer is taken as it is.
        if (win32 != no_translation || code == status_message_not_found) {
          out.ntstatus_win32 = win32;
        } else {
          out.ntstatus_untranslated = true;
        }
      }
      break;
    case code_table::netmsg:
      out.message = table_text(table, code);
      break;
  }
  return out;
}

namespace {

// The project's text of a hit, untrimmed, or null: an HRESULT without one of
// its own has that of the Win32 code or NTSTATUS it wraps.
const char* hit_text(const code_entry& entry) {
  // The entry's own text comes first, and a non-HRESULT entry ends here even with a null text. All
  // texts come from the tables, not from the system's messages as in describe_reading, so the two
  // can word the same code differently.
  if (entry.text != nullptr || entry.table != code_table::hresult) {
    return entry.text;
  }
  const hresult_fields fields = decode_hresult(entry.code);
  std::optional<code_entry> wrapped;
  if (fields.win32) {
    wrapped = find_code(code_table::win32, *fields.win32);
  } else if (fields.ntstatus) {
    wrapped = find_code(code_table::ntstatus, *fields.ntstatus);
  }
  return wrapped ? wrapped->text : nullptr;
}

code_hit hit_of(const code_entry& entry) {
  return {entry.table, entry.code, names_of(entry),
          table_text(hit_text(entry))};
}

}  // namespace

std::vector<code_hit> search_codes(std::string_view words) {
  std::vector<std::string> wanted;
  std::string word;
  // The added space ends the last word, which would otherwise never reach the list. "Access
  // Denied" gives "access" and "denied"; runs of white space add no empty words.
  for (char c : std::string(words) + " ") {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (!word.empty()) wanted.push_back(word);
      word.clear();
    } else {
      word += folded(c);
    }
  }
  std::vector<code_hit> hits;
  // No words means no hits. Without this return, all_of over an empty list is true and every entry
  // of every table would match.
  if (wanted.empty()) return hits;
  std::string haystack;
  for (code_table table : all_tables) {
    const std::size_t size = table_size(table);
    for (std::size_t i = 0; i < size; ++i) {
      const code_entry entry = table_entry(table, i);
      haystack.clear();
      for (std::size_t n = 0; n < entry.name_count; ++n) {
        haystack += name_at(entry.first_name + n);
        // The space keeps a word from matching across the end of one name and the start of the
        // next, or of the text.
        haystack += ' ';
      }
      // The text the hit shows, so that a search finds what a list shows.
      if (const char* text = hit_text(entry)) haystack += text;
      for (char& c : haystack) c = folded(c);
      // Each word must occur somewhere, in any order and also inside a longer word: "access
      // denied" finds ERROR_ACCESS_DENIED by its name alone.
      const bool all = std::all_of(
          wanted.begin(), wanted.end(), [&haystack](const std::string& w) {
            return haystack.find(w) != std::string::npos;
          });
      if (all) hits.push_back(hit_of(entry));
    }
  }
  // The tables were read one after another, so hits are put in order of code here. The sort is
  // stable, so hits with equal codes stay in the order of all_tables.
  std::stable_sort(
      hits.begin(), hits.end(),
      [](const code_hit& a, const code_hit& b) { return a.code < b.code; });
  return hits;
}

// Keeps the order of the table and includes entries without a text, whose message is then unset.
std::vector<code_hit> list_table(code_table table) {
  std::vector<code_hit> hits;
  const std::size_t size = table_size(table);
  hits.reserve(size);
  for (std::size_t i = 0; i < size; ++i) {
    hits.push_back(hit_of(table_entry(table, i)));
  }
  return hits;
}

std::vector<report> describe_mapping_table() {
  const error_category& system = get_system_category();
  std::vector<report> rows;
  for (std::int32_t code = 0; code <= last_candidate_code; ++code) {
    const portable_condition condition = system.default_condition(code);
    // Keeps a code if its condition differs in category or in number; codes that map to themselves
    // are left out.
    if (condition.category != &system || condition.value != code) {
      rows.push_back(describe(
          {request_kind::system_code, std::to_string(code), code, ""}));
    }
  }
  return rows;
}

std::string render(const std::vector<request>& requests, bool json) {
  std::vector<std::string> parts;
  for (const request& request : requests) {
    if (request.kind == request_kind::mapping_table) {
      const std::vector<report> rows = describe_mapping_table();
      if (!json) {
        parts.push_back(text_table(rows));
      } else {
        // Each row becomes a part of its own, so a listing's rows are elements of the one outer
        // array and are not nested in an array of their own.
        for (const report& row : rows) parts.push_back(json_object(row));
      }
    } else if (request.kind == request_kind::search ||
               request.kind == request_kind::code_table) {
      // For a search the request's text holds the words; for a listing the table field picks the
      // table, with win32 when it is unset.
      const std::vector<code_hit> hits =
          request.kind == request_kind::search
              ? search_codes(request.text)
              : list_table(request.table.value_or(code_table::win32));
      if (!json) {
        parts.push_back(text_hits(hits));
      } else {
        for (const code_hit& hit : hits) parts.push_back(json_hit(hit));
      }
    } else if (json) {
      parts.push_back(json_object(describe(request)));
    } else if (request.kind != request_kind::bad_input) {
      // A generic value given as a number came through --generic; the
      // header says so, to tell it from the Windows code of that number.
      parts.push_back(text_block(
          describe(request),
          request.kind == request_kind::generic_value &&
              parse_number(request.text).status == number_status::ok));
    }
  }
  std::string out;
  if (!json) {
    // A part that is not empty ends with its own line end, so one more between two parts makes a
    // blank line.
    for (const std::string& part : parts) {
      if (!out.empty()) out += '\n';
      out += part;
    }
    return out;
  }
  // A listing (--list, --search) is an array even when it is all there is.
  if (requests.size() == 1 && requests[0].kind != request_kind::mapping_table &&
      requests[0].kind != request_kind::search &&
      requests[0].kind != request_kind::code_table) {
    // A request of any other kind adds exactly one part in JSON, bad input included, so parts[0]
    // exists.
    return parts[0] + "\n";
  }
  if (parts.empty()) return "[]\n";
  out = "[\n";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    out += parts[i];
    // JSON allows no comma after the last element, so that one gets only the line end.
    out += i + 1 < parts.size() ? ",\n" : "\n";
  }
  return out + "]\n";
}

std::string json_string(std::string_view text) {
  return quoted(text, quoting::json);
}

std::string tidy(std::string_view text) {
  std::string out;
  bool gap = false;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) {
      // A gap is only noted here and written when a visible character follows, which is why none
      // remains at the end; the test for an empty result keeps one from the start. " a \r\n b "
      // becomes "a b".
      gap = true;
      continue;
    }
    if (gap && !out.empty()) out += ' ';
    gap = false;
    out += c;
  }
  return out;
}

}  // namespace errinfo
}  // namespace vantle
