#pragma once

/// The one source of time, in seconds. Nothing else reads a system clock, so that tests and the scripted player can
/// run the whole game on a virtual one. Any thread may read it.
namespace Clock {

/// Since the application started. Goes on while the game is paused or the machine sleeps, and never goes back.
double RealTime();
/// Since the device was started.
double UpTime();
/// Unix time by the device's clock, which its user can change.
double Utc();
/// Unix time that a change of the device's clock during this run does not affect.
double UnbiasedUtc();
/// How long the machine has slept since it was started.
double TimeAsleep();

/// Stops following the machine: real time restarts at 0, and time passes only through `Advance`.
void UseVirtual(double utcAtLaunch);
/// Follows the machine again, as at launch; real time restarts at 0.
void UseReal();
bool IsVirtual();
void Advance(double seconds);
/// Sets the device's clock forward or back, as a user might. Only `Utc` notices.
void ShiftDeviceClock(double seconds);

}  // namespace Clock
