// Copyright (c) 2026 The vantle-system developers.
// The names of the generic condition values: their numbers, that every value
// the system mapping produces has one, and comparisons through them.
#include <vantle/system/generic_condition.hpp>

#include <gtest/gtest.h>

#include <climits>

#include "support/generic_condition_table.hpp"

namespace {

using vantle::system::error_code;
using vantle::system::generic_condition;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;
using vantle::system::portable_condition;
using vantle_test::generic_condition_row;
using vantle_test::generic_conditions;

// Linear scan that returns a pointer into the shared table, so nothing is owned by the caller. A
// number that no row holds gives nullptr, which the mapping test below treats as a missing name.
const generic_condition_row* find_number(int number) {
  for (const generic_condition_row& row : generic_conditions) {
    if (row.number == number) return &row;
  }
  return nullptr;
}

TEST(generic_condition, numbers_are_the_windows_runtime_and_library_numbers) {
  // The trace carries the row's errno name, so a failure inside the loop says which row broke.
  for (const generic_condition_row& row : generic_conditions) {
    SCOPED_TRACE(row.errno_name);
    EXPECT_EQ(static_cast<int>(row.name), row.number);
#if defined(_WIN32)
    // On Windows the runtime's own constants are the oracle for 1 to 42.
    if (row.number <= 42) {
      EXPECT_EQ(row.number, row.host_errno);
    }
#endif
  }
}

TEST(generic_condition, every_value_the_system_mapping_produces_has_a_name) {
  const vantle::system::error_category& system = get_system_category();
  int mapped = 0;
  // The range starts below zero and runs past the 10000s, where codes such as 10035 and 10054 are
  // mapped, so codes on both sides of the mapped ones are tried too.
  for (int code = -16; code <= 11000; ++code) {
    const portable_condition condition = system.default_condition(code);
    // A code without a mapping keeps its own value in the system category, and such a value needs
    // no name here.
    if (condition.category != &get_generic_category()) continue;
    ++mapped;
    SCOPED_TRACE(code);
    EXPECT_NE(find_number(condition.value), nullptr) << condition.value;
  }
  // Without this count the test would also pass if nothing mapped, since the loop would then skip
  // every code.
  EXPECT_EQ(mapped, 75);  // every row of the mapping was seen
}

TEST(generic_condition, makes_values_of_the_generic_category) {
  // The unqualified call is found through the argument's namespace, as no using-declaration names
  // the function.
  const portable_condition condition =
      make_portable_condition(generic_condition::connection_reset);
  EXPECT_EQ(condition.value, 9909);
  EXPECT_EQ(condition.category, &get_generic_category());
  const error_code code = make_error_code(generic_condition::would_block);
  EXPECT_EQ(code.value, 9930);
  EXPECT_EQ(code.category, &get_generic_category());
}

TEST(generic_condition, compares_with_both_value_types_by_its_number) {
  const auto& generic = get_generic_category();
  const auto& system = get_system_category();
  for (const generic_condition_row& row : generic_conditions) {
    SCOPED_TRACE(row.errno_name);
    EXPECT_TRUE(error_code(row.number, generic) == row.name);
    EXPECT_TRUE(row.name == error_code(row.number, generic));
    // The next number may itself be listed, but it still must not equal this row's name.
    EXPECT_FALSE(error_code(row.number + 1, generic) == row.name);
    EXPECT_TRUE(error_code(row.number + 1, generic) != row.name);
    // The right number is not enough: a code without a category equals no name.
    EXPECT_FALSE(error_code(row.number, nullptr) == row.name);
    EXPECT_TRUE(portable_condition(row.number, generic) == row.name);
    // A condition is compared as it stands, with no mapping, so the same number in the system
    // category differs.
    EXPECT_FALSE(portable_condition(row.number, system) == row.name);
    EXPECT_TRUE(portable_condition(row.number, system) != row.name);
  }
}

// Here equality goes through the system mapping, not the raw number: 5 equals permission_denied,
// while 13 has no mapping and so equals no generic name.
TEST(generic_condition, system_codes_compare_with_the_name_they_map_to) {
  struct row {
    int code;
    generic_condition name;
    bool expected;
  };
  // The two 10035 rows keep would_block (9930) apart from resource_unavailable_try_again, although
  // many hosts give EWOULDBLOCK and EAGAIN one value.
  const row rows[] = {
      {5, generic_condition::permission_denied, true},
      {5, generic_condition::io_error, false},  // 5 is EIO's number, not 5's
      {0, generic_condition::success, true},
      {111, generic_condition::filename_too_long, true},
      {995, generic_condition::operation_aborted, true},
      {10035, generic_condition::would_block, true},
      {10035, generic_condition::resource_unavailable_try_again, false},
      {10054, generic_condition::connection_reset, true},
      {13, generic_condition::permission_denied, false},  // unmapped
      {INT_MIN, generic_condition::success, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.code);
    const error_code code(r.code, get_system_category());
    // Both operand orders must agree, and != must be the exact opposite.
    EXPECT_EQ(code == r.name, r.expected);
    EXPECT_EQ(r.name == code, r.expected);
    EXPECT_EQ(code != r.name, !r.expected);
  }
}

}  // namespace
