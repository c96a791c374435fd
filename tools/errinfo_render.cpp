// Copyright (c) 2026 The vantle-system developers.
#include "tools/errinfo_render.hpp"

#include <algorithm>

#include "tools/errinfo_parse.hpp"

namespace vantle {
namespace errinfo {
namespace {

// The ten characters of hex8 are "0x" and eight digits, so substr(6) leaves the last four:
// 0x80070005 gives "0x0005". The upper 16 bits are dropped without a sign, which suits only values
// that fit in 16 bits.
std::string hex4(std::uint32_t bits) { return "0x" + hex8(bits).substr(6); }

// Writes the bit pattern as the signed decimal number it stands for, without a cast to a signed
// type. Patterns above 0x7FFFFFFF are subtracted from 2^32 in 64 bits: 0xFFFFFFFF gives 4294967296
// - 4294967295, so "-1", and 0x80000000 gives "-2147483648".
std::string signed_text(std::uint32_t bits) {
  return bits <= 0x7FFFFFFFu ? std::to_string(bits)
                             : "-" + std::to_string(0x100000000ull - bits);
}

// ---------------------------------------------------------------------------
// Text

// Values start two columns after the longest key.
constexpr std::size_t key_width =
    std::string_view("library condition").size() + 2;

// Changes `text` in place and returns the same object, so a call can stand inside an append. Only
// spaces go; tabs and line ends stay.
std::string& rtrim(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Appends one "  key  value" line. A short key is padded to key_width, 19 columns, and a longer
// one still gets one space, so key and value never run together. An empty key leaves a blank
// column, which generic_block uses for continuation lines. An empty value leaves no trailing
// spaces, as the finished line is trimmed.
void add_line(std::string& out, std::string_view key, std::string_view value) {
  std::string line = "  ";
  line += key;
  line.append(key.size() < key_width ? key_width - key.size() : 1, ' ');
  line += value;
  out += rtrim(line);
  out += '\n';
}

// Keeps a column filled where a name is missing, and keeps a null pointer out of the std::string
// constructor, which does not accept one.
std::string or_dash(const char* name) { return name != nullptr ? name : "-"; }

// Pads on the right and never cuts: text already at or over `width` comes back unchanged. The
// width counts bytes, not displayed characters.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Gives "category value", then the name and the enumerator in parentheses where they are known. A
// condition marked `itself` stops after the number, since there is no separate condition to name.
std::string condition_text(const condition_report& condition) {
  std::string text = condition.category + " " + std::to_string(condition.value);
  if (condition.itself) return text + " (itself)";
  if (condition.name != nullptr) text += std::string(" ") + condition.name;
  if (condition.enumerator != nullptr) {
    text += std::string(" (") + condition.enumerator + ")";
  }
  return text;
}

// Begins with a space so that it can be appended straight after a message, and is empty when there
// is nothing to mark.
std::string own_text_mark(bool own) {
  return own ? " (vantle-errinfo's own text: the runtime has none)" : "";
}

// No entry may be null, as each is appended as a C string. An empty list gives an empty string;
// callers that want "(no name)" test for that themselves.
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

// Shows the field in both bases, for example "code 5 (0x0005)", because headers and logs use
// either.
std::string code_field_text(std::uint32_t code_field) {
  return "code " + std::to_string(code_field) + " (" + hex4(code_field) + ")";
}

std::string win32_name_text(std::uint32_t code, const char* name) {
  return std::to_string(code) +
         (name != nullptr ? std::string(" ") + name : "");
}

// The bit fields of a reading, on one line.
std::string fields_text(const reading_report& reading) {
  std::string out;
  // Only HRESULT and NTSTATUS readings have bit fields to show. Any other table falls through both
  // branches and yields an empty string, which makes reading_lines leave out the whole "fields"
  // line.
  if (reading.table == code_table::hresult) {
    const hresult_fields& f = reading.hresult;
    out = f.failure ? "failure" : "success";
    if (f.reserved) out += ", R bit";
    if (f.customer) out += ", customer bit";
    if (f.n) out += ", N bit";
    out += ", " + facility_text(f.facility, reading.facility_name) + ", " +
           code_field_text(f.code_field);
    // f.win32 is an optional, so this tests that a Windows code is present, not that it is
    // nonzero: a wrapped code 0 would still be printed.
    if (f.win32) {
      out += "; HRESULT_FROM_WIN32(" +
             win32_name_text(*f.win32, reading.wrapped_name) + ")";
    }
    if (f.ntstatus) out += "; HRESULT_FROM_NT(" + hex8(*f.ntstatus) + ")";
  } else if (reading.table == code_table::ntstatus) {
    const ntstatus_fields& f = reading.ntstatus;
    out = severity_name(f.severity);
    if (f.customer) out += ", customer bit";
    if (f.reserved) out += ", N bit";
    out += ", " + facility_text(f.facility, reading.facility_name) + ", " +
           code_field_text(f.code_field);
    // The translated code and the mark that no translation exists are separate facts. When neither
    // is set, the line says nothing about a Windows code, rather than claiming there is none.
    if (reading.ntstatus_win32) {
      out += "; Windows code " +
             win32_name_text(*reading.ntstatus_win32, reading.wrapped_name);
    } else if (reading.ntstatus_untranslated) {
      out += "; no Windows code";
    }
  }
  return out;
}

// "Windows Update, in wuerror.h".
// The project's own table is no header: its label alone.
std::string family_text(const code_family& family) {
  if (std::string_view(family.key) == "well_known") return family.label;
  return std::string(family.label) + ", in " + family.header;
}

// The families of a code's names: the one they share, or each family with
// its names ("Windows, in winerror.h: E_ACCESSDENIED; .NET runtime, in
// corerror.h: COR_E_UNAUTHORIZEDACCESS"), in the order of the names.
std::string families_text(const std::vector<const char*>& names,
                          const std::vector<code_family>& families) {
  // Keys are C strings, so they are compared by content through string_view; comparing the
  // pointers could tell equal keys apart.
  const auto same = [](const code_family& a, const code_family& b) {
    return std::string_view(a.key) == b.key;
  };
  // This return must come before the all_of below: that test is true for an empty range, and
  // front() on an empty vector is undefined.
  if (families.empty()) return "";
  if (std::all_of(families.begin(), families.end(),
                  [&](const code_family& f) { return same(f, families[0]); })) {
    return family_text(families.front());
  }
  std::string out;
  // done[j] marks a name already listed under an earlier family, so each family appears once, at
  // the place of its first name. With families A, B, A and names x, y, z the result is "A: x, z;
  // B: y". Both loops stop at the shorter vector, as the two are matched by index.
  std::vector<bool> done(families.size(), false);
  for (std::size_t i = 0; i < families.size() && i < names.size(); ++i) {
    if (done[i]) continue;
    if (!out.empty()) out += "; ";
    out += family_text(families[i]) + ": " + names[i];
    for (std::size_t j = i + 1; j < families.size() && j < names.size(); ++j) {
      if (!done[j] && same(families[j], families[i])) {
        out += std::string(", ") + names[j];
        done[j] = true;
      }
    }
  }
  return out;
}

// Win32, netmsg and RAS codes lead with the decimal number and put the hexadecimal one in
// parentheses, as in "5 (0x00000005)". Codes of the other tables are shown in hexadecimal alone.
std::string reading_head(const reading_report& reading) {
  std::string head =
      reading.table == code_table::win32 ||
              reading.table == code_table::netmsg ||
              reading.table == code_table::ras
          ? std::to_string(reading.code) + " (" + hex8(reading.code) + ")"
          : hex8(reading.code);
  head += " ";
  head += reading.names.empty() ? "(no name)" : joined(reading.names);
  return head;
}

// Adds the lines of one reading to a system block. `best` is true for the first reading only; the
// others get "also " before the table name. Family and source lines appear only when there is
// something to put in them, while a missing message is stated as "(no text)".
void reading_lines(std::string& out, const reading_report& reading, bool best) {
  add_line(out, (best ? "" : "also ") + std::string(table_name(reading.table)),
           reading_head(reading));
  if (!reading.families.empty()) {
    add_line(out, "family", families_text(reading.names, reading.families));
  }
  if (reading.source != nullptr) {
    add_line(out, "documented", std::string("at ") + reading.source);
  }
  add_line(out, "message",
           reading.message ? tidy(*reading.message) : "(no text)");
  // The condition goes only with the best reading, and only for a win32 code that maps to
  // something other than itself; otherwise the line would tell the reader nothing new.
  if (best && reading.table == code_table::win32 && !reading.condition.itself) {
    add_line(out, "condition",
             condition_text(reading.condition) + ": " +
                 tidy(reading.condition.message) +
                 own_text_mark(reading.condition.own_text));
  }
  const std::string fields = fields_text(reading);
  if (!fields.empty()) add_line(out, "fields", fields);
}

// An input as the header of its block: in quotes when it holds white space
// or control characters (a number or name with white space around it), so
// that the line shows them.
std::string header_text(const std::string& input) {
  // The cast to unsigned char matters: where char is signed, bytes from 0x80 up would be negative
  // and pass the <= 0x20 test, so any UTF-8 input would be put in quotes.
  const bool plain = std::none_of(input.begin(), input.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
  return plain ? input : quoted_argument(input);
}

// Compares without regard to ASCII case. Folding by hand keeps the result independent of the C
// locale and leaves bytes outside a to z untouched.
bool same_folded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) {
      return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// Heads a block with the matched part when the code was found inside a longer line, and then shows
// the whole input on an "in" line. The bit pattern follows in parentheses unless the input already
// spells it: "5" becomes "5 (0x00000005)", while "0x80070005" stands alone in either letter case.
std::string text_header(const answer& a) {
  const std::string& shown = a.matched.empty() ? a.input : a.matched;
  std::string out = a.from_generic_option ? "--generic " + header_text(shown)
                                          : header_text(shown);
  if (a.kind == answer_kind::system_code && !same_folded(shown, hex8(a.bits))) {
    out += " (" + hex8(a.bits) + ")";
  }
  out += '\n';
  if (!a.matched.empty()) add_line(out, "in", quoted_argument(a.input));
  if (!a.note.empty()) add_line(out, "note", a.note);
  return out;
}

std::string system_block(const answer& a) {
  std::string out = text_header(a);
  // The order of `readings` carries meaning: index 0 is shown as the best reading, here and in
  // json_system, so the vector must arrive sorted.
  for (std::size_t i = 0; i < a.readings.size(); ++i) {
    reading_lines(out, a.readings[i], i == 0);
  }
  // The parenthesis opened here stays open so that the HRESULT remark can join it; the "):" in the
  // "library" line closes it. For value 5 out of HRESULT 0x80070005 this reads "5 (0x00000005, the
  // Windows code in HRESULT 0x80070005):".
  std::string of = signed_text(static_cast<std::uint32_t>(a.value)) + " (" +
                   hex8(static_cast<std::uint32_t>(a.value));
  if (a.hresult) {
    of += ", the Windows code in HRESULT " + hex8(*a.hresult);
  }
  // A bug check code is no error code: what the library makes of the
  // number says nothing of it.
  if (std::all_of(a.readings.begin(), a.readings.end(),
                  [](const reading_report& reading) {
                    // all_of is also true when there are no readings, hence the extra empty()
                    // test: a code without readings still gets the library lines, and only a code
                    // read solely as a bug check skips them.
                    return reading.table == code_table::bugcheck;
                  }) &&
      !a.readings.empty()) {
    return out;
  }
  add_line(out, "library", "get_system_category() says of " + of + "):");
  add_line(out, "library name", or_dash(a.name));
  add_line(out, "library message", tidy(a.message));
  add_line(out, "library condition",
           condition_text(a.condition) +
               (a.condition.itself ? ""
                                   : ": " + tidy(a.condition.message) +
                                         own_text_mark(a.condition.own_text)));
  return out;
}

std::string generic_block(const answer& a) {
  std::string out = text_header(a);
  std::string head = std::to_string(a.value);
  if (a.name != nullptr) head += std::string(" ") + a.name;
  if (a.enumerator != nullptr) head += std::string(" (") + a.enumerator + ")";
  if (a.name == nullptr && a.enumerator == nullptr) head += " (no name)";
  add_line(out, "generic", head);
  add_line(out, "message",
           tidy(a.message) + own_text_mark(a.condition.own_text));
  // First pass over the codes: the widest number and name set the column widths for the second.
  // Names are measured through or_dash, just as they are printed, so a missing name counts as one
  // column.
  std::size_t code_width = 0;
  std::size_t name_width = 0;
  for (const code_report& code : a.codes) {
    code_width = std::max(code_width, std::to_string(code.code).size());
    name_width = std::max(name_width, or_dash(code.name).size());
  }
  std::string_view key = "windows codes";
  if (a.codes.empty()) add_line(out, key, "none");
  for (const code_report& code : a.codes) {
    add_line(out, key,
             padded(std::to_string(code.code), code_width) + "  " +
                 padded(or_dash(code.name), name_width) + "  " +
                 tidy(code.message));
    // Only the first code carries the "windows codes" key; the later ones have a blank key column
    // and so line up beneath it.
    key = "";
  }
  return out;
}

// One line per hit: the code, the table, the names, the text.
std::string text_hits(const std::vector<code_hit>& hits) {
  std::string out;
  for (const code_hit& hit : hits) {
    std::string line = hex8(hit.code) + "  " +
                       padded(table_name(hit.table), 8) + "  " +
                       joined(hit.names);
    // A hit without a message ends after its names. The line is then trimmed, which also removes
    // the column gap when a hit has neither names nor message.
    if (hit.message) line += "  " + tidy(*hit.message);
    out += rtrim(line);
    out += '\n';
  }
  return out;
}

// No hits give an empty string, which answer_writer::add takes as nothing to print. A note takes
// the place of the word "search" in the heading. hit_count is the full number found, while `hits`
// may hold fewer; then the heading says how many are shown.
std::string search_block(const answer& a) {
  if (a.hit_count == 0) return {};
  std::string out = a.note.empty()
                        ? "search " + quoted_argument(a.input) + ": "
                        : quoted_argument(a.input) + ": " + a.note + ": ";
  out += a.hit_count == 1 ? "1 code" : std::to_string(a.hit_count) + " codes";
  out += a.hit_count > 1 ? ", best match first" : "";
  if (a.hits.size() < a.hit_count) {
    out += ", the first " + std::to_string(a.hits.size()) + " shown";
  }
  out += '\n';
  return out + text_hits(a.hits);
}

// Collects all cells as text first, with the heading as row 0, because no column's width is known
// before its last row is read. Each row must have as many cells as the heading, since `widths` is
// sized from it.
std::string mapping_block(const answer& a) {
  std::vector<std::vector<std::string>> cells = {
      {"code", "name", "generic", "errno", "enumerator"}};
  for (const answer& row : a.rows) {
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
      // Each column but the last is padded to its widest cell plus two spaces. The last needs no
      // padding, as nothing follows it.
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
  // A missing name becomes the bare JSON null, not a string, so a reader can tell it from a name
  // that is empty.
  return name != nullptr ? json_string(name) : "null";
}

std::string json_optional(const std::optional<std::string>& text) {
  return text ? json_string(*text) : "null";
}

std::string json_number(const std::optional<std::uint32_t>& number) {
  return number ? std::to_string(*number) : "null";
}

std::string json_bool(bool value) { return value ? "true" : "false"; }

// Returns a complete object. "message_source" is present only when the text is the tool's own, so
// readers must treat the key as optional.
std::string json_condition(const condition_report& condition) {
  std::string out = "{\"category\": " + json_string(condition.category);
  out += ", \"value\": " + std::to_string(condition.value);
  out += ", \"name\": " + json_name(condition.name);
  out += ", \"enumerator\": " + json_name(condition.enumerator);
  out += ", \"message\": " + json_string(condition.message);
  if (condition.own_text) out += ", \"message_source\": \"vantle-errinfo\"";
  return out + "}";
}

// The family of each name, in the order of the names.
std::string json_families(const std::vector<code_family>& families) {
  std::string out = "[";
  for (std::size_t i = 0; i < families.size(); ++i) {
    if (i != 0) out += ", ";
    out += "{\"key\": " + json_string(families[i].key) +
           ", \"label\": " + json_string(families[i].label) +
           ", \"header\": " + json_string(families[i].header) + "}";
  }
  return out + "]";
}

// The keys a hit and a reading share.
std::string json_code(code_table table, std::uint32_t code,
                      const std::vector<const char*>& names,
                      const std::optional<std::string>& message) {
  // The object is left open on purpose: callers append their own keys and then the closing brace.
  // The longer overload below leaves it open as well.
  std::string out = "{\"kind\": " + json_string(table_name(table));
  out += ", \"code\": " + std::to_string(code);
  out += ", \"hex\": " + json_string(hex8(code));
  out += ", \"names\": " + json_names(names);
  out += ", \"message\": " + json_optional(message);
  return out;
}

// json_code with the families of the names and the documenting page of a
// well-known code.
std::string json_code(code_table table, std::uint32_t code,
                      const std::vector<const char*>& names,
                      const std::vector<code_family>& families,
                      const char* source,
                      const std::optional<std::string>& message) {
  return json_code(table, code, names, message) +
         ", \"families\": " + json_families(families) +
         ", \"source\": " + json_name(source);
}

std::string json_reading(const reading_report& reading) {
  std::string out =
      json_code(reading.table, reading.code, reading.names, reading.families,
                reading.source, reading.message);
  // The keys after the shared ones depend on the table: win32 adds a condition, HRESULT and
  // NTSTATUS add their fields, and other tables add nothing. The "kind" key tells a reader which
  // to expect.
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
    // A null "win32" can mean two things, and the note tells them apart: the translation has no
    // answer, or it gave none here because it was not asked or not recorded. With a translated
    // code there is no note.
    if (reading.ntstatus_untranslated) {
      out += ", \"win32_note\": " +
             json_string(
                 "the system's translation (RtlNtStatusToDosError) knows no "
                 "Win32 code for this status");
    } else if (!reading.ntstatus_win32) {
      out += ", \"win32_note\": " +
             json_string(
                 "the system's translation (RtlNtStatusToDosError) is asked "
                 "on Windows only, and its recorded answers cover the "
                 "statuses the headers name");
    }
  }
  return out + "}";
}

// Opens the object that the system, generic, search and bad-input answers all begin with, and
// leaves it open for them to finish. "matched" and "note" are left out when empty, not written as
// null.
std::string json_head(const answer& a) {
  std::string out = "{\"input\": " + json_string(a.input);
  if (!a.matched.empty()) out += ", \"matched\": " + json_string(a.matched);
  if (!a.note.empty()) out += ", \"note\": " + json_string(a.note);
  return out;
}

std::string json_system(const answer& a) {
  std::string out = json_head(a);
  out += ", \"best\": ";
  if (a.readings.empty()) {
    out += "null";
  } else {
    const reading_report& best = a.readings.front();
    // json_code without families or source gives the short form of the best reading; the brace
    // added here closes it. The same reading appears in full as the first element of "readings".
    out += json_code(best.table, best.code, best.names, best.message) + "}";
  }
  out += ", \"category\": " + json_string(a.category);
  out += ", \"value\": " + std::to_string(a.value);
  out += ", \"hresult\": ";
  out += a.hresult ? json_string(hex8(*a.hresult)) : "null";
  out += ", \"name\": " + json_name(a.name);
  out += ", \"message\": " + json_string(a.message);
  out += ", \"condition\": " + json_condition(a.condition);
  out += ", \"readings\": [";
  for (std::size_t i = 0; i < a.readings.size(); ++i) {
    if (i > 0) out += ", ";
    out += json_reading(a.readings[i]);
  }
  return out + "]}";
}

std::string json_generic(const answer& a) {
  std::string out = json_head(a);
  // The generic answer has no list of names, so one is made from the name and the enumerator,
  // leaving out whichever is null. This gives "best" the same keys as in json_system.
  std::vector<const char*> names;
  if (a.name != nullptr) names.push_back(a.name);
  if (a.enumerator != nullptr) names.push_back(a.enumerator);
  out += ", \"best\": {\"kind\": \"generic\", \"code\": " +
         std::to_string(a.value) + ", \"hex\": " + json_string(hex8(a.bits)) +
         ", \"names\": " + json_names(names) +
         ", \"message\": " + json_string(a.message) + "}";
  out += ", \"category\": " + json_string(a.category);
  out += ", \"value\": " + std::to_string(a.value);
  out += ", \"name\": " + json_name(a.name);
  out += ", \"enumerator\": " + json_name(a.enumerator);
  out += ", \"message\": " + json_string(a.message);
  out += ", \"condition\": " + json_condition(a.condition);
  out += ", \"codes\": [";
  const char* separator = "";
  for (const code_report& code : a.codes) {
    out += separator;
    out += "{\"value\": " + std::to_string(code.code);
    out += ", \"name\": " + json_name(code.name);
    out += ", \"message\": " + json_string(code.message) + "}";
    separator = ", ";
  }
  return out + "]}";
}

// Puts one hit on each line, with a comma after every one but the last, as JSON allows no trailing
// comma. There is no line end after "]", because the result may sit inside a larger object.
std::string json_hits(const std::vector<code_hit>& hits) {
  if (hits.empty()) return "[]";
  std::string out = "[\n";
  for (std::size_t i = 0; i < hits.size(); ++i) {
    out += json_hit(hits[i]);
    out += i + 1 < hits.size() ? ",\n" : "\n";
  }
  return out + "]";
}

std::string json_search(const answer& a) {
  std::string out = json_head(a);
  out += ", \"search\": [";
  for (std::size_t i = 0; i < a.words.size(); ++i) {
    if (i > 0) out += ", ";
    out += json_string(a.words[i]);
  }
  // "count" is the full number of matches and can be larger than the length of "hits".
  out += "], \"count\": " + std::to_string(a.hit_count);
  out += ", \"best\": " + (a.hits.empty() ? "null" : json_hit(a.hits[0]));
  out += ", \"hits\": " + json_hits(a.hits);
  return out + "}";
}

// Each row is written as a full system answer, unlike the five columns of the text form. The
// result is an array even when it is empty.
std::string json_mapping(const answer& a) {
  if (a.rows.empty()) return "[]";
  std::string out = "[\n";
  for (std::size_t i = 0; i < a.rows.size(); ++i) {
    out += json_system(a.rows[i]);
    out += i + 1 < a.rows.size() ? ",\n" : "\n";
  }
  return out + "]";
}

// The length of the UTF-8 sequence at the start of `text` and its code
// point, or 0 where it is not valid UTF-8 (overlong forms, surrogates and
// values above U+10FFFF are not).
std::size_t utf8_sequence(std::string_view text, std::uint32_t& point) {
  // Bytes are read as unsigned char, since the range checks and shifts below would go wrong on
  // negative values. `text` must not be empty, as the lead byte is read before any length check.
  const auto byte = [&text](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t least = 0;
  // Leads 0xC0 and 0xC1 are left out because they could only begin overlong forms, and 0x80 to
  // 0xBF because they are continuation bytes. `least` is the smallest code point that needs the
  // chosen length.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1Fu;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0Fu;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07u;
    least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    // Each continuation byte adds six bits. E2 82 AC starts with 0x2, becomes 0x82 and then
    // 0x20AC, the euro sign. On a failure `point` may hold a partial value, so callers must look
    // at the returned length first.
    point = (point << 6) | (byte(i) & 0x3Fu);
  }
  if (point < least || point > 0x10FFFFu ||
      (point >= 0xD800u && point <= 0xDFFFu)) {
    return 0;
  }
  return length;
}

// Writes exactly four hex digits, so `unit` must be a single UTF-16 unit; higher bits would be
// lost. Code points above 0xFFFF need two calls, as json_string makes.
void append_u(std::string& out, std::uint32_t unit) {
  static constexpr char digits[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4)
    out += digits[(unit >> shift) & 0xF];
}

// `text` on one line of a terminal: control characters as \xXX, the rest
// as it is.
void append_shown(std::string& out, std::string_view text) {
  static constexpr char digits[] = "0123456789abcdef";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Keeping line ends and escape characters out of the output holds a scanned line to one line
    // and stops its bytes from driving the terminal. Bytes from 0x80 up pass unchanged, so UTF-8
    // text stays readable.
    if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += digits[byte >> 4];
      out += digits[byte & 0xF];
    } else {
      out += c;
    }
  }
}

}  // namespace

// Always gives ten characters, leading zeros included: 5 becomes "0x00000005". hex4 cuts by
// position and text_header compares whole strings, so both rely on this fixed form.
std::string hex8(std::uint32_t bits) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out = "0x";
  for (int shift = 28; shift >= 0; shift -= 4)
    out += digits[(bits >> shift) & 0xF];
  return out;
}

std::string json_hit(const code_hit& hit) {
  return json_code(hit.table, hit.code, hit.names, hit.families, hit.source,
                   hit.message) +
         "}";
}

// Bad input gives an empty string here, and so does a search without hits, so such answers leave
// no block in the text output. json_answer, in contrast, writes an object with an "error" key.
std::string text_answer(const answer& a) {
  switch (a.kind) {
    case answer_kind::system_code:
      return system_block(a);
    case answer_kind::generic:
      return generic_block(a);
    case answer_kind::search:
      return search_block(a);
    case answer_kind::code_table:
      return text_hits(a.hits);
    case answer_kind::mapping:
      return mapping_block(a);
    case answer_kind::bad_input:
      break;
  }
  return {};
}

std::string json_answer(const answer& a) {
  switch (a.kind) {
    case answer_kind::system_code:
      return json_system(a);
    case answer_kind::generic:
      return json_generic(a);
    case answer_kind::search:
      return json_search(a);
    case answer_kind::code_table:
      return json_hits(a.hits);
    case answer_kind::mapping:
      return json_mapping(a);
    case answer_kind::bad_input:
      break;
  }
  return json_head(a) + ", \"error\": " + json_string(a.problem) + "}";
}

// `count` must be the number of answers that will be added, as it decides the JSON form before the
// first one is written: 1 gives a bare value, any other number an array. The text form does not
// use it.
answer_writer::answer_writer(output& out, output_format format,
                             std::size_t count)
    : out_(out), format_(format), count_(count) {}

void answer_writer::add(const answer& a) {
  if (format_ == output_format::text) {
    // An empty block is skipped before the separator is written, so the blank line stands only
    // between blocks that were really printed.
    const std::string block = text_answer(a);
    if (block.empty()) return;
    if (text_written_) out_.write("\n");
    out_.write(block);
    text_written_ = true;
    return;
  }
  std::string element = json_answer(a);
  if (count_ == 1) {
    element += '\n';
  } else {
    // The separator goes before an element, not after it, so no trailing comma can arise. The
    // first element opens the array, and finish() must be called after the last to close it.
    element.insert(0, written_ == 0 ? "[\n" : ",\n");
  }
  out_.write(element);
  ++written_;
}

void answer_writer::finish() {
  if (format_ != output_format::json || count_ == 1) return;
  // With no elements the opening bracket was never written, so the whole empty array is written
  // here.
  out_.write(written_ == 0 ? "[]\n" : "\n]\n");
}

// Gives a quoted JSON string in pure ASCII: anything outside 0x20 to 0x7E is escaped, so the
// output is valid JSON whatever bytes come in.
std::string json_string(std::string_view text) {
  std::string out = "\"";
  out.reserve(text.size() + 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\b':
        out += "\\b";
        continue;
      case '\f':
        out += "\\f";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
      continue;
    }
    std::uint32_t point = byte;
    const std::size_t length =
        byte >= 0x80 ? utf8_sequence(text.substr(i), point) : 0;
    if (length == 0) point = byte;
    if (point > 0xFFFFu) {
      point -= 0x10000u;
      append_u(out, 0xD800u + (point >> 10));
      append_u(out, 0xDC00u + (point & 0x3FFu));
    } else {
      append_u(out, point);
    }
    // The loop itself steps over one byte, so only the rest of the sequence is skipped here. An
    // invalid byte advances by one, and reading starts again at the next.
    if (length > 0) i += length - 1;
  }
  out += '"';
  return out;
}

