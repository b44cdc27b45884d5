#include "bench/Figures.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

struct Row {
  std::string figure;
  double value;
  std::string unit;
  double target;
  Figures::Bound bound;

  /// A figure that could not be measured (NaN) misses.
  bool Met() const { return bound == Figures::Bound::AtMost ? value <= target : value >= target; }
};

/// What a benchmark run left behind for the targets: its real time per iteration and its counters.
struct RunResult {
  double milliseconds;
  std::map<std::string, double> counters;
};

std::vector<Row>& Rows() {
  static std::vector<Row> rows;
  return rows;
}

std::map<std::string, RunResult>& Results() {
  static std::map<std::string, RunResult> results;
  return results;
}

/// Each expectation reads the results by run name. When its runs were not among them it adds no row if a filter left
/// them out, and an unmeasured one if every benchmark ran: the benchmark it names was renamed or is gone.
using Expectation = std::function<void()>;
std::vector<Expectation>& Expectations() {
  static std::vector<Expectation> expectations;
  return expectations;
}

const RunResult* Result(const std::string& run) {
  const auto found = Results().find(run);
  return found == Results().end() ? nullptr : &found->second;
}

/// Whether the runs were every benchmark there is, with no filter to leave some out.
bool EveryBenchmarkRan() {
  const std::string filter = benchmark::GetBenchmarkFilter();
  return filter.empty() || filter == "all" || filter == "." || filter == ".*";
}

/// A row for a figure whose run is missing, unless a filter left it out.
void RecordMissing(const std::string& figure, const std::string& unit, double target) {
  if (EveryBenchmarkRan()) Figures::Record(figure, std::nan(""), unit, target);
}

/// The console's report, with every run's results kept for the table.
class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      // A run that failed leaves its figures unmeasured, so that they miss rather than drop out of the table.
      if (run.error_occurred) {
        Results()[run.benchmark_name()] = {std::nan(""), {}};
        continue;
      }
      RunResult& result = Results()[run.benchmark_name()];
      result.milliseconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
      for (const auto& [name, counter] : run.counters) result.counters[name] = counter.value;
    }
  }
};

/// Prints the table; true when every figure met its target.
bool PrintTable() {
  for (const Expectation& expectation : Expectations()) expectation();
  size_t width = 0;
  for (const Row& row : Rows()) width = std::max(width, row.figure.size());
  bool allMet = true;
  fmt::print("\n{:<{}}  {:>12}  {:>14}  {}\n", "figure", width, "measured", "target", "unit");
  for (const Row& row : Rows()) {
    const bool met = row.Met();
    allMet = allMet && met;
    fmt::print("{:<{}}  {:>12.4g}  {:>2} {:>11.4g}  {}{}\n", row.figure, width, row.value,
               row.bound == Figures::Bound::AtMost ? "<=" : ">=", row.target, row.unit, met ? "" : "  MISSED");
  }
  double load[3] = {};
  if (getloadavg(load, 3) == 3) fmt::print("machine load {:.2f} {:.2f} {:.2f}\n", load[0], load[1], load[2]);
  fmt::print("{}\n", allMet ? "every target met" : "some targets missed");
  return allMet;
}

}  // namespace

void Figures::Record(const std::string& figure, double value, const std::string& unit, double target, Bound bound) {
  Rows().push_back({figure, value, unit, target, bound});
  fmt::print(stderr, "{}: {:.4g} {}\n", figure, value, unit);
}

bool Figures::ExpectMilliseconds(const std::string& figure, const std::string& run, double target) {
  Expectations().push_back([=] {
    if (const RunResult* result = Result(run)) {
      Record(figure, result->milliseconds, "ms", target);
    } else {
      RecordMissing(figure, "ms", target);
    }
  });
  return true;
}

bool Figures::ExpectCounter(const std::string& figure, const std::string& run, const std::string& counter,
                            double target, const std::string& unit) {
  Expectations().push_back([=] {
    const RunResult* result = Result(run);
    if (!result) {
      RecordMissing(figure, unit, target);
      return;
    }
    const auto found = result->counters.find(counter);
    Record(figure, found == result->counters.end() ? std::nan("") : found->second, unit, target);
  });
  return true;
}

bool Figures::ExpectRatio(const std::string& figure, const std::string& run, const std::string& baseline,
                          double target) {
  Expectations().push_back([=] {
    const RunResult* result = Result(run);
    const RunResult* base = Result(baseline);
    if (result && base) {
      Record(figure, result->milliseconds / base->milliseconds, "x", target);
    } else {
      RecordMissing(figure, "x", target);
    }
  });
  return true;
}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  Recorder recorder;
  const size_t matched = benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  if (matched == 0) {
    fmt::print("no benchmark matched, so no figure was measured\n");
    return 1;
  }
  // Only listed, none was run: there is nothing to compare.
  if (Results().empty()) return 0;
  return PrintTable() ? 0 : 1;
}
