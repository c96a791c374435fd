// Copyright (c) 2026 The vantle-system developers.
// libFuzzer target: arbitrary bytes as the command line of vantle-errinfo,
// one argument per NUL-separated piece, as argv would hold them. The parse
// must match a model of the command-line grammar written here (every number
// becomes one request in order, read as its 32-bit pattern with white space
// and C suffixes ignored, --list TABLE and --search WORDS take their
// arguments, each bad number is named in one error line; a line or words
// may give any number of requests) and its quoting must round-trip.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/errinfo_names.hpp"
#include "tools/errinfo_parse.hpp"

namespace {

using vantle::errinfo::number_result;
using vantle::errinfo::number_status;
using vantle::errinfo::parse_result;
using vantle::errinfo::quoting;
using vantle::errinfo::request;
using vantle::errinfo::request_kind;

[[noreturn]] void fail(const char* what, std::string_view argument) {
  std::fprintf(stderr, "%s (argument of %zu bytes: \"", what, argument.size());
  for (char c : argument) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      std::fputc(c, stderr);
    } else {
      std::fprintf(stderr, "\\x%02x", byte);
    }
  }
  std::fprintf(stderr, "\")\n");
  std::abort();
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::int32_t as_pattern(std::uint64_t bits) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

// How a number argument must read: decimal from -2147483648 to 4294967295
// or 0x/0X and hexadecimal digits up to 0xFFFFFFFF, values above
// 2147483647 as their 32-bit pattern; a leading minus only before a digit,
// a leading plus never.
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

bool is_hex(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `text` without the white space around it and without a C suffix (U, L,
// UL, LU, LL, ULL, LLU in any case) right after a digit of the number.
std::string_view model_trim(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  const bool hex =
      text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  for (std::string_view suffix : {"ull", "llu", "ul", "lu", "ll", "u", "l"}) {
    if (text.size() <= suffix.size()) continue;
    const std::string_view end = text.substr(text.size() - suffix.size());
    bool same = true;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
      same = same && lower(end[i]) == suffix[i];
    }
    const char before = text[text.size() - suffix.size() - 1];
    if (!same || !(hex ? is_hex(before) : is_digit(before))) continue;
    // A longer run of U and L than the suffix is no suffix at all.
    const std::size_t run_start = text.size() - suffix.size();
    if (suffix.size() < 3 && run_start > 0 &&
        (lower(text[run_start - 1]) == 'u' ||
         lower(text[run_start - 1]) == 'l')) {
      return text;
    }
    return text.substr(0, run_start);
  }
  return text;
}

number_result model_number(std::string_view text) {
  text = model_trim(text);
  if (text.empty()) return {number_status::empty, 0};
  std::uint64_t magnitude = 0;
  if (text.size() >= 2 && text[0] == '0' &&
      (text[1] == 'x' || text[1] == 'X')) {
    const std::string_view digits = text.substr(2);
    if (digits.empty()) return {number_status::no_hex_digits, 0};
    if (digits.find_first_not_of("0123456789abcdefABCDEF") !=
        std::string_view::npos) {
      return {number_status::bad_hex, 0};
    }
    const auto read = std::from_chars(
        digits.data(), digits.data() + digits.size(), magnitude, 16);
    if (read.ec == std::errc::result_out_of_range || magnitude > 0xFFFFFFFFu) {
      return {number_status::out_of_range, 0};
    }
    return {number_status::ok, as_pattern(magnitude)};
  }
  const bool sign = text[0] == '-' || text[0] == '+';
  if (!is_digit(text[0]) && !(sign && text.size() > 1 && is_digit(text[1]))) {
    return {number_status::not_a_number, 0};
  }
  if (text[0] == '+') return {number_status::bad_decimal, 0};
  const bool negative = text[0] == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return {number_status::bad_decimal, 0};
  }
  const auto read =
      std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  const std::uint64_t limit = negative ? 0x80000000u : 0xFFFFFFFFu;
  if (read.ec == std::errc::result_out_of_range || magnitude > limit) {
    return {number_status::out_of_range, 0};
  }
  if (negative) {
    return {number_status::ok,
            static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))};
  }
  return {number_status::ok, as_pattern(magnitude)};
}

