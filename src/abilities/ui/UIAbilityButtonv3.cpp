/*
 * Lays out the cards of the ability tab and turns taps on them into popups or a change of
 * equipment. `Build` makes a card, `SetTargetAbility` and `OnActivate` bind it, and `UpdateView`
 * redraws it from the ability's present figures. Equipping takes two taps: the first opens the
 * info popup and records its card in the tab, and the second, on a slot's card while the tab is
 * replacing, reads that record and swaps the two. Slot records are looked up by id at each use,
 * and the slot's equip event keeps the auto-use ring current.
 */
#include "abilities/ui/UIAbilityButtonv3.h"

#include "abilities/AbilityController.h"
#include "abilities/AbilitySaveData.h"
#include "abilities/ui/UIAbilityCooldownView.h"
#include "abilities/ui/UIAbilityInfoPopup.h"
#include "abilities/ui/UIAbilityTab.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "progression/skills/SkillController.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "ui/GUIUtil.h"
#include "ui/UISimplePopup.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

void ShowIf(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

constexpr int ERRORS_BEFORE_EXPLAINING = 6;
constexpr float WOBBLE_DEGREES = 4;
constexpr double WOBBLE_SECONDS = 0.12;
constexpr float DISABLED_COVER_ALPHA = 0.6f;
/// The padlock of a locked ability, as a share of its picture.
constexpr float LOCK_SHARE = 0.6f;
/// A card's height, and the room between its edge and its picture.
constexpr float CARD_HEIGHT = Theme::CellSize + 40, CARD_PAD = 6;
/// How far the count of cards, and the clock that takes its place, reach past each side of the picture.
constexpr float STRIP_OVERHANG = (Theme::CellSize + 12 - Theme::IconSize) / 2;

// Also false when the skill table has no such skill.
bool CanSwapInUse() {
  const SkillEntity* swap = SkillControllerManagerData::Instance()->AbilitySwapEnable();
  return swap && SkillController::IsSkillUnlocked(*swap);
}

}  // namespace

// Leaves the card's own picture and bar as they are; follow it with `UpdateView`, as
// `SwapForAbility` does.
void UIAbilityButtonv3::SetTargetAbility(Ability* ability) {
  m_targetAbility = ability;
  if (cooldownView) cooldownView->SetTargetAbility(ability);
}

// None for a list button's empty id, for an id without a record and once the controller is gone.
// The last case matters to `OnDestroy`, which comes through here and may run during shutdown. The
// pointer leads into the equipped dictionary itself, so use it at once and do not store it.
AbilitySlotSaveData* UIAbilityButtonv3::currentAbilitySlotSaveData() const {
  if (currentAbilitySlotID.empty() || !AbilityController::IsAlive()) return nullptr;
  auto& slots = AbilityController::Instance()->abilitySaveData().abilitiesEquippedDictionary;
  const auto found = slots.find(currentAbilitySlotID);
  return found == slots.end() ? nullptr : &found->second;
}

void UIAbilityButtonv3::ListenToSlot(bool on) {
  AbilitySlotSaveData* slot = currentAbilitySlotSaveData();
  if (!slot) return;
  // Removing before adding keeps a single subscription when the button is bound to the same slot
  // again.
  slot->OnAbilityEquipped -= {this, &UIAbilityButtonv3::RefreshAutoUseState};
  if (on) slot->OnAbilityEquipped += {this, &UIAbilityButtonv3::RefreshAutoUseState};
}

void UIAbilityButtonv3::OnActivate(AbilitySlotSaveData* slot) {
  // Must come before the id changes, since `ListenToSlot` finds the record through
  // `currentAbilitySlotID`; afterwards the handler would stay on the former slot.
  ListenToSlot(false);
  currentAbilitySlotID = slot ? slot->abilitySlotID : "";
  if (disableColor) disableColor->SetColor(disableColor->GetColor().WithAlpha(0));
  if (icon) icon->Object().GetTransform().SetLocalScale(Vec3(1));
  UpdateView();
  ListenToSlot(true);
  RefreshAutoUseState();
}

