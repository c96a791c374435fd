// Copyright (c) 2026 The vantle-system developers.
#include "summary.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <vector>

namespace vantle {
namespace system {
namespace benchmarks {
namespace {

struct ratio_goal {
  std::string measured;
  std::string reference;
  double most;
};

struct allocation_goal {
  std::string measured;
  double most;
  std::string why;
  bool counted;
};

std::vector<std::string>& benchmark_order() {
  static std::vector<std::string> names;
  return names;
}

std::vector<ratio_goal>& ratio_goals() {
  static std::vector<ratio_goal> goals;
  return goals;
}

std::vector<allocation_goal>& allocation_goals() {
  static std::vector<allocation_goal> goals;
  return goals;
}

// One benchmark's figures per call, and the spread of its repetitions: the
// coefficient of variation of its rate (0.05 for 5 %), or a negative number
// where there was only one.
struct figures {
  double nanoseconds;
  double allocations;
  double spread;
};

// Above this spread a figure says more about the machine's other work than
// about the code measured.
constexpr double noisy_spread = 0.05;

double coefficient_of_variation(const std::vector<double>& values) {
  if (values.size() < 2) return -1;
  double sum = 0;
  for (const double value : values) sum += value;
  const double mean = sum / static_cast<double>(values.size());
  double squares = 0;
  for (const double value : values) squares += (value - mean) * (value - mean);
  const double variance = squares / static_cast<double>(values.size() - 1);
  return mean > 0 ? std::sqrt(variance) / mean : -1;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double counter(const benchmark::BenchmarkReporter::Run& run, const char* name) {
  const auto found = run.counters.find(name);
  return found != run.counters.end() ? found->second.value : 0.0;
}

// Hands every report to the reporter that the flags chose, and keeps the
// figures: the median and cv aggregates where repetitions are reported only
// as aggregates, otherwise the median and spread of the runs themselves.
class summary_reporter final : public benchmark::BenchmarkReporter {
 public:
  explicit summary_reporter(benchmark::BenchmarkReporter& display)
      : display_(display) {}

  bool ReportContext(const Context& context) override {
    return display_.ReportContext(context);
  }

  void ReportRuns(const std::vector<Run>& given) override {
    // A benchmark timed by the wall clock (on Windows) gets "/real_time"
    // added to its name; the report keeps the names as registered, so that
    // they are the same on every platform.
    std::vector<Run> runs = given;
    for (Run& run : runs) run.run_name.time_type.clear();
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const double rate = counter(run, "items_per_second");
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "cv") {
        spreads_[name] = rate;
        continue;
      }
      if (rate <= 0) continue;
      const figures seen{1e9 / rate, counter(run, "allocs"), -1};
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians_[name] = seen;
      } else {
        runs_[name].push_back(seen);
        rates_[name].push_back(rate);
      }
      repetitions_[name] = static_cast<std::size_t>(run.repetitions);
    }
    display_.ReportRuns(runs);
  }

  void Finalize() override { display_.Finalize(); }

  // The figures of `name`, or null when it did not run.
  const figures* find(const std::string& name) {
    const auto median_found = medians_.find(name);
    if (median_found != medians_.end()) {
      const auto spread_found = spreads_.find(name);
      if (spread_found != spreads_.end()) {
        median_found->second.spread = spread_found->second;
      }
      return &median_found->second;
    }
    const auto runs_found = runs_.find(name);
    if (runs_found == runs_.end()) return nullptr;
    std::vector<double> times, allocations;
    for (const figures& seen : runs_found->second) {
      times.push_back(seen.nanoseconds);
      allocations.push_back(seen.allocations);
    }
    medians_[name] = figures{median(times), median(allocations),
                             coefficient_of_variation(rates_[name])};
    return &medians_[name];
  }

  std::size_t repetitions(const std::string& name) const {
    const auto found = repetitions_.find(name);
    return found == repetitions_.end() ? 0 : found->second;
  }

