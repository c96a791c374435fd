// Copyright (c) 2026 The vantle-system developers.
// vantle-errinfo: what a Windows error code, HRESULT, NTSTATUS or generic
// condition means.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include <vantle/system/version.hpp>

#include "tools/errinfo_decode.hpp"
#include "tools/errinfo_parse.hpp"
#include "tools/errinfo_report.hpp"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
// ntdll's translation of an NTSTATUS into a Win32 code, looked up when the
// program starts, so that the library's DLL keeps its imports as they are.
using rtl_translate = ULONG(WINAPI*)(LONG status);
rtl_translate rtl_nt_status_to_dos_error = nullptr;

std::uint32_t translate_ntstatus(std::uint32_t status) {
  return rtl_nt_status_to_dos_error(static_cast<LONG>(status));
}

void use_the_systems_translation() {
  const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
  if (ntdll == nullptr) return;
  const FARPROC found = ::GetProcAddress(ntdll, "RtlNtStatusToDosError");
  if (found == nullptr) return;
  // GetProcAddress hands every export out as one function type.
  rtl_nt_status_to_dos_error =
      reinterpret_cast<rtl_translate>(reinterpret_cast<void (*)()>(found));
  vantle::errinfo::set_ntstatus_translator(translate_ntstatus);
}
#endif

constexpr char help_text[] =
    R"(Usage: vantle-errinfo [--json] CODE...
       vantle-errinfo [--json] --generic N...
       vantle-errinfo [--json] --search WORD...
       vantle-errinfo [--json] --list [TABLE]
       vantle-errinfo --help | --version

Says what a Windows error code, HRESULT, NTSTATUS or generic condition means,
as the vantle-system library and the platform's headers see it: its names,
its text, the portable condition it maps to, and how its bits decode.

CODE is a number or a name:
  a decimal number      5, -1, 4294967295, -2147024891
  a hexadecimal number  0x5, 0x80070005, 0xC0000005
  a header name         ERROR_ACCESS_DENIED, WSAECONNRESET, E_FAIL,
                        STATUS_ACCESS_VIOLATION, NERR_UserNotFound
or a generic condition, given by name: EACCES, permission_denied.
Numbers are 32 bits: -2147483648 to 4294967295 in decimal, up to 0xFFFFFFFF
in hexadecimal. Values above 2147483647 stand for their 32-bit pattern, so
4294967295, 0xFFFFFFFF and -1 are the same code. Decimal is never octal: 010
is 10. White space around a number and a C suffix (U, L, UL, LL, ULL) are
ignored: "0x80070005L" and " 5UL" read as 0x80070005 and 5. A name is looked
up exactly first, then in any case where only one code has it.

A number is shown under every reading that names it, most likely first:
  win32     a Win32 or Winsock code (winerror.h), with the library's text and
            mapping; also the code that HRESULT_FROM_WIN32 wrapped
  netmsg    a network-management code (lmerr.h)
  hresult   an HRESULT (winerror.h): severity, the R, customer and N bits, the
            facility (bits 16 to 27) and the code field; HRESULT_FROM_WIN32
            and HRESULT_FROM_NT are traced back to what they wrap
  ntstatus  an NTSTATUS (ntstatus.h): severity, customer bit, facility and
            code field, and on Windows the Win32 code the system translates
            it into
An HRESULT of facility 7 (0x8007xxxx, xxxx not 0) is reported as the Windows
code xxxx; 0x80070000 is a failure HRESULT with code field 0.

Options:
  --generic N     look N, a number or a generic condition name, up in the
                  generic category, with the Windows codes from 0 to 65535
                  that the system category maps onto it
  --search WORD...
                  every code whose names or text hold all the words (in any
                  case), one line each, in code order; the words are the
                  arguments up to the next option
  --list          every Windows code from 0 to 65535 that the system category
                  maps onto a generic condition
  --list TABLE    every code of a table, one line each, in code order: win32,
                  netmsg, hresult or ntstatus (also --list=TABLE)
  --json          JSON instead of text: an object for one request, an array
                  of objects for several (and for --list and --search); bytes
                  from 0x7F up in a text are written as \u007f to \u00ff (the
                  bytes read as ISO-8859-1)
  --help, -h      this text
  --version       the version
  --              every later argument is a CODE, even one that starts with -

Exit status: 0 when every argument was understood, 2 when one was not (each
such argument is named on stderr; the others are still answered), 1 when the
answer could not be written or memory ran out.
)";

}  // namespace

int main(int argc, char** argv) {
  using namespace vantle::errinfo;
#ifdef _WIN32
  use_the_systems_translation();
#endif
  try {
    const parse_result parsed =
        parse_arguments(std::vector<std::string>(argv + 1, argv + argc));
    for (const std::string& line : parsed.errors) {
      std::fprintf(stderr, "vantle-errinfo: %s\n", line.c_str());
    }
    std::string out;
    if (parsed.help) {
      out = help_text;
    } else if (parsed.version) {
      out = "vantle-errinfo " VANTLE_SYSTEM_VERSION_STRING "\n";
    } else if (!parsed.requests.empty()) {
      out = render(parsed.requests, parsed.json);
    }
    // A large output bypasses the stream's buffer, so a failed write shows in
    // fwrite's count and the error flag, not only in the final flush.
    const bool written =
        std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
    if (!written || std::fflush(stdout) != 0 || std::ferror(stdout)) {
      std::fputs("vantle-errinfo: cannot write the output\n", stderr);
      return 1;
    }
    return parsed.errors.empty() ? 0 : 2;
  } catch (const std::bad_alloc&) {
    std::fputs("vantle-errinfo: out of memory\n", stderr);
    return 1;
  }
}
