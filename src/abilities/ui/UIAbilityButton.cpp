/*
 * Shows one ability slot and fires the ability in it. The slot's record in the ability save data,
 * looked up by `abilitySlotID`, decides what the button holds, and `currentAbility` is a reference
 * taken from it whenever the view updates or an ability changes. `Start` subscribes to the
 * controller, the slot and the ability, and their events then redraw only the parts concerned. A
 * tap runs through `Activate` into `AbilityController`; a refusal comes back as an event that sets
 * `refused`, which `Tapped` reads afterwards.
 */
#include "abilities/ui/UIAbilityButton.h"

#include <algorithm>
#include <utility>

#include "abilities/AbilityController.h"
#include "abilities/AbilitySaveData.h"
#include "abilities/ui/UIAbilityCooldownView.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/data/Numbers.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "ui/GUIUtil.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/behaviours/UILayoutBehaviours.h"
#include "ui/kit/Parts.h"
#include "ui/legacy/GUI_pointsHUD.h"

namespace {

constexpr const char* EQUIP_MENU = "PlayerEquipMenu";
constexpr double PULSE_SECONDS = 0.2;
constexpr float PULSE_SCALE = 1.2f;
constexpr float FLOAT_SECONDS = 2;
/// How far above the button a message starts, in window pixels.
constexpr float FLOAT_LIFT = 40;

// The button's parts are optional: a reference that is not set is passed over, here and in
// `SetTextOf`.
void ShowIf(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetTextOf(const Ref<Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

float UIAbilityButton::TopStackScale(int32_t level) {
  if (level <= 100) return 1;
  // Grows evenly from 1 at level 100 to 2 at level 1000 and stays there: level 550 gives 1 + 450 /
  // 900 = 1.5.
  return 1 + std::clamp(static_cast<float>(level - 100) / 900.0f, 0.0f, 1.0f);
}

// Looked up anew on each call and null when the controller is gone or has no such slot, so callers
// test it before use.
AbilitySlotSaveData* UIAbilityButton::abilitySlotSaveData() const {
  if (!AbilityController::IsAlive()) return nullptr;
  auto& slots = AbilityController::Instance()->abilitySaveData().abilitiesEquippedDictionary;
  const auto found = slots.find(abilitySlotID);
  return found == slots.end() ? nullptr : &found->second;
}

void UIAbilityButton::Start() {
  // From here on `OnEnable` does its work; an enable before this point returns at once, and
  // `Start` draws the view itself.
  hasInit = true;
  currentAbility = abilitySlotSaveData() ? abilitySlotSaveData()->abilityEquipped : Ref<Ability>();
  AbilityController& controller = *AbilityController::Instance();
  // Removing before adding keeps a single subscription, even if `Start` runs twice.
  controller.OnAbilityChange -= {this, &UIAbilityButton::PlayerController_OnAbilityChange};
  controller.OnAbilityChange += {this, &UIAbilityButton::PlayerController_OnAbilityChange};
  SubscribeAbilityEvents(currentAbility.Get());
  if (AbilitySlotSaveData* slot = abilitySlotSaveData()) {
    slot->OnAbilityEquipped -= {this, &UIAbilityButton::RefreshAutoUseState};
    slot->OnAbilityEquipped += {this, &UIAbilityButton::RefreshAutoUseState};
  }
  RefreshAutoUseState();
  UpdateState();
}

void UIAbilityButton::OnEnable() {
  if (!hasInit) return;
  UpdateState();
  if (uiAbilityScreenParent) uiAbilityScreenParent->OnScreenRescale();
}

void UIAbilityButton::OnDestroy() {
  if (GameLogic::IsQuitting) return;
  // The controller may be gone before the button, so it is asked for only while alive.
  // Unsubscribing keeps it and the ability from calling a destroyed button.
  if (AbilityController::IsAlive()) {
    AbilityController::Instance()->OnAbilityChange -= {this, &UIAbilityButton::PlayerController_OnAbilityChange};
  }
  UnsubscribeAbilityEvents(currentAbility.Get());
}

void UIAbilityButton::SubscribeAbilityEvents(Ability* ability) {
  if (!ability) return;
  // Makes the call repeatable: an ability already subscribed to ends with one handler for each
  // event. An event added below needs its counterpart in `UnsubscribeAbilityEvents`.
  UnsubscribeAbilityEvents(ability);
  ability->OnAbilityIconUpdate += {this, &UIAbilityButton::CurrentAbility_UpdateAbilityIcon};
  ability->OnAbilityStateChange += {this, &UIAbilityButton::CheckChangedState};
  ability->OnStackableLevelChange += {this, &UIAbilityButton::Ability_OnStackableLevelChange};
  ability->OnPercentFillLevelChange += {this, &UIAbilityButton::Ability_OnFillPercentLevelChange};
  ability->OnAbilityCooldownReduced += {this, &UIAbilityButton::Ability_OnAbilityCooldownReduced};
  ability->OnAbilityActivateFail += {this, &UIAbilityButton::Ability_OnAbilityActivateFail};
}

void UIAbilityButton::UnsubscribeAbilityEvents(Ability* ability) {
  if (!ability) return;
  ability->OnAbilityIconUpdate -= {this, &UIAbilityButton::CurrentAbility_UpdateAbilityIcon};
  ability->OnAbilityStateChange -= {this, &UIAbilityButton::CheckChangedState};
  ability->OnStackableLevelChange -= {this, &UIAbilityButton::Ability_OnStackableLevelChange};
  ability->OnPercentFillLevelChange -= {this, &UIAbilityButton::Ability_OnFillPercentLevelChange};
  ability->OnAbilityCooldownReduced -= {this, &UIAbilityButton::Ability_OnAbilityCooldownReduced};
  ability->OnAbilityActivateFail -= {this, &UIAbilityButton::Ability_OnAbilityActivateFail};
}

// Firing.

void UIAbilityButton::Activate() { Activate(false); }

void UIAbilityButton::Activate(bool force) {
  if (Ability* ability = currentAbility.Get()) {
    AbilityController::Instance()->ActivateAbility(ability, force, false);
    return;
  }
  UIScreenManager& screens = *UIScreenManager::Instance();
  // Tapping an empty slot while a simple popup is on top must not stack another over it.
  if (const UIScreen* top = screens.GetActiveScreen(); top && top->Object().HasComponent<UISimplePopup>()) return;
  // Neither choice is a plain dismissal: yes leads to the equip menu, and the cancel callback
  // opens the chest screen when `chestsDoor` is set.
  UISimplePopup::CreatePopup_TwoButton(
      {.titleTerm = "UI_POPUP/ABILITY_EMPTY_TITLE",
       .messageTerm = "UI_POPUP/ABILITY_EMPTY_BODY",
       .CallbackFn = {this, &UIAbilityButton::GoEquip},
       .cancelCallbackFn = chestsDoor ? Callback<>(chestsDoor, &UIShowScreen::ShowScreen) : Callback<>(),
       .yesTerm = "UI_POPUP/ABILITY_EMPTY_EQUIP",
       .noTerm = "UI_POPUP/ABILITY_EMPTY_CHEST",
       .showInstantly = true,
       .p_allowBGCancel = true});
}

void UIAbilityButton::Tapped() {
  // Taken before firing, because activation may change what the slot holds.
  Ability* ability = currentAbility.Get();
  // Cleared first, so that a refusal from an earlier activation doesn't count against this tap.
  refused = false;
  Activate();
  // The name floats up only if there was an ability, it was not refused and it still sits in the
  // slot. This relies on the fail event arriving before `Activate` returns.
  if (!ability || std::exchange(refused, false) || currentAbility.Get() != ability) return;
  FloatText(ability->Entity().NameLocalized(), Object().GetTransform().Position().x);
}

void UIAbilityButton::GoEquip() {
  UIScreenManager& screens = *UIScreenManager::Instance();
  // With the menu already in front, only the tab changes. Otherwise the stack goes back to the
  // root first, so the menu doesn't open over other screens.
  if (screens.GetActiveScreenName() != EQUIP_MENU) {
    screens.BackToRoot();
    screens.Show(EQUIP_MENU);
  }
  // The active screen is asked for again, since it may have just changed, and may not be a tabbed
  // window.
  if (auto* window = screens.GetActiveScreen<UITabbedWindow>()) window->ShowTabIndex(0);
}

// The view.

void UIAbilityButton::UpdateState() {
  // Read from the slot again, so a change made without an event shows up here too.
  currentAbility = abilitySlotSaveData() ? abilitySlotSaveData()->abilityEquipped : Ref<Ability>();
  if (Ability* ability = currentAbility.Get()) {
    if (abilityIcon) abilityIcon->SetSprite(kit::PictureOf(ability->AbilityIcon()));
    if (cooldownView) cooldownView->SetTargetAbility(ability);
    UpdateView(ability->CurrentAbilityState());
    ShowLockedOrEmpty();
    UpdateStacksView();
  } else {
    ShowLockedOrEmpty();
    UpdateStacksView();
    if (abilityIcon) abilityIcon->SetSprite(kit::PictureOf(emptyIcon));
  }
  UpdateStacksDisplay();
}

// The state is not used; the parts read what they need from `currentAbility`.
void UIAbilityButton::UpdateView(AbilityState /*state*/) {
  UpdateStacksView();
  UpdateFillPercent();
  CurrentAbility_UpdateAbilityIcon();
}

void UIAbilityButton::ShowLockedOrEmpty() {
  // The lock and the empty face are independent: a locked slot without an ability shows both, and
  // a missing slot record counts as locked.
  ShowIf(lockRoot, !abilitySlotSaveData() || !abilitySlotSaveData()->isUnlocked);
  // An empty slot's face draws its own plus, clear of its word.
  ShowIf(activeRoot, currentAbility || !emptyRoot);
  ShowIf(emptyRoot, !currentAbility);
}

void UIAbilityButton::CurrentAbility_UpdateAbilityIcon() {
  if (nameText) {
    if (const Ability* ability = currentAbility.Get()) {
      // A term is set for the name, while an empty slot gets plain blank text.
      nameText->SetTerm(ability->Entity().NameKey());
    } else {
      nameText->SetText("");
    }
  }
  if (!abilityIcon) return;
  if (Ability* ability = currentAbility.Get()) {
    abilityIcon->SetSprite(kit::PictureOf(ability->AbilityIcon()));
    return;
  }
  abilityIcon->SetSprite(kit::PictureOf(emptyIcon));
  ShowLockedOrEmpty();
}

void UIAbilityButton::UpdateStacksView() {
  const Ability* ability = currentAbility.Get();
  // Clears every counter, so that nothing of the previous ability stays on an empty slot.
  if (!ability) {
    SetTextOf(stackableText, "");
    SetTextOf(topStackableText, "");
    SetTextOf(percentText, "");
    ShowIf(stackRoot, false);
    ShowIf(topStackRoot, false);
    ShowIf(percentFillRoot, false);
    return;
  }
  const int32_t level = ability->StackableUsageLevel();
  const bool counts = ability->IsStackableAbility() && ability->IsUnlocked();
  // The two badges exclude each other: level 99 shows +99 on the small one, 100 shows +100 on the
  // top one, and 0 shows neither. A locked ability shows no count.
  const bool large = counts && level >= 100;
  const bool small = counts && level >= 1 && !large;
  const std::string text = "+" + std::to_string(level);
  SetTextOf(stackableText, small ? text : "");
  ShowIf(stackRoot, small);
  SetTextOf(topStackableText, large ? text : "");
  ShowIf(topStackRoot, large);
}

void UIAbilityButton::UpdateStacksDisplay() {
  if (!topStackRoot) return;
  const Ability* ability = abilitySlotSaveData() ? abilitySlotSaveData()->abilityEquipped.Get() : nullptr;
  const float scale = TopStackScale(ability ? ability->StackableUsageLevel() : 0);
  // Only the scale is set here; whether the badge shows is up to `UpdateStacksView`.
  topStackRoot->GetTransform().SetLocalScale(Vec3(scale));
}

void UIAbilityButton::UpdateFillPercent() {
  const Ability* ability = currentAbility.Get();
  if (!ability) {
    SetTextOf(percentText, "");
    ShowIf(percentFillRoot, false);
    return;
  }
  const float fill = ability->FillPercentLevel();
  // The level is a share of one, so 0.5 is passed on as 50. At 0 the display is hidden rather than
  // reading zero percent.
  if (ability->IsProgressBarAbility() && fill > 0) {
    ShowIf(percentFillRoot, ability->IsUnlocked());
    SetTextOf(percentText, GUIUtil::Rate(fill * 100.0f) + "%");
  } else {
    ShowIf(percentFillRoot, false);
    SetTextOf(percentText, "");
  }
  if (percentBar) percentBar->SetFillAmount(fill);
}

void UIAbilityButton::RefreshAutoUseState() {
  ShowIf(autoUseGameObject, abilitySlotSaveData() && abilitySlotSaveData()->isSetToAutoUse);
}

void UIAbilityButton::UpdateStateForLandscape(bool landscape) {
  if (sizes) sizes->SetLayoutConfig(landscape ? SidewaysSize : UprightSize);
}

// Reactions.

void UIAbilityButton::PlayerController_OnAbilityChange(Ability* oldAbility, Ability* newAbility) {
  // A locked slot keeps the ability it had. The event doesn't say which slot changed, so the
  // button reads its own and compares.
  if (abilitySlotSaveData() && abilitySlotSaveData()->isUnlocked)
    currentAbility = abilitySlotSaveData()->abilityEquipped;
  if (newAbility && newAbility == currentAbility.Get()) {
    // The old ability is dropped first, so that its events no longer redraw a button that shows
    // another. Either call accepts null.
    UnsubscribeAbilityEvents(oldAbility);
    SubscribeAbilityEvents(newAbility);
    CurrentAbility_UpdateAbilityIcon();
    UpdateView(newAbility->CurrentAbilityState());
    if (cooldownView) cooldownView->SetTargetAbility(newAbility);
    ShowLockedOrEmpty();
    if (currentAbility) return;
  } else if (currentAbility) {
    // The change concerned another slot and this one is still filled, so there is nothing to
    // redraw.
    return;
  }
  // Reached only when this slot is now empty: the cooldown view lets go of its ability and the
  // empty face comes up.
  if (cooldownView) cooldownView->SetTargetAbility(nullptr);
  ShowLockedOrEmpty();
}

void UIAbilityButton::CheckChangedState(AbilityState /*oldState*/, AbilityState newState) { UpdateView(newState); }

void UIAbilityButton::Pulse(const Ref<GameObject>& root, float rest, double delay) {
  if (!root) return;
  Transform& transform = root->GetTransform();
  // Stops a pulse still running, since two tweens would write the same scale in turn.
  Tweens::CancelAll(transform.Object());
  // These two and `rest` are copied into the callbacks, which run after this method has returned.
  // The transform is captured by reference and belongs to the object, not to this call.
  const auto read = [&transform] { return transform.LocalScale(); };
  const auto write = [&transform](Vec3 scale) { transform.SetLocalScale(scale); };
  // Swells to 1.2 times the resting scale and back, 0.2 s each way, with `delay` as the pause in
  // between: a badge resting at 1.5 peaks at 1.8.
  Tweens::Value<Vec3>(transform.Object(), read, write, Vec3(rest * PULSE_SCALE), PULSE_SECONDS)
      .Ease(Ease::InOutCubic)
      .OnComplete(Callback<>(*root, [&transform, read, write, rest, delay] {
        Tweens::Value<Vec3>(transform.Object(), read, write, Vec3(rest), PULSE_SECONDS)
            .Delay(delay)
            .Ease(Ease::InOutCubic)
            .OnComplete(Callback<>(transform.Object(), [&transform, rest] { transform.SetLocalScale(Vec3(rest)); }));
      }));
}

void UIAbilityButton::Ability_OnStackableLevelChange(int32_t oldLevel, int32_t newLevel) {
  if (newLevel > oldLevel) {
    Pulse(stackRoot, 1, 0);
    // Rests at the scale of the new level, so the badge keeps its growth after the pulse. A
    // falling level changes the text without a pulse.
    Pulse(topStackRoot, TopStackScale(newLevel), 0);
  }
  UpdateStacksView();
}

void UIAbilityButton::Ability_OnFillPercentLevelChange(float oldLevel, float newLevel) {
  if (newLevel > oldLevel) {
    const Ability* ability = currentAbility.Get();
    // A rising fill pulses the stack badges and holds the peak for 0.2 s, where a new stack passes
    // no delay.
    Pulse(stackRoot, 1, PULSE_SECONDS);
    Pulse(topStackRoot, TopStackScale(ability ? ability->StackableUsageLevel() : 0), PULSE_SECONDS);
  }
  UpdateFillPercent();
}

void UIAbilityButton::Ability_OnAbilityCooldownReduced(int32_t reduceSeconds) {
  FloatText("-" + std::to_string(reduceSeconds) + "s", Object().GetTransform().Position().x);
}

void UIAbilityButton::Ability_OnAbilityActivateFail(std::string term) {
  // A failure without a term shows nothing and does not count as a refusal.
  if (term.empty()) return;
  // Set for `Tapped`, which then leaves out the ability's name, so the reason floats alone.
  refused = true;
  // A refusal reads across the middle of the wall: in landscape the wall is the right part of the screen.
  const RectTransform& screen = RectOf(Object().Root());
  // The rect is relative to the root's position, so its left edge is added to it. On a screen 1000
  // wide starting at 0, the text stands at 650 in landscape and at 500 in portrait.
  const float left = screen.GetTransform().Position().x + screen.LocalRect().x;
  const float share = Input::IsLandscape() ? 0.65f : 0.5f;
  FloatText(Terms::Get(term), left + screen.LocalRect().width * share);
}

void UIAbilityButton::FloatText(const std::string& text, float x) {
  // Without the HUD there is nowhere to draw, and the message is dropped.
  if (!GUI_pointsHUD::Instance) return;
  // Canvas positions are window pixels from the bottom; the floating labels count from the top.
  const float y = Canvases::ScreenSize().y - (Object().GetTransform().Position().y + FLOAT_LIFT);
  GUI_pointsHUD::Instance->displayPickPlus(text, false, false, Vec2(x, y), FLOAT_SECONDS);
}
