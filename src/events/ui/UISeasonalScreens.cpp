#include "events/ui/UISeasonalScreens.h"

#include <algorithm>
#include <cmath>

#include "abilities/AbilityEntity.h"
#include "activities/vorore/UIVorOreTimer.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "economy/ads/AdsController.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/store/ui/UISpendRunicPopup.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/core/Clock.h"
#include "engine/data/Numbers.h"
#include "engine/data/Terms.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/text/TextLayout.h"
#include "events/EventController.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "events/goals/SeasonalBadgeController.h"
#include "events/missions/GoalData.h"
#include "events/missions/MissionController.h"
#include "events/missions/MissionGoal.h"
#include "events/ui/UIEventPopups.h"
#include "foundation/FEntityManager.h"
#include "foundation/ItemDefinition.h"
#include "foundation/ItemManager.h"
#include "foundation/Localizer.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/GameLogicFlags.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/servertime/PFServerTime.h"
#include "pickaxes/PickaxeData.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"
#include "tutorials/TutorialController.h"
#include "ui/GUIUtil.h"
#include "ui/GUIextensions.h"
#include "ui/UISimplePopup.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/hud/UIAlertPip.h"
#include "ui/kit/ActionInSight.h"
#include "ui/kit/Bar.h"
#include "ui/kit/FoldOnScroll.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/TabStrip.h"
#include "ui/popups/UITextInfoModal.h"
#include "ui/widgets/UIPickCost.h"
#include "ui/widgets/UITextCountdownHelper.h"

namespace {

/// The furthest a goal row not reached yet fades; it stops short of it where its words would no longer read.
constexpr float FAINTEST_ROW_ALPHA = 0.5f;

Color Mixed(Color from, Color to, float share) {
  return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share, from.b + (to.b - from.b) * share, from.a};
}

/// The card colour of a goal row not reached yet at `alpha`: the banner colour, darkened as far as it takes for the
/// row's words, in the light text colour and drawn at that opacity over the panel, to keep their contrast.
Color UnreachedBanner(Color banner, float alpha) {
  const Color panel = Theme::Of(Tone::Panel), ink = Theme::Of(Tone::Ink), text = Theme::Of(Tone::Text);
  const auto readable = [&](Color card) {
    return Theme::FadedContrast(text, {card}, panel, alpha) >= Theme::LeastTextContrast;
  };
  Color card = banner;
  for (int step = 1; step <= 20 && !readable(card); ++step) card = Mixed(banner, ink, static_cast<float>(step) / 20);
  return card;
}

/// How a goal row not reached yet is drawn on a banner of that colour: its opacity and its card colour. The fade goes
/// only as far as the caption of its "Not yet" button, muted on the button's card face over the row's card, still
/// reads: that is the quietest of the row's words.
struct Unreached {
  float alpha;
  Color banner;
};
Unreached UnreachedLook(Color banner) {
  for (int step = 0; step <= 50; ++step) {
    const float alpha = FAINTEST_ROW_ALPHA + (1 - FAINTEST_ROW_ALPHA) * static_cast<float>(step) / 50;
    const Color card = UnreachedBanner(banner, alpha);
    const float button =
        Theme::FadedContrast(Theme::Of(Tone::Muted), {card, Theme::Of(Tone::Card)}, Theme::Of(Tone::Panel), alpha);
    if (button >= Theme::LeastTextContrast) return {alpha, card};
  }
  return {1, banner};
}

/// A run's last seconds of re-opening, and what one costs.
constexpr int64_t EXTENSION_SECONDS = 14400;
constexpr int EXTENSION_COST = 20;
/// How long after its end an unfinished run may be re-opened.
constexpr int64_t EXTENSION_WINDOW = 86400;
/// The track's rows: 150 units for one reward, 75 more for each further one. Sideways the menus' column is low, and a
/// row there holds the goal's progress on its first reward's line and each further reward in a line's height, so that
/// two rows show whole under the event's header and tabs.
constexpr float ROW_BASE = 150, ROW_PER_REWARD = 75;
constexpr float LOW_ROW_BASE = 115, LOW_ROW_PER_REWARD = 42;
/// The least width of a goal's bar beside its first reward.
constexpr float LOW_BAR_WIDTH = 40;
/// Reward lines a row can show.
constexpr int MAX_REWARDS = 4;

int64_t DeviceNow() { return static_cast<int64_t>(std::floor(Clock::Utc())); }

int64_t ServerNow() {
  return PFServerTime::TimeInitalized() ? PFServerTime::CurrentEstimatedServerUnixTime() : DeviceNow();
}

const SeasonEntity* SeasonOf(const EventBadgeSaveData& record) {
  return record._seasonEntityID.empty() ? nullptr : FEntityManager::Get<SeasonEntity>(record._seasonEntityID);
}

const SeasonalGoalData* GoalsOf(const EventBadgeSaveData& record) {
  return SeasonalBadgeController::GetData(SeasonOf(record), record.isShortVersionOfEvent);
}

bool HasMadeAnyProgress(const EventBadgeSaveData& record) {
  return record.missionsCompleted > 0 || !record.activeGoalsCollected.empty();
}

bool IsFullyCompleted(const EventBadgeSaveData& record) {
  const SeasonalGoalData* data = GoalsOf(record);
  const auto goals = static_cast<int32_t>(data ? data->badgeGoals.size() : 0);
  return record.missionsCompleted >= goals && static_cast<int32_t>(record.activeGoalsCollected.size()) >= goals;
}

bool Collected(const EventBadgeSaveData& record, int32_t index) {
  return std::ranges::find(record.activeGoalsCollected, index) != record.activeGoalsCollected.end();
}

/// An old record learns the start of its run from the recent schedule; 1 when that is no longer known.
void FillStartDate(EventBadgeSaveData& record) {
  if (record.eStartDate != 0) return;
  record.eStartDate = 1;
  for (const auto& payload : EventController::Instance()->recentEventPayloads) {
    if (payload && EventPayloads::GetEvent(*payload) &&
        EventPayloads::GetSaveDataID(*payload) == record.uniqueEventId) {
      record.eStartDate = payload->eventStart;
      return;
    }
  }
}

/// What a reward says and shows.
std::string RewardTerm(const RewardData& reward) {
  switch (reward.rewardType) {
    case RewardType::runic:
      return "BLOCKS/runic";
    case RewardType::chest:
      if (const ChestEntity* chest = reward.chestEntityToAward()) return chest->NameKey();
      break;
    case RewardType::pickaxe:
      if (const auto* pickaxe = FEntityManager::Get<FEntity>(reward.pickaxeDataId)) return pickaxe->NameKey();
      break;
    case RewardType::block:
      if (const auto* block = FEntityManager::Get<FEntity>(reward.blockDataId)) return block->NameKey();
      break;
    case RewardType::other:
      if (const ItemDefinition* item = ItemManager::GetItem(reward.itemId)) return item->NameKey;
      break;
    case RewardType::ability:
    case RewardType::abilityList:
      if (const auto abilities = reward.GetAbilityEntities(); !abilities.empty()) return abilities.front()->NameKey();
      break;
  }
  return "PICKAXES/UNKNOWN";
}

/// A claim is worth a cloud save at once.
void SaveToCloud() {
  if (Backend::IsInstalled()) PFCloudSave::AttemptSave(false, false, nullptr);
}

/// The picture of what a reward grants.
std::string RewardPicture(const RewardData& reward) {
  switch (reward.rewardType) {
    case RewardType::runic:
      return "ui/runic";
    case RewardType::chest:
      if (const ChestEntity* chest = reward.chestEntityToAward()) return chest->chestSprite.Name();
      break;
    case RewardType::pickaxe:
      if (const auto* pickaxe = FEntityManager::Get<PickaxeData>(reward.pickaxeDataId)) {
        if (const Picture* sprite = pickaxe->GetSpriteForLevel(0, false)) return sprite->Name();
      }
      break;
    case RewardType::block:
      if (const auto* block = FEntityManager::Get<BlockData>(reward.blockDataId)) return block->Icon.Name();
      break;
    case RewardType::other:
      if (const ItemDefinition* item = ItemManager::GetItem(reward.itemId)) return item->Icon.Name();
      break;
    case RewardType::ability:
    case RewardType::abilityList:
      if (const auto abilities = reward.GetAbilityEntities(); !abilities.empty())
        return abilities.front()->abilityIcon.Name();
      break;
  }
  return "ui/runic";
}

void ShowReward(SeasonProgressRewardItem& item, const RewardData& reward) {
  kit::Words(RewardTerm(reward)).ShowOn(*item.rewardLoc);
  ShowPicture(*item.icon, RewardPicture(reward));
  item.countText->SetText(reward.amount > 1 ? "x" + NumberText(reward.amount) : "");
}

}  // namespace

// A goal row.

void SeasonalProgressScrollItem::SetData(int32_t index, bool isUnlocked, bool isActiveQuestWorkingOn,
                                         EventBadgeSaveData* record, const SeasonalGoalData* data, Color bannerColour) {
  m_dataIndex = index;
  m_isUnlocked = isUnlocked;
  m_isCurrentActive = isActiveQuestWorkingOn;
  m_seasonData = record;
  m_seasonalGoalData = data;
  m_data = data && index < static_cast<int32_t>(data->badgeGoals.size()) ? &data->badgeGoals[static_cast<size_t>(index)]
                                                                         : nullptr;
  BannerColor = bannerColour;
  UpdateView();
}

