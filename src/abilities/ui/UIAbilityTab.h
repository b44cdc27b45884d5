#pragma once

#include <string>
#include <vector>

#include "engine/data/OrderedMap.h"
#include "ui/UISubcanvas.h"

class UIAbilityButtonv3;
class UIScrollSlider;

/// The first tab of the hero menu: a row with a button for each ability slot, and under it every other ability the
/// player may see, owned or not, in the authors' order with locked ones last. A tap opens the ability's info popup;
/// its use button puts the tab into the replacing state, in which a tap on a slot equips the chosen ability there.
class UIAbilityTab : public UISubcanvas {
 public:
  enum class AbilityTabState { Normal = 0, Replacing = 1, Start = 2 };
  /// Where the hero menu finds the template of one button.
  static inline const std::string BUTTON_TEMPLATE = "UI/AbilityTabButton";

  Ref<GameObject> equippedAbilityLayout, scrollviewLayout;
  Ref<UIScrollSlider> uiScrollSlider;
  /// The button whose info popup opened last; its ability is the one to equip while replacing.
  Ref<UIAbilityButtonv3> replacingAbilityButton;

  AbilityTabState state() const { return m_tabState; }
  void SetState(AbilityTabState state);
  void UpdateView();
  void UpdateButtons();
  /// A button taken under `parentTransform`, made from the template.
  UIAbilityButtonv3& SpawnButton(GameObject& parentTransform, bool isAscensionAbility);

  /// The first list button of the drill, for the first-time tutorial's finger; none without one.
  UIAbilityButtonv3* GetDrillButton() const;
  /// The first empty slot button, else the first that holds no drill; none without one.
  UIAbilityButtonv3* GetFirstEquipButton() const;

  const OrderedMap<std::string, Ref<UIAbilityButtonv3>>& EquippedButtons() const { return m_equippedButtons; }
  const std::vector<Ref<UIAbilityButtonv3>>& ScrollviewButtons() const { return m_scrollviewButtons; }

  /// Builds the tab into the hero menu's first panel.
  static void Build(GameObject& panel);

 protected:
  void FirstActivate() override;
  void Activate() override;

 private:
  void SortList();

  AbilityTabState m_tabState = AbilityTabState::Start;
  OrderedMap<std::string, Ref<UIAbilityButtonv3>> m_equippedButtons;
  std::vector<Ref<UIAbilityButtonv3>> m_scrollviewButtons;
};
