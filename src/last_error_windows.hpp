// Copyright (c) 2026 The vantle-system developers.
// Keeps the thread's last-error value as the caller left it, for the
// platform layers that call the system on Windows: FormatMessageA sets it
// when a code has no text, and a caller that asks for the text of the code it
// just got from GetLastError may well read that value again.
#ifndef VANTLE_SYSTEM_SRC_LAST_ERROR_WINDOWS_HPP
#define VANTLE_SYSTEM_SRC_LAST_ERROR_WINDOWS_HPP

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace vantle {
namespace system {
namespace detail {

// Puts the thread's last error back, when it goes, as it was when made.
class last_error_kept {
 public:
  last_error_kept() noexcept : saved_(::GetLastError()) {}
  ~last_error_kept() { ::SetLastError(saved_); }
  last_error_kept(const last_error_kept&) = delete;
  last_error_kept& operator=(const last_error_kept&) = delete;

 private:
  DWORD saved_;
};

}  // namespace detail
}  // namespace system
}  // namespace vantle

#endif  // VANTLE_SYSTEM_SRC_LAST_ERROR_WINDOWS_HPP
