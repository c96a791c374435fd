// Copyright (c) 2026 The vantle-system developers.
// A shared library of the client's own (on Windows a DLL with its own
// DllMain) that links the library as the program does: against the shared
// library it uses the program's categories and `throws`, against the static
// one copies of its own, and the headers' functions it calls must then work
// with those copies, not with the program's. Compiled with the default
// visibility, as a client's shared library usually is. Assertions on, as in a
// client's debug build.
#undef NDEBUG
#define CONSUMER_MODULE_BUILDING 1
#include "module.hpp"

#include <vantle/system/generic_condition.hpp>
#include <vantle/system/std_interop.hpp>
#include <vantle/system/system_error.hpp>

#include <cstdio>
#include <system_error>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif

namespace {

using namespace vantle::system;

// A function of this library's own that follows the convention.
void refuse(error_code& ec = throws) {
  set_or_throw(ec, error_code(5, get_system_category()), "consumer module");
}

int failures = 0;

void check(bool ok, const char* what) {
  if (!ok) {
    std::printf("failed in the shared library: %s\n", what);
    ++failures;
  }
}

}  // namespace

const error_category* consumer_module_system_category() {
  return &get_system_category();
}

void consumer_module_fail() { refuse(); }

int consumer_module_failures() {
  failures = 0;
  check(throws.value == 0 && throws.category == &get_system_category(),
        "throws is success in the system category");
  error_code ec;
  refuse(ec);
  check(ec == error_code(5, get_system_category()),
        "a call with an ec stores the code in it");
  check(throws == error_code(0, get_system_category()),
        "a call with an ec leaves throws alone");
  check(make_error_code(generic_condition::permission_denied) ==
            error_code(13, get_generic_category()),
        "make_error_code(permission_denied) is {13, generic category}");
  check(make_portable_condition(generic_condition::permission_denied) ==
            portable_condition(13, get_generic_category()),
        "make_portable_condition(permission_denied) is {13, generic "
        "category}");
  const error_code denied(5, get_system_category());
  check(denied == generic_condition::permission_denied,
        "system 5 is permission_denied");
  try {
    const std::error_code converted = to_std(denied);
    check(converted == std::errc::permission_denied,
          "std: system 5 is permission_denied");
    check(from_std(converted) == denied, "from_std undoes to_std");
    check(
        to_std(make_portable_condition(generic_condition::permission_denied)) ==
            std::errc::permission_denied,
        "std: the condition permission_denied is std's");
  } catch (const std::exception& e) {
    std::printf("failed in the shared library: to_std or from_std threw: %s\n",
                e.what());
    ++failures;
  }
  return failures;
}
