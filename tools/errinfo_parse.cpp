// Copyright (c) 2026 The vantle-system developers.
#include "tools/errinfo_parse.hpp"

#include <algorithm>
#include <optional>

#include "tools/errinfo_line.hpp"
#include "tools/errinfo_names.hpp"

namespace vantle {
namespace errinfo {
namespace {

// Turns the command line into a parse_result: requests in the order given, files to scan, option
// flags and lines of usage errors. The parser walks the arguments once, after a first look for
// --scan, and hands each word that is no option to code(), which tries it as a number, a name, a
// line holding codes and finally words to search for. Requests go through add(), which also ends a
// search that neighbouring words were being gathered into. A parser serves one run, since its
// result is moved out at the end. Number reading and quoting stand apart and keep no state.
constexpr std::uint64_t pattern_limit = 0xFFFFFFFFu;
// A negative number may go down to the lowest int32_t, while a positive one may fill all 32 bits:
// -2147483649 is refused, but 4294967295 is read as the pattern 0xFFFFFFFF, which is -1.
constexpr std::uint64_t negative_limit = 0x80000000u;  // -2147483648

// Takes a plain char directly and ignores the locale; the standard isdigit would need a cast to
// unsigned char first.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for anything else, so callers must test the sign before using the result as an unsigned
// digit.
int hex_digit(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The low 32 bits of `magnitude`, negated when `negative`.
std::int32_t as_pattern(std::uint64_t magnitude, bool negative) {
  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  // Unsigned subtraction wraps modulo 2^32: 5 becomes 0xFFFFFFFB, which the return below turns
  // into -4 - 1 = -5.
  if (negative) bits = 0u - bits;
  // Two's complement: the pattern as a signed value, without relying on an
  // implementation-defined conversion.
  return bits <= 0x7FFFFFFFu
             ? static_cast<std::int32_t>(bits)
             : -static_cast<std::int32_t>(0xFFFFFFFFu - bits) - 1;
}

// Takes the digits after 0x. They are a bit pattern, so the upper half of the range gives negative
// values: C0000005 becomes -1073741819.
number_result parse_hex(std::string_view digits) {
  if (digits.empty()) return {number_status::no_hex_digits, 0};
  std::uint64_t magnitude = 0;
  // Being too large is only noted, and the loop goes on, so that a wrong character further on is
  // still reported as such: 123456789G is bad_hex, not out_of_range.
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

// The text must not be empty, and a minus must have a digit after it; parse_number checks both
// before it calls.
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
      // One above the limit is enough to remember the overflow: the next digit makes it at least
      // ten times as large, which is again over the limit and still fits 64 bits however long the
      // input is.
      magnitude = limit + 1;
    }
  }
  if (too_large) return {number_status::out_of_range, 0};
  return {number_status::ok, as_pattern(magnitude, negative)};
}

// A fixed set of six characters, independent of the locale; bytes above 0x7F are never space, so
// UTF-8 text is not cut inside a character.
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

// Returns a view into the caller's text, not a copy, so that text must outlive the result. A text
// of white space alone becomes empty.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `text` without a C integer suffix (U, L, UL, LU, LL, ULL or LLU, in either
// case) after a digit. Hexadecimal digits hold no U or L, so the suffix of
// 0x8000FFFFL is plain too.
std::string_view without_suffix(std::string_view text) {
  std::size_t start = text.size();
  // Steps back over at most three trailing letters u or l, the length of the longest suffix. In
  // 5ULL it stops at the 5.
  while (start > 0 && text.size() - start < 3 &&
         (lower(text[start - 1]) == 'u' || lower(text[start - 1]) == 'l')) {
    --start;
  }
  const bool hex = text.size() > 2 && text[0] == '0' && lower(text[1]) == 'x';
  // A digit must stand before the suffix, so EINVAL keeps its L. For hexadecimal any hex digit
  // will do: 0xFUL loses UL, but 0xUL stays whole because x is no digit.
  if (start == text.size() || start == 0 ||
      (hex ? hex_digit(text[start - 1]) < 0 : !is_digit(text[start - 1]))) {
    return text;
  }
  char folded[3] = {};
  const std::size_t length = text.size() - start;
  for (std::size_t i = 0; i < length; ++i) folded[i] = lower(text[start + i]);
  const std::string_view suffix(folded, length);
  // The letters must also form a real suffix. For 5uu nothing matches, the text comes back
  // unchanged, and the number reader then refuses it.
  for (std::string_view valid : {"u", "l", "ul", "lu", "ll", "ull", "llu"}) {
    if (suffix == valid) return text.substr(0, start);
  }
  return text;
}

// Callers ask only after a reading has failed. The closing text also speaks of names because
// not_a_number reaches it from code(), where the name lookup has failed too.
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
    // --scan has to be known before the main loop, as it changes how every other word is read: in
    // "build.log --scan" the first argument is already a file. The look ahead ends at --, after
    // which words are no longer options.
    for (const std::string& argument : arguments) {
      if (argument == "--") break;
      if (argument == "--scan") result_.scan = true;
    }
    bool options_done = false;
    // Indexed rather than a range loop, because several options take the arguments after them by
    // advancing i.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      const std::string& argument = arguments[i];
      if (result_.scan && (options_done || !looks_like_option(argument))) {
        result_.files.push_back(argument);
      } else if (argument == "--scan") {
        // Read above.
      } else if (options_done || !looks_like_option(argument)) {
        // A word that labels a code, given as an argument of its own
        // (errno 13, exit code -1073741819), goes with the next argument.
        const bool next_is_code =
            i + 1 < arguments.size() &&
            (options_done || !looks_like_option(arguments[i + 1]));
        // The label is held back only if an argument that can be a code follows. A following
        // option or a blank argument leaves the word to be read by itself.
        if (next_is_code && is_label(trimmed(argument)) &&
            !is_space_only(arguments[i + 1])) {
          // For the arguments errno and 13, this stores "errno " and the next turn calls
          // code("errno 13"), the same text as one quoted argument would give. Several labels in a
          // row add up.
          label_ += std::string(trimmed(argument)) + ' ';
          continue;
        }
        code(label_.empty() ? argument : label_ + argument);
        label_.clear();
      } else if (argument == "--") {
        // Reached by the first -- only: once options_done is set, a further -- is caught by a
        // branch above and read as an ordinary word.
        options_done = true;
      } else if (argument == "--json") {
        result_.json = true;
      } else if (argument == "--list") {
        // A table's name after --list asks for that table.
        // A word of letters alone that is no name of a code is taken as a
        // table's name written wrong (--list foo), as --list=foo is.
        if (i + 1 < arguments.size() && (table_named(arguments[i + 1]) ||
                                         meant_as_table(arguments[i + 1]))) {
          // Advancing i uses up the table's name; otherwise the next turn would read it as a code.
          // With --list 5 the condition fails, so the mapping table is listed and 5 is then read
          // as a code.
          list_table(arguments[++i]);
        } else {
          add({request_kind::mapping_table, argument, 0, "", std::nullopt});
        }
      } else if (argument.compare(0, 7, "--list=") == 0) {
        list_table(argument.substr(7));
      } else if (argument == "--search") {
        // The words: every argument up to the next option.
        std::string words;
        // A negative number does not look like an option, so -1 here becomes one of the words and
        // does not end the search.
        while (i + 1 < arguments.size() &&
               !looks_like_option(arguments[i + 1])) {
          add_words(words, arguments[++i]);
        }
        search(argument, words);
      } else if (argument.compare(0, 9, "--search=") == 0) {
        std::string words;
        add_words(words, argument.substr(9));
        search(argument, words);
      } else if (argument == "--help" || argument == "-h") {
        result_.help = true;
      } else if (argument == "--version") {
        result_.version = true;
      } else if (argument == "--generic") {
        // Takes the next argument whatever it looks like, so even one that starts with a hyphen is
        // the value and not an option.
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
    // Can be checked only after the loop, since the requests may come from options before or after
    // --scan.
    if (result_.scan && !result_.requests.empty()) {
      usage_error(
          "--scan reads files, and takes no --generic, --search or --list");
    }
    // Complains only if nothing else explains the absence of requests: an earlier error, --help,
    // --version and --scan each suppress it.
    if (result_.requests.empty() && result_.errors.empty() && !result_.help &&
        !result_.version && !result_.scan) {
      usage_error("no code given (see --help)");
    }
    // A member is not moved from by a plain return, so the move is spelled out to avoid a copy.
    // The parser must not be used again after it.
    return std::move(result_);
  }

