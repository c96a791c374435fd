// Copyright (c) 2026 The vantle-system developers.
#include "allocation_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(_WIN32)
#include "support/windows_imports.hpp"
#endif

namespace vantle {
namespace system {
namespace benchmarks {
namespace {

// Relaxed loads and stores, no read-modify-write: on the measured thread this
// costs what a plain variable costs, and a stray allocation on another thread
// is no data race.
std::atomic<bool> counting{false};
// Nothing resets this total, so a caller reads it before and after a stretch of work and takes the
// difference.
std::atomic<std::uint64_t> count{0};

void count_one() noexcept {
  if (counting.load(std::memory_order_relaxed)) {
    // The load and the store are separate steps: two threads that both read 7 would both store 8,
    // so the count is exact only while a single thread allocates.
    count.store(count.load(std::memory_order_relaxed) + 1,
                std::memory_order_relaxed);
  }
}

void* allocate(std::size_t size) {
  count_one();
  // malloc(0) may return null, which the next line would take for exhaustion; asking for one byte
  // gives an empty request a pointer of its own.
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

using vantle::system::testing::malloc_import_of;
using vantle::system::testing::write_import_slot;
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
  // Saving counting_malloc as the original would make it call itself without end. A second object
  // therefore leaves slot_ null, and its destructor leaves the first one's patch alone.
  if (slot == nullptr || *slot == reinterpret_cast<void*>(&counting_malloc)) {
    return;  // not found, or another object counts already
  }
  original_ = *slot;
  // Stored before the slot is written, because from that write on a runtime allocation calls
  // through this pointer.
  runtime_malloc.store(reinterpret_cast<malloc_function>(original_),
                       std::memory_order_relaxed);
  write_import_slot(slot, reinterpret_cast<void*>(&counting_malloc));
  // Reading the slot back shows whether the write took effect; if not, installed() is false and
  // the destructor restores nothing.
  if (*slot == reinterpret_cast<void*>(&counting_malloc)) slot_ = slot;
}

runtime_allocations_counted::~runtime_allocations_counted() {
  // runtime_malloc keeps its value, so a call already inside counting_malloc still reaches the
  // real malloc.
  if (slot_ != nullptr) write_import_slot(slot_, original_);
}
#endif

}  // namespace benchmarks
}  // namespace system
}  // namespace vantle

using vantle::system::benchmarks::allocate;

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // An exception leaving a noexcept function would end the program, so failure becomes null here.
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
// Every form of delete here uses free, matching the malloc in allocate.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
