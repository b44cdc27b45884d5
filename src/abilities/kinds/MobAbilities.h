#pragma once

#include <string>

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "engine/anim/Ease.h"
#include "engine/scene/Component.h"

class GameObject;
class MobData;
class MobGameObject;
class SnowballObject;

/// Throws a snowball at each of the first mobs on screen; a hit defeats the mob and pays its drop with extra blocks.
class SnowballAbility : public Ability {
 public:
  static constexpr const char* TEMPLATE = "Abilities/Snowball/Snowball";
  static constexpr const char* NO_MOBS_TERM = "ABILITY/ABILITY_NO_MOBS_ACTIVE";
  /// Lifetime hits past which the achievement is earned.
  static constexpr int32_t ACHIEVEMENT_AFTER_HITS = 10;

  bool ActivateAbility(bool force, bool fromAutoCast) override;
  /// A snowball's flight is over: the mob it followed, if it is still there, is defeated.
  void endMobCallback(GameObject& snowball, const Ref<MobGameObject>& mob, SnowballObject& thrown, int32_t bonus);

 private:
  void Throw(MobGameObject& mob, int32_t bonus);
};

/// Calls a group of five mobs of one kind, drawn by weight from every kind.
class MobDiscoveryAbility : public Ability {
 public:
  static constexpr int32_t GROUP = 5;

  bool ActivateAbility(bool force, bool fromAutoCast) override;
  /// The kind drawn; none when no kind has any weight.
  static MobData* RollRandomMob();
};

class SnowballAbilityEntity : public AbilityKindEntity<SnowballAbility> {};
class MobDiscoveryAbilityEntity : public AbilityKindEntity<MobDiscoveryAbility> {};

/// One thrown snowball.
class SnowballObject : public Component {
 public:
  Ease animationCurve = Ease::OutQuad;
  std::string snowBallThrow = "snowball_throw", snowBallHit = "snowball_hit";

  static void Build(GameObject& root);
};