 private:
  // Also true for an empty text, so an empty argument never receives a label.
  static bool is_space_only(const std::string& text) {
    return std::all_of(text.begin(), text.end(), is_space);
  }

  // "-1" is a code; "-", "-x" and "--x" are options.
  static bool looks_like_option(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-' && !is_digit(argument[1]);
  }

  // Appends the words of `text` (split at white space) to `words`.
  static void add_words(std::string& words, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      while (i < text.size() && is_space(text[i])) ++i;
      std::size_t end = i;
      while (end < text.size() && !is_space(text[end])) ++end;
      // White space at the end of the text leaves an empty last piece, which must not add a
      // separator. Words end up joined by single spaces, also across several calls with the same
      // target.
      if (end > i) {
        if (!words.empty()) words += ' ';
        words.append(text.substr(i, end - i));
      }
      i = end;
    }
  }

  // The words must already have gone through add_words, so that input of white space alone arrives
  // empty and is refused here. The option is passed only to be quoted in the error.
  void search(const std::string& option, const std::string& words) {
    if (words.empty()) {
      usage_error(quoted_argument(option) + ": needs one or more words");
      return;
    }
    add({request_kind::search, words, 0, "", std::nullopt});
  }

  // The table `name` names, in any case (NTSTATUS, ntstatus).
  static std::optional<code_table> table_named(std::string_view name) {
    // table_by_name matches exactly and its names are in lower case, so a folded copy is looked
    // up.
    std::string folded(name);
    for (char& c : folded) c = lower(c);
    return table_by_name(folded);
  }

