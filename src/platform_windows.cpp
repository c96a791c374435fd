// Copyright (c) 2026 The vantle-system developers.
// The platform layer on Windows: the system's message tables through
// FormatMessageA and the C runtime's strerror. The DLL's entry is in
// dll_entry_windows.cpp.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstring>

#include "last_error_windows.hpp"
#include "platform.hpp"

static_assert((FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS |
               FORMAT_MESSAGE_FROM_SYSTEM) == 0x1300,
              "the flags that the system category passes");
static_assert(MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT) == 0x400,
              "the user's default language");

namespace vantle {
namespace system {
namespace detail {

const char* acquire_system_message(std::uint32_t code) noexcept {
  const last_error_kept kept;
  char* text = nullptr;
  // The system's own message table, inserts left unexpanded, in the user's
  // default language. With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument
  // receives the address of the buffer that the system allocates.
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS |
          FORMAT_MESSAGE_FROM_SYSTEM,
      nullptr, static_cast<DWORD>(code),
      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text),
      0, nullptr);
  if (length == 0) {
    // Nothing was allocated on failure, whatever the pointer holds.
    return nullptr;
  }
  return text;
}

void release_system_message(const char* text) noexcept {
  const last_error_kept kept;
  ::LocalFree(const_cast<char*>(text));
}

const char* runtime_error_text(int value, char*, std::size_t) noexcept {
  // msvcrt's strerror keeps its text per thread, so concurrent calls from
  // different threads do not disturb each other.
  return std::strerror(value);
}

}  // namespace detail
}  // namespace system
}  // namespace vantle
