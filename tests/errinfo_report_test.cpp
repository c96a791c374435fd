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

using vantle::errinfo::code_report;
using vantle::errinfo::describe;
using vantle::errinfo::describe_mapping_table;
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
      {"0x80070000", 0, true, "ERROR_SUCCESS", "generic", 0, nullptr,
       "success"},
      {"995", 995, false, "ERROR_OPERATION_ABORTED", "generic", 9927, nullptr,
       "operation_aborted"},
      {"13", 13, false, "ERROR_INVALID_DATA", "system", 13,
       "ERROR_INVALID_DATA", nullptr},
      {"12345", 12345, false, nullptr, "system", 12345, nullptr, nullptr},
      {"0x8007FFFF", 0xFFFF, true, nullptr, "system", 0xFFFF, nullptr, nullptr},
      // Only failure HRESULTs of facility 7 hold a Windows code.
      {"0x00070005", 0x70005, false, nullptr, "system", 0x70005, nullptr,
       nullptr},
      {"0x80080005", static_cast<std::int32_t>(-2146959355), false, nullptr,
       "system", static_cast<std::int32_t>(-2146959355), nullptr, nullptr},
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

TEST(errinfo_report, text_is_aligned_blocks_one_per_request) {
  const auto& system = get_system_category();
  EXPECT_EQ(render({code("5")}, false), block_for_5());

  const std::string hresult =
      "0x80070005\n"
      "  hresult            0x80070005: facility 7 (FACILITY_WIN32), Windows "
      "code 5\n" +
      block_for_5().substr(2);
  EXPECT_EQ(render({code("0x80070005")}, false), hresult);

  EXPECT_EQ(render({code("-1")}, false),
            "-1\n"
            "  category           system\n"
            "  value              -1 (0xFFFFFFFF)\n"
            "  message            " +
                tidy(system.message(-1)) +
                "\n"
                "  condition          system -1 (itself)\n");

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
  return "{\"input\": \"" + input +
         "\", \"category\": \"system\", \"value\": 5, \"hresult\": " + hresult +
         ", \"name\": \"ERROR_ACCESS_DENIED\", \"message\": " +
         json_string(get_system_category().message(5)) +
         ", \"condition\": {\"category\": \"generic\", \"value\": 13, "
         "\"name\": \"EACCES\", \"enumerator\": \"permission_denied\", "
         "\"message\": " +
         json_string(get_generic_category().message(13)) + "}}";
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
