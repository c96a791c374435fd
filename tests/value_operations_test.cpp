// Copyright (c) 2026 The vantle-system developers.
// The value operations of error_code and portable_condition: construction,
// equality, ordering, hashing, texts, the cross comparison through both
// categories, and stream output.
#include <vantle/system/error_code.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "support/client_categories.hpp"

namespace {

using vantle::system::error_category;
using vantle::system::error_code;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;
using vantle::system::portable_condition;

// The operations that cannot allocate are usable in constant expressions
// (where they touch no category) and do not throw.
constexpr error_code cleared() {
  // Starts at 7 so that the zero checked below can only come from clear().
  error_code code(7, static_cast<const error_category*>(nullptr));
  code.clear();
  return code;
}
static_assert(cleared().value == 0 && cleared().category == nullptr, "");
static_assert(!error_code() && !portable_condition(), "");
// Any nonzero value tests true, negative ones included.
static_assert(static_cast<bool>(error_code(-1, nullptr)), "");
static_assert(error_code(1, nullptr) == error_code(1, nullptr), "");
static_assert(error_code(1, nullptr) != error_code(2, nullptr), "");
// Both sides have the same null category, so the value alone decides the order.
static_assert(error_code(1, nullptr) < error_code(2, nullptr), "");
static_assert(portable_condition(1, nullptr) < portable_condition(2, nullptr),
              "");
static_assert(error_code(2, nullptr) > error_code(1, nullptr) &&
                  error_code(1, nullptr) <= error_code(1, nullptr) &&
                  error_code(1, nullptr) >= error_code(1, nullptr) &&
                  !(error_code(1, nullptr) >= error_code(2, nullptr)),
              "");
static_assert(portable_condition(2, nullptr) > portable_condition(1, nullptr) &&
                  portable_condition(1, nullptr) <=
                      portable_condition(1, nullptr) &&
                  !(portable_condition(2, nullptr) <=
                    portable_condition(1, nullptr)),
              "");
// The operands of noexcept are never evaluated, so declval may stand for the objects and no
// category is called here.
static_assert(
    noexcept(std::declval<error_code&>().default_condition()) && noexcept(
        std::declval<error_code>() ==
        std::declval<
            portable_condition>()) && noexcept(std::
                                                   hash<error_code>()(
                                                       error_code())) && noexcept(std::
                                                                                      hash<
                                                                                          portable_condition>()(
                                                                                          portable_condition())),
    "");
// is_convertible looks at implicit conversion only, so static_cast<bool> and `if (code)` still
// work. An implicit conversion would also let a code take part in integer arithmetic and
// comparisons.
static_assert(!std::is_convertible<error_code, bool>::value &&
                  !std::is_convertible<portable_condition, bool>::value,
              "the boolean test is explicit");
static_assert(!std::is_convertible<error_code, portable_condition>::value &&
                  !std::is_convertible<portable_condition, error_code>::value,
              "a code and a condition meet only in the cross comparison");
// A copy takes the category pointer and not the category, so a category object has to outlive the
// values that refer to it.
static_assert(std::is_trivially_copyable<error_code>::value &&
                  std::is_trivially_copyable<portable_condition>::value,
              "plain values");

using halving_category = vantle::system::testing::halving_category<>;
using access_category = vantle::system::testing::access_category<>;

// These objects sit at namespace scope because a category is identified by its address, and only
// an object with static storage has an address that the constant expressions below can use.
const halving_category halving{};
const access_category access{};

// Only the address of `halving` is taken and none of its functions is called, which is what lets
// this run at compile time.
constexpr bool assigns_in_constant_expressions() {
  error_code code;
  code.assign(3, halving);
  portable_condition condition;
  condition.assign(4, halving);
  return code.value == 3 && code.category == &halving && condition.value == 4 &&
         condition.category == &halving;
}
static_assert(assigns_in_constant_expressions(), "");

// Distinct values: the same integer in several categories, and none.
std::vector<error_code> distinct_codes() {
  // The entries must stay pairwise distinct, since the tests below treat equal indexes as the only
  // equal pairs and expect containers to keep every entry. The order matters too: the hash test
  // picks entries 0, 1 and 3 as pairs that share one field. The values with a null category and
  // the negative one cover the edge cases.
  return {{5, get_system_category()},
          {5, get_generic_category()},
          {5, halving},
          {13, get_generic_category()},
          {0, get_system_category()},
          {0, nullptr},
          {5, nullptr},
          {-5, get_generic_category()}};
}

TEST(value_operations, constructors_assign_and_clear) {
  const error_code from_reference(5, get_system_category());
  const error_code from_pointer(5, &get_system_category());
  EXPECT_EQ(from_reference.value, 5);
  EXPECT_EQ(from_reference.category, &get_system_category());
  EXPECT_EQ(from_reference, from_pointer);

  error_code code;
  code.assign(9930, get_generic_category());
  EXPECT_EQ(code, error_code(9930, get_generic_category()));
  // The code had the generic category until now, so equality with a default code shows that
  // clear() drops the category as well as the value.
  code.clear();
  EXPECT_EQ(code, error_code());

  portable_condition condition;
  condition.assign(13, get_generic_category());
  EXPECT_EQ(condition, portable_condition(13, get_generic_category()));
  condition.clear();
  EXPECT_EQ(condition, portable_condition());
}

TEST(value_operations, boolean_test_is_the_value_alone) {
  for (const error_code& code : distinct_codes()) {
    SCOPED_TRACE(code.value);
    // {0, system} and {0, null} both test false, while {5, null} tests true: having a category or
    // not plays no part.
    EXPECT_EQ(static_cast<bool>(code), code.value != 0);
    EXPECT_EQ(static_cast<bool>(portable_condition(code.value, code.category)),
              code.value != 0);
  }
}

TEST(value_operations, equality_is_same_address_and_same_value) {
  const std::vector<error_code> codes = distinct_codes();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    for (std::size_t j = 0; j < codes.size(); ++j) {
      SCOPED_TRACE(testing::Message() << i << " vs " << j);
      const error_code a = codes[i];
      const error_code b = codes[j];
      // Because the list has no duplicates, comparing the indexes gives the expected answer
      // without repeating the rule under test. {5, system} and {5, generic} share a number and
      // must still differ.
      EXPECT_EQ(a == b, i == j);
      EXPECT_EQ(a != b, i != j);
      const portable_condition c(a.value, a.category);
      const portable_condition d(b.value, b.category);
      EXPECT_EQ(c == d, i == j);
      EXPECT_EQ(c != d, i != j);
    }
  }
}

