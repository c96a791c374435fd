// Copyright (c) 2026 The vantle-system developers.
// The command line of vantle-errinfo: numbers, names, options, and the
// errors that name a bad argument while the others are still read.
#include "tools/errinfo_parse.hpp"

#include <cstdio>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/errinfo_line.hpp"

namespace {

using vantle::errinfo::number_result;
using vantle::errinfo::number_status;
using vantle::errinfo::parse_arguments;
using vantle::errinfo::parse_number;
using vantle::errinfo::parse_result;
using vantle::errinfo::quoted_argument;
using vantle::errinfo::request;
using vantle::errinfo::request_kind;

constexpr auto win32 = vantle::errinfo::code_table::win32;
constexpr auto netmsg = vantle::errinfo::code_table::netmsg;
constexpr auto hresult = vantle::errinfo::code_table::hresult;
constexpr auto ras = vantle::errinfo::code_table::ras;
constexpr auto bugcheck = vantle::errinfo::code_table::bugcheck;
constexpr auto ntstatus = vantle::errinfo::code_table::ntstatus;

std::int32_t pattern(std::uint32_t bits) {
  return static_cast<std::int32_t>(bits);
}

TEST(errinfo_parse, numbers_read_as_32_bit_patterns) {
  struct row {
    const char* text;
    std::int32_t value;
  };
  const row rows[] = {
      {"0", 0},
      {"-0", 0},
      {"5", 5},
      {"007", 7},  // decimal, not octal
      {"-1", -1},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MIN},
      {"4294967295", -1},
      {"-2147483648", INT_MIN},
      {"0x0", 0},
      {"0x5", 5},
      {"0X1f", 31},
      {"0xFFFFFFFF", -1},
      {"0xffffffff", -1},
      {"0x000000000005", 5},
      {"0x80070005", static_cast<std::int32_t>(-2147024891)},
      {"-2147024891", static_cast<std::int32_t>(-2147024891)},
      // As numbers come out of logs and sources: white space around them
      // and C suffixes.
      {" 5", 5},
      {"5 ", 5},
      {"\t0x80070005\r\n", static_cast<std::int32_t>(-2147024891)},
      {"0x80070005L", static_cast<std::int32_t>(-2147024891)},
      {"0x8007000EL", static_cast<std::int32_t>(0x8007000Eu - 0x100000000)},
      {"0xC0000005UL", static_cast<std::int32_t>(0xC0000005u - 0x100000000)},
      {"5u", 5},
      {"5L", 5},
      {"5UL", 5},
      {"5lu", 5},
      {"5LL", 5},
      {"5ull", 5},
      {"5LLU", 5},
      {"-2147024891L", static_cast<std::int32_t>(-2147024891)},
      {"4294967295U", -1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const number_result result = parse_number(r.text);
    EXPECT_EQ(result.status, number_status::ok);
    EXPECT_EQ(result.value, r.value);
  }
}

TEST(errinfo_parse, numbers_that_do_not_read) {
  struct row {
    const char* text;
    number_status status;
  };
  const row rows[] = {
      {"", number_status::empty},
      {"EACCES", number_status::not_a_number},
      {"   ", number_status::empty},
      {"L", number_status::not_a_number},
      {" E_FAIL ", number_status::not_a_number},
      {"12abc", number_status::bad_decimal},
      {"5 5", number_status::bad_decimal},
      // Only a C suffix: one U, and one L or LL, the U not between two Ls.
      {"5LUL", number_status::bad_decimal},
      {"5uu", number_status::bad_decimal},
      {"5lll", number_status::bad_decimal},
      {"5ulu", number_status::bad_decimal},
      {"0xL", number_status::bad_hex},
      {"0x5 L", number_status::bad_hex},
      {"4294967296UL", number_status::out_of_range},
      {"-", number_status::not_a_number},
      {"--5", number_status::not_a_number},
      {"-x", number_status::not_a_number},
      {"+5", number_status::bad_decimal},
      {"-0x5", number_status::bad_decimal},
      {"1e3", number_status::bad_decimal},
      {"0x", number_status::no_hex_digits},
      {"0X", number_status::no_hex_digits},
      {"0x12g", number_status::bad_hex},
      {"0x-1", number_status::bad_hex},
      {"0x 1", number_status::bad_hex},
      {"4294967296", number_status::out_of_range},
      {"-2147483649", number_status::out_of_range},
      {"0x100000000", number_status::out_of_range},
      // Long enough to wrap a 64-bit accumulator.
      {"99999999999999999999999999", number_status::out_of_range},
      {"-99999999999999999999999999", number_status::out_of_range},
      {"0x10000000000000000000000001", number_status::out_of_range},
      // A bad digit after an overlong run is still a bad number.
      {"99999999999999999999999999x", number_status::bad_decimal},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(parse_number(r.text).status, r.status);
  }
}

TEST(errinfo_parse, arguments_become_requests_in_order) {
  const parse_result result =
      parse_arguments({"5", "ERROR_ACCESS_DENIED", "WSAECONNRESET", "EACCES",
                       "permission_denied", "operation_aborted", "success",
                       "-1", "--generic", "13", "--generic=EWOULDBLOCK",
                       "--generic", "-7", "--list", "0x80070005"});
  const std::vector<request> expected = {
      {request_kind::system_code, "5", 5, ""},
      {request_kind::system_code, "ERROR_ACCESS_DENIED", 5, "", win32},
      {request_kind::system_code, "WSAECONNRESET", 10054, "", win32},
      {request_kind::generic_value, "EACCES", 13, ""},
      {request_kind::generic_value, "permission_denied", 13, ""},
      {request_kind::generic_value, "operation_aborted", 9927, ""},
      {request_kind::generic_value, "success", 0, ""},
      {request_kind::system_code, "-1", -1, ""},
      {request_kind::generic_value, "13", 13, "", std::nullopt, "", "",
       std::nullopt, true},
      {request_kind::generic_value, "EWOULDBLOCK", 9930, ""},
      {request_kind::generic_value, "-7", -7, "", std::nullopt, "", "",
       std::nullopt, true},
      {request_kind::mapping_table, "--list", 0, ""},
      {request_kind::system_code, "0x80070005",
       static_cast<std::int32_t>(-2147024891), ""},
  };
  EXPECT_EQ(result.requests, expected);
  EXPECT_TRUE(result.errors.empty());
  EXPECT_FALSE(result.json || result.help || result.version);
}

TEST(errinfo_parse, flags_anywhere) {
  struct row {
    std::vector<std::string> arguments;
    bool json, help, version;
  };
  const row rows[] = {
      {{"--json", "5"}, true, false, false},
      {{"5", "--json"}, true, false, false},
      {{"--help"}, false, true, false},
      {{"-h"}, false, true, false},
      {{"--version"}, false, false, true},
      {{"5", "--version", "--json", "--help"}, true, true, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.arguments[0]);
    const parse_result result = parse_arguments(r.arguments);
    EXPECT_EQ(result.json, r.json);
    EXPECT_EQ(result.help, r.help);
    EXPECT_EQ(result.version, r.version);
    EXPECT_TRUE(result.errors.empty());
  }
}

TEST(errinfo_parse, double_dash_ends_the_options) {
  const parse_result result = parse_arguments({"--", "--json", "-1", "--"});
  EXPECT_FALSE(result.json);
  ASSERT_EQ(result.requests.size(), 3u);
  EXPECT_EQ(result.requests[0].kind, request_kind::bad_input);
  EXPECT_EQ(result.requests[1],
            (request{request_kind::system_code, "-1", -1, ""}));
  EXPECT_EQ(result.requests[2].kind, request_kind::bad_input);
}

TEST(errinfo_parse, each_bad_argument_is_named_and_the_rest_still_read) {
  struct row {
    std::vector<std::string> arguments;
    std::string error;
    const char* input;  // the bad input that keeps its place, or null
  };
  const row rows[] = {
      {{""}, "\"\": empty argument", ""},
      {{"0x"}, "\"0x\": no hexadecimal digits after 0x", "0x"},
      {{"12abc"}, "\"12abc\": not a decimal number", "12abc"},
      {{"0x12g"}, "\"0x12g\": not a hexadecimal number", "0x12g"},
      {{"4294967296"},
       "\"4294967296\": out of 32-bit range: -2147483648 to 4294967295 "
       "(0xFFFFFFFF)",
       "4294967296"},
      {{"ERROR_NOPE"},
       "\"ERROR_NOPE\": not a number in 32-bit range nor a known name",
       "ERROR_NOPE"},
      {{"ERROR_ACCESS_DENIE"},
       "\"ERROR_ACCESS_DENIE\": not a number in 32-bit range nor a known name",
       "ERROR_ACCESS_DENIE"},
      {{"--search", "--json"},
       "\"--search\": needs one or more words",
       nullptr},
      {{"--search="}, "\"--search=\": needs one or more words", nullptr},
      {{"--list=errors"},
       "--list \"errors\": not a table (win32, netmsg, ras, hresult, ntstatus, "
       "bugcheck)",
       nullptr},
      {{"--list", "errors"},
       "--list \"errors\": not a table (win32, netmsg, ras, hresult, ntstatus, "
       "bugcheck)",
       nullptr},
      {{"--bogus"}, "\"--bogus\": unknown option (see --help)", nullptr},
      {{"-x"}, "\"-x\": unknown option (see --help)", nullptr},
      {{"--json=yes"}, "\"--json=yes\": unknown option (see --help)", nullptr},
      {{"--generic", "12abc"},
       "--generic \"12abc\": not a decimal number",
       "12abc"},
      {{"--generic="}, "--generic \"\": empty argument", ""},
      {{"--generic", "ERROR_ACCESS_DENIED"},
       "--generic \"ERROR_ACCESS_DENIED\": a Windows code, not a generic "
       "condition (drop --generic)",
       "ERROR_ACCESS_DENIED"},
      {{"--generic", "ENOPE"},
       "--generic \"ENOPE\": not a known generic condition name",
       "ENOPE"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.error);
    std::vector<std::string> arguments = {"5"};
    arguments.insert(arguments.end(), r.arguments.begin(), r.arguments.end());
    arguments.push_back("7");
    const parse_result result = parse_arguments(arguments);
    EXPECT_EQ(result.errors, std::vector<std::string>{r.error});
    ASSERT_EQ(result.requests.size(), r.input != nullptr ? 3u : 2u);
    EXPECT_EQ(result.requests.front().value, 5);
    EXPECT_EQ(result.requests.back().value, 7);
    if (r.input != nullptr) {
      EXPECT_EQ(result.requests[1].kind, request_kind::bad_input);
      EXPECT_EQ(result.requests[1].text, r.input);
      EXPECT_FALSE(result.requests[1].problem.empty());
    }
  }
}

TEST(errinfo_parse, a_missing_value_or_code_is_a_usage_error) {
  EXPECT_EQ(parse_arguments({"5", "--generic"}).errors,
            std::vector<std::string>{"\"--generic\": needs a value"});
  EXPECT_EQ(parse_arguments({}).errors,
            std::vector<std::string>{"no code given (see --help)"});
  EXPECT_EQ(parse_arguments({"--json"}).errors,
            std::vector<std::string>{"no code given (see --help)"});
  EXPECT_TRUE(parse_arguments({"--version"}).errors.empty());
  // One error is enough: no second one for the missing code.
  EXPECT_EQ(parse_arguments({"--bogus"}).errors.size(), 1u);
}

TEST(errinfo_parse, names_of_every_table_in_any_case) {
  struct row {
    const char* text;
    request_kind kind;
    std::int32_t value;
    std::optional<vantle::errinfo::code_table> table;
  };
  const row rows[] = {
      {"E_FAIL", request_kind::system_code, pattern(0x80004005u), hresult},
      {"S_OK", request_kind::system_code, 0, hresult},
      {"STATUS_ACCESS_VIOLATION", request_kind::system_code,
       pattern(0xC0000005u), ntstatus},
      {"STATUS_SUCCESS", request_kind::system_code, 0, ntstatus},
      {"NERR_UserNotFound", request_kind::system_code, 2221, netmsg},
      {"ERROR_SERVICE_DISABLED", request_kind::system_code, 1058, win32},
      {"ERROR_NOT_ALL_ASSIGNED", request_kind::system_code, 1300, win32},
      {"WSAECANCELLED", request_kind::system_code, 10103, win32},
      {"ERROR_INTERNET_TIMEOUT", request_kind::system_code, 12002, win32},
      {"ERROR_WINHTTP_TIMEOUT", request_kind::system_code, 12002, win32},
      // Another case, where one code has the name.
      {"e_fail", request_kind::system_code, pattern(0x80004005u), hresult},
      {"error_access_denied", request_kind::system_code, 5, win32},
      {"Status_Access_Violation", request_kind::system_code,
       pattern(0xC0000005u), ntstatus},
      {"nerr_usernotfound", request_kind::system_code, 2221, netmsg},
      // Surrounding white space.
      {"  E_FAIL\t", request_kind::system_code, pattern(0x80004005u), hresult},
      // Generic names: exactly first, then in another case.
      {"EACCES", request_kind::generic_value, 13, std::nullopt},
      {"eacces", request_kind::generic_value, 13, std::nullopt},
      {"Permission_Denied", request_kind::generic_value, 13, std::nullopt},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const parse_result result = parse_arguments({r.text});
    EXPECT_TRUE(result.errors.empty());
    ASSERT_EQ(result.requests.size(), 1u);
    EXPECT_EQ(result.requests[0],
              (request{r.kind, r.text, r.value, "", r.table}));
  }
}

TEST(errinfo_parse, search_takes_the_words_up_to_the_next_option) {
  const parse_result result =
      parse_arguments({"--search", "Access", " denied\tnow", "--json", "5",
                       "--search=not  found", "--search", "x", "--", "--y"});
  EXPECT_TRUE(result.json);
  EXPECT_EQ(result.errors,
            std::vector<std::string>{
                "\"--y\": not a number in 32-bit range nor a known name"});
  const std::vector<request> expected = {
      {request_kind::search, "Access denied now", 0, ""},
      {request_kind::system_code, "5", 5, ""},
      {request_kind::search, "not found", 0, ""},
      {request_kind::search, "x", 0, ""},
      {request_kind::bad_input, "--y", 0,
       "not a number in 32-bit range nor a known name"},
  };
  EXPECT_EQ(result.requests, expected);
}

TEST(errinfo_parse, list_takes_a_table_name_when_one_follows) {
  const parse_result result =
      parse_arguments({"--list", "ntstatus", "--list", "5", "--list=hresult",
                       "--list", "netmsg", "--list", "win32", "--list",
                       // A table's name in another case.
                       "--list", "NTSTATUS", "--list=HResult"});
  EXPECT_TRUE(result.errors.empty());
  const std::vector<request> expected = {
      {request_kind::code_table, "ntstatus", 0, "", ntstatus},
      {request_kind::mapping_table, "--list", 0, ""},
      {request_kind::system_code, "5", 5, ""},
      {request_kind::code_table, "hresult", 0, "", hresult},
      {request_kind::code_table, "netmsg", 0, "", netmsg},
      {request_kind::code_table, "win32", 0, "", win32},
      {request_kind::mapping_table, "--list", 0, ""},
      {request_kind::code_table, "NTSTATUS", 0, "", ntstatus},
      {request_kind::code_table, "HResult", 0, "", hresult},
  };
  EXPECT_EQ(result.requests, expected);
}

TEST(errinfo_parse, quoted_keeps_an_argument_on_one_line) {
  EXPECT_EQ(quoted_argument(""), "\"\"");
  EXPECT_EQ(quoted_argument("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(quoted_argument("a\r\nb\tc"), "\"a\\r\\nb\\tc\"");
  EXPECT_EQ(quoted_argument(std::string("\x01\x1f\x7f\0z", 5)),
            "\"\\x01\\x1f\\x7f\\x00z\"");
  EXPECT_EQ(quoted_argument("caf\xc3\xa9"), "\"caf\xc3\xa9\"");
}

// A line as people paste it: the codes in it, each its own request with the
// line as its input and the code's text as what was matched.
TEST(errinfo_parse, codes_in_lines_as_people_paste_them) {
  struct code {
    request_kind kind;
    const char* matched;  // "" where the request is the whole argument
    std::uint32_t value;
    std::optional<vantle::errinfo::code_table> table;
  };
  struct row {
    const char* line;
    std::vector<code> codes;
  };
  const auto system = request_kind::system_code;
  const auto generic = request_kind::generic_value;
  const row rows[] = {
      {"Exception code: 0xc0000005", {{system, "0xc0000005", 0xC0000005u, {}}}},
      {"Error: 0x800f081f", {{system, "0x800f081f", 0x800F081Fu, {}}}},
      {"[WinError 5] Access is denied", {{system, "5", 5, win32}}},
      {"hr=0x8007000E", {{system, "0x8007000E", 0x8007000Eu, hresult}}},
      {"HRESULT: 0x800706BA", {{system, "0x800706BA", 0x800706BAu, hresult}}},
      {"exit code -1073741819",
       {{system, "-1073741819", 0xC0000005u, ntstatus}}},
      {"NTSTATUS 5", {{system, "5", 5, ntstatus}}},
      {"GetLastError() returned 0x57", {{system, "0x57", 0x57, {}}}},
      {"GetLastError() = 87", {{system, "87", 87, win32}}},
      {"errno 13", {{generic, "13", 13, {}}}},
      {"errno=ENOENT", {{generic, "ENOENT", 2, {}}}},
      {"code:0x5", {{system, "0x5", 5, {}}}},
      // Punctuation around a number, several numbers.
      {"(0x80004005)", {{system, "0x80004005", 0x80004005u, {}}}},
      {"0x80070005,", {{system, "0x80070005", 0x80070005u, {}}}},
      {"0x80070005.", {{system, "0x80070005", 0x80070005u, {}}}},
      {"5 87", {{system, "5", 5, {}}, {system, "87", 87, {}}}},
      {"E_FAIL then STATUS_ACCESS_VIOLATION",
       {{system, "E_FAIL", 0x80004005u, hresult},
        {system, "STATUS_ACCESS_VIOLATION", 0xC0000005u, ntstatus}}},
      // Eight hexadecimal digits with a letter, labelled or naming a code.
      {"status c0000135", {{system, "c0000135", 0xC0000135u, {}}}},
      {"the loader said c0000135", {{system, "c0000135", 0xC0000135u, {}}}},
      // Time stamps, process ids, sizes, addresses, GUIDs, versions, hashes:
      // none is a code.
      {"2026-12-24 08:49:16.123 pid 4321 tid 77 took 35 ms", {}},
      {"loaded 10.0.19041.1 at 0x00007FF6A3B2C4D0 size 4096 bytes", {}},
      {"{6B29FC40-CA47-1067-B31D-00DD010662DA} d41d8cd9 0x00401000", {}},
      {"C:\\Windows\\System32\\ntdll.dll+0x1234 12:34:56", {}},
      {"Error: 12:34 failed", {}},
      // Numbers after a word that says what else they are (an address, an
      // id, a size, a handle, a register) or before "bytes": no codes, even
      // where a table names the value or its top bit is set.
      {"Unhandled exception at 0x77A1D9E4 (ntdll.dll): 0xC0000005: Access "
       "violation reading location 0x00000000.",
       {{system, "0xC0000005", 0xC0000005u, {}}}},
      {"Faulting module ntdll.dll, exception code 0xc0000374, fault offset "
       "0x000e6763, process id 0x1a2c",
       {{system, "0xc0000374", 0xC0000374u, {}}}},
      {"pid 0x5 started", {}},
      {"process id 0x00000102", {}},
      {"thread 0x00000102 exited", {}},
      {"size 0x00000057 bytes", {}},
      {"at address 0x00000020", {}},
      {"handle 0x00000006 closed", {}},
      {"ESP=0x0012FF80 EAX=0x00000000", {}},
      {"rip: 0x80004005", {}},
      {"read 0x80000000 bytes", {}},
      {"ptr is 0x80070005", {}},
      // After "at", a failure that names a code is one; an address is not.
      {"install failed at 0x80070005",
       {{system, "0x80070005", 0x80070005u, {}}}},
      {"crashed at 0x77A1D9E4", {}},
      {"stopped at 0x80001234", {}},
      // A label still reads the number after it.
      {"handle closed, error 0x00000006", {{system, "0x00000006", 6, {}}}},
      // "#5" is 5.
      {"error #5", {{system, "5", 5, {}}}},
      {"Error #0x80070005", {{system, "0x80070005", 0x80070005u, {}}}},
      // A small exit code has no favoured reading; one that looks like an
      // NTSTATUS has.
      {"exit code 1", {{system, "1", 1, {}}}},
      {"exit status 1", {{system, "1", 1, {}}}},
      {"ExitCode: 259", {{system, "259", 259, {}}}},
      {"exit code 0xC0000409", {{system, "0xC0000409", 0xC0000409u, ntstatus}}},
      {"NTSTATUS 1", {{system, "1", 1, ntstatus}}},
      // A bug check, and its parameters after it, which are no codes.
      {"STOP: 0x0000000A (0x00000000,0x00000002,0x00000000,0x804D8F9A)",
       {{system, "0x0000000A", 0x0A, bugcheck}}},
      {"The bugcheck was: 0x0000007e (0xffffffffc0000005, 0x0000000000000000)",
       {{system, "0x0000007e", 0x7E, bugcheck}}},
      {"bug check 0x7E", {{system, "0x7E", 0x7E, bugcheck}}},
      // The blue screen's own words.
      {"Stop code: 0x133", {{system, "0x133", 0x133, bugcheck}}},
      {"stop code 0x0000007E", {{system, "0x0000007E", 0x7E, bugcheck}}},
      {"bug check code 0x7E", {{system, "0x7E", 0x7E, bugcheck}}},
      {"RAS error 691", {{system, "691", 691, ras}}},
      {"VPN error 691", {{system, "691", 691, ras}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.line);
    const parse_result result = parse_arguments({"--", r.line});
    if (r.codes.empty()) {
      // No code: the words are searched for, or the line is refused.
      for (const request& got : result.requests) {
        EXPECT_TRUE(got.kind == request_kind::search ||
                    got.kind == request_kind::bad_input);
      }
      continue;
    }
    ASSERT_EQ(result.requests.size(), r.codes.size());
    EXPECT_TRUE(result.errors.empty());
    for (std::size_t i = 0; i < r.codes.size(); ++i) {
      const request& got = result.requests[i];
      const code& want = r.codes[i];
      EXPECT_EQ(got.kind, want.kind) << i;
      EXPECT_EQ(got.value, pattern(want.value)) << i;
      EXPECT_EQ(got.table, want.table) << i;
      EXPECT_EQ(got.matched, want.matched) << i;
      EXPECT_FALSE(got.alternative.has_value());
    }
  }
}

// find_codes with the options of a log: no line of numbers alone taken as
// codes, and no word that touches a cut of a long line.
TEST(errinfo_parse, codes_in_log_lines_and_pieces_of_them) {
  struct row {
    const char* line;
    bool lone_numbers, cut_before, cut_after;
    std::vector<std::uint32_t> values;
  };
  const row rows[] = {
      {"1,2,3", true, false, false, {1, 2, 3}},
      {"1,2,3", false, false, false, {}},
      {"  1024  2048  4096", false, false, false, {}},
      {"1700000000 5", false, false, false, {}},
      // Plainly codes stay codes in a log.
      {"0x80070005 5", false, false, false, {0x80070005u}},
      {"-1073741819", false, false, false, {0xC0000005u}},
      {"E_FAIL 5", false, false, false, {0x80004005u}},
      // A piece cut inside 0x80070005, and one cut inside a label.
      {"hr=0x80", false, false, true, {}},
      {"070005 rest", false, true, false, {}},
      {"0x80004005 hr=0x80", false, false, true, {0x80004005u}},
      {"070005 then 0xC0000005", false, true, false, {0xC0000005u}},
      {"or 5", false, true, false, {}},
      {"0x80070005", false, true, true, {}},
      // Cut, but at a separator: the words next to it are whole.
      {" 0x80070005 ", false, true, true, {0x80070005u}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.line);
    vantle::errinfo::line_options options;
    options.lone_numbers = r.lone_numbers;
    options.cut_before = r.cut_before;
    options.cut_after = r.cut_after;
    std::vector<std::uint32_t> values;
    for (const auto& found : vantle::errinfo::find_codes(r.line, options)) {
      values.push_back(static_cast<std::uint32_t>(found.value));
    }
    EXPECT_EQ(values, r.values);
  }
}

TEST(errinfo_parse, hexadecimal_without_0x) {
  struct row {
    const char* text;
    std::uint32_t value;
    std::optional<std::int32_t> alternative;
    bool noted;
  };
  const row rows[] = {
      {"c0000135", 0xC0000135u, std::nullopt, true},
      {"800F081F", 0x800F081Fu, std::nullopt, true},
      {"C0000005", 0xC0000005u, std::nullopt, true},
      // Digits alone that name a code only in hexadecimal: that reading
      // first, the decimal one after.
      {"80070005", 0x80070005u, 80070005, true},
      {"80004005", 0x80004005u, 80004005, true},
      // Digits that are a code in decimal stay decimal.
      {"5", 5, std::nullopt, false},
      {"10054", 10054, std::nullopt, false},
      {"12345", 12345, std::nullopt, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const parse_result result = parse_arguments({r.text});
    ASSERT_EQ(result.requests.size(), 1u);
    const request& got = result.requests[0];
    EXPECT_EQ(got.kind, request_kind::system_code);
    EXPECT_EQ(got.value, pattern(r.value));
    EXPECT_EQ(got.alternative, r.alternative);
    EXPECT_EQ(!got.note.empty(), r.noted) << got.note;
  }
  // Words of hexadecimal letters alone, and words of other lengths, are no
  // numbers: "face" is a word, "12abc" a decimal written wrong.
  EXPECT_EQ(parse_arguments({"face"}).requests.at(0).kind,
            request_kind::search);
  EXPECT_EQ(parse_arguments({"12abc"}).requests.at(0).kind,
            request_kind::bad_input);
}

TEST(errinfo_parse, plain_words_are_one_search_that_says_so) {
  const parse_result result =
      parse_arguments({"access", "denied", "5", "Timed out.", "ERROR_NOPE"});
  ASSERT_EQ(result.requests.size(), 4u);
  EXPECT_EQ(result.requests[0].kind, request_kind::search);
  EXPECT_EQ(result.requests[0].text, "access denied");
  EXPECT_FALSE(result.requests[0].note.empty());
  EXPECT_EQ(result.requests[1].value, 5);
  EXPECT_EQ(result.requests[2].kind, request_kind::search);
  EXPECT_EQ(result.requests[2].text, "Timed out.");
  // Labels given as arguments of their own go with the next argument; one
  // with nothing after it is a word.
  const parse_result labelled =
      parse_arguments({"errno", "13", "exit", "code", "-1073741819", "error"});
  ASSERT_EQ(labelled.requests.size(), 3u);
  EXPECT_EQ(labelled.requests[0].kind, request_kind::generic_value);
  EXPECT_EQ(labelled.requests[0].text, "errno 13");
  EXPECT_EQ(labelled.requests[1].table, ntstatus);
  EXPECT_EQ(labelled.requests[1].value, pattern(0xC0000005u));
  EXPECT_EQ(labelled.requests[2].kind, request_kind::search);
  // A name written wrong is not a word of a message.
  EXPECT_EQ(result.requests[3].kind, request_kind::bad_input);
  EXPECT_EQ(
      result.errors,
      std::vector<std::string>{
          "\"ERROR_NOPE\": not a number in 32-bit range nor a known name"});
}

// The line reader cuts a stream where split_lines cuts the same bytes, keeps
// a line of any length within its bound, and takes NULs and bytes that are
// no UTF-8 as they are. A line longer than the bound comes in pieces that
// keep its number, each with its column; a line that ends right at a cut
// (LF or CR LF) gives no empty piece after it.
struct piece {
  std::string text;
  std::size_t number;
  std::size_t column;
  bool cut_after;
  bool operator==(const piece& o) const {
    return text == o.text && number == o.number && column == o.column &&
           cut_after == o.cut_after;
  }
  friend std::ostream& operator<<(std::ostream& out, const piece& p) {
    return out << quoted_argument(p.text) << " line " << p.number << " column "
               << p.column << (p.cut_after ? " cut" : "");
  }
};

TEST(errinfo_parse, lines_of_a_stream_in_bounded_pieces) {
  struct row {
    std::string text;
    std::size_t longest;
    std::vector<piece> pieces;
  };
  const row rows[] = {
      {"", 8, {}},
      {"a\nb\n", 8, {{"a", 1, 0, false}, {"b", 2, 0, false}}},
      {"a\r\nb", 8, {{"a", 1, 0, false}, {"b", 2, 0, false}}},
      {"\n\n", 8, {{"", 1, 0, false}, {"", 2, 0, false}}},
      {"0123456789abcdef\nx",
       8,
       {{"01234567", 1, 0, true},
        {"89abcdef", 1, 8, false},
        {"x", 2, 0, false}}},
      {"0123456789abcdef\r\nx",
       8,
       {{"01234567", 1, 0, true},
        {"89abcdef", 1, 8, false},
        {"x", 2, 0, false}}},
      // The CR at the cut, its LF after it.
      {"01234567\r\nx", 8, {{"01234567", 1, 0, false}, {"x", 2, 0, false}}},
      {"012345678\r\nx",
       8,
       {{"01234567", 1, 0, true}, {"8", 1, 8, false}, {"x", 2, 0, false}}},
      {"0123456789",
       4,
       {{"0123", 1, 0, true}, {"4567", 1, 4, true}, {"89", 1, 8, false}}},
      {"abcd\n\nefgh",
       4,
       {{"abcd", 1, 0, false}, {"", 2, 0, false}, {"efgh", 3, 0, false}}},
      {std::string("a\0b\xff\xfe\n", 6),
       8,
       {{std::string("a\0b\xff\xfe", 5), 1, 0, false}}},
      {"\r", 8, {{"\r", 1, 0, false}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    std::vector<piece> split;
    for (const auto& p : vantle::errinfo::split_lines(r.text, r.longest)) {
      split.push_back({std::string(p.text), p.number, p.column, p.cut_after});
    }
    EXPECT_EQ(split, r.pieces);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(r.text.data(), 1, r.text.size(), file);
    std::rewind(file);
    vantle::errinfo::line_reader reader(file, r.longest);
    std::vector<piece> read;
    while (const auto line = reader.next()) {
      read.push_back({std::string(*line), reader.line_number(), reader.column(),
                      reader.cut_after()});
    }
    EXPECT_FALSE(reader.failed());
    std::fclose(file);
    EXPECT_EQ(read, r.pieces);
  }
}

}  // namespace
