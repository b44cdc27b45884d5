#pragma once

#include "engine/canvas/Graphic.h"

/// A picture shown through a window onto it that repeats without end: `UvRect` says which part of the endless
/// tiling of the sprite covers the rectangle, in sprite widths and heights, y up. A window of (0, 0, 1, 1) shows the
/// sprite once; (0.5, 0, 3, 1) shows three copies side by side, starting halfway through the first. Moving the window
/// scrolls the picture; making it wider packs more copies in.
class RawImage : public Graphic {
 public:
  /// Most copies drawn along either side; a window wider than this shows only its first ones.
  static constexpr int MaxRepeats = 64;

  const SpritePtr& GetSprite() const { return sprite; }
  void SetSprite(SpritePtr value) {
    if (value == sprite) return;
    sprite = std::move(value);
    LookChanged();
  }
  const ::Rect& UvRect() const { return uvRect; }
  void SetUvRect(const ::Rect& value) {
    if (value == uvRect) return;
    uvRect = value;
    LookChanged();
  }

  void Build(std::vector<LocalQuad>& quads) override;
  bool KeepsItsQuads() const override { return true; }

 private:
  SpritePtr sprite;
  ::Rect uvRect{0, 0, 1, 1};
};
