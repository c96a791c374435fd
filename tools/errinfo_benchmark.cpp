// Copyright (c) 2026 The vantle-system developers.
// How fast vantle-errinfo answers: a thousand codes in one call (parsed,
// looked up in every table, decoded and rendered as text and as JSON), a
// search through every table, and name lookups. Run by ./scripts/bench
// --errinfo; the goal is a thousand codes in milliseconds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/errinfo_lookup.hpp"
#include "tools/errinfo_names.hpp"
#include "tools/errinfo_parse.hpp"
#include "tools/errinfo_render.hpp"

namespace {

using vantle::errinfo::parse_arguments;

// A thousand inputs as they come: Win32 codes, HRESULTs and NTSTATUS values
// as numbers, names in their own case and in lower case.
std::vector<std::string> thousand_inputs() {
  const std::vector<std::string> names = {"ERROR_ACCESS_DENIED",
                                          "e_fail",
                                          "STATUS_ACCESS_VIOLATION",
                                          "WSAECONNRESET",
                                          "S_OK",
                                          "nerr_usernotfound",
                                          "E_OUTOFMEMORY",
                                          "ERROR_NOT_ALL_ASSIGNED"};
  std::vector<std::string> inputs;
  for (std::uint32_t i = 0; inputs.size() < 1000; ++i) {
    switch (i % 5) {
      case 0:
        inputs.push_back(std::to_string(i * 7 % 16000));
        break;
      case 1:
        inputs.push_back("0x8007" + std::to_string(1000 + i % 9000));
        break;
      case 2:
        inputs.push_back("0xC00000" + std::to_string(10 + i % 90));
        break;
      case 3:
        inputs.push_back("0x80004005L");
        break;
      default:
        inputs.push_back(names[i % names.size()]);
    }
  }
  return inputs;
}

void thousand_codes(benchmark::State& state, bool json) {
  std::vector<std::string> arguments = thousand_inputs();
  if (json) arguments.push_back("--json");
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto parsed = parse_arguments(arguments);
    vantle::errinfo::string_output out;
    vantle::errinfo::answer_writer writer(
        out,
        json ? vantle::errinfo::output_format::json
             : vantle::errinfo::output_format::text,
        parsed.requests.size());
    for (const auto& request : parsed.requests) {
      writer.add(vantle::errinfo::resolve(request));
    }
    writer.finish();
    bytes = out.text().size();
    benchmark::DoNotOptimize(out.text().data());
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
  state.counters["codes"] = 1000;
}

void BM_thousand_codes_text(benchmark::State& state) {
  thousand_codes(state, false);
}
BENCHMARK(BM_thousand_codes_text)->Unit(benchmark::kMillisecond);

void BM_thousand_codes_json(benchmark::State& state) {
  thousand_codes(state, true);
}
BENCHMARK(BM_thousand_codes_json)->Unit(benchmark::kMillisecond);

void BM_search_every_table(benchmark::State& state) {
  std::size_t hits = 0;
  for (auto _ : state) {
    hits = vantle::errinfo::search_codes("access denied").size();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_search_every_table)->Unit(benchmark::kMillisecond);

void BM_name_lookup(benchmark::State& state) {
  const char* const names[] = {"ERROR_ACCESS_DENIED", "status_access_violation",
                               "E_FAIL", "NERR_UserNotFound", "no_such_name"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vantle::errinfo::find_name(names[i++ % 5]));
  }
}
BENCHMARK(BM_name_lookup);

}  // namespace

BENCHMARK_MAIN();
