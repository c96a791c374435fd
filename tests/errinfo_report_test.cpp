// Copyright (c) 2026 The vantle-system developers.
// What vantle-errinfo answers, checked against the library it reports on and
// against texts written out here: the answer to a request (its readings,
// best first, and the library's view), the Windows codes found for a
// generic value, the mapping table, searches, and the text and JSON the
// answers are written in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <vantle/system/error_code.hpp>

#include "tools/errinfo_lookup.hpp"
#include "tools/errinfo_names.hpp"
#include "tools/errinfo_parse.hpp"
#include "tools/errinfo_render.hpp"
#include "tools/errinfo_scan.hpp"

namespace {

using vantle::errinfo::answer;
using vantle::errinfo::answer_kind;
using vantle::errinfo::answer_writer;
using vantle::errinfo::code_hit;
using vantle::errinfo::code_report;
using vantle::errinfo::code_table;
using vantle::errinfo::describe_reading;
using vantle::errinfo::generic_names;
using vantle::errinfo::json_answer;
using vantle::errinfo::json_string;
using vantle::errinfo::last_candidate_code;
using vantle::errinfo::output_format;
using vantle::errinfo::parse_arguments;
using vantle::errinfo::reading_report;
using vantle::errinfo::request;
using vantle::errinfo::resolve;
using vantle::errinfo::string_output;
using vantle::errinfo::text_answer;
using vantle::errinfo::tidy;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;

constexpr code_table win32 = code_table::win32;
constexpr code_table netmsg = code_table::netmsg;
constexpr code_table hresult = code_table::hresult;
constexpr code_table ntstatus = code_table::ntstatus;
constexpr code_table ras = code_table::ras;
constexpr code_table bugcheck = code_table::bugcheck;

std::string text_or_null(const char* text) {
  return text != nullptr ? text : "(null)";
}

request code(const std::string& text) {
  return parse_arguments({"--", text}).requests.at(0);
}

request generic(const std::string& text) {
  return parse_arguments({"--generic", text}).requests.at(0);
}

// What the tool writes for `arguments`, as text or JSON.
std::string rendered(const std::vector<std::string>& arguments,
                     output_format format) {
  const auto parsed = parse_arguments(arguments);
  string_output out;
  answer_writer writer(out, format, parsed.requests.size());
  for (const request& r : parsed.requests) writer.add(resolve(r));
  writer.finish();
  return out.text();
}

std::string text_of(const std::vector<std::string>& arguments) {
  return rendered(arguments, output_format::text);
}

std::string json_of(const std::vector<std::string>& arguments) {
  return rendered(arguments, output_format::json);
}

TEST(errinfo_report, library_view_names_and_conditions) {
  struct row {
    const char* text;
    std::int32_t value;  // the Windows code the library is asked about
    bool hresult;
    const char* name;
    const char* condition_category;
    std::int32_t condition_value;
    const char* condition_name;
    const char* condition_enumerator;
  };
  const row rows[] = {
      {"5", 5, false, "ERROR_ACCESS_DENIED", "generic", 13, "EACCES",
       "permission_denied"},
      {"ERROR_ACCESS_DENIED", 5, false, "ERROR_ACCESS_DENIED", "generic", 13,
       "EACCES", "permission_denied"},
      {"0x80070005", 5, true, "ERROR_ACCESS_DENIED", "generic", 13, "EACCES",
       "permission_denied"},
      {"-2147024891", 5, true, "ERROR_ACCESS_DENIED", "generic", 13, "EACCES",
       "permission_denied"},
      {"0X80070005L", 5, true, "ERROR_ACCESS_DENIED", "generic", 13, "EACCES",
       "permission_denied"},
      {"\v5\f", 5, false, "ERROR_ACCESS_DENIED", "generic", 13, "EACCES",
       "permission_denied"},
      {"10054", 10054, false, "WSAECONNRESET", "generic", 9909, "ECONNRESET",
       "connection_reset"},
      {"0", 0, false, "ERROR_SUCCESS", "generic", 0, nullptr, "success"},
      // HRESULT_FROM_WIN32(ERROR_SUCCESS) is S_OK: 0x80070000 wraps no
      // Windows code, it is a failure HRESULT whose code field is 0.
      {"0x80070000", -2147024896, false, nullptr, "system", -2147024896,
       nullptr, nullptr},
      // With the R bit, a facility-7 value is no HRESULT_FROM_WIN32.
      {"0xC0070005", -1073283067, false, nullptr, "system", -1073283067,
       nullptr, nullptr},
      // Codes no Win32 name gives have the first name of their first reading.
      {"0x80004005", -2147467259, false, "E_FAIL", "system", -2147467259,
       nullptr, nullptr},
      {"0xC0000005", -1073741819, false, "STATUS_ACCESS_VIOLATION", "system",
       -1073741819, nullptr, nullptr},
      {"NERR_UserNotFound", 2221, false, "NERR_UserNotFound", "system", 2221,
       nullptr, nullptr},
      {"995", 995, false, "ERROR_OPERATION_ABORTED", "generic", 9927, nullptr,
       "operation_aborted"},
      {"13", 13, false, "ERROR_INVALID_DATA", "system", 13,
       "ERROR_INVALID_DATA", nullptr},
      {"12345", 12345, false, nullptr, "system", 12345, nullptr, nullptr},
      {"0x8007FFFF", 0xFFFF, true, nullptr, "system", 0xFFFF, nullptr, nullptr},
      // Only failure HRESULTs of facility 7 hold a Windows code.
      {"0x00070005", 0x70005, false, nullptr, "system", 0x70005, nullptr,
       nullptr},
      {"4294967295", -1, false, nullptr, "system", -1, nullptr, nullptr},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const request asked = code(r.text);
    const answer got = resolve(asked);
    EXPECT_EQ(got.kind, answer_kind::system_code);
    EXPECT_EQ(got.input, r.text);
    EXPECT_EQ(got.category, "system");
    EXPECT_EQ(got.value, r.value);
    EXPECT_EQ(got.hresult.has_value(), r.hresult);
    if (r.hresult) {
      EXPECT_EQ(*got.hresult, static_cast<std::uint32_t>(asked.value));
    }
    EXPECT_EQ(text_or_null(got.name), text_or_null(r.name));
    // The library's view is the library's own answer.
    EXPECT_EQ(got.message, get_system_category().message(r.value));
    EXPECT_TRUE(got.codes.empty());

    const auto& condition = got.condition;
    EXPECT_EQ(condition.category, r.condition_category);
    EXPECT_EQ(condition.value, r.condition_value);
    EXPECT_EQ(text_or_null(condition.name), text_or_null(r.condition_name));
    EXPECT_EQ(text_or_null(condition.enumerator),
              text_or_null(r.condition_enumerator));
    EXPECT_EQ(condition.itself, std::string(r.condition_category) == "system");
  }
}

// The exact names and texts of a sample of well-known codes of every
// table, so that a text moved to another code, or left with its final
// full stop or line end, shows. NTSTATUS and network-management texts are
// the project's everywhere; Win32 and HRESULT texts are the system's on
// Windows, so those are pinned elsewhere only.
TEST(errinfo_report, pinned_texts_of_well_known_codes) {
  struct row {
    code_table table;
    std::uint32_t code;
    const char* name;
    const char* text;
    bool system_text;
  };
  const row rows[] = {
      {win32, 2, "ERROR_FILE_NOT_FOUND", "No file by that name could be found",
       true},
      {win32, 3, "ERROR_PATH_NOT_FOUND", "No such path could be found", true},
      {win32, 5, "ERROR_ACCESS_DENIED",
       "Permission to access the resource was refused", true},
      {win32, 32, "ERROR_SHARING_VIOLATION",
       "Another process is using the file, so it cannot be opened", true},
      {win32, 87, "ERROR_INVALID_PARAMETER",
       "One of the parameters has a wrong value", true},
      {win32, 183, "ERROR_ALREADY_EXISTS",
       "A file that already exists cannot be created again", true},
      {win32, 995, "ERROR_OPERATION_ABORTED",
       "A thread exit or a request by the application cancelled the I/O "
       "operation",
       true},
      {win32, 1722, "RPC_S_SERVER_UNAVAILABLE",
       "The RPC server cannot be reached", true},
      {win32, 10054, "WSAECONNRESET", "The remote host reset the connection",
       true},
      {win32, 10060, "WSAETIMEDOUT",
       "The connection attempt ran out of time without an answer", true},
      {hresult, 0x80004005u, "E_FAIL",
       "The operation failed for a reason that was not specified", true},
      {hresult, 0x80004002u, "E_NOINTERFACE",
       "The object does not support the interface asked for", true},
      {hresult, 0x8007000Eu, "E_OUTOFMEMORY",
       "There is not enough memory left to finish the operation", true},
      {hresult, 0x8000FFFFu, "E_UNEXPECTED",
       "A failure happened that the code did not expect", true},
      {ntstatus, 0xC0000005u, "STATUS_ACCESS_VIOLATION",
       "The program read or wrote memory at an address it has no access to",
       false},
      {ntstatus, 0xC0000135u, "STATUS_DLL_NOT_FOUND",
       "A DLL that the program needs could not be found", false},
      {ntstatus, 0xC0000022u, "STATUS_ACCESS_DENIED",
       "Access to the object was refused", false},
      {ntstatus, 0xC000007Bu, "STATUS_INVALID_IMAGE_FORMAT",
       "The image is not a valid program for this system, or it is damaged",
       false},
      {ntstatus, 0x80000005u, "STATUS_BUFFER_OVERFLOW",
       "The buffer was too small for all of the data; what fitted was returned",
       false},
      {netmsg, 2221, "NERR_UserNotFound", "There is no user with that name",
       false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const reading_report reading = describe_reading(r.table, r.code);
    ASSERT_FALSE(reading.names.empty());
    EXPECT_STREQ(reading.names.front(), r.name);
#ifdef _WIN32
    if (r.system_text) continue;
#endif
    ASSERT_TRUE(reading.message.has_value());
    EXPECT_EQ(*reading.message, r.text);
    // A search and a list show the same texts, the project's.
    const std::vector<code_hit> hits = vantle::errinfo::search_codes(r.name);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().code, r.code);
    EXPECT_EQ(hits.front().message.value_or(""), r.text);
  }
}

TEST(errinfo_report, readings_best_first) {
  struct row {
    const char* text;
    std::vector<std::pair<code_table, std::uint32_t>> readings;
    std::vector<const char*> best_names;
  };
  const row rows[] = {
      {"5", {{win32, 5}}, {"ERROR_ACCESS_DENIED"}},
      {"0x80070005", {{hresult, 0x80070005u}, {win32, 5}}, {"E_ACCESSDENIED"}},
      // An HRESULT_FROM_WIN32 with no name of its own: the code inside first.
      {"0x800706BA",
       {{win32, 1722}, {hresult, 0x800706BAu}},
       {"RPC_S_SERVER_UNAVAILABLE"}},
      {"0xC0000005", {{ntstatus, 0xC0000005u}}, {"STATUS_ACCESS_VIOLATION"}},
      // Both a named HRESULT and a named NTSTATUS: the HRESULT first.
      {"0x8000000A",
       {{hresult, 0x8000000Au}, {ntstatus, 0x8000000Au}},
       {"E_PENDING"}},
      {"0x80010001",
       {{hresult, 0x80010001u}, {ntstatus, 0x80010001u}},
       {"RPC_E_CALL_REJECTED"}},
      // A label favours a reading: NTSTATUS, and the NTSTATUS of an exit
      // code that looks like one (severity bits set); a small exit code is
      // read as the number alone is.
      {"NTSTATUS 1",
       {{ntstatus, 1}, {win32, 1}, {hresult, 1}},
       {"STATUS_WAIT_1"}},
      {"exit code 1",
       {{win32, 1}, {hresult, 1}, {ntstatus, 1}},
       {"ERROR_INVALID_FUNCTION"}},
      {"exit status 1",
       {{win32, 1}, {hresult, 1}, {ntstatus, 1}},
       {"ERROR_INVALID_FUNCTION"}},
      {"ExitCode=1",
       {{win32, 1}, {hresult, 1}, {ntstatus, 1}},
       {"ERROR_INVALID_FUNCTION"}},
      {"exit code -1073741819",
       {{ntstatus, 0xC0000005u}},
       {"STATUS_ACCESS_VIOLATION"}},
      {"exit status 0xC0000135",
       {{ntstatus, 0xC0000135u}},
       {"STATUS_DLL_NOT_FOUND"}},
      // Bug checks only where a label says so, and then nothing else.
      {"bugcheck 0x7E",
       {{bugcheck, 0x7E}},
       {"SYSTEM_THREAD_EXCEPTION_NOT_HANDLED"}},
      {"STOP: 0x0000007E",
       {{bugcheck, 0x7E}},
       {"SYSTEM_THREAD_EXCEPTION_NOT_HANDLED"}},
      {"stop 0x0000000A", {{bugcheck, 0x0A}}, {"IRQL_NOT_LESS_OR_EQUAL"}},
      {"bug check 0x7E",
       {{bugcheck, 0x7E}},
       {"SYSTEM_THREAD_EXCEPTION_NOT_HANDLED"}},
      {"0x7E", {{win32, 0x7E}}, {"ERROR_MOD_NOT_FOUND"}},
      // RAS codes are a table of their own, after the Win32 code.
      {"691", {{win32, 691}, {ras, 691}}, {"ERROR_DBG_TERMINATE_THREAD"}},
      {"RAS error 691",
       {{ras, 691}, {win32, 691}},
       {"ERROR_AUTHENTICATION_FAILURE"}},
      {"0x80240017", {{hresult, 0x80240017u}}, {"WU_E_NOT_APPLICABLE"}},
      // "#5" is the number 5.
      {"error #5", {{win32, 5}}, {"ERROR_ACCESS_DENIED"}},
      // Values without a name of their own show none.
      {"0xA0070005", {{hresult, 0xA0070005u}}, {}},
      {"0xC0070005", {{ntstatus, 0xC0070005u}, {hresult, 0xC0070005u}}, {}},
      {"12345", {{win32, 12345}}, {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const answer got = resolve(code(r.text));
    ASSERT_EQ(got.readings.size(), r.readings.size());
    for (std::size_t i = 0; i < got.readings.size(); ++i) {
      EXPECT_EQ(got.readings[i].table, r.readings[i].first) << i;
      EXPECT_EQ(got.readings[i].code, r.readings[i].second) << i;
    }
    // The best reading's names begin with these (other headers may give
    // the value more names).
    std::vector<std::string> names(got.readings[0].names.begin(),
                                   got.readings[0].names.end());
    if (names.size() > r.best_names.size() && !r.best_names.empty()) {
      names.resize(r.best_names.size());
    }
    EXPECT_EQ(names, std::vector<std::string>(r.best_names.begin(),
                                              r.best_names.end()));
    EXPECT_EQ(vantle::errinfo::is_known(got), !r.best_names.empty());
  }
}

// A code of the project's table of well-known codes: known without a name,
// with its text and the page that documents it; one with a name has its
// family.
TEST(errinfo_report, well_known_codes_outside_the_headers) {
  const answer cpp = resolve(code("0xE06D7363"));
  ASSERT_FALSE(cpp.readings.empty());
  EXPECT_EQ(cpp.readings[0].table, ntstatus);
  EXPECT_TRUE(cpp.readings[0].names.empty());
  ASSERT_NE(cpp.readings[0].source, nullptr);
  EXPECT_EQ(std::string(cpp.readings[0].source).rfind("https://", 0), 0u);
  EXPECT_TRUE(cpp.readings[0].message.has_value());
  EXPECT_TRUE(vantle::errinfo::is_known(cpp));

  const answer cbs = resolve(code("0x800F081F"));
  ASSERT_FALSE(cbs.readings.empty());
  ASSERT_EQ(cbs.readings[0].names.size(), 1u);
  EXPECT_STREQ(cbs.readings[0].names[0], "CBS_E_SOURCE_MISSING");
  ASSERT_EQ(cbs.readings[0].families.size(), 1u);
  EXPECT_STREQ(cbs.readings[0].families[0].key, "well_known");
  EXPECT_NE(cbs.readings[0].source, nullptr);
  // By its name too.
  const answer by_name = resolve(code("CBS_E_SOURCE_MISSING"));
  ASSERT_FALSE(by_name.readings.empty());
  EXPECT_EQ(by_name.readings[0].code, 0x800F081Fu);
  // A code the headers name has no such source.
  EXPECT_EQ(resolve(code("0x80070005")).readings[0].source, nullptr);
}

TEST(errinfo_report, facilities_named_from_the_right_table) {
  struct row {
    std::uint32_t code;
    const char* facility_name;
  };
  const row rows[] = {
      {0x80070005u, "FACILITY_WIN32"},
      {0x80004005u, "FACILITY_NULL"},
      {0x88890001u, "FACILITY_AUDCLNT"},
      // N bit: the facility of the NTSTATUS inside (25 is FACILITY_HTTP
      // among HRESULTs).
      {0xD0190001u, "FACILITY_TRANSACTION"},
      // C bit: a customer's facilities have no names of Microsoft's.
      {0xA0070005u, nullptr},
      {0xE0190001u, nullptr},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(text_or_null(describe_reading(hresult, r.code).facility_name),
              text_or_null(r.facility_name));
  }
  EXPECT_EQ(describe_reading(ntstatus, 0xE0190001u).facility_name, nullptr);
  EXPECT_STREQ(describe_reading(ntstatus, 0xC0190001u).facility_name,
               "FACILITY_TRANSACTION");
}

#ifndef _WIN32
// The whole text of an answer, on a platform whose system texts are the
// project's.
TEST(errinfo_report, text_puts_the_answer_first_and_the_library_last) {
  EXPECT_EQ(text_of({"0xC0000005"}),
            "0xC0000005\n"
            "  ntstatus           0xC0000005 STATUS_ACCESS_VIOLATION\n"
            "  family             Windows kernel status, in ntstatus.h\n"
            "  message            The program read or wrote memory at an "
            "address it has no access to\n"
            "  fields             error, facility 0, code 5 (0x0005); "
            "Windows code 998 ERROR_NOACCESS\n"
            "  library            get_system_category() says of -1073741819 "
            "(0xC0000005):\n"
            "  library name       STATUS_ACCESS_VIOLATION\n"
            "  library message    Unknown error\n"
            "  library condition  system -1073741819 (itself)\n");
  EXPECT_EQ(text_of({"-2147024891"}),
            "-2147024891 (0x80070005)\n"
            // Every header's name of the value, with the family of each.
            "  hresult            0x80070005 E_ACCESSDENIED, "
            "COR_E_UNAUTHORIZEDACCESS, DSERR_ACCESSDENIED, MAPI_E_NO_ACCESS, "
            "STIERR_READONLY, STIERR_NOTINITIALIZED, DIERR_OTHERAPPHASPRIO, "
            "DIERR_READONLY, DIERR_HANDLEEXISTS\n"
            "  family             Windows, in winerror.h: E_ACCESSDENIED; "
            ".NET runtime, in corerror.h: COR_E_UNAUTHORIZEDACCESS; "
            "DirectSound, in dsound.h: DSERR_ACCESSDENIED; MAPI, in "
            "mapicode.h: MAPI_E_NO_ACCESS; Still Image (STI), in stierr.h: "
            "STIERR_READONLY, STIERR_NOTINITIALIZED; DirectInput, in "
            "dinput.h: DIERR_OTHERAPPHASPRIO, DIERR_READONLY, "
            "DIERR_HANDLEEXISTS\n"
            "  message            Permission to access the resource was "
            "refused\n"
            "  fields             failure, facility 7 (FACILITY_WIN32), code 5 "
            "(0x0005); HRESULT_FROM_WIN32(5 ERROR_ACCESS_DENIED)\n"
            "  also win32         5 (0x00000005) ERROR_ACCESS_DENIED\n"
            "  family             Windows, in winerror.h\n"
            "  message            Permission to access the resource was "
            "refused\n"
            "  library            get_system_category() says of 5 "
            "(0x00000005, the Windows code in HRESULT 0x80070005):\n"
            "  library name       ERROR_ACCESS_DENIED\n"
            "  library message    Permission to access the resource was "
            "refused\n"
            "  library condition  generic 13 EACCES (permission_denied): "
            "Permission denied\n");
  // The customer bit, and a facility given by number alone.
  EXPECT_EQ(text_of({"0xA0070005"}),
            "0xA0070005\n"
            "  hresult            0xA0070005 (no name)\n"
            "  message            (no text)\n"
            "  fields             failure, customer bit, facility 7, code 5 "
            "(0x0005)\n"
            "  library            get_system_category() says of -1610153979 "
            "(0xA0070005):\n"
            "  library name       -\n"
            "  library message    Unknown error\n"
            "  library condition  system -1610153979 (itself)\n");
  // A code in a line: the line under it.
  EXPECT_EQ(text_of({"[WinError 5] Access is denied"}).substr(0, 124),
            "5 (0x00000005)\n"
            "  in                 \"[WinError 5] Access is denied\"\n"
            "  win32              5 (0x00000005) ERROR_ACCESS_DENIED\n");
  // Blocks one blank line apart; a bad input shows nothing here.
  const std::string five = text_of({"5"});
  EXPECT_EQ(text_of({"5", "12abc", "5"}), five + "\n" + five);
  EXPECT_EQ(text_of({"--generic", "38"}),
            "--generic 38\n"
            "  generic            38 ENAMETOOLONG (filename_too_long)\n"
            "  message            File name too long\n"
            "  windows codes      111    ERROR_BUFFER_OVERFLOW  The file name "
            "is longer than the buffer can hold\n"
            "                     10063  WSAENAMETOOLONG        A name, or "
            "one part of it, is longer than allowed\n");
}
#endif

// A renderer writes what the answer holds, tidied: texts with line ends and
// a final full stop from the system, and the tool's own text, marked.
TEST(errinfo_report, renderers_write_only_what_the_answer_holds) {
  answer a;
  a.kind = answer_kind::system_code;
  a.input = " 7 ";
  a.bits = 7;
  a.category = "system";
  a.value = 7;
  a.name = "A_NAME";
  a.message = "First line.\r\nsecond line. \r\n";
  a.condition.category = "generic";
  a.condition.value = 9909;
  a.condition.name = "ECONNRESET";
  a.condition.enumerator = "connection_reset";
  a.condition.message = "Own words";
  a.condition.own_text = true;
  reading_report reading;
  reading.table = win32;
  reading.code = 7;
  reading.names = {"A_NAME", "ANOTHER"};
  reading.message = "Text\r\n";
  reading.condition = a.condition;
  a.readings.push_back(reading);
  EXPECT_EQ(text_answer(a),
            "\" 7 \" (0x00000007)\n"
            "  win32              7 (0x00000007) A_NAME, ANOTHER\n"
            "  message            Text\n"
            "  condition          generic 9909 ECONNRESET (connection_reset): "
            "Own words (vantle-errinfo's own text: the runtime has none)\n"
            "  library            get_system_category() says of 7 "
            "(0x00000007):\n"
            "  library name       A_NAME\n"
            "  library message    First line. second line.\n"
            "  library condition  generic 9909 ECONNRESET (connection_reset): "
            "Own words (vantle-errinfo's own text: the runtime has none)\n");
  const std::string condition =
      "{\"category\": \"generic\", \"value\": 9909, \"name\": \"ECONNRESET\", "
      "\"enumerator\": \"connection_reset\", \"message\": \"Own words\", "
      "\"message_source\": \"vantle-errinfo\"}";
  EXPECT_EQ(json_answer(a),
            "{\"input\": \" 7 \", \"best\": {\"kind\": \"win32\", \"code\": 7, "
            "\"hex\": \"0x00000007\", \"names\": [\"A_NAME\", \"ANOTHER\"], "
            "\"message\": \"Text\\r\\n\"}, \"category\": \"system\", "
            "\"value\": 7, \"hresult\": null, \"name\": \"A_NAME\", "
            "\"message\": \"First line.\\r\\nsecond line. \\r\\n\", "
            "\"condition\": " +
                condition +
                ", \"readings\": [{\"kind\": \"win32\", \"code\": 7, \"hex\": "
                "\"0x00000007\", \"names\": [\"A_NAME\", \"ANOTHER\"], "
                "\"message\": \"Text\\r\\n\", \"families\": [], "
                "\"source\": null, \"condition\": " +
                condition + "}]}");
}

TEST(errinfo_report, library_texts_lose_their_line_ends_and_full_stop) {
  // The tables' texts end in ".\r\n"; an answer holds them trimmed as the
  // library trims a system text.
  for (code_table table : vantle::errinfo::all_tables) {
    for (const code_hit& hit : vantle::errinfo::list_table(table)) {
      if (!hit.message) continue;
      SCOPED_TRACE(hit.code);
      ASSERT_FALSE(hit.message->empty());
      EXPECT_NE(hit.message->back(), '.');
      EXPECT_EQ(hit.message->find_first_of("\r\n"), std::string::npos);
    }
  }
}

TEST(errinfo_report, json_best_key_and_one_element_per_request) {
  EXPECT_EQ(
      json_of({"0xC0000005"})
          .rfind(
              "{\"input\": \"0xC0000005\", \"best\": {\"kind\": \"ntstatus\", "
              "\"code\": 3221225477, \"hex\": \"0xC0000005\", \"names\": "
              "[\"STATUS_ACCESS_VIOLATION\"], \"message\": \"The program "
              "read or wrote memory at an address it has no access to\"}, "
              "\"category\": \"system\", \"value\": -1073741819, ",
              0),
      0u);
  EXPECT_EQ(json_of({"12abc"}),
            "{\"input\": \"12abc\", \"error\": \"not a decimal number\"}\n");
  // A bad input keeps its place, so the array lines up with the requests;
  // two searches are two elements, each holding its hits.
  const std::string several =
      json_of({"5", "12abc", "--search", "usernotfound", "--search=zzzqqq"});
  EXPECT_EQ(several.rfind("[\n{\"input\": \"5\", \"best\": {\"kind\": "
                          "\"win32\", \"code\": 5, ",
                          0),
            0u)
      << several;
  EXPECT_NE(several.find("\n]\n"), std::string::npos);
  EXPECT_NE(several.find(",\n{\"input\": \"12abc\", \"error\": \"not a "
                         "decimal number\"},\n{\"input\": \"usernotfound\", "
                         "\"search\": [\"usernotfound\"], \"count\": 1, "
                         "\"best\": {\"kind\": \"netmsg\", \"code\": 2221, "),
            std::string::npos)
      << several;
  EXPECT_NE(several.find(",\n{\"input\": \"zzzqqq\", \"search\": "
                         "[\"zzzqqq\"], \"count\": 0, \"best\": null, "
                         "\"hits\": []}\n]\n"),
            std::string::npos)
      << several;
  // A generic value's best is the condition.
  EXPECT_EQ(
      json_of({"EACCES"})
          .rfind("{\"input\": \"EACCES\", \"best\": {\"kind\": \"generic\", "
                 "\"code\": 13, \"hex\": \"0x0000000D\", \"names\": "
                 "[\"EACCES\", \"permission_denied\"], \"message\": ",
                 0),
      0u);
  // --list and --list TABLE stay arrays, as long as what they list.
  const std::string list = json_of({"--list"});
  EXPECT_EQ(list.rfind("[\n{\"input\": \"0\", ", 0), 0u);
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 77);
  const std::string netmsg_list = json_of({"--list", "netmsg"});
  EXPECT_EQ(static_cast<std::size_t>(
                std::count(netmsg_list.begin(), netmsg_list.end(), '\n')),
            vantle::errinfo::table_size(netmsg) + 2);
}

TEST(errinfo_report, readings_in_json_carry_their_fields) {
  // An NTSTATUS: without the system's translation, which the tests do not
  // set, the recorded answer of RtlNtStatusToDosError for a named status.
  const std::string status = json_of({"STATUS_ACCESS_VIOLATION"});
  EXPECT_NE(status.find("\"readings\": [{\"kind\": \"ntstatus\", \"code\": "
                        "3221225477, \"hex\": \"0xC0000005\", \"names\": "
                        "[\"STATUS_ACCESS_VIOLATION\"], \"message\": \"The "
                        "program read or wrote memory at an address it has no "
                        "access to\", \"families\": [{\"key\": "
                        "\"ntstatus\", \"label\": \"Windows kernel status\", "
                        "\"header\": \"ntstatus.h\"}], \"source\": null, "
                        "\"severity\": \"error\", \"customer\": "
                        "false, \"facility\": 0, \"facility_name\": null, "
                        "\"code_field\": 5, \"win32\": 998}]"),
            std::string::npos)
      << status;
  // A status the headers do not name has no recorded answer: the JSON says
  // why its Win32 code is missing.
  EXPECT_NE(json_of({"0xC0FFEE00"})
                .find("\"win32\": null, \"win32_note\": \"the system's "
                      "translation (RtlNtStatusToDosError) is asked on "
                      "Windows only, and its recorded answers cover the "
                      "statuses the headers name\"}"),
            std::string::npos);
  // A named status for which ntdll knew no Win32 code (it answered 317).
  EXPECT_NE(json_of({"0xC01E0000"})
                .find("\"win32\": null, \"win32_note\": \"the system's "
                      "translation (RtlNtStatusToDosError) knows no Win32 "
                      "code"),
            std::string::npos);
  // With a translation, the Win32 code and no note.
  vantle::errinfo::set_ntstatus_translator(
      [](std::uint32_t) -> std::uint32_t { return 998; });
  const std::string translated = json_of({"0xC0000005"});
  const std::string translated_text = text_of({"0xC0000005"});
  vantle::errinfo::set_ntstatus_translator(nullptr);
  EXPECT_NE(translated.find("\"win32\": 998}"), std::string::npos)
      << translated;
  EXPECT_EQ(translated.find("win32_note"), std::string::npos);
  EXPECT_NE(translated_text.find("\n  fields             error, facility 0, "
                                 "code 5 (0x0005); Windows code 998 "
                                 "ERROR_NOACCESS\n"),
            std::string::npos)
      << translated_text;
  // The system's answer for a status it knows no Win32 code for is 317,
  // ERROR_MR_MID_NOT_FOUND, which is no translation; but
  // STATUS_MESSAGE_NOT_FOUND does stand for 317.
  vantle::errinfo::set_ntstatus_translator(
      [](std::uint32_t) -> std::uint32_t { return 317; });
  const std::string untranslated = json_of({"0xC01E0000"});
  const std::string message_not_found = json_of({"0xC0000109"});
  vantle::errinfo::set_ntstatus_translator(nullptr);
  EXPECT_NE(untranslated.find("\"win32\": null, \"win32_note\": \"the "
                              "system's translation (RtlNtStatusToDosError) "
                              "knows no Win32 code"),
            std::string::npos)
      << untranslated;
  EXPECT_NE(message_not_found.find("\"win32\": 317}"), std::string::npos)
      << message_not_found;

  // A customer's HRESULT: no facility name, no name, no text.
  EXPECT_NE(json_of({"0xA0071234"})
                .find("{\"kind\": \"hresult\", \"code\": 2684817972, "
                      "\"hex\": \"0xA0071234\", \"names\": [], "
                      "\"message\": null, \"families\": [], "
                      "\"source\": null, \"severity\": \"failure\", "
                      "\"reserved\": false, \"customer\": true, \"n\": false, "
                      "\"facility\": 7, \"facility_name\": null, "
                      "\"code_field\": 4660, \"win32\": null, "
                      "\"ntstatus\": null}"),
            std::string::npos);
  // 0x80070000 is a failure HRESULT of code field 0 and nothing else.
  const std::string zero = json_of({"0x80070000"});
  EXPECT_NE(zero.find("\"value\": -2147024896, \"hresult\": null, \"name\": "
                      "null"),
            std::string::npos)
      << zero;
  EXPECT_NE(zero.find("\"readings\": [{\"kind\": \"hresult\", \"code\": "
                      "2147942400, \"hex\": \"0x80070000\", \"names\": [], "
                      "\"message\": null, \"families\": [], "
                      "\"source\": null, \"severity\": \"failure\""),
            std::string::npos)
      << zero;
  // 0xC0070005 has the R bit: no HRESULT_FROM_WIN32.
  EXPECT_NE(
      json_of({"0xC0070005"})
          .find("\"reserved\": true, \"customer\": false, \"n\": false, "
                "\"facility\": 7, \"facility_name\": \"FACILITY_WIN32\", "
                "\"code_field\": 5, \"win32\": null, \"ntstatus\": null}"),
      std::string::npos);
}

TEST(errinfo_report, generic_values_list_every_code_that_maps_onto_them) {
  struct row {
    const char* text;
    std::int32_t value;
    const char* name;
    const char* enumerator;
    std::vector<std::int32_t> codes;
  };
  const row rows[] = {
      {"13",
       13,
       "EACCES",
       "permission_denied",
       {5, 12, 16, 19, 32, 82, 998, 10013}},
      {"EIO", 5, "EIO", "io_error", {25, 29, 30, 110, 1011, 1012, 1013}},
      {"device_or_resource_busy",
       16,
       "EBUSY",
       "device_or_resource_busy",
       {142, 170, 2401, 2404}},
      {"EINVAL", 22, "EINVAL", "invalid_argument", {6, 123, 131, 267, 10022}},
      {"ENAMETOOLONG", 38, "ENAMETOOLONG", "filename_too_long", {111, 10063}},
      {"EWOULDBLOCK", 9930, "EWOULDBLOCK", "would_block", {10035}},
      {"9927", 9927, nullptr, "operation_aborted", {995}},
      {"0", 0, nullptr, "success", {0}},
      {"E2BIG", 7, "E2BIG", "argument_list_too_long", {}},
      {"-5", -5, nullptr, nullptr, {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const answer got = resolve(generic(r.text));
    EXPECT_EQ(got.kind, answer_kind::generic);
    EXPECT_EQ(got.category, "generic");
    EXPECT_EQ(got.value, r.value);
    EXPECT_FALSE(got.hresult.has_value());
    EXPECT_EQ(text_or_null(got.name), text_or_null(r.name));
    EXPECT_EQ(text_or_null(got.enumerator), text_or_null(r.enumerator));
    EXPECT_TRUE(got.condition.itself);
    EXPECT_EQ(got.condition.category, "generic");
    EXPECT_EQ(vantle::errinfo::is_known(got), r.enumerator != nullptr);

    std::vector<std::int32_t> codes;
    for (const code_report& found : got.codes) {
      codes.push_back(found.code);
      EXPECT_NE(found.name, nullptr) << found.code;
    }
    EXPECT_EQ(codes, r.codes);
  }
}

TEST(errinfo_report, own_texts_stand_in_where_the_runtime_has_none) {
  // Every socket condition has a text of the tool's, one line, no full stop.
  std::vector<std::string> seen;
  for (std::int32_t value = 9901; value <= 9941; ++value) {
    const generic_names* names = vantle::errinfo::generic_names_of(value);
    const char* own = vantle::errinfo::own_generic_text(value);
    EXPECT_EQ(own != nullptr, names != nullptr) << value;
    if (own == nullptr) continue;
    const std::string text = own;
    EXPECT_EQ(text.find_first_of(".\r\n"), std::string::npos) << text;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << text;
    seen.push_back(text);
  }
  EXPECT_EQ(seen.size(), 25u);
  EXPECT_STREQ(vantle::errinfo::own_generic_text(9909),
               "The other end broke the connection off");
  EXPECT_EQ(vantle::errinfo::own_generic_text(13), nullptr);
  // Where the runtime has a text, it is shown, not the tool's.
  const answer reset = resolve(generic("9909"));
  if (get_generic_category().message(9909).rfind("Unknown error", 0) == 0) {
    EXPECT_TRUE(reset.condition.own_text);
    EXPECT_EQ(reset.message, "The other end broke the connection off");
  } else {
    EXPECT_FALSE(reset.condition.own_text);
    EXPECT_EQ(reset.message, get_generic_category().message(9909));
  }
}

TEST(errinfo_report, mapping_table_is_every_mapped_code_with_its_names) {
  const answer table = resolve(parse_arguments({"--list"}).requests.at(0));
  const std::vector<answer>& rows = table.rows;
  ASSERT_EQ(rows.size(), 75u);
  EXPECT_EQ(rows.front().value, 0);
  EXPECT_EQ(rows.back().value, 10065);
  std::int32_t previous = -1;
  for (const answer& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_GT(row.value, previous);
    previous = row.value;
    EXPECT_EQ(row.input, std::to_string(row.value));
    EXPECT_NE(row.name, nullptr);
    EXPECT_EQ(row.condition.category, "generic");
    EXPECT_NE(row.condition.enumerator, nullptr);
    // The readings of the code, as for the code asked alone: the Win32 one
    // first.
    const answer alone = resolve(code(row.input));
    ASSERT_EQ(row.readings.size(), alone.readings.size());
    ASSERT_FALSE(row.readings.empty());
    EXPECT_EQ(row.readings[0].table, win32);
    EXPECT_EQ(row.readings[0].code, static_cast<std::uint32_t>(row.value));
  }
  const std::string text = text_of({"--list"});
  EXPECT_EQ(text.compare(0, text.find('\n') + 1,
                         "code   name                       generic  errno    "
                         "        enumerator\n"),
            0)
      << text.substr(0, text.find('\n'));
  EXPECT_NE(text.find("\n5      ERROR_ACCESS_DENIED        13       EACCES     "
                      "      permission_denied\n"),
            std::string::npos);
  EXPECT_NE(text.find("\n995    ERROR_OPERATION_ABORTED    9927     -          "
                      "      operation_aborted\n"),
            std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 76);
  EXPECT_EQ(text.find(" \n"), std::string::npos);
}

TEST(errinfo_report, names_lead_back_to_their_codes_and_values) {
  int system_names = 0;
  for (std::int32_t value = 0; value <= last_candidate_code; ++value) {
    if (const char* name = vantle::errinfo::system_code_name(value)) {
      SCOPED_TRACE(name);
      ++system_names;
      EXPECT_EQ(vantle::errinfo::system_code_by_name(name), value);
      EXPECT_EQ(vantle::errinfo::generic_names_by_name(name), nullptr);
    }
  }
  EXPECT_GE(system_names, 75);
  for (std::int32_t value = -1; value <= 10000; ++value) {
    const generic_names* names = vantle::errinfo::generic_names_of(value);
    if (names == nullptr) continue;
    SCOPED_TRACE(names->enumerator);
    EXPECT_EQ(vantle::errinfo::generic_names_by_name(names->enumerator), names);
    if (names->errno_name != nullptr) {
      EXPECT_EQ(vantle::errinfo::generic_names_by_name(names->errno_name),
                names);
    }
    EXPECT_FALSE(vantle::errinfo::system_code_by_name(names->enumerator));
  }
}

// The position of the hit of `name` in `hits`, or hits.size().
std::size_t position_of(const std::vector<code_hit>& hits,
                        const std::string& name) {
  for (std::size_t i = 0; i < hits.size(); ++i) {
    for (const char* n : hits[i].names) {
      if (name == n) return i;
    }
  }
  return hits.size();
}

TEST(errinfo_report, search_ranks_names_then_texts_then_the_rest) {
  struct row {
    const char* words;
    const char* name;     // a code the search must find
    std::size_t at_most;  // at this place or before
  };
  const row rows[] = {
      {"e_fail", "E_FAIL", 0},
      {"E_FAIL", "E_FAIL", 0},
      {"status_access_violation", "STATUS_ACCESS_VIOLATION", 0},
      {"access denied", "ERROR_ACCESS_DENIED", 0},
      {"access denied", "STATUS_ACCESS_DENIED", 2},
      {"certificate", "CERT_E_EXPIRED", 4},
      // Stems: timeout, timed out and time-out meet. WSAETIMEDOUT is among
      // the names that hold the word (some 50 of them), not among the texts.
      // Names with the words run together (TIMEDOUT, ACCESSDENIED) rank
      // with the names that hold them, just after those that split them.
      {"timeout", "WSAETIMEDOUT", 5},
      {"timeout", "ERROR_TIMEOUT", 5},
      {"timed out", "WSAETIMEDOUT", 5},
      {"access denied", "E_ACCESSDENIED", 8},
      {"time-out", "ERROR_TIMEOUT", 5},
      {"deny", "ERROR_ACCESS_DENIED", 3},
      // A name that begins with the word before those that hold it later.
      {"BG_E_", "BG_E_NOT_FOUND", 105},
      // A family's name finds its codes, after the texts that hold it.
      {"windows update", "WU_E_NOT_APPLICABLE", 100},
      {"background intelligent transfer", "BG_E_NOT_FOUND", 150},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.words) + " " + r.name);
    const std::vector<code_hit> hits = vantle::errinfo::search_codes(r.words);
    EXPECT_LE(position_of(hits, r.name), r.at_most);
  }
  // The forms of a stem find the same codes.
  const auto codes = [](const char* words) {
    std::vector<std::uint32_t> out;
    for (const code_hit& hit : vantle::errinfo::search_codes(words)) {
      out.push_back(hit.code);
    }
    return out;
  };
  EXPECT_EQ(codes("timeout"), codes("timed out"));
  EXPECT_EQ(codes("timeout"), codes("Time-Out"));
  EXPECT_EQ(codes("access denied"), codes("Denied\taccess"));
  EXPECT_TRUE(codes("access zzzqqq").empty());
  // A number matches whole numbers only: 5 is in "PARAMETER_5" and
  // "RAID-5", not in "X500" or "256".
  const std::vector<std::uint32_t> five = codes("5");
  EXPECT_NE(std::find(five.begin(), five.end(), 0xC00000F3u), five.end());
  EXPECT_EQ(std::find(five.begin(), five.end(), 0x80092023u), five.end());
  EXPECT_EQ(codes("256"), (std::vector<std::uint32_t>{0x590u, 0x8876023Du}));
  EXPECT_TRUE(codes("  ").empty());
  // Words every text holds are left out, unless nothing else is left.
  EXPECT_EQ(vantle::errinfo::search_words("Access is denied."),
            (std::vector<std::string>{"access", "denied"}));
  EXPECT_EQ(vantle::errinfo::search_words("the"),
            (std::vector<std::string>{"the"}));

  // Within a rank, code order: the names that hold both words as parts,
  // with one other part, come before those with more.
  const std::vector<code_hit> hits =
      vantle::errinfo::search_codes("access denied");
  ASSERT_GE(hits.size(), 3u);
  EXPECT_EQ(hits[0].code, 5u);
  EXPECT_EQ(hits[1].code, 0xC0000022u);
  EXPECT_EQ(hits[2].code, 65u);  // ERROR_NETWORK_ACCESS_DENIED
  // Every hit holds every word somewhere, in a name or in its text.
  for (const code_hit& hit : hits) {
    std::string haystack;
    for (const char* name : hit.names) haystack += std::string(name) + " ";
    haystack += hit.message.value_or("");
    for (char& c : haystack) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    EXPECT_NE(haystack.find("access"), std::string::npos) << haystack;
    EXPECT_NE(haystack.find("den"), std::string::npos) << haystack;
  }
}

TEST(errinfo_report, list_of_a_table_is_every_code_in_order) {
  for (code_table table : vantle::errinfo::all_tables) {
    SCOPED_TRACE(vantle::errinfo::table_name(table));
    const std::vector<code_hit> hits = vantle::errinfo::list_table(table);
    ASSERT_EQ(hits.size(), vantle::errinfo::table_size(table));
    for (std::size_t i = 1; i < hits.size(); ++i) {
      EXPECT_LT(hits[i - 1].code, hits[i].code);
    }
    const std::string text = text_of({"--list", table_name(table)});
    EXPECT_EQ(
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')),
        hits.size());
    EXPECT_EQ(text.find(" \n"), std::string::npos);
  }
}

TEST(errinfo_report, json_strings_are_ascii_and_escaped) {
  struct row {
    std::string text;
    const char* json;
  };
  const row rows[] = {
      {"", "\"\""},
      {"Access is denied", "\"Access is denied\""},
      {"a\"b\\c/d", "\"a\\\"b\\\\c/d\""},
      {"\r\n\t\b\f", "\"\\r\\n\\t\\b\\f\""},
      {"\x01\x1f ~", "\"\\u0001\\u001f ~\""},
      {std::string("a\0b", 3), "\"a\\u0000b\""},
      // Bytes that are no UTF-8, read as ISO-8859-1.
      {"\x7f\x80\xe9\xff", "\"\\u007f\\u0080\\u00e9\\u00ff\""},
      // UTF-8: the characters.
      {"123\xc3\xa9", "\"123\\u00e9\""},
      {"\xd0\x94\xd0\xb0", "\"\\u0414\\u0430\""},
      {"\xe2\x82\xac", "\"\\u20ac\""},
      {"\xf0\x9f\x98\x80", "\"\\ud83d\\ude00\""},
      // Overlong forms, surrogates and a cut sequence are bytes.
      {"\xc0\xaf", "\"\\u00c0\\u00af\""},
      {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},
      {"\xe2\x82", "\"\\u00e2\\u0082\""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.json);
    EXPECT_EQ(json_string(r.text), r.json);
  }
}

TEST(errinfo_report, tidy_leaves_no_stray_whitespace) {
  struct row {
    const char* text;
    const char* tidy;
  };
  const row rows[] = {
      {"", ""},
      {"Access is denied", "Access is denied"},
      {"  padded  ", "padded"},
      {"first line\r\nsecond line", "first line second line"},
      {"sentence. \r\n", "sentence."},
      {"a\t\tb\x01\x7f"
       "c  d",
       "a b c d"},
      {"\r\n\r\n", ""},
      {"caf\xe9", "caf\xe9"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(tidy(r.text), r.tidy);
  }
}

// --scan's reader of a log, on a stream.
void scan_log(const std::string& log, vantle::errinfo::scanner& scan) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fwrite(log.data(), 1, log.size(), file);
  std::rewind(file);
  EXPECT_TRUE(scan.read(file, ""));
  std::fclose(file);
}

// The start of each JSON line: its line, column and the text matched.
std::vector<std::string> places(const std::string& json_lines) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < json_lines.size()) {
    std::size_t end = json_lines.find('\n', at);
    if (end == std::string::npos) end = json_lines.size();
    const std::string line = json_lines.substr(at, end - at);
    const std::size_t kind = line.find(", \"kind\"");
    out.push_back(line.substr(0, kind));
    at = end + 1;
  }
  return out;
}

