// Copyright (c) 2026 The vantle-system developers.
// The library's version; the build reads it from here.
#ifndef VANTLE_SYSTEM_VERSION_HPP
#define VANTLE_SYSTEM_VERSION_HPP

#define VANTLE_SYSTEM_VERSION_MAJOR 0
#define VANTLE_SYSTEM_VERSION_MINOR 1
#define VANTLE_SYSTEM_VERSION_PATCH 0
#define VANTLE_SYSTEM_VERSION_STRING "0.1.0"

#endif  // VANTLE_SYSTEM_VERSION_HPP
