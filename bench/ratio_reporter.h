#pragma once

// Shared by the benchmark programs: runs every registered benchmark side by side in one
// process and keeps each one's time, so a program can print how two of them compare.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mf::bench {

// The usual console table, plus the median CPU and wall-clock nanoseconds per iteration of
// each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const double unit = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const double cpu = run.GetAdjustedCPUTime() * unit;
      const double real = run.GetAdjustedRealTime() * unit;
      Timing& t = timings_[run.run_name.function_name];
      if (run.run_type == Run::RT_Iteration) {
        t.cpu.repetitions.push_back(cpu);
        t.real.repetitions.push_back(real);
      } else if (run.aggregate_name == "median") {
        t.cpu.median = cpu;
        t.real.median = real;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Median CPU nanoseconds per iteration of the benchmark so registered; 0 if it did not run.
  double Nanoseconds(const std::string& name) const {
    auto it = timings_.find(name);
    return it == timings_.end() ? 0 : it->second.cpu.Median();
  }
  // Median wall-clock nanoseconds: the measure for work that waits on a device (a flush to
  // disk costs time the process spends blocked, which CPU time does not see).
  double RealNanoseconds(const std::string& name) const {
    auto it = timings_.find(name);
    return it == timings_.end() ? 0 : it->second.real.Median();
  }

 private:
  struct Series {
    double median = 0;
    std::vector<double> repetitions;
    double Median() const {
      if (median > 0) return median;
      std::vector<double> r = repetitions;
      if (r.empty()) return 0;
      std::nth_element(r.begin(), r.begin() + r.size() / 2, r.end());
      return r[r.size() / 2];
    }
  };
  struct Timing {
    Series cpu, real;
  };
  std::map<std::string, Timing> timings_;
};

// Registers one side of a comparison: repeated, and reported as the median of the repetitions.
inline void RegisterSideBySide(const char* name, void (*fn)(benchmark::State&)) {
  benchmark::RegisterBenchmark(name, fn)
      ->Unit(benchmark::kMicrosecond)
      ->MinTime(0.1)
      ->Repetitions(7)
      ->ReportAggregatesOnly(true);
}

// Runs the benchmarks with their repetitions interleaved at random (a burst of load on the
// machine then hits both sides of a comparison alike), then hands the timings to `summarise`.
// Command-line flags come after the defaults and so override them.
inline int RunAndCompare(int argc, char** argv,
                         const std::function<void(const RatioReporter&)>& summarise) {
  std::vector<char*> args{argv[0]};
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.push_back(interleave);
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::fflush(stdout);
  summarise(reporter);
  return 0;
}

// Prints "<what> engine/bare = R (goal <= G): met|MISSED" and returns R.
inline double PrintRatio(const char* what, double engineNs, double bareNs, double goal) {
  const double ratio = bareNs > 0 ? engineNs / bareNs : 0;
  std::printf("%s engine/bare = %.2f (goal <= %.1f): %s\n", what, ratio, goal,
              ratio > 0 && ratio <= goal ? "met" : "MISSED");
  return ratio;
}

}  // namespace mf::bench
