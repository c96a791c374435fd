// Copyright (c) 2026 The vantle-system developers.
#include "scripted_platform.hpp"

#include <cstdlib>
#include <cstring>

#include "platform.hpp"

namespace vantle {
namespace system {
namespace {

// Buffers come from malloc, so a test that makes operator new fail does not
// make the source fail as well.
struct script {
  bool has_system_text = true;
  std::string system_text = "Scripted text.\r\n";
  bool has_runtime_text = true;
  std::string runtime_text = "Scripted runtime text";
  scripted::counts counts{};
  const char* outstanding[8] = {};
};

script& current() {
  static script instance;
  return instance;
}

}  // namespace

namespace scripted {

void set_system_text(const std::string& text) {
  current().has_system_text = true;
  current().system_text = text;
}
void set_no_system_text() { current().has_system_text = false; }
void set_runtime_text(const std::string& text) {
  current().has_runtime_text = true;
  current().runtime_text = text;
}
void set_no_runtime_text() { current().has_runtime_text = false; }
counts system_counts() { return current().counts; }
void reset() { current() = script(); }

}  // namespace scripted

namespace detail {

const char* acquire_system_message(std::uint32_t code) noexcept {
  script& s = current();
  s.counts.last_code = code;
  if (!s.has_system_text) return nullptr;
  char* buffer = static_cast<char*>(std::malloc(s.system_text.size() + 1));
  if (buffer == nullptr) std::abort();
  std::memcpy(buffer, s.system_text.c_str(), s.system_text.size() + 1);
  for (const char*& slot : s.outstanding) {
    if (slot == nullptr) {
      slot = buffer;
      ++s.counts.acquired;
      return buffer;
    }
  }
  std::abort();  // more buffers outstanding than any test holds
}

void release_system_message(const char* text) noexcept {
  script& s = current();
  for (const char*& slot : s.outstanding) {
    if (slot == text && text != nullptr) {
      slot = nullptr;
      ++s.counts.released;
      std::free(const_cast<char*>(text));
      return;
    }
  }
  ++s.counts.mismatched_releases;
}

const char* runtime_error_text(int, char*, std::size_t) noexcept {
  const script& s = current();
  return s.has_runtime_text ? s.runtime_text.c_str() : nullptr;
}

}  // namespace detail
}  // namespace system
}  // namespace vantle
