// Copyright (c) 2026 The vantle-system developers.
// Counts heap allocations made through the global operator new while counting
// is switched on. Linking allocation_counter.cpp into a program replaces the
// global operator new (and delete) of that program.
//
// Where a shared library's calls of operator new bind to the program's (ELF
// platforms), the library's allocations are counted as well. A Windows DLL
// keeps the operator new it was linked with, so there only allocations made
// by code compiled into the program itself are counted, unless a
// runtime_allocations_counted object lives (below).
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

#if defined(_WIN32)
// While it lives, the allocations of the C++ runtime DLL (libstdc++-6.dll)
// are counted too. Its operator new serves the library's DLL, and the
// program's code where it calls the runtime's compiled string functions; it
// takes its memory from msvcrt's malloc, whose entry in the runtime's import
// table is pointed at a counting function for the object's lifetime. Every
// call of the program's operator new and of the runtime's malloc is then
// counted once: the program's operator new calls malloc through the
// program's own import table. Allocations of the operating system and of
// msvcrt's own functions are not counted. It costs an indirect call on every
// allocation of the runtime, so it is meant for passes that are not timed.
class runtime_allocations_counted {
 public:
  runtime_allocations_counted() noexcept;
  ~runtime_allocations_counted();
  runtime_allocations_counted(const runtime_allocations_counted&) = delete;
  runtime_allocations_counted& operator=(const runtime_allocations_counted&) =
      delete;

  // Whether the runtime DLL and its import of malloc were found and the
  // counting function put in place.
  bool installed() const noexcept { return slot_ != nullptr; }

 private:
  void** slot_ = nullptr;
  void* original_ = nullptr;
};
#endif

}  // namespace benchmarks
}  // namespace system
}  // namespace vantle

#endif  // VANTLE_SYSTEM_BENCHMARKS_ALLOCATION_COUNTER_HPP
