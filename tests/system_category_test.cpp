// Copyright (c) 2026 The vantle-system developers.
// The system category of the built library: identity, name, the mapping of
// Windows codes onto generic conditions, and the texts of the platform.
#include <vantle/system/error_code.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

#include "support/mapping_table.hpp"

#if !defined(_WIN32)
#include "../data/generated/windows_texts.hpp"
#endif

namespace {

using vantle::system::error_category;
using vantle::system::error_code;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;
using vantle::system::portable_condition;

using vantle::system::testing::mapping;
using vantle::system::testing::mapping_row;

// Codes with no row: gaps between rows, either side of both ranges of
// codes, negative values and the extremes.
const int unmapped[] = {7,     9,     10,     11,        13,      18,     22,
                        26,    31,    34,     113,       268,     994,    996,
                        1014,  1236,  2402,   2405,      9927,    9930,   10003,
                        10005, 10044, 10046,  10062,     10064,   10066,  11001,
                        -1,    -5,    -10054, 65536 + 5, INT_MIN, INT_MAX};

TEST(system_category, is_one_object_named_system) {
  const error_category& system = get_system_category();
  EXPECT_EQ(&system, &get_system_category());
  EXPECT_NE(&system, &get_generic_category());
  const char* name = system.name();
  EXPECT_STREQ(name, "system");
  EXPECT_EQ(name, system.name());
}

TEST(system_category, every_row_maps_to_its_generic_value) {
  const error_category& system = get_system_category();
  const error_category& generic = get_generic_category();
  for (const mapping_row& row : mapping) {
    SCOPED_TRACE(row.name);
    const portable_condition condition = system.default_condition(row.code);
    EXPECT_EQ(condition.value, row.generic);
    EXPECT_EQ(condition.category, &generic);
    EXPECT_TRUE(
        system.equivalent(row.code, portable_condition(row.generic, generic)));
    // Only the mapped condition: not the code itself in either category
    // (unless the numbers happen to agree), nor a neighbouring value.
    EXPECT_FALSE(
        system.equivalent(row.code, portable_condition(row.code, system)));
    EXPECT_EQ(
        system.equivalent(row.code, portable_condition(row.code, generic)),
        row.code == row.generic);
    EXPECT_FALSE(system.equivalent(
        row.code, portable_condition(row.generic + 1, generic)));
  }
}

TEST(system_category, codes_without_a_row_map_to_themselves) {
  const error_category& system = get_system_category();
  const error_category& generic = get_generic_category();
  for (int code : unmapped) {
    SCOPED_TRACE(code);
    const portable_condition condition = system.default_condition(code);
    EXPECT_EQ(condition.value, code);
    EXPECT_EQ(condition.category, &system);
    EXPECT_TRUE(system.equivalent(code, portable_condition(code, system)));
    EXPECT_FALSE(system.equivalent(code, portable_condition(code, generic)));
  }
}

TEST(system_category, success_is_the_generic_no_error) {
  const error_category& system = get_system_category();
  EXPECT_TRUE(
      system.equivalent(0, portable_condition(0, get_generic_category())));
  EXPECT_FALSE(system.equivalent(0, portable_condition(0, system)));
}

TEST(system_category, shared_generic_values_come_from_every_listed_code) {
  struct group {
    int generic;
    std::vector<int> codes;
  };
  const group groups[] = {
      {13, {5, 12, 16, 19, 32, 82, 998, 10013}},
      {5, {25, 29, 30, 110, 1011, 1012, 1013}},
      {16, {142, 170, 2401, 2404}},
      {22, {6, 123, 131, 267, 10022}},
      {38, {111, 10063}},
      {11, {21, 1237}},
  };
  const error_category& system = get_system_category();
  const portable_condition none(0, nullptr);
  for (const group& g : groups) {
    SCOPED_TRACE(g.generic);
    std::vector<int> found;
    for (const mapping_row& row : mapping) {
      if (system.equivalent(row.code, portable_condition(
                                          g.generic, get_generic_category()))) {
        found.push_back(row.code);
      }
    }
    EXPECT_EQ(found, g.codes);
  }
  EXPECT_FALSE(system.equivalent(5, none));
}

TEST(system_category, equivalent_code_ignores_the_mapping) {
  const error_category& system = get_system_category();
  EXPECT_TRUE(system.equivalent(error_code(5, system), 5));
  EXPECT_FALSE(system.equivalent(error_code(5, system), 13));
  EXPECT_FALSE(system.equivalent(error_code(5, get_generic_category()), 5));
  EXPECT_FALSE(system.equivalent(error_code(5, nullptr), 5));
}

// A trimmed text: no line end and no full stop at its end.
void expect_trimmed(const std::string& text) {
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), '\n');
  EXPECT_NE(text.back(), '\r');
  EXPECT_NE(text.back(), '.');
}

