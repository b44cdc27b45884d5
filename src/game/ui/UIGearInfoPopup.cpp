/*
 * Fills three popups that explain a gear tile, a described item and a mythical machine. Each build
 * function lays out empty widgets and hands them to its popup's Wire, so the later calls can write
 * into them without checking. An opener then shows the popup and passes the item to SetGearItem,
 * Setup or AssignItem, which work out the texts and write them into the wired widgets. For gear
 * the wording is worked out apart from the widgets, in TextsFor, and a boss's rank arrives later
 * through a callback.
 */
#include "game/ui/UIGearInfoPopup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "activities/machines/MythicalBlockController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Numbers.h"
#include "engine/data/Terms.h"
#include "engine/scene/Resources.h"
#include "game/PPSItem.h"
#include "game/PPSItemSaveData.h"
#include "game/RecordsController.h"
#include "game/Struts.h"
#include "game/items/GearItem.h"
#include "online/leaderboards/PFLeaderboard.h"
#include "presentation/audio/AudioManager.h"
#include "progression/SkillEntity.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/trophies/TrophyController.h"
#include "services/backend/Backend.h"
#include "ui/GUIUtil.h"
#include "ui/behaviours/UILayoutBehaviours.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

namespace {

// Levels below `from` give an empty text, which SetGearItem turns into a hidden label. With `from`
// 2, level 1 shows nothing and level 3 shows "Level 3".
std::string LevelText(int32_t level, int32_t from) {
  return level >= from ? "Level " + std::to_string(level) : std::string();
}

// Counts of 0 and 1 both give the plain name; the suffix starts at two, as in "Name x2".
std::string Times(const std::string& name, int32_t level) {
  return level > 1 ? name + " x" + std::to_string(level) : name;
}

// Dereferences the tile's model and item unchecked, relying on TextsFor having tested both. The
// level and effect are totals over the whole equipment chain, not those of this one tile.
UIGearInfoPopup::Texts EquipmentTexts(const GearItem& gear) {
  const PPSItem& item = *gear.ppsItemModel->ppsItem;
  const PPSEquipmentModel* chain = gear.ppsItemModel->parentPPSEquipment;
  const std::string material = Terms::Get(item.gearTierTerm.Name());
  const std::string equipment = chain && chain->ppsEquipmentData ? chain->ppsEquipmentData->NameLocalized() : "";
  const PPSItemSaveData* record = gear.ppsItemModel->ppsItemSaveData;
  // A piece without a save record counts as level 0. With an offset of 0, level 1 gives tier 0 and
  // the name carries no tier word, while level 3 gives tier 2 and puts that tier's name in front.
  const int32_t tier = (record ? record->level : 0) + item.GetOffSetOfBiomeUnlock() - 1;
  UIGearInfoPopup::Texts texts;
  texts.name = tier < 1 ? material + " " + equipment : ItemTiers::GetTierName(tier) + " " + material + " " + equipment;
  const int32_t total = chain ? chain->GetTotalAmountOfLevelsUnlocked() : 0;
  texts.level = LevelText(total, 2);
  texts.effect = GUIUtil::PPS(chain ? chain->GetTotalAmountOfPPSForUnlocked() : 0);
  return texts;
}

// The win count comes from the boss's record, not from the item's saved level. Like
// EquipmentTexts, this needs the model and item that TextsFor has already tested.
UIGearInfoPopup::Texts BossTexts(const GearItem& gear) {
  const std::string& bossName = gear.ppsItemModel->ppsItem->bossRankType;
  const std::optional<BossType> type = ParseEnum<BossType>(bossName);
  const BossData* boss = type ? BossControllerNew::GetBossData(*type) : nullptr;
  const int32_t wins = boss ? RecordsController::GetIntRecord(boss->BossRecord) : 0;
  // A name that matches no boss, a boss without a trophy and a boss never beaten all read as
  // unknown. The test stands before the trophy lookup because that lookup dereferences `boss`.
  if (!boss || !boss->HasTrophy || wins < 1) return {"???", "", ""};
  const TrophyData& trophy = TrophyController::Get(boss->Trophy);
  UIGearInfoPopup::Texts texts;
  texts.name = Terms::Get(trophy.CurrentTrophyLevelData().LevelLocalizePrefix) + " " + Terms::Get(trophy.NameTerm());
  texts.level = std::to_string(wins) + " Wins";
  // The next trophy's requirement is read only when the trophy is not maxed.
  texts.effect = trophy.IsTrophyMaxed()
                     ? "<color=yellow>Max Trophy Earned!</color>"
                     : "Next trophy at " + std::to_string(trophy.NextLevelTrophyData().WinRequirement) + " wins";
  return texts;
}

}  // namespace

