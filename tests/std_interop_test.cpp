// Copyright (c) 2026 The vantle-system developers.
// Conversions to std::error_code and std::error_condition: one adapter per
// category, the translation of generic values to the host's errno numbers,
// comparisons that agree with the library's, and the way back.
#include <vantle/system/std_interop.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <ios>
#include <stdexcept>
#include <string>
#include <system_error>

#include "support/generic_condition_table.hpp"

#include "support/client_categories.hpp"

namespace {

using vantle::system::error_category;
using vantle::system::error_code;
using vantle::system::from_std;
using vantle::system::generic_condition;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;
using vantle::system::portable_condition;
using vantle::system::std_category;
using vantle::system::std_convertible_category;
using vantle::system::to_std;
using vantle_test::generic_condition_row;
using vantle_test::generic_conditions;

// Expected values are built in the host's own generic category, so the argument must be this
// host's errno number (a macro such as EACCES or a row's host_errno), never the library's number.
std::error_condition host(int errno_value) {
  return std::error_condition(errno_value, std::generic_category());
}

// Client categories that convert.
using halving_category =
    vantle::system::testing::halving_category<std_convertible_category>;
using access_category =
    vantle::system::testing::access_category<std_convertible_category>;

// A client category that does not convert.
class plain_category : public error_category {
 public:
  // Derives from error_category directly, not from std_convertible_category, which is what makes
  // to_std refuse it. The name is checked again in the text of that exception.
  const char* name() const noexcept override { return "plain"; }
};

// Codes and conditions refer to a category by address, so the tests share these single objects. A
// second halving_category object would be a different category.
const halving_category halving{};
const access_category access{};

// Converts two values of each category and compares adapter addresses: both values, the category
// itself and an untranslated condition must all lead to one adapter, and no two categories may
// share one.
TEST(std_interop, one_adapter_per_category_with_its_name_and_texts) {
  const error_category* categories[] = {&get_generic_category(),
                                        &get_system_category(), &halving};
  // Holds one slot per entry of categories, filled through i, so the size must grow with that
  // list.
  const std::error_category* seen[3] = {};
  int i = 0;
  for (const error_category* c : categories) {
    SCOPED_TRACE(c->name());
    const std::error_code first = to_std(error_code(5, *c));
    const std::error_code second = to_std(error_code(-7, *c));
    EXPECT_EQ(&first.category(), &second.category());
    EXPECT_EQ(&first.category(), &to_std(*c));
    // 9905 has no host counterpart in any of the three.
    EXPECT_EQ(&to_std(portable_condition(9905, *c)).category(), &to_std(*c));
    // The adapter remembers the library category it stands for, which is the link a conversion
    // back needs.
    EXPECT_EQ(to_std(*c).category(), c);
    EXPECT_STREQ(first.category().name(), c->name());
    EXPECT_EQ(first.value(), 5);
    EXPECT_EQ(first.message(), c->message(5));
    EXPECT_EQ(second.message(), c->message(-7));
    // Here i is the number of adapters already recorded: the first category is compared with none,
    // the second with one, the third with two.
    for (int j = 0; j < i; ++j) EXPECT_NE(seen[j], &first.category());
    seen[i++] = &first.category();
  }
  // For a client category, the adapter is the one its own object hands out.
  EXPECT_EQ(&to_std(halving), &halving.std_adapter());
}

TEST(std_interop, system_access_denied_is_std_permission_denied) {
  const std::error_code converted =
      to_std(error_code(5, get_system_category()));
  // std::errc values turn into conditions of std::generic_category(), so this crosses categories:
  // system code 5 has to be matched by meaning, not by number.
  EXPECT_TRUE(converted == std::errc::permission_denied);
  EXPECT_TRUE(std::errc::permission_denied == converted);
  EXPECT_FALSE(converted == std::errc::io_error);  // 5 is EIO's number
  EXPECT_EQ(converted.default_error_condition(), host(EACCES));
}

// Takes each row of the table along three routes that must end at the same host errno: the default
// condition of a converted code, a comparison with that code, and direct conversion of the named
// condition.
TEST(std_interop, generic_values_become_the_hosts_errno_by_name) {
  for (const generic_condition_row& row : generic_conditions) {
    SCOPED_TRACE(row.errno_name);
    const error_code code(row.number, get_generic_category());
    EXPECT_EQ(to_std(code).default_error_condition(), host(row.host_errno));
    EXPECT_TRUE(to_std(code) == host(row.host_errno));
    EXPECT_EQ(to_std(make_portable_condition(row.name)), host(row.host_errno));
  }
}

// Covers the two-step path from system code to generic condition to host errno; 5, for example,
// becomes generic 13 and then EACCES. Several codes may share a target, as 111 and 10063 do, so
// the mapping cannot be inverted.
TEST(std_interop, mapped_system_codes_reach_the_hosts_errno) {
  struct row {
    int code;
    int host_errno;
  };
  const row rows[] = {
      {0, 0},
      {5, EACCES},
      {111, ENAMETOOLONG},
      {10063, ENAMETOOLONG},
      {1, ENOSYS},
      {995, ECANCELED},
      {10035, EWOULDBLOCK},
      {10054, ECONNRESET},
      {10060, ETIMEDOUT},
      {2404, EBUSY},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.code);
    const std::error_code converted =
        to_std(error_code(r.code, get_system_category()));
    EXPECT_EQ(converted.default_error_condition(), host(r.host_errno));
    EXPECT_TRUE(converted == host(r.host_errno));
  }
}