int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads back a text that `quoted` wrote; fails on anything it may not write.
std::string unquoted(std::string_view text, quoting style,
                     std::string_view argument) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
    fail("quoted text is not in quotes", argument);
  }
  std::string out;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F ||
        (byte > 0x7F && style == quoting::json)) {
      fail("quoted text holds a byte it must escape", argument);
    }
    if (text[i] == '"') fail("quoted text holds a bare quote", argument);
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i + 1 >= text.size())
      fail("quoted text ends in a backslash", argument);
    const char escape = text[i];
    const std::string_view simple = "\"\\bfnrt";
    const std::string_view meaning = "\"\\\b\f\n\r\t";
    if (simple.find(escape) != std::string_view::npos) {
      out += meaning[simple.find(escape)];
      continue;
    }
    const std::string_view prefix = style == quoting::json ? "u00" : "x";
    if (text.substr(i, prefix.size()) != prefix) {
      fail("quoted text holds an unknown escape", argument);
    }
    i += prefix.size();
    if (i + 2 >= text.size()) fail("quoted text cuts an escape", argument);
    const int high = hex_value(text[i]);
    const int low = hex_value(text[i + 1]);
    if (high < 0 || low < 0)
      fail("quoted text holds a bad hex escape", argument);
    out += static_cast<char>(high * 16 + low);
    ++i;
  }
  return out;
}

void check_quoting(std::string_view argument) {
  for (quoting style : {quoting::display, quoting::json}) {
    const std::string text = vantle::errinfo::quoted(argument, style);
    if (unquoted(text, style, argument) != argument) {
      fail("quoting does not read back", argument);
    }
  }
}

// Walks the command line as the grammar reads it and compares every step
// with what parse_arguments made of it.
class grammar {
 public:
  explicit grammar(const parse_result& result) : result_(result) {}

