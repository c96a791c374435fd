// Copyright (c) 2026 The vantle-system developers.
// Under Windows (here Wine): every code from 0 to 65535 that the system's
// message tables have a text for has a text of the project's own too, the
// one the Linux build hands out. A failure lists the codes that have none,
// with their header names, for whoever writes the texts (data/texts).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "../data/generated/windows_codes.hpp"
#include "../data/generated/windows_texts.hpp"

namespace {

namespace data = vantle::windows_data;

bool system_has_text(std::uint32_t code) {
  char* text = nullptr;
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS |
          FORMAT_MESSAGE_FROM_SYSTEM,
      nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
      reinterpret_cast<LPSTR>(&text), 0, nullptr);
  if (length == 0) return false;
  ::LocalFree(text);
  return true;
}

bool project_has_text(std::uint32_t code) {
  const auto* end = std::end(data::system_texts);
  const auto* found =
      std::lower_bound(std::begin(data::system_texts), end, code,
                       [](const data::code_text& row, std::uint32_t key) {
                         return row.code < key;
                       });
  return found != end && found->code == code;
}

// The first name of `code` in `rows` (a table of the generated data), or
// null.
template <std::size_t size>
const char* first_name(const data::code_row (&rows)[size], std::uint32_t code) {
  const auto* end = std::end(rows);
  const auto* found =
      std::lower_bound(std::begin(rows), end, code,
                       [](const data::code_row& row, std::uint32_t key) {
                         return row.code < key;
                       });
  if (found == end || found->code != code) return nullptr;
  return data::pooled(data::name_pool, data::names[found->first_name].name);
}

// The code's first Win32 or network-management name, or "(no name)".
std::string name_of(std::uint32_t code) {
  if (const char* name = first_name(data::win32_codes, code)) return name;
  if (const char* name = first_name(data::netmsg_codes, code)) return name;
  return "(no name)";
}

TEST(windows_text_coverage, every_code_with_a_system_text_has_a_project_text) {
  std::string missing;
  int system_texts = 0;
  int count = 0;
  for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
    if (!system_has_text(code)) continue;
    ++system_texts;
    if (project_has_text(code)) continue;
    ++count;
    missing += "  " + std::to_string(code) + " " + name_of(code) + "\n";
  }
  // Wine 8's tables have several hundred; far fewer means the lookup broke.
  EXPECT_GT(system_texts, 500);
  EXPECT_EQ(count, 0) << count << " of the " << system_texts
                      << " codes with a system text have no project text "
                         "(add them to data/texts and run "
                         "scripts/generate_windows_codes.py):\n"
                      << missing;
}

}  // namespace
