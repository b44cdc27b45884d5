#pragma once

#include <array>
#include <vector>

#include "engine/canvas/CanvasDraw.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Color.h"
#include "engine/gfx/Sprite.h"

class Canvas;
class RenderTarget;

/// A textured quadrilateral in the space of a graphic's rectangle (canvas units, y-up, the pivot at the origin).
struct LocalQuad {
  /// Bottom left, top left, top right, bottom right.
  std::array<Vec2, 4> corners;
  /// Texture coordinates of the same corners, in 0..1 of the texture, y-down like its pixels.
  std::array<Vec2, 4> uvs{Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)};
  /// None for plain colour.
  TexturePtr texture;
  Color color;
  /// Texels to a side of one of the picture's own pixels (`Sprite::texelsPerPixel`).
  int texelsPerPixel = 1;
  /// What a camera drew, shown in place of `texture` when set.
  std::shared_ptr<RenderTarget> target;

  /// An axis-aligned quad over `area`, showing `uv` (y-down) of the texture.
  static LocalQuad Box(Rect area, Rect uv, TexturePtr texture, Color color);
};

/// Something on a canvas that draws quads and can be hit. The base of images and labels.
class Graphic : public Component {
 public:
  /// Multiplies whatever it draws.
  Color GetColor() const { return color; }
  void SetColor(Color value) {
    if (value == color) return;
    color = value;
    LookChanged();
  }
  /// Off: hit tests pass through it. An invisible graphic (colour alpha 0, or nothing to draw) still takes hits.
  bool RaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool on) { raycastTarget = on; }

  /// Adds its quads, in its own rectangle's space, to `quads`.
  virtual void Build(std::vector<LocalQuad>& quads) = 0;
  /// Whether each change to what `Build` reads, its rectangle aside, moves `Look`. Such a graphic keeps its quads
  /// from frame to frame, and builds them again only after a change to its look, its rectangle or its place on the
  /// screen; any other is built every frame.
  virtual bool KeepsItsQuads() const { return false; }
  /// Goes up with each change to what `Build` makes of it, its rectangle aside.
  uint64_t Look() const { return look; }
  /// Its quads as the last frame drew them.
  KeptQuads& Kept() { return kept; }

  /// Whether a point of its own space, inside its rectangle, takes a hit.
  virtual bool Hits(Vec2 /*local*/) const { return true; }

  RectTransform& Rect() const { return RectOf(Object()); }
  /// The nearest canvas above, or none.
  Canvas* GetCanvas() const;

 protected:
  void Awake() override;
  /// A graphic that keeps its quads calls this after each change to what it builds them from.
  void LookChanged() { ++look; }

 private:
  Color color;
  bool raycastTarget = true;
  uint64_t look = 0;
  KeptQuads kept;
  // Labels ask for their canvas at every measure; the answer holds while the tree keeps its shape.
  mutable Canvas* knownCanvas = nullptr;
  mutable uint64_t knownCanvasShape = UINT64_MAX;
};
