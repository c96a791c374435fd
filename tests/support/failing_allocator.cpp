// Copyright (c) 2026 The vantle-system developers.
#include "failing_allocator.hpp"

#include <cstdlib>
#include <new>

namespace vantle {
namespace system {
namespace testing {
namespace {

// Plain counters: the tests that arm the allocator are single-threaded.
long fail_at = 0;
long since_armed = 0;
// Arming leaves this alone, so a leak check compares its value before and after the code under
// test.
long live = 0;

void* allocate(std::size_t size) {
  ++since_armed;
  // The count rises before this check, so failed attempts count too: with fail_at 2 the first call
  // succeeds, the second throws and the third succeeds again.
  if (fail_at != 0 && since_armed == fail_at) throw std::bad_alloc();
  // malloc(0) may return null, which would pass for exhausted memory; asking for one byte avoids
  // that.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  ++live;
  return p;
}

void release(void* p) noexcept {
  if (p == nullptr) return;
  --live;
  std::free(p);
}

}  // namespace

void fail_allocation(long nth) {
  fail_at = nth;
  // Disarming restarts the count too, so read it before an allocation_failure is destroyed.
  since_armed = 0;
}

long allocations_since_armed() { return since_armed; }

long live_allocations() { return live; }

}  // namespace testing
}  // namespace system
}  // namespace vantle

using vantle::system::testing::allocate;
using vantle::system::testing::release;

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // A bad_alloc leaving this noexcept function would end the program, so it becomes null.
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
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
