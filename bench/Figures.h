#pragma once

#include <string>

// The table that closes `./dev bench`: every figure beside its target. A figure that misses its target, or that could
// not be measured, fails the run.
namespace Figures {

/// Whether a figure must stay at or below its target, or reach at least it.
enum class Bound { AtMost, AtLeast };

/// A figure measured by hand, in `unit`.
void Record(const std::string& figure, double value, const std::string& unit, double target,
            Bound bound = Bound::AtMost);

/// A target for the real time per iteration of the benchmark run named `run`, in milliseconds. Checked once the runs
/// are over; a run that a filter left out is left out of the table too, and one missing from a run of every benchmark
/// is unmeasured. Returns true, so that it can set a static beside the benchmark it checks.
bool ExpectMilliseconds(const std::string& figure, const std::string& run, double target);
/// A target for a counter of the run named `run`.
bool ExpectCounter(const std::string& figure, const std::string& run, const std::string& counter, double target,
                   const std::string& unit);
/// A target for the time per iteration of `run` over that of `baseline`: how much more a bigger case may cost.
bool ExpectRatio(const std::string& figure, const std::string& run, const std::string& baseline, double target);

}  // namespace Figures