TEST(value_operations, ordering_is_a_strict_weak_order_by_category_then_value) {
  const std::vector<error_code> codes = distinct_codes();
  for (const error_code& a : codes) {
    for (const error_code& b : codes) {
      // Exactly one of a < b, b < a and a == b.
      EXPECT_EQ((a < b) + (b < a) + (a == b), 1);
      const portable_condition c(a.value, a.category), d(b.value, b.category);
      EXPECT_EQ((c < d) + (d < c) + (c == d), 1);
      for (const error_code& e : codes) {
        // An implication written as "not the premise, or the conclusion": triples where a < b < e
        // does not hold pass at once.
        EXPECT_TRUE(!(a < b && b < e) || a < e);  // transitive
      }
      // The category decides first and the value only breaks ties. {5, generic} comes before {13,
      // generic} by value, but {13, generic} against {5, system} is settled by the two addresses,
      // so that order may differ from one build or run to another. std::less is used because it
      // gives a total order even for pointers to unrelated objects, which the built-in < does not
      // promise.
      const bool expected =
          a.category == b.category
              ? a.value < b.value
              : std::less<const error_category*>()(a.category, b.category);
      EXPECT_EQ(a < b, expected);
      EXPECT_EQ(c < d, expected);
      // The other orderings agree with <.
      EXPECT_EQ(a > b, b < a);
      EXPECT_EQ(a <= b, !(b < a));
      EXPECT_EQ(a >= b, !(a < b));
      EXPECT_EQ(c > d, d < c);
      EXPECT_EQ(c <= d, !(d < c));
      EXPECT_EQ(c >= d, !(c < d));
    }
  }
}

TEST(value_operations, values_are_keys_of_ordered_and_hashed_containers) {
  const std::vector<error_code> codes = distinct_codes();
  std::map<error_code, std::size_t> by_order;
  std::set<portable_condition> conditions;
  std::unordered_set<error_code> hashed_codes;
  std::unordered_set<portable_condition> hashed_conditions;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    by_order[codes[i]] = i;
    conditions.insert(portable_condition(codes[i].value, codes[i].category));
    hashed_codes.insert(codes[i]);
    hashed_conditions.insert(
        portable_condition(codes[i].value, codes[i].category));
  }
  // A size below the number of codes would mean that a container had taken two different values
  // for one key.
  EXPECT_EQ(by_order.size(), codes.size());
  EXPECT_EQ(conditions.size(), codes.size());
  EXPECT_EQ(hashed_codes.size(), codes.size());
  EXPECT_EQ(hashed_conditions.size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(by_order.at(codes[i]), i);
    // The key is built afresh from the two fields, so the lookup works through hash and equality
    // and not through the identity of the stored object.
    EXPECT_EQ(hashed_codes.count(error_code(codes[i].value, codes[i].category)),
              1u);
  }
}