void UIAbilityButtonv3::OnDestroy() { ListenToSlot(false); }

// The flag belongs to the slot and not to the ability, so a list button, which has no slot, hides
// the ring.
void UIAbilityButtonv3::RefreshAutoUseState() {
  const AbilitySlotSaveData* slot = currentAbilitySlotSaveData();
  ShowIf(autoUseIndicator, slot && slot->isSetToAutoUse);
}

kit::Words UIAbilityButtonv3::CardsText(int32_t owned, int32_t needed, bool roomy) {
  const std::vector<std::pair<std::string, std::string>> numbers{{"NUM", GUIUtil::Amount(owned)},
                                                                 {"MAX", GUIUtil::Amount(needed)}};
  // Equal counts already read as ready: 5 of 5 takes this line, 3 of 5 the one below.
  if (owned >= needed) return kit::Words(roomy ? "ABILITY_UI/CardsEnough" : "ABILITY_UI/CardsReady", numbers);
  return kit::Words(roomy ? "ABILITY_UI/CardsToLevel" : "ABILITY_UI/CardsOfNext", numbers);
}

void UIAbilityButtonv3::UpdateView() {
  const Ability* ability = m_targetAbility.Get();
  // The same button may have shown an ability before, so its marks are switched off here one by
  // one before the early return.
  if (!ability) {
    ShowIf(fillRoot, false);
    ShowIf(comingSoonRoot, false);
    ShowIf(lockRoot, false);
    for (const auto& mark : newMessageRoot) ShowIf(mark, false);
    if (icon) icon->SetSprite(kit::PictureOf(emptySpriteIcon));
    if (nameText) nameText->SetText("");
    return;
  }
  const AbilityEntity& entity = ability->Entity();
  if (icon) icon->SetSprite(kit::PictureOf(entity.abilityIcon.Name()));
  if (nameText) nameText->SetTerm(entity.NameKey());
  const int32_t owned = ability->Quantity();
  const int32_t needed = ability->NextLevelQuantityCost;
  const std::string progress = GUIUtil::OutOf(owned, needed);
  if (upgradeAmountText) upgradeAmountText->SetText(progress);
  if (fillbarImage) {
    // A cost of 0 shows a full bar instead of dividing by zero; 3 cards of 5 fill it to 0.6.
    fillbarImage->SetBarFillPercent(needed > 0 ? static_cast<float>(owned) / static_cast<float>(needed) : 1);
    fillbarImage->barImage->SetText(CardsText(owned, needed, false));
  }
  const bool unlocked = ability->IsUnlocked();
  // Bar, padlock and coming-soon mark exclude one another: coming soon rules out the other two,
  // and the bar needs an unlocked ability where the padlock needs a locked one. At the top level
  // the bar goes as well.
  ShowIf(fillRoot, !entity.IsComingSoon && !ability->IsMaxLevel() && unlocked);
  for (const auto& mark : newMessageRoot) ShowIf(mark, ability->isNew() && unlocked);
  ShowIf(lockRoot, !entity.IsComingSoon && !unlocked);
  ShowIf(comingSoonRoot, entity.IsComingSoon);
}

void UIAbilityButtonv3::DelayUpdateView(float delay) {
  Tweens::Call(*this, delay, {this, &UIAbilityButtonv3::UpdateView});
}