void SeasonalProgressScrollItem::UpdateView() {
  CheckMark->SetColor(DefaultColor);
  for (const Ref<Image>& banner : BannerImages) {
    if (banner) banner->SetColor(m_isUnlocked ? BannerColor : UnreachedLook(BannerColor).banner);
  }
  const GoalData* goal =
      m_data && GoalDataSO::Instance() ? GoalDataSO::Instance()->GetDataForName(m_data->goalId) : nullptr;
  if (!goal || !m_seasonData) return;
  const GoalDifficultyData* difficulty = goal->GetDifficultyData(m_data->difficultyIndex);
  const double required = difficulty ? difficulty->amountRequired() : 0;
  float fill = 0;
  double done = 0;
  const EventPayload* running = EventController::Instance()->ActiveSeasonPayload();
  const bool current = m_isCurrentActive && !m_isUnlocked;
  if (current && running && EventPayloads::GetSaveDataID(*running) == m_seasonData->uniqueEventId) {
    for (const auto& badge : MissionController::Instance()->GetMissionsForSource(MissionGoalSource::EventBadge)) {
      if (badge->enumID == m_data->goalId && badge->difficultyIndex == m_data->difficultyIndex &&
          badge->seasonSourceEntity == SeasonOf(*m_seasonData)) {
        fill = std::clamp(badge->GetProgressPercent(), 0.0f, 1.0f);
        done = badge->progress();
        break;
      }
    }
  }
  ProgressFill->SetValue(fill);
  if (ProgressCount) ProgressCount->SetText(GUIUtil::OutOf(std::clamp(done, 0.0, required), required));
  if (current) {
    std::vector<std::pair<std::string, std::string>> parameters = {{"NUM", NumberText(required)}};
    if (goal->useCustomProgress) parameters.emplace_back("ITEM", goal->ItemName());
    kit::Words(goal->titleLocKey(), std::move(parameters)).ShowOn(*titleLoc);
  } else {
    kit::Words(m_isUnlocked ? goal->titleLocKey() : "PICKAXES/UNKNOWN",
               {{"NUM", NumberText(required)}, {"ITEM", goal->useCustomProgress ? goal->ItemName() : ""}})
        .ShowOn(*titleLoc);
  }
  ProgressFillRoot->SetActive(current);
  NumberGoal->SetText("#" + std::to_string(m_dataIndex + 1));
  fadeGroup->SetAlpha(m_isUnlocked ? 1 : UnreachedLook(BannerColor).alpha);
  if (m_isUnlocked) CheckMark->SetColor(GrantedColor);
  // Faded, a card of the banner's dark colour would melt into the panel: a row not reached is outlined in a
  // light tone, which the fade brings down to a plain edge, so that the track still reads as a column of cards.
  if (Edge) Edge->SetColor(Theme::Of(m_isUnlocked ? Tone::Edge : Tone::Muted));
  // Faded, the gold of the figures no longer reads on any card: a row not reached writes them in the light
  // text colour, which does.
  const Color figures = Theme::Of(m_isUnlocked ? Tone::Picks : Tone::Text);
  NumberGoal->SetTextColor(figures);
  for (const Ref<SeasonProgressRewardItem>& reward : rewardItems) {
    if (reward && reward->countText) reward->countText->SetTextColor(figures);
  }

  std::vector<RewardData> rewards = m_data->GetValidRewardData();
  const bool collected = m_isUnlocked && Collected(*m_seasonData, m_dataIndex);
  collectButtonForIndividualAward->Object().SetActive(m_isUnlocked && !collected);
  collectedButtonAlready->Object().SetActive(collected);
  unableToCollectButton->Object().SetActive(!m_isUnlocked);
  if (collected) {
    for (const RewardCollectedGroupSaveData& group : m_seasonData->rewardsCollected) {
      if (group.index == m_dataIndex) {
        rewards = group.rewardsCollectedSaveData;
        break;
      }
    }
  }
  // Slot 0 is the badge a badge-level goal earns; the rest are its rewards.
  int32_t levelsBefore = 0;
  for (int32_t i = 0; i < m_dataIndex; ++i)
    levelsBefore += m_seasonalGoalData->badgeGoals[static_cast<size_t>(i)].isBadgeLevel;
  SeasonProgressRewardItem& badgeSlot = *rewardItems.at(0);
  badgeSlot.Object().SetActive(m_data->isBadgeLevel);
  if (const auto* badge = m_data->isBadgeLevel ? m_seasonalGoalData->GetLevelData(levelsBefore) : nullptr) {
    ShowPicture(*badgeSlot.icon, badge->badgeIcon.Name());
    kit::Words(badge->GetNameTerm()).ShowOn(*badgeSlot.rewardLoc);
    badgeSlot.countText->SetText("");
  }
  for (size_t k = 1; k < rewardItems.size(); ++k) {
    SeasonProgressRewardItem& slot = *rewardItems[k];
    slot.Object().SetActive(k <= rewards.size());
    if (k <= rewards.size()) ShowReward(slot, rewards[k - 1]);
  }
  PlaceProgress();
}

void SeasonalProgressScrollItem::PlaceProgress() {
  // Sideways the progress leads the first reward's line; upright it has its own line under the goal.
  GameObject* card = NumberGoal ? NumberGoal->Object().Parent() : nullptr;
  card = card ? card->Parent() : nullptr;
  if (!ProgressFillRoot || !card) return;
  GameObject* first = nullptr;
  if (GUIextensions::IsLandscape()) {
    for (const Ref<SeasonProgressRewardItem>& reward : rewardItems) {
      if (reward && reward->Object().ActiveSelf()) {
        first = &reward->Object();
        break;
      }
    }
  }
  GameObject* home = first ? first : card;
  if (ProgressFillRoot->Parent() == home) return;
  // Beside the reward the bar and its count give up the widths they keep on a line of their own.
  auto* bar = ProgressFill ? ProgressFill->Object().GetComponent<LayoutElement>() : nullptr;
  auto* count = ProgressCount ? ProgressCount->Object().GetComponent<LayoutElement>() : nullptr;
  if (bar && count) {
    if (!builtProgressWidths) builtProgressWidths = Vec2(bar->MinWidth(), count->PreferredWidth());
    bar->SetMinWidth(first ? LOW_BAR_WIDTH : builtProgressWidths->x);
    count->SetMinWidth(first ? -1 : builtProgressWidths->y);
    count->SetPreferredWidth(first ? -1 : builtProgressWidths->y);
  }
  ProgressFillRoot->SetParent(home, false);
  // Upright its line stands after the edge and the goal's line.
  ProgressFillRoot->SetSiblingIndex(first ? 0 : NumberGoal->Object().Parent()->SiblingIndex() + 1);
  Layout::MarkDirty(RectOf(*card));
}

void SeasonalProgressScrollItem::WhenButtonCollectReward() {
  if (m_data && m_seasonData && m_isUnlocked && !Collected(*m_seasonData, m_dataIndex)) {
    m_seasonData->activeGoalsCollected.push_back(m_dataIndex);
    RewardCollectedGroupSaveData group;
    group.index = m_dataIndex;
    for (const RewardData& reward : m_data->GetValidRewardData()) {
      group.rewardsCollectedSaveData.push_back(reward);
      reward.Collect(RunicRewardOrigins::EventBadge);
    }
    m_seasonData->rewardsCollected.push_back(std::move(group));
  }
  if (GameData::PendingChestCount() < 1) SaveToCloud();
  GameData::ProcessChestPendingQueue(nullptr);
  UpdateView();
  if (GameData::IsAlive()) GameData::Instance()->updatePPS();
}

// The track's list.

void SeasonalProgressScrollController::SetData(const std::vector<const SeasonalGoalData::GoalRequirement*>* given,
                                               int32_t currentLevel, EventBadgeSaveData* record,
                                               const SeasonalGoalData* data, Color colour) {
  if (given) rows = *given;
  m_currentLevel = currentLevel;
  m_seasonData = record;
  m_seasonalGoalData = data;
  eventColor = colour;
  lowRows = GUIextensions::IsLandscape();
  list->SetSource(this);
  list->Reload();
}

void SeasonalProgressScrollController::RefreshActiveData() {
  const Vec2 at = list->NormalizedPosition();
  list->Reload();
  list->SetNormalizedPosition(at);
  UpdateView();
}

void SeasonalProgressScrollController::UpdateView() {
  const auto [first, end] = list->VisibleRange();
  for (int index = first; index < end; ++index) {
    if (GameObject* cell = list->VisibleCell(index))
      cell->GetComponent<SeasonalProgressScrollItem>()->RefreshCellView();
  }
}

int SeasonalProgressScrollController::CellCount() { return m_seasonData ? static_cast<int>(rows.size()) : 0; }

float SeasonalProgressScrollController::CellHeight(int index) {
  const auto* row = rows.at(static_cast<size_t>(index));
  const int slots = static_cast<int>(row->rewards.size()) + (row->isBadgeLevel ? 1 : 0);
  const float base = lowRows ? LOW_ROW_BASE : ROW_BASE, perReward = lowRows ? LOW_ROW_PER_REWARD : ROW_PER_REWARD;
  return static_cast<float>(std::max(0, slots - 1)) * perReward + base;
}

void SeasonalProgressScrollController::LateUpdate() {
  // The rows are laid again, where the list stands, when the screen turns.
  if (list && m_seasonData && GUIextensions::IsLandscape() != lowRows) {
    lowRows = !lowRows;
    RefreshActiveData();
  }
}

