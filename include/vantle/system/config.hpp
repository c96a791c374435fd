// Copyright (c) 2026 The vantle-system developers.
// VANTLE_SYSTEM_API marks the module's three exported declarations.
//
// On Linux the library is built with hidden visibility and the marked
// declarations alone are visible. On Windows the module-definition file is the
// only export mechanism, so the library itself marks nothing, while clients see
// the import form (which `throws`, being data, needs). VANTLE_SYSTEM_STATIC is
// for the static library (whose CMake target and vantle_system.pc define it
// for their users) and for builds that compile the library's source straight
// into a program.
//
// A static library is a copy of its own in every module (program or shared
// library) that links it, and so must be everything of the headers that
// works with that copy: an inline function of default visibility, emitted in
// two ELF modules, binds to one of them in both (the program's, usually), and
// a shared library's set_or_throw then compares with the program's `throws`.
// In a static build with GCC or clang outside Windows, each public header
// therefore wraps its declarations in VANTLE_SYSTEM_MODULE_LOCAL_BEGIN and
// VANTLE_SYSTEM_MODULE_LOCAL_END, which make them hidden, and
// VANTLE_SYSTEM_API is hidden too. The headers' standard includes stay
// outside those. The value types and the category base, which a program puts
// in classes of its own (as a field, a base, a container's element), stay
// visible there, marked VANTLE_SYSTEM_TYPE, since GCC warns of a visible
// class with a hidden field or base; none of their functions works with a
// module's own copy but the conversions from an enumeration, which are
// marked VANTLE_SYSTEM_LOCAL. The adapters of std_interop.hpp stay hidden,
// dispatch tables and all, since theirs do. VANTLE_SYSTEM_EXCEPTION keeps an
// exception class visible there (and in a client compiled with
// -fvisibility=hidden), so that its type_info is one object for all modules and
// a system_error thrown in a shared library is caught as one in the program
// also by a runtime that compares type_info by address (libstdc++ compares the
// names).
#ifndef VANTLE_SYSTEM_CONFIG_HPP
#define VANTLE_SYSTEM_CONFIG_HPP

#if defined(VANTLE_SYSTEM_STATIC) && !defined(_WIN32) && \
    !defined(__CYGWIN__) && defined(__GNUC__)
#define VANTLE_SYSTEM_MODULE_LOCAL 1
#endif

#if defined(VANTLE_SYSTEM_MODULE_LOCAL)
#define VANTLE_SYSTEM_API __attribute__((visibility("hidden")))
#elif defined(VANTLE_SYSTEM_STATIC)
#define VANTLE_SYSTEM_API
#elif defined(_WIN32)
#if defined(VANTLE_SYSTEM_BUILDING)
#define VANTLE_SYSTEM_API
#else
#define VANTLE_SYSTEM_API __declspec(dllimport)
#endif
#else
#define VANTLE_SYSTEM_API __attribute__((visibility("default")))
#endif

#if defined(VANTLE_SYSTEM_MODULE_LOCAL)
#define VANTLE_SYSTEM_MODULE_LOCAL_BEGIN _Pragma("GCC visibility push(hidden)")
#define VANTLE_SYSTEM_MODULE_LOCAL_END _Pragma("GCC visibility pop")
#define VANTLE_SYSTEM_TYPE __attribute__((visibility("default")))
#define VANTLE_SYSTEM_LOCAL __attribute__((visibility("hidden")))
#else
#define VANTLE_SYSTEM_MODULE_LOCAL_BEGIN
#define VANTLE_SYSTEM_MODULE_LOCAL_END
#define VANTLE_SYSTEM_TYPE
#define VANTLE_SYSTEM_LOCAL
#endif

#if defined(__GNUC__) && !defined(_WIN32) && !defined(__CYGWIN__)
#define VANTLE_SYSTEM_EXCEPTION __attribute__((visibility("default")))
#else
#define VANTLE_SYSTEM_EXCEPTION
#endif

// The categories hand out std::string values built by the library, through
// their dispatch tables: a client must use the library's C++ runtime, with
// the same std::string. The build records the library's runtime in
// runtime_abi.hpp (installed with these headers); a client of another one
// does not compile. A copy of the headers without that file (the library's
// source compiled into a program) has nothing to compare with.
#include <cstddef>  // the standard library's configuration macros

#if defined(__has_include)
#if __has_include(<vantle/system/detail/runtime_abi.hpp>)
#include <vantle/system/detail/runtime_abi.hpp>
#endif
#endif

#if defined(VANTLE_SYSTEM_BUILT_RUNTIME)
#if defined(__GLIBCXX__) && _GLIBCXX_USE_CXX11_ABI
#define VANTLE_SYSTEM_CLIENT_RUNTIME 1
#elif defined(__GLIBCXX__)
#define VANTLE_SYSTEM_CLIENT_RUNTIME 2
#elif defined(_LIBCPP_VERSION)
#define VANTLE_SYSTEM_CLIENT_RUNTIME 3
#else
#define VANTLE_SYSTEM_CLIENT_RUNTIME 0
#endif
#if VANTLE_SYSTEM_CLIENT_RUNTIME != VANTLE_SYSTEM_BUILT_RUNTIME
#error \
    "vantle_system was built against another C++ runtime ABI than this program's (see VANTLE_SYSTEM_BUILT_RUNTIME in vantle/system/detail/runtime_abi.hpp): std::string would not be the library's. Compile with the library's standard library and _GLIBCXX_USE_CXX11_ABI setting."
#endif
#endif

#endif  // VANTLE_SYSTEM_CONFIG_HPP
