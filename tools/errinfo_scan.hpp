// Copyright (c) 2026 The vantle-system developers.
// vantle-errinfo --scan: the codes in a log, line by line, each with its
// best reading, as text or as JSON Lines. The log is read in bounded
// pieces (line_reader), never whole.
//
//   scanner scan(out, output_format::json);
//   scan.read(stdin, "");
#ifndef VANTLE_TOOLS_ERRINFO_SCAN_HPP
#define VANTLE_TOOLS_ERRINFO_SCAN_HPP

#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "tools/errinfo_line.hpp"
#include "tools/errinfo_render.hpp"

namespace vantle {
namespace errinfo {

class scanner {
 public:
  scanner(output& out, output_format format) : out_(out), format_(format) {}

  // The most readings kept for codes seen before; past it the cache starts
  // again, so that a log of many distinct codes takes bounded memory.
  static constexpr std::size_t cache_limit = 1 << 12;

  // Reads `file` to its end, or up to the first line whose output could not
  // be written (out.failed()); `name` is written with each line where not
  // empty. False on a read error.
  bool read(std::FILE* file, std::string_view name);

  // Writes what one line, or piece of a long line, holds: nothing for one
  // without a code. A word that touches a cut is no code; the column in
  // JSON counts from the line's start.
  void line(const line_piece& piece, std::string_view name);

  std::size_t codes_found() const noexcept { return codes_; }
  std::size_t lines_with_codes() const noexcept { return lines_; }
  std::size_t cached() const noexcept { return best_.size(); }

 private:
  // The best reading of a code, made once for each code a log holds.
  const code_hit& best_of(const found_code& code);

  output& out_;
  output_format format_;
  std::size_t codes_ = 0;
  std::size_t lines_ = 0;
  std::map<std::tuple<bool, std::int32_t, int>, code_hit> best_;
  std::string buffer_;
};

}  // namespace errinfo
}  // namespace vantle

#endif  // VANTLE_TOOLS_ERRINFO_SCAN_HPP
