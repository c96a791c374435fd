// Copyright (c) 2026 The vantle-system developers.
// Every input of the system category's mapping: default_condition for all
// 2^32 code values, checked against the mapping as the design lists it (not
// against the library's own table); the system category's own
// equivalent(int, condition) for all 2^32 codes against the algorithm it
// replaces; and both equivalent operations for the boundary values and a large
// sample of the rest.
#include <vantle/system/error_code.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/mapping_table.hpp"

namespace {

using vantle::system::error_category;
using vantle::system::error_code;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;
using vantle::system::portable_condition;

using row = vantle::system::testing::mapping_row;
using vantle::system::testing::mapping;
constexpr const row* rows = mapping;
constexpr std::size_t row_count = sizeof mapping / sizeof(row);

// The generic value that `code` stands for, or false when it has none.
bool listed(std::int32_t code, std::int32_t& generic) {
  if (code < rows[0].code || code > rows[row_count - 1].code) return false;
  const row* found = std::lower_bound(
      rows, rows + row_count, code,
      [](const row& r, std::int32_t key) { return r.code < key; });
  if (found == rows + row_count || found->code != code) return false;
  generic = found->generic;
  return true;
}

// The condition that `code` must map to.
portable_condition expected_condition(std::int32_t code) {
  std::int32_t generic = 0;
  if (listed(code, generic)) {
    return portable_condition(generic, get_generic_category());
  }
  return portable_condition(code, get_system_category());
}

// The neighbour of `value` in the 32-bit range, wrapping at its end.
std::int32_t next_value(std::int32_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
}

// What one thread found in its share of the values.
struct sweep_result {
  std::uint64_t mismatches = 0;
  std::uint64_t mapped = 0;  // results in the generic category
  std::int64_t first_mismatch = -1;
};

void sweep(std::uint64_t first, std::uint64_t last, sweep_result& result) {
  const error_category& system = get_system_category();
  const error_category* const generic = &get_generic_category();
  for (std::uint64_t bits = first; bits < last; ++bits) {
    const auto code =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    const portable_condition got = system.default_condition(code);
    bool ok;
    if (got.category == generic) {
      ++result.mapped;
      std::int32_t value = 0;
      ok = listed(code, value) && got.value == value;
    } else {
      std::int32_t value = 0;
      ok = got.category == &system && got.value == code && !listed(code, value);
    }
    if (!ok) {
      if (result.mismatches++ == 0) result.first_mismatch = code;
    }
  }
}

// Runs `check(first, last, result)` over all 2^32 values, split between the
// cores, and returns the results of the shares in order.
template <typename Check>
std::vector<sweep_result> sweep_every_value(Check check) {
  const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
  const std::uint64_t total = std::uint64_t{1} << 32;
  std::vector<sweep_result> results(threads);
  std::vector<std::thread> workers;
  const auto start = std::chrono::steady_clock::now();
  for (unsigned i = 0; i < threads; ++i) {
    workers.emplace_back(check, total * i / threads, total * (i + 1) / threads,
                         std::ref(results[i]));
  }
  for (std::thread& worker : workers) worker.join();
  const std::chrono::duration<double> elapsed =
      std::chrono::steady_clock::now() - start;
  std::printf("%llu values on %u threads in %.1f s\n",
              static_cast<unsigned long long>(total), threads, elapsed.count());
  return results;
}

// The number of mismatches in all shares; a failure for each share with one.
std::uint64_t count_mismatches(const std::vector<sweep_result>& results,
                               const char* what) {
  std::uint64_t mismatches = 0;
  for (const sweep_result& result : results) {
    mismatches += result.mismatches;
    if (result.mismatches != 0) {
      ADD_FAILURE() << what << " " << result.first_mismatch << " (and "
                    << result.mismatches - 1 << " more in that share)";
    }
  }
  return mismatches;
}

TEST(every_input, default_condition_of_every_32_bit_value_matches_the_table) {
  const std::vector<sweep_result> results = sweep_every_value(sweep);
  EXPECT_EQ(count_mismatches(results, "wrong condition for code"), 0u);
  std::uint64_t mapped = 0;
  for (const sweep_result& result : results) mapped += result.mapped;
  // Exactly the listed codes map to the generic category.
  EXPECT_EQ(mapped, row_count);
}

// A category of a client's, neither of the library's two.
class other_category final : public error_category {
 public:
  const char* name() const noexcept override { return "other"; }
};

const error_category& other_instance() {
  static const other_category other;
  return other;
}

// The conditions that the system category's equivalent(code, condition) is
// checked against for `code`, whose default condition is `own`: that
// condition itself (mapped or unmapped, as the code is); the code's value in
// the category that it is not mapped to ({code, system} for a mapped code,
// {code, generic} for an unmapped one); the next value in own's category; and
// own's value without a category and in a client's category.
constexpr std::size_t condition_count = 5;
struct condition_set {
  portable_condition conditions[condition_count];

