#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

class Image;
class Label;

/// A gained picture that bounces out of the middle of the screen, with how many were gained under it, then fades away.
/// One a scene, on "GUI". It stands over the wall but under everything drawn on it: the cards read while playing, the
/// bars and every screen and popup stay in sight over it, and only the pieces that fly to a counter pass over them.
class GUI_imagePulse : public Component {
 public:
  /// Just over the main canvas's flash of the wall, under the wall's cards and every screen.
  static constexpr int CanvasOrder = -4;

  Ref<Image> image;
  Ref<Label> countText;

  /// Eight tenths of the reference screen, the picture keeping its shape; a count below 1 shows none.
  void ShowIndicatorSprite(const SpritePtr& sprite, int64_t withCount);
  /// A new pulse starts over from the middle, whatever the last one was doing.
  void ShowIndicatorSpriteWithSize(const SpritePtr& sprite, Vec2 size, int64_t withCount);

  /// Builds the pulse's picture and count on the canvas `gui`.
  static GUI_imagePulse& Build(GameObject& gui);
};
