// Copyright (c) 2026 The vantle-system developers.
// The thin layer between the hresult and ntstatus categories and the
// platform: the system's texts of HRESULTs and NTSTATUS values, and the
// system's translation of an NTSTATUS into a Win32 code. On Windows they are
// the system's own (FormatMessageA, ntdll); elsewhere there are no texts and
// the translation is the table that scripts/generate_ntstatus_win32.py took
// from ntdll.
#ifndef VANTLE_SYSTEM_SRC_WINDOWS_STATUS_PLATFORM_HPP
#define VANTLE_SYSTEM_SRC_WINDOWS_STATUS_PLATFORM_HPP

#include <cstdint>

namespace vantle {
namespace system {
namespace detail {

// The system's text for the HRESULT `code`, as a NUL-terminated narrow text
// in a buffer that the caller gives back through release_status_message, or
// null when the system has none.
const char* acquire_hresult_message(std::uint32_t code) noexcept;

// The same for the NTSTATUS `code`, from ntdll's message table.
const char* acquire_ntstatus_message(std::uint32_t code) noexcept;

// Gives back a buffer that one of the two returned.
void release_status_message(const char* text) noexcept;

// Stores in `win32` the Win32 code that the system translates the NTSTATUS
// `status` into and returns true; false when it knows none.
bool translate_ntstatus(std::uint32_t status, std::uint32_t& win32) noexcept;

}  // namespace detail
}  // namespace system
}  // namespace vantle

#endif  // VANTLE_SYSTEM_SRC_WINDOWS_STATUS_PLATFORM_HPP