  condition_set(std::int32_t code, const portable_condition& own,
                const error_category& system, const error_category& generic,
                const error_category& other) noexcept
      : conditions{own,
                   portable_condition(
                       code, own.category == &system ? generic : system),
                   portable_condition(next_value(own.value), own.category),
                   portable_condition(own.value, nullptr),
                   portable_condition(own.value, other)} {}
};

// The system category's equivalent(code, condition) for every code in
// [first, last), against the conditions above, compared with the rule of the
// inherited error_category::equivalent: default_condition(code), asked
// through the dispatch table, equal to the condition by category address and
// value, and never a condition without a category. (That the rule is the
// inherited function's is checked over the sample below, against the
// function itself; calling it here as well would double the sweep's time.)
// `mapped` counts the codes equivalent to their condition in the generic
// category.
void sweep_equivalent(std::uint64_t first, std::uint64_t last,
                      sweep_result& result) {
  const error_category& system = get_system_category();
  const error_category& generic = get_generic_category();
  const error_category& other = other_instance();
  for (std::uint64_t bits = first; bits < last; ++bits) {
    const auto code =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    const portable_condition own = system.default_condition(code);
    const condition_set set(code, own, system, generic, other);
    bool ok = true;
    for (const portable_condition& condition : set.conditions) {
      const bool inherited = (own.category == condition.category) &
                             (own.value == condition.value) &
                             (condition.category != nullptr);
      ok &= system.equivalent(code, condition) == inherited;
    }
    if (ok && own.category == &generic) ++result.mapped;
    if (!ok && result.mismatches++ == 0) result.first_mismatch = code;
  }
}

TEST(every_input, equivalent_of_every_32_bit_code_is_the_inherited_algorithm) {
  const std::vector<sweep_result> results = sweep_every_value(sweep_equivalent);
  EXPECT_EQ(count_mismatches(results, "other answer than inherited for code"),
            0u);
  std::uint64_t mapped = 0;
  for (const sweep_result& result : results) mapped += result.mapped;
  EXPECT_EQ(mapped, row_count);
}

// Values where a lookup goes wrong first: either side of every listed code,
// of both ends of the table and of the two ends of the 32-bit range; powers
// of two and their negatives.
std::vector<std::int32_t> boundary_values() {
  std::vector<std::int32_t> values = {INT_MIN, INT_MIN + 1, -2,     -1, 0,
                                      1,       INT_MAX - 1, INT_MAX};
  for (const row& r : mapping) {
    for (std::int32_t delta = -2; delta <= 2; ++delta) {
      values.push_back(r.code + delta);
      values.push_back(-(r.code + delta));
    }
  }
  for (int shift = 0; shift < 31; ++shift) {
    const std::int32_t power = std::int32_t{1} << shift;
    for (std::int32_t v : {power - 1, power, power + 1}) {
      values.push_back(v);
      values.push_back(-v);
    }
  }
  return values;
}

// A fixed pseudo-random sample spread over the whole 32-bit range.
std::vector<std::int32_t> sample_values(std::size_t count) {
  std::vector<std::int32_t> values;
  values.reserve(count);
  std::uint64_t state = 0x9e3779b97f4a7c15u;
  for (std::size_t i = 0; i < count; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    values.push_back(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(state)));
  }
  return values;
}

// Both equivalent operations of both categories for one value; false and a
// message on the first wrong answer.
bool check_equivalence(std::int32_t v, std::string& failure) {
  const error_category& system = get_system_category();
  const error_category& generic = get_generic_category();
  const portable_condition expected = expected_condition(v);
  const error_category& other = expected.category == &system ? generic : system;
  const struct {
    const char* what;
    bool got;
    bool want;
  } checks[] = {
      {"system: code ~ its mapped condition", system.equivalent(v, expected),
       true},
      {"system: code ~ the mapped value in the other category",
       system.equivalent(v, portable_condition(expected.value, other)), false},
      {"system: code ~ the next value in the mapped category",
       system.equivalent(v, portable_condition(next_value(expected.value),
                                               *expected.category)),
       false},
      {"system: code ~ a condition without a category",
       system.equivalent(v, portable_condition(expected.value, nullptr)),
       false},
      {"system: {v, system} ~ v", system.equivalent(error_code(v, system), v),
       true},
      {"system: {v, system} ~ next value",
       system.equivalent(error_code(v, system), next_value(v)), false},
      {"system: {v, generic} ~ v", system.equivalent(error_code(v, generic), v),
       false},
      {"generic: v ~ {v, generic}",
       generic.equivalent(v, portable_condition(v, generic)), true},
      {"generic: v ~ {v, system}",
       generic.equivalent(v, portable_condition(v, system)), false},
      {"generic: {v, generic} ~ v",
       generic.equivalent(error_code(v, generic), v), true},
      {"generic: {v, system} ~ v", generic.equivalent(error_code(v, system), v),
       false},
  };
  for (const auto& check : checks) {
    if (check.got != check.want) {
      failure = std::string(check.what) + " is " +
                (check.got ? "true" : "false") + " for " + std::to_string(v);
      return false;
    }
  }
  // The system category's own equivalent(int, condition) against the
  // inherited function itself, called without dispatch.
  const condition_set set(v, system.default_condition(v), system, generic,
                          other_instance());
  for (std::size_t i = 0; i < condition_count; ++i) {
    if (system.equivalent(v, set.conditions[i]) !=
        system.error_category::equivalent(v, set.conditions[i])) {
      failure = "system: equivalent differs from the inherited one for " +
                std::to_string(v) + " and condition " + std::to_string(i);
      return false;
    }
  }
  return true;
}

TEST(every_input, equivalent_at_the_boundaries_and_over_a_sample) {
  std::vector<std::int32_t> values = boundary_values();
  const std::vector<std::int32_t> sample = sample_values(std::size_t{1} << 20);
  values.insert(values.end(), sample.begin(), sample.end());
  std::size_t failures = 0;
  for (std::int32_t v : values) {
    std::string failure;
    if (!check_equivalence(v, failure) && ++failures <= 10) {
      ADD_FAILURE() << failure;
    }
  }
  EXPECT_EQ(failures, 0u) << "of " << values.size() << " values";
}

}  // namespace
