// Copyright (c) 2026 The vantle-system developers.
// The message operations of the library's own source, linked with a scripted
// platform layer: the trimming rules on exactly the bytes the system hands
// out, the release of the system's buffer on every path, the runtime's texts
// and the once-built texts, with allocation failing on demand.
#include <vantle/system/error_code.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <string>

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

TEST_F(message, system_buffer_is_released_when_the_copy_fails) {
  // A text too long for the string's small buffer, so copying allocates.
  const std::string text(200, 'x');
  scripted::set_system_text(text + ".\r\n");
  const error_category& system = get_system_category();
  long nth = 1;
  for (;; ++nth) {
    SCOPED_TRACE(nth);
    testing::allocation_failure failure(nth);
    try {
      const std::string result = system.message(5);
      EXPECT_EQ(result, text);
      break;
    } catch (const std::bad_alloc&) {
      const scripted::counts counts = scripted::system_counts();
      EXPECT_EQ(counts.released, counts.acquired);
    }
  }
  EXPECT_GE(nth, 2) << "no allocation failed, so the failing path ran never";
  EXPECT_EQ(scripted::system_counts().acquired, static_cast<int>(nth));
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

// Makes every allocation of one call fail in turn, from the first on, until
// the call succeeds; each failure must reach the caller as bad_alloc, and the
// call after it must return the whole text. Returns how many failed.
template <typename Call>
long fail_each_allocation_in_turn(Call call, const std::string& expected) {
  const long live_before = testing::live_allocations();
  long failures = 0;
  for (long nth = 1;; ++nth) {
    std::string result;
    {
      testing::allocation_failure failure(nth);
      try {
        result = call();
      } catch (const std::bad_alloc&) {
        ++failures;
        continue;
      }
    }
    EXPECT_EQ(result, expected);
    break;
  }
  EXPECT_EQ(call(), expected);
  // Once-built texts stay built; nothing else may be left over.
  EXPECT_LE(testing::live_allocations() - live_before, 1);
  return failures;
}

// These run each in a process of their own, so the once-built texts are not
// built yet when they start.
TEST_F(message, base_text_is_built_again_after_allocation_failure) {
  const error_category base;
  const long failures = fail_each_allocation_in_turn(
      [&] { return base.message(1); }, "error: should never be called");
  EXPECT_GE(failures, 1);
}

TEST_F(message, generic_fallback_is_built_again_after_allocation_failure) {
  scripted::set_no_runtime_text();
  const error_category& generic = get_generic_category();
  // "Unknown error" may fit the string's small buffer, in which case no
  // allocation can fail; the call must come back whole all the same.
  fail_each_allocation_in_turn([&] { return generic.message(1); },
                               "Unknown error");
}

TEST_F(message,
       generic_fallback_is_built_on_first_call_even_with_a_runtime_text) {
  scripted::set_runtime_text(std::string(100, 'z'));
  const error_category& generic = get_generic_category();
  // The first call builds the fallback, then copies the runtime's text;
  // failing the copy fails the call and leaves nothing behind.
  const long failures = fail_each_allocation_in_turn(
      [&] { return generic.message(1); }, std::string(100, 'z'));
  EXPECT_GE(failures, 1);
}

}  // namespace
