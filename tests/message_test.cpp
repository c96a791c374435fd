// Copyright (c) 2026 The vantle-system developers.
// The message operations of the library's own source, linked with a scripted
// platform layer: the trimming rules on exactly the bytes the system hands
// out, the release of the system's buffer on every path, the runtime's texts
// and the once-built texts, with allocation failing on demand.
#include <vantle/system/error_code.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <ostream>
#include <string>
#include <typeinfo>

#include "support/failing_allocator.hpp"
#include "support/scripted_platform.hpp"

namespace {

using vantle::system::error_category;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;
namespace scripted = vantle::system::scripted;
namespace testing = vantle::system::testing;

class message : public ::testing::Test {
 protected:
  void SetUp() override { scripted::reset(); }
  void TearDown() override {
    const scripted::counts counts = scripted::system_counts();
    EXPECT_EQ(counts.acquired, counts.released) << "a system buffer leaked";
    EXPECT_EQ(counts.mismatched_releases, 0);
  }
};

struct trim_row {
  const char* what;
  std::string supplied;
  std::string expected;
};

TEST_F(message, system_text_loses_trailing_line_ends_then_one_full_stop) {
  const trim_row rows[] = {
      {"full stop, CR, LF", "Access denied.\r\n", "Access denied"},
      {"full stop, space, CR, LF", "Access denied. \r\n", "Access denied. "},
      {"two full stops, LF", "Access denied..\n", "Access denied."},
      {"CR, LF, full stop", "Access denied\r\n.", "Access denied\r\n"},
      {"LF CR LF CR", "Access denied\n\r\n\r", "Access denied"},
      {"line ends only", "\r\n\r\n", ""},
      {"a single full stop", ".", ""},
      {"nothing to trim", "Access denied", "Access denied"},
      {"empty text", "", ""},
      {"line ends inside stay", "First line.\r\nSecond line.\r\n",
       "First line.\r\nSecond line"},
      {"trailing tab stays", "Text.\t", "Text.\t"},
      {"bytes above 0x7f pass through", "Zugriff verweigert \xe4.\r\n",
       "Zugriff verweigert \xe4"},
      {"insert sequences stay", "Insert %1 into drive %2.\r\n",
       "Insert %1 into drive %2"},
      {"text ends at the first NUL", std::string("Cut\0off.\r\n", 10), "Cut"},
  };
  const error_category& system = get_system_category();
  for (const trim_row& row : rows) {
    SCOPED_TRACE(row.what);
    scripted::set_system_text(row.supplied);
    EXPECT_EQ(system.message(42), row.expected);
  }
  const scripted::counts counts = scripted::system_counts();
  EXPECT_EQ(counts.acquired, static_cast<int>(sizeof rows / sizeof rows[0]));
}

TEST_F(message, system_code_reaches_the_source_as_its_32_bit_pattern) {
  const error_category& system = get_system_category();
  const struct {
    int code;
    unsigned expected;
  } rows[] = {{0, 0u},
              {5, 5u},
              {-1, 0xffffffffu},
              {INT_MIN, 0x80000000u},
              {INT_MAX, 0x7fffffffu}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    system.message(row.code);
    EXPECT_EQ(scripted::system_counts().last_code, row.expected);
  }
}

TEST_F(message, system_code_without_text_is_unknown_error_each_time_anew) {
  scripted::set_no_system_text();
  const error_category& system = get_system_category();
  std::string first = system.message(7);
  EXPECT_EQ(first, "Unknown error");
  first[0] = 'X';
  EXPECT_EQ(system.message(7), "Unknown error");
  EXPECT_EQ(scripted::system_counts().acquired, 0);
}

TEST_F(message, generic_text_is_the_runtimes_whole_text) {
  const error_category& generic = get_generic_category();
  const trim_row rows[] = {
      {"kept as it is", "Permission denied", "Permission denied"},
      {"line end and full stop stay", "Permission denied.\r\n",
       "Permission denied.\r\n"},
      {"empty text is empty", "", ""},
      {"long text", std::string(1000, 'y'), std::string(1000, 'y')},
  };
  for (const trim_row& row : rows) {
    SCOPED_TRACE(row.what);
    scripted::set_runtime_text(row.supplied);
    EXPECT_EQ(generic.message(13), row.expected);
  }
}

TEST_F(message, generic_value_without_runtime_text_is_unknown_error) {
  scripted::set_no_runtime_text();
  const error_category& generic = get_generic_category();
  for (int value : {0, 13, -1, 9930, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(value);
    std::string text = generic.message(value);
    EXPECT_EQ(text, "Unknown error");
    text[0] = 'X';
    EXPECT_EQ(generic.message(value), "Unknown error");
  }
}

// Every allocation of one call made to fail in turn, from the first on, until
// the call succeeds. Each failing call must throw std::bad_alloc itself, give
// back every system buffer it took, exactly once, and leave nothing allocated
// but a once-built text; the call that succeeds, and the one after it, must
// return the whole text.
struct sweep_case {
  const char* name;
  void (*script)();  // what the platform answers
  std::string (*call)();
  std::string expected;
  bool builds_once;  // the first call builds a once-built text
  bool allocates;    // the text does not fit the string's small buffer
};

// How GoogleTest names a case in its messages.
std::ostream& operator<<(std::ostream& out, const sweep_case& sweep) {
  return out << sweep.name;
}

std::string long_text(char c) { return std::string(200, c); }

const sweep_case sweep_cases[] = {
    {"base_text", [] {}, [] { return error_category().message(1); },
     "error: should never be called", true, true},
    // "Unknown error" fits the small buffer: building it cannot fail, and
    // the sweep ends at the first call.
    {"generic_fallback", [] { scripted::set_no_runtime_text(); },
     [] { return get_generic_category().message(1); }, "Unknown error", true,
     false},
    // The first call builds the fallback, then copies the runtime's text.
    {"generic_runtime_text", [] { scripted::set_runtime_text(long_text('z')); },
     [] { return get_generic_category().message(1); }, long_text('z'), true,
     true},
    {"system_text", [] { scripted::set_system_text(long_text('x') + ".\r\n"); },
     [] { return get_system_category().message(5); }, long_text('x'), false,
     true},
    {"system_text_with_inner_line_ends",
     [] { scripted::set_system_text(long_text('y') + "\r\n" + "..\n\r\n"); },
     [] { return get_system_category().message(5); },
     long_text('y') + "\r\n" + ".", false, true},
};

class allocation_sweep : public message,
                         public ::testing::WithParamInterface<sweep_case> {};

// Each case runs in a process of its own, so the once-built texts are not
// built yet when it starts.
TEST_P(allocation_sweep, leaves_nothing_behind) {
  const sweep_case& sweep = GetParam();
  sweep.script();
  const long may_stay = sweep.builds_once ? 1 : 0;
  long kept = 0;  // allocations that failing calls left in place
  long failures = 0;
  for (long nth = 1;; ++nth) {
    SCOPED_TRACE(nth);
    const scripted::counts before = scripted::system_counts();
    std::string result;
    bool failed = false;
    bool exact_type = false;
    long reached = 0;
    const long live_before = testing::live_allocations();
    {
      testing::allocation_failure failure(nth);
      try {
        result = sweep.call();
      } catch (const std::bad_alloc& error) {
        failed = true;
        exact_type = typeid(error) == typeid(std::bad_alloc);
      }
      reached = testing::allocations_since_armed();
    }
    const long live_after = testing::live_allocations();
    const scripted::counts after = scripted::system_counts();
    EXPECT_LE(after.acquired - before.acquired, 1);
    EXPECT_EQ(after.released - before.released,
              after.acquired - before.acquired)
        << "a system buffer was not given back";
    EXPECT_EQ(after.mismatched_releases, 0);
    if (!failed) {
      EXPECT_EQ(result, sweep.expected);
      break;
    }
    ++failures;
    EXPECT_TRUE(exact_type) << "bad_alloc changed on its way out";
    EXPECT_GE(reached, nth) << "failed without the allocator failing";
    kept += live_after - live_before;
    EXPECT_LE(kept, may_stay) << "the failing call left memory behind";
    ASSERT_LT(nth, 1000) << "the call never succeeds";
  }
  // The next call returns the whole text again and keeps nothing.
  const long live_before = testing::live_allocations();
  { EXPECT_EQ(sweep.call(), sweep.expected); }
  EXPECT_EQ(testing::live_allocations(), live_before);
  if (sweep.allocates) {
    EXPECT_GE(failures, 1) << "no allocation failed, so no failing path ran";
  }
}

// CTest names each case by its name (through operator<< above).
INSTANTIATE_TEST_SUITE_P(message, allocation_sweep,
                         ::testing::ValuesIn(sweep_cases));

// Allocations made by one call of `call`.
template <typename Call>
long allocations_of(Call call) {
  testing::fail_allocation(0);
  call();
  return testing::allocations_since_armed();
}

// The returned string is the only thing a message call allocates: one block
// for a text too long for the string's small buffer, none for one that fits.
TEST_F(message, returned_string_is_the_only_allocation) {
  const error_category& system = get_system_category();
  const error_category& generic = get_generic_category();
  generic.message(1);  // builds the fallback text, once for all
  const std::size_t small = std::string().capacity();
  for (const std::size_t length :
       {std::size_t{0}, small, small + 1, std::size_t{200}}) {
    SCOPED_TRACE(length);
    const std::string text(length, 'x');
    const long expected = length > small ? 1 : 0;
    scripted::set_system_text(text + ".\r\n");
    EXPECT_EQ(allocations_of([&] { return system.message(5); }), expected);
    scripted::set_runtime_text(text);
    EXPECT_EQ(allocations_of([&] { return generic.message(13); }), expected);
  }
  const long fallback = std::string("Unknown error").size() > small ? 1 : 0;
  scripted::set_no_system_text();
  EXPECT_EQ(allocations_of([&] { return system.message(5); }), fallback);
  scripted::set_no_runtime_text();
  EXPECT_EQ(allocations_of([&] { return generic.message(13); }), fallback);
}

}  // namespace
