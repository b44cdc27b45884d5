#pragma once

#include <functional>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasDraw.h"
#include "engine/canvas/Graphic.h"

/// What a walk over the canvases knows of one graphic where it stands.
struct PlacedGraphic {
  Graphic* graphic = nullptr;
  /// The canvas it sorts with: the nearest one above that sorts on its own, or the root.
  Canvas* sortingCanvas = nullptr;
  /// The graphic's space to screen pixels, y-up from the bottom left.
  Mat4 toScreen{1};
  /// Where it may show and take hits, in screen pixels; the whole plane when nothing clips it.
  ::Rect clip;
  /// The alpha of its canvas groups.
  float alpha = 1;
  /// The canvas groups let presses through to controls here.
  bool interactable = true;
  /// The canvas groups and canvases let hit tests reach it.
  bool raycastable = true;
  /// The order of the canvas it draws with.
  int order = 0;
  /// Its place in drawing order, counted across every canvas.
  int sequence = 0;
};

/// The canvases of the game, and the frame steps that run them: the screen size, layout, hit tests and drawing.
///
/// Root canvases are placed so that world space is screen space: pixels from the bottom left of the window, y up.
/// Main thread only.
class Canvases {
 public:
  /// The window's drawing area in pixels.
  static Vec2 ScreenSize();
  static void SetScreenSize(Vec2 pixels);

  /// Sizes the root canvases to the screen and lays out whatever is dirty: the frame's layout step. Call it to see a
  /// change's effect before the next frame.
  static void UpdateLayout();

  /// Calls `visit` for every graphic of every shown canvas, in drawing order, skipping inactive objects.
  static void Walk(const std::function<void(const PlacedGraphic&)>& visit);
  /// As `Walk`, over only the shown root canvases that `keep` accepts: for a question that only some layers can
  /// answer, at a fraction of the cost.
  static void WalkRoots(const std::function<bool(const Canvas&)>& keep,
                        const std::function<void(const PlacedGraphic&)>& visit);
  /// As `Walk`, or `WalkRoots` given `keep`, for a hit test at a point in screen pixels (y up): it may leave out
  /// graphics that cannot take hits and whatever clipping keeps from the point, and skips the parts of the tree that
  /// hold only those. What it visits keeps its drawing order, though not its `sequence` of a whole walk.
  static void WalkHittable(Vec2 screenPoint, const std::function<bool(const Canvas&)>* keep,
                           const std::function<void(const PlacedGraphic&)>& visit);

  /// While one is alive, a walk of every canvas is taken once and replayed to each later `Walk` until a frame runs or
  /// the tree changes shape: for a reader that asks many questions of a scene it leaves alone between frames, such as
  /// one deciding where to tap. Whoever holds one must change nothing that a walk sees until it is gone, or run a
  /// frame first.
  class HeldWalk {
   public:
    HeldWalk();
    ~HeldWalk();
    HeldWalk(const HeldWalk&) = delete;
    HeldWalk& operator=(const HeldWalk&) = delete;
  };

  /// The quads of the last frame drawn, built in the frame's draw step while a GL context is attached.
  static const CanvasDrawList& DrawList();
  /// Builds the quads now.
  static const CanvasDrawList& BuildDrawList();

  static const std::vector<Canvas*>& All();

  /// Makes sure the frame steps run; creating a canvas does it.
  static void Install();

 private:
  friend class Canvas;
  static void Register(Canvas& canvas);
  static void Unregister(Canvas& canvas);
};
