#include "bench/bench.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {
namespace {

constexpr int kWarmUpRuns = 3;

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(int runs, const std::function<double()>& measure) {
  std::vector<double> values(kWarmUpRuns + runs);
  std::ranges::generate(values, measure);
  values.erase(values.begin(), values.begin() + kWarmUpRuns);
  std::ranges::sort(values);
  return values[values.size() / 2];
}

}  // namespace

void Report(const std::string& name, double value) {
  fmt::print("{} {:.4g}\n", name, value);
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
  return Median(runs, [&] { return Seconds(work) / Seconds(floor); });
}

}  // namespace bench
