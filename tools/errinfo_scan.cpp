// Copyright (c) 2026 The vantle-system developers.
#include "tools/errinfo_scan.hpp"

#include "tools/errinfo_lookup.hpp"
#include "tools/errinfo_parse.hpp"

namespace vantle {
namespace errinfo {
namespace {

// `text` on one line of a terminal: control characters as \xXX, the rest
// as it is.
void append_shown(std::string& out, std::string_view text) {
  static constexpr char digits[] = "0123456789abcdef";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += digits[byte >> 4];
      out += digits[byte & 0xF];
    } else {
      out += c;
    }
  }
}

}  // namespace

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
  const std::size_t number = piece.number;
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
    if (!name.empty()) {
      append_shown(buffer_, name);
      buffer_ += ':';
    }
    buffer_ += std::to_string(number);
    buffer_ += ": ";
    append_shown(buffer_, text);
    buffer_ += '\n';
  }
  for (const found_code& code : codes) {
    ++codes_;
    const code_hit& best = best_of(code);
    const std::string_view matched = text.substr(code.offset, code.length);
    if (format_ == output_format::text) {
      buffer_ += "    ";
      append_shown(buffer_, matched);
      buffer_ += "  ";
      buffer_ += code.generic ? "generic" : table_name(best.table);
      buffer_ += ' ';
      if (code.generic) {
        buffer_ += std::to_string(static_cast<std::int32_t>(best.code));
      } else {
        buffer_ += hex8(best.code);
      }
      buffer_ += ' ';
      if (best.names.empty()) buffer_ += "(no name)";
      for (std::size_t i = 0; i < best.names.size(); ++i) {
        if (i > 0) buffer_ += ", ";
        buffer_ += best.names[i];
      }
      if (best.message) {
        buffer_ += "  ";
        buffer_ += tidy(*best.message);
      }
      buffer_ += '\n';
      continue;
    }
    buffer_ += '{';
    if (!name.empty()) {
      buffer_ += "\"file\": ";
      buffer_ += json_string(name);
      buffer_ += ", ";
    }
    buffer_ += "\"line\": " + std::to_string(number);
    buffer_ +=
        ", \"column\": " + std::to_string(piece.column + code.offset + 1);
    buffer_ += ", \"matched\": " + json_string(matched);
    buffer_ += ", \"kind\": ";
    buffer_ +=
        code.generic ? "\"generic\"" : json_string(table_name(best.table));
    buffer_ += ", \"code\": ";
    buffer_ += code.generic
                   ? std::to_string(static_cast<std::int32_t>(best.code))
                   : std::to_string(best.code);
    buffer_ += ", \"hex\": " + json_string(hex8(best.code));
    buffer_ += ", \"names\": " + json_names(best.names);
    buffer_ += ", \"message\": ";
    buffer_ += best.message ? json_string(*best.message) : "null";
    buffer_ += "}\n";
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
