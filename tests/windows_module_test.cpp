// Copyright (c) 2026 The vantle-system developers.
// The DLL linked as a program links it: the system's buffers given back, and
// std::bad_alloc thrown inside the DLL caught by the program.
#include <vantle/system/error_code.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "support/windows_imports.hpp"
#include "support/windows_memory.hpp"

namespace {

using vantle::system::error_category;

using vantle::system::testing::committed_private_bytes;

TEST(windows_module, system_messages_give_their_buffers_back) {
  const error_category& system = vantle::system::get_system_category();
  for (int i = 0; i < 1000; ++i) system.message(5);
  const std::size_t before = committed_private_bytes();
  constexpr int calls = 100000;
  for (int i = 0; i < calls; ++i) system.message(i % 2 == 0 ? 5 : 8);
  const std::size_t after = committed_private_bytes();
  // Every buffer kept would cost at least 16 bytes.
  EXPECT_LT(after, before + calls * 16 / 4)
      << "committed private bytes grew from " << before << " to " << after;
}

// A caller that reports a failure reads GetLastError, asks for the text,
// and may read GetLastError again: `message` leaves the value as it found
// it, for codes with a text and without one (where FormatMessageA fails and
// sets its own error), whatever the value was.
TEST(windows_module, message_keeps_the_last_error) {
  const error_category& system = vantle::system::get_system_category();
  const error_category& generic = vantle::system::get_generic_category();
  struct case_row {
    const error_category& category;
    int code;
    bool has_text;
  };
  const case_row cases[] = {
      {system, 5, true},                                 // ERROR_ACCESS_DENIED
      {system, 10054, true},                             // WSAECONNRESET
      {system, 0x7fffffff, false},                       // no such code
      {system, -1, false},         {generic, 13, true},  // EACCES
      {generic, 9930, false},  // none of the runtime's
  };
  // Success, an ordinary code, and one with the customer bit that no
  // system call sets; none is what FormatMessageA sets on failure.
  const DWORD before_values[] = {ERROR_SUCCESS, ERROR_FILE_NOT_FOUND,
                                 0x20000042};
  for (const case_row& row : cases) {
    for (const DWORD before : before_values) {
      ::SetLastError(before);
      const std::string text = row.category.message(row.code);
      const DWORD after = ::GetLastError();
      EXPECT_EQ(after, before)
          << row.category.name() << ':' << row.code << " (\"" << text << "\")";
      EXPECT_EQ(text == "Unknown error", !row.has_text)
          << row.category.name() << ':' << row.code << " gave \"" << text
          << "\"";
    }
  }
}

// Makes malloc fail on demand for the C++ runtime DLL, whose operator new
// serves every allocation of the library's DLL: the entry for msvcrt's malloc
// in libstdc++'s import table is pointed at failing_malloc while it lives.
class failing_runtime_malloc {
 public:
  failing_runtime_malloc() {
    HMODULE runtime = ::GetModuleHandleA("libstdc++-6.dll");
    if (runtime == nullptr) return;
    void** const slot = vantle::system::testing::malloc_import_of(runtime);
    if (slot == nullptr) return;
    original_ = *slot;
    vantle::system::testing::write_import_slot(
        slot, reinterpret_cast<void*>(&failing_malloc));
    if (*slot == reinterpret_cast<void*>(&failing_malloc)) slot_ = slot;
  }
  ~failing_runtime_malloc() {
    if (slot_ != nullptr) {
      vantle::system::testing::write_import_slot(slot_, original_);
    }
  }
  bool installed() const { return slot_ != nullptr; }
  failing_runtime_malloc(const failing_runtime_malloc&) = delete;
  failing_runtime_malloc& operator=(const failing_runtime_malloc&) = delete;

 private:
  static void* __cdecl failing_malloc(std::size_t) { return nullptr; }
  void** slot_ = nullptr;
  void* original_ = nullptr;
};

TEST(windows_module, bad_alloc_thrown_in_the_dll_reaches_the_caller) {
  const error_category& generic = vantle::system::get_generic_category();
  const std::string expected = generic.message(42);
  ASSERT_GT(expected.size(), 15u) << "the text must not fit a small string";
  bool caught = false;
  {
    failing_runtime_malloc failing;
    ASSERT_TRUE(failing.installed());
    try {
      generic.message(42);
    } catch (const std::bad_alloc&) {
      caught = true;
    }
  }
  EXPECT_TRUE(caught);
  EXPECT_EQ(generic.message(42), expected);
}

}  // namespace
