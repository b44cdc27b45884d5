#pragma once

#include "engine/core/Color.h"
#include "engine/core/Tracked.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

class Image;
class PickaxeData;

/// The glow round a pickaxe's picture on a screen once the pickaxe passes level nine: a halo in its glow tier's
/// colour that pulses with the shared glow of the older layer, in step with the pickaxe on the wall. It lies on a
/// child of the picture that reaches past the picture's edges by the halo's width, and leaves the picture uncovered.
class UIPickaxeGlow : public Component {
 public:
  /// Art pixels the halo reaches out from the picture.
  static constexpr int HaloWidth = 2;

  /// A hidden glow on `picture`.
  static UIPickaxeGlow& AddTo(Image& picture);
  /// The halo of `picture`, white; made once for each picture.
  static SpritePtr HaloOf(const SpritePtr& picture);

  /// Glows round `picture` in the colour of `pickaxe`'s level while it has a glow; else hides.
  void Show(const PickaxeData& pickaxe, const SpritePtr& picture);
  bool IsShown() const;
  Color GlowColor() const { return color; }

 protected:
  void LateUpdate() override;

 private:
  Ref<Image> image;
  Color color = Color::White;
};
