// Copyright (c) 2026 The vantle-system developers.
// The bit fields of HRESULTs and NTSTATUS values, the readings of a number,
// and the generated tables they look codes and names up in.
#include "tools/errinfo_decode.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/errinfo_names.hpp"

namespace {

using vantle::errinfo::code_entry;
using vantle::errinfo::code_table;
using vantle::errinfo::decode_hresult;
using vantle::errinfo::decode_ntstatus;
using vantle::errinfo::hresult_fields;
using vantle::errinfo::name_lookup;
using vantle::errinfo::ntstatus_fields;
using vantle::errinfo::ntstatus_severity;
using vantle::errinfo::reading_key;
using vantle::errinfo::readings_of;

// An empty optional is not the same as one that holds 0: the row 0x10000000 expects an NTSTATUS of
// 0, while most rows expect no NTSTATUS at all.
constexpr std::optional<std::uint32_t> none = std::nullopt;

// Every row is decoded on its own, and each field is checked separately, so one wrong mask shows
// up as the field it spoils. The rows sit at the edges of the fields, where a mask one bit too
// wide or too narrow gives another result.
TEST(errinfo_decode, hresult_fields_on_a_table_of_values) {
  struct row {
    std::uint32_t value;
    // Bits 31, 30, 29 and 28, in that order. 0xD0000005 starts with binary 1101, so failure,
    // reserved and n are set and customer is not.
    bool failure, reserved, customer, n;
    // The facility is the 12 bits 16 to 27 and the code field the low 16 bits: 0x88890001 gives
    // 0x889, which is 2185, and 1.
    std::uint32_t facility, code_field;
    // What the HRESULT wraps, if anything. No row has both, because a wrapped Win32 code needs the
    // N bit clear and a wrapped NTSTATUS needs it set.
    std::optional<std::uint32_t> win32, ntstatus;
    // Null where the HRESULT table has no name for the facility.
    const char* facility_name;
  };
  const row rows[] = {
      {0x00000000u, false, false, false, false, 0, 0, none, none,
       "FACILITY_NULL"},
      {0x00000001u, false, false, false, false, 0, 1, none, none,
       "FACILITY_NULL"},
      {0x80004005u, true, false, false, false, 0, 0x4005, none, none,
       "FACILITY_NULL"},
      // HRESULT_FROM_WIN32: a failure of facility 7 with a code field.
      {0x80070005u, true, false, false, false, 7, 5, 5u, none,
       "FACILITY_WIN32"},
      {0x8007FFFFu, true, false, false, false, 7, 0xFFFF, 0xFFFFu, none,
       "FACILITY_WIN32"},
      // HRESULT_FROM_WIN32(0) is S_OK; this is no wrapped code.
      {0x80070000u, true, false, false, false, 7, 0, none, none,
       "FACILITY_WIN32"},
      // Success, or the customer or N bit: not HRESULT_FROM_WIN32 either.
      {0x00070005u, false, false, false, false, 7, 5, none, none,
       "FACILITY_WIN32"},
      {0xA0070005u, true, false, true, false, 7, 5, none, none,
       "FACILITY_WIN32"},
      // HRESULT_FROM_NT: the N bit, and the NTSTATUS without it.
      {0xD0000005u, true, true, false, true, 0, 5, none, 0xC0000005u,
       "FACILITY_NULL"},
      {0x90070005u, true, false, false, true, 7, 5, none, 0x80070005u,
       "FACILITY_WIN32"},
      {0x10000000u, false, false, false, true, 0, 0, none, 0u, "FACILITY_NULL"},
      // Facility edges: the 11 bits of the layout, then bit 27, which
      // FACILITY_AUDCLNT (2185) uses; bit 28 is N, not the facility.
      {0x87FF0001u, true, false, false, false, 0x7FF, 1, none, none, nullptr},
      {0x88000001u, true, false, false, false, 0x800, 1, none, none, nullptr},
      {0x88890001u, true, false, false, false, 2185, 1, none, none,
       "FACILITY_AUDCLNT"},
      {0x8FFF0000u, true, false, false, false, 0xFFF, 0, none, none, nullptr},
      {0x80250001u, true, false, false, false, 37, 1, none, none,
       "FACILITY_DIRECTORYSERVICE"},
      {0x80260001u, true, false, false, false, 38, 1, none, none,
       "FACILITY_GRAPHICS"},
      {0x20000000u, false, false, true, false, 0, 0, none, none,
       "FACILITY_NULL"},
      {0xFFFFFFFFu, true, true, true, true, 0xFFF, 0xFFFF, none, 0xEFFFFFFFu,
       nullptr},
  };
  for (const row& r : rows) {
    // Names the row in hexadecimal when a check below fails, since the loop's checks share their
    // source lines.
    SCOPED_TRACE(testing::Message() << std::hex << r.value);
    const hresult_fields f = decode_hresult(r.value);
    EXPECT_EQ(f.failure, r.failure);
    EXPECT_EQ(f.reserved, r.reserved);
    EXPECT_EQ(f.customer, r.customer);
    EXPECT_EQ(f.n, r.n);
    EXPECT_EQ(f.facility, r.facility);
    EXPECT_EQ(f.code_field, r.code_field);
    // Optionals are equal when both are empty or both hold the same value, so a wrapped 0 reported
    // in place of nothing fails here.
    EXPECT_EQ(f.win32, r.win32);
    EXPECT_EQ(f.ntstatus, r.ntstatus);
    const char* name =
        vantle::errinfo::facility_name(code_table::hresult, f.facility);
    // Either name may be null, and a std::string must not be built from a null pointer. The
    // placeholder lets a missing name match a missing name, and the std::string makes the
    // comparison one of contents, not of addresses.
    EXPECT_EQ(std::string(name != nullptr ? name : "(null)"),
              r.facility_name != nullptr ? r.facility_name : "(null)");
  }
}

// Here the top two bits are one severity and not separate flags: 00 is success, 01 informational,
// 10 warning and 11 error. 0x7FFFFFFF starts with binary 0111, so it is informational with both
// the customer and the reserved bit set.
TEST(errinfo_decode, ntstatus_fields_on_a_table_of_values) {
  struct row {
    std::uint32_t value;
    ntstatus_severity severity;
    const char* severity_name;
    bool customer, reserved;
    std::uint32_t facility, code_field;
    const char* facility_name;
  };
  const row rows[] = {
      {0x00000000u, ntstatus_severity::success, "success", false, false, 0, 0,
       nullptr},
      {0x40000000u, ntstatus_severity::informational, "informational", false,
       false, 0, 0, nullptr},
      {0x80000005u, ntstatus_severity::warning, "warning", false, false, 0, 5,
       nullptr},
      {0xC0000005u, ntstatus_severity::error, "error", false, false, 0, 5,
       nullptr},
      {0xC0010001u, ntstatus_severity::error, "error", false, false, 1, 1,
       "FACILITY_DEBUGGER"},
      {0xC0020001u, ntstatus_severity::error, "error", false, false, 2, 1,
       "FACILITY_RPC_RUNTIME"},
      {0xC01A0001u, ntstatus_severity::error, "error", false, false, 0x1A, 1,
       "FACILITY_COMMONLOG_ERROR_CODE"},
      {0xC01B0001u, ntstatus_severity::error, "error", false, false, 0x1B, 1,
       nullptr},
      {0xCFFF0000u, ntstatus_severity::error, "error", false, false, 0xFFF, 0,
       nullptr},
      {0xE0000001u, ntstatus_severity::error, "error", true, false, 0, 1,
       nullptr},
      {0x10000000u, ntstatus_severity::success, "success", false, true, 0, 0,
       nullptr},
      {0x7FFFFFFFu, ntstatus_severity::informational, "informational", true,
       true, 0xFFF, 0xFFFF, nullptr},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.value);
    const ntstatus_fields f = decode_ntstatus(r.value);
    EXPECT_EQ(f.severity, r.severity);
    EXPECT_STREQ(vantle::errinfo::severity_name(f.severity), r.severity_name);
    EXPECT_EQ(f.customer, r.customer);
    EXPECT_EQ(f.reserved, r.reserved);
    EXPECT_EQ(f.facility, r.facility);
    EXPECT_EQ(f.code_field, r.code_field);
    // Facility names depend on the table: facility 0 has no name here, but is FACILITY_NULL for an
    // HRESULT.
    const char* name =
        vantle::errinfo::facility_name(code_table::ntstatus, f.facility);
    EXPECT_EQ(std::string(name != nullptr ? name : "(null)"),
              r.facility_name != nullptr ? r.facility_name : "(null)");
  }
}

