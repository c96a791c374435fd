// Copyright (c) 2026 The vantle-system developers.
// The DLL loaded and unloaded at run time, as a plug-in host would: its
// exports resolved by name and by ordinal, used from a thread started after
// load. This program does not link the DLL, so FreeLibrary really unloads it.
#include <vantle/system/error_code.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "support/windows_memory.hpp"

namespace {

using vantle::system::error_category;
using vantle::system::error_code;
using vantle::system::portable_condition;

using accessor = const error_category& (*)();

// The module's exports, by their decorated names, at their ordinals.
constexpr const char* generic_name =
    "_ZN6vantle6system20get_generic_categoryEv";
constexpr const char* system_name = "_ZN6vantle6system19get_system_categoryEv";
constexpr const char* throws_name = "_ZN6vantle6system6throwsE";

// GetProcAddress hands out every export as FARPROC; the real type of each is
// known from the declarations.
template <typename T>
T function_cast(FARPROC address) {
  return reinterpret_cast<T>(reinterpret_cast<void (*)()>(address));
}

FARPROC by_ordinal(HMODULE module, WORD ordinal) {
  return ::GetProcAddress(
      module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(ordinal)));
}

using vantle::system::testing::committed_private_bytes;

// Loads the DLL, checks everything a client can reach through its three
// exports, and unloads it again.
void load_use_and_unload() {
  HMODULE module = ::LoadLibraryA("vantle_system.dll");
  ASSERT_NE(module, nullptr);
  const FARPROC generic_export = ::GetProcAddress(module, generic_name);
  const FARPROC system_export = ::GetProcAddress(module, system_name);
  const FARPROC throws_export = ::GetProcAddress(module, throws_name);
  ASSERT_NE(generic_export, nullptr);
  ASSERT_NE(system_export, nullptr);
  ASSERT_NE(throws_export, nullptr);
  EXPECT_EQ(by_ordinal(module, 1), generic_export);
  EXPECT_EQ(by_ordinal(module, 2), system_export);
  EXPECT_EQ(by_ordinal(module, 3), throws_export);
  EXPECT_EQ(by_ordinal(module, 4), nullptr);
  EXPECT_EQ(::GetProcAddress(module, "DllMain"), nullptr);
  // The loader grants this only to a module without static TLS, which is
  // what lets the DLL's own call at attach switch its thread notifications
  // off.
  ::SetLastError(ERROR_SUCCESS);
  EXPECT_TRUE(::DisableThreadLibraryCalls(module))
      << "DisableThreadLibraryCalls failed, error " << ::GetLastError();

  const auto get_generic = function_cast<accessor>(generic_export);
  const auto get_system = function_cast<accessor>(system_export);
  // `throws` lives in zeroed data and gets its value from the module's
  // static initialisation at load, as the categories get their dispatch
  // tables: read before any call into the module, it shows that this ran.
  const auto* throws = reinterpret_cast<const error_code*>(throws_export);
  const error_category* const throws_at_load = throws->category;
  const error_category& generic = get_generic();
  const error_category& system = get_system();
  EXPECT_EQ(throws_at_load, &system);
  EXPECT_EQ(&get_generic(), &generic);
  EXPECT_EQ(&get_system(), &system);
  EXPECT_NE(&generic, &system);
  EXPECT_EQ(throws->value, 0);

  EXPECT_STREQ(system.name(), "system");
  EXPECT_STREQ(generic.name(), "generic");
  EXPECT_TRUE(system.equivalent(5, portable_condition(13, generic)));
  EXPECT_FALSE(system.equivalent(5, portable_condition(5, system)));
  EXPECT_TRUE(system.equivalent(error_code(5, system), 5));
  EXPECT_EQ(system.default_condition(7).category, &system);
  EXPECT_EQ(generic.default_condition(13).category, &generic);
  EXPECT_FALSE(system.message(5).empty());
  EXPECT_FALSE(generic.message(13).empty());

  ASSERT_TRUE(::FreeLibrary(module));
  EXPECT_EQ(::GetModuleHandleA("vantle_system.dll"), nullptr)
      << "the DLL stayed loaded after its last FreeLibrary";
}

TEST(windows_loader, loads_resolves_and_unloads) { load_use_and_unload(); }

TEST(windows_loader, load_and_unload_cycles_keep_working_and_leak_nothing) {
  // Warm up: the first cycles map the runtime DLLs and grow the heaps.
  for (int i = 0; i < 20; ++i) load_use_and_unload();
  const std::size_t before = committed_private_bytes();
  constexpr int cycles = 1000;
  for (int i = 0; i < cycles && !HasFatalFailure(); ++i) load_use_and_unload();
  const std::size_t after = committed_private_bytes();
  std::printf("load_cycles: %d cycles, committed private bytes %zu -> %zu\n",
              cycles, before, after);
  // A cycle that kept even 32 bytes would add more than this in all.
  EXPECT_LT(after, before + cycles * 32)
      << "committed private bytes grew from " << before << " to " << after;
}

TEST(windows_loader, thread_started_after_load_uses_the_categories) {
  HMODULE module = ::LoadLibraryA("vantle_system.dll");
  ASSERT_NE(module, nullptr);
  const auto get_system =
      function_cast<accessor>(::GetProcAddress(module, system_name));
  const auto get_generic =
      function_cast<accessor>(::GetProcAddress(module, generic_name));
  ASSERT_NE(get_system, nullptr);
  ASSERT_NE(get_generic, nullptr);
  // As the DLL's own call at attach did: the thread below starts and ends
  // without a notification to the DLL.
  EXPECT_TRUE(::DisableThreadLibraryCalls(module))
      << "DisableThreadLibraryCalls failed, error " << ::GetLastError();
  bool equivalent = false;
  std::string text;
  std::thread worker([&] {
    equivalent =
        get_system().equivalent(10054, portable_condition(9909, get_generic()));
    text = get_system().message(2);
  });
  worker.join();
  EXPECT_TRUE(equivalent);
  EXPECT_FALSE(text.empty());
  EXPECT_NE(text, "Unknown error");
  EXPECT_TRUE(::FreeLibrary(module));
}

#ifdef VANTLE_SYSTEM_TEST_OTHER_ARCHITECTURE
// The folder of this program, with its trailing backslash.
std::string program_folder() {
  char path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string program(path, length);
  return program.substr(0, program.find_last_of("\\/") + 1);
}

// The build puts the DLL built for the other architecture (the 64-bit DLL
// beside a 32-bit program, the 32-bit one beside a 64-bit program) into
// other_architecture/. The loader refuses it as a bad image, every time, and
// the DLL of this program's own architecture loads and works afterwards.
TEST(windows_loader, refuses_the_dll_of_the_other_architecture) {
  const std::string other =
      program_folder() + "other_architecture\\vantle_system.dll";
  ASSERT_NE(::GetFileAttributesA(other.c_str()), INVALID_FILE_ATTRIBUTES)
      << other << " is missing";
  for (int attempt = 0; attempt < 2; ++attempt) {
    ::SetLastError(ERROR_SUCCESS);
    HMODULE module = ::LoadLibraryA(other.c_str());
    const DWORD error = ::GetLastError();
    EXPECT_EQ(module, nullptr)
        << "a " << sizeof(void*) * 8 << "-bit program loaded " << other;
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
    if (module != nullptr) ::FreeLibrary(module);
  }
  EXPECT_EQ(::GetModuleHandleA("vantle_system.dll"), nullptr);
  load_use_and_unload();
}
#endif

}  // namespace
