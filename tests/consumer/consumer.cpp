// Copyright (c) 2026 The vantle-system developers.
// A client program: every public header, against the library as a client
// finds it. Exits with 0 when the library behaves.
#include <vantle/system/error_code.hpp>
#include <vantle/system/generic_condition.hpp>
#include <vantle/system/std_interop.hpp>
#include <vantle/system/system_error.hpp>
#include <vantle/system/version.hpp>

#include <cstdio>
#include <system_error>

#if defined(VANTLE_SYSTEM_STATIC) != CONSUMER_EXPECTS_STATIC
#error "VANTLE_SYSTEM_STATIC does not say what the library is"
#endif

namespace {

int failures = 0;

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
  try {
    set_or_throw(throws, denied, "consumer");
    check(false, "set_or_throw throws for throws");
  } catch (const system_error& e) {
    check(e.code() == denied, "the exception carries the code");
    std::printf("vantle_system %s: %s\n", VANTLE_SYSTEM_VERSION_STRING,
                e.what());
  }
  return failures == 0 ? 0 : 1;
}
