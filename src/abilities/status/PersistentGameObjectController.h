#pragma once

#include <map>
#include <string>

#include "engine/core/Tracked.h"
#include "foundation/SingletonBehaviour.h"

class GameObject;
class StatusEffectEntity;

/// Keeps the look of every running status effect that has one (`StatusEffectEntity::statusPrefab`) in the scene, and
/// takes it away once the effect has ended. It checks once a second on the timer "persistentGameObjectController", in
/// real time, so a look comes and goes within a second of its effect.
class PersistentGameObjectController : public SingletonBehaviour<PersistentGameObjectController> {
 public:
  static constexpr const char* TIMER_NAME = "persistentGameObjectController";
  /// The look of the boss's reward boosts, registered by `RegisterTemplates`.
  static constexpr const char* BOSS_BOOST_TEMPLATE = "StatusEffects/BossBoost";

  /// The object shown for `effect` now; none while it shows nothing.
  GameObject* Shown(const StatusEffectEntity& effect) const;

  static void RegisterTemplates();

 protected:
  void Start() override;

 private:
  void Tick();

  /// By effect id.
  std::map<std::string, Ref<GameObject>> statusGameObjectDictionary;
};
