// Copyright (c) 2026 The vantle-system developers.
// What vantle-errinfo says about a request, as facts and as text or JSON.
//
// The category names, the mapping and the texts of Win32 codes and HRESULTs
// come from the library's categories; the names of codes and values, and the
// texts of NTSTATUS and network-management codes, from the tool's tables.
#ifndef VANTLE_TOOLS_ERRINFO_REPORT_HPP
#define VANTLE_TOOLS_ERRINFO_REPORT_HPP

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/errinfo_decode.hpp"
#include "tools/errinfo_names.hpp"
#include "tools/errinfo_parse.hpp"

namespace vantle {
namespace errinfo {

// The Windows codes that --generic and --list ask the system category about:
// 0 to 65535, every value the 16-bit code field of an HRESULT can hold.
constexpr std::int32_t last_candidate_code = 0xFFFF;

// A condition as the library gives it.
struct condition_report {
  std::string category;  // the category's name
  std::int32_t value = 0;
  const char* name = nullptr;        // SDK or errno name
  const char* enumerator = nullptr;  // generic_condition enumerator
  std::string message;
  bool itself = false;  // the code's own value in the code's own category
};

// A Windows code that maps onto a generic value.
struct code_report {
  std::int32_t code = 0;
  const char* name = nullptr;
  std::string message;
};

// One reading of a Windows number (see readings_of).
struct reading_report {
  code_table table = code_table::win32;
  std::uint32_t code = 0;
  std::vector<const char*> names;       // every header name, in header order
  std::optional<std::string> message;   // trimmed as the library trims
  condition_report condition;           // win32: the library's mapping
  hresult_fields hresult;               // hresult: the bit fields
  ntstatus_fields ntstatus;             // ntstatus: the bit fields
  const char* facility_name = nullptr;  // hresult and ntstatus
  // ntstatus: the Win32 code the system translates it into, where the
  // program has the system's translation (on Windows) and the system knows
  // one; `ntstatus_untranslated` says that it was asked and knew none.
  std::optional<std::uint32_t> ntstatus_win32;
  bool ntstatus_untranslated = false;
};

// A code found by --search or listed by --list TABLE.
struct code_hit {
  code_table table = code_table::win32;
  std::uint32_t code = 0;
  std::vector<const char*> names;
  std::optional<std::string> message;  // the project's text, trimmed
};

struct report {
  std::string input;
  std::string problem;  // set for a bad input, and then nothing below is
  bool generic = false;
  std::string category;
  std::int32_t value = 0;
  std::optional<std::uint32_t> hresult;  // the HRESULT `value` came out of
  const char* name = nullptr;
  const char* enumerator = nullptr;
  std::string message;
  condition_report condition;
  std::vector<code_report> codes;        // for a generic value
  std::vector<reading_report> readings;  // for a system code
};

// The report for one system_code, generic_value or bad_input request. A
// system code whose 32-bit pattern is 0x8007xxxx with xxxx not 0
// (HRESULT_FROM_WIN32 of xxxx) is reported as the Windows code xxxx; each
// report of a system code holds its readings, most likely first.
report describe(const request& request);

// The reading of `code` in `table`.
reading_report describe_reading(code_table table, std::uint32_t code);

// Every code whose names or text hold each of the white-space separated
// `words` (ASCII letters in either case), in code order (and table order
// for one code).
std::vector<code_hit> search_codes(std::string_view words);

// Every code of `table`, in code order.
std::vector<code_hit> list_table(code_table table);

// `hit` as one JSON object, as --search and --list TABLE write each:
// {"kind", "code", "hex", "names", "message"}.
std::string json_hit(const code_hit& hit);

// A system_code report for every candidate code that does not stand for
// itself in the system category, in code order.
std::vector<report> describe_mapping_table();

// What stdout shows for `requests`: aligned text blocks separated by blank
// lines (bad inputs show nothing there), or JSON.
std::string render(const std::vector<request>& requests, bool json);

// `text` as a JSON string in ASCII: quotes, backslashes and control
// characters escaped, and every byte from 0x7F up written as \u00XX, so that
// bytes in any code page come out valid and a reader gets them back by
// encoding the string as ISO-8859-1.
std::string json_string(std::string_view text);

// `text` for a line of aligned output: every run of spaces and control
// characters (line ends in a system text among them) becomes one space, and
// none is left at either end.
std::string tidy(std::string_view text);

}  // namespace errinfo
}  // namespace vantle

#endif  // VANTLE_TOOLS_ERRINFO_REPORT_HPP
