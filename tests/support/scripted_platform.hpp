// Copyright (c) 2026 The vantle-system developers.
// A scripted platform layer: the library's real source, linked with this in
// place of the platform's, hands out exactly the texts a test chooses and
// counts what it acquires and releases.
#ifndef VANTLE_SYSTEM_TESTS_SCRIPTED_PLATFORM_HPP
#define VANTLE_SYSTEM_TESTS_SCRIPTED_PLATFORM_HPP

#include <string>

namespace vantle {
namespace system {
namespace scripted {

// What the system message source answers, for every code.
void set_system_text(const std::string& text);  // this text (up to a NUL)
void set_no_system_text();                      // no text at all

// What the runtime's error text source answers, for every value.
void set_runtime_text(const std::string& text);
void set_no_runtime_text();

// Number of system buffers handed out and given back since the last reset;
// `mismatched_releases` counts releases of buffers that were never handed out
// or were given back twice.
struct counts {
  int acquired;
  int released;
  int mismatched_releases;
  unsigned last_code;  // the code of the last request
};
counts system_counts();
void reset();

}  // namespace scripted
}  // namespace system
}  // namespace vantle

#endif  // VANTLE_SYSTEM_TESTS_SCRIPTED_PLATFORM_HPP
