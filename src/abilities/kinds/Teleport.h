#pragma once

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

class BiomeData;

/// Sends the player to one of the far-off biomes for the running time, one never entered first, and brings them back
/// when it ends. Travelling away by hand meanwhile ends it, and then there is no trip back.
class TeleportAbility : public Ability {
 public:
  /// Where the trip back goes.
  const BiomeData* LastBiomeLocation = nullptr;
  /// The running time ended otherwise than by running out: no trip back.
  bool InterruptedAbility = false;

  bool ActivateAbility(bool force, bool fromAutoCast) override;
  void StartEffect();
  void delayStart();
  /// A biome never entered, in list order; else a draw by weight among those the prestige allows; else the wasteland.
  static const BiomeData* GetRandomBiomeFromList();
  void EndEffect(AbilityState oldState, AbilityState newState);
  /// The biome changed: a change into a destination is the teleport itself, any other ends it.
  void EndTeleportAbility();
  void EndAbilityDuration() override;
  void UpgradeAbility() override;

 private:
  bool listening = false;
};

class TeleportAbilityEntity : public AbilityKindEntity<TeleportAbility> {};

/// The flash of a teleport: sparkles, its sound and a white fade, then what the trip does next.
class TeleportEffect : public Component {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/Abilities/TeleportEffect";
  static constexpr double LIFETIME_SECONDS = 5;

  Ref<GameObject> TeleportSparkleEffect;
  std::string TeleportSoundEffect = "teleport";
  Callback<> CallBack;

  void FadeScreenToWhite();

  static void Build(GameObject& root);

 protected:
  void Start() override;
};