TEST(value_operations, hash_follows_equality_and_reads_both_fields) {
  const std::hash<error_code> code_hash;
  const std::hash<portable_condition> condition_hash;
  const std::vector<error_code> codes = distinct_codes();
  for (const error_code& a : codes) {
    const error_code copy(a.value, a.category);
    // Equal values must hash alike, or a hashed container could miss a key it holds. The copy is a
    // separate object, so nothing but the two fields can make the hashes agree.
    EXPECT_EQ(code_hash(a), code_hash(copy));
    EXPECT_EQ(condition_hash(portable_condition(a.value, a.category)),
              condition_hash(portable_condition(copy.value, copy.category)));
  }
  // A hash of one field alone would make these collide.
  EXPECT_NE(code_hash(codes[0]), code_hash(codes[1]));  // same value
  EXPECT_NE(code_hash(codes[1]), code_hash(codes[3]));  // same category
}

TEST(value_operations, message_and_default_condition_ask_the_category) {
  // The system category maps its value 5 to the generic condition 13, a pair that the cross
  // comparison below relies on as well.
  const error_code mapped(5, get_system_category());
  EXPECT_EQ(mapped.message(), get_system_category().message(5));
  EXPECT_EQ(mapped.default_condition(),
            portable_condition(13, get_generic_category()));
  // 3 is odd, so halving leaves it as a condition of its own category; 4 is even and becomes 2 in
  // the generic one.
  const error_code own(3, halving);
  EXPECT_EQ(own.message(), "halving 3");
  EXPECT_EQ(own.default_condition(), portable_condition(3, halving));
  EXPECT_EQ(error_code(4, halving).default_condition(),
            portable_condition(2, get_generic_category()));
  EXPECT_EQ(portable_condition(13, get_generic_category()).message(),
            get_generic_category().message(13));
}

TEST(value_operations, values_without_a_category_are_not_dereferenced) {
  for (int value : {0, 7, -1}) {
    SCOPED_TRACE(value);
    const error_code code(value, nullptr);
    EXPECT_EQ(code.message(), "Unknown error");
    EXPECT_EQ(portable_condition(value, nullptr).message(), "Unknown error");
    // With no category to do the mapping, the condition keeps the value and the null category.
    EXPECT_EQ(code.default_condition(), portable_condition(value, nullptr));
    // Unlike == between two codes, where {7, null} equals {7, null}, the cross comparison is false
    // as soon as either side lacks a category, even if both fields match.
    EXPECT_FALSE(code == portable_condition(value, nullptr));
    EXPECT_FALSE(code == portable_condition(value, get_generic_category()));
    EXPECT_FALSE(error_code(value, get_generic_category()) ==
                 portable_condition(value, nullptr));
  }
}

}  // namespace

// A client's enumeration of error codes, in a category of its own (halving:
// even values stand for half their value in the generic category).
namespace client {

// One odd and one even value, so that one stays in its own category and the other maps to a
// generic condition.
enum class port_errc { refused = 3, timed_out = 4 };
// Never registered with is_error_code_enum, to show that an enumeration is not accepted by
// default.
enum class unregistered_errc { refused = 3 };

const vantle::system::error_category& port_category() {
  // Equality compares addresses, so each call has to return the same object. This one is separate
  // from `halving` above, although the type is the same, so their codes are never equal.
  static const vantle::system::testing::halving_category<> category;
  return category;
}

// Has to live in the namespace of the enumeration: argument-dependent lookup is how the library's
// conversion finds a function declared after its header.
error_code make_error_code(port_errc e) noexcept {
  return error_code(static_cast<int>(e), port_category());
}

}  // namespace client

namespace vantle {
namespace system {
// Turns on the conversion from port_errc. It has to come before the first use that asks the trait
// about this type, as the assertions below do, because a template may not be specialised after it
// was instantiated implicitly.
template <>
struct is_error_code_enum<client::port_errc> : std::true_type {};
}  // namespace system
}  // namespace vantle

