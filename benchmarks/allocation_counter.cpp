// Copyright (c) 2026 The vantle-system developers.
#include "allocation_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace vantle {
namespace system {
namespace benchmarks {
namespace {

// Relaxed loads and stores, no read-modify-write: on the measured thread this
// costs what a plain variable costs, and a stray allocation on another thread
// is no data race.
std::atomic<bool> counting{false};
std::atomic<std::uint64_t> count{0};

void count_one() noexcept {
  if (counting.load(std::memory_order_relaxed)) {
    count.store(count.load(std::memory_order_relaxed) + 1,
                std::memory_order_relaxed);
  }
}

void* allocate(std::size_t size) {
  count_one();
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

#if defined(_WIN32)
using malloc_function = void*(__cdecl*)(std::size_t);

// The runtime's malloc while a runtime_allocations_counted object lives.
std::atomic<malloc_function> runtime_malloc{nullptr};

void* __cdecl counting_malloc(std::size_t size) {
  count_one();
  return runtime_malloc.load(std::memory_order_relaxed)(size);
}

// The entry for msvcrt's malloc in the import table of `module`, or null.
void** malloc_import_of(HMODULE module) noexcept {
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
void write_slot(void** slot, void* value) noexcept {
  DWORD old = 0;
  if (!::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return;
  *slot = value;
  ::VirtualProtect(slot, sizeof *slot, old, &old);
}
#endif

}  // namespace

void start_counting_allocations() noexcept {
  counting.store(true, std::memory_order_relaxed);
}

void stop_counting_allocations() noexcept {
  counting.store(false, std::memory_order_relaxed);
}

std::uint64_t counted_allocations() noexcept {
  return count.load(std::memory_order_relaxed);
}

#if defined(_WIN32)
runtime_allocations_counted::runtime_allocations_counted() noexcept {
  const HMODULE runtime = ::GetModuleHandleA("libstdc++-6.dll");
  if (runtime == nullptr) return;
  void** const slot = malloc_import_of(runtime);
  if (slot == nullptr || *slot == reinterpret_cast<void*>(&counting_malloc)) {
    return;  // not found, or another object counts already
  }
  original_ = *slot;
  runtime_malloc.store(reinterpret_cast<malloc_function>(original_),
                       std::memory_order_relaxed);
  write_slot(slot, reinterpret_cast<void*>(&counting_malloc));
  if (*slot == reinterpret_cast<void*>(&counting_malloc)) slot_ = slot;
}

runtime_allocations_counted::~runtime_allocations_counted() {
  if (slot_ != nullptr) write_slot(slot_, original_);
}
#endif

}  // namespace benchmarks
}  // namespace system
}  // namespace vantle

using vantle::system::benchmarks::allocate;

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