namespace {

/// Inside a goal row's card: above and below its lines, and between them.
constexpr float ROW_CARD_ENDS = 8, ROW_CARD_SPACING = 6;

SeasonalProgressScrollItem& BuildGoalRow(GameObject& parent) {
  GameObject& cell = kit::MakePart(parent, "GoalRow");
  auto& item = cell.AddComponent<SeasonalProgressScrollItem>();
  item.fadeGroup = cell.AddComponent<CanvasGroup>();
  auto column = kit::Column(cell);
  column.Pad(Theme::Gap / 2);
  // The goal, its progress and what it pays stand close within the card, so that they keep to the row's height.
  auto card = column.Card();
  card.PadAsCard(ROW_CARD_ENDS);
  card.Object().GetComponent<VerticalLayoutGroup>()->SetSpacing(ROW_CARD_SPACING);
  item.BannerImages.emplace_back(*card.Object().GetComponent<Image>());
  GameObject& edge = kit::MakePart(card.Object(), "Edge");
  edge.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectOf(edge).Fill();
  item.Edge = edge.AddComponent<Image>();
  Theme::Paint(*item.Edge, Theme::Ring(), Theme::Of(Tone::Edge));
  item.Edge->SetRaycastTarget(false);
  // The number, the goal and its button on one line; below it the progress and what it pays.
  auto top = card.Row();
  item.NumberGoal = top.Heading(kit::Literal("#1"), Tone::Picks);
  item.CheckMark = top.Picture("ui/check", Theme::IconSize * 0.6f);
  item.titleLoc = top.Body(kit::Literal(""), Tone::Text);
  // The goal takes the room between the number and the button, so that every row's parts stand in one column.
  kit::Fix(item.titleLoc->Object(), {-1, -1}, {1, 0});
  // A goal not yet reached shows no check at all (its place is kept, so the rows' parts still stand in one column):
  // a shadow of it would read as a tick on a row that says "Not yet".
  item.DefaultColor = Theme::Of(Tone::Ink).WithAlpha(0);
  item.GrantedColor = Theme::Of(Tone::Go);
  item.collectButtonForIndividualAward =
      top.Button("EVENTS/COLLECT", {item, &SeasonalProgressScrollItem::WhenButtonCollectReward});
  item.collectButtonForIndividualAward->Object().SetName("Collect");
  item.collectedButtonAlready = top.Button("EVENTS/COLLECTED", nullptr, Tone::Card);
  item.collectedButtonAlready->SetInteractable(false);
  item.unableToCollectButton = top.Button("EVENTS/LOCKED", nullptr, Tone::Card);
  item.unableToCollectButton->SetInteractable(false);
  for (Button* button :
       {&*item.collectButtonForIndividualAward, &*item.collectedButtonAlready, &*item.unableToCollectButton}) {
    kit::Fix(button->Object(), {130, Selectable::MinimumTarget}, {0, 0});
  }
  // The current goal's progress, with its count, on a line of its own between the goal and what it pays.
  kit::ProgressLine& progress = card.Progress(Tone::Energy);
  item.ProgressFill = progress.GetBar();
  item.ProgressCount = progress.Count();
  item.ProgressFillRoot = progress.Object();
  for (int k = 0; k <= MAX_REWARDS; ++k) {
    auto line = card.Row();
    auto& reward = line.Object().AddComponent<SeasonProgressRewardItem>();
    reward.icon = line.Picture("", Theme::IconSize * 0.55f);
    reward.rewardLoc = line.Caption(kit::Literal(""), Tone::Text);
    reward.countText = line.Caption(kit::Literal(""), Tone::Picks);
    item.rewardItems.emplace_back(reward);
  }
  return item;
}

}  // namespace

GameObject& SeasonalProgressScrollController::CellView(RecyclingList& view, int index) {
  GameObject* cell = view.Dequeue("GoalRow");
  if (!cell) {
    cell = &BuildGoalRow(view.Content()->Object()).Object();
    view.SetKind(*cell, "GoalRow");
  }
  const int32_t done = m_seasonData ? m_seasonData->missionsCompleted : 0;
  cell->GetComponent<SeasonalProgressScrollItem>()->SetData(index, index < done, index <= done, m_seasonData,
                                                            m_seasonalGoalData, eventColor);
  return *cell;
}

// A side mission's line.

void UIMissionTracker::UpdateMission(std::shared_ptr<MissionGoal> goal, Callback<> onComplete) {
  if (m_goal) m_goal->OnGoalProgressChanged -= {this, &UIMissionTracker::updateGoalView};
  m_goal = std::move(goal);
  OnGoalComplete = {};
  if (onComplete) OnGoalComplete += std::move(onComplete);
  updateMission();
  UpdateView();
}

void UIMissionTracker::updateMission() {
  if (!m_goal) return;
  m_goal->OnGoalProgressChanged -= {this, &UIMissionTracker::updateGoalView};
  m_goal->OnGoalProgressChanged += {this, &UIMissionTracker::updateGoalView};
  isComplete = false;
  ShowGoalTitle(*m_goal, *missionTitle);
  const GoalDifficultyData* difficulty = m_goal->difficultyData();
  quantityText->SetText(difficulty && difficulty->rewardAmount() > 0
                            ? "x" + std::to_string(static_cast<int64_t>(difficulty->rewardAmount()))
                            : "");
  if (rewardIcon) rewardIcon->Object().SetActive(!quantityText->Text().empty() && rewardIcon->GetSprite());
}

void UIMissionTracker::UpdateView() {
  if (!m_goal) return;
  const double target = m_goal->amountRequired();
  progressText->SetText(GUIUtil::OutOf(std::min(m_goal->progress(), target), target));
  const float share = target > 0 ? static_cast<float>(m_goal->progress() / target) : 0;
  progressBarImage->SetBarFillPercent(std::clamp(share, 0.0f, 1.0f));
  const bool done = share >= 1;
  if (checkMarkIcon) checkMarkIcon->SetColor(done ? completeCheckMarkColor : defaultCheckMarkColor);
  isComplete = done;
  if (done) OnGoalComplete();
}

UIMissionTracker& UIMissionTracker::BuildLine(kit::Stack& card, std::string name) {
  auto line = card.Row();
  auto& tracker = line.Object().AddComponent<UIMissionTracker>();
  line.Object().SetName(std::move(name));
  tracker.checkMarkIcon = line.Picture("ui/check", Theme::IconSize * 0.5f);
  tracker.completeCheckMarkColor = Theme::Of(Tone::Go);
  auto text = line.Column();
  kit::Fix(text.Object(), {-1, -1}, {1, 0});
  tracker.missionTitle = text.Caption(kit::Literal(""), Tone::Text);
  kit::ProgressLine& progress = text.Progress(Tone::Energy);
  tracker.progressBarImage = UIBarFill::On(progress.GetBar(), Tone::Energy, Tone::Go);
  tracker.progressText = progress.Count();
  // The count a mission pays stands with the picture of the treat it is counted in, where the panel gives one.
  tracker.rewardIcon = line.Picture("", Theme::IconSize * 0.5f);
  tracker.rewardIcon->Object().SetActive(false);
  tracker.quantityText = line.Caption(kit::Literal(""), Tone::Picks);
  // Nothing is shown before the line has a mission: no tick on a line still to be filled.
  tracker.checkMarkIcon->SetColor(tracker.defaultCheckMarkColor);
  return tracker;
}

void UIMissionTracker::OnDestroy() {
  if (m_goal) m_goal->OnGoalProgressChanged -= {this, &UIMissionTracker::updateGoalView};
  OnGoalComplete = {};
}

// The side missions.

const SeasonalGoalData* UIMissionEvents::Goals() const {
  const EventPayload* payload = EventController::Instance()->ActiveSeasonPayload();
  return SeasonalBadgeController::GetData(seasonEntityToTrack, payload && payload->isShortVersionOfEvent);
}

void UIMissionEvents::updateMissions() {
  MissionController& missionList = *MissionController::Instance();
  auto goals = missionList.GetMissionsForSource(MissionGoalSource::EventGoal);
  const bool ofThisSeason =
      std::ranges::any_of(goals, [&](const auto& goal) { return goal->seasonSourceEntity == seasonEntityToTrack; });
  if (!ofThisSeason || goals.size() <= 2) {
    missionList.RemoveMissionSource(MissionGoalSource::EventGoal);
    const SeasonalGoalData* pool = Goals();
    goals = pool ? pool->GetRandomEventGoalList(3, seasonEntityToTrack) : decltype(goals){};
    missionList.AddGoalRange(goals);
  }
  // The collect button shows what the missions pay.
  const SeasonalGoalData* data = Goals();
  const BlockData* currency = data ? data->questCurrency.Get() : nullptr;
  if (currency && CollectButton) {
    if (Image* icon = CollectButton->Object().Child(0).GetComponent<Image>()) ShowPicture(*icon, currency->Icon.Name());
  }
  for (size_t i = 0; i < QuestMissions.size(); ++i) {
    QuestMissions[i]->Object().SetActive(i < goals.size());
    if (const Ref<Image>& icon = QuestMissions[i]->rewardIcon; icon && currency) {
      ShowPicture(*icon, currency->Icon.Name());
    }
    if (i < goals.size()) QuestMissions[i]->UpdateMission(goals[i], {this, &UIMissionEvents::checkSubTasks});
  }
  checkSubTasks();
}

bool UIMissionEvents::AreAllTasksComplete() const {
  return std::ranges::all_of(QuestMissions, [](const Ref<UIMissionTracker>& line) {
    return !line || !line->Object().ActiveSelf() || line->isComplete;
  });
}

void UIMissionEvents::checkSubTasks() {
  if (CollectButton) kit::ShowPayable(*CollectButton, AreAllTasksComplete());
}

int32_t UIMissionEvents::getQuestsValue() const {
  int32_t value = 0;
  for (const Ref<UIMissionTracker>& line : QuestMissions) {
    // A hidden line keeps the goal it last showed, which is no longer one of the missions.
    const MissionGoal* goal = line && line->Object().ActiveSelf() ? line->Goal() : nullptr;
    const GoalDifficultyData* difficulty = goal && goal->goalData() ? goal->difficultyData() : nullptr;
    if (difficulty) value += std::max(1, static_cast<int32_t>(difficulty->rewardAmount()));
  }
  return std::max(1, value);
}

void UIMissionEvents::WhenCollectButtonTap() {
  if (!AreAllTasksComplete()) return;
  if (!AdsController::Instance()->IsAdReady(adPlacementToTrack)) {
    rewardAndRerollQuests(getQuestsValue());
    return;
  }
  const SeasonalGoalData* data = Goals();
  const BlockData* currency = data ? data->questCurrency.Get() : nullptr;
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "EVENTS/DOUBLE_REWARD_TITLE",
                                        .messageTerm = "EVENTS/AD_DOUBLE_BODY",
                                        .CallbackFn = {this, &UIMissionEvents::WhenAdCompleteButtonCallback},
                                        .cancelCallbackFn = {this, &UIMissionEvents::WhenAdOptOutCallback},
                                        .showInstantly = true,
                                        .p_icon = currency ? currency->Icon.Name() : std::string(),
                                        .alternativeScreenToShow = "DoublePopup"});
}

