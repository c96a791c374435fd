// Copyright (c) 2026 The vantle-system developers.
#include "allocation_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace vantle {
namespace system {
namespace benchmarks {
namespace {

// Relaxed loads and stores, no read-modify-write: on the measured thread this
// costs what a plain variable costs, and a stray allocation on another thread
// is no data race.
std::atomic<bool> counting{false};
std::atomic<std::uint64_t> count{0};

void* allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) {
    count.store(count.load(std::memory_order_relaxed) + 1,
                std::memory_order_relaxed);
  }
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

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
