#pragma once

#include "engine/core/Clock.h"
#include "engine/scene/World.h"

/// Runs the world on the virtual clock, 60 frames a second, as the scripted player does.
namespace Frames {

inline void UseVirtualClock(double utc = 1'800'000'000) { Clock::UseVirtual(utc); }

/// One frame, `seconds` after the previous one.
inline void Step(double seconds = 1.0 / 60) {
  Clock::Advance(seconds);
  World::Get().Frame();
}

inline void Run(int count, double seconds = 1.0 / 60) {
  for (int frame = 0; frame < count; ++frame) Step(seconds);
}

/// Frames until `seconds` of real time have passed.
inline void RunFor(double seconds) { Run(static_cast<int>(seconds * 60 + 0.5)); }

}  // namespace Frames
