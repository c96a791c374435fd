// Copyright (c) 2026 The vantle-system developers.
// How much memory a Windows process has committed for itself, for tests that
// show a loop keeps nothing.
#ifndef VANTLE_SYSTEM_TESTS_WINDOWS_MEMORY_HPP
#define VANTLE_SYSTEM_TESTS_WINDOWS_MEMORY_HPP

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstddef>

namespace vantle {
namespace system {
namespace testing {

// The bytes of committed private memory in the whole address space: every
// heap and every other allocation of the process, counted page by page. (The
// process memory counters serve as well on Windows, but Wine reports zero
// private bytes there.)
inline std::size_t committed_private_bytes() {
  std::size_t total = 0;
  MEMORY_BASIC_INFORMATION region{};
  const char* address = nullptr;
  while (::VirtualQuery(address, &region, sizeof region) == sizeof region) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) {
      total += region.RegionSize;
    }
    const char* next =
        static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    if (next <= address) break;
    address = next;
  }
  return total;
}

}  // namespace testing
}  // namespace system
}  // namespace vantle

#endif  // VANTLE_SYSTEM_TESTS_WINDOWS_MEMORY_HPP
