// Copyright (c) 2026 The vantle-system developers.
// The platform layer where there is no Windows: the project's own texts for
// Windows error codes, and the C runtime's strerror_r.
//
// Generic values are numbered as the Windows runtime numbers errno, which is
// not how this host numbers it (ENAMETOOLONG is 38 there, 36 here), plus the
// library's own numbers. They reach strerror_r as the host's errno of the
// same name; a value that names no condition has no text here.
//
// The texts are the project's own, for every Win32 code with a text and the
// HRESULTs above 65535 (an HRESULT that wraps a Win32 code has that code's),
// in a sorted constant table that
// scripts/generate_windows_codes.py writes from data/texts. They are stored the
// way Windows hands its texts out (a sentence, a full stop, CR LF), so the
// system category trims them exactly as it trims the operating system's. The
// table lives in static storage; giving a text back releases nothing.
#include <algorithm>
#include <cstring>
#include <iterator>

#include <vantle/system/detail/host_conditions.hpp>

#include "../data/generated/windows_texts.hpp"
#include "platform.hpp"

namespace vantle {
namespace system {
namespace detail {
const char* acquire_system_message(std::uint32_t code) noexcept {
  // As Windows does, an HRESULT that wraps a Win32 code (HRESULT_FROM_WIN32:
  // a failure of facility 7 with a code field) has that code's text.
  if ((code & 0xFFFF0000u) == 0x80070000u && (code & 0xFFFFu) != 0) {
    code &= 0xFFFFu;
  }
  using windows_data::code_text;
  using windows_data::system_texts;
  const auto* end = std::end(system_texts);
  const auto* found = std::lower_bound(
      std::begin(system_texts), end, code,
      [](const code_text& row, std::uint32_t key) { return row.code < key; });
  return found != end && found->code == code
             ? windows_data::pooled(windows_data::system_text_pool,
                                    found->offset)
             : nullptr;
}

void release_system_message(const char*) noexcept {}

namespace {

// strerror_r comes in two forms: the GNU one returns the text, the POSIX one
// fills the buffer and returns 0.
[[maybe_unused]] const char* strerror_r_result(const char* text, const char*) {
  return text;
}
[[maybe_unused]] const char* strerror_r_result(int failed, const char* buffer) {
  return failed == 0 ? buffer : nullptr;
}

// The host's errno for every generic value, in a direct index built from
// host_conditions when the library is compiled: one range for the runtime's
// numbers (from 0, success), one for the library's own; -1 where a value names
// nothing. Where two rows name one value, the first counts.
constexpr int runtime_last = 42;
constexpr int own_first = 9901;
constexpr int own_last = 9941;
constexpr int no_errno = -1;

struct host_errno_index {
  int runtime[runtime_last + 1];
  int own[own_last - own_first + 1];
};

constexpr host_errno_index build_host_errno_index() {
  host_errno_index index{};
  for (int& slot : index.runtime) slot = no_errno;
  for (int& slot : index.own) slot = no_errno;
  index.runtime[0] = 0;
  for (const detail::host_condition_row& row : detail::host_conditions) {
    const int value = static_cast<int>(row.name);
    int* slot = nullptr;
    if (value >= 0 && value <= runtime_last) {
      slot = &index.runtime[value];
    } else if (value >= own_first && value <= own_last) {
      slot = &index.own[value - own_first];
    } else {
      // A generic value outside both ranges stops the compilation here.
      throw "generic value outside the host errno index";
    }
    if (*slot == no_errno) *slot = static_cast<int>(row.host);
  }
  return index;
}

constexpr host_errno_index host_errnos = build_host_errno_index();

// The host's errno for the generic `value`, or -1 where it names nothing.
int host_errno(int value) noexcept {
  const unsigned runtime = static_cast<unsigned>(value);
  if (runtime <= unsigned{runtime_last}) return host_errnos.runtime[runtime];
  const unsigned own = static_cast<unsigned>(value) - unsigned{own_first};
  if (own <= unsigned{own_last - own_first}) return host_errnos.own[own];
  return no_errno;
}

}  // namespace

const char* runtime_error_text(int value, char* buffer,
                               std::size_t size) noexcept {
  const int host = host_errno(value);
  if (host < 0) return nullptr;
  return strerror_r_result(::strerror_r(host, buffer, size), buffer);
}

}  // namespace detail
}  // namespace system
}  // namespace vantle