// Turns each run of white space and control characters into one space, so a message with line
// breaks fits on one line. The space is written only when a visible byte follows, which drops runs
// at both ends: "  a\r\nb " gives "a b".
std::string tidy(std::string_view text) {
  std::string out;
  bool gap = false;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) {
      gap = true;
      continue;
    }
    if (gap && !out.empty()) out += ' ';
    gap = false;
    out += c;
  }
  return out;
}

std::string json_names(const std::vector<const char*>& names) {
  std::string out = "[";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += json_string(names[i]);
  }
  return out + "]";
}

// An empty `file` leaves out the name and its colon, so the line starts with the number. File name
// and text both go through append_shown, as either can hold control characters.
void append_scan_line(std::string& out, std::string_view file, std::size_t line,
                      std::string_view text) {
  if (!file.empty()) {
    append_shown(out, file);
    out += ':';
  }
  out += std::to_string(line);
  out += ": ";
  append_shown(out, text);
  out += '\n';
}

void append_scan_hit_text(std::string& out, const scan_hit& hit) {
  const code_hit& best = hit.best;
  out += "    ";
  append_shown(out, hit.matched);
  out += "  ";
  out += hit.generic ? "generic" : table_name(best.table);
  out += ' ';
  // Generic values are errno-like numbers and are shown as signed decimals; the cast turns the
  // stored pattern back, so 0xFFFFFFFF prints as -1. System codes are shown in hexadecimal.
  if (hit.generic) {
    out += std::to_string(static_cast<std::int32_t>(best.code));
  } else {
    out += hex8(best.code);
  }
  out += ' ';
  if (best.names.empty()) out += "(no name)";
  for (std::size_t i = 0; i < best.names.size(); ++i) {
    if (i > 0) out += ", ";
    out += best.names[i];
  }
  if (best.message) {
    out += "  ";
    out += tidy(*best.message);
  }
  out += '\n';
}

// Writes one object on a line of its own, with no array around it, so hits can be put out as they
// are found. "file" is left out when the name is empty.
void append_scan_hit_json(std::string& out, const scan_hit& hit) {
  const code_hit& best = hit.best;
  out += '{';
  if (!hit.file.empty()) {
    out += "\"file\": ";
    out += json_string(hit.file);
    out += ", ";
  }
  out += "\"line\": " + std::to_string(hit.line);
  out += ", \"column\": " + std::to_string(hit.column);
  out += ", \"matched\": " + json_string(hit.matched);
  out += ", \"kind\": ";
  out += hit.generic ? "\"generic\"" : json_string(table_name(best.table));
  out += ", \"code\": ";
  // "code" is signed for generic values and unsigned for all others, while "hex" is the same
  // 32-bit pattern in both cases.
  out += hit.generic ? std::to_string(static_cast<std::int32_t>(best.code))
                     : std::to_string(best.code);
  out += ", \"hex\": " + json_string(hex8(best.code));
  out += ", \"names\": " + json_names(best.names);
  out += ", \"message\": ";
  out += best.message ? json_string(*best.message) : "null";
  out += "}\n";
}

}  // namespace errinfo
}  // namespace vantle
