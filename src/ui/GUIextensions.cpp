#include "ui/GUIextensions.h"

#include "engine/canvas/CanvasSystem.h"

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
  lastWidth = static_cast<int>(size.x);
  lastHeight = static_cast<int>(size.y);
  StartRoutine(ResizeCheckMobile());
}

Routine GUIextensions::ResizeCheckMobile() {
  while (true) {
    co_await Wait::RealSeconds(MOBILE_SCREEN_CHECK_FREQ);
    const Vec2 size = Canvases::ScreenSize();
    if (static_cast<int>(size.x) == lastWidth && static_cast<int>(size.y) == lastHeight) continue;
    lastWidth = static_cast<int>(size.x);
    lastHeight = static_cast<int>(size.y);
    ScreenRescaled();
  }
}
