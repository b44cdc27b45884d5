#pragma once

#include <string>

#include "abilities/Ability.h"
#include "engine/scene/Component.h"

struct AbilitySlotSaveData;
class Image;
class Label;
class UIAbilityCooldownView;
class UIShowScreen;
class UIAbilityScreen;
class UISetLayoutElementConfig;

/// One slot of the ability bar: the equipped ability's picture, the lock or the empty mark, the stack counter or fill
/// percentage of abilities that have one, the auto-use ring and the cooldown and duration circles. A tap fires the
/// slot's ability; a tap on an empty slot offers the way to the equip menu or to the chests.
///
/// Other features reach a button through `UIAbilityScreen::Instance()->abilityButtons` by slot id, to switch its buff
/// and reload effects and to fire it as if tapped.
class UIAbilityButton : public Component {
 public:
  /// The ability shown, or none.
  Ref<Ability> currentAbility;
  /// Set by the bar right after it makes the button.
  std::string abilitySlotID;
  /// The slot's record, looked up each time since a load or a reorder of the slots replaces it; none without one.
  AbilitySlotSaveData* abilitySlotSaveData() const;
  Ref<UIAbilityScreen> uiAbilityScreenParent;

  Ref<GameObject> stackRoot, topStackRoot, lockRoot, emptyRoot, activeRoot, percentFillRoot;
  /// May be absent.
  Ref<GameObject> autoUseGameObject;
  Ref<Image> abilityIcon;
  /// Under the picture: the name of the ability in the slot.
  Ref<Label> nameText;
  /// The picture of an empty slot.
  std::string emptyIcon;
  Ref<Label> stackableText, topStackableText, percentText;
  /// Filled by the fill percentage, 0 to 1.
  Ref<Image> percentBar;
  Ref<UIAbilityCooldownView> cooldownView;
  /// Switched on and off only by the abilities that buff or reload a slot.
  Ref<GameObject> BuffParticleEffect, ReloadParticleEffect, BuffUsedEffect;
  bool hasInit = false;
  /// Where the question of an empty slot sends a player who would rather win abilities from chests.
  Ref<UIShowScreen> chestsDoor;
  /// The button's two sizes, upright and sideways, by the ids below.
  Ref<UISetLayoutElementConfig> sizes;
  static constexpr int UprightSize = 0, SidewaysSize = 1;

  /// The tap.
  void Activate();
  /// Fires the slot's ability through the controller, or offers the empty-slot popup.
  void Activate(bool force);
  /// A player's tap on the card: `Activate`, and the ability's name rises from the card as it fires. A refusal says
  /// instead why nothing happened.
  void Tapped();

  void UpdateState();
  void UpdateView(AbilityState state);
  void ShowLockedOrEmpty();
  void UpdateStacksView();
  /// The large counter grows from 1x at 100 stacks to 2x at 1,000.
  void UpdateStacksDisplay();
  void UpdateFillPercent();
  void RefreshAutoUseState();
  void CurrentAbility_UpdateAbilityIcon();
  void UpdateStateForLandscape(bool landscape);

  void SubscribeAbilityEvents(Ability* ability);
  void UnsubscribeAbilityEvents(Ability* ability);

  void PlayerController_OnAbilityChange(Ability* oldAbility, Ability* newAbility);
  void CheckChangedState(AbilityState oldState, AbilityState newState);
  void Ability_OnStackableLevelChange(int32_t oldLevel, int32_t newLevel);
  void Ability_OnFillPercentLevelChange(float oldLevel, float newLevel);
  void Ability_OnAbilityCooldownReduced(int32_t reduceSeconds);
  void Ability_OnAbilityActivateFail(std::string term);

  /// The scale of the large counter for `level` stacks.
  static float TopStackScale(int32_t level);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Pulse(const Ref<GameObject>& root, float rest, double delay);
  /// A short text that rises from the button and fades.
  void FloatText(const std::string& text, float x);
  void GoEquip();

  /// Set by a refusal with words while a tap is being handled.
  bool refused = false;
};
