#pragma once

#include <string>

#include "abilities/AbilityEntity.h"
#include "engine/data/OrderedMap.h"
#include "ui/UIScreenManager.h"

class Ability;
class AbilityStatLine;
class Button;
class Image;
class Label;
class UIBarFill;
class UIAbilityButtonv3;
class UIAbilityTab;
struct AbilitySlotSaveData;

namespace kit {
class Bar;
}

/// The top line of the info popup: the ability's picture, name, level with its bonus levels, rarity, description and
/// shard progress. It follows the ability's upgrades by itself.
class UIAbilityUpgradeLine : public Component {
 public:
  Ref<Image> icon;
  Ref<Label> levelText, tierText, nameLoc, descriptionLoc;
  Ref<UIBarFill> fillbarImage;
  Ref<GameObject> lineRoot, lockedRoot;

  Ability* targetAbility() const { return m_targetAbility.Get(); }
  void SetTargetAbility(Ability* ability);
  void UpdateDisplay();
  /// The level as the line shows it: the raw level, then the bonus levels in the boost colour.
  static std::string LevelText(const Ability& ability);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Listen(bool on);

  Ref<Ability> m_targetAbility;
};

/// A slot's auto-use switch, or with `priority` its priority switch, in the info popup. Shown only where the slot
/// may offer it.
class UIAbilityAutoUseToggle : public Component {
 public:
  bool priority = false;
  Ref<Label> stateText;

  void Setup(AbilitySlotSaveData* slot);
  void RefreshState();
  /// Writes the flag into the slot and tells the slot's marks.
  void SetState(bool state);
  bool IsOn() const;
  void Flip() { SetState(!IsOn()); }

 private:
  AbilitySlotSaveData* Slot() const;

  std::string slotId;
};

/// What one ability is and what its next level brings: opened from the ability tab. It offers the upgrade while the
/// shards are there (enabled while the picks suffice), equipping (hands over to the tab's replacing state), buying
/// shards, and the slot's auto-use and priority switches when the ability sits in a slot.
class UIAbilityInfoPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIAbilityInfoPopup";

  Ref<UIAbilityUpgradeLine> abilityLine;
  Ref<Button> equipButton, upgradeButton;
  Ref<Ability> targetAbility;
  Ref<UIAbilityTab> parentTab;
  Ref<UIAbilityAutoUseToggle> uiAbilityAutoUseToggle, uiAbilityPrioritizeAutoUseToggle;
  Ref<GameObject> purchaseShardsButton;
  Ref<GameObject> transformToSpawnAbilityEffectLine;
  /// One line a stat type, made on first use and kept.
  OrderedMap<AbilityStatType, Ref<AbilityStatLine>> abilityStatLines;
  Ref<GameObject> HiddenEgg;
  /// What stacks are, for an ability that gathers them.
  Ref<GameObject> stackInfoButton;
  /// Picks for the next level.
  double pickCost = 0;
  Ref<UIAbilityButtonv3> abilityButton;
  Ref<Label> pickCostText;

  void Setup(AbilitySlotSaveData* slot, UIAbilityButtonv3* button);
  void UpdateView();

  void OnUpgradeButton();
  void OnUseButton();
  void WhenAbilityShardPurchasePopup();
  AbilityStatLine& SpawnAbilityStatLine(AbilityStatType type);

  static void Build(GameObject& root);

 protected:
  void Update() override;

 private:
  void ShowAffordability();
};
