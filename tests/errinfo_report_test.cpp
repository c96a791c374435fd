// Copyright (c) 2026 The vantle-system developers.
// What vantle-errinfo reports, checked against the library it reports on:
// the facts of a request, the Windows codes found for a generic value, the
// mapping table, the name tables, and the text and JSON they are shown in.
#include "tools/errinfo_report.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <vantle/system/error_code.hpp>

#include "tools/errinfo_names.hpp"
#include "tools/errinfo_parse.hpp"

namespace {

using vantle::errinfo::code_hit;
using vantle::errinfo::code_report;
using vantle::errinfo::code_table;
using vantle::errinfo::describe;
using vantle::errinfo::describe_mapping_table;
using vantle::errinfo::describe_reading;
using vantle::errinfo::generic_names;
using vantle::errinfo::json_string;
using vantle::errinfo::last_candidate_code;
using vantle::errinfo::parse_arguments;
using vantle::errinfo::render;
using vantle::errinfo::report;
using vantle::errinfo::request;
using vantle::errinfo::request_kind;
using vantle::errinfo::tidy;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;

std::string text_or_null(const char* text) {
  return text != nullptr ? text : "(null)";
}

request code(const std::string& text) {
  return parse_arguments({text}).requests.at(0);
}

request generic(const std::string& text) {
  return parse_arguments({"--generic", text}).requests.at(0);
}

TEST(errinfo_report, system_codes_with_their_names_and_conditions) {
  struct row {
    const char* text;
    std::int32_t value;  // the Windows code reported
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
      {"10054", 10054, false, "WSAECONNRESET", "generic", 9909, "ECONNRESET",
       "connection_reset"},
      {"0", 0, false, "ERROR_SUCCESS", "generic", 0, nullptr, "success"},
      // HRESULT_FROM_WIN32(ERROR_SUCCESS) is S_OK: 0x80070000 wraps no
      // Windows code, it is a failure HRESULT whose code field is 0.
      {"0x80070000", static_cast<std::int32_t>(-2147024896), false, nullptr,
       "system", static_cast<std::int32_t>(-2147024896), nullptr, nullptr},
      // Codes no Win32 name gives have the first name of their first reading.
      {"0x80004005", static_cast<std::int32_t>(-2147467259), false, "E_FAIL",
       "system", static_cast<std::int32_t>(-2147467259), nullptr, nullptr},
      {"0xC0000005", static_cast<std::int32_t>(-1073741819), false,
       "STATUS_ACCESS_VIOLATION", "system",
       static_cast<std::int32_t>(-1073741819), nullptr, nullptr},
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
      {"0x80080005", static_cast<std::int32_t>(-2146959355), false,
       "CO_E_SERVER_EXEC_FAILURE", "system",
       static_cast<std::int32_t>(-2146959355), nullptr, nullptr},
      {"4294967295", -1, false, nullptr, "system", -1, nullptr, nullptr},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const request asked = code(r.text);
    const report got = describe(asked);
    EXPECT_EQ(got.input, r.text);
    EXPECT_FALSE(got.generic);
    EXPECT_EQ(got.category, "system");
    EXPECT_EQ(got.value, r.value);
    EXPECT_EQ(got.hresult.has_value(), r.hresult);
    if (r.hresult) {
      EXPECT_EQ(*got.hresult, static_cast<std::uint32_t>(asked.value));
    }
    EXPECT_EQ(text_or_null(got.name), text_or_null(r.name));
    EXPECT_EQ(got.message, get_system_category().message(r.value));
    EXPECT_TRUE(got.codes.empty());

    const auto& condition = got.condition;
    EXPECT_EQ(condition.category, r.condition_category);
    EXPECT_EQ(condition.value, r.condition_value);
    EXPECT_EQ(text_or_null(condition.name), text_or_null(r.condition_name));
    EXPECT_EQ(text_or_null(condition.enumerator),
              text_or_null(r.condition_enumerator));
    const bool itself = condition.category == "system";
    EXPECT_EQ(condition.itself, itself);
    EXPECT_EQ(condition.message,
              itself ? get_system_category().message(r.condition_value)
                     : get_generic_category().message(r.condition_value));
  }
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
    const report got = describe(generic(r.text));
    EXPECT_TRUE(got.generic);
    EXPECT_EQ(got.category, "generic");
    EXPECT_EQ(got.value, r.value);
    EXPECT_FALSE(got.hresult.has_value());
    EXPECT_EQ(text_or_null(got.name), text_or_null(r.name));
    EXPECT_EQ(text_or_null(got.enumerator), text_or_null(r.enumerator));
    EXPECT_EQ(got.message, get_generic_category().message(r.value));
    EXPECT_TRUE(got.condition.itself);
    EXPECT_EQ(got.condition.category, "generic");

    std::vector<std::int32_t> codes;
    for (const code_report& found : got.codes) {
      codes.push_back(found.code);
      EXPECT_NE(found.name, nullptr) << found.code;
      EXPECT_EQ(found.message, get_system_category().message(found.code));
    }
    EXPECT_EQ(codes, r.codes);
  }
}