// Repeats the model and item tests because the inventory tab calls it directly for a tile's
// corner, without going through TextsFor. Both callers take an empty result as "ask for no rank".
std::string UIGearInfoPopup::BossLeaderboard(const GearItem& gear) {
  if (gear.iType != ItemType::Boss || !gear.ppsItemModel || !gear.ppsItemModel->ppsItem) return "";
  const std::optional<BossType> type = ParseEnum<BossType>(gear.ppsItemModel->ppsItem->bossRankType);
  const BossData* boss = type ? BossControllerNew::GetBossData(*type) : nullptr;
  return boss ? RecordsController::GetLeaderboardForRecord(boss->BossRecord) : "";
}

// The null test here covers the helpers below as well. A missing save record counts as level 0, so
// each kind decides for itself what an unowned item shows.
UIGearInfoPopup::Texts UIGearInfoPopup::TextsFor(const GearItem& gear) {
  if (!gear.ppsItemModel || !gear.ppsItemModel->ppsItem) return {"???", "", ""};
  const PPSItem& item = *gear.ppsItemModel->ppsItem;
  const PPSItemSaveData* record = gear.ppsItemModel->ppsItemSaveData;
  const int32_t level = record ? record->level : 0;
  const std::string name = item.NameLocalized();
  switch (gear.iType) {
    case ItemType::Equipment:
      return EquipmentTexts(gear);
    case ItemType::BiomeSpecific:
      // An unowned item still shows the gain of one level, since the multiplier is at least 1. The
      // product loses its fraction: damage 2.5 at level 3 is 7.5 and shows as 7.
      return {name, LevelText(level, 2),
              "+" + GUIUtil::PPS(std::trunc(item.itemDamage * static_cast<float>(std::max(1, level))))};
    case ItemType::Treasure: {
      // The strength is a fraction, so the result is a percentage: 0.01234 at level 3 gives 3.702,
      // which is shown as 3.7.
      const double share = static_cast<double>(Struts::getTreasureStrength(item.chestTreasure)) * level * 100;
      // Two decimals, halves away from zero.
      const double shown = std::round(share * 100) / 100;
      return {name, LevelText(level, 2), gear.unlocked ? NumberText(shown) + "% PPS" : ""};
    }
    // The count goes into the name, so the level text stays empty and its label is hidden.
    case ItemType::Companion:
      return {Times(name, level), "",
              level >= 1 ? GUIUtil::PPS(Struts::getPPSCompanionStrength(item.companion) * level) : ""};
    // Relics share one title; the boosted skill's name in the effect tells them apart. Without a
    // skill only the number is left.
    case ItemType::Legacy: {
      const SkillEntity* skill = item.skillEntityToBoost.Get();
      return {Terms::Get("ITEMS/LEGACY_RELIC"), "",
              "+" + std::to_string(level) + " " + (skill ? skill->NameLocalized() : std::string())};
    }
    case ItemType::Boss:
      return BossTexts(gear);
    // Levels count only up to the prestige level plus one, and the owned level follows in brackets
    // when it is higher. At prestige 2 the cap is 3, so level 5 reads "Level 3 (5)" and the PPS is
    // that of level 3.
    case ItemType::BossPPSItem: {
      const int32_t cap = PrestigeController::Level() + 1;
      const std::string shown =
          level > cap ? fmt::format("Level {} ({})", cap, level) : "Level " + std::to_string(level);
      return {name, shown, GUIUtil::PPS(item.GetPPSItemValueForLevel(std::min(level, cap)))};
    }
    // The boost is a fraction: 0.05 at level 2 passes 10 to PlusPercent. Whether the effect
    // appears depends on the unlocked flag, not on the level.
    case ItemType::OtherPPSItem:
      return {Times(name, level), "",
              gear.unlocked ? GUIUtil::PlusPercent(item.percentPPSBoost * 100.0 * level) + " PPS" : std::string()};
    // Two levels are in play: the text prints the saved one, while the PPS uses the level the
    // controller counts for PPS.
    case ItemType::MythicalItem: {
      const int32_t counted = MythicalBlockController::GetLevelForMachineForPPS(item);
      return {name, "Level " + std::to_string(level),
              "+" + GUIUtil::PPS(MythicalBlockController::GetPPSForMythicalItem(item, counted))};
    }
    case ItemType::SeasonalItem:
      return {Times(name, level), "",
              level >= 1 ? GUIUtil::PPS(static_cast<double>(item.itemDamage) * level) : std::string()};
    case ItemType::SeasonalTreasure:
      return {Times(name, level), "",
              gear.unlocked ? GUIUtil::PlusPercent(item.percentPPSBoost * 100.0 * level) + " PPS" : std::string()};
    default:
      return {"???", "", ""};
  }
}

