// Copyright (c) 2026 The vantle-system developers.
// Entries of a loaded module's import table, so that a test or a benchmark
// can stand in for a function that the module calls in another DLL (here
// msvcrt's malloc, which the C++ runtime DLL's operator new calls).
#ifndef VANTLE_SYSTEM_TESTS_WINDOWS_IMPORTS_HPP
#define VANTLE_SYSTEM_TESTS_WINDOWS_IMPORTS_HPP

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstring>

namespace vantle {
namespace system {
namespace testing {

// The entry for msvcrt's malloc in the import table of `module`, or null.
inline void** malloc_import_of(HMODULE module) noexcept {
  auto* base = reinterpret_cast<unsigned char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt =
      reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  for (auto* descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(
           base + imports.VirtualAddress);
       descriptor->Name != 0; ++descriptor) {
    if (::lstrcmpiA(reinterpret_cast<const char*>(base + descriptor->Name),
                    "msvcrt.dll") != 0 ||
        descriptor->OriginalFirstThunk == 0) {
      continue;
    }
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(
        base + descriptor->OriginalFirstThunk);
    auto* slots =
        reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* by_name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(
          base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), "malloc") ==
          0) {
        static_assert(sizeof slots->u1.Function == sizeof(void*),
                      "an import slot holds one address");
        return reinterpret_cast<void**>(&slots->u1.Function);
      }
    }
  }
  return nullptr;
}

// Writes `value` into the import slot, which is read-only once loaded.
inline void write_import_slot(void** slot, void* value) noexcept {
  DWORD old = 0;
  if (!::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return;
  *slot = value;
  ::VirtualProtect(slot, sizeof *slot, old, &old);
}

}  // namespace testing
}  // namespace system
}  // namespace vantle

#endif  // VANTLE_SYSTEM_TESTS_WINDOWS_IMPORTS_HPP
