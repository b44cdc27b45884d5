#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

class Image;
class Label;

/// A gained picture that bounces out of the middle of the screen, with how many were gained under it, then fades away.
/// One a scene, on "GUI".
class GUI_imagePulse : public Component {
 public:
  Ref<Image> image;
  Ref<Label> countText;

  /// Eight tenths of the reference screen, the picture keeping its shape; a count below 1 shows none.
  void ShowIndicatorSprite(const SpritePtr& sprite, int64_t withCount);
  /// A new pulse starts over from the middle, whatever the last one was doing.
  void ShowIndicatorSpriteWithSize(const SpritePtr& sprite, Vec2 size, int64_t withCount);

  /// Builds the pulse's picture and count on the canvas `gui`.
  static GUI_imagePulse& Build(GameObject& gui);
};