// The inventory tab shows the popup before it calls SetGearItem, so nothing here may depend on the
// tile.
void UIGearInfoPopup::Show() {
  UIScreen::Show();
  AudioManager::Play(AudioLabel::DetailPopup, 0);
}

// Sets every part on each call, including those it hides, so a second tile leaves nothing of the
// first behind.
void UIGearInfoPopup::SetGearItem(const GearItem& gear) {
  const Texts texts = TextsFor(gear);
  kit::Literal(texts.name).ShowOn(*nameText);
  kit::Literal(texts.level).ShowOn(*levelText);
  levelText->Object().SetActive(!texts.level.empty());
  kit::Literal(texts.effect).ShowOn(*effectText);
  effectText->Object().SetActive(!texts.effect.empty());
  icon->SetSprite(kit::PictureOf(gear.Img));
  icon->SetColor(Color::White);
  kit::ShowGlow(*itemGlow, gear.Img, gear.shouldGlow ? std::optional(gear.GlowColor) : std::nullopt);
  lockRoot->SetActive(!gear.unlocked);
  // The rank stays hidden until an answer arrives. This must come before the request, or it could
  // hide a rank the callback had already shown.
  leaderboardText->Object().SetActive(false);
  const std::string board = BossLeaderboard(gear);
  // The rank is asked afresh each time; the one entry around the player is the player's own.
  if (!board.empty() && Backend::IsInstalled()) {
    PFLeaderboard::GetCachedLeaderboardAroundPlayer(board, 1, {this, &UIGearInfoPopup::LeaderboardCallback}, true);
  }
}

// A failed read or an empty board leaves the rank hidden. Positions count from zero, so position 0
// is shown as rank 1.
void UIGearInfoPopup::LeaderboardCallback(std::shared_ptr<const Leaderboard> result) {
  if (!leaderboardText) return;
  const bool ranked = result && !result->entries.empty();
  leaderboardText->Object().SetActive(ranked);
  if (ranked) {
    kit::Words("GEAR/POPUP_LEADERBOARD_RANK", {{"NUM", std::to_string(result->entries.front().position + 1)}})
        .ShowOn(*leaderboardText);
  }
}

// Must run before SetGearItem, which dereferences these widgets unchecked. The four labels share a
// type, so swapped arguments would still compile and put texts in the wrong places.
void UIGearInfoPopup::Wire(Image& glow, Image& iconImage, Label& name, Label& level, Label& effect, Label& rank,
                           GameObject& lock) {
  itemGlow = glow;
  icon = iconImage;
  leaderboardText = rank;
  nameText = name;
  levelText = level;
  effectText = effect;
  lockRoot = lock;
}

void UIPPSItemInfoPopup::Show() {
  UIScreen::Show();
  AudioManager::Play(AudioLabel::DetailPopup, 0);
}

