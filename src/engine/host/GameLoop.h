#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/host/HostedGame.h"

/// The world, run by whatever runs frames: the window's host, or a script that plays the game. Both get the very same
/// game through it. Input is fed before each frame by the caller, which also calls `Input::NextFrame()`.
class GameLoop : public HostedGame {
 public:
  /// Opens `firstScene` at the end of the first frame. When no such scene is registered yet, a blank scene of
  /// `background` takes its place, so that there is still something to draw.
  GameLoop(std::string_view firstScene, Color background);

  /// One world frame, timed on the clock.
  void Frame() override;
  void Pause() override;
  void Resume() override;
  void Idle() override;
  void Focus(bool focused) override;
  /// Runs every quit hook, and lets the program end.
  bool Quit() override;

  /// Frames between two returns of freed memory to the system: a minute.
  static constexpr int FRAMES_BETWEEN_RETURNS = 3600;

 private:
  int framesSinceReturn = 0;
  /// On the clock; none before the first frame and after a return from the background.
  std::optional<double> lastFrameAt;
};