void UIMissionEvents::WhenAdCompleteButtonCallback() {
  UIScreenManager::Instance()->RegisterClickBlockSource("UIMissions");
  AdsController::AdCompletedEvent -= {this, &UIMissionEvents::OnAdSuccess};
  AdsController::AdCompletedEvent += {this, &UIMissionEvents::OnAdSuccess};
  AdsController::AdClosedEvent -= {this, &UIMissionEvents::AdClosed};
  AdsController::AdClosedEvent += {this, &UIMissionEvents::AdClosed};
  AdsController::AdFailedEvent -= {this, &UIMissionEvents::AdCleanup};
  AdsController::AdFailedEvent += {this, &UIMissionEvents::AdCleanup};
  AdsController::Instance()->ShowAdForPlacement(adPlacementToTrack);
}

void UIMissionEvents::OnAdSuccess(AdPlacements placement) {
  if (placement != adPlacementToTrack) return;
  AdCleanup();
  doubleCoinValueReward();
}

void UIMissionEvents::AdCleanup() {
  AdsController::AdCompletedEvent -= {this, &UIMissionEvents::OnAdSuccess};
  AdsController::AdClosedEvent -= {this, &UIMissionEvents::AdClosed};
  AdsController::AdFailedEvent -= {this, &UIMissionEvents::AdCleanup};
  UIScreenManager::Instance()->UnregisterClickBlockSource("UIMissions");
}

void UIMissionEvents::AdClosed() { UIScreenManager::Instance()->UnregisterClickBlockSource("UIMissions"); }

void UIMissionEvents::doubleCoinValueReward() {
  int32_t coins = 2 * getQuestsValue();
  if (EliteSubController::IsSubscribed()) {
    coins += static_cast<int32_t>(GameBalance::gameBalance().eventQuestsEliteBonusPercent * static_cast<float>(coins));
  }
  rewardAndRerollQuests(coins);
}

void UIMissionEvents::rewardAndRerollQuests(int32_t coins) {
  const SeasonalGoalData* data = Goals();
  for (const Ref<UIMissionTracker>& line : QuestMissions) {
    if (line && line->Object().ActiveSelf() && data) RecordsController::IncrementRecord(data->questRecord);
  }
  MissionController::Instance()->RemoveMissionSource(MissionGoalSource::EventGoal);
  updateMissions();
  if (const BlockData* currency = data ? data->questCurrency.Get() : nullptr) {
    GameData::AddBlockToInventory(*currency, coins, false, 1);
    OnCoinCollect();
    MobControllerNew::BlockDropAnimation(currency, coins, Vec3(0, 0, 0));
  }
  if (CollectButton) kit::ShowPayable(*CollectButton, false);
}

void UIMissionEvents::WhenRerollbuttonClick() {
  UISpendRunicPopup::CreateModal("EVENTS/REROLL_QUEST_TITLE", "EVENTS/SPEND_RUNIC_REROLL_DESC",
                                 GameBalance::gameBalance().rerollGoalsCost, {this, &UIMissionEvents::RerollEventGoals},
                                 "goalReroll");
}

void UIMissionEvents::RerollEventGoals() {
  MissionController::Instance()->RemoveMissionSource(MissionGoalSource::EventGoal);
  updateMissions();
}

void EliteEventQuestHelper::Awake() {
  if (!paramsManager || term.empty()) return;
  const float percent = GameBalance::gameBalance().eventQuestsEliteBonusPercent * 100;
  kit::Words(term, {{"NUM", GUIUtil::SinglePrecisionText(percent)}}).ShowOn(*paramsManager);
}

// The event's screen.

void UISeasonalProgressScreen::Show() {
  UIScreen::Show();
  SetupPopup();
  EventController& events = *EventController::Instance();
  events.OnSpecialEventUpdate -= {this, &UISeasonalProgressScreen::CheckToSeeIfSeasonHasEnded};
  events.OnSpecialEventUpdate += {this, &UISeasonalProgressScreen::CheckToSeeIfSeasonHasEnded};
  if (lastScrollPosition) StartRoutine(RestoreScrollPosition());
}

Routine UISeasonalProgressScreen::RestoreScrollPosition() {
  co_await Wait::EndOfFrame();
  co_await Wait::EndOfFrame();
  if (scrollController && scrollController->list && lastScrollPosition) {
    scrollController->list->SetNormalizedPosition(*lastScrollPosition);
  }
}

void UISeasonalProgressScreen::OnDestroy() {
  if (scrollController && scrollController->list) lastScrollPosition = scrollController->list->NormalizedPosition();
  if (EventController::IsAlive()) {
    EventController::Instance()->OnSpecialEventUpdate -= {this, &UISeasonalProgressScreen::CheckToSeeIfSeasonHasEnded};
  }
  UIScreen::OnDestroy();
}

void UISeasonalProgressScreen::SetupPopup() {
  CheckEndOfEvent();
  ShowEvent(eventBadgeSaveData);
  UpdateView();
  PromptForExtension();
}

void UISeasonalProgressScreen::CheckEndOfEvent() {
  claimButton->SetInteractable(false);
  claimArea->SetActive(false);
  eventBadgeSaveData = nullptr;
  const std::string key = SeasonalBadgeController::ActiveKey();
  const int64_t now = DeviceNow();
  for (auto& [id, record] : SaveData::Instance().eventBadgeSaveDatas) {
    FillStartDate(record);
    if (record.collected || record.uniqueEventId == key) continue;
    if (record.eStartDate >= now || !HasMadeAnyProgress(record)) continue;
    eventBadgeSaveData = &record;
    if (IsFullyCompleted(record)) {
      WhenClaimButton();
    } else {
      claimButton->SetInteractable(true);
      claimArea->SetActive(true);
    }
    return;
  }
  eventBadgeSaveData = SeasonalBadgeController::GetSaveData(key);
}

void UISeasonalProgressScreen::ShowEvent(EventBadgeSaveData* record) {
  // With nothing to show (no season and no older run to claim), the screen has no business staying up.
  if (!record || !(badgeData = GoalsOf(*record))) {
    badgeData = nullptr;
    Remove();
    return;
  }
  rows.clear();
  for (const auto& goal : badgeData->badgeGoals) rows.push_back(&goal);
  for (const Ref<UIEventTextCountdownHelper>& countdown : EventCountdownHelpers) {
    if (!countdown) continue;
    countdown->seasonEntity = badgeData->seasonEntity.Get();
    countdown->StartCountDown();
  }
  scrollController->SetData(&rows, record->level, record, badgeData, badgeData->BannerColor());
  if (missions) {
    missions->seasonEntityToTrack = badgeData->seasonEntity.Get();
    // An older run waiting to be claimed has no side missions any more.
    const bool running = badgeData->seasonEntity.Get() == EventController::Instance()->ACTIVE_SEASON;
    if (tabs) {
      tabs->SetTabShown(1, running);
      if (!running) tabs->Show(0);
    }
    if (running) missions->updateMissions();
  }
  if (activityButton) {
    const SeasonEntity* season = badgeData->seasonEntity.Get();
    const bool running = season && season == EventController::Instance()->ACTIVE_SEASON;
    const bool offered = running && UIScreenManager::ScreenPrefabExists(season->activityScreen);
    activityButton->Object().SetActive(offered);
    if (offered)
      kit::Words(season->activityButtonTerm.Name()).ShowOn(*activityButton->Object().GetComponentInChildren<Label>());
  }
}

void UISeasonalProgressScreen::OpenActivity() {
  const SeasonEntity* season = badgeData ? badgeData->seasonEntity.Get() : nullptr;
  if (season && !season->activityScreen.empty()) UIScreenManager::Instance()->Show(season->activityScreen);
}

void UISeasonalProgressScreen::UpdateView() {
  if (!badgeData) return;
  for (const Ref<Image>& banner : coloredImageBanners) {
    if (banner) banner->SetColor(badgeData->EventColor());
  }
  kit::Words(badgeData->titleTextLoc).ShowOn(*titleLocalize);
  if (badgeData->eventImageIcon.IsSet()) ShowPicture(*eventIcon, badgeData->eventImageIcon.Name());
  if (eventBadgeSaveData) {
    if (const auto* badge = badgeData->GetLevelData(eventBadgeSaveData->level)) {
      ShowPicture(*eventBadgeIcon, badge->badgeIcon.Name());
    }
  }
}

void UISeasonalProgressScreen::PromptForExtension() {
  EventController& events = *EventController::Instance();
  const EventPayload* last = events.LastSeasonPayload();
  if (events.IsEventOverriden() || !last || !eventBadgeSaveData || !badgeData) return;
  if (EventPayloads::GetEvent(*last) != SeasonOf(*eventBadgeSaveData)) return;
  if (ServerNow() >= last->eventEnd + EXTENSION_WINDOW ||
      eventBadgeSaveData->missionsCompleted >= static_cast<int32_t>(badgeData->badgeGoals.size())) {
    return;
  }
  // Another event running now would lose its progress to a re-opened one.
  if (events.ACTIVE_SEASON) return;
  UISpendRunicPopup::CreateModal("UI_POPUP/EXTEND_EVENT_TITLE", "UI_POPUP/EXTEND_EVENT_CONFIRM_BODY", EXTENSION_COST,
                                 {this, &UISeasonalProgressScreen::ExtendEvent}, "extendEvent", "4", true);
}

void UISeasonalProgressScreen::ExtendEvent() {
  if (!EventController::Instance()->ExtendEndedEvent(EXTENSION_SECONDS)) return;
  if (BossControllerNew::IsAlive()) BossControllerNew::Instance()->ExtendCurrentBossList(EXTENSION_SECONDS);
  if (scrollController) scrollController->RefreshActiveData();
}

void UISeasonalProgressScreen::CheckToSeeIfSeasonHasEnded() {
  const SeasonEntity* active = EventController::Instance()->ACTIVE_SEASON;
  const bool sameSeason = !active || (eventBadgeSaveData && SeasonOf(*eventBadgeSaveData) == active);
  if (sameSeason && (!eventBadgeSaveData || HasMadeAnyProgress(*eventBadgeSaveData))) {
    CheckEndOfEvent();
    PromptForExtension();
    return;
  }
  Remove();
}

void UISeasonalProgressScreen::WhenClaimButton() {
  if (eventBadgeSaveData && !eventBadgeSaveData->collected) CollectRewards();
  Remove();
}