// Keeps a pointer to the item, not a copy, so the item has to outlive its use here.
void UIPPSItemInfoPopup::Setup(const PPSItem& ppsItemToSet) {
  ppsItem = &ppsItemToSet;
  kit::Literal(ppsItem->NameLocalized()).ShowOn(*titleText);
  kit::Literal(Terms::Get(ppsItem->popupDescriptionTerm.Name())).ShowOn(*descriptionText);
  image->SetSprite(kit::PictureOf(ppsItem->itemSprite.Name()));
  image->SetColor(Color::White);
  // The boost is a fraction shown as a whole percentage: 0.25 reads "25%", and 0.004 reads "0%".
  const double percent = static_cast<double>(ppsItem->percentPPSBoost) * 100;
  kit::Words("GEAR/POPUP_PPS_VALUE", {{"NUM", fmt::format("{:.0f}%", percent)}}).ShowOn(*valueText);
}

void UIPPSItemInfoPopup::Wire(Image& picture, Label& title, Label& description, Label& value) {
  image = picture;
  titleText = title;
  descriptionText = description;
  valueText = value;
}

void UIMythicalBlockPopup::Show() {
  UIScreen::Show();
  AudioManager::Play(AudioLabel::DetailPopup, 0);
}

// An item not flagged as mythical clears the pointer, and UpdateView then returns without touching
// the widgets.
void UIMythicalBlockPopup::AssignItem(const PPSItem& machine) {
  ppsItem = machine.isMythicalItem ? &machine : nullptr;
  UpdateView();
}

void UIMythicalBlockPopup::UpdateView() {
  if (!ppsItem) return;
  const PPSItem& machine = *ppsItem;
  const int32_t level = MythicalBlockController::GetRawLevelForMachine(machine);
  const int32_t ppsLevel = MythicalBlockController::GetLevelForMachineForPPS(machine);
  // An unowned machine in the inventory has no gain to tell. The empty texts are never seen,
  // because UpdatePresentation hides the gain card at level 0.
  if (IsInventoryPopup && level < 1) {
    UpdatePresentation(0, "", "");
    return;
  }
  // The store tells of the level it sells, the inventory of the one owned.
  const std::string effect = MythicalBlockController::GetEffectValue(machine, IsInventoryPopup ? level : level + 1);
  // The inventory gives the PPS of the level counted for PPS, which is asked for separately from
  // the raw level; the store gives the machine's own damage value as the gain.
  const std::string pps = IsInventoryPopup
                              ? GUIUtil::CompactRate(MythicalBlockController::GetPPSForMythicalItem(machine, ppsLevel))
                              : GUIUtil::Plus(machine.itemDamage);
  UpdatePresentation(level, effect, pps);
}

// Needs `ppsItem` set, which UpdateView ensures. `level` is the owned level in both modes, and the
// store's extra one is added here: owned level 2 reads as 3 in the store. A caller that added it
// too would show one level too many.
void UIMythicalBlockPopup::UpdatePresentation(int32_t level, const std::string& effectValue,
                                              const std::string& ppsValue) {
  const PPSItem& machine = *ppsItem;
  iconImage->SetSprite(kit::PictureOf(machine.itemSprite.Name()));
  iconImage->SetColor(Color::White);
  kit::Literal(machine.NameLocalized()).ShowOn(*nameText);
  kit::Words("MYTHICAL_ITEMS/POPUP_MACHINE_LEVEL", {{"NUM", std::to_string(IsInventoryPopup ? level : level + 1)}})
      .ShowOn(*levelText);
  MythicalPPSItemType type{};
  // `type` is compared only once TypeOf has succeeded, so its initial value never picks the
  // description. This one machine has a fixed description key; the others build theirs from the
  // name key.
  const bool contraption =
      MythicalBlockController::TypeOf(machine, type) && type == MythicalPPSItemType::LegendaryContraptionOfTheEnd;
  kit::Words(contraption ? "MYTHICAL_ITEMS/LEGENDARYCONTRAPTIONOFTHEEND_POPUP_DESCRIPTION"
                         : machine.NameKey() + "_DESCRIPTION")
      .ShowOn(*descriptionText);
  // The store always shows the gain, even for a first purchase at level 0; the inventory shows it
  // from level 1.
  const bool gain = !IsInventoryPopup || level >= 1;
  benefitsDivider->SetActive(gain);
  if (gain) {
    // The PPS phrase is translated first and then placed as a whole into the machine's own
    // sentence.
    kit::Words(machine.NameKey() + "_DELTA",
               {{"NUM", effectValue}, {"DATA", Terms::Get("MYTHICAL_ITEMS/POPUP_PPS", {{"NUM", ppsValue}})}})
        .ShowOn(*deltaText);
  }
  // Runs last because both the new texts and the card's visibility can change the column's height.
  if (descriptionLayout) descriptionLayout->ForceRebuildTargetLayout();
}

