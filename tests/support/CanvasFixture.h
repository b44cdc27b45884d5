#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Pointer.h"
#include "tests/support/Frames.h"

/// A 540x960 screen with one root canvas that takes hits, and helpers to put boxes on it and tap them.
namespace CanvasFixture {

inline Canvas& MakeCanvas(const std::string& name = "Canvas", int order = 0) {
  Canvases::SetScreenSize({540, 960});
  GameObject& object = GameObject::Create(name);
  auto& canvas = object.AddComponent<Canvas>();
  canvas.SetSortingOrder(order);
  object.AddComponent<CanvasRaycaster>();
  Canvases::UpdateLayout();
  return canvas;
}

/// A plain image of `size` with its bottom left at `position`, measured from the parent's bottom left.
inline Image& Box(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
  GameObject& object = GameObject::Create(name, &parent);
  RectOf(object).SetAnchors(Vec2(0), Vec2(0));
  RectOf(object).SetPivot(Vec2(0));
  RectOf(object).SetSizeDelta(size);
  RectOf(object).SetAnchoredPosition(position);
  return object.AddComponent<Image>();
}

/// Window pixels (y down) of a screen point (y up).
inline Vec2 Window(Vec2 screen) { return {screen.x, Canvases::ScreenSize().y - screen.y}; }

/// Lets frames pass while what lies at the point has only just come up by itself, as a player waits to see it.
inline void WaitUntilItTakesPresses(Vec2 window) {
  for (int frame = 0; frame < 60 && Pointers::HeldOff(window); ++frame) Frames::Step();
}
/// A finger going down as a player's: on something that has only just come up by itself, it waits until that takes
/// presses, to tap it or to drag it.
inline void Press(Vec2 window, int id = 1) {
  WaitUntilItTakesPresses(window);
  Pointers::Process({id, PointerInput::Phase::Began, window});
}
inline void Move(Vec2 window, int id = 1) { Pointers::Process({id, PointerInput::Phase::Held, window}); }
inline void Release(Vec2 window, int id = 1) { Pointers::Process({id, PointerInput::Phase::Ended, window}); }
inline void Tap(Vec2 window) {
  Press(window);
  Release(window);
}
/// Taps the visible control of that name or text as a player would: once what it stands on has come up and settled,
/// where it stands then. What went wrong, or empty once it was tapped.
inline std::string TapControl(std::string_view what) {
  Canvases::UpdateLayout();
  CanvasQuery::TapPoint found = CanvasQuery::Locate(what);
  if (found.problem.empty() && Pointers::HeldOff(found.point)) {
    WaitUntilItTakesPresses(found.point);
    Canvases::UpdateLayout();
    found = CanvasQuery::Locate(what);
  }
  if (!found.problem.empty()) return found.problem;
  Tap(found.point);
  return {};
}

}  // namespace CanvasFixture
