#pragma once

#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "tests/support/Frames.h"
#include "ui/ScreenTemplates.h"

/// A phone-sized screen with the game's texts and the framework's screen templates, on the virtual clock from `utc`.
inline void PrepareScreens(double utc = 1'800'000'000) {
  Frames::UseVirtualClock(utc);
  Canvases::SetScreenSize({540, 960});
  Terms::LoadFolder(Paths::Asset("data/text"));
  RegisterScreenTemplates();
}

/// The phone's back key, pressed for a frame and let go for the next.
inline void PressBack() {
  Input::PressKey("back");
  Input::NextFrame();
  Frames::Step();
  Input::ReleaseKey("back");
  Input::NextFrame();
  Frames::Step();
}