// The last parameter has the same name as the field, so the assignment needs `this->`; without it
// the parameter would be assigned to itself.
void UIMythicalBlockPopup::Wire(Image& icon, Label& name, Label& level, Label& description, GameObject& gain,
                                Label& gainText, UILayoutRebuilder& descriptionLayout) {
  this->descriptionLayout = descriptionLayout;
  iconImage = icon;
  nameText = name;
  levelText = level;
  descriptionText = description;
  benefitsDivider = gain;
  deltaText = gainText;
}

namespace {

// Texts and pictures start empty, as the template knows no tile yet; SetGearItem fills them on
// opening.
void BuildGearInfoPopup(GameObject& root) {
  auto& popup = kit::Popup<UIGearInfoPopup>(root, "GEAR/POPUP_TITLE");
  auto body = kit::Column(popup.Body());
  // The picture's place holds the tier glow and, over it, the picture.
  GameObject& place = body.Picture("", Theme::IconSize * 2).Object();
  Image& glow = kit::MakeGlow(place);
  RectOf(glow.Object()).Fill();
  Image& icon = kit::MakePicture(place, "");
  RectOf(icon.Object()).Fill();
  Label& name = body.Heading(kit::Literal(""));
  Label& level = body.Amount(kit::Literal(""), Tone::Picks);
  Label& effect = body.Body(kit::Literal(""), Tone::Go);
  Label& rank = body.Caption(kit::Literal(""), Tone::Picks);
  rank.Object().SetName("LeaderboardRank");
  rank.Object().SetActive(false);
  Label& lock = body.LockedNote("GEAR/POPUP_LOCKED");
  // The note's card, padlock and text together.
  popup.Wire(glow, icon, name, level, effect, rank, *lock.Object().Parent());
}

void BuildPPSItemInfoPopup(GameObject& root) {
  auto& popup = kit::Popup<UIPPSItemInfoPopup>(root, "GEAR/POPUP_TITLE");
  auto body = kit::Column(popup.Body());
  Image& image = body.Picture("", Theme::IconSize * 2);
  Label& title = body.Heading(kit::Literal(""));
  Label& description = body.Body(kit::Literal(""));
  Label& value = body.Amount(kit::Literal(""), Tone::Go);
  popup.Wire(image, title, description, value);
}

// The gain text sits in a card of its own, and the card is what gets wired as `gain`, so hiding it
// takes the frame away with the text.
void BuildMythicalBlockPopup(GameObject& root) {
  auto& popup = kit::Popup<UIMythicalBlockPopup>(root, "MYTHICAL_ITEMS/POPUP_TITLE");
  auto body = kit::Column(popup.Body());
  Image& icon = body.Picture("", Theme::IconSize * 2);
  Label& name = body.Heading(kit::Literal(""));
  Label& level = body.Amount(kit::Literal(""), Tone::Picks);
  Label& description = body.Body(kit::Literal(""));
  auto gain = body.Card();
  gain.Object().SetName("MachineGain");
  Label& gainText = gain.Body(kit::Literal(""), Tone::Go);
  auto& layout = body.Object().AddComponent<UILayoutRebuilder>();
  // The rebuild is aimed at the object that directly holds the description, found through its
  // parent.
  layout.target = RectOf(*description.Object().Parent());
  popup.Wire(icon, name, level, description, gain.Object(), gainText, layout);
}

}  // namespace

// Each key is the prefab location plus the popup's ScreenName, the same name the openers pass to
// Show. The templates have to be registered before a popup is first opened; the inventory tab's
// own registration calls this.
void RegisterGearInfoPopups() {
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIGearInfoPopup::ScreenName, BuildGearInfoPopup);
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIPPSItemInfoPopup::ScreenName, BuildPPSItemInfoPopup);
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIMythicalBlockPopup::ScreenName,
                              BuildMythicalBlockPopup);
}
