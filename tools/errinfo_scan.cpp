// Copyright (c) 2026 The vantle-system developers.
#include "tools/errinfo_scan.hpp"

#include "tools/errinfo_lookup.hpp"
#include "tools/errinfo_parse.hpp"

namespace vantle {
namespace errinfo {

const code_hit& scanner::best_of(const found_code& code) {
  const auto key =
      std::make_tuple(code.generic, code.value,
                      code.table ? static_cast<int>(*code.table) : -1);
  auto found = best_.find(key);
  if (found != best_.end()) return found->second;
  if (best_.size() >= cache_limit) best_.clear();
  request asked{
      code.generic ? request_kind::generic_value : request_kind::system_code,
      "", code.value, "", code.table};
  asked.alternative = code.alternative;
  code_hit best;
  if (code.generic) {
    // The condition's names and text, without the Windows codes that map
    // onto it.
    const answer a = resolve_condition(asked);
    best.code = static_cast<std::uint32_t>(a.value);
    if (a.name != nullptr) best.names.push_back(a.name);
    if (a.enumerator != nullptr) best.names.push_back(a.enumerator);
    best.message = a.message;
  } else {
    const answer a = resolve(asked);
    if (!a.readings.empty()) {
      const reading_report& reading = a.readings.front();
      best.table = reading.table;
      best.code = reading.code;
      best.names = reading.names;
      best.message = reading.message;
    }
  }
  return best_.emplace(key, std::move(best)).first->second;
}

void scanner::line(const line_piece& piece, std::string_view name) {
  const std::string_view text = piece.text;
  // A log's lines of numbers alone are counts and sizes, not codes.
  line_options options;
  options.lone_numbers = false;
  options.cut_before = piece.column > 0;
  options.cut_after = piece.cut_after;
  const std::vector<found_code> codes = find_codes(text, options);
  if (codes.empty()) return;
  ++lines_;
  buffer_.clear();
  if (format_ == output_format::text) {
    append_scan_line(buffer_, name, piece.number, text);
  }
  for (const found_code& code : codes) {
    ++codes_;
    const scan_hit hit{name,
                       piece.number,
                       piece.column + code.offset + 1,
                       text.substr(code.offset, code.length),
                       code.generic,
                       best_of(code)};
    if (format_ == output_format::text) {
      append_scan_hit_text(buffer_, hit);
    } else {
      append_scan_hit_json(buffer_, hit);
    }
  }
  out_.write(buffer_);
}

bool scanner::read(std::FILE* file, std::string_view name) {
  line_reader reader(file);
  while (const std::optional<std::string_view> text = reader.next()) {
    line({*text, reader.line_number(), reader.column(), reader.cut_after()},
         name);
    if (out_.failed()) break;
  }
  return !reader.failed();
}

}  // namespace errinfo
}  // namespace vantle
