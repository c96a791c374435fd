// Copyright (c) 2026 The vantle-system developers.
// The library side by side with the C++ standard facility, and its mapping
// lookup side by side with a direct index of the same codes, in one run.
// ./scripts/bench builds and runs it; any argument is passed on to Google
// Benchmark (e.g. --benchmark_format=json).
#include <vantle/system/error_code.hpp>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

#include "allocation_counter.hpp"
#include "summary.hpp"

namespace {

using vantle::system::error_category;
using vantle::system::error_code;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;
using vantle::system::portable_condition;
namespace benchmarks = vantle::system::benchmarks;

// ---------------------------------------------------------------------------
// The codes

// splitmix64: a generator of its own, so that the codes are the same with
// every standard library and on every platform.
class code_generator {
 public:
  explicit code_generator(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }

  // A number in [0, n).
  std::uint32_t below(std::uint32_t n) {
    return static_cast<std::uint32_t>(next() % n);
  }

 private:
  std::uint64_t state_;
};

// The two ranges of codes that the direct index covers: the general codes and
// the Winsock codes.
constexpr std::int32_t general_first = 0;
constexpr std::int32_t general_last = 2404;
constexpr std::int32_t winsock_first = 10004;
constexpr std::int32_t winsock_last = 10065;
constexpr std::int32_t highest_code = winsock_last;

bool maps_to_generic(std::int32_t code) {
  return get_system_category().default_condition(code).category ==
         &get_generic_category();
}

// The codes that the system category maps onto generic conditions, as the
// library answers for the two ranges.
const std::vector<std::int32_t>& mapped_codes() {
  static const std::vector<std::int32_t> codes = [] {
    std::vector<std::int32_t> found;
    for (std::int32_t code = general_first; code <= general_last; ++code) {
      if (maps_to_generic(code)) found.push_back(code);
    }
    for (std::int32_t code = winsock_first; code <= winsock_last; ++code) {
      if (maps_to_generic(code)) found.push_back(code);
    }
    return found;
  }();
  return codes;
}

// 4096 codes drawn with a fixed seed: 60 % mapped codes, and 40 % others in
// equal shares of negative values, gaps (unmapped codes up to the highest
// mapped one) and values above the highest mapped code.
const std::vector<std::int32_t>& benchmark_codes() {
  static const std::vector<std::int32_t> codes = [] {
    const std::vector<std::int32_t>& mapped = mapped_codes();
    code_generator generator(0x76616e746c65u);
    std::vector<std::int32_t> drawn;
    while (drawn.size() < 4096) {
      if (generator.below(100) < 60) {
        drawn.push_back(
            mapped[generator.below(static_cast<std::uint32_t>(mapped.size()))]);
        continue;
      }
      switch (generator.below(3)) {
        case 0:  // negative, down to the lowest 32-bit value
          drawn.push_back(static_cast<std::int32_t>(
              0x80000000u | static_cast<std::uint32_t>(generator.next())));
          break;
        case 1: {  // a gap
          std::int32_t code;
          do {
            code = static_cast<std::int32_t>(generator.below(highest_code + 1));
          } while (maps_to_generic(code));
          drawn.push_back(code);
          break;
        }
        default:  // above the highest mapped code
          drawn.push_back(highest_code + 1 +
                          static_cast<std::int32_t>(generator.below(
                              0x7fffffffu - std::uint32_t{highest_code})));
          break;
      }
    }
    return drawn;
  }();
  return codes;
}

// ---------------------------------------------------------------------------
// The practical limit: a client-derived category whose default_condition
// reads a direct index of the two ranges, filled from the library's answers.
//
// Like the library's lookup it has no branch that depends on the code: the
// two range tests pick the slot, and whether the slot holds a mapping picks
// the category, by conditional moves, a mask and an index. With branches in
// their place (a test per range, then one on the slot) its time depended on how
// much of the fixed sequence of codes the processor's branch predictor had
// learnt, which changed from one repetition to the next (docs/performance.md).

class dense_category final : public error_category {
 public:
  dense_category() : categories_{this, &get_generic_category()} {
    const error_category& system = get_system_category();
    for (std::int32_t code = general_first; code <= general_last; ++code) {
      slots_[code - general_first] = slot(system.default_condition(code));
    }
    for (std::int32_t code = winsock_first; code <= winsock_last; ++code) {
      slots_[general_count + code - winsock_first] =
          slot(system.default_condition(code));
    }
    slots_[elsewhere] = unmapped;
  }

