// Copyright (c) 2026 The vantle-system developers.
// vantle-errinfo: what a Windows error code, HRESULT, NTSTATUS or generic
// condition means.
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <vantle/system/version.hpp>

#include "tools/errinfo_decode.hpp"
#include "tools/errinfo_lookup.hpp"
#include "tools/errinfo_parse.hpp"
#include "tools/errinfo_render.hpp"
#include "tools/errinfo_scan.hpp"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace {

#ifdef _WIN32
// ntdll's translation of an NTSTATUS into a Win32 code, looked up when the
// program starts, so that the library's DLL keeps its imports as they are.
using rtl_translate = ULONG(WINAPI*)(LONG status);
// Stays null until use_the_systems_translation() has found the export. translate_ntstatus() calls
// through it without a check, so nothing may reach that function while this is null.
rtl_translate rtl_nt_status_to_dos_error = nullptr;

// Adapts the ntdll function to the plain unsigned signature that set_ntstatus_translator() is
// given. The cast keeps the 32 bits and changes only how they are read: 0xC0000005 goes in as the
// LONG -1073741819. Needs rtl_nt_status_to_dos_error to be set.
std::uint32_t translate_ntstatus(std::uint32_t status) {
  return rtl_nt_status_to_dos_error(static_cast<LONG>(status));
}

// Finds the export at run time and installs the translator only if both lookups succeed. On either
// early return no translator is registered, and the program goes on without the system's
// translation.
void use_the_systems_translation() {
  // ntdll is mapped into every Windows process, so asking for its handle is enough.
  // GetModuleHandleA takes no reference, hence there is no matching FreeLibrary.
  const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
  if (ntdll == nullptr) return;
  const FARPROC found = ::GetProcAddress(ntdll, "RtlNtStatusToDosError");
  if (found == nullptr) return;
  // GetProcAddress hands every export out as one function type.
  rtl_nt_status_to_dos_error =
      reinterpret_cast<rtl_translate>(reinterpret_cast<void (*)()>(found));
  // Registered last, once the pointer is filled in, because translate_ntstatus() relies on it
  // being non-null.
  vantle::errinfo::set_ntstatus_translator(translate_ntstatus);
}

// `text` in UTF-16, from the code page `code_page`.
std::wstring wide(std::string_view text, UINT code_page) {
  // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered before the
  // call.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The first call has no output buffer and only returns the number of UTF-16 units needed. Since
  // the input length is given explicitly, the text needs no terminating null and none is counted:
  // the two UTF-8 bytes of U+00E9 give 1, the four bytes of U+1F600 give 2, a surrogate pair.
  const int length =
      ::MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0);
  // A result of 0 means the conversion failed. The string then stays empty and the second call is
  // skipped, so the caller gets an empty string, not an error.
  std::wstring out(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) {
    ::MultiByteToWideChar(code_page, 0, text.data(), size, &out[0], length);
  }
  return out;
}

// The way back from wide(), with the same two calls: one to measure, one to fill. The length now
// counts bytes, so one UTF-16 unit may need up to three. The last two arguments, the default
// character and its flag, have to be null for CP_UTF8.
std::string utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size,
                                           nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) {
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, &out[0], length,
                          nullptr, nullptr);
  }
  return out;
}

// The system's and the C runtime's texts are in the ANSI code page; the
// tool works in UTF-8.
std::string ansi_to_utf8(std::string_view text) {
  // Windows converts between a code page and UTF-16 only, so the text takes two steps. CP_ACP is
  // the process's ANSI code page, the one the texts arrive in.
  return utf8(wide(text, CP_ACP));
}

