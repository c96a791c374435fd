// Copyright (c) 2026 The vantle-system developers.
// Conversions to the standard facility: std::error_code and
// std::error_condition.
//
//   std::error_code sc = to_std(error_code{5, get_system_category()});
//   sc == std::errc::permission_denied;  // true, on every host
//
// Each category of this library is stood for by one std::error_category, its
// adapter (`std_category`): its name() and message() are the category's own,
// and comparisons go through the category's operations.
//
// Which adapter stands for which category:
// - the generic and the system category: one adapter each, a function-local
//   static of this header;
// - a category of your own: derive it from `std_convertible_category`
//   instead of `error_category`; its adapter is part of the category object
//   and lives exactly as long as it;
// - no category (a null `category`): one adapter named "null", whose values
//   are equivalent to nothing.
// Converting a value of any other category throws std::invalid_argument.
//
// Adapters are compared by address, like every std::error_category. A module
// gets its own copy of the header's adapters on Windows (each DLL and
// executable), and on other systems when it links the static library (whose
// headers hide their declarations in each module) or hides its inline
// functions; two
// std::error_code values converted from the same code in two such modules
// are then unequal, while their comparisons with conditions still agree.
//
// Generic condition values are translated to the host's errno numbers by
// their names (see generic_condition): {13, generic} becomes
// std::errc::permission_denied and {38, generic} std::errc::filename_too_long
// (36 on Linux). The library's own numbers become the std::errc of the same
// name (9930 operation_would_block, 9909 connection_reset, ...), and 9927,
// the aborted operation, becomes std::errc::operation_canceled. A generic
// value without a name has no host counterpart: it stays in the generic
// category's adapter, as {value, adapter}, and matches no std::errc.
// Where the host gives two names one number (EAGAIN and EWOULDBLOCK on
// Linux), a converted code matches both.
#ifndef VANTLE_SYSTEM_STD_INTEROP_HPP
#define VANTLE_SYSTEM_STD_INTEROP_HPP

#include <vantle/system/detail/host_conditions.hpp>
#include <vantle/system/error_code.hpp>
#include <vantle/system/generic_condition.hpp>

#include <stdexcept>
#include <string>
#include <system_error>

VANTLE_SYSTEM_MODULE_LOCAL_BEGIN

namespace vantle {
namespace system {

// The std::error_category that stands for one category of this library.
class std_category final : public std::error_category {
 public:
  // (Inside this class, a plain `error_category` is std::error_category.)

  // The adapter for `category`; null stands for no category.
  constexpr explicit std_category(
      const vantle::system::error_category* category) noexcept
      : category_(category) {}

  // The category this adapter stands for; null for no category.
  const vantle::system::error_category* category() const noexcept {
    return category_;
  }

  // The category's name; "null" without a category.
  const char* name() const noexcept override {
    return category_ != nullptr ? category_->name() : "null";
  }

  // The category's text for `value`.
  std::string message(int value) const override {
    return error_code(value, category_).message();
  }

  // The category's default_condition for `value`, translated.
  std::error_condition default_error_condition(
      int value) const noexcept override;

  // Whether the category says `code` stands for `condition`.
  bool equivalent(
      int code, const std::error_condition& condition) const noexcept override;

  // Whether `code` stands for {condition, the category}.
  bool equivalent(const std::error_code& code,
                  int condition) const noexcept override;

 private:
  const vantle::system::error_category* category_;
};

// Base for a category of your own that converts to the standard facility:
// derive from it instead of error_category. It holds the category's adapter.
class std_convertible_category : public error_category {
 public:
  constexpr std_convertible_category() noexcept : adapter_(this) {}

  // This category's adapter.
  const std_category& std_adapter() const noexcept { return adapter_; }

