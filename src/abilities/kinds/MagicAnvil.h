#pragma once

#include <string>

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class GameObject;

/// The magic anvil gathers stacks while it sits in a slot, some for every ability fired; when it fires, an anvil falls
/// on the wall and breaks a block for every stack. A big pile asks before it is spent.
class LightningStrikeAbility : public Ability {
 public:
  static constexpr const char* TEMPLATE = "Abilities/MagicAnvil/MagicAnvil";
  static inline const std::string CONFIRM_SCREEN = "SimplePopupAnvil";
  /// From this many stacks on, a tap asks first.
  static constexpr int32_t CONFIRM_FROM = 500;
  static constexpr int32_t ACHIEVEMENT_FROM = 1000;
  static constexpr float SECONDS_BETWEEN_BREAKS = 0.05f;

  bool IsStackableAbility() const override { return true; }
  void Setup() override;
  void StartEquipped() override { CheckIfEquipped(nullptr, nullptr); }
  bool ActivateAbility(bool force, bool fromAutoCast) override;

  /// Listens to the abilities fired exactly while a slot holds the anvil.
  void CheckIfEquipped(Ability* oldAbility, Ability* newAbility);
  void IncrementStackableUsageLevel(Ability* ability);
  /// The anvil has landed: a block for every stack, and the stacks start again.
  void BreakBlocks();

  static void BuildConfirmPopup(GameObject& root);

 private:
  void AskForConfirmation();
};

class LightningStrikeAbilityEntity : public AbilityKindEntity<LightningStrikeAbility> {};

/// The anvil falling on the wall: after a short wait it drops, shakes the view as it lands, and then lets its ability
/// break the blocks before it fades away.
class MagicalAnvilEffect : public Component {
 public:
  float DelaySecondsAnimation = 0.15f;
  Callback<> AnimationEndCallback;

  void CameraShake();
  void Callback();

  static void Build(GameObject& root);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Routine AnvilAnimation();

  /// How far it has fallen, from 0 up where it starts to 1 on the wall.
  float fallen = 0;
};
