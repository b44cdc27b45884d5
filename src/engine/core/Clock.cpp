/*
 * Derives its times from two readings taken at launch plus the seconds passed since then, which
 * come from the machine or from a virtual counter. `RealTime` makes that choice, so `UpTime` and
 * `UnbiasedUtc` follow it without asking again. The shared state is created on first use, and that
 * moment counts as the launch until `UseVirtual` or `UseReal` resets it.
 */
#include "engine/core/Clock.h"

#include <atomic>
#include <ctime>

namespace {

/// The virtual device was started at this Unix time, so that up-time keeps pace with the date from run to run.
constexpr double VIRTUAL_BOOT_UTC = 1'500'000'000;

double ReadSystemClock(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct State {
  double upTimeAtLaunch = ReadSystemClock(CLOCK_BOOTTIME);
  double utcAtLaunch = ReadSystemClock(CLOCK_REALTIME);
  bool isVirtual = false;
  std::atomic<double> virtualTime = 0;
  std::atomic<double> deviceClockShift = 0;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

double Clock::RealTime() {
  const State& state = TheState();
  return state.isVirtual ? state.virtualTime.load() : ReadSystemClock(CLOCK_BOOTTIME) - state.upTimeAtLaunch;
}

double Clock::UpTime() { return TheState().upTimeAtLaunch + RealTime(); }

double Clock::Utc() {
  // The real date is read afresh, so a change made by the user shows here at once; the shift is
  // added in both modes.
  return (IsVirtual() ? UnbiasedUtc() : ReadSystemClock(CLOCK_REALTIME)) + TheState().deviceClockShift;
}

double Clock::UnbiasedUtc() { return TheState().utcAtLaunch + RealTime(); }

double Clock::TimeAsleep() {
  // The boot-time clock counts suspended time and the monotonic one does not, so their difference
  // is the sleep.
  return IsVirtual() ? 0 : ReadSystemClock(CLOCK_BOOTTIME) - ReadSystemClock(CLOCK_MONOTONIC);
}

void Clock::UseVirtual(double utcAtLaunch) {
  State& state = TheState();
  state.isVirtual = true;
  state.utcAtLaunch = utcAtLaunch;
  // A launch at 1,600,000,000 gives an up-time of 100,000,000 seconds; one before the virtual boot
  // gives 0, not a negative up-time.
  state.upTimeAtLaunch = utcAtLaunch > VIRTUAL_BOOT_UTC ? utcAtLaunch - VIRTUAL_BOOT_UTC : 0;
  state.virtualTime = 0;
  state.deviceClockShift = 0;
}

void Clock::UseReal() {
  State& state = TheState();
  state.isVirtual = false;
  state.upTimeAtLaunch = ReadSystemClock(CLOCK_BOOTTIME);
  state.utcAtLaunch = ReadSystemClock(CLOCK_REALTIME);
  state.virtualTime = 0;
  state.deviceClockShift = 0;
}

bool Clock::IsVirtual() { return TheState().isVirtual; }

void Clock::Advance(double seconds) { TheState().virtualTime += seconds; }

void Clock::ShiftDeviceClock(double seconds) { TheState().deviceClockShift += seconds; }