  const char* name() const noexcept override { return "dense"; }

  portable_condition default_condition(int value) const noexcept override {
    const std::uint32_t code = static_cast<std::uint32_t>(value);
    const std::uint32_t general = code - std::uint32_t{general_first};
    const std::uint32_t winsock = code - std::uint32_t{winsock_first};
    std::uint32_t at = winsock < winsock_count ? general_count + winsock
                                               : std::uint32_t{elsewhere};
    // A `?:` here compiles to a branch; the mask does not.
    const std::uint32_t in_general =
        std::uint32_t{0} - (general < general_count);
    at = (general & in_general) | (at & ~in_general);
    const std::int32_t mapped = slots_[at];
    const bool found = mapped != unmapped;
    return portable_condition(found ? mapped : value, categories_[found]);
  }

  // Whether the library's answer for `code` holds values this index can hold.
  static bool fits(const portable_condition& condition) {
    return condition.category != &get_generic_category() ||
           (condition.value >= 0 && condition.value <= 0x7fff);
  }

 private:
  static constexpr std::int16_t unmapped = -1;
  static constexpr std::uint32_t general_count =
      general_last - general_first + 1;
  static constexpr std::uint32_t winsock_count =
      winsock_last - winsock_first + 1;
  // The slot of every code outside both ranges.
  static constexpr std::uint32_t elsewhere = general_count + winsock_count;

  std::int16_t slot(const portable_condition& condition) const {
    return condition.category == categories_[1]
               ? static_cast<std::int16_t>(condition.value)
               : unmapped;
  }

