// Copyright (c) 2026 The vantle-system developers.
// The first calls of the texts that are built once (the base message text and
// the generic fallback text) and of both accessors, made by many threads
// released at the same moment, in many fresh processes: every thread must get
// the whole text, both accessors the same two objects, and each text's
// teardown must be registered exactly once.
//
//   first_use_race [ROUNDS [THREADS]]   ROUNDS fresh processes (default 200),
//                                       THREADS threads in each (default 16)
//   first_use_race --once THREADS       one round in this process
//
// The program is linked with the library's source and the scripted platform,
// so the generic category has no runtime text and hands out its fallback.
#include <vantle/system/error_code.hpp>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/scripted_platform.hpp"

#if defined(_WIN32)
#include <process.h>
#else
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

#if defined(__linux__)
#include <dlfcn.h>
#define VANTLE_RACE_COUNTS_REGISTRATIONS 1
#endif

namespace {

using vantle::system::error_category;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;

#if defined(VANTLE_RACE_COUNTS_REGISTRATIONS)
// Every teardown registered in this process, as __cxa_atexit (interposed
// below) sees it. Two texts may be registered by two threads at once.
constexpr int max_registrations = 64;
std::atomic<int> registration_count{0};
void* registered_objects[max_registrations];
#endif

struct observed {
  const error_category* generic = nullptr;
  const error_category* system = nullptr;
  std::string base_text[2];
  std::string fallback_text[2];
};

const char base_text[] = "error: should never be called";
const char fallback_text[] = "Unknown error";

// A start gate: every thread checks in and spins until the gate opens, which
// lets them all through at once (a condition variable wakes them one by one).
struct start_gate {
  std::atomic<int> arrived{0};
  std::atomic<bool> open{false};

  void wait() {
    arrived.fetch_add(1, std::memory_order_acq_rel);
    while (!open.load(std::memory_order_acquire)) std::this_thread::yield();
  }
  void open_when_all_arrived(int count) {
    while (arrived.load(std::memory_order_acquire) < count) {
      std::this_thread::yield();
    }
    open.store(true, std::memory_order_release);
  }
};

void first_calls(int index, start_gate& gate, observed& out) {
  const error_category base;
  gate.wait();
  // Half the threads start with the accessors and the base text, half with
  // the fallback text, so that each is raced for by many threads at once.
  const bool even = index % 2 == 0;
  if (even) {
    out.generic = &get_generic_category();
    out.system = &get_system_category();
  }
  for (int call = 0; call < 2; ++call) {
    if (even) {
      out.base_text[call] = base.message(index);
      out.fallback_text[call] = get_generic_category().message(index);
    } else {
      out.fallback_text[call] = get_generic_category().message(index);
      out.base_text[call] = base.message(index);
    }
  }
  if (!even) {
    out.system = &get_system_category();
    out.generic = &get_generic_category();
  }
}

// One round: returns the number of faults found, each reported on stderr.
int race_once(int thread_count) {
  vantle::system::scripted::set_no_runtime_text();
#if defined(VANTLE_RACE_COUNTS_REGISTRATIONS)
  const int registered_before = registration_count.load();
#endif

  start_gate gate;
  std::vector<observed> results(static_cast<std::size_t>(thread_count));
  std::vector<std::thread> threads;
  for (int i = 0; i < thread_count; ++i) {
    threads.emplace_back(first_calls, i, std::ref(gate),
                         std::ref(results[static_cast<std::size_t>(i)]));
  }
  gate.open_when_all_arrived(thread_count);
  for (std::thread& thread : threads) thread.join();

  int faults = 0;
  const auto fault = [&faults](const char* what, int thread) {
    std::fprintf(stderr, "first_use_race: thread %d: %s\n", thread, what);
    ++faults;
  };
  const error_category* generic = &get_generic_category();
  const error_category* system = &get_system_category();
  if (generic == system) fault("the two accessors return one object", -1);
  for (int i = 0; i < thread_count; ++i) {
    const observed& seen = results[static_cast<std::size_t>(i)];
    if (seen.generic != generic) fault("another generic category", i);
    if (seen.system != system) fault("another system category", i);
    for (int call = 0; call < 2; ++call) {
      if (seen.base_text[call] != base_text) fault("base text not whole", i);
      if (seen.fallback_text[call] != fallback_text) {
        fault("fallback text not whole", i);
      }
    }
  }

#if defined(VANTLE_RACE_COUNTS_REGISTRATIONS)
  // The two texts, each registered once; nothing else is built in the round.
  const int registered = registration_count.load() - registered_before;
  if (registered != 2) {
    std::fprintf(stderr, "first_use_race: %d teardowns registered, not 2\n",
                 registered);
    ++faults;
  } else if (registered_objects[registered_before] ==
             registered_objects[registered_before + 1]) {
    fault("one text registered twice", -1);
  }
#endif
  return faults;
}

// Runs `rounds` rounds, each in a fresh process; returns the failed rounds.
int race_in_fresh_processes(const char* self, int rounds, int thread_count) {
  int failed = 0;
  for (int round = 0; round < rounds; ++round) {
#if defined(_WIN32)
    const std::string count = std::to_string(thread_count);
    const char* const args[] = {self, "--once", count.c_str(), nullptr};
    const intptr_t status = _spawnv(_P_WAIT, self, args);
    if (status != 0) ++failed;
#else
    (void)self;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
      std::perror("first_use_race: fork");
      return rounds;
    }
    // The child has the state of a process that has just loaded the library
    // and built nothing on first use; exit() runs its teardowns.
    if (child == 0) std::exit(race_once(thread_count) == 0 ? 0 : 1);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      ++failed;
    }
#endif
  }
  return failed;
}

}  // namespace

#if defined(VANTLE_RACE_COUNTS_REGISTRATIONS)
extern "C" int __cxa_atexit(void (*function)(void*), void* object,
                            void* module) {
  const int at = registration_count.fetch_add(1);
  if (at < max_registrations) registered_objects[at] = object;
  using next_t = int (*)(void (*)(void*), void*, void*);
  static const next_t next =
      reinterpret_cast<next_t>(dlsym(RTLD_NEXT, "__cxa_atexit"));
  return next(function, object, module);
}
#endif

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--once") == 0) {
    return race_once(std::atoi(argv[2])) == 0 ? 0 : 1;
  }
  int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  const int thread_count = argc > 2 ? std::atoi(argv[2]) : 16;
  if (rounds < 1 || thread_count < 2) {
    std::fprintf(stderr, "usage: first_use_race [ROUNDS [THREADS]]\n");
    return 2;
  }
#if defined(RUNNING_ON_VALGRIND)
  // Valgrind runs one thread at a time, so the threads cannot overlap there;
  // a few rounds check the memory of the path.
  if (RUNNING_ON_VALGRIND && rounds > 10) rounds = 10;
#endif
  const int failed = race_in_fresh_processes(argv[0], rounds, thread_count);
  std::printf("first_use_race: %d fresh processes x %d threads, %d failed\n",
              rounds, thread_count, failed);
#if !defined(VANTLE_RACE_COUNTS_REGISTRATIONS)
  std::printf("first_use_race: registrations not counted on this platform\n");
#endif
  return failed == 0 ? 0 : 1;
}
