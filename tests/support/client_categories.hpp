// Copyright (c) 2026 The vantle-system developers.
// Categories as a client would write them, for the tests of comparisons.
// `Base` is error_category or a class derived from it.
#ifndef VANTLE_SYSTEM_TESTS_CLIENT_CATEGORIES_HPP
#define VANTLE_SYSTEM_TESTS_CLIENT_CATEGORIES_HPP

#include <vantle/system/error_code.hpp>

#include <string>

namespace vantle {
namespace system {
namespace testing {

// Changes its conditions through default_condition alone: even values stand
// for half their value in the generic category.
template <class Base = error_category>
class halving_category : public Base {
 public:
  const char* name() const noexcept override { return "halving"; }
  std::string message(int value) const override {
    return "halving " + std::to_string(value);
  }
  portable_condition default_condition(int value) const noexcept override {
    if (value % 2 == 0) {
      return portable_condition(value / 2, get_generic_category());
    }
    return portable_condition(value, this);
  }
};

// A category of conditions: its condition 1, "access", stands for the
// system code 5 and the generic value 13, through the operation that takes a
// code.
template <class Base = error_category>
class access_category : public Base {
 public:
  const char* name() const noexcept override { return "access"; }
  bool equivalent(const error_code& code,
                  int condition) const noexcept override {
    if (condition != 1) return error_category::equivalent(code, condition);
    return (code.category == &get_system_category() && code.value == 5) ||
           (code.category == &get_generic_category() && code.value == 13);
  }
  using error_category::equivalent;
};

}  // namespace testing
}  // namespace system
}  // namespace vantle

#endif  // VANTLE_SYSTEM_TESTS_CLIENT_CATEGORIES_HPP
