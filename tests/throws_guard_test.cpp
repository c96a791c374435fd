// Copyright (c) 2026 The vantle-system developers.
// set_or_throw with assertions on: it stops the program once someone has
// overwritten `throws`, and otherwise behaves as without them.
#undef NDEBUG  // whatever the build type: the check is an assertion

#include <vantle/system/system_error.hpp>

#include <gtest/gtest.h>

#include <vantle/system/generic_condition.hpp>

namespace {

using vantle::system::error_code;
using vantle::system::generic_condition;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;
using vantle::system::set_or_throw;
using vantle::system::system_error;
using vantle::system::throws;

// Breaks the convention: writes into `ec` itself, which is `throws` when the
// caller passes nothing.
void reset_directly(error_code& ec = throws) { ec.clear(); }
void assign_directly(error_code& ec = throws) {
  ec = make_error_code(generic_condition::io_error);
}

TEST(throws_guard, intact_throws_passes_the_check) {
  error_code ec;
  set_or_throw(ec, error_code(5, get_system_category()), "store");
  EXPECT_EQ(ec, error_code(5, get_system_category()));
  EXPECT_THROW(set_or_throw(throws, ec, "throw"), system_error);
  EXPECT_NO_THROW(set_or_throw(throws, error_code(), std::string("success")));
}

TEST(throws_guard, set_or_throw_stops_once_throws_was_overwritten) {
  const char* const expected = "throws was overwritten";
  EXPECT_DEATH(
      {
        reset_directly();
        error_code ec;
        set_or_throw(ec, error_code(), "after clear");
      },
      expected);
  EXPECT_DEATH(
      {
        assign_directly();
        set_or_throw(throws, error_code(), std::string("after assignment"));
      },
      expected);
  // A value that only looks like success: {0, generic category}.
  EXPECT_DEATH(
      {
        throws = error_code(0, get_generic_category());
        error_code ec;
        set_or_throw(ec, error_code(), "other category");
      },
      expected);
  // The death tests ran in child processes.
  EXPECT_EQ(throws, error_code(0, get_system_category()));
}

}  // namespace
