#pragma once

#include <vector>

#include "engine/scene/Component.h"

class CanvasGroup;
class RendererComponent;

/// Something the wall shows (the crack, the rare block's glitter, the block-sync panel, the status effects, the
/// ability bar, the calls to action). A fight's arena takes the wall's place, so while one shows these step aside,
/// faded out and deaf to taps, and come back as they were once it is over. What the owner shows or hides meanwhile is
/// kept: the overlay only covers it.
class UIWallOverlay : public Component {
 public:
  /// Marks `object` as one of the wall's overlays; a canvas part fades through a group of its own, a thing in the world
  /// has its pictures and particles switched off, those under it included.
  static UIWallOverlay& AddTo(GameObject& object);
  /// Whether a fight's arena holds the wall now.
  static bool FightShowing();

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Apply();

  Ref<CanvasGroup> group;
  /// The world's renderers that were on when the fight covered them, to switch on again after it.
  std::vector<Ref<RendererComponent>> covered;
  bool covering = false;
};
