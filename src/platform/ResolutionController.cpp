/*
 * Applies resolution, orientation and full-screen choices to the window and renderer, and writes
 * each choice to preferences. The refresh methods go the other way, reading the kept numbers back
 * and applying them at startup.
 */
#include "platform/ResolutionController.h"

#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/gfx/Graphics.h"
#include "engine/host/Application.h"
#include "engine/input/Input.h"

namespace {

void Keep(std::string_view key, int32_t value) {
  Preferences& preferences = Preferences::Shared();
  preferences.SetInt(key, value);
  preferences.Save();
}

/// Asks for the window turned the other way when its long side does not lie the way `landscape` wants.
void TurnWindow(bool landscape) {
  const Vec2i size = Input::ScreenSize();
  if (size.x <= 0 || size.y <= 0) return;
  // A square window counts as portrait. For a 1080 by 1920 window with landscape wanted, the two
  // sides differ, so 1920 by 1080 is requested.
  if ((size.x > size.y) == landscape) return;
  Application::SetWindowSize({size.y, size.x});
}

}  // namespace

float ResolutionController::Scale(ResolutionSize size) {
  switch (size) {
    case ResolutionSize::High:
      return 1.0f;
    case ResolutionSize::Medium:
      return 0.5f;
    case ResolutionSize::Low:
      return 0.25f;
  }
  return 1.0f;
}

void ResolutionController::SetResolution(ResolutionSize size) {
  const auto number = static_cast<int32_t>(size);
  // The number may come straight from preferences through an unchecked cast. A kept 7 logs a
  // warning and leaves the render scale alone.
  if (number >= 0 && number <= 2) {
    SetResolution(Scale(size));
  } else {
    Log::Warning("no render resolution numbered {}", number);
  }
  currentResolution = size;
  Keep(ResolutionSettingString, static_cast<int32_t>(size));
}

// Changes only the drawing and raises the event; the kept choice and `currentResolution` are left
// to the overload taking a size.
void ResolutionController::SetResolution(float percent) {
  Graphics::SetRenderScale(percent);
  ResolutionChanged();
}

void ResolutionController::RefreshResolutionFromPlayerPrefs() {
  SetResolution(static_cast<ResolutionSize>(Preferences::Shared().GetInt(ResolutionSettingString, 0)));
}

bool ResolutionController::IsLandscape() { return Input::IsLandscape(); }

void ResolutionController::ToggleOrientation() {
  const bool landscape = !IsLandscape();
  TurnWindow(landscape);
  // Turning to landscape writes only the left value, though the refresh accepts either landscape
  // number.
  Keep(OrientationSettingString, landscape ? LANDSCAPE_LEFT : PORTRAIT);
}

void ResolutionController::RefreshOrientationFromPlayerPrefs() {
  const int32_t kept = Preferences::Shared().GetInt(OrientationSettingString, 0);
  if (kept == 0) return;
  // Any other non-zero number is treated as portrait.
  TurnWindow(kept == LANDSCAPE_LEFT || kept == LANDSCAPE_RIGHT);
}

bool ResolutionController::IsFullScreen() { return Application::IsFullScreen(); }

void ResolutionController::ToggleFullScreen() {
  const bool on = !Application::IsFullScreen();
  Application::SetFullScreen(on);
  Keep(FullScreenSettingString, on ? 1 : 0);
}

void ResolutionController::RefreshFullScreenFromPlayerPrefs() {
  const bool on = Preferences::Shared().GetInt(FullScreenSettingString, 0) == 1;
  if (on != Application::IsFullScreen()) Application::SetFullScreen(on);
}

// Orientation comes last, so the window's shape is compared after the full-screen choice has been
// requested.
void ResolutionController::RefreshAllFromPlayerPrefs() {
  RefreshResolutionFromPlayerPrefs();
  RefreshFullScreenFromPlayerPrefs();
  RefreshOrientationFromPlayerPrefs();
}
