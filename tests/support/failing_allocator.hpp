// Copyright (c) 2026 The vantle-system developers.
// A replaced global operator new that can be told to fail: the nth allocation
// from the moment it is armed throws std::bad_alloc, as the runtime's would
// when memory runs out. Link failing_allocator.cpp into the test program.
#ifndef VANTLE_SYSTEM_TESTS_FAILING_ALLOCATOR_HPP
#define VANTLE_SYSTEM_TESTS_FAILING_ALLOCATOR_HPP

namespace vantle {
namespace system {
namespace testing {

// Makes the nth allocation from now on (counting from 1) fail; 0 disarms.
void fail_allocation(long nth);

// Allocations made since the last call of fail_allocation.
long allocations_since_armed();

// Allocations not yet freed, in all.
long live_allocations();

// Arms the allocator for as long as it lives, and disarms it after.
class allocation_failure {
 public:
  explicit allocation_failure(long nth) { fail_allocation(nth); }
  ~allocation_failure() { fail_allocation(0); }
  allocation_failure(const allocation_failure&) = delete;
  allocation_failure& operator=(const allocation_failure&) = delete;
};

}  // namespace testing
}  // namespace system
}  // namespace vantle

#endif  // VANTLE_SYSTEM_TESTS_FAILING_ALLOCATOR_HPP
