// Copyright (c) 2026 The vantle-system developers.
// Error values and the categories that give them meaning.
//
// An error is an integer paired with the category that gives the integer its
// meaning. Two categories are built in: the generic category (portable,
// errno-style conditions) and the system category (Windows error codes).
//
//   using namespace vantle::system;
//   error_code ec{5, &get_system_category()};  // ERROR_ACCESS_DENIED
//   portable_condition denied{13, &get_generic_category()};  // EACCES
//   if (ec.category->equivalent(ec.value, denied))
//     std::puts(ec.category->message(ec.value).c_str());
#ifndef VANTLE_SYSTEM_ERROR_CODE_HPP
#define VANTLE_SYSTEM_ERROR_CODE_HPP

#include <cstdint>
#include <string>

#include <vantle/noncopyable.hpp>
#include <vantle/system/config.hpp>

namespace vantle {
namespace system {

class error_category;

// An error value and its category. A plain value: it owns nothing.
//
// `error_code{}` holds {0, no category}: no error, and a null `category`.
// Nothing in this library dereferences a null category; such a code is never
// equivalent to anything.
struct error_code {
  std::int32_t value;
  const error_category* category;

  constexpr error_code() noexcept : value(0), category(nullptr) {}
  constexpr error_code(std::int32_t v, const error_category* c) noexcept
      : value(v), category(c) {}
  constexpr error_code(std::int32_t v, const error_category& c) noexcept
      : value(v), category(&c) {}
};

// The category-independent side of a comparison, as `default_condition`
// produces it. Same two fields, same order as `error_code`; `{}` likewise
// holds {0, no category}.
struct portable_condition {
  std::int32_t value;
  const error_category* category;

  constexpr portable_condition() noexcept : value(0), category(nullptr) {}
  constexpr portable_condition(std::int32_t v, const error_category* c) noexcept
      : value(v), category(c) {}
  constexpr portable_condition(std::int32_t v, const error_category& c) noexcept
      : value(v), category(&c) {}
};

// The polymorphic base of every category. A category is identified by its
// address alone. Every operation has a body here, so a client can derive a
// category of its own; a category changes which conditions its codes are
// equivalent to by overriding `default_condition` alone.
//
// The order of the virtual operations is part of the interface that client
// code is compiled against: do not reorder them.
class error_category : public noncopyable_::noncopyable {
 public:
  constexpr error_category() noexcept = default;

  virtual ~error_category() {}

  // The category's name: static text that lives as long as the module.
  virtual const char* name() const noexcept {
    static constexpr char text[] = "error: should never be called";
    return text;
  }

  // The text for `value`, as a new string owned by the caller. Throws
  // std::bad_alloc when the string cannot be built.
  virtual std::string message(int value) const {
    (void)value;
    static const std::string text("error: should never be called");
    return text;
  }

  // The portable condition that `value` stands for: {value, this category}.
  virtual portable_condition default_condition(int value) const noexcept {
    return portable_condition(value, this);
  }

  // Whether `code` is {condition, this category}.
  virtual bool equivalent(const error_code& code,
                          int condition) const noexcept {
    return code.category == this && code.value == condition;
  }

  // Whether `default_condition(code)` equals `condition`: category address
  // first, then value.
  virtual bool equivalent(int code,
                          const portable_condition& condition) const noexcept {
    const portable_condition mapped = default_condition(code);
    return mapped.category == condition.category &&
           mapped.value == condition.value;
  }
};

// The generic category, named "generic": errno-style condition values, with
// the runtime library's texts. The same object on every call.
VANTLE_SYSTEM_API const error_category& get_generic_category() noexcept;

// The system category, named "system": Windows error codes, with the
// operating system's texts. The same object on every call.
VANTLE_SYSTEM_API const error_category& get_system_category() noexcept;

// {0, system category} from load on. Pass it by reference to ask a function
// to throw instead of reporting through an `error_code&`. The library never
// writes to it after load; neither should anyone else.
extern VANTLE_SYSTEM_API error_code throws;

}  // namespace system
}  // namespace vantle

#endif  // VANTLE_SYSTEM_ERROR_CODE_HPP
