// Copyright (c) 2026 The vantle-system developers.
// Error values and the categories that give them meaning.
//
// An error is an integer paired with the category that gives the integer its
// meaning. Two categories are built in: the generic category (portable,
// errno-style conditions) and the system category (Windows error codes).
//
//   using namespace vantle::system;
//   error_code ec{5, get_system_category()};  // ERROR_ACCESS_DENIED
//   if (ec == portable_condition{13, get_generic_category()})  // EACCES
//     std::puts(ec.message().c_str());
#ifndef VANTLE_SYSTEM_ERROR_CODE_HPP
#define VANTLE_SYSTEM_ERROR_CODE_HPP

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <type_traits>

#include <vantle/noncopyable.hpp>
#include <vantle/system/config.hpp>

VANTLE_SYSTEM_MODULE_LOCAL_BEGIN

namespace vantle {
namespace system {

class VANTLE_SYSTEM_TYPE error_category;
struct VANTLE_SYSTEM_TYPE portable_condition;

// Specialise as std::true_type for an enumeration whose values name
// conditions; `make_portable_condition(e)`, found by argument-dependent
// lookup, must then turn a value of it into its portable_condition without
// throwing. A `portable_condition` converts implicitly from such a value, so
// `ec == generic_condition::permission_denied` compares with the condition.
template <class Enum>
struct VANTLE_SYSTEM_TYPE is_condition_enum : std::false_type {};

// Specialise as std::true_type for an enumeration whose values are error
// codes; `make_error_code(e)`, found by argument-dependent lookup, must then
// turn a value of it into its error_code without throwing. An `error_code`
// converts implicitly from such a value: `error_code ec = my_errc::timeout;`.
// An enumeration is one kind or the other, not both.
template <class Enum>
struct VANTLE_SYSTEM_TYPE is_error_code_enum : std::false_type {};

// An error value and its category. A plain value: it owns nothing.
//
// `error_code{}` holds {0, no category}: no error, and a null `category`.
// Nothing in this library dereferences a null category; such a code is never
// equivalent to anything.
struct VANTLE_SYSTEM_TYPE error_code {
  std::int32_t value;
  const error_category* category;

  constexpr error_code() noexcept : value(0), category(nullptr) {}
  constexpr error_code(std::int32_t v, const error_category* c) noexcept
      : value(v), category(c) {}
  constexpr error_code(std::int32_t v, const error_category& c) noexcept
      : value(v), category(&c) {}

  // The code that an error code enumeration's value names (see
  // is_error_code_enum).
  template <class Enum, typename std::enable_if<is_error_code_enum<Enum>::value,
                                                int>::type = 0>
  VANTLE_SYSTEM_LOCAL error_code(Enum e) noexcept
      : error_code(make_error_code(e)) {}

  // Makes this {v, c}.
  constexpr void assign(std::int32_t v, const error_category& c) noexcept {
    value = v;
    category = &c;
  }

  // Makes this `error_code{}`: {0, no category}.
  constexpr void clear() noexcept {
    value = 0;
    category = nullptr;
  }

  // The category's text for `value`; "Unknown error" without a category.
  std::string message() const;

  // The category's portable condition for `value`; {value, no category}
  // without a category.
  portable_condition default_condition() const noexcept;

  // True when `value` is not 0, whatever the category.
  constexpr explicit operator bool() const noexcept { return value != 0; }
};

// The category-independent side of a comparison, as `default_condition`
// produces it. Same two fields, same order as `error_code`; `{}` likewise
// holds {0, no category}.
struct VANTLE_SYSTEM_TYPE portable_condition {
  std::int32_t value;
  const error_category* category;

  constexpr portable_condition() noexcept : value(0), category(nullptr) {}
  constexpr portable_condition(std::int32_t v, const error_category* c) noexcept
      : value(v), category(c) {}
  constexpr portable_condition(std::int32_t v, const error_category& c) noexcept
      : value(v), category(&c) {}