void UIAbilityButtonv3::OnButtonClick() {
  UIAbilityTab* tab = parentTab.Get();
  if (!tab) return;
  Ability* ability = m_targetAbility.Get();
  if (tab->state() != UIAbilityTab::AbilityTabState::Replacing) {
    if (!ability) {
      UISimplePopup::CreatePopup("UI_POPUP/ABILITY_NOTHING_TITLE", "UI_POPUP/ABILITY_NOTHING_BODY", true);
      return;
    }
    if (ability->Entity().IsComingSoon) {
      UISimplePopup::CreatePopup("UI_POPUP/COMING_SOON_TITLE", "UI_POPUP/COMING_SOON_BODY_ABILITY", false);
      return;
    }
    if (ability->isNew()) {
      // Opening the popup counts as having seen the ability, and the redraw takes the mark off. An
      // ability that is coming soon has returned above and keeps its flag.
      ability->SetIsNew(false);
      UpdateView();
    }
    auto* popup = UIScreenManager::Instance()->Show<UIAbilityInfoPopup>(UIAbilityInfoPopup::ScreenName);
    if (!popup) return;
    popup->targetAbility = ability;
    popup->parentTab = *tab;
    // `Equip` later runs on the slot's card and reads the chosen ability from this button, then
    // hands it the displaced one.
    tab->replacingAbilityButton = *this;
    popup->UpdateView();
    AbilitySlotSaveData* holding = nullptr;
    // Only an unlocked slot counts as holding the ability. If there is none, `holding` stays null
    // and is passed on that way.
    for (auto& [id, slot] : AbilityController::Instance()->abilitySaveData().abilitiesEquippedDictionary) {
      if (slot.isUnlocked && slot.abilityEquipped.Get() == ability) holding = &slot;
    }
    popup->Setup(holding, this);
    return;
  }
  // A list button has no slot record, so it ignores taps while the tab is replacing.
  if (AbilitySlotSaveData* slot = currentAbilitySlotSaveData()) Equip(*slot);
}

void UIAbilityButtonv3::Equip(AbilitySlotSaveData& slot) {
  // Dereferenced without a check because `OnButtonClick` has already returned if there is no tab.
  UIAbilityTab& tab = *parentTab;
  UIAbilityButtonv3* chosenButton = tab.replacingAbilityButton.Get();
  Ability* chosen = chosenButton ? chosenButton->targetAbility() : nullptr;
  // Leaves the tab replacing, whereas the refusals below put it back to normal.
  if (!chosen) return;
  if (!chosen->IsUnlocked()) {
    UISimplePopup::CreatePopup("UI_POPUP/ABILITY_LOCKED_TITLE", "UI_POPUP/ABILITY_LOCKED_BODY", true);
    tab.SetState(UIAbilityTab::AbilityTabState::Normal);
    return;
  }
  // Read before the equip, since the displaced ability is still needed afterwards for the chosen
  // card. An empty slot skips the cooldown rules below.
  Ability* held = slot.abilityEquipped.Get();
  if (held) {
    const AbilityState state = held->CurrentAbilityState();
    const bool busy = state == AbilityState::OnCoolDown || state == AbilityState::InUse;
    // A held ability that is cooling down or running needs the swap skill, whatever the state of
    // the chosen one. If the held one is idle, the chosen one must have less than 1 left on its
    // cooldown: with 30 left and no skill the swap is refused, with 0 it goes through.
    const bool allowed = busy ? CanSwapInUse() : chosen->CoolDown() < 1 || CanSwapInUse();
    if (!allowed) {
      UISimplePopup::CreatePopup("UI_POPUP/ABILITY_EQUIP_COOLDOWN_TITLE", "UI_POPUP/ABILITY_EQUIP_COOLDOWN_BODY", true);
      tab.SetState(UIAbilityTab::AbilityTabState::Normal);
      return;
    }
  }
  AbilityController::Instance()->EquipAbility(chosen, held, slot.abilitySlotID);
  // Comes before the swaps because `SetNormalState` cancels a card's tweens, so a card given that
  // look afterwards would lose its pulse.
  tab.SetState(UIAbilityTab::AbilityTabState::Normal);
  // If the slot was empty, `held` is none and the chosen card hides, its ability having moved to
  // the slot. Otherwise that card now shows the displaced ability.
  chosenButton->SwapForAbility(held);
  SwapForAbility(chosen);
}

