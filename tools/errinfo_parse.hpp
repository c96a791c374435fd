// Copyright (c) 2026 The vantle-system developers.
// The command line of vantle-errinfo, read into what it asks for.
//
// parse_arguments is a plain function of the argument strings: it prints
// nothing, exits nothing and throws nothing but std::bad_alloc, so a fuzzer
// can drive it with any bytes.
//
//   const parse_result result = parse_arguments({"--json", "0x80070005"});
//   // result.json, result.requests[0] == {system_code, "0x80070005",
//   //                                     int32 pattern 0x80070005}
#ifndef VANTLE_TOOLS_ERRINFO_PARSE_HPP
#define VANTLE_TOOLS_ERRINFO_PARSE_HPP

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/errinfo_names.hpp"

namespace vantle {
namespace errinfo {

// How a number argument reads.
enum class number_status {
  ok,
  empty,          // ""
  not_a_number,   // begins with no digit and no sign before a digit: a name?
  bad_decimal,    // 12abc, -1x, +5
  no_hex_digits,  // 0x
  bad_hex,        // 0x12g
  out_of_range,   // below -2147483648, above 4294967295 or 0xFFFFFFFF
};

struct number_result {
  number_status status;
  std::int32_t value;  // meaningful when status is ok
};

// Reads a decimal number (-2147483648 to 4294967295, leading zeros allowed,
// never octal) or a hexadecimal one (0x or 0X, then 1 or more hex digits, up
// to 0xFFFFFFFF). Values above 2147483647 stand for their 32-bit pattern, so
// "4294967295", "0xFFFFFFFF" and "-1" all read as -1. As numbers come out of
// logs and sources, white space around the number is ignored, and so is a C
// suffix after it: U, L, UL, LU, LL, ULL or LLU in either case ("5UL",
// "0x80070005L").
number_result parse_number(std::string_view text) noexcept;

enum class request_kind {
  system_code,    // a Windows error code, by number or SDK name
  generic_value,  // a generic condition value, by --generic or by name
  mapping_table,  // --list
  bad_input,      // an argument that is neither a number nor a known name
  search,         // --search WORDS: `text` holds the words, one space apart
  code_table,     // --list TABLE: every code of `table`
};

// One thing the command line asks for, in the order of the arguments.
struct request {
  request_kind kind;
  std::string text;        // the argument (the value, for --generic) as given
  std::int32_t value = 0;  // the code or value
  std::string problem;     // for bad_input: what is wrong with `text`
  // For a system code given by name, the table of the name (its reading
  // comes first); for code_table, the table to list.
  std::optional<vantle::errinfo::code_table> table = std::nullopt;
  // The part of `text` read as the code, where that is not all of it (a
  // code found in a line).
  std::string matched = {};
  // How the input was read, where that is not plain to see (a number
  // without 0x read as hexadecimal, words read as a search).
  std::string note = {};
  // A second number the input may stand for: the decimal reading of digits
  // that were read as hexadecimal first.
  std::optional<std::int32_t> alternative = std::nullopt;
  // A generic value given as a number, which came through --generic.
  bool from_generic_option = false;

  friend bool operator==(const request& a, const request& b) {
    return a.kind == b.kind && a.text == b.text && a.value == b.value &&
           a.problem == b.problem && a.table == b.table &&
           a.matched == b.matched && a.note == b.note &&
           a.alternative == b.alternative &&
           a.from_generic_option == b.from_generic_option;
  }
};

struct parse_result {
  std::vector<request> requests;
  // One line for each usage error and each bad input, in argument order,
  // without the program's name.
  std::vector<std::string> errors;
  bool json = false;
  bool help = false;
  bool version = false;
  // --scan: read the `files` (standard input when there are none) as logs;
  // every argument that is no option is then a file.
  bool scan = false;
  std::vector<std::string> files;
};

// Reads the arguments that follow the program's name.
parse_result parse_arguments(const std::vector<std::string>& arguments);

// How `quoted` writes the bytes that cannot stand as they are: for a
// person's terminal (control characters as \xXX, other bytes unchanged) or
// for JSON (control characters and every byte from 0x7F up as \u00XX).
enum class quoting { display, json };

// `text` in double quotes, with quotes, backslashes and control characters
// escaped, so that it stands on one line whatever it holds.
std::string quoted(std::string_view text, quoting style);

// `text` quoted for display, so an argument can be named on one line.
std::string quoted_argument(std::string_view text);

}  // namespace errinfo
}  // namespace vantle

#endif  // VANTLE_TOOLS_ERRINFO_PARSE_HPP