// Both the set of readings and their order are checked. A reading can carry another code than the
// number given: 0x10000103 without bit 28 is the NTSTATUS 0x103.
TEST(errinfo_decode, readings_most_likely_first) {
  const code_table win32 = code_table::win32;
  const code_table netmsg = code_table::netmsg;
  const code_table hresult = code_table::hresult;
  const code_table ntstatus = code_table::ntstatus;
  struct row {
    std::uint32_t value;
    // The table the caller wants read first, or empty for the default order. It moves that reading
    // to the front without repeating it: 2221 gives win32 then netmsg, and with netmsg asked for,
    // netmsg then win32.
    std::optional<code_table> first;
    std::vector<reading_key> readings;
  };
  const row rows[] = {
      {5, std::nullopt, {{win32, 5}}},
      {12345, std::nullopt, {{win32, 12345}}},
      // ERROR_SUCCESS, NERR_Success, S_OK and STATUS_SUCCESS.
      {0, std::nullopt, {{win32, 0}, {netmsg, 0}, {hresult, 0}, {ntstatus, 0}}},
      {0, ntstatus, {{ntstatus, 0}, {win32, 0}, {netmsg, 0}, {hresult, 0}}},
      {1, hresult, {{hresult, 1}, {win32, 1}, {ntstatus, 1}}},
      {2221, std::nullopt, {{win32, 2221}, {netmsg, 2221}}},
      {2221, netmsg, {{netmsg, 2221}, {win32, 2221}}},
      // An HRESULT is followed by what it wraps.
      {0x80070005u, std::nullopt, {{hresult, 0x80070005u}, {win32, 5}}},
      {0x8007FFFFu, std::nullopt, {{hresult, 0x8007FFFFu}, {win32, 0xFFFF}}},
      {0x80070000u, std::nullopt, {{hresult, 0x80070000u}}},
      {0xD0000005u,
       std::nullopt,
       {{hresult, 0xD0000005u}, {ntstatus, 0xC0000005u}}},
      {0x80004005u, std::nullopt, {{hresult, 0x80004005u}}},
      {0xC0000005u, std::nullopt, {{ntstatus, 0xC0000005u}}},
      // STATUS_BUFFER_OVERFLOW, a warning: only the table that names it.
      {0x80000005u, std::nullopt, {{ntstatus, 0x80000005u}}},
      // Numbers no table names, by their top bits.
      {0xC0FF1234u,
       std::nullopt,
       {{ntstatus, 0xC0FF1234u}, {hresult, 0xC0FF1234u}}},
      {0x80FF1234u, std::nullopt, {{hresult, 0x80FF1234u}}},
      {0x40FF1234u, std::nullopt, {{ntstatus, 0x40FF1234u}}},
      // The N bit is reserved in an NTSTATUS: HRESULT_FROM_NT, also of a
      // success (STATUS_PENDING) or an informational status.
      {0x10000103u, std::nullopt, {{hresult, 0x10000103u}, {ntstatus, 0x103}}},
      {0x50000000u,
       std::nullopt,
       {{hresult, 0x50000000u}, {ntstatus, 0x40000000u}}},
      {0x20001234u, std::nullopt, {{win32, 0x20001234u}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.value);
    const std::vector<reading_key> got = readings_of(r.value, r.first);
    // The loop indexes the expected readings by the positions of the actual ones, so a difference
    // in size has to end the test before it.
    ASSERT_EQ(got.size(), r.readings.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].table, r.readings[i].table);
      EXPECT_EQ(got[i].code, r.readings[i].code);
    }
  }
}

