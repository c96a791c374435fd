// Copyright (c) 2026 The vantle-system developers.
// A client program: every public header, against the library as a client
// finds it. Exits with 0 when the library behaves. With assertions on, as a
// client's debug build has them.
#undef NDEBUG
#include <vantle/system/error_code.hpp>
#include <vantle/system/generic_condition.hpp>
#include <vantle/system/std_interop.hpp>
#include <vantle/system/system_error.hpp>
#include <vantle/system/version.hpp>
#include <vantle/system/windows_status.hpp>

#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>
#include <unordered_set>

#if defined(VANTLE_SYSTEM_STATIC) != CONSUMER_EXPECTS_STATIC
#error "VANTLE_SYSTEM_STATIC does not say what the library is"
#endif

#if CONSUMER_HAS_MODULE
// The client's own shared library (module.cpp), which links the library too.
#include "module.hpp"
#endif

// A program's own types that hold the library's, at namespace scope as a
// program has them: the headers leave their types as visible as these (GCC
// warns of a visible class with a hidden field or base, and -Werror stops).
struct consumer_result {
  int count;
  vantle::system::error_code code;
  std::unordered_set<vantle::system::portable_condition> seen;
};

class consumer_category final : public vantle::system::error_category {
 public:
  const char* name() const noexcept override { return "consumer"; }
  std::string message(int) const override { return "consumer"; }
};

namespace {

int failures = 0;

// A static initialiser of the program's own that follows the convention: it
// finds `throws` set already, whether the library's initialisers ran first
// (the shared library) or not (the static one, linked after this file).
const bool throws_set_for_static_initialisers = [] {
  using namespace vantle::system;
  error_code ec;
  set_or_throw(ec, error_code(), "static initialiser");
  return throws == error_code(0, get_system_category());
}();

void check(bool ok, const char* what) {
  if (!ok) {
    std::printf("failed: %s\n", what);
    ++failures;
  }
}

}  // namespace

int main() {
  using namespace vantle::system;

  const error_code denied(5, get_system_category());
  check(denied == generic_condition::permission_denied,
        "system 5 is permission_denied");
  check(to_std(denied) == std::errc::permission_denied,
        "std: system 5 is permission_denied");
  check(throws.category == &get_system_category() && throws.value == 0,
        "throws is success in the system category");
  check(throws_set_for_static_initialisers,
        "throws is success in the system category in static initialisers");
  try {
    set_or_throw(throws, denied, "consumer");
    check(false, "set_or_throw throws for throws");
  } catch (const system_error& e) {
    check(e.code() == denied, "the exception carries the code");
    std::printf("vantle_system %s: %s\n", VANTLE_SYSTEM_VERSION_STRING,
                e.what());
  }
  const consumer_category own;
  consumer_result result{1, error_code(7, own), {}};
  result.seen.insert(result.code.default_condition());
  check(result.seen.count(portable_condition(7, own)) == 1 &&
            result.code.message() == "consumer",
        "a category of the program's own");
  // The companion module, found beside the library.
  const error_code hr_denied =
      make_hresult_code(static_cast<std::int32_t>(0x80070005u));
  check(hr_denied == generic_condition::permission_denied,
        "E_ACCESSDENIED is permission_denied");
  check(std::string(get_ntstatus_category().name()) == "ntstatus",
        "the ntstatus category's name");
  check(hr_denied.message() == denied.message(),
        "E_ACCESSDENIED has the text of system 5");
  check(make_error_code(generic_condition::permission_denied) ==
            error_code(13, get_generic_category()),
        "make_error_code(permission_denied) is {13, generic category}");
  check(make_portable_condition(generic_condition::permission_denied) ==
            portable_condition(13, get_generic_category()),
        "make_portable_condition(permission_denied) is {13, generic "
        "category}");
  check(from_std(to_std(denied)) == denied, "from_std undoes to_std");
#if CONSUMER_HAS_MODULE
  // One copy of the categories per module that links a static library, so
  // a code of the client's shared library matches no condition of the
  // program's. Either way the headers' functions in the shared library work
  // with the categories and the `throws` it sees, whatever the program's.
  const error_category* module_category = consumer_module_system_category();
  check((module_category == &get_system_category()) != CONSUMER_EXPECTS_STATIC,
        "the client's shared library shares the categories of the shared "
        "library and has its own copy of the static one");
  check((error_code(5, *module_category) ==
         generic_condition::permission_denied) != CONSUMER_EXPECTS_STATIC,
        "system 5 of the client's shared library is permission_denied in the "
        "program only with the shared library");
  check(consumer_module_failures() == 0,
        "the client's shared library's own checks");
  try {
    consumer_module_fail();
    check(false,
          "a call without an ec in the client's shared library throws "
          "(it stored the code instead)");
  } catch (const system_error& e) {
    check(e.code() == error_code(5, *module_category),
          "the exception from the client's shared library carries its code");
  } catch (...) {
    check(false,
          "the exception from the client's shared library is caught as "
          "vantle::system::system_error");
  }
  check(consumer_module_failures() == 0,
        "the client's shared library's own checks, after its call without "
        "an ec");
#endif
  check(throws == error_code(0, get_system_category()),
        "throws is still success in the system category");
  return failures == 0 ? 0 : 1;
}