  void check(const std::vector<std::string>& arguments) {
    bool options_done = false;
    bool json = false, help = false, version = false;
    // With --scan (before any --), every argument that is no option is a
    // file to read.
    bool scan = false;
    for (const std::string& argument : arguments) {
      if (argument == "--") break;
      scan = scan || argument == "--scan";
    }
    std::size_t files = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      const std::string& argument = arguments[i];
      check_quoting(argument);
      const bool option = !options_done && looks_like_option(argument);
      if (!option && scan) {
        if (files >= result_.files.size() || result_.files[files] != argument) {
          fail("file missing", argument);
        }
        ++files;
      } else if (!option) {
        code(argument, request_kind::system_code);
      } else if (argument == "--scan") {
      } else if (argument == "--") {
        options_done = true;
      } else if (argument == "--json") {
        json = true;
      } else if (argument == "--list") {
        if (i + 1 < arguments.size() && is_table(arguments[i + 1])) {
          const request* r = next(arguments[++i]);
          if (r != nullptr && r->kind != request_kind::code_table)
            fail("--list TABLE", argument);
        } else if (i + 1 < arguments.size() &&
                   letters_but_no_name(arguments[i + 1])) {
          ++i;
          ++errors_;  // not a table
        } else {
          const request* r = next(argument);
          if (r != nullptr && r->kind != request_kind::mapping_table)
            fail("--list", argument);
        }
      } else if (argument.compare(0, 7, "--list=") == 0) {
        if (is_table(argument.substr(7))) {
          const request* r = next(argument.substr(7));
          if (r != nullptr && r->kind != request_kind::code_table)
            fail("--list=", argument);
        } else {
          ++errors_;  // not a table
        }
      } else if (argument == "--search") {
        std::string words;
        while (i + 1 < arguments.size() &&
               !looks_like_option(arguments[i + 1])) {
          add_words(words, arguments[++i]);
        }
        search(words, argument);
      } else if (argument.compare(0, 9, "--search=") == 0) {
        std::string words;
        add_words(words, argument.substr(9));
        search(words, argument);
      } else if (argument == "--help" || argument == "-h") {
        help = true;
      } else if (argument == "--version") {
        version = true;
      } else if (argument == "--generic") {
        if (i + 1 < arguments.size()) {
          code(arguments[++i], request_kind::generic_value);
        } else {
          ++errors_;  // needs a value
        }
      } else if (argument.compare(0, 10, "--generic=") == 0) {
        code(argument.substr(10), request_kind::generic_value);
      } else {
        ++errors_;  // unknown option
      }
    }
    if (!saw_loose_ && used_ != result_.requests.size()) {
      fail("requests left over", "");
    }
    if (result_.json != json || result_.help != help ||
        result_.version != version) {
      fail("flags differ", "");
    }
    if (scan != result_.scan || files != result_.files.size()) {
      fail("files differ", "");
    }
    if (scan && used_ != 0) ++errors_;  // --scan takes no other request
    if (used_ == 0 && errors_ == 0 && !help && !version && !scan) ++errors_;
    if (!saw_loose_ && result_.errors.size() != errors_) {
      fail("error count differs", "");
    }
    for (const std::string& line : result_.errors) {
      for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) fail("error line not one line", line);
      }
    }
  }

 private:
  static bool looks_like_option(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-' && !is_digit(argument[1]);
  }

  // A word of letters alone that names no code: after --list, a table's
  // name written wrong.
  static bool letters_but_no_name(const std::string& word) {
    if (word.empty()) return false;
    for (char c : word) {
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return vantle::errinfo::generic_names_by_name(word) == nullptr &&
           vantle::errinfo::generic_names_by_folded_name(word) == nullptr &&
           vantle::errinfo::find_name(word).result ==
               vantle::errinfo::name_lookup::status::none;
  }

  // A table's name, in any case.
  static bool is_table(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded == "win32" || folded == "netmsg" || folded == "hresult" ||
           folded == "ntstatus";
  }

  // The words of `text`, split at white space, appended one space apart.
  static void add_words(std::string& words, std::string_view text) {
    std::string word;
    for (char c : std::string(text) + " ") {
      if (!is_space(c)) {
        word += c;
      } else if (!word.empty()) {
        if (!words.empty()) words += ' ';
        words += word;
        word.clear();
      }
    }
  }

  void search(const std::string& words, std::string_view argument) {
    if (words.empty()) {
      ++errors_;  // needs words
      return;
    }
    const request* r = next(words);
    if (r != nullptr && r->kind != request_kind::search)
      fail("--search", argument);
  }

  // The request of `argument`: the next one. After an argument that reads
  // as a line or as words, which gives any number of requests (one per
  // code in a line, one search for words next to each other), requests are
  // no longer matched one by one: null.
  const request* next(std::string_view argument) {
    if (saw_loose_) return nullptr;
    if (used_ >= result_.requests.size()) fail("request missing", argument);
    const request& r = result_.requests[used_++];
    if (r.text != argument) fail("request text differs", argument);
    return &r;
  }

  void code(const std::string& text, request_kind kind) {
    const number_result number = model_number(text);
    if (number.status != vantle::errinfo::parse_number(text).status) {
      fail("parse_number status differs", text);
    }
    if (kind == request_kind::system_code &&
        number.status != number_status::ok &&
        number.status != number_status::empty) {
      // A line, words, a name or a number written wrong: any number of
      // requests.
      saw_loose_ = true;
      return;
    }
    const request* found = next(text);
    if (found == nullptr) return;
    const request& r = *found;
    if (number.status == number_status::ok) {
      // Digits that name a code only in hexadecimal read so first, the
      // decimal value after.
      const bool decimal = r.value == number.value && !r.alternative;
      const bool hex_first = r.alternative && *r.alternative == number.value;
      if (r.kind != kind || !(decimal || hex_first)) fail("number", text);
    } else if (number.status != number_status::not_a_number) {
      if (r.kind != request_kind::bad_input) fail("bad number taken", text);
    } else if (r.kind == request_kind::system_code &&
               kind == request_kind::generic_value) {
      fail("--generic gave a system code", text);
    } else if (r.kind == request_kind::mapping_table ||
               r.kind == request_kind::search ||
               r.kind == request_kind::code_table) {
      fail("a code gave a listing", text);
    }
    if (r.kind == request_kind::bad_input) {
      ++errors_;
      if (r.problem.empty()) fail("bad input without a problem", text);
    }
  }

  const parse_result& result_;
  std::size_t used_ = 0;
  std::size_t errors_ = 0;
  bool saw_loose_ = false;  // requests are then no longer matched one by one
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::vector<std::string> arguments;
  if (size > 0) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = bytes.find('\0', start);
      arguments.emplace_back(bytes.substr(start, end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  const parse_result result = vantle::errinfo::parse_arguments(arguments);
  grammar(result).check(arguments);
  return 0;
}
