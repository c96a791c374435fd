// Copyright (c) 2026 The vantle-system developers.
// The thin layer between the library and the platform it runs on: where the
// texts of the two built-in categories come from. One implementation is built
// into the module: FormatMessageA and strerror on Windows, the project's own
// text table and strerror_r elsewhere. Tests link the library's source with a
// scripted implementation instead.
#ifndef VANTLE_SYSTEM_SRC_PLATFORM_HPP
#define VANTLE_SYSTEM_SRC_PLATFORM_HPP

#include <cstddef>
#include <cstdint>

namespace vantle {
namespace system {
namespace detail {

// The operating system's text for `code`, as a NUL-terminated narrow text in
// a buffer that the caller gives back through release_system_message, or null
// when the system has no text for it.
const char* acquire_system_message(std::uint32_t code) noexcept;

// Gives back a buffer that acquire_system_message returned.
void release_system_message(const char* text) noexcept;
// Both leave the calling thread's last-error value (GetLastError on Windows)
// as they found it.

// The runtime library's text for the errno-style `value`, or null when the
// runtime has none. `buffer` (of `size` bytes) may be used to hold the text;
// the result stays valid until the calling thread calls again.
const char* runtime_error_text(int value, char* buffer,
                               std::size_t size) noexcept;

// Size of the buffer that runtime_error_text is given.
constexpr std::size_t runtime_error_text_size = 256;

}  // namespace detail
}  // namespace system
}  // namespace vantle

#endif  // VANTLE_SYSTEM_SRC_PLATFORM_HPP
