/*
 * Shows one ability's level, stats and upgrade price, and passes taps on to the controller, the
 * ability tab or the shard shop. Build lays out the widgets and stores references to them, with
 * their texts still blank. targetAbility must be set before Setup, because UpdateView returns at
 * once without it. UpdateView then pushes the ability's state into the upgrade line, the stat
 * cells and the buttons, and runs again after a successful upgrade. The toggles work apart from
 * that path: they write straight into the saved slot, found by its id.
 */
#include "abilities/ui/UIAbilityInfoPopup.h"

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/ui/AbilityStatLine.h"
#include "abilities/ui/UIAbilityButtonv3.h"
#include "abilities/ui/UIAbilityShardsPopup.h"
#include "abilities/ui/UIAbilityTab.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "events/egghunt/UIFestiveEggPopup.h"
#include "foundation/Localizer.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "presentation/audio/AudioManager.h"
#include "ui/UISimplePopup.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/hud/UIPickCount.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Grid.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

// Two cells side by side take 380, before any gap between them.
constexpr float STAT_CELL_WIDTH = 190;

void ShowIf(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Supplies the percent argument of SetupView for the stat lines. A type not listed here is passed
// as a plain number, so a new percent stat has to be added.
bool IsPercent(AbilityStatType type) {
  return type == AbilityStatType::DamagePercent || type == AbilityStatType::CritPercent ||
         type == AbilityStatType::PPSBoostPercent || type == AbilityStatType::EfficiencyPercent ||
         type == AbilityStatType::MobSpawnPercent;
}

double CurrentPicks() { return GameData::Instance()->currentPicks(); }

}  // namespace

// The upgrade line.

void UIAbilityUpgradeLine::SetTargetAbility(Ability* ability) {
  // Listen works on m_targetAbility, so the old ability has to be let go before the field is
  // overwritten; otherwise its upgrades would go on redrawing this line.
  Listen(false);
  m_targetAbility = ability;
  Listen(true);
  UpdateDisplay();
}

void UIAbilityUpgradeLine::Listen(bool on) {
  if (!m_targetAbility) return;
  // Removing first makes repeated calls harmless: SetTargetAbility and OnEnable may both ask to
  // listen, and a second subscription would redraw twice for one upgrade.
  m_targetAbility->OnAbilityUpgrade -= {this, &UIAbilityUpgradeLine::UpdateDisplay};
  if (on) m_targetAbility->OnAbilityUpgrade += {this, &UIAbilityUpgradeLine::UpdateDisplay};
}

void UIAbilityUpgradeLine::OnEnable() {
  Listen(true);
  UpdateDisplay();
}

void UIAbilityUpgradeLine::OnDisable() { Listen(false); }

std::string UIAbilityUpgradeLine::LevelText(const Ability& ability) {
  std::string text = std::to_string(ability.RawLevel());
  // Buffed and boosted levels are shown as one sum: raw level 5 with 2 buffed and 1 boosted gives
  // "5" followed by a coloured "+3". With neither above zero the raw level stands alone.
  const int32_t bonus = ability.BuffedLevel + ability.BoostedLevel;
  if (ability.BoostedLevel > 0 || ability.BuffedLevel > 0) {
    text += std::string(AbilityStatLine::BOOST_COLOR_CODE) + "+" + std::to_string(bonus) + "</color>";
  }
  return text;
}

