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
// negative number of ten digits, or (for an argument, not a log) where the
// line holds nothing but codes. Time stamps, dates, versions, GUIDs, paths,
// sizes and addresses are not codes: a number joined to other digits by a
// colon, a dot, a hyphen or a slash is part of something else, a
// hexadecimal one longer than 32 bits is an address, and a number after a
// word that says what else it is (pid, tid, thread, id, handle, at, address,
// location, offset, size, ptr, a register such as EAX or RSP) or before
// "bytes" is no code. Unlabelled, a number counts only where a table names
// it (or, in hexadecimal, where its top bit marks a failure). Names of codes
// count as codes (E_FAIL, STATUS_ACCESS_VIOLATION, EACCES). "#5" is 5.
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

// How find_codes reads a line.
struct line_options {
  // Whether a line of nothing but numbers is taken as codes, every one: so
  // for an argument ("5 87"), not for a log, where such lines are counts.
  bool lone_numbers = true;
  // The line is a piece of a longer one, cut before its first byte or after
  // its last: a word that touches a cut is only part of a word, never a code.
  bool cut_before = false;
  bool cut_after = false;
};

// Every code in `line`, in order. Any bytes are fine: a NUL, invalid UTF-8.
// `only_codes`, where given, is set to whether the line holds nothing but
// codes (and white space and punctuation between them).
std::vector<found_code> find_codes(std::string_view line,
                                   const line_options& options = {},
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
// pieces of that size, all with the line's number, each with its column; a
// line's end (LF, and a CR before it) is not part of the line, and a line
// that ends right at a cut gives no empty piece after it.
class line_reader {
 public:
  explicit line_reader(std::FILE* file, std::size_t longest = 1 << 20);
  // The next line or piece of one, valid until the next call; nothing at
  // the end or on a read error (then failed() is true).
  std::optional<std::string_view> next();
  // The number of the line the piece belongs to, from 1.
  std::size_t line_number() const noexcept { return number_; }
  // Where in its line the piece starts, from 0 (not 0: cut before it).
  std::size_t column() const noexcept { return column_; }
  // Whether the line goes on past the piece (cut after it).
  bool cut_after() const noexcept { return cut_; }
  bool failed() const noexcept { return failed_; }

 private:
  bool fill();

  std::FILE* file_;
  std::size_t longest_;
  std::vector<char> buffer_;
  std::size_t start_ = 0;  // the unread part of buffer_: [start_, end_)
  std::size_t end_ = 0;
  std::size_t number_ = 0;
  std::size_t column_ = 0;
  std::size_t next_column_ = 0;  // of the next piece, where the line goes on
  bool cut_ = false;
  bool eof_ = false;
  bool failed_ = false;
};

// A line or a piece of one, as line_reader hands it on.
struct line_piece {
  std::string_view text;
  std::size_t number = 0;  // the line's, from 1
  std::size_t column = 0;  // where the piece starts in the line, from 0
  bool cut_after = false;  // the line goes on past the piece
};

// The lines of `text` as line_reader cuts them, for a reader of memory
// (the fuzzer and the tests): the same rules without a stream.
std::vector<line_piece> split_lines(std::string_view text,
                                    std::size_t longest = 1 << 20);

}  // namespace errinfo
}  // namespace vantle

#endif  // VANTLE_TOOLS_ERRINFO_LINE_HPP
