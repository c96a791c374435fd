// Copyright (c) 2026 The vantle-system developers.
// The category protocol: the base class's own behaviour, client-derived
// categories, and both equivalence operations across categories.

// A client's macro named like an attribute the header uses changes nothing
// there: the header spells its attributes the reserved way.
#define noipa client_macro_not_an_attribute
#include <vantle/system/error_code.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <string>
#include <type_traits>

#include "support/client_categories.hpp"

namespace {

using vantle::system::error_category;
using vantle::system::error_code;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;
using vantle::system::portable_condition;

// An equivalence check tells categories apart by address, so a copied category would stop matching
// the codes that point to the original.
static_assert(!std::is_copy_constructible<error_category>::value &&
                  !std::is_copy_assignable<error_category>::value,
              "categories are neither copied nor assigned");
// An empty class can be used as a base without making the derived object larger.
static_assert(std::is_empty<vantle::noncopyable>::value,
              "noncopyable adds no data");
// Standard layout is also what makes the offsetof checks below well defined.
static_assert(std::is_standard_layout<error_code>::value &&
                  std::is_standard_layout<portable_condition>::value,
              "client code relies on the layout of the value types");
static_assert(offsetof(error_code, value) == 0 &&
                  offsetof(error_code, category) > 0 &&
                  offsetof(portable_condition, value) == 0 &&
                  offsetof(portable_condition, category) > 0,
              "value comes first, category second");
// With a 4-byte int on a 64-bit platform the value takes bytes 0 to 3, padding 4 to 7 and the
// pointer 8 to 15, so the size is 16. With 4-byte pointers there is no padding and the size is 8.
static_assert(offsetof(error_code, category) ==
                      alignof(const error_category*) &&
                  sizeof(error_code) == 2 * sizeof(const error_category*) &&
                  sizeof(portable_condition) == sizeof(error_code),
              "the category pointer follows the value at its own alignment "
              "(4 bytes on 32-bit Windows, 8 on 64-bit platforms) and "
              "nothing follows it");

// Zero, both signs and both ends of int, so that a method that treats zero as success, negates its
// argument or narrows it is caught.
const int extremes[] = {0, 1, -1, 7, INT_MIN, INT_MAX};

// A client category that keeps every default but the name.
class plain_category : public error_category {
 public:
  // default_condition stays the inherited one, which lets a test below check that the base code
  // reports the derived object.
  const char* name() const noexcept override { return "plain"; }
};

using halving_category = vantle::system::testing::halving_category<>;

TEST(error_category, base_name_is_one_fixed_text) {
  const error_category c;
  const char* first = c.name();
  EXPECT_STREQ(first, "error: should never be called");
  // EXPECT_EQ on two char pointers compares addresses, not text. The same pointer must come back
  // from a second call and, on the next line, from a different object.
  EXPECT_EQ(first, c.name());
  EXPECT_EQ(first, error_category().name());
}

TEST(error_category, base_message_ignores_the_value_and_hands_out_copies) {
  const error_category c;
  for (int value : extremes) {
    SCOPED_TRACE(value);
    std::string text = c.message(value);
    EXPECT_EQ(text, "error: should never be called");
    EXPECT_EQ(text.size(), 29u);
    // Writing into the returned string and then asking again shows that the caller's change
    // doesn't reach later messages.
    text[0] = 'X';
    EXPECT_EQ(c.message(value), "error: should never be called");
  }
}

TEST(error_category,
     base_default_condition_is_the_value_in_the_called_category) {
  const error_category c;
  const plain_category p;
  for (int value : extremes) {
    SCOPED_TRACE(value);
    EXPECT_EQ(c.default_condition(value).value, value);
    EXPECT_EQ(c.default_condition(value).category, &c);
    // The inherited method must give the address of the object it was called on, here the derived
    // p.
    EXPECT_EQ(p.default_condition(value).category, &p);
  }
}

TEST(error_category, derived_category_is_destroyed_whole_through_the_base) {
  // A local class can't use an automatic variable of the function around it, so the flag is
  // static. It is then set to false by hand, because a static keeps its value if the test runs
  // again in one process.
  static bool destroyed;
  struct counted : error_category {
    ~counted() override { destroyed = true; }
  };
  destroyed = false;
  const error_category* c = new counted;
  // Deleting through a base pointer is defined only because the base destructor is virtual.
  delete c;
  EXPECT_TRUE(destroyed);
}

// equivalent(const error_code&, int) on category `on`.
struct code_row {
  const char* what;
  const error_category* on;
  error_code code;
  int condition;
  bool expected;
};

TEST(error_category, equivalent_code_is_same_category_and_same_value) {
  static const error_category c;
  // c and d have the same type and text and differ only in address, which is enough to make their
  // codes unequal.
  static const error_category d;
  static const halving_category h;
  const error_category& generic = get_generic_category();
  const error_category& system = get_system_category();
  // The halving category turns 4 into 2 in the generic category, yet {4, &h} matches only 4 here,
  // because this overload compares the raw value and the category pointer.
  const code_row rows[] = {
      {"base, same", &c, {7, &c}, 7, true},
      {"base, other category", &c, {7, &d}, 7, false},
      {"base, other value", &c, {7, &c}, 8, false},
      {"base, null category", &c, {7, nullptr}, 7, false},
      {"base, extremes", &c, {INT_MIN, &c}, INT_MIN, true},
      {"generic, same", &generic, {13, &generic}, 13, true},
      {"generic, system code", &generic, {13, &system}, 13, false},
      // The mapping plays no part in this operation: {5, system} is not 13.
      {"system, same", &system, {5, &system}, 5, true},
      {"system, mapped value", &system, {5, &system}, 13, false},
      {"system, generic code", &system, {13, &generic}, 13, false},
      {"overriding, own code", &h, {4, &h}, 4, true},
      {"overriding, halved", &h, {4, &h}, 2, false},
  };
  for (const code_row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.on->equivalent(row.code, row.condition), row.expected);
  }
}

