// Copyright (c) 2026 The vantle-system developers.
// How vantle-errinfo writes its answers down: as text for a person, as JSON
// for a program. A renderer only writes what an answer (errinfo_lookup.hpp)
// holds; it looks nothing up.
//
//   file_output out(stdout);
//   answer_writer writer(out, output_format::json, requests.size());
//   for (const request& r : requests) writer.add(resolve(r));
//   writer.finish();
#ifndef VANTLE_TOOLS_ERRINFO_RENDER_HPP
#define VANTLE_TOOLS_ERRINFO_RENDER_HPP

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/errinfo_lookup.hpp"

namespace vantle {
namespace errinfo {

// Where the output goes.
class output {
 public:
  virtual ~output() = default;
  virtual void write(std::string_view text) = 0;
  // Whether a write has failed: a reader of long input stops there.
  virtual bool failed() const { return false; }
};

// Output kept in a string, for the tests and the web page.
class string_output final : public output {
 public:
  void write(std::string_view text) override { text_.append(text); }
  const std::string& text() const noexcept { return text_; }

 private:
  std::string text_;
};

enum class output_format { text, json };

// Writes the answers to `count` requests as they come: text blocks one
// blank line apart, or JSON, an element per request (the element alone for
// one request, an array of them for several). An element is an object, or,
// for --list and --list TABLE, an array.
class answer_writer {
 public:
  answer_writer(output& out, output_format format, std::size_t count);
  void add(const answer& a);
  // Ends the output (the array's bracket).
  void finish();

 private:
  output& out_;
  output_format format_;
  std::size_t count_;
  std::size_t written_ = 0;
  bool text_written_ = false;
};

// The text block of one answer, with its final line end; empty for a bad
// input and a search without a hit (stderr tells of those).
std::string text_answer(const answer& a);

// The JSON element of one answer, without a line end after it.
std::string json_answer(const answer& a);

// `hit` as one JSON object, as a search and --list TABLE write each:
// {"kind", "code", "hex", "names", "message"}.
std::string json_hit(const code_hit& hit);

// `text` as a JSON string in ASCII: quotes, backslashes and control
// characters escaped, every character of valid UTF-8 from U+007F up as
// \uXXXX (two for one above U+FFFF), and every byte that is not part of
// valid UTF-8 as \u0080 to \u00ff, the byte read as ISO-8859-1.
std::string json_string(std::string_view text);

// `names` as a JSON array of strings.
std::string json_names(const std::vector<const char*>& names);

// One code that --scan found in a line of a log, with its best reading.
struct scan_hit {
  std::string_view file;  // empty for standard input
  std::size_t line;
  std::size_t column;  // of the code, from 1
  std::string_view matched;
  bool generic;
  const code_hit& best;
};

// The line of a log that holds codes, as the text form of --scan heads them:
// "FILE:LINE: TEXT", control characters shown as \xXX.
void append_scan_line(std::string& out, std::string_view file, std::size_t line,
                      std::string_view text);

// One code under its line, in the text form of --scan.
void append_scan_hit_text(std::string& out, const scan_hit& hit);

// One code as one JSON object on a line of its own (JSON Lines): file (when
// not standard input), line, column, matched, kind, code, hex, names,
// message.
void append_scan_hit_json(std::string& out, const scan_hit& hit);

// `text` for a line of aligned output: every run of spaces and control
// characters (line ends in a system text among them) becomes one space, and
// none is left at either end.
std::string tidy(std::string_view text);

// `bits` as 0x and eight upper-case hexadecimal digits.
std::string hex8(std::uint32_t bits);

}  // namespace errinfo
}  // namespace vantle

#endif  // VANTLE_TOOLS_ERRINFO_RENDER_HPP
