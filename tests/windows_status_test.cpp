// Copyright (c) 2026 The vantle-system developers.
// The hresult and ntstatus categories: their names, the conditions their
// values stand for, their texts, and make_hresult_code.
#include <vantle/system/windows_status.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <system_error>

#include <vantle/system/generic_condition.hpp>
#include <vantle/system/std_interop.hpp>

#include "../data/generated/ntstatus_win32.hpp"
#include "../data/generated/windows_codes.hpp"

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// Declared by hand because windows.h does not declare it. The Windows-only table test calls it to
// ask ntdll itself for translations.
extern "C" ULONG WINAPI RtlNtStatusToDosError(LONG status);
#endif

namespace {

using namespace vantle::system;

// Lets the tests write codes as the unsigned hex of the Windows headers while the categories take
// a signed 32-bit value. The bits stay the same: 0x80070005 becomes -2147024891.
constexpr std::int32_t v(std::uint32_t bits) {
  return static_cast<std::int32_t>(bits);
}

// These four return the accessors' references, not copies, so the tests can compare the addresses
// of the categories.
const error_category& hresult() { return get_hresult_category(); }
const error_category& ntstatus() { return get_ntstatus_category(); }
const error_category& generic() { return get_generic_category(); }
const error_category& system() { return get_system_category(); }

TEST(windows_status, categories_are_named_and_distinct) {
  EXPECT_STREQ(hresult().name(), "hresult");
  EXPECT_STREQ(ntstatus().name(), "ntstatus");
  EXPECT_EQ(&hresult(), &get_hresult_category());
  EXPECT_EQ(&ntstatus(), &get_ntstatus_category());
  const error_category* all[] = {&hresult(), &ntstatus(), &generic(),
                                 &system()};
  for (const error_category* a : all) {
    for (const error_category* b : all) {
      if (a != b) {
        // One side must be a std::string: with two `const char*` the comparison would be of
        // pointers, not of the names' characters.
        EXPECT_NE(std::string(a->name()), b->name());
      }
    }
  }
  // The same number in the four categories is four different codes.
  EXPECT_NE(error_code(5, hresult()), error_code(5, ntstatus()));
  EXPECT_NE(error_code(5, hresult()), error_code(5, system()));
}

// One value and the condition it must map to. `is_hresult` picks the category that the value is
// read in, since the same bits mean different things as an HRESULT and as an NTSTATUS.
struct condition_row {
  const char* what;
  bool is_hresult;
  std::uint32_t value;
  // The expected default condition: `value` itself in its own category when
  // `category` is null.
  std::int32_t condition;
  // A function rather than a category, so that building the table calls no accessor;
  // `expected_condition` makes the call when a test runs.
  const error_category* (*category)();
};

// Adapters that turn the accessors' references into pointers, to fit the type of the `category`
// member.
const error_category* in_generic() { return &get_generic_category(); }
const error_category* in_system() { return &get_system_category(); }

// As an example, 0x80070005 has the failure bit, facility 7 and 5 in its low 16 bits. Win32 code 5
// is access denied, so the row expects generic 13. The low bits of 0x80070057 are 87, which has no
// generic counterpart, so the row expects 87 in the system category. In rows with a null category
// the 0 before it is a filler that is not read.
const condition_row condition_rows[] = {
    // HRESULT_FROM_WIN32: the system category's condition of the Win32 code.
    {"E_ACCESSDENIED", true, 0x80070005u, 13, in_generic},
    {"HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)", true, 0x80070002u, 2,
     in_generic},
    {"E_OUTOFMEMORY", true, 0x8007000Eu, 12, in_generic},
    {"E_INVALIDARG, an unmapped Win32 code", true, 0x80070057u, 87, in_system},
    {"HRESULT_FROM_WIN32(ERROR_CANCELLED)", true, 0x800704C7u, 1223, in_system},
    {"S_OK", true, 0x00000000u, 0, in_generic},
    // Not HRESULT_FROM_WIN32: R bit, C bit, no code field, other facility.
    {"facility 7 with the R bit", true, 0xC0070005u, 0, nullptr},
    {"facility 7 with the C bit", true, 0xA0070005u, 0, nullptr},
    {"facility 7 without a code field", true, 0x80070000u, 0, nullptr},
    {"a success of facility 7", true, 0x00070005u, 0, nullptr},
    {"E_FAIL", true, 0x80004005u, 0, nullptr},
    {"S_FALSE", true, 0x00000001u, 0, nullptr},
    // HRESULT_FROM_NT: the NTSTATUS's condition.
    {"HRESULT_FROM_NT(STATUS_ACCESS_DENIED)", true, 0xD0000022u, 13,
     in_generic},
    {"HRESULT_FROM_NT(STATUS_INVALID_PARAMETER)", true, 0xD000000Du, 87,
     in_system},
    // NTSTATUS: the condition of the Win32 code Windows translates it into.
    {"STATUS_ACCESS_DENIED", false, 0xC0000022u, 13, in_generic},
    {"STATUS_OBJECT_NAME_NOT_FOUND", false, 0xC0000034u, 2, in_generic},
    {"STATUS_ACCESS_VIOLATION (ERROR_NOACCESS)", false, 0xC0000005u, 13,
     in_generic},
    {"STATUS_INVALID_PARAMETER", false, 0xC000000Du, 87, in_system},
    {"STATUS_PENDING (ERROR_IO_PENDING)", false, 0x00000103u, 997, in_system},
    {"STATUS_SUCCESS", false, 0x00000000u, 0, in_generic},
    {"a status nobody names", false, 0xC0FFEE00u, 0, nullptr},
};

// With no category in the row, the value must stand for itself, so the condition is built from the
// value and the category it was read in. Otherwise the row's own pair is used.
portable_condition expected_condition(const condition_row& row) {
  if (row.category == nullptr) {
    return portable_condition(v(row.value),
                              row.is_hresult ? hresult() : ntstatus());
  }
  return portable_condition(row.condition, row.category());
}

// Checks each row both ways: the code must equal its own condition and none of the others, so a
// mapping that matches too much fails as well as one that matches too little.
TEST(windows_status, default_conditions_follow_the_wrapped_win32_code) {
  for (const condition_row& row : condition_rows) {
    SCOPED_TRACE(row.what);
    const error_code code(v(row.value),
                          row.is_hresult ? hresult() : ntstatus());
    EXPECT_EQ(code.default_condition(), expected_condition(row));
    EXPECT_TRUE(code == expected_condition(row));
    // And no other row's condition, where the two differ.
    for (const condition_row& other : condition_rows) {
      // Several rows share a condition, such as E_ACCESSDENIED and STATUS_ACCESS_DENIED, both
      // generic 13. Those must compare equal, so only conditions that differ are tried here.
      if (expected_condition(other) != expected_condition(row)) {
        EXPECT_FALSE(code == expected_condition(other)) << other.what;
      }
    }
  }
}

TEST(windows_status, codes_compare_with_portable_conditions) {
  EXPECT_TRUE(error_code(v(0x80070005u), hresult()) ==
              generic_condition::permission_denied);
  EXPECT_TRUE(error_code(v(0xC0000022u), ntstatus()) ==
              generic_condition::permission_denied);
  // Two steps: without bit 28, which marks a wrapped NTSTATUS, 0xD0000022 is 0xC0000022, and that
  // leads on to permission denied.
  EXPECT_TRUE(error_code(v(0xD0000022u), hresult()) ==
              generic_condition::permission_denied);
  EXPECT_FALSE(error_code(v(0x80004005u), hresult()) ==
               generic_condition::permission_denied);
  // An unmapped Win32 code reached through either category is the system
  // category's own condition of it.
  EXPECT_TRUE(error_code(v(0x80070057u), hresult()) ==
              error_code(87, system()).default_condition());
  EXPECT_TRUE(error_code(v(0xC000000Du), ntstatus()) ==
              error_code(87, system()).default_condition());
}

TEST(windows_status, codes_convert_to_the_standard_facility) {
  const error_code denied = make_hresult_code(v(0x80070005u));
  const error_code status(v(0xC0000022u), ntstatus());
  for (const error_code& code : {denied, status}) {
    SCOPED_TRACE(code.category->name());
    const std::error_code converted = to_std(code);
    EXPECT_STREQ(converted.category().name(), code.category->name());
    // The conversion must carry the original value, not the condition it maps to: 0x80070005 stays
    // as it is and does not become 13.
    EXPECT_EQ(converted.value(), code.value);
    EXPECT_EQ(converted.message(), code.message());
    // The standard library makes this comparison through the converted category, so it shows that
    // the mapping to conditions survives the conversion.
    EXPECT_TRUE(converted == std::errc::permission_denied);
    EXPECT_FALSE(converted == std::errc::invalid_argument);
    EXPECT_EQ(from_std(converted), code);
  }
  // E_FAIL wraps no Win32 code, so it must not match a portable condition after conversion either.
  EXPECT_FALSE(to_std(error_code(v(0x80004005u), hresult())) ==
               std::errc::permission_denied);
}

TEST(windows_status, a_status_without_a_win32_code_stands_for_itself) {
  // A named status that ntdll translates into no Win32 code (its answer is
  // ERROR_MR_MID_NOT_FOUND) is its own condition, not that of code 317.
  std::uint32_t untranslated = 0;
  // Takes the first row that has no Win32 code and has both top bits set, which is the error
  // severity of an NTSTATUS. Searching the table avoids fixing one status in the test.
  for (const auto& row : vantle::windows_data::ntstatus_win32) {
    if (row.win32 == vantle::windows_data::no_win32_code &&
        (row.status & 0xC0000000u) == 0xC0000000u) {
      untranslated = row.status;
      break;
    }
  }
  // A search that finds nothing leaves 0, which is STATUS_SUCCESS and does have a condition.
  // Stopping here keeps the checks below from running on the wrong value.
  ASSERT_NE(untranslated, 0u);
  const error_code code(v(untranslated), ntstatus());
  EXPECT_EQ(code.default_condition(),
            portable_condition(v(untranslated), ntstatus()));
  EXPECT_FALSE(code == error_code(317, system()).default_condition());
}

// A status without a translation needs a row too, one that holds `no_win32_code`; a status missing
// from the table is a failure.
TEST(windows_status, the_translation_table_covers_every_named_status) {
  for (const auto& row : vantle::windows_data::ntstatus_codes) {
    // The exception codes of the project's own table (0xE06D7363) are no
    // status of ntstatus.h.
    bool own = false;
    for (const auto& known : vantle::windows_data::well_known) {
      own = own || (known.in == vantle::windows_data::table::ntstatus &&
                    known.code == row.code);
    }
    if (own) continue;
    bool found = false;
    for (const auto& translation : vantle::windows_data::ntstatus_win32) {
      found = found || translation.status == row.code;
    }
    EXPECT_TRUE(found) << std::hex << row.code;
  }
}

#if defined(_WIN32)
TEST(windows_status, the_translation_table_is_what_ntdll_answers) {
  for (const auto& row : vantle::windows_data::ntstatus_win32) {
    // Rows marked `no_win32_code` are compared as well, so that constant has to equal the number
    // ntdll returns when it has no translation.
    EXPECT_EQ(::RtlNtStatusToDosError(static_cast<LONG>(row.status)), row.win32)
        << std::hex << row.status;
  }
}
#endif

TEST(windows_status, a_wrapped_code_has_the_text_of_what_it_wraps) {
  for (const std::uint32_t win32 : {2u, 5u, 8u, 87u, 1223u}) {
    SCOPED_TRACE(win32);
    // The OR builds the wrapped form because each code fits in the low 16 bits: 1223 is 0x4C7 and
    // gives 0x800704C7.
    EXPECT_EQ(hresult().message(v(0x80070000u | win32)),
              system().message(static_cast<int>(win32)));
  }
  // HRESULT_FROM_NT of a status that has no HRESULT text of its own.
  EXPECT_EQ(hresult().message(v(0xD0000005u)),
            ntstatus().message(v(0xC0000005u)));
  // Without this the comparison above would also pass if both sides were only "Unknown error".
  EXPECT_NE(ntstatus().message(v(0xC0000005u)), "Unknown error");
}

TEST(windows_status, a_value_without_a_text_is_an_unknown_error) {
  EXPECT_EQ(hresult().message(v(0x8FFF1234u)), "Unknown error");
  EXPECT_EQ(hresult().message(0x7FFF), "Unknown error");
  EXPECT_EQ(ntstatus().message(v(0xC0FFEE00u)), "Unknown error");
  EXPECT_EQ(ntstatus().message(v(0x4FFF0001u)), "Unknown error");
}

// The texts a process gets where the system has none: on Linux always, under
// Wine for NTSTATUS values (its ntdll has no message table).
bool system_has_ntstatus_text(std::uint32_t status) {
#if defined(_WIN32)
  char* text = nullptr;
  // With ALLOCATE_BUFFER the function allocates the text and stores its address in `text`, hence
  // the cast of a pointer to the pointer. IGNORE_INSERTS leaves placeholders such as %1 alone,
  // since no arguments are passed for them.
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS |
          FORMAT_MESSAGE_FROM_HMODULE,
      ::GetModuleHandleA("ntdll.dll"), status, 0,
      reinterpret_cast<LPSTR>(&text), 0, nullptr);
  // The buffer belongs to the caller and is released with LocalFree. A length of 0 means that the
  // call failed and there is no buffer to free.
  if (length != 0) ::LocalFree(text);
  return length != 0;
#else
  (void)status;
  return false;
#endif
}