// equivalent(int, const portable_condition&) on category `on`.
struct condition_row {
  const char* what;
  const error_category* on;
  // A bare value, read as belonging to the category in `on`.
  int code;
  portable_condition condition;
  bool expected;
};

// A client category whose conditions have no category at all.
class categoryless_category : public error_category {
 public:
  portable_condition default_condition(int value) const noexcept override {
    return portable_condition(value, nullptr);
  }
};

TEST(error_category, equivalent_condition_compares_the_default_condition) {
  static const error_category c;
  // For 4 this category's default condition is {4, nullptr}, the same members as the condition in
  // the last row, yet the result must be false. Comparing member by member isn't enough: a null
  // category matches nothing, not even another null.
  static const categoryless_category n;
  static const error_category d;
  static const halving_category h;
  const error_category& generic = get_generic_category();
  // Traced for h: 4 becomes {2, &generic}, so {4, &h} fails on both members and {2, &h} on the
  // category alone. 5 is odd and stays {5, &h}, so there the category's own condition matches and
  // the generic one doesn't.
  const condition_row rows[] = {
      {"base, same", &c, 7, {7, &c}, true},
      {"base, other category", &c, 7, {7, &d}, false},
      {"base, other value", &c, 7, {8, &c}, false},
      {"base, null category", &c, 7, {7, nullptr}, false},
      {"base, zero", &c, 0, {0, &c}, true},
      {"base, negative", &c, -3, {-3, &c}, true},
      {"overriding, mapped", &h, 4, {2, &generic}, true},
      {"overriding, not its own value once mapped", &h, 4, {4, &h}, false},
      {"overriding, mapped value in its own category", &h, 4, {2, &h}, false},
      {"overriding, unmapped", &h, 5, {5, &h}, true},
      {"overriding, unmapped in generic", &h, 5, {5, &generic}, false},
      {"overriding, null category", &h, 4, {2, nullptr}, false},
      {"null default condition, null condition", &n, 4, {4, nullptr}, false},
  };
  for (const condition_row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.on->equivalent(row.code, row.condition), row.expected);
  }
}

TEST(error_category, equivalent_condition_always_asks_default_condition) {
  struct counting : error_category {
    // Mutable because default_condition is const and still has to count.
    mutable int calls = 0;
    portable_condition default_condition(int value) const noexcept override {
      ++calls;
      return portable_condition(value, this);
    }
  };
  const counting c;
  const error_category& other = get_generic_category();
  // The categories already differ here, so a shortcut that compared them first would give the
  // right answer but skip the call to the override.
  EXPECT_FALSE(c.equivalent(1, portable_condition(1, other)));
  EXPECT_FALSE(c.equivalent(1, portable_condition(1, nullptr)));
  EXPECT_TRUE(c.equivalent(1, portable_condition(1, c)));
  // One call for each check above, whether the condition's category was foreign, null or its own.
  EXPECT_EQ(c.calls, 3);
}

TEST(error_category, default_values_hold_no_category_and_are_never_equivalent) {
  // The empty braces matter: they set the value to zero and the pointer to null.
  const error_code code{};
  const portable_condition condition{};
  EXPECT_EQ(code.value, 0);
  EXPECT_EQ(code.category, nullptr);
  EXPECT_EQ(condition.value, 0);
  EXPECT_EQ(condition.category, nullptr);
  const error_category* categories[] = {&get_generic_category(),
                                        &get_system_category()};
  for (const error_category* c : categories) {
    SCOPED_TRACE(c->name());
    // The values agree, 0 and 0, so only the null category can make this false.
    EXPECT_FALSE(c->equivalent(code, 0));
    EXPECT_FALSE(c->equivalent(0, condition));
  }
}

}  // namespace