// A value that cannot be translated keeps its number and stays in the library's adapter instead of
// being passed off as a host errno.
TEST(std_interop, values_without_host_counterpart_stay_in_their_adapter) {
  const std_category& generic = to_std(get_generic_category());
  const std_category& system = to_std(get_system_category());
  // Generic numbers without a name: gaps of the runtime's numbering and of
  // the library's own, and numbers outside both.
  for (int value : {15, 26, 35, 37, 43, 9905, 9912, 9940, -1, INT_MIN}) {
    SCOPED_TRACE(value);
    const std::error_code converted =
        to_std(error_code(value, get_generic_category()));
    EXPECT_EQ(converted.default_error_condition(),
              std::error_condition(value, generic));
    EXPECT_EQ(to_std(portable_condition(value, get_generic_category())),
              std::error_condition(value, generic));
    // The same number can mean something unrelated to the host: 35 is EDEADLK on Linux, yet
    // generic 35 has no name here and must not compare equal to it.
    EXPECT_FALSE(converted == host(value));
  }
  // Unmapped system codes stand for themselves.
  for (int value : {7, 13, 10066, -1}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(to_std(error_code(value, get_system_category()))
                  .default_error_condition(),
              std::error_condition(value, system));
  }
}

// Converting first and then asking for the default condition must give the same result as asking
// first and converting afterwards, including for client categories and for a code without a
// category.
TEST(std_interop, default_condition_converts_like_the_librarys) {
  const error_code codes[] = {{5, get_system_category()},
                              {7, get_system_category()},
                              {10035, get_system_category()},
                              {13, get_generic_category()},
                              {9905, get_generic_category()},
                              {4, halving},
                              {3, halving},
                              {0, nullptr}};
  for (const error_code& code : codes) {
    SCOPED_TRACE(code.value);
    EXPECT_EQ(to_std(code).default_error_condition(),
              to_std(code.default_condition()));
  }
}

