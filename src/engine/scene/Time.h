#pragma once

/// The game's time, as the frame loop measures it. Main thread only.
namespace Time {

/// Scaled seconds that the current frame covers.
double DeltaTime();
/// Real seconds that the current frame covers.
double UnscaledDeltaTime();
/// Scaled seconds of game time since the application started.
double Now();
/// Real seconds since the application started, on the one clock.
double RealTime();
/// 1 is normal speed, 0 stops scaled time.
double TimeScale();
void SetTimeScale(double scale);
/// Frames since the application started.
long FrameCount();

}  // namespace Time