// A line longer than the reader's 1 MiB piece keeps its number, its codes
// their columns; a code cut in two is no code, and a line that ends right
// at a cut adds no line. Lines of numbers alone are no codes in a log.
TEST(errinfo_report, scan_reads_long_lines_as_one_line) {
  const std::size_t piece = 1 << 20;
  std::string log = std::string(piece - 5, 'x') + " 0x80070005 E_FAIL\n";
  log += std::string(piece, 'y') + "\n";
  log += "errno 13\n1,2,3\n  1024  2048  4096\n1700000000 5\n";
  log += std::string(3 * piece, 'z') + " [WinError 5]\n";
  vantle::errinfo::string_output out;
  vantle::errinfo::scanner scan(out, output_format::json);
  scan_log(log, scan);
  // E_FAIL starts 2^20 - 5 + 12 bytes into line 1, "5" 3 * 2^20 + 11 into
  // line 7; columns count from 1.
  EXPECT_EQ(places(out.text()),
            (std::vector<std::string>{
                "{\"line\": 1, \"column\": 1048584, \"matched\": \"E_FAIL\"",
                "{\"line\": 3, \"column\": 7, \"matched\": \"13\"",
                "{\"line\": 7, \"column\": 3145740, \"matched\": \"5\""}));
  EXPECT_EQ(scan.codes_found(), 3u);
}

