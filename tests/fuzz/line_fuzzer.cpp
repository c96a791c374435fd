// Copyright (c) 2026 The vantle-system developers.
// libFuzzer target: arbitrary bytes as a log that vantle-errinfo --scan
// reads. The first byte sets the longest line the reader keeps whole (1 to
// 64 bytes, so that long lines are cut often); the rest is the log. The
// stream reader must cut it where split_lines cuts the same bytes, every
// piece must lie within the log, and the codes found in a line must lie
// within it, in order and apart, each read again the same way on its own.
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
  const std::vector<std::string_view> lines =
      vantle::errinfo::split_lines(log, longest);

  std::FILE* file = fmemopen(const_cast<char*>(log.data()), log.size(), "rb");
  if (log.empty()) file = std::tmpfile();
  if (file == nullptr) fail("cannot open the log as a stream");
  vantle::errinfo::line_reader reader(file, longest);
  std::size_t count = 0;
  while (const auto line = reader.next()) {
    if (count >= lines.size()) fail("the reader gives more lines");
    if (*line != lines[count]) fail("the reader cuts a line elsewhere");
    if (line->size() > longest) fail("a line longer than the bound");
    ++count;
    if (reader.line_number() != count) fail("line numbers are off");
  }
  std::fclose(file);
  if (count != lines.size()) fail("the reader gives fewer lines");

  for (std::string_view line : lines) {
    if (line.data() < log.data() ||
        line.data() + line.size() > log.data() + log.size()) {
      fail("a line outside the log");
    }
    std::size_t end = 0;
    for (const vantle::errinfo::found_code& code :
         vantle::errinfo::find_codes(line)) {
      if (code.length == 0 || code.offset < end ||
          code.offset + code.length > line.size()) {
        fail("a code outside its line or over another");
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
