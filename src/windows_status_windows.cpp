// Copyright (c) 2026 The vantle-system developers.
// The hresult and ntstatus categories' platform layer on Windows: the
// system's message tables through FormatMessageA (ntdll's for NTSTATUS
// values), and ntdll's RtlNtStatusToDosError. Neither changes the calling
// thread's last error.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "last_error_windows.hpp"
#include "windows_status_platform.hpp"

extern "C" ULONG WINAPI RtlNtStatusToDosError(LONG status);

namespace vantle {
namespace system {
namespace detail {
namespace {

// The text of `code` in the message table of `module` (the system's when
// null), inserts left unexpanded, in the user's default language; null when
// there is none.
const char* acquire_message(HMODULE module, std::uint32_t code) noexcept {
  const last_error_kept kept;
  char* text = nullptr;
  const DWORD source = module != nullptr ? FORMAT_MESSAGE_FROM_HMODULE
                                         : FORMAT_MESSAGE_FROM_SYSTEM;
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | source,
      module, static_cast<DWORD>(code),
      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text),
      0, nullptr);
  // Nothing was allocated on failure, whatever the pointer holds.
  return length != 0 ? text : nullptr;
}

}  // namespace

const char* acquire_hresult_message(std::uint32_t code) noexcept {
  return acquire_message(nullptr, code);
}

const char* acquire_ntstatus_message(std::uint32_t code) noexcept {
  // ntdll is in every process from its start and is never unloaded.
  const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr ? acquire_message(ntdll, code) : nullptr;
}

void release_status_message(const char* text) noexcept {
  const last_error_kept kept;
  ::LocalFree(const_cast<char*>(text));
}

bool translate_ntstatus(std::uint32_t status, std::uint32_t& win32) noexcept {
  const last_error_kept kept;
  const ULONG translated = ::RtlNtStatusToDosError(static_cast<LONG>(status));
  // ERROR_MR_MID_NOT_FOUND: ntdll knows no Win32 code for the status.
  if (translated == ERROR_MR_MID_NOT_FOUND) return false;
  win32 = translated;
  return true;
}

}  // namespace detail
}  // namespace system
}  // namespace vantle
