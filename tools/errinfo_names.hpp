// Copyright (c) 2026 The vantle-system developers.
// The names vantle-errinfo knows: the header names of Windows codes in their
// tables (with the project's texts), and the errno and generic_condition
// names of generic condition values.
//
// The Windows tables are generated from the platform's headers; the mapping
// between the two categories comes from the library only.
#ifndef VANTLE_TOOLS_ERRINFO_NAMES_HPP
#define VANTLE_TOOLS_ERRINFO_NAMES_HPP

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vantle {
namespace errinfo {

// The tables of Windows codes that the platform's headers name, generated
// from them (data/generated/windows_codes.hpp).
enum class code_table {
  win32,     // Win32 and Winsock codes: winerror.h, wininet.h, winhttp.h
  netmsg,    // network management: lmerr.h
  ras,       // remote access and VPN: raserror.h (600 on)
  hresult,   // HRESULTs: winerror.h and the headers of the components
  ntstatus,  // NTSTATUS values: ntstatus.h
  bugcheck   // bug check (stop) codes: bugcodes.h
};

constexpr code_table all_tables[] = {
    code_table::win32,   code_table::netmsg,   code_table::ras,
    code_table::hresult, code_table::ntstatus, code_table::bugcheck};

// "win32", "netmsg", "ras", "hresult", "ntstatus" or "bugcheck".
const char* table_name(code_table table) noexcept;

// The table named `name` as table_name writes it, if any.
std::optional<code_table> table_by_name(std::string_view name) noexcept;

// One code of a table: its names and the project's text. A code of the
// project's table of well-known codes may have no name; every other has one
// at least.
struct code_entry {
  code_table table;
  std::uint32_t code;
  std::size_t first_name;  // for name_at
  std::size_t name_count;
  const char* text;  // "sentence.\r\n", or null where there is none
  // For a code of the project's table of well-known codes, which no header
  // names: the public page that documents it; else null.
  const char* source;
};

// The `index`th name of all the tables' names (code_entry::first_name on).
const char* name_at(std::size_t index) noexcept;

// Where a name comes from: the header that defines it, or the project's
// table of well-known codes.
struct code_family {
  const char* key;    // "windows_update"
  const char* label;  // "Windows Update"
  const char*
      header;  // "wuerror.h", or "data/well_known.txt" for the project's
};

// The family of the `index`th name (as name_at counts).
code_family family_at(std::size_t index) noexcept;

// The entry of `code` in `table`, or nothing when no name of it gives it.
std::optional<code_entry> find_code(code_table table,
                                    std::uint32_t code) noexcept;

// The number of codes in `table`, and the `index`th of them in code order.
std::size_t table_size(code_table table) noexcept;
code_entry table_entry(code_table table, std::size_t index) noexcept;

// What a name given as input stands for.
struct name_lookup {
  enum class status { none, found, ambiguous } result = status::none;
  code_table table = code_table::win32;
  std::uint32_t code = 0;
  const char* name = nullptr;  // the name as the headers write it
  // For an ambiguous name, every name it matches without regard to case.
  std::vector<const char*> candidates;
};

// The code that `name` names in any table: the name exactly as the headers
// write it, or else the one name (or several names of one code) that it
// matches without regard to case.
name_lookup find_name(std::string_view name);

// The first header name of the facility `facility` of an HRESULT or NTSTATUS
// value (table hresult or ntstatus), or null.
const char* facility_name(code_table table, std::uint32_t facility) noexcept;

// The first SDK name of the Windows error code `code` in the Win32 table
// (ERROR_ACCESS_DENIED for 5), or null when the headers name none.
const char* system_code_name(std::int32_t code) noexcept;

// What ntdll's RtlNtStatusToDosError answers for the NTSTATUS `status`, as
// data/generated/ntstatus_win32.hpp records it for every status the headers
// name (317, ERROR_MR_MID_NOT_FOUND, where it knows no Win32 code), or
// nothing for a status the headers do not name.
std::optional<std::uint32_t> recorded_ntstatus_win32(
    std::uint32_t status) noexcept;

// The Windows error code of the Win32 table named `name` (case-sensitive).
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

// The generic condition value whose errno name or enumerator `name` matches
// without regard to case, or null (also when it matches several).
const generic_names* generic_names_by_folded_name(
    std::string_view name) noexcept;

}  // namespace errinfo
}  // namespace vantle

#endif  // VANTLE_TOOLS_ERRINFO_NAMES_HPP
