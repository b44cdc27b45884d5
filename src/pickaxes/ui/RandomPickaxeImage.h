#pragma once

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class Image;

/// Shows a pickaxe chosen at random where a screen wants a sample of one, such as a chest's chance of a pickaxe: the
/// first picture of any pickaxe of the game's own (none the player drew), chosen once, when the behaviour is made.
class RandomPickaxeImage : public Component {
 public:
  /// The image that shows it; its own object's when none is wired by then.
  Ref<Image> pickaxeImage;

 protected:
  void Awake() override;
};
