#pragma once

#include "engine/scene/Component.h"

/// What a defeated chest creep leaves behind: the next found chest, put into a free slot and celebrated. It acts
/// once, when it starts, and then goes.
class CreepChestMobItemRoll : public Component {
 public:
  static constexpr const char* TEMPLATE = "Mobs/ChestCreepEnd";

  static void Build(GameObject& root);

 protected:
  void Start() override;
};