// The arguments as typed, in UTF-8 (argv holds them in the ANSI code page,
// with what it cannot hold lost).
std::vector<std::string> utf8_arguments(int argc, char** argv) {
  int count = 0;
  // Splits the original UTF-16 command line again, which still has the characters that argv could
  // not hold. The array and its strings are one block, released by a single LocalFree.
  LPWSTR* wide_arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // The two lists can be matched only if they have the same number of entries. If the split failed
  // or the counts differ, argv decides and its ANSI strings are converted. LocalFree is then
  // needed only where the split did return a block.
  if (wide_arguments == nullptr || count != argc) {
    if (wide_arguments != nullptr) ::LocalFree(wide_arguments);
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i) out.push_back(ansi_to_utf8(argv[i]));
    return out;
  }
  std::vector<std::string> out;
  // Starts at 1 to leave out the program's name, as the fallback above and the non-Windows branch
  // of main() do.
  for (int i = 1; i < count; ++i) out.push_back(utf8(wide_arguments[i]));
  ::LocalFree(wide_arguments);
  return out;
}

// Whether `file` is a console, which takes UTF-16 through WriteConsoleW
// rather than bytes in its own code page.
HANDLE console_of(std::FILE* file) {
  // Tells stdout from everything else: any other stream is taken to be stderr.
  const HANDLE handle =
      ::GetStdHandle(file == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  // GetConsoleMode succeeds only for a console handle, which makes it the test: output redirected
  // to a file or a pipe fails it and gives null. The mode itself is not used.
  return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)
             ? handle
             : nullptr;
}
#endif

constexpr char help_text[] =
    R"(Usage: vantle-errinfo [--json] CODE|LINE|WORDS...
       vantle-errinfo [--json] --generic N...
       vantle-errinfo [--json] --search WORD...
       vantle-errinfo [--json] --list [TABLE]
       vantle-errinfo [--json] --scan [FILE...]
       vantle-errinfo --help | --version

Says what a Windows error code, HRESULT, NTSTATUS or generic condition means,
as the vantle-system library and the platform's headers see it: the best
reading of the number first (its kind, names and text), the portable
condition it maps to, the other readings, and last what the library's
get_system_category() says of the number.

Examples:
  vantle-errinfo 0x80070005             an HRESULT: E_ACCESSDENIED
  vantle-errinfo c0000135               hexadecimal without 0x: an NTSTATUS
  vantle-errinfo "Exception code: 0xc0000005 at 0x00007FF6A3B2C4D0"
                                        the code in a line of a log
  vantle-errinfo "[WinError 5] Access is denied"
  vantle-errinfo "exit code -1073741819"
                                        a process's exit status: an NTSTATUS
  vantle-errinfo errno 13               the generic condition 13 (EACCES)
  vantle-errinfo access denied          no code: a search of names and texts
  vantle-errinfo --json 0xC0000005 | jq -r .best.message
  vantle-errinfo --scan setup.log       every code in a log, line by line

A CODE is a number or a name:
  a decimal number      5, -1, 4294967295, -2147024891
  a hexadecimal number  0x5, 0x80070005, 0xC0000005, or eight hexadecimal
                        digits with a letter (c0000135, 800F081F)
  a header name         ERROR_ACCESS_DENIED, WSAECONNRESET, E_FAIL,
                        STATUS_ACCESS_VIOLATION, NERR_UserNotFound
or a generic condition, given by name: EACCES, permission_denied.
Numbers are 32 bits: -2147483648 to 4294967295 in decimal, up to 0xFFFFFFFF
in hexadecimal. Values above 2147483647 stand for their 32-bit pattern, so
4294967295, 0xFFFFFFFF and -1 are the same code. Decimal is never octal: 010
is 10. White space around a number, punctuation ("(0x80004005).") and a C
suffix (U, L, UL, LL, ULL) are ignored. Digits that name a code only read as
hexadecimal (80070005) are read so first, and as decimal after. A name is
looked up exactly first, then in any case where only one code has it.

