// Copyright (c) 2026 The vantle-system developers.
#include "tools/errinfo_line.hpp"

#include <algorithm>
#include <cstring>

#include "tools/errinfo_decode.hpp"
#include "tools/errinfo_parse.hpp"

namespace vantle {
namespace errinfo {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_letter(char c) { return is_upper(c) || is_lower(c); }
bool is_hex_letter(char c) {
  return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool is_hex(char c) { return is_digit(c) || is_hex_letter(c); }

// The bytes that end a word in a line. A colon, a dot, a hyphen and a
// slash do not: they join the parts of times, versions, GUIDs and paths.
bool separates(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F) return true;
  switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\v':
    case '\f':
    case '\0':
    case '=':
    case ',':
    case ';':
    case '(':
    case ')':
    case '[':
    case ']':
    case '{':
    case '}':
    case '<':
    case '>':
    case '"':
    case '\'':
    case '`':
    case '|':
    case '!':
    case '?':
    case '*':
    case '&':
      return true;
    default:
      return false;
  }
}

// What a label says of the number after it. process_exit (exit code,
// exit status) favours the NTSTATUS reading only for a value that looks
// like one; exit alone labels nothing.
enum class label {
  none,
  neutral,
  win32,
  hresult,
  ntstatus,
  generic,
  bugcheck,
  ras,
  exit,
  process_exit,
  bug  // "bug" of "bug check"
};

char lower(char c) {
  return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

bool folded_is(std::string_view word, std::string_view lower_case) {
  if (word.size() != lower_case.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (lower(word[i]) != lower_case[i]) return false;
  }
  return true;
}

label label_of(std::string_view word) {
  struct row {
    std::string_view word;
    label kind;
  };
  static constexpr row rows[] = {
      {"error", label::neutral},     {"err", label::neutral},
      {"code", label::neutral},      {"status", label::neutral},
      {"errorcode", label::neutral}, {"error_code", label::neutral},
      {"hr", label::hresult},        {"hresult", label::hresult},
      {"ntstatus", label::ntstatus}, {"exitcode", label::process_exit},
      {"winerror", label::win32},    {"getlasterror", label::win32},
      {"lasterror", label::win32},   {"win32", label::win32},
      {"errno", label::generic},     {"exit", label::exit},
      {"bugcheck", label::bugcheck}, {"stop", label::bugcheck},
      {"bugcode", label::bugcheck},  {"bug", label::bug},
      {"ras", label::ras},           {"vpn", label::ras},
  };
  if (word.size() > 12) return label::none;
  for (const row& r : rows) {
    if (folded_is(word, r.word)) return r.kind;
  }
  return label::none;
}

// Words that may stand between a label and its number.
bool is_filler(std::string_view word) {
  return folded_is(word, "is") || folded_is(word, "was") ||
         folded_is(word, "of") || folded_is(word, "no") ||
         folded_is(word, "number") || word == "#" || word == ":" || word == "-";
}

// Words that say a number after them is something other than a code: an
// id, a handle, an address, a size, a register.
bool names_something_else(std::string_view word) {
  static constexpr std::string_view words[] = {
      "pid",      "tid",    "thread", "threadid", "process", "processid",
      "id",       "handle", "hwnd",   "at",       "address", "addr",
      "location", "offset", "size",   "length",   "len",     "ptr",
      "pointer",  "base",   "eax",    "ebx",      "ecx",     "edx",
      "esi",      "edi",    "ebp",    "esp",      "eip",     "rax",
      "rbx",      "rcx",    "rdx",    "rsi",      "rdi",     "rbp",
      "rsp",      "rip",    "r8",     "r9",       "r10",     "r11",
      "r12",      "r13",    "r14",    "r15",      "eflags",  "efl",
  };
  if (word.size() > 9) return false;
  for (std::string_view w : words) {
    if (folded_is(word, w)) return true;
  }
  return false;
}

// Words after a number that make it a size.
bool is_unit(std::string_view word) {
  return folded_is(word, "bytes") || folded_is(word, "byte");
}

struct token {
  std::size_t offset;
  std::size_t length;
  bool broken = false;  // touches a cut: only part of a word
};

enum class shape { word, number, name };

struct reading {
  shape kind = shape::word;
  found_code code;
  // Plainly a code, label or not: 0x and digits, eight hexadecimal digits
  // with a letter, a name, a negative number of ten digits.
  bool strong = false;
  bool failure_hex = false;  // 0x and a value with its top bit set
};

// Whether `word` is a name the tables or the generic names know, as the
// headers write it.
bool read_name(std::string_view word, found_code& out) {
  if (word.empty() || !(is_letter(word[0]) || word[0] == '_')) return false;
  bool underscore = false;
  bool lower_case = false;
  for (char c : word) {
    if (c == '_') {
      underscore = true;
    } else if (is_lower(c)) {
      lower_case = true;
    } else if (!is_upper(c) && !is_digit(c)) {
      return false;
    }
  }
  // Plain words (Error, access) are no names here; names have an
  // underscore or are upper case (EACCES).
  if (!underscore && (lower_case || word.size() < 3)) return false;
  if (const generic_names* names = generic_names_by_name(word)) {
    out.generic = true;
    out.value = names->value;
    return true;
  }
  const name_lookup found = find_name(word);
  if (found.result != name_lookup::status::found ||
      std::string_view(found.name) != word) {
    return false;
  }
  out.value = static_cast<std::int32_t>(found.code);
  out.table = found.table;
  return true;
}

std::int32_t as_value(std::uint32_t bits) {
  return bits <= 0x7FFFFFFFu
             ? static_cast<std::int32_t>(bits)
             : -static_cast<std::int32_t>(0xFFFFFFFFu - bits) - 1;
}

std::uint32_t hex_value(std::string_view digits) {
  std::uint32_t value = 0;
  for (char c : digits) {
    const std::uint32_t digit =
        is_digit(c) ? static_cast<std::uint32_t>(c - '0')
                    : static_cast<std::uint32_t>(lower(c) - 'a' + 10);
    value = value * 16 + digit;
  }
  return value;
}

// How `word` reads: a number, a name or a plain word.
reading read_word(std::string_view word) {
  reading out;
  if (word.empty()) return out;
  if (read_name(word, out.code)) {
    out.kind = shape::name;
    out.strong = true;
    return out;
  }
  const char first = word[0];
  const number_result number =
      !is_digit(first) && first != '-'
          ? number_result{number_status::not_a_number, 0}
          : parse_number(word);
  if (number.status == number_status::ok) {
    const bool hex = word.size() > 2 && word[0] == '0' && lower(word[1]) == 'x';
    if (hex) {
      std::size_t digits = 0;
      while (2 + digits < word.size() && is_hex(word[2 + digits])) ++digits;
      // More than 32 bits' worth of digits: an address.
      if (digits > 8) return out;
    }
    out.kind = shape::number;
    out.code.value = number.value;
    const auto bits = static_cast<std::uint32_t>(number.value);
    std::size_t digits = word.size();
    if (first == '-') --digits;
    out.strong = hex || (first == '-' && digits >= 10);
    out.failure_hex = hex && (bits & 0x80000000u) != 0;
    if (!hex && first != '-') {
      if (std::optional<found_code> bare = bare_hex_word(word)) {
        out.code = *bare;
      }
    }
    return out;
  }
  if (word.size() == 8) {
    if (std::optional<found_code> bare = bare_hex_word(word)) {
      out.kind = shape::number;
      out.code = *bare;
      out.strong = true;
    }
  }
  return out;
}

}  // namespace

bool is_label(std::string_view word) {
  while (!word.empty() && (word.back() == ':' || word.back() == '=' ||
                           word.back() == ')' || word.back() == '(')) {
    word.remove_suffix(1);
  }
  const label kind = label_of(word);
  return kind != label::none && kind != label::bug;
}

bool names_a_code(std::uint32_t value) {
  for (const reading_key& key : readings_of(value, std::nullopt)) {
    if (find_code(key.table, key.code)) return true;
  }
  return false;
}

std::optional<found_code> bare_hex_word(std::string_view word) {
  if (word.empty() || word.size() > 8) return std::nullopt;
  bool letter = false;
  bool digit = false;
  for (char c : word) {
    if (!is_hex(c)) return std::nullopt;
    letter = letter || is_hex_letter(c);
    digit = digit || is_digit(c);
  }
  const std::uint32_t hex = hex_value(word);
  found_code out;
  out.value = as_value(hex);
  if (letter) {
    if (!digit) return std::nullopt;
    out.note =
        "read as hexadecimal " + std::string(word) + " (it holds a letter)";
    return out;
  }
  // Digits alone: eight of them, as an HRESULT or NTSTATUS is written.
  if (word.size() != 8) return std::nullopt;
  std::uint32_t decimal = 0;
  for (char c : word)
    decimal = decimal * 10 + static_cast<std::uint32_t>(c - '0');
  if (hex == decimal || !names_a_code(hex) || names_a_code(decimal)) {
    return std::nullopt;
  }
  out.alternative = as_value(decimal);
  out.note = "read as hexadecimal first (only so does " + std::string(word) +
             " name a code), then as decimal " + std::to_string(decimal);
  return out;
}

std::vector<found_code> find_codes(std::string_view line,
                                   const line_options& options, bool* only) {
  std::vector<found_code> found;
  if (only != nullptr) *only = false;
  // A line without a digit, an underscore or a run of capitals holds no
  // code: most lines of a log are read no further than this.
  bool worth = false;
  for (std::size_t i = 0; i < line.size() && !worth; ++i) {
    const char c = line[i];
    worth = is_digit(c) || c == '_' ||
            (is_upper(c) && i + 1 < line.size() && is_upper(line[i + 1]));
  }
  if (!worth) return found;

  std::vector<token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && separates(line[i])) ++i;
    std::size_t end = i;
    while (end < line.size() && !separates(line[end])) ++end;
    const bool broken = (options.cut_before && i == 0) ||
                        (options.cut_after && end == line.size());
    std::size_t stop = end;
    // A full stop or a colon after a word ends a sentence or a label.
    while (stop > i && (line[stop - 1] == '.' || line[stop - 1] == ':')) {
      --stop;
    }
    if (broken) {
      if (end > i) tokens.push_back({i, end - i, true});
    } else if (stop > i) {
      // "#5": the number 5.
      if (line[i] == '#' && stop > i + 1 && is_digit(line[i + 1])) ++i;
      // label:value, as in "code:0x5" and "HRESULT:0x80070005".
      std::size_t colon = i;
      while (colon < stop && is_letter(line[colon])) ++colon;
      if (colon > i && colon + 1 < stop && line[colon] == ':' &&
          label_of(line.substr(i, colon - i)) != label::none) {
        tokens.push_back({i, colon - i, false});
        tokens.push_back({colon + 1, stop - colon - 1, false});
      } else {
        tokens.push_back({i, stop - i, false});
      }
    }
    i = end;
  }

  std::vector<reading> readings;
  readings.reserve(tokens.size());
  bool only_codes = true;
  for (const token& t : tokens) {
    readings.push_back(t.broken ? reading{}
                                : read_word(line.substr(t.offset, t.length)));
    only_codes = only_codes && readings.back().kind != shape::word;
  }
  if (only != nullptr) *only = only_codes && !tokens.empty();
  const bool all_codes = only_codes && options.lone_numbers;

  // The label that the token at `i` is, reading "bug check" (the token
  // "check" after "bug") as one word.
  const auto label_at = [&](std::size_t i) {
    const std::string_view word =
        line.substr(tokens[i].offset, tokens[i].length);
    if (i > 0 && !tokens[i - 1].broken && folded_is(word, "check") &&
        label_of(line.substr(tokens[i - 1].offset, tokens[i - 1].length)) ==
            label::bug) {
      return label::bugcheck;
    }
    return label_of(word);
  };
  bool bugcheck_seen = false;
  for (std::size_t n = 0; n < tokens.size(); ++n) {
    reading& r = readings[n];
    if (r.kind == shape::word) continue;
    // The label before the code, past filler words.
    label steer = label::none;
    bool something_else = false;
    bool placed = false;
    std::size_t before = n;
    while (before > 0) {
      --before;
      if (tokens[before].broken) break;
      const std::string_view word =
          line.substr(tokens[before].offset, tokens[before].length);
      if (is_filler(word)) continue;
      something_else = names_something_else(word);
      // "at" comes before an address, and before a code too: "failed at
      // 0x80070005". A failure that names a code stays one.
      placed = folded_is(word, "at");
      steer = label_at(before);
      if (before > 0 && !tokens[before - 1].broken &&
          (steer == label::neutral || steer == label::exit)) {
        const label earlier = label_at(before - 1);
        // "exit code", "exit status": the status of a process.
        if (earlier == label::exit) steer = label::process_exit;
        // "RAS error 691", "VPN error 691": the remote access code;
        // "Stop code: 0x133", "bug check code 0x7E": the code of a bug
        // check.
        if (steer == label::neutral &&
            (earlier == label::ras || earlier == label::bugcheck)) {
          steer = earlier;
        }
      }
      break;
    }
    if (steer == label::exit || steer == label::bug) steer = label::none;
    found_code code = r.code;
    code.offset = tokens[n].offset;
    code.length = tokens[n].length;
    if (r.kind == shape::number) {
      // An id, a handle, an address, a register, a size: no code.
      if ((something_else &&
           !(placed && r.failure_hex &&
             names_a_code(static_cast<std::uint32_t>(code.value)))) ||
          (n + 1 < tokens.size() && !tokens[n + 1].broken &&
           is_unit(line.substr(tokens[n + 1].offset, tokens[n + 1].length)))) {
        continue;
      }
      const auto bits = static_cast<std::uint32_t>(code.value);
      // The numbers after a bug check code are its parameters
      // (STOP: 0x0000000A (0x00000000,0x00000002,...)), no codes.
      if (bugcheck_seen && steer == label::none) continue;
      // Unlabelled, among words, a number is a code only where it plainly
      // is one, and names one (or marks a failure in 0x form).
      if (steer == label::none && !all_codes &&
          !(r.strong && (r.failure_hex || names_a_code(bits)))) {
        continue;
      }
      // A process's exit status is an NTSTATUS where it looks like one
      // (the severity bits set: 0xC0000005, -1073741819); a small one,
      // exit code 1, is read as any number is.
      if (steer == label::process_exit) {
        steer = bits >= 0x40000000u ? label::ntstatus : label::neutral;
      }
      switch (steer) {
        case label::generic:
          code.generic = true;
          code.alternative.reset();
          code.note.clear();
          break;
        case label::hresult:
          code.table = code_table::hresult;
          break;
        case label::ntstatus:
          code.table = code_table::ntstatus;
          break;
        case label::win32:
          code.table = code_table::win32;
          break;
        case label::bugcheck:
          code.table = code_table::bugcheck;
          code.alternative.reset();
          code.note.clear();
          bugcheck_seen = true;
          break;
        case label::ras:
          code.table = code_table::ras;
          break;
        default:
          break;
      }
    }
    found.push_back(std::move(code));
  }
  return found;
}

