// Copyright (c) 2026 The vantle-system developers.
// What the client's own shared library (module.cpp) gives the program.
#ifndef CONSUMER_MODULE_HPP
#define CONSUMER_MODULE_HPP

#include <vantle/system/error_code.hpp>

#if defined(_WIN32) && defined(CONSUMER_MODULE_BUILDING)
#define CONSUMER_MODULE_API __declspec(dllexport)
#elif defined(_WIN32)
#define CONSUMER_MODULE_API __declspec(dllimport)
#else
#define CONSUMER_MODULE_API __attribute__((visibility("default")))
#endif

// The system category as the shared library sees it.
CONSUMER_MODULE_API const vantle::system::error_category*
consumer_module_system_category();

// Calls a function of the shared library's own that follows the convention,
// without an `ec`: it fails with {5, system category}, so this throws
// vantle::system::system_error.
CONSUMER_MODULE_API void consumer_module_fail();

// The shared library's checks of the headers' functions against its own view
// of the library; prints each failure and returns how many there were.
CONSUMER_MODULE_API int consumer_module_failures();

#endif  // CONSUMER_MODULE_HPP
