#include "chests_bosses/chests/ui/UIChestStoreTab.h"

#include <algorithm>
#include <string>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestDiscoverController.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ui/UIChestController.h"
#include "chests_bosses/chests/ui/UIChestInfoPopup.h"
#include "chests_bosses/chests/ui/UIChestWidget.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/scene/GameObject.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "game/GameLogicFlags.h"
#include "mining/wall/BlockLevelManager.h"
#include "progression/skills/SkillController.h"
#include "tutorials/FTETutorial_7.h"
#include "tutorials/TutorialController.h"
#include "tutorials/UITutorialManager.h"
#include "ui/GUIUtil.h"
#include "ui/UIScreenManager.h"
#include "ui/gates/UIFeatureGates.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/widgets/UITextCountdownHelper.h"

std::string UIChestStoreTab::ProgressText(int32_t progress, int32_t goal) {
  return GUIUtil::OutOf(std::clamp(progress, 0, std::max(goal, 0)), goal);
}

void UIChestStoreTab::UpdateBlockProgress() {
  const ChestDiscoverController* discover = ChestDiscoverController::Instance().Get();
  const int32_t goal = discover ? discover->wallBrokenRequired() : 0;
  if (blockProgressCount)
    blockProgressCount->SetText(ProgressText(ChestDiscoverController::wallBrokenProgress(), goal));
}

void UIChestStoreTab::UpdateView() {
  CheckForSeasonalUpdate();
  UpdateBlockProgress();
}

void UIChestStoreTab::CheckForSeasonalUpdate() {
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  if (!season || !freeChestSeasonalImage || !TutorialController::ShouldOpenNormalChests()) return;
  // The picture marks a season whose free chest is one of its own.
  const bool ownFreeChest = ChestController::FreeChestSizeForSeason(season) != nullptr;
  freeChestSeasonalImage->Object().SetActive(ownFreeChest);
  if (ownFreeChest) freeChestSeasonalImage->SetSprite(kit::PictureOf(season->seasonIcon.Name()));
  if (seasonCountdown && seasonCountdown->seasonEntity != season) {
    seasonCountdown->seasonEntity = season;
    seasonCountdown->StartCountDown();
    seasonCountdown->CalculateTimeRemaining();
  }
}

void UIChestStoreTab::OnBlockBreak(const BlockData* /*block*/) { UpdateBlockProgress(); }

void UIChestStoreTab::Activate() {
  UISubcanvas::Activate();
  UpdateView();
  if (chestHolder) chestHolder->Activate();
  if (BlockLevelManager* wall = BlockLevelManager::Instance().Get()) {
    wall->OnBlockBreak -= {this, &UIChestStoreTab::OnBlockBreak};
    wall->OnBlockBreak += {this, &UIChestStoreTab::OnBlockBreak};
  }
  const Callback<const SkillEntity&> skills = {this, &UIChestStoreTab::SkillUpdatedCallUpdate};
  SkillController::SkillLevelChanged -= skills;
  SkillController::SkillLevelChanged += skills;
  SkillController::SkillLevelChangedComplete -= skills;
  SkillController::SkillLevelChangedComplete += skills;
  // The tab slides in first; the chest tutorial's finger comes once it stands still.
  Invoke({this, &UIChestStoreTab::PointTheChestTutorial}, 0.5);
  for (const Ref<UISeasonGate>& gate : seasonGates) {
    if (gate) gate->SetupEventSubs();
  }
  const bool discovery = TutorialController::ChestDiscoveryEnabled();
  for (auto& overlay : LockedOverlays) {
    if (overlay) overlay->SetActive(!discovery);
  }
  for (auto& part : discoveryParts) {
    if (part) part->SetActive(discovery);
  }
}

void UIChestStoreTab::PointTheChestTutorial() {
  if (!IsActiveAndEnabled()) return;
  FTETutorial_7* tutorial =
      UITutorialManager::IsAlive() ? UITutorialManager::Instance()->Current<FTETutorial_7>() : nullptr;
  if (!tutorial) return;
  GameObject* spot = freeChestWidget ? freeChestWidget->GetFingerLoc() : nullptr;
  if (!spot && freeChestWidget) spot = &freeChestWidget->Object();
  tutorial->OnOpenChestMenu(spot);
}

void UIChestStoreTab::Deactivate() {
  if (GameLogicFlags::IsQuitting) return;
  UISubcanvas::Deactivate();
  if (UITutorialManager::IsAlive()) {
    if (FTETutorial_7* tutorial = UITutorialManager::Instance()->Current<FTETutorial_7>()) tutorial->OnCloseChestMenu();
  }
  if (chestHolder) chestHolder->Deactivate();
  if (BlockLevelManager* wall = BlockLevelManager::Instance().Get())
    wall->OnBlockBreak -= {this, &UIChestStoreTab::OnBlockBreak};
  const Callback<const SkillEntity&> skills = {this, &UIChestStoreTab::SkillUpdatedCallUpdate};
  SkillController::SkillLevelChanged -= skills;
  SkillController::SkillLevelChangedComplete -= skills;
}

void UIChestStoreTab::SkillUpdatedCallUpdate(const SkillEntity& /*skill*/) {
  UpdateBlockProgress();
  if (chestHolder) chestHolder->UpdateView();
}

void UIChestStoreTab::ShowConfirmBuyPopup(ChestEntity& chest) {
  if (auto* popup = UIScreenManager::Instance()->Show<UIChestInfoPopup>(UIChestInfoPopup::ScreenName))
    popup->SetIAPChestSize(chest);
}

