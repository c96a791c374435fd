// Copyright (c) 2026 The vantle-system developers.
// libFuzzer target: arbitrary bytes as a log that vantle-errinfo --scan
// reads. The first byte sets the longest line the reader keeps whole (1 to
// 64 bytes, so that long lines are cut often); the rest is the log. The
// stream reader must cut it where split_lines cuts the same bytes, with the
// same line numbers and columns, every piece must lie within the log, and
// the codes found in a line must lie within it, in order and apart, away
// from a cut, each read again the same way on its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tools/errinfo_line.hpp"
#include "tools/errinfo_parse.hpp"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::size_t longest = 1 + data[0] % 64;
  const std::string_view log(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<vantle::errinfo::line_piece> lines =
      vantle::errinfo::split_lines(log, longest);

  std::FILE* file = fmemopen(const_cast<char*>(log.data()), log.size(), "rb");
  if (log.empty()) file = std::tmpfile();
  if (file == nullptr) fail("cannot open the log as a stream");
  vantle::errinfo::line_reader reader(file, longest);
  std::size_t count = 0;
  std::size_t number = 0;
  while (const auto line = reader.next()) {
    if (count >= lines.size()) fail("the reader gives more lines");
    const vantle::errinfo::line_piece& split = lines[count];
    if (*line != split.text) fail("the reader cuts a line elsewhere");
    if (line->size() > longest) fail("a line longer than the bound");
    if (reader.line_number() != split.number ||
        reader.column() != split.column ||
        reader.cut_after() != split.cut_after) {
      fail("line numbers or columns are off");
    }
    // A new line's number is the next one; a piece keeps its line's.
    if (split.number != number + (split.column == 0 ? 1 : 0)) {
      fail("line numbers skip or repeat");
    }
    number = split.number;
    ++count;
  }
  std::fclose(file);
  if (count != lines.size()) fail("the reader gives fewer lines");

  for (const vantle::errinfo::line_piece& piece : lines) {
    const std::string_view line = piece.text;
    if (line.data() < log.data() ||
        line.data() + line.size() > log.data() + log.size()) {
      fail("a line outside the log");
    }
    std::size_t end = 0;
    vantle::errinfo::line_options options;
    options.lone_numbers = false;
    options.cut_before = piece.column > 0;
    options.cut_after = piece.cut_after;
    for (const vantle::errinfo::found_code& code :
         vantle::errinfo::find_codes(line, options)) {
      if (code.length == 0 || code.offset < end ||
          code.offset + code.length > line.size()) {
        fail("a code outside its line or over another");
      }
      if ((options.cut_before && code.offset == 0) ||
          (options.cut_after && code.offset + code.length == line.size())) {
        fail("a code that touches a cut");
      }
      end = code.offset + code.length;
      const std::string_view text = line.substr(code.offset, code.length);
      if (code.alternative && code.generic) fail("a generic value read twice");
      // A number in 0x form reads alone as it read in the line.
      if (text.size() > 2 && text[0] == '0' &&
          (text[1] == 'x' || text[1] == 'X')) {
        const vantle::errinfo::number_result alone =
            vantle::errinfo::parse_number(text);
        if (alone.status != vantle::errinfo::number_status::ok ||
            (!code.generic && alone.value != code.value)) {
          fail("a code reads otherwise alone");
        }
      }
    }
  }
  return 0;
}
