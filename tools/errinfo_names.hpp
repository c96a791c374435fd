// Copyright (c) 2026 The vantle-system developers.
// The names vantle-errinfo knows: Windows SDK names of system error codes,
// and the errno and generic_condition names of generic condition values.
//
// Names are facts and tabulated here; texts and the mapping between the two
// categories come from the library only.
#ifndef VANTLE_TOOLS_ERRINFO_NAMES_HPP
#define VANTLE_TOOLS_ERRINFO_NAMES_HPP

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantle {
namespace errinfo {

// The SDK name of the Windows error code `code` (ERROR_ACCESS_DENIED for 5),
// or null when the tool does not know one.
const char* system_code_name(std::int32_t code) noexcept;

// The Windows error code named `name` (case-sensitive), if the tool knows it.
std::optional<std::int32_t> system_code_by_name(std::string_view name) noexcept;

// The names of a generic condition value.
struct generic_names {
  std::int32_t value;
  const char* errno_name;  // EACCES; null where errno has no constant
  const char* enumerator;  // permission_denied, of generic_condition
};

// The names of the generic condition value `value`, or null for a value that
// generic_condition does not name.
const generic_names* generic_names_of(std::int32_t value) noexcept;

// The generic condition value whose errno name or generic_condition
// enumerator is `name` (case-sensitive), or null.
const generic_names* generic_names_by_name(std::string_view name) noexcept;

}  // namespace errinfo
}  // namespace vantle

#endif  // VANTLE_TOOLS_ERRINFO_NAMES_HPP