namespace {

/// The free chest's card, beside the count of blocks to the next chest.
constexpr float FREE_CHEST_WIDTH = 2 * Theme::CellSize;

/// The premium chests, each with its picture, short name and runic price.
void BuildChestsOnSale(kit::Stack& content) {
  const ChestManagerData& config = *ChestManagerData::Instance();
  auto row = content.Row();
  for (const auto& ref : config.chestsOnSale) {
    ChestEntity* chest = ref.Get();
    if (!chest) continue;
    auto cell = row.Column();
    cell.Picture(chest->chestSprite.Name(), Theme::IconSize * 0.9f);
    // On one line, a little smaller where a name is long, so that every card's price stands at the same height.
    Label& name = cell.Caption(chest->ShortNameKey(), Tone::Text);
    TextStyle oneLine = name.Style();
    oneLine.wrap = false;
    oneLine.autoSize = true;
    oneLine.minSize = Theme::SmallestText;
    oneLine.maxSize = oneLine.size;
    name.SetStyle(oneLine);
    const int32_t price = ChestController::GetRunicCostForIAPChestSize(chest);
    kit::PriceButton& buy =
        cell.PriceButton(kit::Literal(""), {cell.Object(), [chest] { UIChestStoreTab::ShowConfirmBuyPopup(*chest); }});
    buy.Object().SetName("Buy-" + chest->id);
    buy.SetPrice("ui/runic", static_cast<double>(price));
    buy.SetCanPay([price] { return RunicDust::IsAlive() && RunicDust::Instance()->GetCount() >= price; });
  }
}

/// A line under the free chest that shows only during a seasonal event: the season's picture and how long it runs.
GameObject& SeasonalRow(kit::Stack& content) {
  kit::Stack row = content.Row();
  row.Object().SetName("SeasonalRow");
  row.Picture({}, Theme::IconSize / 2).Object().SetName("SeasonIcon");
  Label& ends = row.Caption("CHEST_OPEN/SEASON_ENDS", Tone::Picks);
  ends.Object().SetName("SeasonEnds");
  auto& countdown = ends.Object().AddComponent<UIEventTextCountdownHelper>();
  countdown.CountdownText = ends;
  countdown.shouldUseTimeParam = true;
  countdown.hideSeconds = true;
  countdown.NotCompleteTerm = "CHEST_OPEN/SEASON_ENDS";
  countdown.CompleteTerm = "CHEST_OPEN/SEASON_OVER";
  row.Object().AddComponent<UISeasonGate>().activeInAnySeason = true;
  return row.Object();
}

}  // namespace

void UIChestStoreTab::Build(GameObject& panel) {
  GameObject& holder = kit::MakePart(panel, "ChestTab");
  RectOf(holder).Fill();
  // Scrolls where the screen is short, sideways, rather than squeezing the slots, the count and the chests on sale.
  auto content = kit::Column(holder).Scroll();
  content.Heading("CHEST_OPEN/YOUR_CHESTS");
  UIChestController& bar = UIChestController::Build(content.Object());
  // The count and the free chest share a line, the count taking what the chest leaves: one under the other they stood
  // too tall for the menus' column sideways, which opened on the free chest cut at its foot.
  auto line = content.Row();
  line.Object().SetName("NextChests");
  const auto fill = [](GameObject& part) {
    auto& element = part.GetOrAddComponent<LayoutElement>();
    element.SetFlexibleWidth(1);
    element.SetFlexibleHeight(1);
    // As tall as the chest beside it, with its words in the middle.
    if (auto* column = part.GetComponent<VerticalLayoutGroup>()) column->SetChildAlignment(Alignment::MiddleCenter);
  };
  auto card = line.Card();
  fill(card.Object());
  card.Caption("CHEST_OPEN/BLOCKS_TO_NEXT");
  Label& progress = card.Amount(kit::Literal(""));
  // On one line, a little smaller where the column is narrow.
  TextStyle oneLine = progress.Style();
  oneLine.wrap = false;
  oneLine.autoSize = true;
  oneLine.maxSize = oneLine.size;
  oneLine.minSize = Theme::Text(TextRole::Heading).size;
  progress.SetStyle(oneLine);
  // Until chests can be found the count stands still, so a note of what opens it takes its place.
  GameObject& lock = *line.LockedNote("CHEST_OPEN/FIND_LOCKED").Object().Parent();
  lock.SetName("Locked");
  fill(lock);
  lock.SetActive(false);
  UIChestWidget& free = UIChestWidget::Build(line.Object(), true);
  // Wide enough for a chest's name and its countdown ("Unlocks in 3:58:26") each on a line.
  if (auto* width = free.Object().GetComponent<LayoutElement>()) {
    width->SetMinWidth(FREE_CHEST_WIDTH);
    width->SetPreferredWidth(FREE_CHEST_WIDTH);
  }
  bar.freeChestWidgets.emplace_back(free);
  GameObject& seasonal = SeasonalRow(content);
  BuildChestsOnSale(content);
  // Wired while inactive, so that the first activation finds the bar.
  holder.SetActive(false);
  auto& tab = holder.AddComponent<UIChestStoreTab>();
  tab.SetActivateOnEnable = true;
  tab.blockProgressCount = progress;
  tab.chestHolder = bar;
  tab.freeChestWidget = free;
  tab.LockedOverlays.emplace_back(lock);
  tab.discoveryParts.emplace_back(card.Object());
  tab.freeChestSeasonalImage = *seasonal.Find("SeasonIcon")->GetComponent<Image>();
  tab.seasonCountdown = *seasonal.GetComponentInChildren<UIEventTextCountdownHelper>(true);
  for (UISeasonGate* gate : holder.GetComponentsInChildren<UISeasonGate>(true)) tab.seasonGates.emplace_back(gate);
  holder.SetActive(true);
}
