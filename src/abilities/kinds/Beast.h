#pragma once

#include <string>
#include <vector>

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/Stat.h"

class CameraShakeHelper;
class GameObject;
class ScreenFilter;

/// One of the beast's five parts, or the beast itself. A part, while it runs, makes every blow unlimited and puts the
/// beast's aura over the view; with all five running at once the beast is assembled. The beast, fired, raises mob
/// drops, income and blocks per break for its running time and turns every tap into a win. None fires in a boss rush.
class BeastAbility : public Ability {
 public:
  static constexpr const char* PART_TEMPLATE = "Abilities/TheBeastSecondary/TheBeastSecondary";
  static constexpr const char* MAIN_TEMPLATE = "Abilities/TheBeastPrimary/TheBeastPrimary";

  Ref<GameObject> secondaryGameObject, mainGameObjectSpawned;

  bool ActivateAbility(bool force, bool fromAutoCast) override;
  void StartMainEffect();
  void CheckState(AbilityState oldState, AbilityState newState);
  void EndEffect();

 protected:
  bool IsMainBeast() const;
};

/// The assembled beast: once unlocked it drops like any ability, whatever its definition says.
class MainBeastAbility : public BeastAbility {
 public:
  bool IsDroppableInChests() const override;
  bool IsDroppableInDiscoveryWheel() const override;
};

class BeastAbilityEntity : public AbilityKindEntity<BeastAbility> {};
class MainBeastAbilityEntity : public AbilityKindEntity<MainBeastAbility> {};

/// The effect of a running part: its unlimited blow, the aura over the view and its roar. The parts whose effect is up
/// are listed together; the fifth at once assembles the beast.
class TheBeastSecondaryAbility : public Component {
 public:
  const AbilityEntity* abilityType = nullptr;
  Stat statToAffect = Stat::ActiveDamage;
  float value = 0;
  /// The parts whose effect exists now.
  static inline std::vector<const AbilityEntity*> beastAbilitiesActivated;
  std::string audioClipToPlay = "beast_part";

  /// With all five parts up: every equipped ability ends and is ready again, and the beast is unlocked and takes the
  /// first slot of the bar.
  static void CheckForAllBeastAbilitiesActivated();

  static void Build(GameObject& root);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool started = false;
};

/// The effect of the running beast: its looks over the view, and every tap a win: the boss fight ends, the hot potato
/// is baked, or a block breaks with a shake of the camera. Its intro clip opens it to taps and switches its filters.
class TheBeastPrimaryAbility : public Component {
 public:
  Ref<CameraShakeHelper> cameraShakeHelper;
  /// Raised after every tap it took.
  Event<> OnTap;
  /// Taps count; the intro clip sets it.
  bool isReadyToSwip = false;
  Ref<ScreenFilter> psychoCameraEffect, drostCameraEffect, artefactCameraEffect;

  /// Called by the clip: the nested picture at the higher qualities, else no filter.
  void CheckForCameraDrostEffect();
  /// Called by the clip: the hue cycle and the broken blocks at the higher qualities, else no filter.
  void CheckForCameraEffectsActive();
  /// One tap of the beast.
  void Tap();

  static void Build(GameObject& root);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine Clip();
  void AllFiltersOff();
};