// Redraws from the ability's present state and keeps nothing between calls, so it may run at any
// time. Without an ability the line keeps what it last showed. Widgets are optional, apart from
// the bar image inside fillbarImage.
void UIAbilityUpgradeLine::UpdateDisplay() {
  const Ability* ability = m_targetAbility.Get();
  if (!ability) return;
  const AbilityEntity& entity = ability->Entity();
  const bool unlocked = ability->IsUnlocked();
  ShowIf(lockedRoot, !unlocked);
  if (icon) icon->SetSprite(kit::PictureOf(entity.abilityIcon.Name()));
  if (nameLoc) nameLoc->SetTerm(entity.NameKey());
  if (levelText) {
    // A locked ability has no level to show, so the label is hidden and its text left alone.
    levelText->Object().SetActive(unlocked);
    if (unlocked) levelText->SetTerm("ABILITY_UI/Level", {{Localizer::NUM_KEY, LevelText(*ability)}});
  }
  if (descriptionLoc) descriptionLoc->SetTerm(entity.AbilityDescriptionKey());
  if (tierText) {
    tierText->SetTerm(Localizer::GetTermKey(entity.Rarity));
    tierText->SetTextColor(Theme::ReadableOn(ResourceManager::GetColorForRarity(entity.Rarity), Tone::Card));
  }
  const int32_t owned = ability->Quantity();
  const int32_t needed = ability->NextLevelQuantityCost;
  if (fillbarImage) {
    // A cost of zero counts as full, which also avoids dividing by zero. Owning 3 of 12 gives
    // 0.25; 15 of 12 gives 1.25, passed on unclamped.
    const float fill = needed > 0 ? static_cast<float>(owned) / static_cast<float>(needed) : 1;
    fillbarImage->SetBarFillPercent(fill);
    fillbarImage->barImage->SetText(UIAbilityButtonv3::CardsText(owned, needed, true));
  }
  // At the top level there is nothing left to collect for, so the whole shard column goes, not
  // just its bar.
  ShowIf(lineRoot, !ability->IsMaxLevel());
}

// The toggles.

AbilitySlotSaveData* UIAbilityAutoUseToggle::Slot() const {
  // The slot is looked up by id on each use instead of keeping a pointer into the dictionary. Null
  // means no slot was set, the controller is gone or the id is no longer there; callers have to
  // handle it.
  if (slotId.empty() || !AbilityController::IsAlive()) return nullptr;
  auto& slots = AbilityController::Instance()->abilitySaveData().abilitiesEquippedDictionary;
  const auto found = slots.find(slotId);
  return found == slots.end() ? nullptr : &found->second;
}

void UIAbilityAutoUseToggle::Setup(AbilitySlotSaveData* slot) {
  // Clearing the id for a null slot matters as much as hiding the toggle: IsOn then reads false
  // and SetState writes nothing, rather than reaching the slot of an earlier Setup.
  slotId = slot ? slot->abilitySlotID : "";
  if (!slot) {
    Object().SetActive(false);
    return;
  }
  Object().SetActive(priority ? slot->canUsePrioritize : slot->canUseAutoCast);
  RefreshState();
}

bool UIAbilityAutoUseToggle::IsOn() const {
  const AbilitySlotSaveData* slot = Slot();
  return slot && (priority ? slot->priority : slot->isSetToAutoUse);
}

void UIAbilityAutoUseToggle::RefreshState() {
  if (!stateText) return;
  const char* what = priority ? "ABILITY_UI/Priority" : "ABILITY_UI/AutoUse";
  stateText->SetTerm(what, {{"STATE", Terms::Get(IsOn() ? "ABILITY_UI/On" : "ABILITY_UI/Off")}});
}

void UIAbilityAutoUseToggle::SetState(bool state) {
  AbilitySlotSaveData* slot = Slot();
  if (!slot) return;
  (priority ? slot->priority : slot->isSetToAutoUse) = state;
  RefreshState();
  // Signalled after the write, so that whoever listens reads the new flag.
  slot->SignalAbilityUpdate();
}

// The popup.

void UIAbilityInfoPopup::Setup(AbilitySlotSaveData* slot, UIAbilityButtonv3* button) {
  // Stored before UpdateView, which refreshes this button along with the popup. A null slot is
  // allowed and hides both toggles.
  abilityButton = button;
  if (uiAbilityAutoUseToggle) uiAbilityAutoUseToggle->Setup(slot);
  if (uiAbilityPrioritizeAutoUseToggle) uiAbilityPrioritizeAutoUseToggle->Setup(slot);
  UpdateView();
}

