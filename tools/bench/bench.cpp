/*
 * Times work on a steady clock and prints the figures. MedianSeconds and Ratio both go through
 * Median, which drops the warm-up runs; the short form, held in an environment variable, lowers
 * both counts.
 */
#include "bench/bench.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace bench {
namespace {

constexpr int kWarmUpRuns = 3;
constexpr int kShortRuns = 2;
// The children are started by command, so the form travels in their environment.
constexpr const char* kShortFormVariable = "CRAGWANDER_BENCH_SHORT";

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The warm-up values are the first ones, so they must go before the sort. For 100 runs in the full
// form, 103 are measured, 3 dropped, and values[50], the upper of the middle two, is returned.
// `runs` must be at least 1.
double Median(int runs, const std::function<double()>& measure) {
  const int warm_up = ShortForm() ? 1 : kWarmUpRuns;
  std::vector<double> values(warm_up + Runs(runs));
  std::ranges::generate(values, measure);
  values.erase(values.begin(), values.begin() + warm_up);
  std::ranges::sort(values);
  return values[values.size() / 2];
}

}  // namespace

void ChooseShortForm() { setenv(kShortFormVariable, "1", 1); }

bool ShortForm() { return std::getenv(kShortFormVariable) != nullptr; }

int Runs(int full) { return ShortForm() ? std::min(full, kShortRuns) : full; }

void Report(const std::string& name, double value) {
  fmt::print("{} {:.4g}\n", name, value);
  // Into a pipe, stdout is buffered in blocks; flushing shows each figure as soon as it is known.
  std::fflush(stdout);
}

void Report(const std::string& name, double value, const std::string& what) {
  fmt::print("{} {:.4g} {}\n", name, value, what);
  std::fflush(stdout);
}

double MedianSeconds(int runs, const std::function<void()>& work) {
  return Median(runs, [&] { return Seconds(work); });
}

double Ratio(int runs, const std::function<void()>& work, const std::function<void()>& floor) {
  // The quotient is taken for each pair of runs, and the median is that of the quotients.
  return Median(runs, [&] { return Seconds(work) / Seconds(floor); });
}

}  // namespace bench