void UIAbilityButtonv3::OnErrorClick() {
  // Counts before comparing: calls 1 to 5 return here, and the 6th resets the count and shows the
  // popup.
  if (++s_errorCount < ERRORS_BEFORE_EXPLAINING) return;
  s_errorCount = 0;
  UISimplePopup::CreatePopup("UI_POPUP/ABILITY_LOCKED_TITLE", "UI_POPUP/ABILITY_LOCKED_BODY", true);
}

// The looks of the tab's states.

void UIAbilityButtonv3::StopAnimations() {
  // Cancelling a tween does not rewind it, so tilt and scale are put back by hand; a wobble
  // stopped at 3 degrees would otherwise leave the card crooked.
  Tweens::CancelAll(Object());
  Object().GetTransform().SetLocalEulerAngles(Vec3(0));
  Object().GetTransform().SetLocalScale(Vec3(1));
  wobbling = false;
}

void UIAbilityButtonv3::SwapForAbility(Ability* ability) {
  if (!ability) {
    Object().SetActive(false);
    return;
  }
  SetTargetAbility(ability);
  UpdateView();
  // Has to run before the pulse starts, as it would cancel that tween too.
  StopAnimations();
  Transform& transform = Object().GetTransform();
  Tweens::Number(Object(), 0, 1, 0.3, [&transform](float k) {
    // Half a sine wave: scale 1 at k = 0, 1.25 at k = 0.5 and 1 again at k = 1. The ease-out
    // passes k = 0.5 about 0.06 s in, so the card swells fast and settles slowly.
    transform.SetLocalScale(Vec3(1 + 0.25f * std::sin(k * 3.14159265f)));
  }).Ease(Ease::OutCubic);
}

void UIAbilityButtonv3::SetWobbleState() {
  if (!IsActiveAndEnabled() || !Object().ActiveInHierarchy()) return;
  const Ability* ability = m_targetAbility.Get();
  // Returns before `StopAnimations`, so a card that does not qualify keeps the look it has.
  if (ability && !(ability->IsUnlocked() && ability->CoolDown() < 1)) return;
  StopAnimations();
  wobbling = true;
  Transform& transform = Object().GetTransform();
  // One sweep from -4 to 4 degrees takes 0.12 s and the ping-pong brings it back, so a full swing
  // lasts 0.24 s.
  Tweens::Number(Object(), -WOBBLE_DEGREES, WOBBLE_DEGREES, WOBBLE_SECONDS, [&transform](float angle) {
    transform.SetLocalEulerAngles(Vec3(0, 0, angle));
  }).PingPong();
}

void UIAbilityButtonv3::SetNormalState() {
  if (!IsActiveAndEnabled() || !Object().ActiveInHierarchy()) return;
  StopAnimations();
  disabledLook = false;
  if (disableColor) disableColor->SetColor(disableColor->GetColor().WithAlpha(0));
}

void UIAbilityButtonv3::SetDisabledState() {
  if (!IsActiveAndEnabled() || !Object().ActiveInHierarchy()) return;
  StopAnimations();
  disabledLook = true;
  // Changes the alpha alone, so the cover keeps its colour and the other looks can clear it with
  // an alpha of 0.
  if (disableColor) disableColor->SetColor(disableColor->GetColor().WithAlpha(DISABLED_COVER_ALPHA));
}

// The same reset as `SetNormalState` but without the check for being active, so it also reaches a
// hidden card.
void UIAbilityButtonv3::SetStartState() {
  StopAnimations();
  disabledLook = false;
  if (disableColor) disableColor->SetColor(disableColor->GetColor().WithAlpha(0));
}