A LINE, one argument with more than a code, is searched for codes: numbers
in 0x form, names, and numbers after a word that labels them (error, code,
status, hr, HRESULT, NTSTATUS, WinError, errno, exit code, GetLastError,
bugcheck, bug check, stop, stop code, RAS, VPN). errno reads the number as a
generic condition; bugcheck and stop as a bug check and nothing else, and
the numbers after it, its parameters, as no codes (STOP: 0x0000000A
(0x00000000,...)); RAS and VPN favour the remote access reading (RAS error
691);
NTSTATUS favours the NTSTATUS
reading, and so does exit code for a value that looks like one (-1073741819,
0xC0000005; exit code 1 is read as 1 is); hr and HRESULT the HRESULT one.
"error #5" reads 5. Time stamps, GUIDs, version numbers, and numbers after a
word that says what they are (pid, tid, thread, id, handle, at, address,
location, offset, size, ptr, a register: EAX, RSP) or before "bytes" are not
codes. A label
given as an argument of its own goes with the next one (errno 13). WORDS
with no code in them are a search (as --search), and the answer says so.

A number is shown under every reading that names it, the best first:
  win32     a Win32 or Winsock code (winerror.h), with the library's text and
            mapping; also the code that HRESULT_FROM_WIN32 wrapped
  netmsg    a network-management code (lmerr.h)
  ras       a remote access (RAS, VPN) code (raserror.h): 600 on, numbers
            that mean other things as Win32 codes
  hresult   an HRESULT (winerror.h and the headers of Windows Update, .NET,
            WMI, BITS, VSS, OLE DB, DirectX, ...): severity, the R, customer
            and N bits, the facility (bits 16 to 27; an N-bit value's from
            the NTSTATUS facilities, a customer's by number only) and the
            code field;
            HRESULT_FROM_WIN32 and HRESULT_FROM_NT lead to what they wrap
  ntstatus  an NTSTATUS (ntstatus.h): severity, customer bit, facility and
            code field, and the Win32 code the system translates it into
  bugcheck  a bug check (stop) code (bugcodes.h), only where labelled so
Each name says its family: the header it comes from, or the tool's own table
of well-known codes that no header names (0x800F081F, 0xE06D7363), which
gives the public page that documents each.
The library's view comes last, labelled: get_system_category()'s name, text
("Unknown error" where it has none) and condition of the number (of the
Windows code xxxx for an HRESULT 0x8007xxxx, xxxx not 0).

Options:
  --generic N     look N, a number or a generic condition name, up in the
                  generic category, with the Windows codes from 0 to 65535
                  that the system category maps onto it
  --search WORD...
                  every code whose names or text hold all the words, best
                  match first: a name equal to a word, names that hold the
                  words, texts that hold them as words, then the rest; in any
                  case and by simple stems (timeout, timed out, time-out), in
                  names also run together (ACCESSDENIED); a number only
                  whole (5 is not in 256); the words are the arguments up to
                  the next option
  --list          every Windows code from 0 to 65535 that the system category
                  maps onto a generic condition
  --list TABLE    every code of a table, one line each, in code order: win32,
                  netmsg, ras, hresult, ntstatus or bugcheck (also
                  --list=TABLE)
  --scan [FILE...]
                  read each FILE (standard input where there is none, or for
                  -) as a log: for each line that holds codes, its number, the
                  line, and each code's best reading (kind, names, text); with
                  --json, JSON Lines: an object per code found, {"file" (for a
                  FILE), "line", "column", "matched", "kind", "code", "hex",
                  "names", "message"}. A line longer than 1 MiB is read in
                  pieces that keep its number; a line of numbers alone holds
                  no code. The scan stops at the first failed write. Every
                  other argument is then a FILE
  --json          JSON instead of text: one element per request, alone or in
                  an array for several; "best" holds the best reading (kind,
                  code, hex, names, message), a search is one object holding
                  its "hits", --list and --list TABLE are arrays. Texts are
                  ASCII: characters from U+007F up as \uXXXX, bytes that are
                  not UTF-8 as \u0080 to \u00ff (the bytes read as ISO-8859-1)
  --help, -h      this text
  --version       the version
  --              every later argument is a CODE, even one that starts with -

Exit status:
  0  every input named a known code, and every search found something
     (--scan: the logs held codes)
  1  an input was understood but names no known code, or a search found
     nothing (a search says so on stderr; --scan: the logs held no code)
  2  an input or an option was not understood (each is named on stderr; the
     others are still answered), or a FILE could not be read
  3  the output could not be written
  4  memory ran out
)";

