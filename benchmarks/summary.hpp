// Copyright (c) 2026 The vantle-system developers.
// Runs the benchmarks chosen on the command line and, after the report that
// the command line asks for, prints the medians per call and how each
// measured figure stands against its goal: time ratios between a benchmark and
// its reference, and allocations per call.
#ifndef VANTLE_SYSTEM_BENCHMARKS_SUMMARY_HPP
#define VANTLE_SYSTEM_BENCHMARKS_SUMMARY_HPP

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace vantle {
namespace system {
namespace benchmarks {

// Registers a benchmark; the summary lists benchmarks in this order. Its
// times are processor time, except on Windows, where they are wall-clock time.
void add_benchmark(const std::string& name,
                   void (*function)(benchmark::State&));

// Goal: `measured` takes at most `most` times as long per call as
// `reference`.
void add_ratio_goal(const std::string& measured, const std::string& reference,
                    double most);

// Goal: `measured` allocates at most `most` times per call. Where the
// allocations that the goal is about cannot be counted (`counted` false), the
// summary says so instead of judging the figure.
void add_allocation_goal(const std::string& measured, double most,
                         const std::string& why, bool counted = true);

// Runs the chosen benchmarks through the display reporter that the flags
// choose, then prints the summary: after the report on the console, on the
// error stream when the report is in another format. Returns the number of
// benchmarks run.
std::size_t run_and_summarize();

}  // namespace benchmarks
}  // namespace system
}  // namespace vantle

#endif  // VANTLE_SYSTEM_BENCHMARKS_SUMMARY_HPP
