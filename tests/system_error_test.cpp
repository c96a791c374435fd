// Copyright (c) 2026 The vantle-system developers.
// The exception that carries an error_code, and set_or_throw, which either
// stores into the caller's error_code or throws when it was given `throws`.
#include <vantle/system/system_error.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>

#include <vantle/system/generic_condition.hpp>

namespace {

using vantle::system::error_code;
using vantle::system::generic_condition;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;
using vantle::system::set_or_throw;
using vantle::system::system_error;
using vantle::system::throws;

// Checks the exception that wraps an error_code, and both ways set_or_throw can report a result.
// The helper parse_digit hands its outcome to set_or_throw, so the argument its caller passed
// decides whether a failure is stored or thrown. `throws` is one shared object used as the default
// argument, so the tests also read it back to show that these calls leave it unchanged.
static_assert(std::is_base_of<std::runtime_error, system_error>::value, "");

TEST(system_error, what_is_context_and_message_and_code_is_kept) {
  const error_code code(5, get_system_category());
  const system_error error(code, "opening the port");
  EXPECT_EQ(std::string(error.what()), "opening the port: " + code.message());
  EXPECT_EQ(error.code(), code);
  EXPECT_EQ(std::string(system_error(code, std::string("open")).what()),
            "open: " + code.message());
}

TEST(system_error, without_context_what_is_the_message_alone) {
  const error_code code(9930, get_generic_category());
  EXPECT_EQ(std::string(system_error(code).what()), code.message());
  // An empty or null context drops the ": " separator as well.
  EXPECT_EQ(std::string(system_error(code, "").what()), code.message());
  EXPECT_EQ(std::string(system_error(code, nullptr).what()), code.message());
  EXPECT_EQ(std::string(system_error(error_code()).what()), "Unknown error");
}

// A function that follows the convention.
int parse_digit(char c, error_code& ec = throws) {
  if (c < '0' || c > '9') {
    set_or_throw(ec, make_error_code(generic_condition::invalid_argument),
                 "parse_digit");
    // Reached only when the caller passed a code of its own; with `throws`, the call above has
    // already left by exception.
    return -1;
  }
  // Without this store, a reused `ec` would still hold the failure of an earlier call after a good
  // one.
  set_or_throw(ec, error_code(), "parse_digit");
  return c - '0';
}

TEST(system_error, set_or_throw_stores_into_a_callers_code) {
  error_code ec(7, get_system_category());
  EXPECT_EQ(parse_digit('x', ec), -1);
  EXPECT_EQ(ec, make_error_code(generic_condition::invalid_argument));
  EXPECT_EQ(parse_digit('4', ec), 4);
  EXPECT_EQ(ec, error_code());  // success is stored, too
}

TEST(system_error, set_or_throw_throws_for_throws_and_never_writes_it) {
  EXPECT_EQ(parse_digit('4'), 4);
  try {
    parse_digit('x');
    ADD_FAILURE() << "no exception";
  } catch (const system_error& e) {
    EXPECT_TRUE(e.code() == generic_condition::invalid_argument);
    EXPECT_EQ(std::string(e.what()), "parse_digit: " + e.code().message());
  }
  EXPECT_EQ(throws.value, 0);
  // A stored success would be error_code(), whose category is null, so finding the system category
  // here shows that the successful call wrote nothing.
  EXPECT_EQ(throws.category, &get_system_category());
}

TEST(system_error, set_or_throw_takes_a_string_context_too) {
  const std::string context = std::string("parse ") + "port";
  error_code ec;
  set_or_throw(ec, error_code(5, get_system_category()), context);
  EXPECT_EQ(ec, error_code(5, get_system_category()));
  try {
    set_or_throw(throws, ec, context);
    ADD_FAILURE() << "no exception";
  } catch (const system_error& e) {
    EXPECT_EQ(std::string(e.what()), "parse port: " + ec.message());
    EXPECT_EQ(e.code(), ec);
  }
  EXPECT_NO_THROW(set_or_throw(throws, error_code(), context));
}

TEST(system_error, a_copy_of_throws_is_an_ordinary_code) {
  // The copy has the same value and category as `throws`, yet receives the code instead of causing
  // a throw: what counts is which object was passed, not what it holds.
  error_code copy = throws;
  EXPECT_NO_THROW(
      set_or_throw(copy, error_code(5, get_system_category()), "copy"));
  EXPECT_EQ(copy, error_code(5, get_system_category()));
  EXPECT_EQ(throws.value, 0);
}

}  // namespace
