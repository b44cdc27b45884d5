#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Event.h"

/// The display choices of the device, kept in its preferences and not in the save, so that a restart keeps them and a
/// fresh install starts from the defaults: how finely the world is drawn, which way up the phone is held, and whether
/// the window fills the screen.
class ResolutionController {
 public:
  /// The numbers are what the preferences hold; `High` is also what an empty store gives.
  enum class ResolutionSize : int32_t { High = 0, Low = 1, Medium = 2 };

  static constexpr std::string_view ResolutionSettingString = "ResolutionSetting";
  static constexpr std::string_view OrientationSettingString = "OrientationSetting";
  static constexpr std::string_view FullScreenSettingString = "FullScreenSetting";
  /// The orientation numbers kept in the preferences; 0 means never chosen.
  static constexpr int32_t PORTRAIT = 1;
  static constexpr int32_t LANDSCAPE_LEFT = 3;
  static constexpr int32_t LANDSCAPE_RIGHT = 4;

  /// Raised after each change of the render resolution, while `CurrentResolution` still gives the old size.
  static inline Event<> ResolutionChanged;

  static ResolutionSize CurrentResolution() { return currentResolution; }
  /// The fraction of the screen's pixels that the world is drawn at: 1, 0.5 or 0.25; 1 for an unknown size.
  static float Scale(ResolutionSize size);
  /// Draws at `size` and keeps it. An unknown size changes nothing on screen but is kept all the same.
  static void SetResolution(ResolutionSize size);
  /// Draws the world at `percent` of the screen's pixels (0..1] and scales it up with whole pixels.
  static void SetResolution(float percent);
  /// Applies the kept resolution; `High` when none was kept.
  static void RefreshResolutionFromPlayerPrefs();

  /// The screen is wider than tall.
  static bool IsLandscape();
  /// Turns the phone on its side or back up: the window's sides swap, and the choice is kept.
  static void ToggleOrientation();
  /// Turns the window to the kept orientation, when one was chosen.
  static void RefreshOrientationFromPlayerPrefs();

  static bool IsFullScreen();
  /// Fills the screen or leaves it, and keeps the choice.
  static void ToggleFullScreen();
  static void RefreshFullScreenFromPlayerPrefs();

  /// Applies every kept choice; the game calls it once the local save has loaded.
  static void RefreshAllFromPlayerPrefs();

 private:
  static inline ResolutionSize currentResolution = ResolutionSize::High;
};
