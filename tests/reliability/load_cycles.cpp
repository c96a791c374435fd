// Copyright (c) 2026 The vantle-system developers.
// Loads and unloads the shared library many times, using every operation of
// both categories and `throws` in each cycle: every cycle must give the same
// answers, each unload must really take the module out of the process, and
// the process's memory must stay flat.
//
//   load_cycles LIBRARY [CYCLES [MAX_GROWTH_KIB]]
//
// CYCLES defaults to 5000, MAX_GROWTH_KIB (the bound on the growth of the
// resident size over the measured cycles) to 64. This program does not link
// the library: dlopen is its only way in.
#include <vantle/system/error_code.hpp>

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

namespace {

using vantle::system::error_category;
using vantle::system::error_code;
using vantle::system::portable_condition;

// A tool that keeps freed memory back or maps shadow memory makes the
// resident size grow without a leak; such a tool checks for leaks itself.
bool under_a_memory_tool() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
  return true;
#endif
#endif
#if defined(RUNNING_ON_VALGRIND)
  if (RUNNING_ON_VALGRIND) return true;
#endif
  return false;
}

// Pages of the whole address space and resident pages, as the kernel counts
// them for this process.
struct memory {
  long size = 0;
  long resident = 0;
};

memory measure() {
  memory m;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &m.size, &m.resident) != 2) m = memory();
    std::fclose(statm);
  }
  return m;
}

// The module's three exports, by their decorated names.
constexpr char generic_symbol[] = "_ZN6vantle6system20get_generic_categoryEv";
constexpr char system_symbol[] = "_ZN6vantle6system19get_system_categoryEv";
constexpr char throws_symbol[] = "_ZN6vantle6system6throwsE";

using accessor = const error_category& (*)() noexcept;

// Everything the cycle saw that must not change from one cycle to the next.
struct answers {
  std::string system_text;
  std::string generic_text;

  bool operator==(const answers& other) const {
    return system_text == other.system_text &&
           generic_text == other.generic_text;
  }
};

// One cycle: load, use every operation, unload. Returns an empty string on
// success, or what went wrong.
std::string cycle(const char* library, answers& seen) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::string("dlopen: ") + dlerror();

  std::string failure;
  const auto check = [&failure](bool ok, const char* what) {
    if (!ok && failure.empty()) failure = what;
  };
  const auto get_generic =
      reinterpret_cast<accessor>(dlsym(handle, generic_symbol));
  const auto get_system =
      reinterpret_cast<accessor>(dlsym(handle, system_symbol));
  const auto* throws =
      static_cast<const error_code*>(dlsym(handle, throws_symbol));
  if (get_generic == nullptr || get_system == nullptr || throws == nullptr) {
    dlclose(handle);
    return "an export is missing";
  }
  {
    const error_category& generic = get_generic();
    const error_category& system = get_system();
    check(&generic != &system, "one object for both categories");
    check(throws->value == 0 && throws->category == &system,
          "throws is not {0, system category}");
    check(std::string(generic.name()) == "generic", "generic name");
    check(std::string(system.name()) == "system", "system name");

    seen.system_text = system.message(5);
    check(!seen.system_text.empty() && seen.system_text != "Unknown error",
          "no system text for 5");
    check(system.message(-1) == "Unknown error", "system text for -1");
    seen.generic_text = generic.message(13);
    check(!seen.generic_text.empty(), "no generic text for 13");

    const portable_condition mapped = system.default_condition(5);
    check(mapped.value == 13 && mapped.category == &generic, "5 maps to 13");
    const portable_condition own = system.default_condition(7);
    check(own.value == 7 && own.category == &system, "7 maps to itself");
    const portable_condition identity = generic.default_condition(13);
    check(identity.value == 13 && identity.category == &generic,
          "generic identity");
    check(system.equivalent(5, portable_condition(13, generic)),
          "system 5 ~ {13, generic}");
    check(!system.equivalent(5, portable_condition(5, system)),
          "system 5 ~ {5, system}");
    check(system.equivalent(error_code(5, system), 5), "{5, system} ~ 5");
    check(!system.equivalent(error_code(5, generic), 5), "{5, generic} ~ 5");
    check(generic.equivalent(13, portable_condition(13, generic)),
          "generic 13 ~ {13, generic}");
    check(generic.equivalent(error_code(13, generic), 13),
          "{13, generic} ~ 13");
  }
  if (dlclose(handle) != 0) return std::string("dlclose: ") + dlerror();
  // A module that stays mapped after its last dlclose (kept by a unique
  // symbol, a node-delete flag or a binding from elsewhere) is found again.
  if (void* still = dlopen(library, RTLD_NOW | RTLD_NOLOAD)) {
    dlclose(still);
    return "the module is still loaded after dlclose";
  }
  return failure;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: load_cycles LIBRARY [CYCLES [MAX_GROWTH_KIB]]\n");
    return 2;
  }
  const char* library = argv[1];
  long cycles = argc > 2 ? std::atol(argv[2]) : 5000;
  const long max_growth_kib = argc > 3 ? std::atol(argv[3]) : 64;
  const bool tool = under_a_memory_tool();
  // Under valgrind every load reads the module's symbols anew; a few hundred
  // cycles are enough there, since leaks are counted exactly.
#if defined(RUNNING_ON_VALGRIND)
  if (RUNNING_ON_VALGRIND && cycles > 200) cycles = 200;
#endif
  // The loader and the allocator settle in the first cycles; the memory is
  // measured over the rest.
  const long warm_up = cycles / 10 > 0 ? cycles / 10 : 1;
  if (cycles <= warm_up) {
    std::fprintf(stderr, "load_cycles: CYCLES must be at least 2\n");
    return 2;
  }

  answers first;
  std::string failure = cycle(library, first);
  long done = 1;
  const auto run_to = [&](long last) {
    for (; failure.empty() && done < last; ++done) {
      answers seen;
      failure = cycle(library, seen);
      if (failure.empty() && !(seen == first)) failure = "answers changed";
    }
  };
  const auto start = std::chrono::steady_clock::now();
  run_to(warm_up);
  const memory before = measure();
  run_to(cycles);
  const memory after = measure();
  const std::chrono::duration<double> elapsed =
      std::chrono::steady_clock::now() - start;
  if (!failure.empty()) {
    std::fprintf(stderr, "load_cycles: cycle %ld: %s\n", done, failure.c_str());
    return 1;
  }

  const long page_kib = sysconf(_SC_PAGESIZE) / 1024;
  const long resident_growth = (after.resident - before.resident) * page_kib;
  const long size_growth = (after.size - before.size) * page_kib;
  std::printf(
      "load_cycles: %ld cycles in %.2f s; over the last %ld: resident %+ld "
      "KiB, "
      "address space %+ld KiB\n",
      cycles, elapsed.count(), cycles - warm_up, resident_growth, size_growth);
  if (tool) {
    std::printf(
        "load_cycles: under a memory tool, which checks leaks itself; "
        "no bound on growth\n");
    return 0;
  }
  if (resident_growth > max_growth_kib || size_growth > max_growth_kib) {
    std::fprintf(stderr, "load_cycles: memory grew by more than %ld KiB\n",
                 max_growth_kib);
    return 1;
  }
  return 0;
}
