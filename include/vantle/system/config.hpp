// Copyright (c) 2026 The vantle-system developers.
// VANTLE_SYSTEM_API marks the module's three exported declarations.
//
// On Linux the library is built with hidden visibility and the marked
// declarations alone are visible. On Windows the module-definition file is the
// only export mechanism, so the library itself marks nothing, while clients see
// the import form (which `throws`, being data, needs). VANTLE_SYSTEM_STATIC is
// for builds that compile the library's source straight into a program.
#ifndef VANTLE_SYSTEM_CONFIG_HPP
#define VANTLE_SYSTEM_CONFIG_HPP

#if defined(VANTLE_SYSTEM_STATIC)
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

#endif  // VANTLE_SYSTEM_CONFIG_HPP