void UISeasonalProgressScreen::CollectRewards() {
  EventBadgeSaveData& record = *eventBadgeSaveData;
  const SeasonalGoalData* data = GoalsOf(record);
  if (data) {
    for (int32_t i = 0; i < record.missionsCompleted && i < static_cast<int32_t>(data->badgeGoals.size()); ++i) {
      if (Collected(record, i)) continue;
      for (const RewardData& reward : data->badgeGoals[static_cast<size_t>(i)].GetValidRewardData()) {
        reward.Collect(RunicRewardOrigins::EventBadge);
      }
      record.activeGoalsCollected.push_back(i);
    }
  }
  record.collected = true;
  record.cDate = DeviceNow();
  record.rewardsCollected.clear();
  const EventController& events = *EventController::Instance();
  const SeasonEntity* season = SeasonOf(record);
  const EventPayload* running = events.ActiveSeasonPayload();
  const bool runningAgain = season && events.ACTIVE_SEASON == season && running &&
                            EventPayloads::GetSaveDataID(*running) != record.uniqueEventId;
  if (season && !runningAgain) BlockLevelManager::ResetBlockQuantitiesInSpecialEvent(*season);
  SeasonalBadgeController::BadgeCollectEvent();
  GameData::ProcessChestPendingQueue(nullptr);
  SaveToCloud();
  if (IsFullyCompleted(record)) {
    if (auto* popup =
            UIScreenManager::Instance()->Show<SeasonalEventCompletePopup>(SeasonalEventCompletePopup::ScreenName)) {
      popup->SetData(record);
    }
  } else {
    // The screen goes with the claim: the player is told where the rewards went.
    UITextInfoModal::CreateModal(
        Terms::Get("EVENTS/CLAIMED", {{"EVENT", season ? Terms::Get(season->NameKey()) : ""}}));
  }
}

// The badges.

void UISeasonalBadgeScreen::Show() {
  UIScreen::Show();
  stacks.clear();
  const auto& records = SaveData::Instance().eventBadgeSaveDatas;
  const auto stackOf = [&](const EventBadgeSaveData& record) {
    const SeasonEntity* season = SeasonOf(record);
    return std::ranges::find_if(stacks, [&](const UISeasonalBadgeStackWidget& stack) {
      return stack.seasonEntity == season && stack.level == record.level;
    });
  };
  std::vector<UISeasonalBadgeStackWidget> all;
  for (const auto& [id, record] : records) {
    const SeasonEntity* season = SeasonOf(record);
    auto found = std::ranges::find_if(
        all, [&](const auto& stack) { return stack.seasonEntity == season && stack.level == record.level; });
    if (found == all.end()) {
      all.push_back({season, record.level, 0, false});
      found = all.end() - 1;
    }
    ++found->quantity;
  }
  for (const auto& [id, record] : records) {
    if (record.level <= 0 || stackOf(record) != stacks.end()) continue;
    const SeasonEntity* season = SeasonOf(record);
    stacks.push_back(*std::ranges::find_if(
        all, [&](const auto& stack) { return stack.seasonEntity == season && stack.level == record.level; }));
  }
  list->SetSource(this);
  list->Reload();
  noBadgesRoot->SetActive(stacks.empty());
}

int UISeasonalBadgeScreen::CellCount() { return static_cast<int>((stacks.size() + 2) / 3); }

GameObject& UISeasonalBadgeScreen::CellView(RecyclingList& view, int index) {
  GameObject* cell = view.Dequeue("BadgeRow");
  if (!cell) {
    cell = &kit::MakePart(view.Content()->Object(), "BadgeRow");
    auto row = kit::Row(*cell);
    for (int j = 0; j < 3; ++j) {
      GameObject& part = kit::MakePart(row.Object(), "Badge" + std::to_string(j));
      // A third of the row each, also beside an empty place at the end of the list.
      kit::Fix(part, {-1, -1}, {1, 0});
      auto& item = part.AddComponent<SeasonalBadgeScrollItem>();
      auto column = kit::Column(part);
      Button& button =
          column.Button(kit::Literal(""), {item, &SeasonalBadgeScrollItem::OnClick}, Tone::Card, "events/event");
      button.Object().Find("Caption")->SetActive(false);
      kit::Fix(button.Object(), {-1, 80}, {1, 0});
      item.icon = *button.Object().Child(0).GetComponent<Image>();
      // The badge is the button: it takes the size of a picture, not of a button's mark.
      kit::Fix(item.icon->Object(), {Theme::IconSize, Theme::IconSize}, {0, 0});
      item.button = button;
      item.quantityText = column.Caption(kit::Literal(""), Tone::Text);
    }
    view.SetKind(*cell, "BadgeRow");
  }
  for (int j = 0; j < 3; ++j) {
    const size_t at = static_cast<size_t>(3 * index + j);
    GameObject* part = cell->Find("Badge" + std::to_string(j));
    // An empty place keeps its room and shows nothing.
    for (int child = 0; child < part->ChildCount(); ++child) part->Child(child).SetActive(at < stacks.size());
    if (at < stacks.size()) part->GetComponent<SeasonalBadgeScrollItem>()->SetData(&stacks[at]);
  }
  return *cell;
}

void SeasonalBadgeScrollItem::SetData(const UISeasonalBadgeStackWidget* stack) {
  saveData = stack;
  UpdateView();
}

void SeasonalBadgeScrollItem::UpdateView() {
  if (!saveData) return;
  const SeasonalGoalData* data =
      SeasonalBadgeController::GetData(saveData->seasonEntity, saveData->isShortVersionOfEvent);
  const int32_t index = data ? std::min(saveData->level - 1, static_cast<int32_t>(data->badgeLevelData.size())) : -1;
  const auto* badge = data ? data->GetLevelData(index) : nullptr;
  if (badge) ShowPicture(*icon, badge->badgeIcon.Name());
  icon->SetColor(index < 0 ? Theme::Of(Tone::Edge) : Color::White);
  quantityText->SetText("x" + std::to_string(saveData->quantity));
  if (button) {
    button->Object().SetName("Badge-" + (saveData->seasonEntity ? saveData->seasonEntity->id : std::string()) + "-" +
                             std::to_string(saveData->level));
  }
}

void SeasonalBadgeScrollItem::OnClick() {
  if (!saveData) return;
  if (auto* popup = UIScreenManager::Instance()->Show<UISeasonalBadgeInfoPopup>(UISeasonalBadgeInfoPopup::ScreenName)) {
    popup->SetBadgeData(*saveData);
  }
}

void UISeasonalBadgeInfoPopup::SetBadgeData(const UISeasonalBadgeStackWidget& stack) {
  m_data = stack;
  UpdateView();
}

void UISeasonalBadgeInfoPopup::UpdateView() {
  const SeasonalGoalData* data = SeasonalBadgeController::GetData(m_data.seasonEntity, m_data.isShortVersionOfEvent);
  if (!data) return;
  const int32_t index = std::min(m_data.level - 1, static_cast<int32_t>(data->badgeLevelData.size()));
  const auto* badge = data->GetLevelData(index);
  if (!badge) return;
  ShowPicture(*badgeIcon, badge->badgeIcon.Name());
  badgeIcon->SetColor(index < 0 ? Theme::Of(Tone::Edge) : Color::White);
  const bool earned = m_data.level > 0;
  ppsBoost->Object().SetActive(badge->PPSPercentBoost > 0 && earned);
  // Two decimals, halves away from zero.
  const double percent = std::round(static_cast<double>(badge->PPSPercentBoost) * 100 * 100) / 100;
  ppsBoost->SetText("+" + NumberText(percent) + "% PPS");
  statusBoost->Object().SetActive(badge->ShouldHaveStatBoost && earned);
  if (badge->ShouldHaveStatBoost) {
    const auto* config = StatController::GetStatConfigForStat(badge->statToBoost);
    const bool percentStat = config && config->isPercent;
    statusBoost->SetText("+" + NumberText(percentStat ? badge->statBoostAmount * 100 : badge->statBoostAmount) +
                         (percentStat ? "% " : " ") + Localizer::GetLocalString(badge->statToBoost));
  }
  const bool any = std::ranges::any_of(SaveData::Instance().eventBadgeSaveDatas, [&](const auto& entry) {
    return SeasonOf(entry.second) == m_data.seasonEntity;
  });
  countText->SetText(any ? "x" + std::to_string(m_data.quantity) : "");
  kit::Words(badge->GetNameTerm()).ShowOn(*nameLoc);
  lockedMask->SetActive(m_data.level < 1);
  kit::Words(m_data.level < 1 ? "EVENT_BADGE/EARN_BADGE_FIRST" : badge->GetDescTerm()).ShowOn(*descLoc);
}

void SeasonalEventCompletePopup::SetData(const EventBadgeSaveData& record) {
  const SeasonalGoalData* data = GoalsOf(record);
  if (const auto* badge = data ? data->GetLevelData(record.level) : nullptr) {
    ShowPicture(*badgeImage, badge->badgeIcon.Name());
  }
}

// The HUD's button.

namespace {
constexpr double MARK_CHECK_SECONDS = 0.5;
}  // namespace

void UIEventHUDButton::Start() {
  Listen(true);
  Refresh();
}

void UIEventHUDButton::Update() {
  untilMarkCheck -= Time::UnscaledDeltaTime();
  if (untilMarkCheck > 0) return;
  untilMarkCheck = MARK_CHECK_SECONDS;
  RefreshMark();
}

bool UIEventHUDButton::HasRewardsWaiting() {
  if (!SaveData::HasInstance()) return false;
  const std::string running = EventController::IsAlive() && EventController::Instance()->ACTIVE_SEASON
                                  ? SeasonalBadgeController::ActiveKey()
                                  : std::string();
  return std::ranges::any_of(SaveData::Instance().eventBadgeSaveDatas, [&](const auto& entry) {
    const EventBadgeSaveData& record = entry.second;
    if (record.collected) return false;
    if (entry.first != running) return HasMadeAnyProgress(record);
    for (int32_t i = 0; i < record.missionsCompleted; ++i) {
      if (!Collected(record, i)) return true;
    }
    return false;
  });
}

