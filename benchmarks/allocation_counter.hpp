// Copyright (c) 2026 The vantle-system developers.
// Counts heap allocations made through the global operator new while counting
// is switched on. Linking allocation_counter.cpp into a program replaces the
// global operator new (and delete) of that program.
//
// Where a shared library's calls of operator new bind to the program's (ELF
// platforms), the library's allocations are counted as well. A Windows DLL
// keeps the operator new it was linked with, so there only allocations made
// by code compiled into the program itself are counted.
#ifndef VANTLE_SYSTEM_BENCHMARKS_ALLOCATION_COUNTER_HPP
#define VANTLE_SYSTEM_BENCHMARKS_ALLOCATION_COUNTER_HPP

#include <cstdint>

namespace vantle {
namespace system {
namespace benchmarks {

// Switches counting on and off; allocations made while it is off are not
// counted. Meant for one thread at a time.
void start_counting_allocations() noexcept;
void stop_counting_allocations() noexcept;

// Allocations counted so far.
std::uint64_t counted_allocations() noexcept;

}  // namespace benchmarks
}  // namespace system
}  // namespace vantle

#endif  // VANTLE_SYSTEM_BENCHMARKS_ALLOCATION_COUNTER_HPP
