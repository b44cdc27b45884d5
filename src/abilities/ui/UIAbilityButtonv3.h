#pragma once

#include <string>
#include <vector>

#include "abilities/Ability.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "ui/kit/Words.h"

struct AbilitySlotSaveData;
class Image;
class Label;
class UIBarFill;
class UIAbilityCooldownView;
class UIAbilityTab;

namespace kit {
class Bar;
}

/// One button of the ability tab: an ability's picture with its shard progress toward the next level, the lock, the
/// coming-soon and new marks, the auto-use ring and the cooldown circles. A slot button also stands for its slot,
/// which a chosen ability is equipped into while the tab is replacing.
class UIAbilityButtonv3 : public Component {
 public:
  static constexpr Color s_readyColor{0, 208 / 255.0f, 0, 1};
  static constexpr Color s_notreadyColor{244 / 255.0f, 175 / 255.0f, 24 / 255.0f, 1};
  /// Refused taps so far, shared by every button; every sixth one explains itself.
  static inline int s_errorCount = 0;

  /// What the card bar says: the cards toward the next level, "3 / 5 cards" where a popup has room for "3 / 5 cards
  /// to level up", and once there are enough, that the ability can level up.
  static kit::Words CardsText(int32_t owned, int32_t needed, bool roomy);

  Ref<Image> icon;
  Ref<Label> upgradeAmountText;
  /// The ability's name under its picture; empty on an empty slot.
  Ref<Label> nameText;
  Ref<GameObject> fillRoot, autoUseIndicator;
  Ref<UIBarFill> fillbarImage;
  Ref<GameObject> lockRoot, comingSoonRoot;
  std::vector<Ref<GameObject>> newMessageRoot;
  /// The grey cover that the disabled look fades in; may be absent.
  Ref<Image> disableColor;
  std::string emptySpriteIcon;
  Ref<UIAbilityTab> parentTab;
  Ref<UIAbilityCooldownView> cooldownView;
  /// The slot a slot button stands for, by id; empty for a list button.
  std::string currentAbilitySlotID;

  Ability* targetAbility() const { return m_targetAbility.Get(); }
  /// Also hands the ability to the cooldown view.
  void SetTargetAbility(Ability* ability);
  AbilitySlotSaveData* currentAbilitySlotSaveData() const;

  /// Binds the button to `slot` (none for a list button) and refreshes it.
  void OnActivate(AbilitySlotSaveData* slot);
  void UpdateView();
  void RefreshAutoUseState();
  /// Nothing in the game calls it yet.
  void DelayUpdateView(float delay);

  void OnButtonClick();
  /// Nothing in the game calls it yet.
  void OnErrorClick();

  /// None hides the button; otherwise it shows `ability` with the replace pulse.
  void SwapForAbility(Ability* ability);
  /// Wobbles when empty, or holding an unlocked ability whose cooldown is under a second.
  void SetWobbleState();
  void SetNormalState();
  void SetDisabledState();
  void SetStartState();

  /// Builds one button; the template the tab makes its buttons from.
  static void Build(GameObject& root);

 protected:
  void OnDestroy() override;

 private:
  void ListenToSlot(bool on);
  void Equip(AbilitySlotSaveData& slot);
  void StopAnimations();

  Ref<Ability> m_targetAbility;
  bool wobbling = false;
  bool disabledLook = false;
};