// The readings kept for codes seen before stay within their bound however
// many distinct codes a log holds, and a code read again after the cache
// starts over reads as before.
TEST(errinfo_report, scan_cache_stays_bounded) {
  vantle::errinfo::string_output out;
  vantle::errinfo::scanner scan(out, output_format::text);
  const std::size_t count = 3 * vantle::errinfo::scanner::cache_limit + 7;
  std::string first;
  for (std::size_t i = 0; i < count; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "hr=0x8007%04X", static_cast<unsigned>(i));
    const std::size_t before = out.text().size();
    scan.line({line, i + 1, 0, false}, "");
    if (i == 5) first = out.text().substr(before);
    EXPECT_LE(scan.cached(), vantle::errinfo::scanner::cache_limit);
  }
  EXPECT_EQ(scan.codes_found(), count);
  const std::size_t before = out.text().size();
  scan.line({"hr=0x80070005", 6, 0, false}, "");
  EXPECT_EQ(out.text().substr(before), first);
  EXPECT_NE(first.find("E_ACCESSDENIED"), std::string::npos) << first;
}

// An output that takes `writes` writes, then fails every one after.
class failing_output final : public vantle::errinfo::output {
 public:
  explicit failing_output(int writes) : writes_(writes) {}
  void write(std::string_view) override {
    ++tried_;
    if (writes_ == 0) {
      failed_ = true;
    } else {
      --writes_;
    }
  }
  bool failed() const override { return failed_; }
  int tried() const noexcept { return tried_; }

 private:
  int writes_;
  int tried_ = 0;
  bool failed_ = false;
};

// The scan stops at the first write that fails, not at the log's end.
TEST(errinfo_report, scan_stops_when_its_output_fails) {
  std::string log;
  for (int i = 0; i < 1000; ++i) log += "hr=0x80070005\n";
  failing_output out(2);
  vantle::errinfo::scanner scan(out, output_format::text);
  scan_log(log, scan);
  EXPECT_EQ(out.tried(), 3);
  EXPECT_EQ(scan.lines_with_codes(), 3u);
}

}  // namespace