AbilityStatLine& UIAbilityInfoPopup::SpawnAbilityStatLine(AbilityStatType type) {
  // An entry whose reference has become empty does not count as found: a new line is built and
  // insert_or_assign puts it in the old one's place.
  if (const auto found = abilityStatLines.find(type); found != abilityStatLines.end() && found->second) {
    return *found->second;
  }
  // The grid is dereferenced unchecked, so Build must have set it before the first stat is asked
  // for.
  GameObject& object = kit::MakePart(*transformToSpawnAbilityEffectLine, "Stat-" + std::string(EnumName(type)));
  auto& background = object.AddComponent<Image>();
  Theme::Paint(background, Theme::Rounded(), Theme::Of(Tone::Card));
  background.SetRaycastTarget(false);
  auto column = kit::Column(object);
  column.Pad(6);
  auto& line = object.AddComponent<AbilityStatLine>();
  line.backgroundImage = background;
  line.abilityStatNameText = column.Caption(kit::Literal(""));
  line.abilityStatValueText = column.Text(kit::Literal(""), TextRole::Heading, Tone::Text);
  abilityStatLines.insert_or_assign(type, line);
  return line;
}

void UIAbilityInfoPopup::UpdateView() {
  Ability* ability = targetAbility.Get();
  if (!ability) return;
  if (abilityLine) abilityLine->SetTargetAbility(ability);
  if (abilityButton) abilityButton->UpdateView();
  bool equipped = false;
  // Sitting in any slot counts as equipped, not just in the one given to Setup, so an ability
  // already in use is not offered again.
  for (const auto& [id, slot] : AbilityController::Instance()->abilitySaveData().abilitiesEquippedDictionary) {
    equipped = equipped || slot.abilityEquipped.Get() == ability;
  }
  // Decides two things: whether the upgrade button is there, and whether the stat lines preview
  // the next level's values.
  const bool cards = ability->HaveCardsToUpgradeUI();
  if (equipButton) equipButton->Object().SetActive(ability->IsUnlocked() && !equipped);
  if (upgradeButton) upgradeButton->Object().SetActive(cards);

  // The configs are copies; their tables must outlive the walk below.
  const AbilityConfig currentLevel = ability->GetAbilityStatsForCurrentLevel();
  const AbilityConfig nextLevel = ability->GetAbilityStatsForNextLevel();
  const auto& current = currentLevel.abilityStatType();
  const auto& next = nextLevel.abilityStatType();
  const bool boosted = ability->BoostedLevel > 0;
  AbilityStatLine& cooldown = SpawnAbilityStatLine(AbilityStatType::Cooldown);
  // The cooldown comes from the entity's base value, not from the level tables, and shows no next
  // value.
  cooldown.SetAsCooldown(ability->Entity().BaseCoolDown, boosted);
  cooldown.SetColor(false);
  // An empty optional keeps "the next level does not list this stat" apart from a listed value of
  // 0.
  const auto nextOf = [&next](AbilityStatType type) {
    const auto found = next.find(type);
    return found == next.end() ? std::optional<float>() : std::optional<float>(found->second);
  };
  // Duration is previewed only if it changes: with the cards there, 10 now and 12 next shows the
  // step, while 10 and 10 shows just the value.
  if (const auto found = current.find(AbilityStatType::Duration); found != current.end()) {
    const float following = nextOf(AbilityStatType::Duration).value_or(0);
    SpawnAbilityStatLine(AbilityStatType::Duration)
        .SetupView(AbilityStatType::Duration, found->second, following, cards && following != found->second, false,
                   boosted);
  } else if (ability->TotalDuration() > 1) {
    // When the table lists no duration, the ability's own total stands in, without a preview. A
    // total of 1 or less gets no line.
    SpawnAbilityStatLine(AbilityStatType::Duration)
        .SetupView(AbilityStatType::Duration, ability->TotalDuration(), 0, false, false, boosted);
  }
  for (const auto& [type, value] : current) {
    // Already handled above; going through it again would overwrite that line under the looser
    // preview rule below.
    if (type == AbilityStatType::Duration) continue;
    const std::optional<float> following = nextOf(type);
    AbilityStatLine& line = SpawnAbilityStatLine(type);
    // Unlike duration, a stat whose value stays the same is still passed as a preview, so 5 now
    // and 5 next both reach the line.
    if (cards && following) {
      line.SetupView(type, value, *following, true, IsPercent(type), boosted);
    } else {
      line.SetupView(type, value, 0, false, IsPercent(type), boosted);
    }
  }
  // Priced from the raw level, so bonus levels do not make the upgrade dearer: raw level 5 with 3
  // bonus levels asks the price of level 6, not 9.
  pickCost = ability->GetPicksCostForLevel(ability->RawLevel() + 1);
  if (pickCostText) {
    pickCostText->SetText(UIPickCount::CreatePicksString(pickCost));
    // The label's parent is the price row from Build, so the caption disappears together with the
    // number at the top level.
    if (GameObject* price = pickCostText->Object().Parent()) price->SetActive(!ability->IsMaxLevel());
  }
  // Has to come after pickCost is set, or the button and colour would follow the previous price.
  ShowAffordability();
  // Compares addresses: the egg appears only if this ability's entity is the very object the
  // manager data holds as the drill.
  ShowIf(HiddenEgg, &ability->Entity() == AbilityManagerData::Instance()->drillAbility.Get());
  ShowIf(stackInfoButton, ability->IsStackableAbility());
  ShowIf(purchaseShardsButton, ability->IsUnlocked() && !ability->IsMaxLevel());
}

