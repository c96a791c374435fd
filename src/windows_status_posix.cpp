// Copyright (c) 2026 The vantle-system developers.
// The hresult and ntstatus categories' platform layer where there is no
// Windows: no system texts (the categories then give the project's own), and
// the translation of NTSTATUS values that ntdll gave for every value the
// headers name, in a sorted constant table.
#include <algorithm>
#include <iterator>

#include "../data/generated/ntstatus_win32.hpp"
#include "windows_status_platform.hpp"

namespace vantle {
namespace system {
namespace detail {

const char* acquire_hresult_message(std::uint32_t) noexcept { return nullptr; }

const char* acquire_ntstatus_message(std::uint32_t) noexcept { return nullptr; }

void release_status_message(const char*) noexcept {}

bool translate_ntstatus(std::uint32_t status, std::uint32_t& win32) noexcept {
  using windows_data::ntstatus_win32;
  using windows_data::status_translation;
  const auto* end = std::end(ntstatus_win32);
  const auto* found =
      std::lower_bound(std::begin(ntstatus_win32), end, status,
                       [](const status_translation& row, std::uint32_t key) {
                         return row.status < key;
                       });
  if (found == end || found->status != status ||
      found->win32 == windows_data::no_win32_code) {
    return false;
  }
  win32 = found->win32;
  return true;
}

}  // namespace detail
}  // namespace system
}  // namespace vantle
