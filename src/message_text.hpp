// Copyright (c) 2026 The vantle-system developers.
// How the categories of Windows codes trim the texts they hand out: the
// system's texts (and the project's, stored the same way) end with a full
// stop and a line end, which a caller does not want.
#ifndef VANTLE_SYSTEM_SRC_MESSAGE_TEXT_HPP
#define VANTLE_SYSTEM_SRC_MESSAGE_TEXT_HPP

#include <cstddef>

namespace vantle {
namespace system {
namespace detail {

// The length of `text` without its trailing line ends (any number of CR and
// LF, in any order) and then one final full stop.
inline std::size_t trimmed_length(const char* text,
                                  std::size_t length) noexcept {
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) {
    --length;
  }
  if (length > 0 && text[length - 1] == '.') --length;
  return length;
}

}  // namespace detail
}  // namespace system
}  // namespace vantle

#endif  // VANTLE_SYSTEM_SRC_MESSAGE_TEXT_HPP