 private:
  benchmark::BenchmarkReporter& display_;
  std::map<std::string, figures> medians_;
  std::map<std::string, std::vector<figures>> runs_;
  std::map<std::string, std::vector<double>> rates_;
  std::map<std::string, double> spreads_;
  std::map<std::string, std::size_t> repetitions_;
};

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

void print_summary(summary_reporter& figures_of, std::ostream& out) {
  std::vector<std::string> ran;
  for (const std::string& name : benchmark_order()) {
    if (figures_of.find(name) != nullptr) ran.push_back(name);
  }
  if (ran.empty()) return;
  out << "\nMedians per call";
  const std::size_t runs = figures_of.repetitions(ran.front());
  if (runs > 1) out << " (of " << runs << " repetitions)";
  out << ":\n";
  char line[160];
  std::snprintf(line, sizeof line, "  %-34s %12s %12s %8s\n", "benchmark", "ns",
                "allocs", "cv");
  out << line;
  for (const std::string& name : ran) {
    const figures* seen = figures_of.find(name);
    const std::string spread =
        seen->spread < 0 ? "-" : format("%.1f %%", 100 * seen->spread);
    std::snprintf(line, sizeof line, "  %-34s %12.2f %12.4g %8s\n",
                  name.c_str(), seen->nanoseconds, seen->allocations,
                  spread.c_str());
    out << line;
  }

  out << "\nGoals:\n";
  std::snprintf(line, sizeof line, "  %-57s %8s %8s  %s\n", "figure", "value",
                "goal", "result");
  out << line;
  for (const ratio_goal& goal : ratio_goals()) {
    const figures* measured = figures_of.find(goal.measured);
    const figures* reference = figures_of.find(goal.reference);
    const std::string figure = goal.measured + " / " + goal.reference;
    std::string value = "-", result = "not run";
    if (measured != nullptr && reference != nullptr) {
      const double ratio = measured->nanoseconds / reference->nanoseconds;
      value = format("%.3f", ratio);
      result = ratio <= goal.most ? "met" : "NOT MET";
      const double spread = std::max(measured->spread, reference->spread);
      if (spread > noisy_spread) {
        result += format(", noisy: cv %.0f %%, run again", 100 * spread);
      }
    }
    std::snprintf(line, sizeof line, "  %-57s %8s %8s  %s\n", figure.c_str(),
                  value.c_str(), format("<= %.2f", goal.most).c_str(),
                  result.c_str());
    out << line;
  }
  for (const allocation_goal& goal : allocation_goals()) {
    const figures* measured = figures_of.find(goal.measured);
    const std::string figure =
        "allocs " + goal.measured + " (" + goal.why + ")";
    std::string value = "-", result = "not run";
    if (measured != nullptr && !goal.counted) {
      result = "not counted here";
    } else if (measured != nullptr) {
      value = format("%.4g", measured->allocations);
      result = measured->allocations <= goal.most ? "met" : "NOT MET";
    }
    std::snprintf(line, sizeof line, "  %-57s %8s %8s  %s\n", figure.c_str(),
                  value.c_str(), format("<= %.0f", goal.most).c_str(),
                  result.c_str());
    out << line;
  }
}

}  // namespace

void add_benchmark(const std::string& name,
                   void (*function)(benchmark::State&)) {
  benchmark::internal::Benchmark* registered =
      benchmark::RegisterBenchmark(name.c_str(), function);
#if defined(_WIN32)
  // A thread's processor time on Windows (and under Wine) advances in ticks
  // of 10 ms or more, coarse next to a repetition of half a second; the wall
  // clock counts in 100 ns steps. Rates and the number of iterations then
  // come from the wall clock.
  registered->UseRealTime();
#else
  static_cast<void>(registered);
#endif
  benchmark_order().push_back(name);
}

void add_ratio_goal(const std::string& measured, const std::string& reference,
                    double most) {
  ratio_goals().push_back(ratio_goal{measured, reference, most});
}

void add_allocation_goal(const std::string& measured, double most,
                         const std::string& why, bool counted) {
  allocation_goals().push_back(allocation_goal{measured, most, why, counted});
}

std::size_t run_and_summarize() {
  // The library keeps the default reporter for the program's lifetime.
  benchmark::BenchmarkReporter* display =
      benchmark::CreateDefaultDisplayReporter();
  summary_reporter reporter(*display);
  const std::size_t run = benchmark::RunSpecifiedBenchmarks(&reporter);
  const bool on_console =
      dynamic_cast<benchmark::ConsoleReporter*>(display) != nullptr;
  print_summary(reporter, on_console ? display->GetOutputStream()
                                     : display->GetErrorStream());
  return run;
}

}  // namespace benchmarks
}  // namespace system
}  // namespace vantle