TEST(errinfo_report, mapping_table_is_every_mapped_code_with_its_names) {
  const std::vector<report> rows = describe_mapping_table();
  ASSERT_EQ(rows.size(), 75u);
  EXPECT_EQ(rows.front().value, 0);
  EXPECT_EQ(rows.back().value, 10065);
  std::int32_t previous = -1;
  for (const report& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_GT(row.value, previous);
    previous = row.value;
    EXPECT_EQ(row.input, std::to_string(row.value));
    EXPECT_NE(row.name, nullptr);
    EXPECT_EQ(row.condition.category, "generic");
    // Every value the mapping produces has its names in the tool's table.
    EXPECT_NE(row.condition.enumerator, nullptr);
    // The readings of the code, as for the code asked alone: the Win32 one
    // first.
    const report alone = describe(code(row.input));
    ASSERT_EQ(row.readings.size(), alone.readings.size());
    ASSERT_FALSE(row.readings.empty());
    EXPECT_EQ(row.readings[0].table, code_table::win32);
    EXPECT_EQ(row.readings[0].code, static_cast<std::uint32_t>(row.value));
    for (std::size_t i = 0; i < row.readings.size(); ++i) {
      EXPECT_EQ(row.readings[i].table, alone.readings[i].table);
      EXPECT_EQ(row.readings[i].code, alone.readings[i].code);
    }
  }
}

