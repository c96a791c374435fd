// Copyright (c) 2026 The vantle-system developers.
// The bit fields of HRESULTs and NTSTATUS values, and the readings of a
// 32-bit number: every table that may give it a meaning, most likely first.
//
//   decode_hresult(0x80070005) -> failure, facility 7, code field 5,
//                                 win32 5 (HRESULT_FROM_WIN32)
//   decode_ntstatus(0xC0000005) -> error, facility 0, code field 5
#ifndef VANTLE_TOOLS_ERRINFO_DECODE_HPP
#define VANTLE_TOOLS_ERRINFO_DECODE_HPP

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/errinfo_names.hpp"

namespace vantle {
namespace errinfo {

// An HRESULT: S (bit 31, failure), R (30), C (29, customer), N (28, an
// NTSTATUS mapped by HRESULT_FROM_NT), the facility (bits 16 to 27: the 11
// bits of the documented layout and bit 27, which FACILITY_AUDCLNT, 2185,
// uses) and the code field (bits 0 to 15).
struct hresult_fields {
  bool failure = false;
  bool reserved = false;
  bool customer = false;
  bool n = false;
  std::uint32_t facility = 0;
  std::uint32_t code_field = 0;
  // The Win32 code that HRESULT_FROM_WIN32 wrapped: for a failure of facility
  // 7 (FACILITY_WIN32) without the C and N bits whose code field is not 0.
  // HRESULT_FROM_WIN32(0) is S_OK, so 0x80070000 wraps nothing.
  std::optional<std::uint32_t> win32;
  // The NTSTATUS that HRESULT_FROM_NT wrapped (the value without bit 28).
  std::optional<std::uint32_t> ntstatus;
};

hresult_fields decode_hresult(std::uint32_t value) noexcept;

// An NTSTATUS: severity (bits 30 and 31), C (29, customer), N (28,
// reserved), facility (16 to 27), code field (0 to 15).
enum class ntstatus_severity { success, informational, warning, error };

struct ntstatus_fields {
  ntstatus_severity severity = ntstatus_severity::success;
  bool customer = false;
  bool reserved = false;
  std::uint32_t facility = 0;
  std::uint32_t code_field = 0;
};

ntstatus_fields decode_ntstatus(std::uint32_t value) noexcept;

// "success", "informational", "warning" or "error".
const char* severity_name(ntstatus_severity severity) noexcept;

// The system's translation of an NTSTATUS into a Win32 code (on Windows,
// ntdll's RtlNtStatusToDosError). None is set unless the program sets one,
// which it does on Windows only.
using ntstatus_translator = std::uint32_t (*)(std::uint32_t status);
void set_ntstatus_translator(ntstatus_translator translator) noexcept;
ntstatus_translator get_ntstatus_translator() noexcept;

// One meaning of a number: a table and the code in it (which differs from
// the number where an HRESULT wraps a Win32 code or an NTSTATUS).
struct reading_key {
  code_table table;
  std::uint32_t code;

  friend bool operator==(const reading_key& a, const reading_key& b) {
    return a.table == b.table && a.code == b.code;
  }
};

// The readings of `value`, most likely first:
// - a number from 0 to 65535 is first a Win32 code, then the network-
//   management, HRESULT and NTSTATUS code of that number where a header
//   names one;
// - a larger number is read in every table that names it (HRESULT before
//   NTSTATUS); one that no table names is decoded as an HRESULT_FROM_NT
//   when it has the N bit (bit 28), else as an NTSTATUS error or warning and
//   an HRESULT when both its top bits are set (NTSTATUS first), as an
//   HRESULT when only bit 31 is, as an NTSTATUS when only bit 30 is, and as
//   a Win32 code otherwise;
// - an HRESULT that wraps a Win32 code or an NTSTATUS is followed by the
//   reading of what it wraps.
// `first`, when set, is the table of a name the number was given by, and
// its reading comes first.
std::vector<reading_key> readings_of(std::uint32_t value,
                                     std::optional<code_table> first);

}  // namespace errinfo
}  // namespace vantle

#endif  // VANTLE_TOOLS_ERRINFO_DECODE_HPP
