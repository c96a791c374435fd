// Copyright (c) 2026 The vantle-system developers.
#include "tools/errinfo_report.hpp"

#include <algorithm>

#include <vantle/system/error_code.hpp>

#include "tools/errinfo_names.hpp"

namespace vantle {
namespace errinfo {
namespace {

using vantle::system::error_category;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;
using vantle::system::portable_condition;

constexpr std::uint32_t facility_win32_mask = 0xFFFF0000u;
constexpr std::uint32_t facility_win32_failure = 0x80070000u;

std::uint32_t bits_of(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}

std::string hex8(std::uint32_t bits) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out = "0x";
  for (int shift = 28; shift >= 0; shift -= 4)
    out += digits[(bits >> shift) & 0xF];
  return out;
}

// The names of `value` read in `category`: the SDK name in the system
// category, the errno name and enumerator in the generic one.
void name_value(const error_category& category, std::int32_t value,
                const char*& name, const char*& enumerator) {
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
  mapped.itself = condition.category == &category && condition.value == value;
  return out;
}

// The candidate codes that the system category maps onto {value, generic}.
std::vector<code_report> codes_mapping_onto(std::int32_t value) {
  const error_category& system = get_system_category();
  const error_category& generic = get_generic_category();
  std::vector<code_report> codes;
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

std::string& rtrim(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void add_line(std::string& out, std::string_view key, std::string_view value) {
  std::string line = "  ";
  line += key;
  line.append(key_width - key.size(), ' ');
  line += value;
  out += rtrim(line);
  out += '\n';
}

std::string or_dash(const char* name) { return name != nullptr ? name : "-"; }

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string condition_text(const condition_report& condition) {
  std::string text = condition.category + " " + std::to_string(condition.value);
  if (condition.itself) return text + " (itself)";
  if (condition.name != nullptr) text += std::string(" ") + condition.name;
  if (condition.enumerator != nullptr) {
    text += std::string(" (") + condition.enumerator + ")";
  }
  return text;
}

std::string text_block(const report& entry, bool from_generic_option) {
  std::string out =
      from_generic_option ? "--generic " + entry.input : entry.input;
  out += '\n';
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
      key = "";
    }
  } else {
    add_line(out, "condition", condition_text(entry.condition));
    if (!entry.condition.itself) {
      add_line(out, "condition message", tidy(entry.condition.message));
    }
  }
  return out;
}

std::string text_table(const std::vector<report>& rows) {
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
  return name != nullptr ? json_string(name) : "null";
}

std::string json_object(const report& entry) {
  std::string out = "{\"input\": " + json_string(entry.input);
  if (!entry.problem.empty()) {
    return out + ", \"error\": " + json_string(entry.problem) + "}";
  }
  out += ", \"category\": " + json_string(entry.category);
  out += ", \"value\": " + std::to_string(entry.value);
  if (!entry.generic) {
    out += ", \"hresult\": ";
    out += entry.hresult ? json_string(hex8(*entry.hresult)) : "null";
  }
  out += ", \"name\": " + json_name(entry.name);
  if (entry.generic) out += ", \"enumerator\": " + json_name(entry.enumerator);
  out += ", \"message\": " + json_string(entry.message);
  const condition_report& condition = entry.condition;
  out += ", \"condition\": {\"category\": " + json_string(condition.category);
  out += ", \"value\": " + std::to_string(condition.value);
  out += ", \"name\": " + json_name(condition.name);
  out += ", \"enumerator\": " + json_name(condition.enumerator);
  out += ", \"message\": " + json_string(condition.message) + "}";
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
  }
  return out + "}";
}

}  // namespace

report describe(const request& request) {
  if (request.kind == request_kind::bad_input) {
    report out;
    out.input = request.text;
    out.problem = request.problem;
    return out;
  }
  if (request.kind == request_kind::generic_value) {
    report out = describe_value(get_generic_category(), request, request.value);
    out.codes = codes_mapping_onto(request.value);
    return out;
  }
  const std::uint32_t bits = bits_of(request.value);
  if ((bits & facility_win32_mask) == facility_win32_failure) {
    report out = describe_value(get_system_category(), request,
                                static_cast<std::int32_t>(bits & 0xFFFFu));
    out.hresult = bits;
    return out;
  }
  return describe_value(get_system_category(), request, request.value);
}

std::vector<report> describe_mapping_table() {
  const error_category& system = get_system_category();
  std::vector<report> rows;
  for (std::int32_t code = 0; code <= last_candidate_code; ++code) {
    const portable_condition condition = system.default_condition(code);
    if (condition.category != &system || condition.value != code) {
      rows.push_back(describe_value(
          system, {request_kind::system_code, std::to_string(code), code, ""},
          code));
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
        for (const report& row : rows) parts.push_back(json_object(row));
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
    for (const std::string& part : parts) {
      if (!out.empty()) out += '\n';
      out += part;
    }
    return out;
  }
  if (requests.size() == 1 && requests[0].kind != request_kind::mapping_table) {
    return parts[0] + "\n";
  }
  out = "[\n";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    out += parts[i];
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