TEST(errinfo_report, names_lead_back_to_their_codes_and_values) {
  int system_names = 0;
  for (std::int32_t code = 0; code <= last_candidate_code; ++code) {
    if (const char* name = vantle::errinfo::system_code_name(code)) {
      SCOPED_TRACE(name);
      ++system_names;
      EXPECT_EQ(vantle::errinfo::system_code_by_name(name), code);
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

// The text the tool shows for one request, with the library's messages.
std::string block_for_5() {
  return "5\n"
         "  category           system\n"
         "  value              5 (0x00000005)\n"
         "  name               ERROR_ACCESS_DENIED\n"
         "  message            " +
         tidy(get_system_category().message(5)) +
         "\n"
         "  condition          generic 13 EACCES (permission_denied)\n"
         "  condition message  " +
         tidy(get_generic_category().message(13)) + "\n";
}

constexpr code_table hresult_table = code_table::hresult;

TEST(errinfo_report, text_is_aligned_blocks_one_per_request) {
  const auto& system = get_system_category();
  EXPECT_EQ(render({code("5")}, false), block_for_5());

  // A number with more readings than the Win32 code shows them all.
  const std::string hresult =
      "0x80070005\n"
      "  hresult            0x80070005: facility 7 (FACILITY_WIN32), Windows "
      "code 5\n" +
      block_for_5().substr(2) +
      "  as hresult         0x80070005 E_ACCESSDENIED\n"
      "                     failure, facility 7 (FACILITY_WIN32), code 5 "
      "(0x0005); HRESULT_FROM_WIN32(5 ERROR_ACCESS_DENIED)\n"
      "                     " +
      tidy(*describe_reading(hresult_table, 0x80070005u).message) +
      "\n"
      "  as win32           5 (0x00000005) ERROR_ACCESS_DENIED\n"
      "                     " +
      tidy(system.message(5)) + "\n";
  EXPECT_EQ(render({code("0x80070005")}, false), hresult);
  // HRESULT_FROM_NT leads to the NTSTATUS it wraps, and to its text.
  const std::string nt_text =
      tidy(*describe_reading(code_table::ntstatus, 0xC0000005u).message);
  const std::string ntstatus = render({code("0xD0000005")}, false);
  EXPECT_NE(ntstatus.find("\n  as hresult         0xD0000005\n"
                          "                     failure, R bit, N bit, "
                          "facility 0 (FACILITY_NULL), code 5 (0x0005); "
                          "HRESULT_FROM_NT(0xC0000005)\n"
                          "                     " +
                          nt_text +
                          "\n"
                          "  as ntstatus        0xC0000005 "
                          "STATUS_ACCESS_VIOLATION\n"
                          "                     error, facility 0, code 5 "
                          "(0x0005)\n"
                          "                     " +
                          nt_text + "\n"),
            std::string::npos)
      << ntstatus;

  // A code of no table is read as the Win32 code alone.
  EXPECT_EQ(render({code("0x20001234")}, false),
            "0x20001234\n"
            "  category           system\n"
            "  value              536875572 (0x20001234)\n"
            "  message            " +
                tidy(system.message(0x20001234)) +
                "\n"
                "  condition          system 536875572 (itself)\n");

  // Codes and names in columns; a generic value given as a number says it
  // came through --generic.
  EXPECT_EQ(render({generic("38")}, false),
            "--generic 38\n"
            "  category           generic\n"
            "  value              38\n"
            "  name               ENAMETOOLONG\n"
            "  enumerator         filename_too_long\n"
            "  message            " +
                tidy(get_generic_category().message(38)) +
                "\n"
                "  windows codes      111    ERROR_BUFFER_OVERFLOW  " +
                tidy(system.message(111)) +
                "\n"
                "                     10063  WSAENAMETOOLONG        " +
                tidy(system.message(10063)) + "\n");
  EXPECT_NE(
      render({generic("E2BIG")}, false).find("\n  windows codes      none\n"),
      std::string::npos);

  // Bad inputs show nothing here (stderr names them); one blank line
  // separates blocks.
  EXPECT_EQ(render({code("5"), code("12abc"), code("5")}, false),
            block_for_5() + "\n" + block_for_5());
}

TEST(errinfo_report, mapping_table_text_is_columns_with_a_header) {
  const std::string text = render({code("--list")}, false);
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

std::string json_for_5(const std::string& input, const std::string& hresult) {
  const std::string condition =
      "{\"category\": \"generic\", \"value\": 13, "
      "\"name\": \"EACCES\", \"enumerator\": \"permission_denied\", "
      "\"message\": " +
      json_string(get_generic_category().message(13)) + "}";
  const std::string win32_reading =
      "{\"kind\": \"win32\", \"code\": 5, \"hex\": \"0x00000005\", "
      "\"names\": [\"ERROR_ACCESS_DENIED\"], \"message\": " +
      json_string(get_system_category().message(5)) +
      ", \"condition\": " + condition + "}";
  std::string readings = win32_reading;
  if (hresult != "null") {
    readings =
        "{\"kind\": \"hresult\", \"code\": 2147942405, \"hex\": "
        "\"0x80070005\", \"names\": [\"E_ACCESSDENIED\"], \"message\": " +
        json_string(
            *describe_reading(vantle::errinfo::code_table::hresult, 0x80070005u)
                 .message) +
        ", \"severity\": \"failure\", \"reserved\": false, \"customer\": "
        "false, "
        "\"n\": false, \"facility\": 7, \"facility_name\": \"FACILITY_WIN32\", "
        "\"code_field\": 5, \"win32\": 5, \"ntstatus\": null}, " +
        win32_reading;
  }
  return "{\"input\": \"" + input +
         "\", \"category\": \"system\", \"value\": 5, \"hresult\": " + hresult +
         ", \"name\": \"ERROR_ACCESS_DENIED\", \"message\": " +
         json_string(get_system_category().message(5)) +
         ", \"condition\": " + condition + ", \"readings\": [" + readings +
         "]}";
}

TEST(errinfo_report, json_is_an_object_for_one_request_an_array_for_more) {
  EXPECT_EQ(render({code("5")}, true), json_for_5("5", "null") + "\n");
  EXPECT_EQ(render({code("0x80070005")}, true),
            json_for_5("0x80070005", "\"0x80070005\"") + "\n");
  EXPECT_EQ(render({code("12abc")}, true),
            "{\"input\": \"12abc\", \"error\": \"not a decimal number\"}\n");
  // A bad input keeps its place, so the array lines up with the inputs.
  EXPECT_EQ(
      render({code("5"), code("12abc"), code("ERROR_ACCESS_DENIED")}, true),
      "[\n" + json_for_5("5", "null") +
          ",\n{\"input\": \"12abc\", \"error\": \"not a decimal "
          "number\"},\n" +
          json_for_5("ERROR_ACCESS_DENIED", "null") + "\n]\n");

  const std::string generic_json = render({generic("38")}, true);
  EXPECT_NE(generic_json.find(
                "\"category\": \"generic\", \"value\": 38, \"name\": "
                "\"ENAMETOOLONG\", \"enumerator\": \"filename_too_long\""),
            std::string::npos);
  EXPECT_NE(generic_json.find("\"codes\": [{\"value\": 111, \"name\": "
                              "\"ERROR_BUFFER_OVERFLOW\", \"message\": " +
                              json_string(get_system_category().message(111)) +
                              "}, {\"value\": 10063, "),
            std::string::npos);
  EXPECT_EQ(generic_json.find("hresult"), std::string::npos);

  // --list is always an array, of one object per mapped code.
  const std::string list = render({code("--list")}, true);
  EXPECT_EQ(list.compare(0, 2, "[\n"), 0);
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 77);
}

TEST(errinfo_report, readings_in_json_carry_their_fields) {
  // An NTSTATUS: its translation is the system's, which the tests do not
  // set, so the JSON says why it is missing.
  const std::string ntstatus = render({code("STATUS_ACCESS_VIOLATION")}, true);
  EXPECT_NE(
      ntstatus.find(
          "\"readings\": [{\"kind\": \"ntstatus\", \"code\": 3221225477, "
          "\"hex\": \"0xC0000005\", \"names\": [\"STATUS_ACCESS_VIOLATION\"], "
          "\"message\": " +
          json_string(
              *describe_reading(code_table::ntstatus, 0xC0000005u).message) +
          ", \"severity\": \"error\", \"customer\": false, \"facility\": 0, "
          "\"facility_name\": null, \"code_field\": 5, \"win32\": null, "
          "\"win32_note\": \""),
      std::string::npos)
      << ntstatus;
  // With a translation, the Win32 code and no note.
  vantle::errinfo::set_ntstatus_translator(
      [](std::uint32_t) -> std::uint32_t { return 998; });
  const std::string translated = render({code("0xC0000005")}, true);
  vantle::errinfo::set_ntstatus_translator(nullptr);
  EXPECT_NE(translated.find("\"win32\": 998}"), std::string::npos)
      << translated;
  EXPECT_EQ(translated.find("win32_note"), std::string::npos);
  // The system's answer for a status it knows no Win32 code for is 317,
  // ERROR_MR_MID_NOT_FOUND, which is no translation; but
  // STATUS_MESSAGE_NOT_FOUND does stand for 317.
  vantle::errinfo::set_ntstatus_translator(
      [](std::uint32_t) -> std::uint32_t { return 317; });
  const std::string untranslated = render({code("0xC01E0000")}, true);
  const std::string message_not_found = render({code("0xC0000109")}, true);
  vantle::errinfo::set_ntstatus_translator(nullptr);
  EXPECT_NE(untranslated.find("\"win32\": null, \"win32_note\": \"the "
                              "system's translation (RtlNtStatusToDosError) "
                              "knows no Win32 code"),
            std::string::npos)
      << untranslated;
  EXPECT_NE(message_not_found.find("\"win32\": 317}"), std::string::npos)
      << message_not_found;

  // A HRESULT of a customer, and one of FACILITY_AUDCLNT.
  const std::string customer = render({code("0xA0071234")}, true);
  EXPECT_NE(
      customer.find("\"kind\": \"hresult\", \"code\": 2684817972, "
                    "\"hex\": \"0xA0071234\", \"names\": [], "
                    "\"message\": null, \"severity\": \"failure\", "
                    "\"reserved\": false, \"customer\": true, \"n\": false, "
                    "\"facility\": 7, \"facility_name\": \"FACILITY_WIN32\", "
                    "\"code_field\": 4660, \"win32\": null, "
                    "\"ntstatus\": null}"),
      std::string::npos)
      << customer;
  EXPECT_NE(render({code("0x88890001")}, true)
                .find("\"facility\": 2185, \"facility_name\": "
                      "\"FACILITY_AUDCLNT\""),
            std::string::npos);

  // 0x80070000 is a failure HRESULT of code field 0 and nothing else.
  const std::string zero = render({code("0x80070000")}, true);
  EXPECT_NE(zero.find("\"value\": -2147024896, \"hresult\": null, \"name\": "
                      "null"),
            std::string::npos)
      << zero;
  EXPECT_NE(zero.find("\"readings\": [{\"kind\": \"hresult\", \"code\": "
                      "2147942400, \"hex\": \"0x80070000\", \"names\": [], "
                      "\"message\": null, \"severity\": \"failure\""),
            std::string::npos)
      << zero;
  EXPECT_NE(zero.find("\"code_field\": 0, \"win32\": null, \"ntstatus\": "
                      "null}]}"),
            std::string::npos)
      << zero;
}

TEST(errinfo_report, search_finds_every_code_with_all_the_words) {
  const std::vector<code_hit> hits =
      vantle::errinfo::search_codes("ACCESS denied");
  ASSERT_FALSE(hits.empty());
  bool found_5 = false;
  bool found_e_accessdenied = false;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const code_hit& hit = hits[i];
    if (i > 0) {
      EXPECT_LE(hits[i - 1].code, hit.code);
    }
    std::string haystack;
    for (const char* name : hit.names) haystack += std::string(name) + " ";
    if (hit.message) haystack += *hit.message;
    for (char& c : haystack) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    SCOPED_TRACE(haystack);
    EXPECT_NE(haystack.find("access"), std::string::npos);
    EXPECT_NE(haystack.find("denied"), std::string::npos);
    found_5 |= hit.table == code_table::win32 && hit.code == 5;
    found_e_accessdenied |=
        hit.table == code_table::hresult && hit.code == 0x80070005u;
  }
  EXPECT_TRUE(found_5);
  EXPECT_TRUE(found_e_accessdenied);
  // And every code whose names or shown text hold the words is found: an
  // HRESULT that shows the text of the Win32 code it wraps (E_HANDLE,
  // 0x80070006) too.
  const auto folded_haystack = [](const code_hit& hit) {
    std::string haystack;
    for (const char* name : hit.names) haystack += std::string(name) + " ";
    if (hit.message) haystack += *hit.message;
    for (char& c : haystack) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return haystack;
  };
  const std::vector<std::vector<std::string>> searches = {
      {"access", "denied"}, {"handle", "given", "is", "not"}};
  for (const std::vector<std::string>& words : searches) {
    std::string joined;
    for (const std::string& word : words) joined += word + " ";
    SCOPED_TRACE(joined);
    const std::vector<code_hit> found = vantle::errinfo::search_codes(joined);
    std::size_t expected = 0;
    for (code_table table : vantle::errinfo::all_tables) {
      for (const code_hit& hit : vantle::errinfo::list_table(table)) {
        const std::string haystack = folded_haystack(hit);
        if (!std::all_of(words.begin(), words.end(),
                         [&haystack](const std::string& word) {
                           return haystack.find(word) != std::string::npos;
                         })) {
          continue;
        }
        ++expected;
        EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                                [&hit](const code_hit& f) {
                                  return f.table == hit.table &&
                                         f.code == hit.code;
                                }))
            << vantle::errinfo::table_name(hit.table) << " " << hit.code;
      }
    }
    EXPECT_EQ(found.size(), expected);
  }
  const std::vector<code_hit> handle =
      vantle::errinfo::search_codes("handle given is not");
  EXPECT_TRUE(std::any_of(handle.begin(), handle.end(), [](const code_hit& h) {
    return h.table == code_table::hresult && h.code == 0x80070006u;
  }));
  // The same words in any case and order find the same codes.
  EXPECT_EQ(vantle::errinfo::search_codes("Denied\taccess").size(),
            hits.size());
  EXPECT_TRUE(vantle::errinfo::search_codes("access zzzqqq").empty());
  EXPECT_TRUE(vantle::errinfo::search_codes("  ").empty());

  // A word of a name finds it in every table.
  const std::vector<code_hit> violation =
      vantle::errinfo::search_codes("status_access_violation");
  ASSERT_EQ(violation.size(), 1u);
  EXPECT_EQ(violation[0].table, code_table::ntstatus);
  EXPECT_EQ(violation[0].code, 0xC0000005u);

  // One line per hit in text, an array of hits in JSON.
  const request asked =
      parse_arguments({"--search", "usernotfound"}).requests.at(0);
  const std::string text = render({asked}, false);
  EXPECT_EQ(text.rfind("0x000008AD  netmsg    NERR_UserNotFound  ", 0), 0u)
      << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  const std::string json = render({asked}, true);
  EXPECT_EQ(json.rfind("[\n{\"kind\": \"netmsg\", \"code\": 2221, \"hex\": "
                       "\"0x000008AD\", \"names\": [\"NERR_UserNotFound\"], "
                       "\"message\": ",
                       0),
            0u)
      << json;
  EXPECT_EQ(
      render({parse_arguments({"--search", "zzzqqq"}).requests.at(0)}, true),
      "[]\n");
}

TEST(errinfo_report, list_of_a_table_is_every_code_in_order) {
  for (code_table table : vantle::errinfo::all_tables) {
    SCOPED_TRACE(vantle::errinfo::table_name(table));
    const std::vector<code_hit> hits = vantle::errinfo::list_table(table);
    ASSERT_EQ(hits.size(), vantle::errinfo::table_size(table));
    for (std::size_t i = 1; i < hits.size(); ++i) {
      EXPECT_LT(hits[i - 1].code, hits[i].code);
    }
    const request asked =
        parse_arguments({"--list", vantle::errinfo::table_name(table)})
            .requests.at(0);
    const std::string text = render({asked}, false);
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
      // Code-page bytes, read as ISO-8859-1.
      {"\x7f\x80\xe9\xff", "\"\\u007f\\u0080\\u00e9\\u00ff\""},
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

}  // namespace