void UIEventHUDButton::RefreshMark() {
  if (!mark) return;
  const bool shown = Object().ActiveSelf() && HasRewardsWaiting();
  if (mark->ActiveSelf() != shown) mark->SetActive(shown);
}

void UIEventHUDButton::OnDestroy() { Listen(false); }

void UIEventHUDButton::Listen(bool on) {
  const auto follow = [&](Event<>& event) {
    event -= {this, &UIEventHUDButton::Refresh};
    if (on) event += {this, &UIEventHUDButton::Refresh};
  };
  if (EventController::IsAlive()) {
    follow(EventController::Instance()->OnSpecialEventUpdate);
    follow(EventController::Instance()->OnSpecialEventComingSoon);
  }
  if (TutorialController::IsAlive()) follow(TutorialController::Instance()->OnTutorialStateChange);
  follow(SeasonalBadgeController::OnEventBadgeCollect);
  follow(SeasonalBadgeController::OnEventBadgeLevelUp);
}

void UIEventHUDButton::Refresh() {
  if (!EventController::IsAlive()) return;
  const EventController& events = *EventController::Instance();
  const EventPayload* payload = events.ActiveSeasonPayload();
  // The running season's own picture; between seasons, that of an ended run waiting to be claimed.
  const SeasonEntity* season = events.ACTIVE_SEASON && payload ? events.ACTIVE_SEASON : nullptr;
  const SeasonalGoalData* data =
      season ? SeasonalBadgeController::GetData(season, payload->isShortVersionOfEvent) : nullptr;
  if (!season && SaveData::HasInstance()) {
    for (const auto& [key, record] : SaveData::Instance().eventBadgeSaveDatas) {
      if (record.collected || !HasMadeAnyProgress(record)) continue;
      data = GoalsOf(record);
      if (data) break;
    }
  }
  if (data && picture && data->eventImageIcon.IsSet()) ShowPicture(*picture, data->eventImageIcon.Name());
  RefreshMark();
}

void UIBadgeSeasonGate::Awake() {
  if (!target) target = Object();
}

void UIBadgeSeasonGate::Start() {
  // The seasons are known once the content is, which is after the templates are built.
  if (everySeason) activeDuringSeasonEntities = SeasonManagerData::seasonEntities();
  SetupEventSubs();
  CheckGate();
}

void UIBadgeSeasonGate::OnDestroy() { Listen(false); }

void UIBadgeSeasonGate::Listen(bool on) {
  const auto follow = [&](Event<>& event) {
    event -= {this, &UIBadgeSeasonGate::CheckGate};
    if (on) event += {this, &UIBadgeSeasonGate::CheckGate};
  };
  if (EventController::IsAlive()) {
    follow(EventController::Instance()->OnSpecialEventUpdate);
    follow(EventController::Instance()->OnSpecialEventComingSoon);
  }
  if (TutorialController::IsAlive()) follow(TutorialController::Instance()->OnTutorialStateChange);
  if (BiomeController::IsAlive()) follow(BiomeController::Instance()->BiomeChange);
  follow(SeasonalBadgeController::OnEventBadgeCollect);
}

void UIBadgeSeasonGate::SetupEventSubs() {
  Listen(true);
  CheckGate();
}

void UIBadgeSeasonGate::CheckGate() {
  if (!EventController::IsAlive() || !SaveData::HasInstance()) return;
  const EventController& events = *EventController::Instance();
  const auto listed = [&](const SeasonEntity* season) {
    return season && std::ranges::find(activeDuringSeasonEntities, season) != activeDuringSeasonEntities.end();
  };
  if (comingSoon) comingSoon->SetActive(false);
  bool shown = activeInAnySeason ? events.ACTIVE_SEASON != nullptr : listed(events.ACTIVE_SEASON);
  // An ended run still to be claimed keeps the way to it open.
  const int64_t now = PFServerTime::TimeInitalized() ? PFServerTime::CurrentEstimatedServerUnixTime()
                                                     : static_cast<int64_t>(std::floor(Clock::Utc()));
  for (auto& [key, record] : SaveData::Instance().eventBadgeSaveDatas) {
    if (shown) break;
    if (!listed(SeasonOf(record))) continue;
    FillStartDate(record);
    shown = !record.collected && record.eStartDate > 0 && record.eStartDate < now && HasMadeAnyProgress(record);
  }
  if (target && target->ActiveSelf() != shown) target->SetActive(shown);
  const EventPayload* next = events.NextUpcomingEvent();
  if (!shown && next && comingSoon) {
    comingSoon->SetActive(true);
    const SeasonEntity* season = EventPayloads::GetEvent(*next);
    const SeasonalGoalData* data = SeasonalBadgeController::GetData(season, next->isShortVersionOfEvent);
    if (comingSoonBadgeImage && data && data->eventImageIcon.IsSet()) {
      ShowPicture(*comingSoonBadgeImage, data->eventImageIcon.Name());
    }
    const int64_t toStart = EventPayloads::GetSecondsToStart(*next);
    if (comingSoonCountdown && toStart > 0) {
      comingSoonCountdown->SetTimeRemaining(static_cast<int>(std::min<int64_t>(toStart, INT32_MAX)));
    }
  }
  const bool furnaceShut = checkFurance && !TutorialController::FurnaceEnabled();
  if (furnaceShut && BiomeController::IsAlive()) {
    BiomeController::Instance()->BiomeChange -= {this, &UIBadgeSeasonGate::CheckGate};
    BiomeController::Instance()->BiomeChange += {this, &UIBadgeSeasonGate::CheckGate};
  }
  if (furnaceShut || !TutorialController::ShouldOpenNormalChests()) {
    if (target) target->SetActive(false);
    if (comingSoon) comingSoon->SetActive(false);
  }
}

void LuckyMissionNotification::Start() {
  if (const Ref<MissionController> missions = MissionController::Instance()) {
    missions->OnGoalCompleteEvent -= {this, &LuckyMissionNotification::CheckForUpdatedGoals};
    missions->OnGoalCompleteEvent += {this, &LuckyMissionNotification::CheckForUpdatedGoals};
    missions->OnGoalsUpdateEvent -= {this, &LuckyMissionNotification::RefreshGoalTrackers};
    missions->OnGoalsUpdateEvent += {this, &LuckyMissionNotification::RefreshGoalTrackers};
  }
  RefreshGoalTrackers();
}

void LuckyMissionNotification::OnDestroy() {
  if (GameLogicFlags::IsLoadingScene || !MissionController::IsAlive()) return;
  MissionController& missions = *MissionController::Instance();
  missions.OnGoalCompleteEvent -= {this, &LuckyMissionNotification::CheckForUpdatedGoals};
  missions.OnGoalsUpdateEvent -= {this, &LuckyMissionNotification::RefreshGoalTrackers};
}

void LuckyMissionNotification::RefreshGoalTrackers() {
  missionGoalsTracked.clear();
  if (!MissionController::IsAlive()) return;
  for (const auto& goal : MissionController::Instance()->GetMissionsForSource(MissionGoalSource::EventGoal)) {
    if (goal->IsComplete()) missionGoalsTracked.push_back(goal->enumID);
  }
}

void LuckyMissionNotification::CheckForUpdatedGoals(const std::shared_ptr<MissionGoal>& goal) {
  if (!goal || !MissionController::IsAlive()) return;
  for (const auto& each : MissionController::Instance()->GetMissionsForSource(MissionGoalSource::EventGoal)) {
    if (each->enumID != goal->enumID ||
        std::ranges::find(missionGoalsTracked, each->enumID) != missionGoalsTracked.end())
      continue;
    if (notificationPip) notificationPip->SetActive(true);
    missionGoalsTracked.push_back(each->enumID);
    RefreshGoalTrackers();
  }
  if (missionGoalsTracked.size() > 2) RefreshGoalTrackers();
}

void UIEventHUDButton::Open() {
  // What the pip pointed at is on its way to the player's eyes.
  for (LuckyMissionNotification* notification : World::Get().FindAll<LuckyMissionNotification>()) {
    if (notification->notificationPip) notification->notificationPip->SetActive(false);
  }
  UIScreenManager& screens = *UIScreenManager::Instance();
  if (screens.GetActiveScreen(UISeasonalProgressScreen::ScreenName)) return;
  // A running season, or an ended run still to be claimed, opens the event's screen; else what comes next.
  const EventController& events = *EventController::Instance();
  const bool toClaim = std::ranges::any_of(SaveData::Instance().eventBadgeSaveDatas, [](const auto& entry) {
    return !entry.second.collected && HasMadeAnyProgress(entry.second);
  });
  screens.Show(events.ACTIVE_SEASON || toClaim ? UISeasonalProgressScreen::ScreenName : UIEventCominSoon::ScreenName);
}

