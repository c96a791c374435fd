// Copyright (c) 2026 The vantle-system developers.
// A program that replaces the global operator new and delete, linked with
// the DLL: what the replacement sees of the string that `message` returns,
// and of the program's own strings. The DLL builds its strings with the code
// of libstdc++-6.dll, whose operator new is the runtime's, never the
// program's: the replacement never sees their allocation. What the program
// compiles in decides the rest. As C++20 and later, all of its string code
// is its own: it frees the string of `message` with the replaced operator
// delete, and allocates and frees its own strings with the replacement. As
// C++17 and earlier, it calls the string code of libstdc++-6.dll, except
// where the optimiser inlines the destructor's part that frees the block
// (g++ 12 does at -O1 to -O3 in an ordinary function; not at -O0, -Os, nor in
// main): there the replacement sees the free, of the string of `message` and
// of its own strings, but never their allocation. The build makes this
// program as C++17 and as C++20, each at -O0 and at -O2.
#include <vantle/system/error_code.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

namespace {

struct counts {
  long allocations = 0;
  long frees = 0;
};
counts seen;

counts operator-(const counts& a, const counts& b) {
  return {a.allocations - b.allocations, a.frees - b.frees};
}

}  // namespace

// A replacement that counts and forwards to malloc and free: the C runtime
// that libstdc++-6.dll allocates from too, so that a block the replacement
// did not allocate can still be freed here.
void* operator new(std::size_t size) {
  ++seen.allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  ++seen.frees;
  std::free(block);
}
void operator delete[](void* block) noexcept { ::operator delete(block); }
void operator delete(void* block, std::size_t) noexcept {
  ::operator delete(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  ::operator delete(block);
}

namespace {

// WSAECONNRESET: a text longer than the small-string buffer, so that the
// string holds an allocated block.
constexpr int long_text_code = 10054;

#if __cplusplus >= 202002L
// All of the program's string code is compiled into it.
constexpr bool frees_in_the_program = true;
constexpr bool allocates_in_the_program = true;
#elif defined(__OPTIMIZE__)
// The destructor's freeing part is inlined here; the rest is the DLL's.
constexpr bool frees_in_the_program = true;
constexpr bool allocates_in_the_program = false;
#else
// Every string operation is a call into libstdc++-6.dll.
constexpr bool frees_in_the_program = false;
constexpr bool allocates_in_the_program = false;
#endif

TEST(replaced_allocator, sees_what_the_program_compiles_in) {
  const vantle::system::error_category& system =
      vantle::system::get_system_category();
  const std::size_t small_capacity = std::string().capacity();

  // The replacement is in place: explicit calls cannot be left out.
  const counts start = seen;
  ::operator delete(::operator new(8));
  const counts direct = seen - start;

  const counts before_message = seen;
  std::size_t length = 0;
  {
    const std::string text = system.message(long_text_code);
    length = text.size();
  }
  const counts message = seen - before_message;

  const counts before_own = seen;
  std::size_t own_length = 0;
  {
    std::string own(length + small_capacity, 'x');
    own_length = own.size();
  }
  const counts own = seen - before_own;

  EXPECT_EQ(direct.allocations, 1);
  EXPECT_EQ(direct.frees, 1);
  ASSERT_GT(length, small_capacity)
      << "the text of " << long_text_code << " fits the small-string buffer";
  EXPECT_GT(own_length, small_capacity);

  // The string that `message` returns is always allocated in the DLL's
  // runtime, and may be freed by the program's code: a free without its
  // allocation.
  EXPECT_EQ(message.allocations, 0);
  EXPECT_EQ(message.frees, frees_in_the_program ? 1 : 0);
  EXPECT_EQ(own.allocations, allocates_in_the_program ? 1 : 0);
  EXPECT_EQ(own.frees, frees_in_the_program ? 1 : 0);
}

}  // namespace
