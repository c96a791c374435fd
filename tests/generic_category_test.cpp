// Copyright (c) 2026 The vantle-system developers.
// The generic category of the built library: identity, name, the runtime's
// texts and the identity mapping.
#include <vantle/system/error_code.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

namespace {

using vantle::system::error_category;
using vantle::system::error_code;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;
using vantle::system::portable_condition;

const int values[] = {0,  1,    2,    13,   22,      38,      42,  43,
                      -1, 9901, 9930, 9941, INT_MIN, INT_MAX, 100, 1000000};

TEST(generic_category, is_one_object_distinct_from_the_system_category) {
  const error_category& first = get_generic_category();
  EXPECT_EQ(&first, &get_generic_category());
  EXPECT_NE(&first, &get_system_category());
}

TEST(generic_category, is_named_generic_at_one_address) {
  const char* name = get_generic_category().name();
  EXPECT_STREQ(name, "generic");
  EXPECT_EQ(std::strlen(name), 7u);
  EXPECT_EQ(name, get_generic_category().name());
}

// The runtime's own text is the oracle; these tests are single-threaded, so
// plain strerror is safe to call here. Its result is copied at once.
std::string runtime_text(int host_errno) {
  const char* text = std::strerror(host_errno);
  return text != nullptr ? text : "Unknown error";
}

#if defined(_WIN32)
// The generic numbering is the Windows runtime's own: every value reaches
// strerror unchanged.
TEST(generic_category, message_is_the_runtimes_text_unchanged) {
  for (int value : values) {
    SCOPED_TRACE(value);
    EXPECT_EQ(get_generic_category().message(value), runtime_text(value));
  }
  EXPECT_EQ(get_generic_category().message(9930), "Unknown error");
}
#else
// Here the host numbers errno differently: a generic value gets the host's
// text for the errno of the same name, and a value that names nothing gets
// "Unknown error".
TEST(generic_category, message_is_the_runtimes_text_for_the_same_name) {
  const struct {
    int value;
    int host_errno;  // -1: names nothing
  } rows[] = {
      {0, 0},
      {1, EPERM},
      {13, EACCES},
      {22, EINVAL},
      {36, EDEADLK},
      {38, ENAMETOOLONG},
      {39, ENOLCK},
      {40, ENOSYS},
      {41, ENOTEMPTY},
      {42, EILSEQ},
      {9901, EAFNOSUPPORT},
      {9909, ECONNRESET},
      {9927, ECANCELED},
      {9930, EWOULDBLOCK},
      {9941, EPROTOTYPE},
      {15, -1},
      {26, -1},
      {35, -1},
      {37, -1},
      {43, -1},
      {9900, -1},
      {9905, -1},
      {9942, -1},
      {-1, -1},
      {INT_MIN, -1},
      {INT_MAX, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    const std::string expected =
        row.host_errno < 0 ? "Unknown error" : runtime_text(row.host_errno);
    EXPECT_EQ(get_generic_category().message(row.value), expected);
  }
}
#endif

TEST(generic_category, message_hands_out_independent_strings) {
  std::string first = get_generic_category().message(13);
  const std::string kept = first;
  first.assign("changed");
  EXPECT_EQ(get_generic_category().message(13), kept);
}

TEST(generic_category, default_condition_is_the_value_itself) {
  const error_category& generic = get_generic_category();
  for (int value : values) {
    SCOPED_TRACE(value);
    const portable_condition condition = generic.default_condition(value);
    EXPECT_EQ(condition.value, value);
    EXPECT_EQ(condition.category, &generic);
  }
}

TEST(generic_category, equivalent_needs_the_same_value_in_this_category) {
  const error_category& generic = get_generic_category();
  const error_category& system = get_system_category();
  for (int value : {0, 13, -5, 9930, INT_MIN}) {
    SCOPED_TRACE(value);
    EXPECT_TRUE(generic.equivalent(value, portable_condition(value, generic)));
    EXPECT_FALSE(generic.equivalent(value, portable_condition(value, system)));
    EXPECT_FALSE(
        generic.equivalent(value, portable_condition(value + 1, generic)));
    EXPECT_TRUE(generic.equivalent(error_code(value, generic), value));
    EXPECT_FALSE(generic.equivalent(error_code(value, system), value));
    EXPECT_FALSE(generic.equivalent(error_code(value + 1, generic), value));
  }
}

}  // namespace