  // The condition that a condition enumeration's value names (see
  // is_condition_enum).
  template <class Enum, typename std::enable_if<is_condition_enum<Enum>::value,
                                                int>::type = 0>
  VANTLE_SYSTEM_LOCAL portable_condition(Enum e) noexcept
      : portable_condition(make_portable_condition(e)) {}

  // Makes this {v, c}.
  constexpr void assign(std::int32_t v, const error_category& c) noexcept {
    value = v;
    category = &c;
  }

  // Makes this `portable_condition{}`: {0, no category}.
  constexpr void clear() noexcept {
    value = 0;
    category = nullptr;
  }

  // The category's text for `value`; "Unknown error" without a category.
  std::string message() const;

  // True when `value` is not 0, whatever the category.
  constexpr explicit operator bool() const noexcept { return value != 0; }
};

// Marks the base bodies of the two equivalent operations. Seeing no other
// body of them in a translation unit, GCC guesses that a call through
// error_category lands on the base's own, and tests for that before every
// call; a built-in category's dispatch table never holds a client's copy of
// the base body, so on every comparison the guess fails and costs a test and
// two jumps per call. noipa keeps the bodies out of that guess (and out of
// inlining into a caller that names them); nothing else changes. Only a
// compiler that knows the attribute gets it (GCC 8 and later; not clang, nor
// GCC 7, which would warn on every include), under its reserved spelling, so
// that a client's macro named noipa cannot change it.
#if defined(__GNUC__) && !defined(__clang__) && defined(__has_attribute)
#if __has_attribute(__noipa__)
#define VANTLE_SYSTEM_NOT_GUESSED __attribute__((__noipa__))
#endif
#endif
#ifndef VANTLE_SYSTEM_NOT_GUESSED
#define VANTLE_SYSTEM_NOT_GUESSED
#endif

// The polymorphic base of every category. A category is identified by its
// address alone. Every operation has a body here, so a client can derive a
// category of its own; a category changes which conditions its codes are
// equivalent to by overriding `default_condition` alone.
//
// The order of the virtual operations is part of the interface that client
// code is compiled against: do not reorder them.
class VANTLE_SYSTEM_TYPE error_category : public noncopyable_::noncopyable {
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
  VANTLE_SYSTEM_NOT_GUESSED virtual bool equivalent(
      const error_code& code, int condition) const noexcept {
    return code.category == this && code.value == condition;
  }

