// Copyright (c) 2026 The vantle-system developers.
// libFuzzer target: arbitrary bytes as the text that the system message
// source hands out, and as the runtime's text for the generic category. The
// system category's message must equal a model of the trimming rules written
// here from the rules themselves, the generic category's must be the text
// untouched, and every system buffer must be given back exactly once.
#include <vantle/system/error_code.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/scripted_platform.hpp"

namespace {

namespace scripted = vantle::system::scripted;

// The text as a C string holds it: up to the first NUL.
std::string up_to_nul(const std::string& bytes) {
  return bytes.substr(0, bytes.find('\0'));
}

// All trailing line feeds and carriage returns, in any order, then at most
// one full stop; nothing else at the end is touched.
std::string trimmed(const std::string& bytes) {
  std::string text = up_to_nul(bytes);
  const std::size_t last_kept = text.find_last_not_of("\r\n");
  text.resize(last_kept == std::string::npos ? 0 : last_kept + 1);
  if (!text.empty() && text[text.size() - 1] == '.') {
    text.resize(text.size() - 1);
  }
  return text;
}

[[noreturn]] void fail(const char* what, const std::string& got,
                       const std::string& expected) {
  std::fprintf(stderr, "%s: got %zu bytes, expected %zu bytes\n", what,
               got.size(), expected.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  scripted::reset();

  scripted::set_system_text(bytes);
  const std::string system = vantle::system::get_system_category().message(5);
  const std::string expected = trimmed(bytes);
  if (system != expected) fail("system message", system, expected);
  const scripted::counts counts = scripted::system_counts();
  if (counts.acquired != 1 || counts.released != 1 ||
      counts.mismatched_releases != 0) {
    std::fprintf(stderr, "system buffer: %d acquired, %d released, %d wrong\n",
                 counts.acquired, counts.released, counts.mismatched_releases);
    std::abort();
  }

  scripted::set_runtime_text(bytes);
  const std::string generic = vantle::system::get_generic_category().message(5);
  if (generic != up_to_nul(bytes)) {
    fail("generic message", generic, up_to_nul(bytes));
  }
  return 0;
}