line_reader::line_reader(std::FILE* file, std::size_t longest)
    : file_(file),
      longest_(longest == 0 ? 1 : longest),
      buffer_(std::max<std::size_t>(2 * longest_, 1 << 16)) {}

bool line_reader::fill() {
  if (start_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  const std::size_t got =
      std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
  end_ += got;
  if (got == 0) {
    eof_ = true;
    failed_ = std::ferror(file_) != 0;
  }
  return got != 0;
}

std::optional<std::string_view> line_reader::next() {
  for (;;) {
    const char* begin = buffer_.data() + start_;
    const std::size_t available = end_ - start_;
    // Two bytes past the bound: a line end (LF or CR LF) right after a
    // full piece ends the line there.
    const std::size_t window = std::min(available, longest_ + 2);
    const void* newline = std::memchr(begin, '\n', window);
    std::size_t length = newline != nullptr
                             ? static_cast<std::size_t>(
                                   static_cast<const char*>(newline) - begin)
                             : 0;
    const bool line_end =
        newline != nullptr && (length <= longest_ || begin[length - 1] == '\r');
    std::size_t consumed = 0;
    bool ends = true;
    if (line_end) {
      consumed = length + 1;
      if (length > 0 && begin[length - 1] == '\r') --length;
    } else if (available >= longest_ + 2 || (eof_ && available > longest_)) {
      length = longest_;
      consumed = longest_;
      ends = false;
    } else if (!eof_) {
      fill();
      continue;
    } else if (available > 0) {
      length = available;
      consumed = available;
    } else {
      return std::nullopt;
    }
    start_ += consumed;
    if (!cut_) {
      ++number_;
      next_column_ = 0;
    }
    column_ = next_column_;
    cut_ = !ends;
    next_column_ += length;
    return std::string_view(begin, length);
  }
}

std::vector<line_piece> split_lines(std::string_view text,
                                    std::size_t longest) {
  if (longest == 0) longest = 1;
  std::vector<line_piece> lines;
  std::size_t number = 0;
  std::size_t column = 0;
  bool cut = false;
  while (!text.empty()) {
    const std::size_t window = std::min(text.size(), longest + 2);
    const std::size_t newline = text.substr(0, window).find('\n');
    std::size_t length = text.size();
    std::size_t consumed = text.size();
    bool ends = true;
    if (newline != std::string_view::npos &&
        (newline <= longest || text[newline - 1] == '\r')) {
      length = newline;
      consumed = newline + 1;
      if (length > 0 && text[length - 1] == '\r') --length;
    } else if (text.size() > longest) {
      length = longest;
      consumed = longest;
      ends = false;
    }
    const std::string_view piece = text.substr(0, length);
    text.remove_prefix(consumed);
    if (!cut) {
      ++number;
      column = 0;
    }
    lines.push_back({piece, number, column, !ends});
    cut = !ends;
    column += length;
  }
  return lines;
}

}  // namespace errinfo
}  // namespace vantle
