/*
 * Matches the screen's width over height to the nearest listed shape and watches for size changes
 * by polling. `Start` records the first size and shape, then its routine compares each later size
 * with the last one seen. On a change it updates the shared static shape before raising the
 * events, so listeners read the new one.
 */
#include "ui/GUIextensions.h"

#include <cmath>

#include "engine/canvas/CanvasSystem.h"

float GUIextensions::AspectRatioValue(AspectRatio ratio) {
  switch (ratio) {
    case AspectRatio::LAND_5_4:
      return 1.25f;
    case AspectRatio::LAND_16_9:
      return 1.78f;
    case AspectRatio::LAND_16_10:
      return 1.6f;
    case AspectRatio::PORT_3_4:
      return 0.75f;
    case AspectRatio::PORT_9_16:
      return 0.56f;
    case AspectRatio::PORT_9_19p5:
      return 0.4615f;
  }
  return 0.56f;
}

float GUIextensions::CamXOffset(AspectRatio ratio) {
  const bool landscape =
      ratio == AspectRatio::LAND_5_4 || ratio == AspectRatio::LAND_16_9 || ratio == AspectRatio::LAND_16_10;
  return landscape ? -2.25f : 0.0f;
}

GUIextensions::AspectRatio GUIextensions::ClosestAspectRatio(Vec2 size) {
  // Guards the division below: a size with no width or height counts as 9:16 portrait.
  if (size.x <= 0 || size.y <= 0) return AspectRatio::PORT_9_16;
  const float value = size.x / size.y;
  const auto& choices = size.x > size.y ? LAND_RATIOS : PORT_RATIOS;
  AspectRatio closest = choices.front();
  for (const AspectRatio ratio : choices) {
    // For 1024 by 768 the value is 1.333, which is 0.083 from 1.25 and 0.267 from 1.6, so
    // `LAND_5_4` wins; on a tie the earlier entry stays.
    if (std::abs(AspectRatioValue(ratio) - value) < std::abs(AspectRatioValue(closest) - value)) closest = ratio;
  }
  return closest;
}

void GUIextensions::MeasureAspectRatio(Vec2 size) {
  CurrentAspectRatio = ClosestAspectRatio(size);
  HasAutoAspectRatio = true;
}

bool GUIextensions::IsLandscape() {
  const Vec2 size = Canvases::ScreenSize();
  return size.x > size.y;
}

void GUIextensions::OnInstanceInit() {
  M8::SingletonBehaviour<GUIextensions>::OnInstanceInit();
  const Vec2 size = Canvases::ScreenSize();
  desiredWidth = static_cast<int>(size.x);
  desiredHeight = static_cast<int>(size.y);
}

void GUIextensions::Start() {
  const Vec2 size = Canvases::ScreenSize();
  // Stored before the routine starts, so its first check does not take 0 by 0 for a resize.
  lastWidth = static_cast<int>(size.x);
  lastHeight = static_cast<int>(size.y);
  MeasureAspectRatio(size);
  StartRoutine(ResizeCheckMobile());
}

Routine GUIextensions::ResizeCheckMobile() {
  while (true) {
    co_await Wait::RealSeconds(MOBILE_SCREEN_CHECK_FREQ);
    const Vec2 size = Canvases::ScreenSize();
    if (static_cast<int>(size.x) == lastWidth && static_cast<int>(size.y) == lastHeight) continue;
    // Read before the stored size is overwritten; a square counts as portrait.
    const bool wasLandscape = lastWidth > lastHeight;
    lastWidth = static_cast<int>(size.x);
    lastHeight = static_cast<int>(size.y);
    MeasureAspectRatio(size);
    if ((size.x > size.y) != wasLandscape) ScreenLandscapeSwap();
    ScreenRescaled();
  }
}
