#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

class CanvasGroup;
class Image;
class Label;

/// The view of one kill-feed line: a block's icon and "+" with the suffixed count, fading as a whole. Every label of
/// `textComponent` shows the same text (a line may carry a shadow or outline copy of its count).
class UIKillfeedWidget : public Component {
 public:
  Ref<CanvasGroup> fadeGroup;
  std::vector<Ref<Label>> textComponent;
  Ref<Image> icon;

  /// Fills the line for `amount` blocks of the block whose picture is `blockIcon`.
  void Show(const SpritePtr& blockIcon, int64_t amount);
  void SetAlpha(float alpha);
  float Alpha() const;
};