TEST(system_category, message_is_the_platforms_text_trimmed) {
  const error_category& system = get_system_category();
  for (int code : {0, 2, 5, 8, 87, 995}) {
    SCOPED_TRACE(code);
    const std::string text = system.message(code);
    expect_trimmed(text);
    EXPECT_NE(text, "Unknown error");
  }
}

TEST(system_category, message_without_a_text_is_unknown_error) {
  const error_category& system = get_system_category();
  for (int code : {0x7fffffff, -1, -2, 123456789, INT_MIN}) {
    SCOPED_TRACE(code);
    std::string text = system.message(code);
    EXPECT_EQ(text, "Unknown error");
    text.assign("changed");
    EXPECT_EQ(system.message(code), "Unknown error");
  }
}

TEST(system_category, an_hresult_from_win32_has_the_text_of_its_code) {
  const error_category& system = get_system_category();
  for (const int code : {2, 5, 8, 87, 1223, 10054}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(system.message(static_cast<int>(0x80070000u | code)),
              system.message(code));
    EXPECT_NE(system.message(code), "Unknown error");
  }
}

#if defined(_WIN32)
// The system's own text for `code`, asked for here with the same request, and
// trimmed by this test's own reading of the rules: trailing CR and LF, then
// one full stop.
std::string trimmed_system_text(unsigned code) {
  char* buffer = nullptr;
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS |
          FORMAT_MESSAGE_FROM_SYSTEM,
      nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
      reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
  if (length == 0) return "Unknown error";
  std::string text(buffer);
  ::LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    text.pop_back();
  }
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

bool under_wine() {
  return ::GetProcAddress(::GetModuleHandleA("ntdll.dll"),
                          "wine_get_version") != nullptr;
}

TEST(system_category, message_is_the_systems_own_text_trimmed) {
  const error_category& system = get_system_category();
  for (unsigned code : {0u, 1u, 2u, 5u, 8u, 87u, 193u, 995u, 10035u, 10054u,
                        0x7fffffffu, 0xffffffffu}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(system.message(static_cast<int>(code)),
              trimmed_system_text(code));
  }
  // Inserts are left as they are: 193 names the program as %1.
  EXPECT_NE(system.message(193).find("%1"), std::string::npos);
  if (under_wine()) {
    // Wine's own wording.
    EXPECT_EQ(system.message(0), "Success");
    EXPECT_EQ(system.message(5), "Access denied");
  }
}
#else
// The texts that the library ships where there is no Windows.
TEST(system_category, message_comes_from_the_librarys_own_table) {
  const error_category& system = get_system_category();
  EXPECT_EQ(system.message(5), "Permission to access the resource was refused");
  EXPECT_EQ(system.message(0), "The operation finished without error");
  // Insert sequences stay as they are.
  EXPECT_NE(system.message(34).find("%1"), std::string::npos);
  // Every text of the generated table, trimmed of its line end and full
  // stop, and nothing for a code between two of them.
  std::uint32_t previous = 0;
  for (const vantle::windows_data::code_text& row :
       vantle::windows_data::system_texts) {
    SCOPED_TRACE(row.code);
    std::string text = vantle::windows_data::pooled(
        vantle::windows_data::system_text_pool, row.offset);
    ASSERT_GE(text.size(), 4u);
    ASSERT_EQ(text.substr(text.size() - 3), ".\r\n");
    text.resize(text.size() - 3);
    EXPECT_EQ(system.message(static_cast<int>(row.code)), text);
    if (row.code > previous + 1) {
      EXPECT_EQ(system.message(static_cast<int>(row.code - 1)),
                "Unknown error");
    }
    previous = row.code;
  }
  // Values of facility 7 that HRESULT_FROM_WIN32 does not make have no text.
  for (const std::uint32_t value :
       {0x80070000u, 0xC0070005u, 0xA0070005u, 0x90070005u, 0x00070005u}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(system.message(static_cast<int>(value)), "Unknown error");
  }
  // Every mapped code has a text.
  for (const mapping_row& row : mapping) {
    SCOPED_TRACE(row.name);
    expect_trimmed(system.message(row.code));
    EXPECT_NE(system.message(row.code), "Unknown error");
  }
}
#endif

}  // namespace
