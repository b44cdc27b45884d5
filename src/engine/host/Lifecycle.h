#pragma once

#include "engine/host/HostedGame.h"

/// Turns what happens to the window and the machine into the game's pauses and resumes, so that each pause is
/// followed by exactly one resume however the two causes overlap.
class Lifecycle {
 public:
  explicit Lifecycle(HostedGame& game) : game(game) {}

  void SetMinimized(bool minimized);
  /// Called before each frame with `Clock::TimeAsleep()`. When it grew, the machine slept since the last frame: the
  /// game pauses and resumes around the gap, unless it is in the background already.
  void NoteTimeAsleep(double timeAsleep);

  /// No frames run while paused.
  bool IsPaused() const { return minimized; }

 private:
  /// Clock readings differ by a little even when nothing slept.
  static constexpr double SLEEP_NOTICED_SECONDS = 1;

  HostedGame& game;
  bool minimized = false;
  double lastTimeAsleep = -1;
};