 private:
  std_category adapter_;
};

namespace detail {

inline const std_category& null_std_category() noexcept {
  static const std_category adapter(nullptr);
  return adapter;
}

inline const std_category& generic_std_category() noexcept {
  static const std_category adapter(&get_generic_category());
  return adapter;
}

inline const std_category& system_std_category() noexcept {
  static const std_category adapter(&get_system_category());
  return adapter;
}

// The adapter for `category`, or null when it has none.
inline const std_category* find_std_category(
    const error_category* category) noexcept {
  if (category == nullptr) return &null_std_category();
  if (category == &get_generic_category()) return &generic_std_category();
  if (category == &get_system_category()) return &system_std_category();
  if (const auto* own =
          dynamic_cast<const std_convertible_category*>(category)) {
    return &own->std_adapter();
  }
  return nullptr;
}

inline const std_category& require_std_category(
    const error_category* category) {
  const std_category* adapter = find_std_category(category);
  if (adapter == nullptr) {
    throw std::invalid_argument(std::string("vantle::system: category \"") +
                                category->name() +
                                "\" has no std::error_category; derive it from "
                                "std_convertible_category");
  }
  return *adapter;
}

// `condition` for the standard facility; a condition in a category without
// an adapter becomes one of the null adapter.
inline std::error_condition std_condition(
    const portable_condition& condition) noexcept {
  if (condition.category == &get_generic_category()) {
    if (condition.value == 0) {
      return std::error_condition(0, std::generic_category());
    }
    for (const host_condition_row& row : host_conditions) {
      if (static_cast<int>(row.name) == condition.value) {
        return std::make_error_condition(row.host);
      }
    }
  }
  const std_category* adapter = find_std_category(condition.category);
  return std::error_condition(
      condition.value, adapter != nullptr ? *adapter : null_std_category());
}

}  // namespace detail

inline std::error_condition std_category::default_error_condition(
    int value) const noexcept {
  return detail::std_condition(
      error_code(value, category_).default_condition());
}

inline bool std_category::equivalent(
    int code, const std::error_condition& condition) const noexcept {
  if (category_ == nullptr) return false;
  if (const auto* other =
          dynamic_cast<const std_category*>(&condition.category())) {
    return other->category() != nullptr &&
           category_->equivalent(
               code, portable_condition(condition.value(), other->category()));
  }
  if (condition.category() == std::generic_category()) {
    // Every generic value whose host counterpart is this condition: on some
    // hosts two names share a number (EAGAIN and EWOULDBLOCK on Linux).
    if (condition.value() == 0) {
      return category_->equivalent(
          code, portable_condition(0, get_generic_category()));
    }
    for (const detail::host_condition_row& row : detail::host_conditions) {
      if (static_cast<int>(row.host) == condition.value() &&
          category_->equivalent(code,
                                portable_condition(static_cast<int>(row.name),
                                                   get_generic_category()))) {
        return true;
      }
    }
    return false;
  }
  return default_error_condition(code) == condition;
}

inline bool std_category::equivalent(const std::error_code& code,
                                     int condition) const noexcept {
  if (category_ == nullptr) return false;
  if (const auto* other = dynamic_cast<const std_category*>(&code.category())) {
    return category_->equivalent(error_code(code.value(), other->category()),
                                 condition);
  }
  // A code of another std category, through its own default condition.
  return code.default_error_condition() ==
         detail::std_condition(portable_condition(condition, category_));
}

// The adapter that stands for `category`. Throws std::invalid_argument for a
// category that has none.
inline const std_category& to_std(const error_category& category) {
  return detail::require_std_category(&category);
}

// `code` as a std::error_code of its category's adapter, with the same value.
// Throws std::invalid_argument for a category without an adapter.
inline std::error_code to_std(const error_code& code) {
  return std::error_code(code.value,
                         detail::require_std_category(code.category));
}

// `condition` as a std::error_condition: a generic condition with a host
// counterpart becomes the host's std::errc condition, any other condition
// keeps its value in its category's adapter. Throws std::invalid_argument
// for a category without an adapter.
inline std::error_condition to_std(const portable_condition& condition) {
  detail::require_std_category(condition.category);
  return detail::std_condition(condition);
}

// `code` as an error_code: the code that to_std made it from, for a code of
// one of this library's adapters; `error_code{}` for success (value 0) of any
// other category, `std::error_code{}` among them; for a host errno of
// std::generic_category(), the generic condition of the same name, the
// reverse of to_std (on Linux, EACCES 13 becomes {13, generic} and
// ENAMETOOLONG 36 becomes {38, generic}; where two names share a number, the
// first in generic_condition's order: EAGAIN, which is EWOULDBLOCK there,
// becomes resource_unavailable_try_again); and for a code of
// std::system_category(), what that category holds on the host: on Windows a
// Windows error code, which becomes the same code of the system category,
// elsewhere an errno, converted as std::generic_category()'s are. Throws
// std::invalid_argument for any other code: an errno without a name here, or
// another category's error.
inline error_code from_std(const std::error_code& code) {
  if (const auto* adapter =
          dynamic_cast<const std_category*>(&code.category())) {
    return error_code(code.value(), adapter->category());
  }
  if (code.value() == 0) return error_code();
#if defined(_WIN32)
  if (code.category() == std::system_category()) {
    return error_code(code.value(), get_system_category());
  }
  if (code.category() == std::generic_category()) {
#else
  if (code.category() == std::generic_category() ||
      code.category() == std::system_category()) {
#endif
    for (const detail::host_condition_row& row : detail::host_conditions) {
      if (static_cast<int>(row.host) == code.value()) {
        return error_code(static_cast<int>(row.name), get_generic_category());
      }
    }
    throw std::invalid_argument("vantle::system: errno " +
                                std::to_string(code.value()) +
                                " of std::" + code.category().name() +
                                "_category() has no generic condition here");
  }
  throw std::invalid_argument(std::string("vantle::system: category \"") +
                              code.category().name() +
                              "\" has no counterpart in this library");
}

}  // namespace system
}  // namespace vantle

VANTLE_SYSTEM_MODULE_LOCAL_END

#endif  // VANTLE_SYSTEM_STD_INTEROP_HPP