// The number of picks can change while the popup is open without any call to UpdateView, so
// affordability is checked again each frame.
void UIAbilityInfoPopup::Update() { ShowAffordability(); }

void UIAbilityInfoPopup::ShowAffordability() {
  // Having exactly the price is enough: 100 picks pay for a cost of 100.
  const bool affordable = pickCost <= CurrentPicks();
  if (upgradeButton) upgradeButton->SetInteractable(affordable);
  if (pickCostText) pickCostText->SetTextColor(Theme::Of(affordable ? Tone::Picks : Tone::Warning));
}

void UIAbilityInfoPopup::OnUpgradeButton() {
  Ability* ability = targetAbility.Get();
  if (!ability) return;
  // The controller's answer decides, not the button's enabled state. On failure only the error
  // sound plays and the views stay as they are.
  if (AbilityController::Instance()->AttemptAbilityUpgrade(*ability)) {
    UpdateView();
    if (parentTab) parentTab->UpdateView();
    AudioManager::Play(AudioLabel::UpgradeAbility, 0);
  } else {
    AudioManager::Play(AudioLabel::GenericError, 0);
  }
}

// Equips nothing itself: the tab is switched to its replacing state first, then the popup closes.
void UIAbilityInfoPopup::OnUseButton() {
  if (parentTab) parentTab->SetState(UIAbilityTab::AbilityTabState::Replacing);
  Remove();
}

void UIAbilityInfoPopup::WhenAbilityShardPurchasePopup() {
  Ability* ability = targetAbility.Get();
  if (!ability) return;
  auto* shop = UIScreenManager::Instance()->Show<UIAbilityShardsPopup>(UIAbilityShardsPopup::ScreenName);
  // The shop also receives this popup, beside the ability. Show may yield null, and then nothing
  // more happens.
  if (shop) shop->Setup(*ability, this);
}