// The tables are what lookups rely on: sorted, every name found again, in
// its own case and in lower case.
TEST(errinfo_decode, generated_tables_are_sorted_and_every_name_found) {
  // Counts names over all the tables, for the check after the loop.
  std::size_t names = 0;
  for (code_table table : vantle::errinfo::all_tables) {
    SCOPED_TRACE(vantle::errinfo::table_name(table));
    const std::size_t size = vantle::errinfo::table_size(table);
    // An empty table would pass everything in the loop below, so a minimum size is required first.
    EXPECT_GT(size, 150u);
    for (std::size_t i = 0; i < size; ++i) {
      const code_entry entry = vantle::errinfo::table_entry(table, i);
      if (i > 0) {
        // Strictly less, so a code that appears twice in a table fails as well as one out of
        // order.
        EXPECT_LT(vantle::errinfo::table_entry(table, i - 1).code, entry.code);
      }
      const std::optional<code_entry> found =
          vantle::errinfo::find_code(table, entry.code);
      // Ends the test when the code is not found, because the next line dereferences the result.
      ASSERT_TRUE(found);
      EXPECT_EQ(found->first_name, entry.first_name);
      // Only a well-known code outside the headers may have no name.
      if (entry.source == nullptr) {
        ASSERT_GE(entry.name_count, 1u);
      }
      // The names of one code lie next to each other from first_name on: with first_name 10 and
      // name_count 3 they are at 10, 11 and 12.
      for (std::size_t n = 0; n < entry.name_count; ++n, ++names) {
        const std::string name = vantle::errinfo::name_at(entry.first_name + n);
        SCOPED_TRACE(name);
        std::string lower = name;
        for (char& c : lower) {
          // Folds the ASCII letters alone, whatever the locale; digits and underscores stay as
          // they are.
          if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        for (const std::string& given : {name, lower}) {
          const name_lookup lookup = vantle::errinfo::find_name(given);
          EXPECT_EQ(lookup.result, name_lookup::status::found);
          // Holds for every name of every table, so no name may occur in two tables, not even in
          // another case.
          EXPECT_EQ(lookup.table, table);
          EXPECT_EQ(lookup.code, entry.code);
        }
      }
      if (entry.text != nullptr) {
        const std::string text = entry.text;
        // Leaves at least one character before the three that end the text.
        EXPECT_GE(text.size(), 4u);
        EXPECT_EQ(text.substr(text.size() - 3), ".\r\n");
      }
    }
  }
  // Shows that the name loop really ran, as entries without names would skip it.
  EXPECT_GT(names, 5000u);
  EXPECT_EQ(vantle::errinfo::find_name("ERROR_NOPE").result,
            name_lookup::status::none);
  EXPECT_EQ(vantle::errinfo::find_name("").result, name_lookup::status::none);
  // A number without an entry is still readable: the test of readings above expects 12345 to give
  // a win32 reading.
  EXPECT_FALSE(vantle::errinfo::find_code(code_table::win32, 12345));
}

TEST(errinfo_decode, ntstatus_translator_is_the_programs_choice) {
  EXPECT_EQ(vantle::errinfo::get_ntstatus_translator(), nullptr);
  // A simple rule whose result is easy to tell: the low 16 bits of 0xC0000005 are 5.
  vantle::errinfo::set_ntstatus_translator(
      [](std::uint32_t status) { return status & 0xFFFFu; });
  EXPECT_EQ(vantle::errinfo::get_ntstatus_translator()(0xC0000005u), 5u);
  vantle::errinfo::set_ntstatus_translator(nullptr);
  EXPECT_EQ(vantle::errinfo::get_ntstatus_translator(), nullptr);
}

}  // namespace
