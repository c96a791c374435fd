// Copyright (c) 2026 The vantle-system developers.
// The companion module loaded and unloaded at run time, as a plug-in host
// would, while the library itself stays loaded: its accessors resolved by
// name, its categories used, and each unload really taking it out of the
// process. This program links the library but not the module.
#include <vantle/system/error_code.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <vantle/system/generic_condition.hpp>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

using namespace vantle::system;

using accessor = const error_category& (*)() noexcept;

constexpr const char* hresult_name =
    "_ZN6vantle6system20get_hresult_categoryEv";
constexpr const char* ntstatus_name =
    "_ZN6vantle6system21get_ntstatus_categoryEv";

#if defined(_WIN32)
constexpr const char* module_name = "vantle_windows_status.dll";

void* load() { return ::LoadLibraryA(module_name); }
void* find(void* module, const char* name) {
  return reinterpret_cast<void*>(
      ::GetProcAddress(static_cast<HMODULE>(module), name));
}
bool unload(void* module) {
  return ::FreeLibrary(static_cast<HMODULE>(module)) != 0;
}
bool is_loaded() { return ::GetModuleHandleA(module_name) != nullptr; }
#else
constexpr const char* module_name = VANTLE_WINDOWS_STATUS_MODULE;

void* load() { return ::dlopen(module_name, RTLD_NOW | RTLD_LOCAL); }
void* find(void* module, const char* name) { return ::dlsym(module, name); }
bool unload(void* module) { return ::dlclose(module) == 0; }
bool is_loaded() {
  void* module = ::dlopen(module_name, RTLD_NOW | RTLD_NOLOAD);
  if (module != nullptr) ::dlclose(module);
  return module != nullptr;
}
#endif

// One cycle: load, use both categories, unload.
void load_use_and_unload() {
  ASSERT_FALSE(is_loaded());
  void* module = load();
  ASSERT_NE(module, nullptr);
  const auto hresult_export =
      reinterpret_cast<accessor>(find(module, hresult_name));
  const auto ntstatus_export =
      reinterpret_cast<accessor>(find(module, ntstatus_name));
  ASSERT_NE(hresult_export, nullptr);
  ASSERT_NE(ntstatus_export, nullptr);
  {
    const error_category& hresult = hresult_export();
    const error_category& ntstatus = ntstatus_export();
    EXPECT_EQ(&hresult, &hresult_export());
    EXPECT_STREQ(hresult.name(), "hresult");
    EXPECT_STREQ(ntstatus.name(), "ntstatus");
    EXPECT_EQ(hresult.message(static_cast<std::int32_t>(0x80070005u)),
              get_system_category().message(5));
    EXPECT_NE(ntstatus.message(static_cast<std::int32_t>(0xC0000005u)),
              "Unknown error");
    const error_code denied(static_cast<std::int32_t>(0xC0000022u), ntstatus);
    EXPECT_TRUE(denied == generic_condition::permission_denied);
    EXPECT_TRUE(error_code(static_cast<std::int32_t>(0x80070005u), hresult) ==
                generic_condition::permission_denied);
#if defined(_WIN32)
    // No thread notifications reach the module: the call that turns them
    // off succeeds for it, as its entry point makes it at load.
    EXPECT_NE(::DisableThreadLibraryCalls(static_cast<HMODULE>(module)), 0)
        << ::GetLastError();
#endif
  }
  EXPECT_TRUE(unload(module));
  EXPECT_FALSE(is_loaded());
}

TEST(windows_status_load, loads_resolves_and_unloads) { load_use_and_unload(); }

TEST(windows_status_load, load_and_unload_cycles_keep_working) {
  for (int cycle = 0; cycle < 100; ++cycle) {
    SCOPED_TRACE(cycle);
    load_use_and_unload();
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
