// Copyright (c) 2026 The vantle-system developers.
// The codes in a line of text as people paste it: a line of a log, of a
// crash report, of a build's output.
//
//   find_codes("Exception code: 0xc0000005 at 0x00007FF6A3B2C4D0")
//   // one code: "0xc0000005", 0xC0000005 (the address has 16 digits)
//   find_codes("[WinError 5] Access is denied")  // 5, read as a Win32 code
//   find_codes("errno 13")                       // the generic condition 13
//
// A number counts as a code where it stands after a word that labels one
// (error, code, status, hr, HRESULT, NTSTATUS, WinError, errno, exit code,
// GetLastError), where it is written in hexadecimal with 0x, where it is a
// negative number of ten digits, or where the line holds nothing but codes.
// Time stamps, dates, versions, GUIDs, paths, sizes and addresses are not
// codes: a number joined to other digits by a colon, a dot, a hyphen or a
// slash is part of something else, and a hexadecimal one longer than 32 bits
// is an address. Unlabelled, a number counts only where a table names it (or,
// in hexadecimal, where its top bit marks a failure). Names of codes count as
// codes (E_FAIL, STATUS_ACCESS_VIOLATION, EACCES).
#ifndef VANTLE_TOOLS_ERRINFO_LINE_HPP
#define VANTLE_TOOLS_ERRINFO_LINE_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/errinfo_names.hpp"

namespace vantle {
namespace errinfo {

struct found_code {
  std::size_t offset = 0;  // where the code's text starts in the line
  std::size_t length = 0;  // its length
  bool generic = false;    // a generic condition value (after errno)
  std::int32_t value = 0;
  std::optional<code_table> table;  // the reading a label or a name favours
  std::string note;                 // how it was read, where not plain
  // Digits read as hexadecimal first: their decimal reading, after.
  std::optional<std::int32_t> alternative;
};

// Every code in `line`, in order. Any bytes are fine: a NUL, invalid UTF-8.
// `only_codes`, where given, is set to whether the line holds nothing but
// codes (and white space and punctuation between them).
std::vector<found_code> find_codes(std::string_view line,
                                   bool* only_codes = nullptr);

// Whether `word` is a word that labels a code (error, code, status, hr,
// HRESULT, NTSTATUS, WinError, errno, exit, GetLastError, ...), in any case,
// with a colon, an equals sign or "()" after it.
bool is_label(std::string_view word);

// Whether any reading of `value` has a name in the tables.
bool names_a_code(std::uint32_t value);

// How one word (an argument by itself) reads as hexadecimal without 0x: a
// word of 1 to 8 hexadecimal digits that holds a letter and a digit
// (c0000135, 800F081F); or eight digits alone (80070005) that name a code
// only read as hexadecimal, and then `alternative` holds the decimal value.
std::optional<found_code> bare_hex_word(std::string_view word);

// Reads a stream line by line in pieces of bounded size, never the whole
// stream at once. A line longer than `longest` bytes is handed on in
// pieces of that size, each counted as a line of its own number; a line's
// end (LF, and a CR before it) is not part of the line.
class line_reader {
 public:
  explicit line_reader(std::FILE* file, std::size_t longest = 1 << 20);
  // The next line, valid until the next call; nothing at the end or on a
  // read error (then failed() is true).
  std::optional<std::string_view> next();
  std::size_t line_number() const noexcept { return number_; }
  bool failed() const noexcept { return failed_; }

 private:
  bool fill();

  std::FILE* file_;
  std::size_t longest_;
  std::vector<char> buffer_;
  std::size_t start_ = 0;  // the unread part of buffer_: [start_, end_)
  std::size_t end_ = 0;
  std::size_t number_ = 0;
  bool eof_ = false;
  bool failed_ = false;
};

// The lines of `text` as line_reader cuts them, for a reader of memory
// (the fuzzer and the tests): the same rules without a stream.
std::vector<std::string_view> split_lines(std::string_view text,
                                          std::size_t longest = 1 << 20);

}  // namespace errinfo
}  // namespace vantle

#endif  // VANTLE_TOOLS_ERRINFO_LINE_HPP
