#pragma once

#include "engine/canvas/Canvas.h"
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

inline void Press(Vec2 window, int id = 1) { Pointers::Process({id, PointerInput::Phase::Began, window}); }
inline void Move(Vec2 window, int id = 1) { Pointers::Process({id, PointerInput::Phase::Held, window}); }
inline void Release(Vec2 window, int id = 1) { Pointers::Process({id, PointerInput::Phase::Ended, window}); }
inline void Tap(Vec2 window) {
  Press(window);
  Release(window);
}

}  // namespace CanvasFixture