void BuildEventHUDButton(GameObject& line) {
  kit::Stack row = kit::Row(line);
  Button& tap = row.Button(kit::Literal(""), Callback<>(&UIEventHUDButton::Open), Tone::Panel, "events/event");
  GameObject& button = tap.Object();
  button.SetName("EventButton");
  // A picture alone, like the mailbox beside it.
  kit::PictureAlone(tap);
  auto& hud = button.AddComponent<UIEventHUDButton>();
  hud.picture = *button.Child(0).GetComponent<Image>();
  // A mark while rewards wait to be collected or claimed.
  kit::Badge& dot = kit::AddBadge(button);
  dot.SetCount(-1);
  dot.Object().SetActive(false);
  hud.mark = dot.Object();
  // Its other corner lights when a side mission is done.
  kit::Badge& done = kit::AddBadge(button);
  done.SetCount(-1);
  RectOf(done.Object()).SetAnchors(Vec2(0, 1), Vec2(0, 1));
  RectOf(done.Object()).SetAnchoredPosition({6, -6});
  done.Object().SetActive(false);
  button.AddComponent<LuckyMissionNotification>().notificationPip = done.Object();

  // Between seasons the next one's picture, dimmed, with the time until it starts.
  kit::Stack soon = row.Row();
  soon.Object().SetName("EventComingSoon");
  Button& next = soon.Button(
      kit::Literal(""), Callback<>::Unowned([] { UIScreenManager::Instance()->Show(UIEventCominSoon::ScreenName); }),
      Tone::Panel, "events/event");
  kit::PictureAlone(next);
  // The wait says what it counts down to, its words over its time: on one line the two ran on into the rate of
  // picks beside them as if all were one sentence.
  kit::Stack wait = soon.Column();
  wait.Object().SetName("Countdown");
  auto& waitColumn = *wait.Object().GetComponent<VerticalLayoutGroup>();
  waitColumn.SetSpacing(0);
  waitColumn.SetChildForceExpand(false, false);
  waitColumn.SetChildAlignment(Alignment::MiddleLeft);
  TextStyle waitStyle = Theme::Text(TextRole::Caption, Tone::Muted);
  waitStyle.align = TextAlign::Left;
  waitStyle.wrap = false;
  kit::MakeLabel(wait.Object(), "Lead", kit::Words("EVENTS/NEXT_EVENT_IN"), waitStyle);
  Label& time = kit::MakeLabel(wait.Object(), "Time", kit::Literal(""), waitStyle);
  UITextCountdownHelper& countdown = time.Object().AddComponent<UITextCountdownHelper>();
  countdown.TimerTextComponent = time;
  countdown.useDayStringFormat = true;
  countdown.hideSecondsIfMoreThanAMinute = true;
  // Sideways the header is the menus' narrow column, with no room for the wait beside the rate: the picture stays,
  // and its screen tells the wait.
  wait.Object().AddComponent<SetActiveForPortraitLandscape>().activeLandscape = false;
  auto& gate = line.AddComponent<UIBadgeSeasonGate>();
  gate.target = button;
  gate.comingSoon = soon.Object();
  gate.comingSoonCountdown = countdown;
  gate.comingSoonBadgeImage = *next.Object().Child(0).GetComponent<Image>();
  gate.comingSoonBadgeImage->SetColor(Theme::Shade(Tone::Text, 0.6f));
  gate.activeInAnySeason = true;
  // Any season's ended run waits on the same button.
  gate.everySeason = true;
}

// The templates.

namespace {

/// Sideways the event screen's column is low, and the header keeps to one line so that the track below opens with
/// its first goals in sight: the page's title leaves its own line to stand over the time left, beside the way to the
/// badges, and the season's picture (the one on the button that opened the page) gives its room to the words. A season
/// with an activity has it join them: the line has no room then for the words of the way to the badges, which shows
/// its picture alone. Upright the title has its line, the header its picture, and the activity a line of its own under
/// them.
class HeaderActivityPlace : public Component {
 public:
  /// The activity's width beside the way to the badges: room for a short name such as "Build a VorOre" in two lines.
  static constexpr float BESIDE_WIDTH = 108;

  Ref<GameObject> activity;
  Ref<GameObject> topLine;
  Ref<GameObject> ownLine;
  /// The page's own title line, which gives its height to the lists sideways, and its title.
  Ref<GameObject> titleBar;
  Ref<Label> title;
  /// Where the title's words stand in the header sideways.
  Ref<Label> name;
  Ref<GameObject> picture;
  Ref<GameObject> badgesCaption;
  /// The header's column, which keeps clear of the page's close button sideways, and the window that holds both.
  Ref<GameObject> above;
  Ref<GameObject> window;
  /// The time left, which upright keeps two lines' height beside the buttons, and the way to the badges.
  Ref<Label> ends;
  Ref<GameObject> badges;

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply() {
    const bool sideways = GUIextensions::IsLandscape();
    if (name && title && name->Text() != title->Text()) name->SetText(title->Text());
    KeepClearOfClose(sideways);
    Tighten(sideways);
    if (!activity || !topLine || !ownLine) return;
    const bool shared = sideways && activity->ActiveSelf();
    ShareBadgesWords(shared, sideways);
    if (placed && sideways == beside) return;
    placed = true;
    beside = sideways;
    if (titleBar) titleBar->SetActive(!sideways);
    if (name) name->Object().SetActive(sideways);
    if (picture) picture->SetActive(!sideways);
    // Its one line of title, time and button sits close within the card: its ends give way to the lists below.
    if (auto* card = Object().GetComponent<VerticalLayoutGroup>()) {
      if (!builtPadding) builtPadding = card->GetPadding();
      Padding padding = *builtPadding;
      if (sideways) padding.top = padding.bottom = static_cast<int>(Theme::Gap / 2);
      card->SetPadding(padding);
    }
    activity->SetParent(sideways ? topLine.Get() : ownLine.Get(), false);
    activity->SetAsLastSibling();
    // Beside the others it keeps the width of its name in two lines, and the time left gives way; on its own line
    // it takes the line's width.
    if (auto* element = activity->GetComponent<LayoutElement>()) {
      const float width = sideways ? BESIDE_WIDTH : Selectable::MinimumTarget;
      element->SetMinWidth(width);
      element->SetPreferredWidth(width);
      element->SetFlexibleWidth(sideways ? 0 : 1);
    }
    ownLine->SetActive(!sideways);
    Layout::MarkDirty(RectOf(*topLine));
  }

  /// Beside the activity the line has no room for the badges' words on one line: they break under the picture, a
  /// short word to a line, and the button takes the height of both, so that it grows little wider than its picture.
  void ShareBadgesWords(bool shared, bool sideways) {
    Label* words = badgesCaption ? badgesCaption->GetComponent<Label>() : nullptr;
    GameObject* button = badgesCaption ? badgesCaption->Parent() : nullptr;
    if (!words || !button) return;
    // At the floor's size, so that the two lines stand in the height of the title and the time left beside them.
    if (!builtWords) builtWords = words->Style();
    TextStyle style = *builtWords;
    if (shared) {
      style.wrap = true;
      style.size = style.maxSize = Theme::SmallestText;
    }
    if (words->Style().wrap != style.wrap || words->Style().maxSize != style.maxSize) words->SetStyle(style);
    LayoutElement* own = badgesCaption->GetComponent<LayoutElement>();
    if (!own) own = &badgesCaption->AddComponent<LayoutElement>();
    own->SetPreferredWidth(shared ? words->MinWidth() : -1);
    if (auto* element = button->GetComponent<LayoutElement>()) {
      if (!builtButtonHeight) builtButtonHeight = element->PreferredHeight();
      element->SetPreferredHeight(shared || sideways ? -1 : *builtButtonHeight);
    }
    // Its face keeps only a little room at its sides, which the event's name beside it needs.
    if (auto* face = button->GetComponent<VerticalLayoutGroup>()) {
      if (!builtButtonPadding) builtButtonPadding = face->GetPadding();
      Padding padding = *builtButtonPadding;
      if (shared) padding.left = padding.right = static_cast<int>(Theme::Gap / 2);
      if (face->GetPadding() != padding) face->SetPadding(padding);
    }
  }

  /// Sideways the header keeps to the height of the title over the time left, so that the lists under the tabs get
  /// what it gave up: the time keeps one line (its letters shrink there as they run), and the way to the badges holds
  /// a smaller picture over its words at that height rather than a button's.
  void Tighten(bool sideways) {
    if (ends) {
      if (!builtEnds) builtEnds = ends->Object().GetComponent<LayoutElement>()->PreferredHeight();
      const float height = sideways ? MeasureText("0", ends->Style()).y : *builtEnds;
      auto* element = ends->Object().GetComponent<LayoutElement>();
      if (element->PreferredHeight() != height) {
        element->SetPreferredHeight(height);
        element->SetMinHeight(height);
      }
    }
    if (!badges || badges->ChildCount() == 0) return;
    auto* button = badges->GetComponent<LayoutElement>();
    auto* picture = badges->Child(0).GetComponent<LayoutElement>();
    if (!button || !picture) return;
    if (!builtBadges) builtBadges = Vec2(button->MinHeight(), picture->PreferredHeight());
    const float pictureSide = sideways ? TIGHT_PICTURE : builtBadges->y;
    if (picture->PreferredHeight() != pictureSide) {
      picture->SetPreferredSize(Vec2(pictureSide));
      picture->SetMinSize(Vec2(pictureSide));
    }
    // Sideways the button's height follows its face.
    const float least = sideways ? -1 : builtBadges->x;
    if (button->MinHeight() != least) button->SetMinHeight(least);
  }

  /// The close button stands over the window's top right corner, in the title line: without it the header's line
  /// keeps clear of the button, by the window's margin as it stands now.
  void KeepClearOfClose(bool sideways) {
    auto* column = above ? above->GetComponent<VerticalLayoutGroup>() : nullptr;
    const auto* frame = window ? window->GetComponent<VerticalLayoutGroup>() : nullptr;
    if (!column || !frame) return;
    const int clear = sideways ? static_cast<int>(kit::Framed::CloseReach + Theme::Gap) - frame->GetPadding().right : 0;
    Padding padding = column->GetPadding();
    if (padding.right == clear) return;
    padding.right = std::max(0, clear);
    column->SetPadding(padding);
  }

  /// The badges' picture in the tight header.
  static constexpr float TIGHT_PICTURE = 22;