// The exit statuses (see --help).
constexpr int all_known = 0;
// Set only in place of all_known, so it never hides a not_understood found earlier.
constexpr int some_unknown = 1;
// Takes precedence over some_unknown, both in scan() and in the request loop of main().
constexpr int not_understood = 2;
// Returned in place of whatever status the requests or the scan had reached.
constexpr int cannot_write = 3;
constexpr int out_of_memory = 4;

// Writes to a stream and remembers whether every write went through.
// Text goes out in UTF-8, but to a Windows console, which is written in
// UTF-16 so that it shows every character whatever its code page.
class file_output final : public vantle::errinfo::output {
 public:
  // Borrows the stream and never closes it. Whether it is a console is settled once, here, so a
  // stream must not be redirected during the object's life.
  explicit file_output(std::FILE* file) : file_(file) {
#ifdef _WIN32
    console_ = console_of(file);
#endif
  }
  void write(std::string_view text) override {
#ifdef _WIN32
    if (console_ != nullptr) {
      // WriteConsoleW bypasses the stdio buffer. Bytes still waiting there are flushed first, or
      // they would appear after this text.
      std::fflush(file_);
      const std::wstring shown = wide(text, CP_UTF8);
      DWORD written = 0;
      // Empty text is no failure and makes no call.
      if (!shown.empty() && !::WriteConsoleW(console_, shown.data(),
                                             static_cast<DWORD>(shown.size()),
                                             &written, nullptr)) {
        failed_ = true;
      }
      return;
    }
#endif
    // A full count only means that the stream took the bytes, perhaps just into its buffer. A
    // later error may therefore show up only at a following write or in done().
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() ||
        std::ferror(file_)) {
      failed_ = true;
    }
  }
  bool failed() const override { return failed_; }
  // Flushes the stream: whether everything was written.
  bool done() {
    // Buffered bytes meet the disk or pipe only at the flush, so a full disk may be noticed here
    // first. failed_ is needed besides ferror() because console writes do not go through the
    // stream and leave its error flag alone.
    return std::fflush(file_) == 0 && !std::ferror(file_) && !failed_;
  }

 private:
  std::FILE* file_;
  // Once set it stays set: a later write that succeeds does not make up for lost output.
  bool failed_ = false;
#ifdef _WIN32
  // Null means that the text goes out as UTF-8 bytes through file_.
  HANDLE console_ = nullptr;
#endif
};

// --scan: the files, or standard input, line by line.
int scan(const vantle::errinfo::parse_result& parsed, file_output& out) {
  using namespace vantle::errinfo;
  // Static because stdout goes on using it after scan() returns, in done() and in the flush at
  // exit. A local array would be gone by then. It holds 65536 bytes.
  static char buffer[1 << 16];
  // setvbuf must come before any other operation on the stream, so nothing may be written to
  // stdout ahead of this call. Full buffering spares a system call per line on long logs.
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  // One scanner serves all the files, so codes_found() can be asked once at the end for the whole
  // run.
  scanner scan(out, parsed.json ? output_format::json : output_format::text);
  int status = all_known;
  if (parsed.files.empty()) {
    // The empty name stands for standard input, here and for "-" below.
    if (!scan.read(stdin, "")) {
      std::fputs("vantle-errinfo: cannot read standard input\n", stderr);
      status = not_understood;
    }
  }
  for (const std::string& name : parsed.files) {
    // Output that cannot be written ends the scan (main says so).
    if (out.failed()) break;
    // "-" reads standard input in its place among the files. Others are opened in binary mode, so
    // the C runtime does not translate line ends or stop at a Ctrl-Z on Windows.
    std::FILE* file = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
      std::fprintf(stderr, "vantle-errinfo: %s: cannot open it\n",
                   quoted_argument(name).c_str());
      // A file that cannot be opened costs the exit status, not the scan: the remaining files are
      // still read.
      status = not_understood;
      continue;
    }
    if (!scan.read(file, name == "-" ? "" : name)) {
      std::fprintf(stderr, "vantle-errinfo: %s: cannot read it\n",
                   quoted_argument(name).c_str());
      status = not_understood;
    }
    // Only streams opened here are closed; stdin belongs to the runtime.
    if (file != stdin) std::fclose(file);
  }
  // Reported only if every input could be read. After a failure the status is already
  // not_understood, and finding no code would say little about the logs.
  if (status == all_known && scan.codes_found() == 0) {
    std::fputs("vantle-errinfo: no code found\n", stderr);
    status = some_unknown;
  }
  return status;
}

}  // namespace

