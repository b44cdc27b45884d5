/*
 * Shows the equipped slots above a collection of the other abilities, and switches both between
 * the start, normal and replacing states. Slot buttons are kept by slot id, while collection
 * buttons form a pool that is handed out by position. FirstActivate makes the first buttons;
 * Activate pairs them anew with slots and abilities, hides the spare ones and has SortList order
 * the rest. UpdateView returns the tab to the start state and redraws every button.
 */
#include "abilities/ui/UIAbilityTab.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/ui/UIAbilityButtonv3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "progression/ascension/AscensionController.h"
#include "ui/behaviours/UIScrollSlider.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

namespace {

// The drill is known by its entity being the very same object, not by an id. No ability gives
// false.
bool IsDrill(const Ability* ability) {
  return ability && &ability->Entity() == AbilityManagerData::Instance()->drillAbility.Get();
}

/// Abilities the list leaves out: hidden until owned, replaced by the beast, ascension-only, or in a slot.
bool LeftOut(const Ability& ability, const std::set<const Ability*>& equipped) {
  const AbilityEntity& entity = ability.Entity();
  if (entity.HideInUIUntilOwned && !ability.IsUnlocked()) return true;
  if (entity.HideIfBeastAbilityUnlocked) {
    // The beast's own ability is looked up through the controller, and if it is missing or locked
    // the entity stays in the list.
    const Ability* beast =
        AbilityController::Instance()->GetAbilityForEntity(AbilityManagerData::Instance()->theBeastMainAbility.Get());
    if (beast && beast->IsUnlocked()) return true;
  }
  if (entity.isAscensionAbility && AscensionController::Level() == 0) return true;
  // Compares ability pointers, so the set must hold the controller's own objects.
  return equipped.contains(&ability);
}

}  // namespace

// The template must carry a UIAbilityButtonv3, as the result is used without a check. The flag has
// no effect.
UIAbilityButtonv3& UIAbilityTab::SpawnButton(GameObject& parentTransform, bool /*isAscensionAbility*/) {
  GameObject* made = Resources::Instantiate(BUTTON_TEMPLATE, &parentTransform);
  auto& button = *made->GetComponent<UIAbilityButtonv3>();
  button.parentTab = *this;
  return button;
}

void UIAbilityTab::FirstActivate() {
  UISubcanvas::FirstActivate();
  AbilityController& controller = *AbilityController::Instance();
  std::set<const Ability*> equipped;
  // Empty slots get a button too, with no target ability; only filled ones add to the equipped
  // set.
  for (auto& [id, slot] : controller.abilitySaveData().abilitiesEquippedDictionary) {
    if (Ability* ability = slot.abilityEquipped.Get()) equipped.insert(ability);
    UIAbilityButtonv3& button = SpawnButton(*equippedAbilityLayout, false);
    button.Object().SetName("Equipped-" + id);
    button.SetTargetAbility(slot.abilityEquipped.Get());
    button.UpdateView();
    m_equippedButtons.insert_or_assign(id, button);
  }
  for (Ability* ability : controller.allAbilities) {
    // Only equipped abilities are passed over here. The other reasons to leave one out are applied
    // in Activate, which hands out these buttons again.
    if (equipped.contains(ability)) continue;
    UIAbilityButtonv3& button = SpawnButton(*scrollviewLayout, false);
    button.SetTargetAbility(ability);
    button.UpdateView();
    m_scrollviewButtons.emplace_back(button);
  }
  UpdateView();
}

// Brings the tab up to date with slots and abilities that changed since it was last shown. The
// equipped set has to be complete before the collection is filled, or an equipped ability would
// appear twice.
void UIAbilityTab::Activate() {
  UISubcanvas::Activate();
  UpdateView();
  if (uiScrollSlider) uiScrollSlider->Activate();
  AbilityController& controller = *AbilityController::Instance();
  auto& slots = controller.GetAbilitySlotEquips();
  std::set<const Ability*> equipped;
  for (auto& [id, slot] : slots) {
    // Covers slots that have come into the save since the buttons were first made.
    if (m_equippedButtons.find(id) == m_equippedButtons.end()) {
      UIAbilityButtonv3& button = SpawnButton(*equippedAbilityLayout, false);
      button.Object().SetName("Equipped-" + id);
      button.SetTargetAbility(slot.abilityEquipped.Get());
      button.UpdateView();
      m_equippedButtons.insert_or_assign(id, button);
    }
    if (slot.AbilityEntityEquipped()) equipped.insert(slot.abilityEquipped.Get());
  }
  int index = 0;
  for (auto& [id, slot] : slots) {
    const auto found = m_equippedButtons.find(id);
    if (found == m_equippedButtons.end() || !found->second) continue;
    UIAbilityButtonv3& button = *found->second;
    button.SetTargetAbility(slot.abilityEquipped.Get());
    button.UpdateView();
    button.OnActivate(&slot);
    // The index rises only for slots that have a button, so the row follows the slots' order
    // without gaps.
    button.Object().SetSiblingIndex(index++);
  }
  size_t count = 0;
  for (Ability* ability : controller.allAbilities) {
    if (LeftOut(*ability, equipped)) continue;
    // The pool grows by one just when it runs out, which keeps the index on the next line in
    // range.
    if (count == m_scrollviewButtons.size()) m_scrollviewButtons.emplace_back(SpawnButton(*scrollviewLayout, false));
    UIAbilityButtonv3& button = *m_scrollviewButtons[count];
    if (button.Object().Parent() != scrollviewLayout.Get()) button.Object().SetParent(scrollviewLayout.Get(), false);
    // SortList may have moved this button since the last pass, so its ability and name are set
    // afresh each time.
    button.SetTargetAbility(ability);
    button.Object().SetName("Ability-" + ability->Entity().id);
    button.UpdateView();
    ++count;
  }
  for (size_t position = 0; position < m_scrollviewButtons.size(); ++position) {
    UIAbilityButtonv3& button = *m_scrollviewButtons[position];
    button.OnActivate(nullptr);
    // With 12 buttons and 9 abilities to show, positions 0 to 8 are on and 9 to 11 are hidden,
    // kept for a later pass.
    button.Object().SetActive(position < count);
  }
  // Comes last because the buttons were filled in the controller's order, not in the order shown.
  SortList();
}