// Comparisons after conversion agree with the library's cross comparison.
TEST(std_interop, comparisons_agree_with_the_librarys) {
  // Crosses 9 codes with 11 conditions, 99 pairs in all. The expected result comes from the
  // library's own operator==, so this proves agreement between the two sides; the expected answers
  // themselves have to be pinned by other tests.
  const error_category& generic = get_generic_category();
  const error_category& system = get_system_category();
  const error_code codes[] = {{5, system},  {6, system},   {7, system},
                              {0, system},  {13, generic}, {5, generic},
                              {4, halving}, {3, halving},  {5, nullptr}};
  const portable_condition conditions[] = {
      {13, generic}, {5, generic},  {5, system},    {7, system},
      {0, generic},  {2, generic},  {3, halving},   {1, access},
      {2, access},   {13, nullptr}, {9905, generic}};
  for (const error_code& code : codes) {
    for (const portable_condition& condition : conditions) {
      // A condition may have no category, so the trace prints "-" instead of calling name()
      // through a null pointer.
      SCOPED_TRACE(testing::Message()
                   << code.value << " vs " << condition.value << " in "
                   << (condition.category ? condition.category->name() : "-"));
      const bool expected = code == condition;
      EXPECT_EQ(to_std(code) == to_std(condition), expected);
      EXPECT_EQ(to_std(condition) == to_std(code), expected);
      EXPECT_EQ(to_std(code) != to_std(condition), !expected);
    }
  }
}

TEST(std_interop, std_codes_meet_converted_conditions_through_their_meaning) {
  const std::error_code std_code(EACCES, std::generic_category());
  EXPECT_TRUE(std_code == to_std(make_portable_condition(
                              generic_condition::permission_denied)));
  // A condition built in the generic adapter by hand, too.
  const std::error_condition in_adapter(13, to_std(get_generic_category()));
  EXPECT_TRUE(std_code == in_adapter);
  EXPECT_FALSE(std::error_code(EIO, std::generic_category()) == in_adapter);
  // As a condition, {5, system} stands only for itself; it does not take on the permission-denied
  // meaning that system code 5 has.
  EXPECT_FALSE(std_code ==
               std::error_condition(5, to_std(get_system_category())));
}

// Codes with a null category share one adapter whatever their value. Equal numbers in it still do
// not match, as the pair of fives shows.
TEST(std_interop, no_category_converts_to_an_adapter_that_matches_nothing) {
  const std::error_code none = to_std(error_code());
  EXPECT_FALSE(none);
  EXPECT_STREQ(none.category().name(), "null");
  EXPECT_EQ(none.message(), "Unknown error");
  EXPECT_EQ(&to_std(error_code(5, nullptr)).category(), &none.category());
  EXPECT_FALSE(to_std(error_code(5, nullptr)) ==
               to_std(portable_condition(5, nullptr)));
  // Value 0 makes the code false in a boolean test, but it is still not equal to the standard
  // success condition, so the two ways of testing for success differ here.
  EXPECT_FALSE(none == std::error_condition());
}

TEST(std_interop, categories_without_adapter_are_refused) {
  const plain_category plain;
  EXPECT_THROW(to_std(error_code(1, plain)), std::invalid_argument);
  EXPECT_THROW(to_std(portable_condition(1, plain)), std::invalid_argument);
  EXPECT_THROW(to_std(plain), std::invalid_argument);
  // The checks above already establish that this call throws; the block only reads the text, which
  // must quote the name of the refused category.
  try {
    to_std(plain);
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("\"plain\""), std::string::npos)
        << e.what();
  }
}

// Works because to_std leaves a code's number untouched and translates only conditions. The value
// therefore survives even for INT_MIN, for unnamed numbers such as 9930 and for a code without a
// category.
TEST(std_interop, round_trip_gives_back_the_same_code) {
  const error_code codes[] = {{5, get_system_category()},
                              {INT_MIN, get_system_category()},
                              {9930, get_generic_category()},
                              {-1, get_generic_category()},
                              {4, halving},
                              {0, nullptr},
                              {7, nullptr}};
  for (const error_code& code : codes) {
    SCOPED_TRACE(code.value);
    EXPECT_EQ(from_std(to_std(code)), code);
  }
}