  // This category for a code without a mapping, the generic one for a code
  // with one.
  const error_category* categories_[2];
  std::int16_t slots_[elsewhere + 1];
};

const dense_category& dense_instance() {
  static const dense_category instance;
  return instance;
}

// Whether the index and the library agree on every benchmark code and on
// both ranges, so that both benchmarks do the same work.
bool dense_agrees_with_library() {
  const error_category& system = get_system_category();
  const error_category& generic = get_generic_category();
  const dense_category& dense = dense_instance();
  std::vector<std::int32_t> codes = benchmark_codes();
  for (std::int32_t code = general_first; code <= general_last; ++code) {
    codes.push_back(code);
  }
  for (std::int32_t code = winsock_first; code <= winsock_last; ++code) {
    codes.push_back(code);
  }
  for (const std::int32_t code : codes) {
    const portable_condition library = system.default_condition(code);
    const portable_condition index = dense.default_condition(code);
    const bool library_generic = library.category == &generic;
    const bool index_generic = index.category == &generic;
    if (!dense_category::fits(library) || library.value != index.value ||
        library_generic != index_generic ||
        (!library_generic && library.category != &system)) {
      std::fprintf(stderr,
                   "the direct index and the library disagree on code %ld\n",
                   static_cast<long>(code));
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Measuring

// Whether the counter sees the library's allocations. A Windows DLL keeps the
// operator new it was linked with, so there they are counted only while a
// runtime_allocations_counted object lives, in a pass after the timed loop.
bool library_allocations_counted() {
#if defined(_WIN32)
  return benchmarks::runtime_allocations_counted().installed();
#else
  return true;
#endif
}

// Rounds of the pass that counts allocations where the timed loop cannot.
// The operations measured allocate the same on every call once warm, so a
// few suffice.
constexpr int counting_rounds = 64;

// Calls `body`, which makes `calls_per_iteration` calls of the operation
// measured, in the timed loop, and sets the figures every benchmark reports:
// calls per second, and heap allocations per call. The allocations are
// counted in the timed loop, which is the same on every platform. On Windows
// the library's are seen only while a runtime_allocations_counted object
// lives, which adds a call to every allocation of the runtime; there the
// figure comes instead from an untimed pass of `counting_rounds` calls of
// `body` right after the timed loop.
//
// Each repetition first runs `body` untimed for `warm_up_calls` calls or
// more, so that every repetition starts with the data, the code and the
// processor's predictors in the state that the timed loop keeps them in.
constexpr std::size_t warm_up_calls = 1 << 18;

template <typename Body>
void measure(benchmark::State& state, std::size_t calls_per_iteration,
             Body body) {
  for (std::size_t calls = 0; calls < warm_up_calls;
       calls += calls_per_iteration) {
    body();
  }
  std::uint64_t before = benchmarks::counted_allocations();
  for (auto _ : state) {
    benchmarks::start_counting_allocations();
    body();
    benchmarks::stop_counting_allocations();
  }
  const double timed_calls = static_cast<double>(state.iterations()) *
                             static_cast<double>(calls_per_iteration);
  double counted_calls = timed_calls;
#if defined(_WIN32)
  {
    const benchmarks::runtime_allocations_counted runtime;
    before = benchmarks::counted_allocations();
    for (int round = 0; round < counting_rounds; ++round) {
      benchmarks::start_counting_allocations();
      body();
      benchmarks::stop_counting_allocations();
    }
    counted_calls = counting_rounds * static_cast<double>(calls_per_iteration);
  }
#endif
  const std::uint64_t allocations = benchmarks::counted_allocations() - before;
  state.SetItemsProcessed(static_cast<std::int64_t>(timed_calls));
  state.counters["allocs"] = benchmark::Counter(
      counted_calls > 0 ? static_cast<double>(allocations) / counted_calls
                        : 0.0);
}

// The compiler must not know which category it calls: every call goes
// through the category's virtual operations.
template <typename Category>
const Category* opaque(const Category& category) {
  const Category* pointer = &category;
  benchmark::DoNotOptimize(pointer);
  return pointer;
}

void default_condition_over_codes(benchmark::State& state,
                                  const error_category& chosen) {
  const error_category* category = opaque(chosen);
  const std::vector<std::int32_t>& codes = benchmark_codes();
  measure(state, codes.size(), [category, &codes] {
    for (const std::int32_t code : codes) {
      benchmark::DoNotOptimize(category->default_condition(code));
    }
  });
}

void default_condition_vantle(benchmark::State& state) {
  default_condition_over_codes(state, get_system_category());
}

void default_condition_dense(benchmark::State& state) {
  default_condition_over_codes(state, dense_instance());
}

// ---------------------------------------------------------------------------
// Comparisons, like for like: the same codes, the same work on both sides.
//
// compare/...     the whole comparison through the operator, `error_code ==
//                 portable_condition` against `std::error_code ==
//                 std::error_condition`: the code's category is asked first,
//                 then, when it says no, the condition's.
// equivalent/...  one call on both sides: the system category's
//                 `equivalent(int, condition)`, through a reference to its
//                 base class.
//
// Each in three cases over the same codes: the mixed case, every code
// against {13, generic} (a few match); the miss-heavy case, a condition that
// no code of the set matches, so the operator asks both categories every
// time; and the match-heavy case, every code against the condition its own
// category maps it to, so the operator's first call answers every time.

// A generic value that no Windows code maps to and that names no errno of any
// host; that no code of the set matches it on either side is checked before
// measuring.
constexpr int unmatched_value = 9999;

// One side of the comparison: its category and condition types, and the
// conditions of the three cases.
struct vantle_side {
  using category = error_category;
  using condition = portable_condition;

  static const category& system() { return get_system_category(); }
  static const category& generic() { return get_generic_category(); }
  static condition default_condition(const category& c, std::int32_t code) {
    return c.default_condition(code);
  }
  static bool compare(std::int32_t code, const category& c,
                      const condition& cond) {
    return error_code(code, c) == cond;
  }
  static error_code code(std::int32_t value, const category* c) {
    return error_code(value, c);
  }
  static condition make_condition(int value, const category* c) {
    return condition(value, c);
  }
};

struct std_side {
  using category = std::error_category;
  using condition = std::error_condition;

  static const category& system() { return std::system_category(); }
  static const category& generic() { return std::generic_category(); }
  static condition default_condition(const category& c, std::int32_t code) {
    return c.default_error_condition(code);
  }
  static bool compare(std::int32_t code, const category& c,
                      const condition& cond) {
    return std::error_code(code, c) == cond;
  }
  static std::error_code code(std::int32_t value, const category* c) {
    return std::error_code(value, *c);
  }
  static condition make_condition(int value, const category* c) {
    return condition(value, *c);
  }
};

// The conditions of one case, one per benchmark code (the same one for every
// code in the mixed and the miss-heavy case).
enum class comparison_case { mixed, miss, match };

template <typename Side>
std::vector<typename Side::condition> case_conditions(comparison_case which) {
  const typename Side::category* system = opaque(Side::system());
  const typename Side::category* generic = opaque(Side::generic());
  std::vector<typename Side::condition> conditions;
  for (const std::int32_t code : benchmark_codes()) {
    switch (which) {
      case comparison_case::mixed:
        conditions.emplace_back(13, *generic);
        break;
      case comparison_case::miss:
        conditions.emplace_back(unmatched_value, *generic);
        break;
      case comparison_case::match:
        conditions.push_back(Side::default_condition(*system, code));
        break;
    }
  }
  return conditions;
}

// How many codes of the set match their condition of the case, through the
// operator and through the system category's equivalent.
template <typename Side>
void count_matches(comparison_case which, std::size_t& compared,
                   std::size_t& equivalent) {
  const typename Side::category& system = Side::system();
  const std::vector<std::int32_t>& codes = benchmark_codes();
  const std::vector<typename Side::condition> conditions =
      case_conditions<Side>(which);
  compared = equivalent = 0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    compared += Side::compare(codes[i], system, conditions[i]) ? 1 : 0;
    equivalent += system.equivalent(codes[i], conditions[i]) ? 1 : 0;
  }
}

// Whether each case is what its name says on both sides: no code matches in
// the miss-heavy case, every code in the match-heavy case, and the operator
// and the category's equivalent agree. Prints how many codes match in each
// case; in the mixed case the sides differ, since the standard facility's
// system category on Linux holds errno values, not Windows codes.
bool comparison_cases_hold() {
  const std::size_t total = benchmark_codes().size();
  const struct {
    const char* name;
    comparison_case which;
    std::size_t matches;  // that both sides must give; any in the mixed case
  } cases[] = {{"mixed", comparison_case::mixed, 0},
               {"miss", comparison_case::miss, 0},
               {"match", comparison_case::match, total}};
  bool hold = true;
  for (const auto& c : cases) {
    std::size_t vantle_compared, vantle_equivalent, std_compared,
        std_equivalent;
    count_matches<vantle_side>(c.which, vantle_compared, vantle_equivalent);
    count_matches<std_side>(c.which, std_compared, std_equivalent);
    std::fprintf(stderr, "%s case: of %lu codes, vantle matches %lu, std %lu\n",
                 c.name, static_cast<unsigned long>(total),
                 static_cast<unsigned long>(vantle_compared),
                 static_cast<unsigned long>(std_compared));
    const bool agree =
        vantle_compared == vantle_equivalent && std_compared == std_equivalent;
    const bool as_named =
        c.which == comparison_case::mixed ||
        (vantle_compared == c.matches && std_compared == c.matches);
    if (!agree || !as_named) {
      std::fprintf(stderr, "the %s case does not hold\n", c.name);
      hold = false;
    }
  }
  return hold;
}

// The whole comparison through the operator, over the codes.
template <typename Side, comparison_case which>
void compare_over_codes(benchmark::State& state) {
  const typename Side::category* system = opaque(Side::system());
  const std::vector<std::int32_t>& codes = benchmark_codes();
  const std::vector<typename Side::condition> conditions =
      case_conditions<Side>(which);
  measure(state, codes.size(), [system, &codes, &conditions] {
    if constexpr (which == comparison_case::match) {
      const std::size_t n = codes.size();
      for (std::size_t i = 0; i < n; ++i) {
        benchmark::DoNotOptimize(
            Side::compare(codes[i], *system, conditions[i]));
      }
    } else {
      const typename Side::condition& condition = conditions.front();
      for (const std::int32_t code : codes) {
        benchmark::DoNotOptimize(Side::compare(code, *system, condition));
      }
    }
  });
}

// The categories as a client that stores codes gets them: through a call the
// compiler cannot see into, so that it knows neither address nor that the
// address is not null.
template <typename Category>
__attribute__((noinline)) const Category* opaque_pointer(
    const Category& category) {
  const Category* pointer = &category;
  benchmark::DoNotOptimize(pointer);
  return pointer;
}

// The whole comparison of stored codes: the mixed case's codes as code
// objects built once from the hidden system category, each compared through
// the operator with one condition of the hidden generic category, {13,
// generic}. Unlike compare/..., the operator here gets its categories from
// memory, so the library's null tests stay in the loop, as in a client's
// code.
template <typename Side>
void compare_stored_codes(benchmark::State& state) {
  using code_type =
      decltype(Side::code(0, std::declval<const typename Side::category*>()));
  const typename Side::category* system = opaque_pointer(Side::system());
  const typename Side::category* generic = opaque_pointer(Side::generic());
  std::vector<code_type> stored;
  for (const std::int32_t code : benchmark_codes()) {
    stored.push_back(Side::code(code, system));
  }
  const typename Side::condition condition = Side::make_condition(13, generic);
  measure(state, stored.size(), [&stored, &condition] {
    for (const code_type& code : stored) {
      benchmark::DoNotOptimize(code == condition);
    }
  });
}

// The system category's equivalent(int, condition) alone, through a reference
// to the base class, over the codes.
template <typename Side, comparison_case which>
void equivalent_over_codes(benchmark::State& state) {
  const typename Side::category& system = *opaque(Side::system());
  const std::vector<std::int32_t>& codes = benchmark_codes();
  const std::vector<typename Side::condition> conditions =
      case_conditions<Side>(which);
  measure(state, codes.size(), [&system, &codes, &conditions] {
    if constexpr (which == comparison_case::match) {
      const std::size_t n = codes.size();
      for (std::size_t i = 0; i < n; ++i) {
        benchmark::DoNotOptimize(system.equivalent(codes[i], conditions[i]));
      }
    } else {
      const typename Side::condition& condition = conditions.front();
      for (const std::int32_t code : codes) {
        benchmark::DoNotOptimize(system.equivalent(code, condition));
      }
    }
  });
}

// One message per iteration. One call before measuring gives the label: the
// length of the text.
template <typename Message>
void message_calls(benchmark::State& state, Message message) {
  const std::string sample = message();
  state.SetLabel(std::to_string(sample.size()) + " chars");
  measure(state, 1, [&message] { benchmark::DoNotOptimize(message()); });
}

void message_vantle_system(benchmark::State& state) {
  const error_category* system = opaque(get_system_category());
  message_calls(state, [system] { return system->message(5); });
}

void message_std_system(benchmark::State& state) {
  const std::error_category& system = std::system_category();
  message_calls(state, [&system] { return system.message(EACCES); });
}

void message_vantle_generic(benchmark::State& state) {
  const error_category* generic = opaque(get_generic_category());
  message_calls(state, [generic] { return generic->message(13); });
}

void message_std_generic(benchmark::State& state) {
  const std::error_category& generic = std::generic_category();
  message_calls(state, [&generic] { return generic.message(EACCES); });
}

#if defined(_WIN32)
// What the system category's message costs at least: the operating system's
// text for the code, copied into a string, the system's buffer given back.
// With `trim`, the copy leaves out the text's line break and final period, as
// the library's does; the text without them may fit the string's small
// buffer where the whole text does not.
std::string raw_formatmessage(DWORD code, bool trim) {
  char* buffer = nullptr;
  const DWORD length =
      FormatMessageA(0x1300, nullptr, code, 0x400,
                     reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
  if (length == 0) return std::string("Unknown error");
  try {
    std::size_t kept = std::strlen(buffer);
    if (trim) {
      while (kept > 0 &&
             (buffer[kept - 1] == '\n' || buffer[kept - 1] == '\r')) {
        --kept;
      }
      if (kept > 0 && buffer[kept - 1] == '.') --kept;
    }
    std::string text(buffer, kept);
    LocalFree(buffer);
    return text;
  } catch (...) {
    LocalFree(buffer);
    throw;
  }
}

void message_raw_formatmessage(benchmark::State& state) {
  message_calls(state, [] { return raw_formatmessage(5, false); });
}

void message_raw_formatmessage_trimmed(benchmark::State& state) {
  message_calls(state, [] { return raw_formatmessage(5, true); });
}
#endif

// The string's small buffer: texts up to this length need no allocation.
std::size_t small_buffer_size() { return std::string().capacity(); }

void add_message_goal(const char* name, const std::string& text, bool counted) {
  const bool fits = text.size() <= small_buffer_size();
  benchmarks::add_allocation_goal(
      name, fits ? 0 : 1,
      std::to_string(text.size()) + (fits ? " chars, fits" : " chars"),
      counted);
}

// The four benchmarks of one comparison case, named compare<suffix>/vantle,
// compare<suffix>/std, equivalent<suffix>/vantle and equivalent<suffix>/std,
// and their two ratio goals.
template <typename Case>
void add_comparisons(const std::string& suffix) {
  const std::string compare = "compare" + suffix;
  const std::string equivalent = "equivalent" + suffix;
  benchmarks::add_benchmark(compare + "/vantle",
                            compare_over_codes<vantle_side, Case::value>);
  benchmarks::add_benchmark(compare + "/std",
                            compare_over_codes<std_side, Case::value>);
  benchmarks::add_benchmark(equivalent + "/vantle",
                            equivalent_over_codes<vantle_side, Case::value>);
  benchmarks::add_benchmark(equivalent + "/std",
                            equivalent_over_codes<std_side, Case::value>);
  benchmarks::add_ratio_goal(compare + "/vantle", compare + "/std", 1.0);
  benchmarks::add_ratio_goal(equivalent + "/vantle", equivalent + "/std", 1.0);
}

void register_benchmarks() {
  benchmarks::add_benchmark("default_condition/vantle",
                            default_condition_vantle);
  benchmarks::add_benchmark("default_condition/dense", default_condition_dense);
  benchmarks::add_ratio_goal("default_condition/vantle",
                             "default_condition/dense", 1.2);
  using mixed = std::integral_constant<comparison_case, comparison_case::mixed>;
  using miss = std::integral_constant<comparison_case, comparison_case::miss>;
  using match = std::integral_constant<comparison_case, comparison_case::match>;
  add_comparisons<mixed>("");
  add_comparisons<miss>("_miss");
  add_comparisons<match>("_match");
  benchmarks::add_benchmark("compare_stored/vantle",
                            compare_stored_codes<vantle_side>);
  benchmarks::add_benchmark("compare_stored/std",
                            compare_stored_codes<std_side>);
  benchmarks::add_ratio_goal("compare_stored/vantle", "compare_stored/std",
                             1.0);
  benchmarks::add_benchmark("message/vantle_system", message_vantle_system);
  benchmarks::add_benchmark("message/std_system", message_std_system);
  benchmarks::add_benchmark("message/vantle_generic", message_vantle_generic);
  benchmarks::add_benchmark("message/std_generic", message_std_generic);
#if defined(_WIN32)
  benchmarks::add_benchmark("message/raw_formatmessage",
                            message_raw_formatmessage);
  benchmarks::add_benchmark("message/raw_formatmessage_trimmed",
                            message_raw_formatmessage_trimmed);
#endif

  benchmarks::add_ratio_goal("message/vantle_system", "message/std_system",
                             1.0);
  benchmarks::add_ratio_goal("message/vantle_generic", "message/std_generic",
                             1.0);
#if defined(_WIN32)
  benchmarks::add_ratio_goal("message/vantle_system",
                             "message/raw_formatmessage", 1.05);
  // Against the same call and the same copy as the library's, the library
  // may add nothing: where the whole text needs an allocation and the
  // trimmed one does not, the reference above pays for one allocation that
  // the library does not make.
  benchmarks::add_ratio_goal("message/vantle_system",
                             "message/raw_formatmessage_trimmed", 1.0);
#endif
  const bool counted = library_allocations_counted();
  benchmarks::add_allocation_goal("default_condition/vantle", 0, "none",
                                  counted);
  benchmarks::add_allocation_goal("compare_stored/vantle", 0, "none", counted);
  for (const char* suffix : {"", "_miss", "_match"}) {
    for (const char* kind : {"compare", "equivalent"}) {
      benchmarks::add_allocation_goal(std::string(kind) + suffix + "/vantle", 0,
                                      "none", counted);
    }
  }
  add_message_goal("message/vantle_system", get_system_category().message(5),
                   counted);
  add_message_goal("message/vantle_generic", get_generic_category().message(13),
                   counted);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (mapped_codes().empty()) {
    std::fprintf(stderr, "the system category maps no code in its ranges\n");
    return 1;
  }
  if (!dense_agrees_with_library() || !comparison_cases_hold()) return 1;
  register_benchmarks();
  benchmarks::run_and_summarize();
  benchmark::Shutdown();
  return 0;
}