void UIAbilityTab::SortList() {
  // The earlier position breaks ties, which keeps the previous order among equals as a stable sort would.
  std::vector<std::pair<std::tuple<int32_t, bool, size_t>, Ref<UIAbilityButtonv3>>> keyed;
  for (size_t position = 0; position < m_scrollviewButtons.size(); ++position) {
    const Ability* ability = m_scrollviewButtons[position]->targetAbility();
    // Keys compare from left to right: sort order, then unlocked before locked, then old position.
    // Keys (2, unlocked, 0), (1, locked, 1) and (1, unlocked, 2) put the old positions in the
    // order 2, 1, 0.
    keyed.push_back({{ability ? ability->Entity().sortOrder : 0, ability && !ability->IsUnlocked(), position},
                     m_scrollviewButtons[position]});
  }
  // Only the keys are compared, never the buttons. Positions differ, so no two keys are equal and
  // the result is fixed.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t position = 0; position < keyed.size(); ++position) {
    // The pool itself is reordered along with the siblings, so a position in it matches the place
    // on screen.
    m_scrollviewButtons[position] = keyed[position].second;
    m_scrollviewButtons[position]->Object().SetSiblingIndex(static_cast<int>(position));
  }
}

void UIAbilityTab::UpdateView() {
  AbilityController& controller = *AbilityController::Instance();
  auto& slots = controller.abilitySaveData().abilitiesEquippedDictionary;
  for (auto& [id, button] : m_equippedButtons) {
    const auto slot = slots.find(id);
    // A button whose slot is no longer in the save is left as it is.
    if (!button || slot == slots.end()) continue;
    button->Object().SetActive(slot->second.isUnlocked);
    button->SetTargetAbility(slot->second.abilityEquipped.Get());
  }
  // Ends a replacement in progress, since every call puts the tab back to its start. The redraw
  // comes after the new state and targets are set.
  SetState(AbilityTabState::Start);
  UpdateButtons();
}

void UIAbilityTab::UpdateButtons() {
  for (auto& [id, button] : m_equippedButtons) {
    if (button) button->UpdateView();
  }
  for (auto& button : m_scrollviewButtons) {
    if (button) button->UpdateView();
  }
}

void UIAbilityTab::SetState(AbilityTabState state) {
  m_tabState = state;
  for (auto& [id, button] : m_equippedButtons) {
    if (!button) continue;
    // While replacing, the slots wobble as the places to choose from and the collection buttons
    // are disabled.
    if (state == AbilityTabState::Replacing) button->SetWobbleState();
    if (state == AbilityTabState::Start) button->SetStartState();
    if (state == AbilityTabState::Normal) button->SetNormalState();
  }
  for (auto& button : m_scrollviewButtons) {
    if (!button) continue;
    if (state == AbilityTabState::Replacing) button->SetDisabledState();
    if (state == AbilityTabState::Start) button->SetStartState();
    if (state == AbilityTabState::Normal) button->SetNormalState();
  }
}

// Searches the collection only, not the slot buttons, and gives null when no button there holds
// the drill.
UIAbilityButtonv3* UIAbilityTab::GetDrillButton() const {
  for (const auto& button : m_scrollviewButtons) {
    if (button && IsDrill(button->targetAbility())) return button.Get();
  }
  return nullptr;
}

// Prefers the first empty slot in the map's order. With none empty it takes the first slot that
// does not hold the drill, and gives null if there is none.
UIAbilityButtonv3* UIAbilityTab::GetFirstEquipButton() const {
  for (const auto& [id, button] : m_equippedButtons) {
    if (button && !button->targetAbility()) return button.Get();
  }
  for (const auto& [id, button] : m_equippedButtons) {
    if (button && !IsDrill(button->targetAbility())) return button.Get();
  }
  return nullptr;
}

void UIAbilityTab::Build(GameObject& panel) {
  GameObject& holder = kit::MakePart(panel, "AbilityTab");
  RectOf(holder).Fill();
  auto content = kit::Column(holder);
  content.Heading("ABILITY_UI/Equipped");
  auto slots = content.Row();
  slots.Object().SetName("EquippedSlots");
  content.Heading("ABILITY_UI/Collection");
  auto scroll = content.Scroll();
  auto grid = scroll.Grid(Theme::CellSize + 24);
  grid.Object().SetName("Collection");
  auto& tab = holder.AddComponent<UIAbilityTab>();
  tab.SetActivateOnEnable = true;
  // The layouts are tied to the tab here because SpawnButton's callers dereference them unchecked
  // when the tab first activates.
  tab.equippedAbilityLayout = slots.Object();
  tab.scrollviewLayout = grid.Object();
  tab.uiScrollSlider = scroll.ScrollSlider();
}