TEST(windows_status, texts_are_the_projects_where_the_system_has_none) {
  struct row {
    std::uint32_t status;
    const char* text;
  };
  const row rows[] = {
      {0xC0000005u,
       "The program read or wrote memory at an address it has no access to"},
      {0xC000000Du, "One of the arguments of the call is not acceptable"},
      {0x00000103u, "The operation has started and is still in progress"},
      {0xC0000135u, "A DLL that the program needs could not be found"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    // Where the system has a text its wording depends on the system, so only rows without one are
    // compared. Off Windows no row is skipped.
    if (system_has_ntstatus_text(r.status)) continue;
    EXPECT_EQ(ntstatus().message(v(r.status)), r.text);
  }
#if !defined(_WIN32)
  EXPECT_EQ(hresult().message(v(0x80004005u)),
            "The operation failed for a reason that was not specified");
  EXPECT_EQ(hresult().message(v(0x80004001u)),
            "This method has no implementation here");
#endif
}

TEST(windows_status, a_small_success_value_is_no_win32_code) {
  // The system's table holds ERROR_INVALID_FUNCTION's text under 1.
  EXPECT_EQ(hresult().message(1),
            "The call succeeded, but its answer is false or less was done "
            "than asked");
}

TEST(windows_status, texts_are_trimmed) {
  for (const std::uint32_t hr :
       {0x80004005u, 0x80004001u, 0x80070005u, 0x8000FFFFu}) {
    const std::string text = hresult().message(v(hr));
    SCOPED_TRACE(text);
    // Must be the fatal form: calling `back` on an empty string is undefined behaviour.
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '.');
    EXPECT_NE(text.back(), '\n');
    EXPECT_NE(text.back(), '\r');
  }
}

