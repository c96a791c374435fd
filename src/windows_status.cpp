// Copyright (c) 2026 The vantle-system developers.
// The companion module's own code: the hresult and the ntstatus category.
// Their texts come from the system where it has them (windows_status_*.cpp)
// and from the project's own tables where it has none; their conditions are
// the system category's, through the Win32 code that a value wraps or that
// the system translates it into.
#include <vantle/system/windows_status.hpp>

#include <vantle/system/std_interop.hpp>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "../data/generated/windows_status_texts.hpp"
#include "message_text.hpp"
#include "windows_status_platform.hpp"

namespace vantle {
namespace system {
namespace {

// The parts of an HRESULT that decide what it wraps.
constexpr std::uint32_t failure_bit = 0x80000000u;
constexpr std::uint32_t nt_bit = 0x10000000u;  // HRESULT_FROM_NT

// HRESULT_FROM_WIN32 of a Win32 code other than ERROR_SUCCESS: a failure of
// facility 7 with none of the R, C and N bits, and a code field.
constexpr bool wraps_win32(std::uint32_t hr) noexcept {
  return (hr & 0xFFFF0000u) == 0x80070000u && (hr & 0xFFFFu) != 0;
}

// The project's text of `code` in one of the generated tables, trimmed, or
// null.
const char* project_text(const windows_data::status_text* begin,
                         const windows_data::status_text* end,
                         std::uint32_t code) noexcept {
  const auto* found =
      std::lower_bound(begin, end, code,
                       [](const windows_data::status_text& row,
                          std::uint32_t key) { return row.code < key; });
  return found != end && found->code == code
             ? windows_data::pooled(windows_data::status_text_pool,
                                    found->offset)
             : nullptr;
}

std::string trimmed(const char* text) {
  return std::string(text, detail::trimmed_length(text, std::strlen(text)));
}

// The system's text from `acquire`, trimmed, into `out`; false when the
// system has none. The system's buffer goes back as soon as the result is
// built, and also when building it throws.
bool system_text(const char* (*acquire)(std::uint32_t) noexcept,
                 std::uint32_t code, std::string& out) {
  const char* text = acquire(code);
  if (text == nullptr) return false;
  struct release_on_exit {
    const char* text;
    ~release_on_exit() { detail::release_status_message(text); }
  } release{text};
  out = trimmed(text);
  return true;
}

class ntstatus_error_category final : public std_convertible_category {
 public:
  constexpr ntstatus_error_category() noexcept = default;

  const char* name() const noexcept override { return "ntstatus"; }

  std::string message(int value) const override {
    const auto status = static_cast<std::uint32_t>(value);
    std::string text;
    if (system_text(detail::acquire_ntstatus_message, status, text)) {
      return text;
    }
    if (const char* own =
            project_text(std::begin(windows_data::ntstatus_texts),
                         std::end(windows_data::ntstatus_texts), status)) {
      return trimmed(own);
    }
    return std::string("Unknown error");
  }

  portable_condition default_condition(int value) const noexcept override {
    std::uint32_t win32 = 0;
    if (detail::translate_ntstatus(static_cast<std::uint32_t>(value), win32)) {
      return get_system_category().default_condition(
          static_cast<std::int32_t>(win32));
    }
    return portable_condition(value, this);
  }
};

class hresult_error_category final : public std_convertible_category {
 public:
  constexpr hresult_error_category() noexcept = default;

  const char* name() const noexcept override { return "hresult"; }

  std::string message(int value) const override;

  portable_condition default_condition(int value) const noexcept override;
};

// The module's two objects, built with its static objects at load: the
// ntstatus category first, since the hresult category hands values on to
// it, so that unload tears the hresult category down first. Building one only
// sets its dispatch tables (its own and its std::error_category adapter's,
// through which to_std converts its codes).
const ntstatus_error_category ntstatus_category;
const hresult_error_category hresult_category;

std::string hresult_error_category::message(int value) const {
  const auto hr = static_cast<std::uint32_t>(value);
  if (wraps_win32(hr)) {
    return get_system_category().message(static_cast<int>(hr & 0xFFFFu));
  }
  // Below 65536 the system's table holds Win32 codes: a small success value
  // such as S_FALSE (1) is no Win32 code, so only the project's text is its.
  std::string text;
  if ((hr & failure_bit) != 0 || hr > 0xFFFFu) {
    if (system_text(detail::acquire_hresult_message, hr, text)) return text;
  }
  if (const char* own =
          project_text(std::begin(windows_data::hresult_texts),
                       std::end(windows_data::hresult_texts), hr)) {
    return trimmed(own);
  }
  if ((hr & nt_bit) != 0) {
    return ntstatus_category.message(static_cast<int>(hr & ~nt_bit));
  }
  return std::string("Unknown error");
}

portable_condition hresult_error_category::default_condition(
    int value) const noexcept {
  const auto hr = static_cast<std::uint32_t>(value);
  // S_OK is HRESULT_FROM_WIN32(ERROR_SUCCESS): no error, as the system
  // category's 0 is.
  if (wraps_win32(hr) || hr == 0) {
    return get_system_category().default_condition(
        static_cast<std::int32_t>(hr & 0xFFFFu));
  }
  if ((hr & nt_bit) != 0) {
    return ntstatus_category.default_condition(static_cast<int>(hr & ~nt_bit));
  }
  return portable_condition(value, this);
}

}  // namespace

const error_category& get_hresult_category() noexcept {
  return hresult_category;
}

const error_category& get_ntstatus_category() noexcept {
  return ntstatus_category;
}

}  // namespace system
}  // namespace vantle
