// Copyright (c) 2026 The vantle-system developers.
// vantle-errinfo: what a Windows error code or a generic condition means.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include <vantle/system/version.hpp>

#include "tools/errinfo_parse.hpp"
#include "tools/errinfo_report.hpp"

namespace {

constexpr char help_text[] =
    R"(Usage: vantle-errinfo [--json] CODE...
       vantle-errinfo [--json] --generic N...
       vantle-errinfo [--json] --list
       vantle-errinfo --help | --version

Says what a Windows error code or a generic condition value means, as the
vantle-system library sees it: its name, its text, and the portable condition
the code maps to.

CODE is a Windows error code (the system category), given as
  a decimal number      5, -1, 4294967295
  a hexadecimal number  0x5, 0x80070005
  an SDK name           ERROR_ACCESS_DENIED, WSAECONNRESET
or a generic condition, given by name: EACCES, permission_denied.
Numbers are 32 bits: -2147483648 to 4294967295 in decimal, up to 0xFFFFFFFF
in hexadecimal. Values above 2147483647 stand for their 32-bit pattern, so
4294967295, 0xFFFFFFFF and -1 are the same code. Decimal is never octal: 010
is 10. An HRESULT of facility 7 (0x8007xxxx) is read as the Windows code xxxx.
Names are case-sensitive.

Options:
  --generic N  look N, a number or a generic condition name, up in the
               generic category, with the Windows codes from 0 to 65535 that
               the system category maps onto it
  --list       every Windows code from 0 to 65535 that the system category
               maps onto a generic condition
  --json       JSON instead of text: an object for one request, an array of
               objects for several; bytes from 0x7F up in a text are written
               as \u007f to \u00ff (the bytes read as ISO-8859-1)
  --help, -h   this text
  --version    the version
  --           every later argument is a CODE, even one that starts with -

Exit status: 0 when every argument was understood, 2 when one was not (each
such argument is named on stderr; the others are still answered), 1 when the
answer could not be written or memory ran out.
)";

}  // namespace

int main(int argc, char** argv) {
  using namespace vantle::errinfo;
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