TEST(windows_status, make_hresult_code_keeps_failures_only) {
  struct row {
    std::uint32_t hr;
    bool failure;
  };
  // The rows stand on both sides of the sign bit: 0x7FFFFFFF is the largest success and 0x80000000
  // the smallest failure.
  const row rows[] = {{0x00000000u, false}, {0x00000001u, false},
                      {0x00040200u, false}, {0x7FFFFFFFu, false},
                      {0x80000000u, true},  {0x80004005u, true},
                      {0x80070005u, true},  {0xFFFFFFFFu, true}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.hr);
    const error_code code = make_hresult_code(v(r.hr));
    if (r.failure) {
      EXPECT_EQ(code, error_code(v(r.hr), hresult()));
      EXPECT_TRUE(code);
    } else {
      // Every success becomes the default error_code, so the result does not tell S_FALSE from
      // S_OK.
      EXPECT_EQ(code, error_code());
      EXPECT_FALSE(code);
    }
  }
  // Built directly, S_FALSE is a non-zero value and so tests as an error.
  EXPECT_TRUE(error_code(1, hresult()));
}

#if defined(_WIN32)
// Each call runs between setting and reading the thread's last error, with and without a text to
// find, because a failed lookup may set an error of its own.
TEST(windows_status, the_callers_last_error_is_kept) {
  struct call {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*run)();
  };
  const call calls[] = {
      {"hresult text", [] { (void)hresult().message(v(0x80004005u)); }},
      {"hresult without text", [] { (void)hresult().message(v(0x8FFF1234u)); }},
      {"ntstatus text", [] { (void)ntstatus().message(v(0xC0000005u)); }},
      {"ntstatus without text",
       [] { (void)ntstatus().message(v(0xC0FFEE00u)); }},
      {"ntstatus condition",
       [] { (void)ntstatus().default_condition(v(0xC0FFEE00u)); }},
  };
  for (const call& c : calls) {
    SCOPED_TRACE(c.what);
    ::SetLastError(4321);
    // Nothing else may run between SetLastError and GetLastError, so the trace is set up before
    // both.
    c.run();
    EXPECT_EQ(::GetLastError(), 4321u);
  }
}
#endif

}  // namespace