  // Decides whether the word after --list is a mistyped table or a code of its own. Only letters
  // count, and a name known in any case, even an ambiguous one, is left for the main loop to read
  // as a code.
  static bool meant_as_table(const std::string& word) {
    if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        })) {
      return false;
    }
    return generic_names_by_name(word) == nullptr &&
           generic_names_by_folded_name(word) == nullptr &&
           find_name(word).result == name_lookup::status::none;
  }

  // The request keeps the name as typed in its text and carries the table itself separately, so
  // later steps need not parse it again.
  void list_table(const std::string& name) {
    if (const std::optional<code_table> table = table_named(name)) {
      add({request_kind::code_table, name, 0, "", table});
    } else {
      usage_error(
          "--list " + quoted_argument(name) +
          ": not a table (win32, netmsg, ras, hresult, ntstatus, bugcheck)");
    }
  }

  // The order of the attempts decides what a text means: number, bare hexadecimal, name, codes
  // within a line, words to search for. Each attempt that succeeds returns, and what is left
  // becomes a bad input.
  void code(const std::string& text) {
    const number_result number = parse_number(text);
    const std::string_view word = trimmed(text);
    if (number.status == number_status::ok) {
      request asked{request_kind::system_code, text, number.value, "",
                    std::nullopt};
      // Digits that name a code only in hexadecimal are read so first.
      if (const std::optional<found_code> bare = bare_hex_word(word)) {
        asked.value = bare->value;
        asked.alternative = bare->alternative;
        asked.note = bare->note;
      }
      add(std::move(asked));
      return;
    }
    const bool one_word =
        !word.empty() && std::none_of(word.begin(), word.end(), is_space);
    if (word.empty()) {
      bad(text, problem_text(number.status), "");
      return;
    }
    // Names and bare hexadecimal words hold no white space, so a text with several words skips
    // straight to the search for codes in a line.
    if (one_word) {
      // Eight hexadecimal digits without 0x that hold a letter: c0000135.
      if (std::optional<found_code> bare =
              word.size() == 8 ? bare_hex_word(word) : std::nullopt) {
        request asked{request_kind::system_code, text, bare->value, "",
                      std::nullopt};
        asked.note = std::move(bare->note);
        add(std::move(asked));
        return;
      }
      // A text that starts like a number is not tried as a name. name() also returns true for an
      // ambiguous name, because it has already reported it.
      if (number.status == number_status::not_a_number && name(text, word)) {
        return;
      }
    }
    // A line: the codes in it.
    const std::vector<found_code> codes = find_codes(text);
    // One input can give several requests, one for each code found, all with the same text.
    for (const found_code& code : codes) {
      const std::string matched = text.substr(code.offset, code.length);
      request asked{code.generic ? request_kind::generic_value
                                 : request_kind::system_code,
                    text, code.value, "", code.table};
      // The matched part is recorded only when it is not the whole input, which tells one code in
      // a line from a line that is the code.
      if (matched != word) asked.matched = matched;
      asked.note = code.note;
      asked.alternative = code.alternative;
      add(std::move(asked));
    }
    if (!codes.empty()) return;
    // A single word that began as a number keeps its precise reason: if no code is found in 0xZZ,
    // it is reported as not a hexadecimal number and never becomes a search.
    if (one_word && number.status != number_status::not_a_number) {
      bad(text, problem_text(number.status), "");
      return;
    }
    if (plain_words(word)) {
      search_words(text);
      return;
    }
    bad(text, problem_text(number.status), "");
  }

  // Whether `word` is a name, and then its request is added (or, for an
  // ambiguous name, it is a bad input).
  bool name(const std::string& text, std::string_view word) {
    // Exact generic names come first, then Windows names, exact or in any case, and generic names
    // in any case last. So a word that matches a Windows name only by folding still wins over a
    // folded generic name.
    if (const generic_names* names = generic_names_by_name(word)) {
      add({request_kind::generic_value, text, names->value, "", std::nullopt});
      return true;
    }
    const name_lookup found = find_name(word);
    if (found.result == name_lookup::status::found) {
      add({request_kind::system_code, text, as_pattern(found.code, false), "",
           found.table});
      return true;
    }
    // An ambiguous name is reported here and counts as handled; returning false would let code()
    // go on and report or search the same text again.
    if (found.result == name_lookup::status::ambiguous) {
      bad(text, ambiguity(found), "");
      return true;
    }
    if (const generic_names* names = generic_names_by_folded_name(word)) {
      add({request_kind::generic_value, text, names->value, "", std::nullopt});
      return true;
    }
    return false;
  }

  // Whether `text` is words of a message, not a code: letters, digits,
  // hyphens, apostrophes and punctuation, no word that starts with a hyphen
  // and no upper-case name with an underscore (ERROR_NOPE is a name written
  // wrong).
  static bool plain_words(std::string_view text) {
    // upper and underscore describe the current word and are cleared at white space; letter covers
    // the whole text, so "12 34" without any letter is no message.
    bool upper = false;
    bool underscore = false;
    bool letter = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      // A word that starts as an option does is no word of a message.
      if (c == '-' && (i == 0 || is_space(text[i - 1]))) return false;
      if (is_space(c)) {
        // Tests the word that has just ended. The last word has no white space after it, so the
        // return repeats the test.
        if (upper && underscore) return false;
        upper = underscore = false;
        continue;
      }
      const auto byte = static_cast<unsigned char>(c);
      // Tabs and line breaks were handled as white space above, so this refuses the other control
      // characters and the backslash. Bytes above 0x7F pass, but do not count as letters.
      if (byte < 0x20 || byte == 0x7F || c == '\\') return false;
      upper = upper || (c >= 'A' && c <= 'Z');
      underscore = underscore || c == '_';
      letter = letter || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }
    return letter && !(upper && underscore);
  }

  // Words that name no code, searched for; the words of arguments next to
  // each other make one search.
  void search_words(const std::string& text) {
    // Adds to the search that is still open, so two neighbouring arguments that name no code give
    // one request with both words. Options that add no request, such as --json, do not end it.
    if (open_search_) {
      add_words(result_.requests[*open_search_].text, text);
      return;
    }
    request asked{request_kind::search, "", 0, "", std::nullopt};
    add_words(asked.text, text);
    asked.note = "no code in it, so a search of names and texts";
    add(std::move(asked));
    // Must follow add(), which clears open_search_; set earlier, it would be lost and each word
    // would start a search of its own.
    open_search_ = result_.requests.size() - 1;
  }

  // Any new request closes the open search, so words on both sides of a code stay two searches and
  // the requests keep the order of the input.
  void add(request asked) {
    open_search_.reset();
    result_.requests.push_back(std::move(asked));
  }

  // Expects the candidates that find_name fills in for an ambiguous name. The separator starts as
  // a space and becomes a comma after the first name.
  static std::string ambiguity(const name_lookup& found) {
    std::string problem = "a name of several codes in other cases:";
    const char* separator = " ";
    for (const char* candidate : found.candidates) {
      problem += separator;
      problem += candidate;
      separator = ", ";
    }
    return problem;
  }

  // Reads one number or one name, without the labels, bare hexadecimal or lines that code()
  // accepts. A Windows name gets an error of its own, which tells the user to drop the option.
  void generic(const std::string& text) {
    const number_result number = parse_number(text);
    if (number.status == number_status::ok) {
      add({request_kind::generic_value, text, number.value, "", std::nullopt});
      // Marks the request that add() has just put last, so it has to come right after it. Only
      // numbers are marked, as a name already says which category it belongs to.
      result_.requests.back().from_generic_option = true;
    } else if (number.status != number_status::not_a_number) {
      bad(text, problem_text(number.status), "--generic ");
    } else if (const generic_names* names =
                   generic_names_by_name(trimmed(text))) {
      add({request_kind::generic_value, text, names->value, "", std::nullopt});
    } else if (const generic_names* folded =
                   generic_names_by_folded_name(trimmed(text))) {
      add({request_kind::generic_value, text, folded->value, "", std::nullopt});
    } else if (find_name(trimmed(text)).result != name_lookup::status::none) {
      bad(text, "a Windows code, not a generic condition (drop --generic)",
          "--generic ");
    } else {
      bad(text, "not a known generic condition name", "--generic ");
    }
  }

  // Records the input twice: as a request, which keeps its place among the others, and as an error
  // line. The option is either empty or ends in a space, as it is put directly before the quoted
  // text.
  void bad(const std::string& text, const std::string& problem,
           const char* option) {
    add({request_kind::bad_input, text, 0, problem, std::nullopt});
    usage_error(option + quoted_argument(text) + ": " + problem);
  }

  // Adds a line without a request, for mistakes in the options themselves. A line here also
  // silences the "no code given" message at the end of run().
  void usage_error(std::string line) {
    result_.errors.push_back(std::move(line));
  }

  parse_result result_;
  // The search that words of the last argument went into, if any.
  std::optional<std::size_t> open_search_;
  // Label words given as arguments before the code they label.
  std::string label_;
};

}  // namespace

number_result parse_number(std::string_view text) noexcept {
  // Trimming comes first because the suffix is looked for at the very end of the text: "16L " is
  // read as 16.
  text = without_suffix(trimmed(text));
  if (text.empty()) return {number_status::empty, 0};
  // Tested before the decimal case, as the leading 0 is a digit as well. A bare 0x gets here too
  // and leaves no digits for parse_hex.
  if (text.size() >= 2 && text[0] == '0' &&
      (text[1] == 'x' || text[1] == 'X')) {
    return parse_hex(text.substr(2));
  }
  // A sign counts only with a digit after it, so "-" and "-foo" are not numbers. "+5" is passed on
  // so that it is refused as a bad decimal, and "-0x10" fails there at the x.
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
    // The ranges below need the unsigned value: where char is signed, a byte above 0x7F would be
    // negative and pass for a control character.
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
        // In JSON style every byte outside printable ASCII is escaped, so the output is pure
        // ASCII; in display style bytes above 0x7F are copied unchanged.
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