  bool placed = false;
  bool beside = false;
  std::optional<float> builtEnds;
  std::optional<Vec2> builtBadges;
  std::optional<Padding> builtPadding;
  std::optional<float> builtButtonHeight;
  std::optional<Padding> builtButtonPadding;
  std::optional<TextStyle> builtWords;
};

RecyclingList& BuildList(GameObject& parent, std::string name, float minHeight) {
  GameObject& part = kit::MakePart(parent, std::move(name));
  kit::Fix(part, {-1, minHeight}, {1, 1});
  part.AddComponent<Image>().SetColor(Color::Clear);
  part.AddComponent<RectClip>();
  auto& list = part.AddComponent<RecyclingList>();
  part.AddComponent<UIScrollRectSensitivity>();
  GameObject& content = kit::MakePart(part, "Content");
  RectOf(content).SetAnchors(Vec2(0, 1), Vec2(1, 1));
  RectOf(content).SetPivot(Vec2(0.5f, 1));
  list.SetContent(&RectOf(content));
  list.SetDirections(false, true);
  return list;
}

UIMissionEvents& BuildMissionPanel(kit::Stack& body) {
  auto card = body.Card();
  // The hint and the missions stand close, as the goal rows' lines do: sideways the first mission, even one whose
  // name takes two lines, stays whole under the hint above the buttons.
  card.Object().GetComponent<VerticalLayoutGroup>()->SetSpacing(ROW_CARD_SPACING);
  auto& panel = card.Object().AddComponent<UIMissionEvents>();
  panel.adPlacementToTrack = AdPlacements::DoubleCoinLucky;
  Label& hint = card.Caption("EVENTS/MISSIONS_HINT");
  Label& bonus = AddEliteBonusNote(card);
  // Sideways the event's header and the tabs leave the card little height: at rest the lines that only say what the
  // missions pay fold, so that the missions themselves show whole above the buttons.
  auto& fold = body.Object().Parent()->AddComponent<kit::FoldOnScroll>();
  fold.Add(hint.Object());
  fold.Add(bonus.Object());
  fold.KeepRowsAtRest(1);
  for (int i = 0; i < 3; ++i)
    panel.QuestMissions.emplace_back(UIMissionTracker::BuildLine(card, "Mission" + std::to_string(i)));
  auto buttons = card.Row();
  panel.CollectButton = buttons.Button("EVENTS/MISSIONS_COLLECT", {panel, &UIMissionEvents::WhenCollectButtonTap},
                                       Tone::Go, "events/event");
  panel.CollectButton->Object().SetName("CollectMissions");
  // New missions cost runic dust: the button shows the price, and looks payable only while the player holds it.
  kit::PriceButton& reroll = buttons.PriceButton("EVENTS/REROLL", {panel, &UIMissionEvents::WhenRerollbuttonClick});
  reroll.Object().SetName("RerollMissions");
  UIRunicCost::On(reroll).SetRunicCost(GameBalance::gameBalance().rerollGoalsCost);
  // Collecting is what the missions lead to: too short a list to show it at once leaves it in sight under the rows.
  kit::ActionInSight::Keep(buttons.Object());
  return panel;
}

void BuildProgressScreen(GameObject& root) {
  auto& screen = kit::Page<UISeasonalProgressScreen>(root, kit::Literal(""));
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  screen.titleLocalize = screen.Title();
  auto body = kit::Column(screen.Body());
  // What stands above the lists and their tabs.
  auto above = body.Column();
  above.Object().SetName("EventHeader");
  auto header = above.Card();
  screen.coloredImageBanners.emplace_back(*header.Object().GetComponent<Image>());
  // One line holds the season's picture, the time left and the way to the badges, which wears the badge earned so
  // far: sideways, where the lists below want all the height they can get, the header keeps the title, the time and
  // the way in a button's height rather than fold them away at rest.
  auto top = header.Row();
  screen.eventIcon = top.Picture("", Theme::IconSize);
  // Sideways the page's title stands here over the time left, beside the picture, rather than on a line of its own.
  auto texts = top.Column();
  kit::Fix(texts.Object(), {-1, -1}, {1, 0});
  TextStyle named = Theme::Text(TextRole::Heading, Tone::Picks);
  named.autoSize = true;
  named.minSize = Theme::SmallestText;
  named.maxSize = named.size;
  named.wrap = false;
  Label& name = kit::MakeLabel(texts.Object(), "EventName", kit::Literal(""), named);
  Label& ends = texts.Caption("EVENTS/ENDS_IN", Tone::Text);
  // The time left changes its words as it runs ("10D", then "9D 23H 59M" a second later): beside the buttons it would
  // take a third line then and push the lists down under the reader's eyes. It keeps two lines' height and shrinks its
  // letters to stay in them.
  TextStyle counting = ends.Style();
  counting.autoSize = true;
  counting.maxSize = counting.size;
  counting.minSize = Theme::SmallestText;
  ends.SetStyle(counting);
  kit::Fix(ends.Object(), {-1, MeasureText("0\n0", ends.Style()).y}, {1, 0});
  auto& countdown = ends.Object().AddComponent<UIEventTextCountdownHelper>();
  countdown.CountdownText = ends;
  countdown.shouldUseTimeParam = true;
  countdown.hideSeconds = true;
  countdown.NotCompleteTerm = "EVENTS/ENDS_IN";
  countdown.CompleteTerm = "EVENTS/ENDED";
  screen.EventCountdownHelpers.emplace_back(countdown);
  // The way to the badges has its picture over its words, narrow enough to stand beside the time left both ways.
  GameObject& myBadges = top.StackedButton("EVENTS/MY_BADGES", Callback<>::Unowned([] {
                                             UIScreenManager::Instance()->Show(UISeasonalBadgeScreen::ScreenName);
                                           }),
                                           "events/event")
                             .Object();
  myBadges.SetName("MyBadges");
  screen.eventBadgeIcon = *myBadges.Child(0).GetComponent<Image>();
  // A badge earned while the screen is open is marked on the way to the badges.
  kit::Badge& earned = kit::AddBadge(myBadges);
  earned.SetCount(-1);
  earned.Object().SetActive(false);
  auto& pip = myBadges.AddComponent<UIAlertPip>();
  pip.targetGO = earned.Object();
  pip.useInbox = false;
  pip.useSeasonalBadge = true;
  // The season's own activity, where it has one: upright on a line of its own under it, sideways beside the way to
  // the badges.
  auto actions = header.Row();
  screen.activityButton = actions.Button("EVENTS/ACTIVITY", {screen, &UISeasonalProgressScreen::OpenActivity});
  screen.activityButton->Object().SetName("SeasonActivity");
  screen.activityButton->Object().SetActive(false);
  auto& place = header.Object().AddComponent<HeaderActivityPlace>();
  place.activity = screen.activityButton->Object();
  place.badgesCaption = myBadges.Find("Caption");
  place.topLine = top.Object();
  place.ownLine = actions.Object();
  place.titleBar = screen.Frame().TitleBar();
  place.title = screen.Title();
  place.name = name;
  place.picture = screen.eventIcon->Object();
  place.above = above.Object();
  place.window = *root.Find("Window");
  place.ends = ends;
  place.badges = myBadges;
  // Papa Dovuz's wait after a VorOre, while there is one.
  AddVorOreTimer(body);
  auto claim = above.Card();
  screen.claimArea = claim.Object();
  claim.Body("EVENTS/CLAIM_BODY", Tone::Text);
  screen.claimButton = claim.Button("EVENTS/CLAIM", {screen, &UISeasonalProgressScreen::WhenClaimButton});
  screen.claimButton->Object().SetName("ClaimRun");
  // The track and the side missions take turns below, so that both fit a screen turned sideways.
  kit::TabStrip& tabs = body.TabStrip({"EVENTS/BADGE_TRACK", "EVENTS/MISSIONS"});
  screen.tabs = tabs;
  auto& controller = root.AddComponent<SeasonalProgressScrollController>();
  controller.list = BuildList(body.Object(), "Track", 0);
  screen.scrollController = controller;
  // The missions scroll when a screen turned sideways is too low for them.
  auto missionsPart = body.Scroll();
  GameObject& missionsPanel = *missionsPart.Object().Parent();
  missionsPanel.SetName("Missions");
  screen.missions = BuildMissionPanel(missionsPart);
  tabs.SetPanel(0, controller.list->Object());
  tabs.SetPanel(1, missionsPanel);
  tabs.Show(0);
}

void BuildBadgeScreen(GameObject& root) {
  auto& screen = kit::Page<UISeasonalBadgeScreen>(root, "EVENT_BADGE/TITLE");
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(screen.Body());
  screen.noBadgesRoot = body.EmptyNote("EVENT_BADGE/NONE_YET").Object();
  screen.list = BuildList(body.Object(), "Badges", 300);
}

void BuildBadgeInfoPopup(GameObject& root) {
  auto& popup = kit::Popup<UISeasonalBadgeInfoPopup>(root, "EVENT_BADGE/INFO_TITLE");
  auto body = kit::Column(popup.Body());
  popup.badgeIcon = body.Picture("", Theme::IconSize * 2);
  popup.countText = body.Caption(kit::Literal(""), Tone::Text);
  popup.nameLoc = body.Heading(kit::Literal(""));
  popup.descLoc = body.Body(kit::Literal(""));
  popup.ppsBoost = body.Amount(kit::Literal(""), Tone::Go);
  popup.statusBoost = body.Body(kit::Literal(""), Tone::Energy);
  // The whole note, its lock with it.
  popup.lockedMask = *body.LockedNote("EVENT_BADGE/EARN_BADGE_FIRST").Object().Parent();
  body.Button("UI_POPUP/RESPONSE_OK", {popup, &UISeasonalBadgeInfoPopup::Remove}).Object().SetName("OK");
}

void BuildCompletePopup(GameObject& root) {
  auto& popup = kit::Popup<SeasonalEventCompletePopup>(root, "EVENTS/COMPLETE_TITLE");
  popup.isModal = true;
  auto body = kit::Column(popup.Body());
  popup.badgeImage = body.Picture("", Theme::IconSize * 2.5f);
  body.Body("EVENTS/COMPLETE_BODY", Tone::Text);
  body.Button("UI_POPUP/RESPONSE_OK", {popup, &SeasonalEventCompletePopup::Remove}).Object().SetName("OK");
}

}  // namespace

Label& AddEliteBonusNote(kit::Stack& card) {
  Label& note = card.Caption(kit::Literal(""), Tone::Runic);
  note.Object().SetName("EliteBonus");
  auto& helper = note.Object().AddComponent<EliteEventQuestHelper>();
  helper.paramsManager = note;
  helper.term = "EVENTS/ELITE_BONUS";
  return note;
}

void RegisterSeasonalScreenTemplates() {
  const std::string& at = UIScreenManager::PREFAB_LOCATION;
  Resources::RegisterTemplate(at + UISeasonalProgressScreen::ScreenName, BuildProgressScreen);
  Resources::RegisterTemplate(at + UISeasonalBadgeScreen::ScreenName, BuildBadgeScreen);
  Resources::RegisterTemplate(at + UISeasonalBadgeInfoPopup::ScreenName, BuildBadgeInfoPopup);
  Resources::RegisterTemplate(at + SeasonalEventCompletePopup::ScreenName, BuildCompletePopup);
  Resources::RegisterTemplate(at + "DoublePopup", BuildSimplePopup);
}
