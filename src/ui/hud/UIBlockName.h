#pragma once

#include "engine/scene/Component.h"

class BlockData;
class Label;

/// The name of the block on the wall, in a small caption at the wall's lower left, over the ability bar's row, where
/// the pickaxe leans away and no panel stands. A tap on the wall digs, so the wall names its block itself. It belongs
/// to the wall: a menu over the wall hides it, a menu beside it does not, and a fight, which owns the wall, hides it.
class UIBlockName : public Component {
 public:
  static void Build(GameObject& canvas);

  /// The caption as it stands; none before the HUD is built.
  static Label* Caption();
  /// How high the caption's top stands over the foot of the screen the way it is turned, in the HUD's units: what
  /// hangs over the wall's lower part keeps above it, and so above the ability bar under it.
  static float Top(bool landscape);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Place();

  Ref<Label> caption;
  const BlockData* shown = nullptr;
  static inline Ref<UIBlockName> instance;
};