// Zero means success in whichever standard category it arrives and becomes the default error_code,
// dropping the category. Other values are translated from the host's errno to the library's
// generic number.
TEST(std_interop, from_std_brings_back_success_and_host_errno_by_name) {
  EXPECT_EQ(from_std(std::error_code()), error_code());
  EXPECT_EQ(from_std(std::error_code(0, std::generic_category())),
            error_code());
  EXPECT_EQ(from_std(std::error_code(0, std::iostream_category())),
            error_code());
  EXPECT_EQ(from_std(std::make_error_code(std::errc::io_error)),
            error_code(5, get_generic_category()));
  for (const generic_condition_row& row : generic_conditions) {
    // Row 0 would come back as the default error_code, not as a generic one, so the category check
    // below does not apply to it.
    if (row.number == 0) continue;
    SCOPED_TRACE(row.errno_name);
    const std::error_code code(row.host_errno, std::generic_category());
    const error_code back = from_std(code);
    EXPECT_EQ(back.category, &get_generic_category());
    // It stands for what the host's code stands for.
    EXPECT_TRUE(to_std(back) == host(row.host_errno));
    // Counts the rows with this host errno, the row itself included. On Linux EAGAIN and
    // EWOULDBLOCK are one number, so two rows for them would give 2; from_std can return only one
    // of the library's numbers then, and the exact value is checked only when the count is 1.
    int sharing = 0;
    for (const generic_condition_row& other : generic_conditions) {
      sharing += other.host_errno == row.host_errno;
    }
    if (sharing == 1) {
      EXPECT_EQ(back.value, row.number);
    }
  }
}

// std::system_category() holds Windows error codes on Windows and errno values elsewhere, so the
// expected target differs: the library's system category there, its generic category here.
TEST(std_interop, from_std_takes_the_hosts_system_category) {
#if defined(_WIN32)
  // Windows error codes: the same codes of the system category.
  for (const int value : {5, 2, 87, 10054, -1}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(from_std(std::error_code(value, std::system_category())),
              error_code(value, get_system_category()));
  }
  EXPECT_TRUE(from_std(std::error_code(5, std::system_category())) ==
              generic_condition::permission_denied);
#else
  // errno values, as those of std::generic_category().
  for (const generic_condition_row& row : generic_conditions) {
    if (row.number == 0) continue;
    SCOPED_TRACE(row.errno_name);
    EXPECT_EQ(
        from_std(std::error_code(row.host_errno, std::system_category())),
        from_std(std::error_code(row.host_errno, std::generic_category())));
  }
  EXPECT_EQ(from_std(std::error_code(EACCES, std::system_category())),
            error_code(13, get_generic_category()));
  // Off Windows a number has to be a known errno to be translated, so 100000 is refused, whereas
  // the Windows branch carries even -1 over unchanged.
  EXPECT_THROW(from_std(std::error_code(100000, std::system_category())),
               std::invalid_argument);
#endif
  EXPECT_EQ(from_std(std::error_code(0, std::system_category())), error_code());
}

// Refusal covers two cases: an unknown number in a known category, and a category the library has
// no counterpart for. The second applies to nonzero values only, since zero from the iostream
// category is accepted as success.
TEST(std_interop, from_std_refuses_codes_without_counterpart) {
  const std::error_code codes[] = {
      std::error_code(100000, std::generic_category()),  // no errno name
      std::make_error_code(std::io_errc::stream),
  };
  for (const std::error_code& code : codes) {
    SCOPED_TRACE(code.category().name());
    EXPECT_THROW(from_std(code), std::invalid_argument);
  }
  try {
    from_std(std::make_error_code(std::io_errc::stream));
  } catch (const std::invalid_argument& e) {
    // The message must name the foreign category, so that the caller can tell where the refused
    // code came from.
    EXPECT_NE(std::string(e.what()).find(std::iostream_category().name()),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
