#pragma once

#include "engine/scene/Component.h"

class StatusEffectHelper;

/// What a defeated chest creep leaves behind: the next found chest, put into a free slot and celebrated. It acts
/// once, when it starts, and then goes.
class CreepChestMobItemRoll : public Component {
 public:
  static constexpr const char* TEMPLATE = "Mobs/ChestCreepEnd";

  static void Build(GameObject& root);

 protected:
  void Start() override;
};

/// What a defeated ocelot leaves behind: a short burst of critical hits. It acts once, when it starts, and goes when
/// the burst ends.
class OcelotActivated : public Component {
 public:
  static constexpr const char* TEMPLATE = "Mobs/OcelotEnd";
  /// Seconds the burst lasts.
  static constexpr float CRIT_SECONDS = 15;

  /// What gives the burst; one is added when the template has none.
  Ref<StatusEffectHelper> status;

  static void Build(GameObject& root);

 protected:
  void Start() override;
};

/// What a defeated creep bunny leaves behind: a bundle of eggs, waiting to be shown. It acts once, when it starts,
/// and then goes.
class CreepBunnyMobItemRoll : public Component {
 public:
  static constexpr const char* TEMPLATE = "Mobs/CreepBunnyEnd";

  static void Build(GameObject& root);

 protected:
  void Start() override;
};