namespace {

static_assert(
    std::is_nothrow_constructible<error_code, client::port_errc>::value &&
        std::is_convertible<client::port_errc, error_code>::value,
    "an error code enumeration converts implicitly");
// A bare int is refused because a number means nothing without its category.
static_assert(
    !std::is_convertible<client::port_errc, portable_condition>::value &&
        !std::is_constructible<error_code, client::unregistered_errc>::value &&
        !std::is_constructible<error_code, int>::value,
    "only to error_code, and only when registered");

TEST(value_operations, error_code_enum_values_are_codes_of_their_category) {
  using client::port_errc;
  error_code ec = port_errc::timed_out;
  EXPECT_EQ(ec, error_code(4, client::port_category()));
  ec = port_errc::refused;
  EXPECT_EQ(ec, error_code(3, client::port_category()));
  // The enumerator is converted to an error_code first, so this compares two codes by category and
  // value.
  EXPECT_TRUE(ec == port_errc::refused);
  EXPECT_TRUE(port_errc::timed_out != ec);
  // An ordinary code: its category decides what it stands for.
  EXPECT_TRUE(port_errc::timed_out ==
              portable_condition(2, get_generic_category()));
  EXPECT_FALSE(port_errc::refused ==
               portable_condition(3, get_generic_category()));
  EXPECT_EQ(error_code(port_errc::timed_out).message(), "halving 4");
}

// error_code == portable_condition, in a category of its own and across.
struct cross_row {
  const char* what;
  error_code code;
  portable_condition condition;
  bool expected;
};

TEST(value_operations, cross_comparison_asks_both_categories) {
  const error_category& generic = get_generic_category();
  const error_category& system = get_system_category();
  // A row is true if either category accepts the pair. {5, system} meets {13, generic} through the
  // code's category, which maps 5 to 13. {5, system} against the condition {5, system} is refused
  // on that side, since 5 maps elsewhere, but the condition's category recognises its own code.
  // {1, access} likewise depends on the condition's side: it accepts system 5 and generic 13,
  // though neither code maps to it.
  const cross_row rows[] = {
      {"system code, its mapped condition", {5, system}, {13, generic}, true},
      {"system code, its own number in generic",
       {5, system},
       {5, generic},
       false},
      {"system code, same code in system", {5, system}, {5, system}, true},
      {"system success, generic success", {0, system}, {0, generic}, true},
      {"unmapped system code, itself", {7, system}, {7, system}, true},
      {"unmapped system code, generic", {7, system}, {7, generic}, false},
      {"generic code, same condition", {13, generic}, {13, generic}, true},
      {"generic code, system condition", {13, generic}, {13, system}, false},
      {"generic code, other value", {13, generic}, {14, generic}, false},
      {"client code, mapped by halving", {4, halving}, {2, generic}, true},
      {"client code, odd stays its own", {3, halving}, {3, halving}, true},
      {"client code, unhalved", {4, halving}, {4, generic}, false},
      {"client condition, system code", {5, system}, {1, access}, true},
      {"client condition, generic code", {13, generic}, {1, access}, true},
      {"client condition, other code", {6, system}, {1, access}, false},
      {"client condition, other condition", {5, system}, {2, access}, false},
      {"no category, no category", {0, nullptr}, {0, nullptr}, false},
      {"no category code", {5, nullptr}, {13, generic}, false},
      {"no category condition", {5, system}, {13, nullptr}, false},
  };
  for (const cross_row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row is checked with the operands in both orders and with !=, so the four operators
    // cannot drift apart.
    EXPECT_EQ(row.code == row.condition, row.expected);
    EXPECT_EQ(row.condition == row.code, row.expected);
    EXPECT_EQ(row.code != row.condition, !row.expected);
    EXPECT_EQ(row.condition != row.code, !row.expected);
  }
}

TEST(value_operations, stream_output_is_name_colon_value) {
  struct row {
    error_code code;
    const char* expected;
  };
  const row rows[] = {
      {{5, get_system_category()}, "system:5"},
      {{-1, get_generic_category()}, "generic:-1"},
      {{3, halving}, "halving:3"},
      {{7, nullptr}, "null:7"},
  };
  for (const row& r : rows) {
    std::ostringstream code_text, condition_text;
    code_text << r.code;
    // Built from the same two fields, the condition must print the same text as the code. Without
    // a category the name is written as "null", as in "null:7".
    condition_text << portable_condition(r.code.value, r.code.category);
    EXPECT_EQ(code_text.str(), r.expected);
    EXPECT_EQ(condition_text.str(), r.expected);
  }
  // The category name is narrow text, so this also checks that it is widened properly for a wide
  // stream.
  std::wostringstream wide;
  wide << error_code(9930, get_generic_category());
  EXPECT_EQ(wide.str(), L"generic:9930");
}

}  // namespace