// Parses all arguments first, names the errors on stderr, then takes one branch: help, version,
// scan or requests, in that order of precedence. All of them write through the same file_output,
// so one check at the end covers their output.
int main(int argc, char** argv) {
  using namespace vantle::errinfo;
#ifdef _WIN32
  // Both hooks are installed before any request is resolved, so that every answer sees the same
  // translation and the same text conversion.
  use_the_systems_translation();
  set_text_converter(ansi_to_utf8);
#endif
  try {
#ifdef _WIN32
    const parse_result parsed = parse_arguments(utf8_arguments(argc, argv));
#else
    const parse_result parsed =
        parse_arguments(std::vector<std::string>(argv + 1, argv + argc));
#endif
    // Errors do not stop the program: the requests that were understood are still answered below.
    for (const std::string& line : parsed.errors) {
      std::fprintf(stderr, "vantle-errinfo: %s\n", line.c_str());
    }
    file_output out(stdout);
    int status = parsed.errors.empty() ? all_known : not_understood;
    if (parsed.help) {
      out.write(help_text);
    } else if (parsed.version) {
      // Joined by the compiler into one literal, which requires the version macro to expand to a
      // string literal.
      out.write("vantle-errinfo " VANTLE_SYSTEM_VERSION_STRING "\n");
    } else if (parsed.scan) {
      // A scan starts only if the whole command line was understood. Otherwise the status remains
      // not_understood and no file is opened.
      if (parsed.errors.empty()) status = scan(parsed, out);
    } else if (!parsed.requests.empty()) {
      // The writer is told the number of requests up front because the JSON form depends on it:
      // one element alone, several in an array.
      answer_writer writer(
          out, parsed.json ? output_format::json : output_format::text,
          parsed.requests.size());
      for (const request& request : parsed.requests) {
        const answer a = resolve(request);
        writer.add(a);
        // A bad_input answer is written but does not touch the status here; exit status 2 comes
        // from parsed.errors alone.
        if (a.kind == answer_kind::bad_input || is_known(a)) continue;
        // The status only ever rises from 0 to 1. Known, unknown, known gives 0, 1, 1, while a run
        // that started at 2 stays at 2.
        if (status == all_known) status = some_unknown;
        if (a.kind == answer_kind::search) {
          // A non-empty note marks input that was not plainly a search, and selects the longer
          // message. Both formats must take exactly one %s, as they share the argument. The
          // temporary string behind c_str() lives until fprintf returns.
          std::fprintf(stderr,
                       a.note.empty()
                           ? "vantle-errinfo: no code matches %s\n"
                           : "vantle-errinfo: no code in %s, nor a code whose "
                             "name or text holds its words\n",
                       quoted_argument(a.input).c_str());
        }
      }
      // Called once, after the last answer, since only then can the writer complete what it has
      // begun.
      writer.finish();
    }
    // Checked after every branch, help and version included, so that a lost write is never
    // reported as success.
    if (!out.done()) {
      std::fputs("vantle-errinfo: cannot write the output\n", stderr);
      return cannot_write;
    }
    return status;
  } catch (const std::bad_alloc&) {
    // Writes a fixed string, with no std::string or formatting that would ask for memory again.
    std::fputs("vantle-errinfo: out of memory\n", stderr);
    return out_of_memory;
  }
}
