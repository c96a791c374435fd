// Copyright (c) 2026 The vantle-system developers.
// The module as a client sees it once it is loaded: `throws`, the two fixed
// category addresses, and the order in which load registered the teardowns.
#include <vantle/system/error_code.hpp>

#include <gtest/gtest.h>

#include <string>

#if defined(__linux__)
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>
#endif

namespace {

using vantle::system::error_category;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;

TEST(module, throws_is_success_in_the_system_category_after_load) {
  EXPECT_EQ(vantle::system::throws.value, 0);
  EXPECT_EQ(vantle::system::throws.category, &get_system_category());
}

TEST(module, accessors_return_two_fixed_distinct_objects) {
  const error_category* system = &get_system_category();
  const error_category* generic = &get_generic_category();
  EXPECT_NE(system, generic);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(&get_system_category(), system);
    EXPECT_EQ(&get_generic_category(), generic);
  }
}

}  // namespace

#if defined(__linux__)
// Every teardown registered in this process, in order: static objects are
// registered through __cxa_atexit, which this program interposes to record
// each object's address and its module before handing the call on. Each
// teardown is handed on wrapped, so that when it runs it can also say which
// object it tears down, on `teardown_log` once that is open.
namespace {

struct registration {
  void (*teardown)(void*);
  void* object;
  void* module;
};
registration registrations[256];
int registration_count;
int teardown_log = -1;

void logged_teardown(void* entry) {
  const registration& r = *static_cast<const registration*>(entry);
  if (teardown_log >= 0) {
    const void* object = r.object;
    if (write(teardown_log, &object, sizeof object) != sizeof object) {
      _exit(3);
    }
  }
  r.teardown(r.object);
}

int registrations_of(const void* object) {
  int found = 0;
  for (int i = 0; i < registration_count; ++i) {
    if (registrations[i].object == object) ++found;
  }
  return found;
}

int position_of(const void* object) {
  for (int i = 0; i < registration_count; ++i) {
    if (registrations[i].object == object) return i;
  }
  return -1;
}

// Registrations made by the module that holds `object`'s registration.
int registrations_by_module_of(const void* object) {
  const int at = position_of(object);
  if (at < 0) return 0;
  int found = 0;
  for (int i = 0; i < registration_count; ++i) {
    if (registrations[i].module == registrations[at].module) ++found;
  }
  return found;
}

}  // namespace

extern "C" int __cxa_atexit(void (*function)(void*), void* object,
                            void* module) {
  using next_t = int (*)(void (*)(void*), void*, void*);
  static const next_t next =
      reinterpret_cast<next_t>(dlsym(RTLD_NEXT, "__cxa_atexit"));
  if (registration_count == 256) std::abort();
  registration& entry = registrations[registration_count++];
  entry = registration{function, object, module};
  return next(&logged_teardown, &entry, module);
}

namespace {

TEST(module,
     load_builds_the_system_category_first_and_registers_each_teardown_once) {
  const void* system = &get_system_category();
  const void* generic = &get_generic_category();
  ASSERT_EQ(registrations_of(system), 1);
  ASSERT_EQ(registrations_of(generic), 1);
  EXPECT_LT(position_of(system), position_of(generic));
  // At load the module registers its two categories and nothing else.
  EXPECT_EQ(registrations_by_module_of(system), 2);
}

TEST(module, generic_fallback_teardown_is_registered_on_first_message_only) {
  const void* system = &get_system_category();
  ASSERT_EQ(registrations_by_module_of(system), 2);
  get_generic_category().message(1);
  // The fallback text is registered after the categories, so it is torn down
  // before them; a second call registers nothing more.
  EXPECT_EQ(registrations_by_module_of(system), 3);
  get_generic_category().message(2);
  get_system_category().message(5);
  EXPECT_EQ(registrations_by_module_of(system), 3);
}

TEST(module, exit_tears_down_the_fallback_text_then_generic_then_system) {
  get_generic_category().message(1);  // builds the fallback text
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_ends[0]);
    teardown_log = pipe_ends[1];
    std::exit(0);
  }
  close(pipe_ends[1]);
  std::vector<const void*> torn_down;
  const void* object = nullptr;
  while (read(pipe_ends[0], &object, sizeof object) == sizeof object) {
    torn_down.push_back(object);
  }
  close(pipe_ends[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // The module's objects, in the order they went: the fallback text is the
  // one the module registered besides its two categories.
  const void* system = &get_system_category();
  const void* generic = &get_generic_category();
  const void* library = registrations[position_of(system)].module;
  std::vector<const void*> module_order;
  for (const void* gone : torn_down) {
    for (int i = 0; i < registration_count; ++i) {
      if (registrations[i].object == gone &&
          registrations[i].module == library) {
        module_order.push_back(gone);
        break;
      }
    }
  }
  ASSERT_EQ(module_order.size(), 3u);
  EXPECT_NE(module_order[0], generic);
  EXPECT_NE(module_order[0], system);
  EXPECT_EQ(module_order[1], generic);
  EXPECT_EQ(module_order[2], system);
}

}  // namespace
#endif