  // Whether `default_condition(code)` equals `condition`: category address
  // first, then value.
  VANTLE_SYSTEM_NOT_GUESSED virtual bool equivalent(
      int code, const portable_condition& condition) const noexcept {
    // A condition without a category is equivalent to nothing, whatever a
    // client's default_condition returns.
    const portable_condition mapped = default_condition(code);
    return mapped.category == condition.category &&
           mapped.value == condition.value && condition.category != nullptr;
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
// writes to it after load; neither should anyone else. It is a writable
// global: a function that writes into its `ec` directly (`ec.clear()`,
// `ec = ...`) instead of through set_or_throw overwrites it for every thread
// when called without an `ec` (see system_error.hpp).
extern VANTLE_SYSTEM_API error_code throws;

// ---------------------------------------------------------------------------
// Operations on the value types

inline std::string error_code::message() const {
  return category != nullptr ? category->message(value)
                             : std::string("Unknown error");
}

inline portable_condition error_code::default_condition() const noexcept {
  return category != nullptr ? category->default_condition(value)
                             : portable_condition(value, nullptr);
}

inline std::string portable_condition::message() const {
  return category != nullptr ? category->message(value)
                             : std::string("Unknown error");
}

// Equal when both the category address and the value are equal.
constexpr bool operator==(const error_code& a, const error_code& b) noexcept {
  return a.category == b.category && a.value == b.value;
}
constexpr bool operator!=(const error_code& a, const error_code& b) noexcept {
  return !(a == b);
}
constexpr bool operator==(const portable_condition& a,
                          const portable_condition& b) noexcept {
  return a.category == b.category && a.value == b.value;
}
constexpr bool operator!=(const portable_condition& a,
                          const portable_condition& b) noexcept {
  return !(a == b);
}

// Ordered by category address (a total order, as std::less gives it), then
// by value: the order of keys in std::map and std::set.
constexpr bool operator<(const error_code& a, const error_code& b) noexcept {
  return std::less<const error_category*>()(a.category, b.category) ||
         (a.category == b.category && a.value < b.value);
}
constexpr bool operator<(const portable_condition& a,
                         const portable_condition& b) noexcept {
  return std::less<const error_category*>()(a.category, b.category) ||
         (a.category == b.category && a.value < b.value);
}

// The other orderings, consistent with `<`.
constexpr bool operator>(const error_code& a, const error_code& b) noexcept {
  return b < a;
}
constexpr bool operator<=(const error_code& a, const error_code& b) noexcept {
  return !(b < a);
}
constexpr bool operator>=(const error_code& a, const error_code& b) noexcept {
  return !(a < b);
}
constexpr bool operator>(const portable_condition& a,
                         const portable_condition& b) noexcept {
  return b < a;
}
constexpr bool operator<=(const portable_condition& a,
                          const portable_condition& b) noexcept {
  return !(b < a);
}
constexpr bool operator>=(const portable_condition& a,
                          const portable_condition& b) noexcept {
  return !(a < b);
}

// Whether `code` stands for `condition`: asks the code's category first, then
// the condition's, as the standard facility does. A null category is not
// asked, so a code or condition without one matches nothing.
inline bool operator==(const error_code& code,
                       const portable_condition& condition) noexcept {
  return (code.category != nullptr &&
          code.category->equivalent(code.value, condition)) ||
         (condition.category != nullptr &&
          condition.category->equivalent(code, condition.value));
}
inline bool operator==(const portable_condition& condition,
                       const error_code& code) noexcept {
  return code == condition;
}
inline bool operator!=(const error_code& code,
                       const portable_condition& condition) noexcept {
  return !(code == condition);
}
inline bool operator!=(const portable_condition& condition,
                       const error_code& code) noexcept {
  return !(code == condition);
}

// Writes `<category name>:<value>`, e.g. "system:5"; "null" stands for a
// missing category. Needs <ostream> where it is used.
template <class Char, class Traits>
std::basic_ostream<Char, Traits>& operator<<(
    std::basic_ostream<Char, Traits>& out, const error_code& code) {
  return out << (code.category != nullptr ? code.category->name() : "null")
             << ':' << code.value;
}
template <class Char, class Traits>
std::basic_ostream<Char, Traits>& operator<<(
    std::basic_ostream<Char, Traits>& out,
    const portable_condition& condition) {
  return out << (condition.category != nullptr ? condition.category->name()
                                               : "null")
             << ':' << condition.value;
}

}  // namespace system
}  // namespace vantle

namespace std {

// Hashes that agree with the equality of the value types.
template <>
struct VANTLE_SYSTEM_TYPE hash<vantle::system::error_code> {
  std::size_t operator()(
      const vantle::system::error_code& code) const noexcept {
    const std::size_t h =
        std::hash<const vantle::system::error_category*>()(code.category);
    return h ^ (std::hash<std::int32_t>()(code.value) + 0x9e3779b9u + (h << 6) +
                (h >> 2));
  }
};

template <>
struct VANTLE_SYSTEM_TYPE hash<vantle::system::portable_condition> {
  std::size_t operator()(
      const vantle::system::portable_condition& condition) const noexcept {
    return std::hash<vantle::system::error_code>()(
        vantle::system::error_code(condition.value, condition.category));
  }
};

}  // namespace std

VANTLE_SYSTEM_MODULE_LOCAL_END

#endif  // VANTLE_SYSTEM_ERROR_CODE_HPP
