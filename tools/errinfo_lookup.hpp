// Copyright (c) 2026 The vantle-system developers.
// What vantle-errinfo finds out about one request: an answer, plain data.
//
// resolve() asks the library's categories, the name tables and the decoders;
// the renderers (errinfo_render.hpp) only write an answer down and never look
// anything up. The category names, the mapping and the texts of Win32 codes
// and HRESULTs come from the library; the names of codes and values, and the
// texts of NTSTATUS and network-management codes, from the tool's tables.
//
//   const answer a = resolve(parse_arguments({"0xC0000005"}).requests[0]);
//   // a.readings[0]: ntstatus 0xC0000005 STATUS_ACCESS_VIOLATION, its text
//   // a.library: what get_system_category() says of -1073741819
#ifndef VANTLE_TOOLS_ERRINFO_LOOKUP_HPP
#define VANTLE_TOOLS_ERRINFO_LOOKUP_HPP

#include <cstddef>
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
  // The runtime has no text for this generic condition: `message` is the
  // tool's own.
  bool own_text = false;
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
  std::vector<const char*> names;     // every header name, in header order
  std::vector<code_family> families;  // the family of each name
  // A code of the project's table of well-known codes: the public page that
  // documents it (such a code may have no name).
  const char* source = nullptr;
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
  // The name of the Win32 code an hresult wraps or an ntstatus translates
  // into, for the text form.
  const char* wrapped_name = nullptr;
};

// A code found by a search or listed by --list TABLE.
struct code_hit {
  code_table table = code_table::win32;
  std::uint32_t code = 0;
  std::vector<const char*> names;
  std::vector<code_family> families;   // the family of each name
  const char* source = nullptr;        // as in reading_report
  std::optional<std::string> message;  // the project's text, trimmed
};

// What an answer is about.
enum class answer_kind {
  system_code,  // a Windows number: readings and the library's view
  generic,      // a generic condition value
  bad_input,    // not understood: `problem` says why
  search,       // the hits of a search
  code_table,   // every code of a table
  mapping,      // every code that maps onto a generic condition
};

struct answer {
  answer_kind kind = answer_kind::system_code;
  std::string input;    // the argument as given (the whole line)
  std::string matched;  // the part of it read as the code, if not all of it
  std::string problem;  // bad_input: what is wrong with `input`
  std::string note;     // how the input was read, where that is not plain
  bool from_generic_option = false;  // a generic value given by --generic

  // system_code and generic: the library's view of the number, what
  // get_system_category() (or get_generic_category()) says of it. For a
  // system code whose pattern is 0x8007xxxx with xxxx not 0
  // (HRESULT_FROM_WIN32 of xxxx), that of the Windows code xxxx.
  std::string category;
  std::int32_t value = 0;
  std::uint32_t bits = 0;                // the number asked about
  std::optional<std::uint32_t> hresult;  // the HRESULT `value` came out of
  const char* name = nullptr;
  const char* enumerator = nullptr;
  std::string message;
  condition_report condition;
  // system_code: every reading, most likely first; readings[0] is the best.
  std::vector<reading_report> readings;
  // generic: the Windows codes that map onto it.
  std::vector<code_report> codes;
  // search and code_table: the hits, best first (a table in code order);
  // `hit_count` is how many there are in all, which may be more than
  // `hits` holds where the caller asked for fewer.
  std::vector<std::string> words;  // search: the words, as searched for
  std::optional<code_table> table;
  std::vector<code_hit> hits;
  std::size_t hit_count = 0;
  // mapping: a system_code answer per mapped code.
  std::vector<answer> rows;
};

// Whether an answer names a known code: a reading with a name (or of the
// project's table of well-known codes), a generic
// value with a name, a search or a listing with a hit.
bool is_known(const answer& a);

// The answer to one request. `most_hits`, where given, keeps only the best
// that many hits of a search (hit_count still counts them all).
answer resolve(const request& request,
               std::optional<std::size_t> most_hits = std::nullopt);

// The answer to a generic_value request without the Windows codes that map
// onto the value (which takes a look at every candidate code).
answer resolve_condition(const request& request);

// The reading of `code` in `table`.
reading_report describe_reading(code_table table, std::uint32_t code);

// Every code whose names or text hold each of the `words`, best first:
// a name equal to a word; names that hold every word as a part (between
// underscores); names that hold them; texts that hold them as whole words;
// then the rest, where each word is in a name or the text somewhere. Words
// are matched in any case and by their stems (timeout, timed out and
// time-out meet; so do denied and deny). Code order within each rank.
std::vector<code_hit> search_codes(std::string_view words);

// The words of `text` as search_codes takes them: split at white space
// and punctuation, in lower case, without the few words that every text
// holds (is, the, a, ...) unless nothing else is left.
std::vector<std::string> search_words(std::string_view text);

// Every code of `table`, in code order.
std::vector<code_hit> list_table(code_table table);

// The tool's own text for a generic condition value (those of
// generic_condition), for a runtime that has none; null for other values.
const char* own_generic_text(std::int32_t value) noexcept;

// Turns a text of the system or the C runtime into UTF-8. On Windows those
// texts are in the ANSI code page, and the program sets a converter; none is
// set elsewhere, where they are UTF-8 already.
using text_converter = std::string (*)(std::string_view text);
void set_text_converter(text_converter converter) noexcept;

}  // namespace errinfo
}  // namespace vantle

#endif  // VANTLE_TOOLS_ERRINFO_LOOKUP_HPP
