// Copyright (c) 2026 The vantle-system developers.
// Categories of the two other kinds of Windows codes: HRESULTs (COM, WinRT,
// DirectX, the shell) and NTSTATUS values (the native API, drivers,
// exception codes). They live in the companion module vantle_windows_status
// (CMake target vantle::windows_status, pkg-config vantle_windows_status),
// beside the library's two built-in categories, compare with the same
// portable conditions and convert to the standard facility (to_std):
//
//   using namespace vantle::system;
//   const error_code denied = make_hresult_code(hr);  // E_ACCESSDENIED
//   if (denied == generic_condition::permission_denied) ...
//   const error_code status{static_cast<std::int32_t>(0xC0000022),
//                           get_ntstatus_category()};  // STATUS_ACCESS_DENIED
//   if (status == generic_condition::permission_denied) ...
#ifndef VANTLE_SYSTEM_WINDOWS_STATUS_HPP
#define VANTLE_SYSTEM_WINDOWS_STATUS_HPP

#include <cstdint>

#include <vantle/system/error_code.hpp>

// VANTLE_WINDOWS_STATUS_API marks the companion module's exports, as
// VANTLE_SYSTEM_API marks the library's (see config.hpp).
#if defined(VANTLE_SYSTEM_STATIC)
#define VANTLE_WINDOWS_STATUS_API VANTLE_SYSTEM_API
#elif defined(_WIN32)
#if defined(VANTLE_WINDOWS_STATUS_BUILDING)
#define VANTLE_WINDOWS_STATUS_API
#else
#define VANTLE_WINDOWS_STATUS_API __declspec(dllimport)
#endif
#else
#define VANTLE_WINDOWS_STATUS_API __attribute__((visibility("default")))
#endif

VANTLE_SYSTEM_MODULE_LOCAL_BEGIN
namespace vantle {
namespace system {

// The HRESULT category, named "hresult". A value's text is the system's (on
// Windows) or the project's; an HRESULT that wraps a Win32 code
// (HRESULT_FROM_WIN32, 0x8007xxxx) has that code's text and that code's
// default condition in the system category, so E_ACCESSDENIED compares equal
// to generic_condition::permission_denied; one that wraps an NTSTATUS
// (HRESULT_FROM_NT, the N bit) is that status's condition. Every other value
// stands for itself. The same object on every call, in every module.
VANTLE_WINDOWS_STATUS_API const error_category& get_hresult_category() noexcept;

// The NTSTATUS category, named "ntstatus". A value's text is ntdll's (on
// Windows) or the project's; its default condition is the system category's
// condition of the Win32 code that Windows translates the status into
// (RtlNtStatusToDosError), so STATUS_ACCESS_DENIED compares equal to
// generic_condition::permission_denied. A status without a Win32 code stands
// for itself. The same object on every call, in every module.
VANTLE_WINDOWS_STATUS_API const error_category&
get_ntstatus_category() noexcept;

// The code that a COM caller means by `hr`: error_code{} for S_OK and every
// other success value (S_FALSE among them), {hr, hresult category} for a
// failure. `error_code{hr, get_hresult_category()}` keeps a success value
// other than 0 as it is, and such a code tests as an error.
inline error_code make_hresult_code(std::int32_t hr) noexcept {
  return hr < 0 ? error_code(hr, get_hresult_category()) : error_code();
}

}  // namespace system
}  // namespace vantle
VANTLE_SYSTEM_MODULE_LOCAL_END

#endif  // VANTLE_SYSTEM_WINDOWS_STATUS_HPP
