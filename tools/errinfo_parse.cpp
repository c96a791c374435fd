// Copyright (c) 2026 The vantle-system developers.
#include "tools/errinfo_parse.hpp"

#include <optional>

#include "tools/errinfo_names.hpp"

namespace vantle {
namespace errinfo {
namespace {

constexpr std::uint64_t pattern_limit = 0xFFFFFFFFu;
constexpr std::uint64_t negative_limit = 0x80000000u;  // -2147483648

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_digit(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The low 32 bits of `magnitude`, negated when `negative`.
std::int32_t as_pattern(std::uint64_t magnitude, bool negative) {
  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  // Two's complement: the pattern as a signed value, without relying on an
  // implementation-defined conversion.
  return bits <= 0x7FFFFFFFu
             ? static_cast<std::int32_t>(bits)
             : -static_cast<std::int32_t>(0xFFFFFFFFu - bits) - 1;
}

number_result parse_hex(std::string_view digits) {
  if (digits.empty()) return {number_status::no_hex_digits, 0};
  std::uint64_t magnitude = 0;
  bool too_large = false;
  for (char c : digits) {
    const int digit = hex_digit(c);
    if (digit < 0) return {number_status::bad_hex, 0};
    magnitude = magnitude * 16 + static_cast<std::uint64_t>(digit);
    if (magnitude > pattern_limit) {
      too_large = true;
      magnitude = pattern_limit + 1;  // keeps the sum from wrapping
    }
  }
  if (too_large) return {number_status::out_of_range, 0};
  return {number_status::ok, as_pattern(magnitude, false)};
}

number_result parse_decimal(std::string_view text) {
  const bool negative = text[0] == '-';
  if (negative || text[0] == '+') {
    // A sign is read only as the minus of a negative number.
    if (!negative) return {number_status::bad_decimal, 0};
    text.remove_prefix(1);
  }
  const std::uint64_t limit = negative ? negative_limit : pattern_limit;
  std::uint64_t magnitude = 0;
  bool too_large = false;
  for (char c : text) {
    if (!is_digit(c)) return {number_status::bad_decimal, 0};
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > limit) {
      too_large = true;
      magnitude = limit + 1;
    }
  }
  if (too_large) return {number_status::out_of_range, 0};
  return {number_status::ok, as_pattern(magnitude, negative)};
}

const char* problem_text(number_status status) {
  switch (status) {
    case number_status::empty:
      return "empty argument";
    case number_status::bad_decimal:
      return "not a decimal number";
    case number_status::no_hex_digits:
      return "no hexadecimal digits after 0x";
    case number_status::bad_hex:
      return "not a hexadecimal number";
    case number_status::out_of_range:
      return "out of 32-bit range: -2147483648 to 4294967295 "
             "(0xFFFFFFFF)";
    case number_status::ok:
    case number_status::not_a_number:
      break;
  }
  return "not a number in 32-bit range nor a known name";
}

class parser {
 public:
  parse_result run(const std::vector<std::string>& arguments) {
    bool options_done = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      const std::string& argument = arguments[i];
      if (options_done || !looks_like_option(argument)) {
        code(argument);
      } else if (argument == "--") {
        options_done = true;
      } else if (argument == "--json") {
        result_.json = true;
      } else if (argument == "--list") {
        result_.requests.push_back(
            {request_kind::mapping_table, argument, 0, ""});
      } else if (argument == "--help" || argument == "-h") {
        result_.help = true;
      } else if (argument == "--version") {
        result_.version = true;
      } else if (argument == "--generic") {
        if (i + 1 < arguments.size()) {
          generic(arguments[++i]);
        } else {
          usage_error(quoted_argument(argument) + ": needs a value");
        }
      } else if (argument.compare(0, 10, "--generic=") == 0) {
        generic(argument.substr(10));
      } else {
        usage_error(quoted_argument(argument) +
                    ": unknown option (see --help)");
      }
    }
    if (result_.requests.empty() && result_.errors.empty() && !result_.help &&
        !result_.version) {
      usage_error("no code given (see --help)");
    }
    return std::move(result_);
  }

 private:
  // "-1" is a code; "-", "-x" and "--x" are options.
  static bool looks_like_option(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-' && !is_digit(argument[1]);
  }

  void code(const std::string& text) {
    const number_result number = parse_number(text);
    if (number.status == number_status::ok) {
      result_.requests.push_back(
          {request_kind::system_code, text, number.value, ""});
    } else if (number.status != number_status::not_a_number) {
      bad(text, problem_text(number.status), "");
    } else if (const std::optional<std::int32_t> named =
                   system_code_by_name(text)) {
      result_.requests.push_back({request_kind::system_code, text, *named, ""});
    } else if (const generic_names* names = generic_names_by_name(text)) {
      result_.requests.push_back(
          {request_kind::generic_value, text, names->value, ""});
    } else {
      bad(text, problem_text(number.status), "");
    }
  }

  void generic(const std::string& text) {
    const number_result number = parse_number(text);
    if (number.status == number_status::ok) {
      result_.requests.push_back(
          {request_kind::generic_value, text, number.value, ""});
    } else if (number.status != number_status::not_a_number) {
      bad(text, problem_text(number.status), "--generic ");
    } else if (const generic_names* names = generic_names_by_name(text)) {
      result_.requests.push_back(
          {request_kind::generic_value, text, names->value, ""});
    } else if (system_code_by_name(text)) {
      bad(text, "a Windows code, not a generic condition (drop --generic)",
          "--generic ");
    } else {
      bad(text, "not a known generic condition name", "--generic ");
    }
  }

  void bad(const std::string& text, const char* problem, const char* option) {
    result_.requests.push_back({request_kind::bad_input, text, 0, problem});
    usage_error(option + quoted_argument(text) + ": " + problem);
  }

  void usage_error(std::string line) {
    result_.errors.push_back(std::move(line));
  }

  parse_result result_;
};

}  // namespace

number_result parse_number(std::string_view text) noexcept {
  if (text.empty()) return {number_status::empty, 0};
  if (text.size() >= 2 && text[0] == '0' &&
      (text[1] == 'x' || text[1] == 'X')) {
    return parse_hex(text.substr(2));
  }
  const bool signed_digit = (text[0] == '-' || text[0] == '+') &&
                            text.size() > 1 && is_digit(text[1]);
  if (is_digit(text[0]) || signed_digit) return parse_decimal(text);
  return {number_status::not_a_number, 0};
}

parse_result parse_arguments(const std::vector<std::string>& arguments) {
  return parser().run(arguments);
}

std::string quoted(std::string_view text, quoting style) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F ||
            (byte > 0x7F && style == quoting::json)) {
          out += style == quoting::json ? "\\u00" : "\\x";
          out += hex[byte >> 4];
          out += hex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string quoted_argument(std::string_view text) {
  return quoted(text, quoting::display);
}

}  // namespace errinfo
}  // namespace vantle
