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
#ifndef VANTLE_SYSTEM_SYSTEM_ERROR_HPP
#define VANTLE_SYSTEM_SYSTEM_ERROR_HPP

#include <vantle/system/error_code.hpp>

#include <stdexcept>
#include <string>

namespace vantle {
namespace system {

// An error_code thrown as an exception. what() is "<context>: <message>",
// or the code's message alone when the context is empty.
class system_error : public std::runtime_error {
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

// Reports `code` to the caller that passed `ec`. When `ec` is `throws`
// itself, throws system_error(code, context) if `code` is an error and does
// nothing otherwise, so `throws` is never written; for any other `ec`,
// stores `code` in it, success included.
inline void set_or_throw(error_code& ec, const error_code& code,
                         const char* context) {
  if (&ec == &throws) {
    if (code) throw system_error(code, context);
    return;
  }
  ec = code;
}

}  // namespace system
}  // namespace vantle

#endif  // VANTLE_SYSTEM_SYSTEM_ERROR_HPP
