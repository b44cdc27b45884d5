#pragma once

#include "engine/core/Color.h"
#include "engine/host/HostedGame.h"

/// Fills the window with one colour and quits when asked: something to run before a game is there.
class BlankScreen : public HostedGame {
 public:
  explicit BlankScreen(Color color) : color(color) {}

  void Frame() override;
  void Pause() override {}
  void Resume() override {}
  void Focus(bool) override {}
  bool Quit() override { return true; }

 private:
  Color color;
};
