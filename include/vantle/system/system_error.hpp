// Copyright (c) 2026 The vantle-system developers.
// The exception that carries an error_code, and the convention of `throws`.
//
// A function that can fail takes `error_code& ec = throws` and reports
// through set_or_throw: a caller that passes an error_code gets the result
// stored in it, a caller that passes nothing gets a system_error thrown.
//
//   void open_port(int port, error_code& ec = throws) {
//     if (port <= 0) {
//       set_or_throw(ec, make_error_code(generic_condition::invalid_argument),
//                    "open_port");
//       return;
//     }
//     set_or_throw(ec, error_code{}, "open_port");  // success
//   }
//
// Such a function writes into `ec` only through set_or_throw. `throws` is an
// ordinary, writable global: `ec.clear()` or `ec = ...` in a function called
// without an `ec` overwrites `throws` itself, for every thread, and every
// later call that should throw stores instead. In builds with assertions on
// (NDEBUG not defined), set_or_throw checks that `throws` still holds
// {0, system category} and stops the program when it does not.
#ifndef VANTLE_SYSTEM_SYSTEM_ERROR_HPP
#define VANTLE_SYSTEM_SYSTEM_ERROR_HPP

#include <vantle/system/error_code.hpp>

#include <cassert>
#include <stdexcept>
#include <string>

VANTLE_SYSTEM_MODULE_LOCAL_BEGIN

namespace vantle {
namespace system {

// An error_code thrown as an exception. what() is "<context>: <message>",
// or the code's message alone when the context is empty.
class VANTLE_SYSTEM_EXCEPTION system_error : public std::runtime_error {
 public:
  system_error(const error_code& code, const std::string& context)
      : std::runtime_error(describe(code, context)), code_(code) {}
  system_error(const error_code& code, const char* context)
      : system_error(code, std::string(context != nullptr ? context : "")) {}
  explicit system_error(const error_code& code)
      : system_error(code, std::string()) {}

  // The code this exception carries.
  const error_code& code() const noexcept { return code_; }

 private:
  static std::string describe(const error_code& code,
                              const std::string& context) {
    return context.empty() ? code.message() : context + ": " + code.message();
  }

  error_code code_;
};

namespace detail {

// Whether `throws` still holds {0, system category}.
inline bool throws_is_intact() noexcept {
  return throws.value == 0 && throws.category == &get_system_category();
}

template <class Context>
inline void set_or_throw(error_code& ec, const error_code& code,
                         const Context& context) {
  assert(throws_is_intact() &&
         "vantle::system::throws was overwritten: a function wrote into its "
         "`ec` directly instead of through set_or_throw");
  if (&ec == &throws) {
    if (code) throw system_error(code, context);
    return;
  }
  ec = code;
}

}  // namespace detail

// Reports `code` to the caller that passed `ec`. When `ec` is `throws`
// itself, throws system_error(code, context) if `code` is an error and does
// nothing otherwise, so `throws` is never written; for any other `ec`,
// stores `code` in it, success included. With assertions on, first checks
// that nobody has overwritten `throws`.
inline void set_or_throw(error_code& ec, const error_code& code,
                         const char* context) {
  detail::set_or_throw(ec, code, context);
}
inline void set_or_throw(error_code& ec, const error_code& code,
                         const std::string& context) {
  detail::set_or_throw(ec, code, context);
}

}  // namespace system
}  // namespace vantle

VANTLE_SYSTEM_MODULE_LOCAL_END

#endif  // VANTLE_SYSTEM_SYSTEM_ERROR_HPP