void UIAbilityButtonv3::Build(GameObject& root) {
  auto& face = root.AddComponent<Image>();
  Theme::Paint(face, Theme::Rounded(), Theme::Of(Tone::Card));
  auto& tap = root.AddComponent<::Button>();
  // As tall in the equipped row as in the collection's grid, whose cells are a card's width and a line of name more:
  // a taller slot only adds empty room under its name, which sideways pushes the slots out of the short list with
  // the collection's first row.
  kit::Fix(root, Vec2(Theme::CellSize + 24, CARD_HEIGHT), Vec2(0));
  auto& button = root.AddComponent<UIAbilityButtonv3>();
  // The lambda holds a reference to the component, which sits on the same object as the tap
  // button.
  tap.OnClick += Callback<>(button, [&button] { button.OnButtonClick(); });
  button.emptySpriteIcon = "ui/plus";

  GameObject& content = kit::MakePart(root, "Face");
  RectOf(content).Fill();
  auto column = kit::Column(content);
  // A card's inset at its sides, where a long name such as "Picks Potion" would otherwise run to the edges.
  column.PadAsCard(CARD_PAD);
  Image& icon = column.Picture("ui/plus", Theme::IconSize);
  icon.Object().SetName("Icon");
  button.icon = icon;
  // Two short lines at most: "Elixir of Everything" is the longest name.
  TextStyle nameStyle = Theme::Text(TextRole::Caption, Tone::Text);
  nameStyle.autoSize = true;
  // With the role's own size as the ceiling, automatic sizing can shrink a long name but not
  // enlarge a short one.
  nameStyle.maxSize = nameStyle.size;
  Label& name = column.Text(kit::Literal(""), TextRole::Caption, Tone::Text);
  name.SetStyle(nameStyle);
  name.Object().SetName("Name");
  kit::Fix(name.Object(), {-1, 42}, {1, 0});
  button.nameText = name;
  // The count of cards lies over the foot of the picture, where a locked ability's padlock sits: under the name it
  // would overrun a card, as tall in the equipped row as in the collection's cells.
  GameObject& shards = kit::MakePart(icon.Object(), "Shards");
  RectOf(shards).SetAnchors({0.5f, 0}, {0.5f, 0});
  RectOf(shards).SetPivot({0.5f, 0});
  // Comes to `CellSize` + 12 against the card's `CellSize` + 24, which leaves 6 at each side, the
  // same as `CARD_PAD`.
  RectOf(shards).SetSizeDelta({Theme::IconSize + 2 * STRIP_OVERHANG, Theme::BarHeight});
  RectOf(shards).SetAnchoredPosition(Vec2(0));
  auto fill = kit::Column(shards);
  kit::Bar& bar = fill.Bar(Tone::Picks);
  button.fillbarImage = UIBarFill::On(bar);
  button.fillRoot = shards;

  // The padlock sits on the picture, low in it, so that the picture shows what is locked and the name stays readable.
  GameObject& lock = kit::MakePart(icon.Object(), "Lock");
  RectOf(lock).SetAnchors({0.5f, 0}, {0.5f, 0});
  RectOf(lock).SetPivot({0.5f, 0});
  RectOf(lock).SetSizeDelta(Vec2(Theme::IconSize * LOCK_SHARE));
  RectOf(lock).SetAnchoredPosition(Vec2(0));
  Image& padlock = lock.AddComponent<Image>();
  padlock.SetSprite(kit::PictureOf("ui/lock"));
  padlock.SetPreserveAspect(true);
  // Marks laid over the card take no raycasts, so that a tap on them still reaches the button on
  // the root.
  padlock.SetRaycastTarget(false);
  button.lockRoot = lock;

  GameObject& soon = kit::MakePart(root, "Soon");
  RectOf(soon).Fill(4);
  kit::MakeLabel(soon, "Text", "ABILITY_UI/ComingSoon", Theme::OnWorld(TextRole::Caption));
  RectOf(soon.Child(0)).Fill();
  button.comingSoonRoot = soon;

  GameObject& fresh = kit::MakePart(root, "New");
  RectTransform& corner = RectOf(fresh);
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetSizeDelta(Vec2(Theme::BadgeSize));
  corner.SetAnchoredPosition(Vec2(-6, -6));
  auto& dot = fresh.AddComponent<Image>();
  Theme::Paint(dot, Theme::Disc(), Theme::Of(Tone::Warning));
  dot.SetRaycastTarget(false);
  button.newMessageRoot.emplace_back(fresh);

  UIAbilityCooldownView& view = UIAbilityCooldownView::Build(root);
  button.cooldownView = view;
  // While the ability cools down or runs, its discs lie over the picture alone and the name under it stays whole. The
  // clock takes the place of the count of cards at the picture's foot, on a strip of its own that hides the count,
  // and the caption that says what it counts down to stands over the picture, above the strip.
  for (GameObject* state : {view.cooldownRoot.Get(), view.inUseRoot.Get()}) {
    state->SetParent(&icon.Object(), false);
    RectOf(*state).Fill();
    // Removes the inset the view gives its discs. `true` takes in inactive children, which is
    // needed because both roots start hidden. The strips must be made after this loop, or their
    // images would be stretched over the picture as well.
    for (Image* disc : state->GetComponentsInChildren<Image>(true)) RectOf(disc->Object()).Fill();
  }
  // Looked up by the name given in `UIAbilityCooldownView::Build`; if it is renamed there, this
  // placement is skipped silently.
  if (GameObject* caption = view.cooldownRoot->Find("ReadyIn")) {
    RectOf(*caption).SetAnchors(Vec2(0), Vec2(1));
    RectOf(*caption).SetOffsetMin({-STRIP_OVERHANG, Theme::BarHeight});
    RectOf(*caption).SetOffsetMax({STRIP_OVERHANG, 0});
  }
  const auto strip = [](GameObject& state) -> GameObject& {
    GameObject& band = kit::MakePart(state, "Strip");
    RectOf(band).SetAnchors({0.5f, 0}, {0.5f, 0});
    RectOf(band).SetPivot({0.5f, 0});
    RectOf(band).SetSizeDelta({Theme::IconSize + 2 * STRIP_OVERHANG, Theme::BarHeight});
    RectOf(band).SetAnchoredPosition(Vec2(0));
    auto& back = band.AddComponent<Image>();
    Theme::Paint(back, Theme::Rounded(), Theme::Of(Tone::Ink));
    back.SetRaycastTarget(false);
    return band;
  };
  // The cooldown view hides the count through this group's alpha, while `UpdateView` switches
  // `fillRoot` itself on and off, so neither undoes the other.
  view.underClock = button.fillRoot->AddComponent<CanvasGroup>();
  GameObject& coolingStrip = strip(*view.cooldownRoot);
  GameObject& runningStrip = strip(*view.inUseRoot);
  // Both cooldown clocks can share a strip because the view shows one of them at a time.
  for (const auto& [clock, band] :
       {std::pair{view.cooldownText.Get(), &coolingStrip}, std::pair{view.cooldownTextBigDigit.Get(), &coolingStrip},
        std::pair{view.durationText.Get(), &runningStrip}}) {
    if (!clock) continue;
    clock->Object().SetParent(band, false);
    RectOf(clock->Object()).Fill();
    TextStyle fitted = clock->Style();
    fitted.autoSize = true;
    fitted.maxSize = fitted.size;
    fitted.minSize = Theme::SmallestText;
    clock->SetStyle(fitted);
  }

  GameObject& ring = kit::MakePart(root, "AutoUse");
  // The negative inset puts the ring 3 units outside the card's edge.
  RectOf(ring).Fill(-3);
  auto& outline = ring.AddComponent<Image>();
  Theme::Paint(outline, Theme::Ring(), Theme::Of(Tone::Energy));
  outline.SetRaycastTarget(false);
  ring.SetActive(false);
  button.autoUseIndicator = ring;

  GameObject& cover = kit::MakePart(root, "Cover");
  RectOf(cover).Fill();
  auto& grey = cover.AddComponent<Image>();
  Theme::Paint(grey, Theme::Rounded(), Theme::Of(Tone::Ink).WithAlpha(0));
  grey.SetRaycastTarget(false);
  button.disableColor = grey;
}