void UIAbilityInfoPopup::Build(GameObject& root) {
  auto& popup = kit::Popup<UIAbilityInfoPopup>(root, "ABILITY_UI/InfoTitle");
  popup.isModal = true;
  auto body = kit::Column(popup.Body());

  // Sits on the root rather than on a row of its own, because its widgets are spread over several
  // parts of the body.
  auto& line = root.AddComponent<UIAbilityUpgradeLine>();
  auto top = body.Row();
  line.icon = top.Picture("ui/plus", Theme::IconSize + 16);
  auto names = top.Column();
  line.nameLoc = names.Heading(kit::Literal(""));
  line.levelText = names.Caption(kit::Literal(""), Tone::Text);
  line.tierText = names.Caption(kit::Literal(""));
  line.descriptionLoc = body.Body(kit::Literal(""));
  auto shards = body.Column();
  line.fillbarImage = UIBarFill::On(shards.Bar(Tone::Picks));
  line.lineRoot = shards.Object();
  // The note's parent is stored, so that hiding it takes away the whole note and not only its
  // words.
  line.lockedRoot = body.LockedNote("ABILITY_UI/LockedHint").Object().Parent();
  popup.abilityLine = line;

  ::Button& stacks = body.Button("UI_POPUP/ANVIL_STACK_INFO_TITLE", {}, Tone::Card, "ui/info");
  stacks.Object().SetName("StackInfo");
  auto& explains = stacks.Object().AddComponent<UISimplePopupHelper>();
  explains.TitleTerm = "UI_POPUP/ANVIL_STACK_INFO_TITLE";
  explains.BodyTerm = "UI_POPUP/ANVIL_STACK_INFO";
  stacks.OnClick += {explains, &UISimplePopupHelper::ShowPopup};
  popup.stackInfoButton = stacks.Object();
  popup.HiddenEgg = AddHiddenEgg(popup.Body(), EasterEggUILocations::DrillInfo).Object();

  auto stats = body.Grid();
  stats.Object().SetName("Stats");
  // Two columns of short lines, narrow enough that two fit the body of a popup on the smallest screen: in one column
  // the lines push the price out of a short window.
  stats.Object().GetComponent<kit::Grid>()->SetCellSize({STAT_CELL_WIDTH, 64});
  popup.transformToSpawnAbilityEffectLine = stats.Object();
  // What the next level costs, with a caption that says so.
  auto price = body.Row();
  price.Object().SetName("UpgradePrice");
  price.Caption("ABILITY_UI/UpgradeCost", Tone::Text);
  popup.pickCostText = price.Text(kit::Literal(""), TextRole::Number, Tone::Picks);

  auto actions = body.Row();
  popup.equipButton = actions.Button("ABILITY_UI/Use", {popup, &UIAbilityInfoPopup::OnUseButton}, Tone::Go);
  popup.equipButton->Object().SetName("UseAbility");
  popup.upgradeButton =
      actions.Button("ABILITY_UI/Upgrade", {popup, &UIAbilityInfoPopup::OnUpgradeButton}, Tone::Picks);
  popup.upgradeButton->Object().SetName("UpgradeAbility");
  ::Button& buy = actions.Button("ABILITY_UI/BuyShards", {popup, &UIAbilityInfoPopup::WhenAbilityShardPurchasePopup},
                                 Tone::Runic, "ui/runic");
  buy.Object().SetName("BuyShards");
  popup.purchaseShardsButton = buy.Object();

  auto toggles = body.Row();
  // False comes first, which puts the auto-use switch before the priority switch.
  for (const bool priority : {false, true}) {
    ::Button& button = toggles.Button(kit::Literal(""), {}, Tone::Card);
    button.Object().SetName(priority ? "PriorityToggle" : "AutoUseToggle");
    auto& own = button.Object().AddComponent<UIAbilityAutoUseToggle>();
    own.priority = priority;
    // Relies on the kit's button having a child named "Caption" with a Label; neither lookup is
    // checked.
    own.stateText = *button.Object().Find("Caption")->GetComponent<Label>();
    // Capturing `own` by reference outlives the loop pass, since it refers to the component itself
    // and not to a local copy.
    button.OnClick += Callback<>(own, [&own] { own.Flip(); });
    (priority ? popup.uiAbilityPrioritizeAutoUseToggle : popup.uiAbilityAutoUseToggle) = own;
  }
}
