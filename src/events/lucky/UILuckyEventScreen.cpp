/*
 * Runs the lucky season's screen on two loops that share the save data. Coins paid in lower the
 * coins the pot still needs; at zero a pending flag is saved, and the portal counts as open while
 * that flag is set or the lucky biome has enough time left. Tasks are drawn from the season's
 * pool, followed by the tracker lines and, once all are done, turned into coins and replaced by a
 * new draw. A timer refreshes the portal side, while callbacks from the tracker lines refresh the
 * collect button. The template builder at the end fills the lists and references that the methods
 * read.
 */
#include "events/lucky/UILuckyEventScreen.h"

#include <algorithm>
#include <cmath>

#include "chests_bosses/mobs/MobControllerNew.h"
#include "economy/ads/AdsController.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/scene/Resources.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "events/goals/SeasonalBadgeController.h"
#include "events/goals/SeasonalGoalData.h"
#include "events/missions/GoalData.h"
#include "events/missions/MissionController.h"
#include "events/missions/MissionGoal.h"
#include "events/ui/UIEventPopups.h"
#include "events/ui/UISeasonalScreens.h"
#include "foundation/TimerController.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/items/ItemCostHelper.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "save/SaveData.h"
#include "ui/GUIUtil.h"
#include "ui/UISimplePopup.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

const BiomeData* LuckyBiome() { return BiomeManagerData::Instance()->luckyBiome.Get(); }

// Without a lucky biome the time left is 0, so only a pending pot can open the portal.
int32_t LuckyTimeLeft() {
  const BiomeData* biome = LuckyBiome();
  return biome ? BiomeController::GetTimeRemainingBiome(*biome) : 0;
}

}  // namespace

// The price is set here because the template builds the pay button without one. The collect button
// starts out not payable until ShowTasks has judged the tasks.
void UILuckyEventScreen::Show() {
  UIScreen::Show();
  if (CollectButton) kit::ShowPayable(*CollectButton, false);
  if (itemCostHelperInstance) {
    itemCostHelperInstance->SetBlock(BlockManagerData::Instance()->GoldenCoin.Get(),
                                     GameBalance::gameBalance().goldCoinsPotCost);
  }
  CheckEventState();
  ShowTasks();
  // Unsubscribing first keeps a screen that is shown again from being called twice on a tick.
  TimerController::StopAndUnsubscribe(TIMER, {this, &UILuckyEventScreen::UpdateTimer});
  TimerController::AddStartTimer(TIMER, 0, 1, true, {this, &UILuckyEventScreen::UpdateTimer});
}

// The timer and the advert events hold callbacks bound to this screen, so both are taken off
// before the base class finishes. The timer's controller may already be gone at shutdown, hence
// the check.
void UILuckyEventScreen::OnDestroy() {
  if (TimerController::IsAlive()) TimerController::StopAndUnsubscribe(TIMER, {this, &UILuckyEventScreen::UpdateTimer});
  AdCleanup();
  UIScreen::OnDestroy();
}

// The limit itself counts as closed: with 7 seconds left the portal is open, with 6 it is not,
// unless a full pot is pending.
bool UILuckyEventScreen::PortalOpen() {
  return LuckyTimeLeft() > PORTAL_CLOSING_SECONDS || SaveData::Instance().IsLuckyPortalPending;
}

// Shows either the open or the closed objects. The pot's pictures and bar belong to neither list,
// so they stay visible in both states.
void UILuckyEventScreen::CheckEventState() {
  SaveData& save = SaveData::Instance();
  const bool open = PortalOpen();
  if (!open) {
    // An emptied count is reset only once the portal is closed, so the pot still looks full while
    // it is open. Coins paid beyond the requirement are not carried over: a remainder of -10
    // becomes the whole requirement again.
    if (save.luckyPortalCurrentHealthRemaining < 1) {
      save.luckyPortalCurrentHealthRemaining = GameBalance::gameBalance().potTotalCoinsRequirement;
    }
    CheckHealthEvent();
  }
  for (const Ref<GameObject>& shown : openObjects) {
    if (shown) shown->SetActive(open);
  }
  for (const Ref<GameObject>& shown : closedObjects) {
    if (shown) shown->SetActive(!open);
  }
}

// A requirement of zero or less counts as a full pot, which also avoids dividing by zero. With a
// total of 100, 39 coins give 195 / 100 = 1, 40 give 2, and only 100 give 5, the last state.
int32_t UILuckyEventScreen::PotStateFor(int32_t filled, int32_t total) {
  if (total <= 0) return POT_STATE_COUNT - 1;
  filled = std::clamp(filled, 0, total);
  // Worked in whole numbers, so that a fill of exactly two fifths is the third state.
  return std::min(POT_STATE_COUNT - 1, filled * 5 / total);
}

// Draws the pot from the saved remainder and marks the portal as pending when nothing remains.
// With a total of 200 and 90 remaining, the bar stands at 0.55, the label reads 55% and 110 * 5 /
// 200 = 2 picks the third picture.
void UILuckyEventScreen::CheckHealthEvent() {
  SaveData& save = SaveData::Instance();
  const int32_t total = GameBalance::gameBalance().potTotalCoinsRequirement;
  // A saved remainder can exceed the requirement if the balance has been lowered since. With 500
  // saved and 300 required, it becomes 300, an empty pot, rather than a negative fill.
  save.luckyPortalCurrentHealthRemaining = std::min(save.luckyPortalCurrentHealthRemaining, total);
  const int32_t remaining = save.luckyPortalCurrentHealthRemaining;
  const float fill =
      total > 0 ? std::clamp(1.0f - static_cast<float>(remaining) / static_cast<float>(total), 0.0f, 1.0f) : 1;
  if (progressBarPot) progressBarPot->SetValue(fill);
  if (progressBarPotPercent)
    progressBarPotPercent->SetText(std::to_string(static_cast<int>(std::lround(fill * 100))) + "%");
  const int32_t state = PotStateFor(total - remaining, total);
  for (size_t i = 0; i < PotStates.size(); ++i) {
    if (PotStates[i]) PotStates[i]->SetActive(static_cast<int32_t>(i) == state);
  }
  // The flag goes into the save data, so the opened portal does not depend on this screen staying
  // up. It is set before the event is raised, so listeners already find the portal open.
  if (remaining <= 0) {
    save.IsLuckyPortalPending = true;
    OnGoalHit();
  }
}

// The order matters: CheckHealthEvent must see the zero and set the pending flag first.
// CheckEventState then finds the portal open and swaps the columns; run alone, it would find the
// portal closed and refill the pot before the flag was set.
void UILuckyEventScreen::WhenGoldCoinSpend(int32_t amount) {
  SaveData::Instance().luckyPortalCurrentHealthRemaining -= amount;
  CheckHealthEvent();
  CheckEventState();
}

void UILuckyEventScreen::UpdateTimer() {
  const int32_t left = LuckyTimeLeft();
  // This notices the portal running out while the screen is up: the closed column returns and an
  // emptied pot is reset. A pending pot keeps the portal open, so it goes on to the clock text
  // even with no time left.
  if (left <= PORTAL_CLOSING_SECONDS && !SaveData::Instance().IsLuckyPortalPending) {
    CheckEventState();
  } else if (portalTimeRemaining) {
    portalTimeRemaining->SetText(QuorvelNew::UIUtility::SecondsToClockString(left, false));
  }
}

void UILuckyEventScreen::WhenPortalButtonTap() {
  const BiomeData* biome = LuckyBiome();
  const Ref<BiomeController> biomes = BiomeController::Instance();
  if (!biome || !biomes) return;
  SaveData& save = SaveData::Instance();
  // With the biome's time nearly out, only a pending pot lets the player through, and going
  // through uses it up. If the time ran out since the last tick, the tap just refreshes the
  // screen.
  if (LuckyTimeLeft() <= PORTAL_CLOSING_SECONDS) {
    if (!save.IsLuckyPortalPending) {
      CheckEventState();
      return;
    }
    save.IsLuckyPortalPending = false;
    // The portal's last opening starts the biome's own clock on the way in.
    biome->SetBiomeWithTimer(static_cast<float>(GameBalance::gameBalance().luckyBiomeSeconds));
    return;
  }
  // Enough time is left, so the running time is used and a pending pot stays saved for a later
  // visit.
  biomes->SetBiome(*biome, true, true, false);
}

// The tasks.

void UILuckyEventScreen::ShowTasks() {
  MissionController& missions = *MissionController::Instance();
  const SeasonEntity* lucky = SeasonEntity::LuckySeasonEntity();
  auto goals = missions.GetMissionsForSource(MissionGoalSource::EventGoal);
  // Event goals in the controller may belong to another season. One goal of the lucky season is
  // enough to keep the whole set, so reopening the screen does not draw new tasks.
  const bool ofThisSeason =
      std::ranges::any_of(goals, [&](const auto& goal) { return goal->seasonSourceEntity == lucky; });
  if (!ofThisSeason) {
    // The old goals go first, so that the new draw does not stand beside another season's. Without
    // goal data for the season the draw is empty and every tracker line is hidden.
    missions.RemoveMissionSource(MissionGoalSource::EventGoal);
    const SeasonalGoalData* pool = SeasonalBadgeController::GetData(lucky, false);
    goals = pool ? pool->GetRandomEventGoalList(3, lucky) : decltype(goals){};
    missions.AddGoalRange(goals);
  }
  for (size_t i = 0; i < QuestMissions.size(); ++i) {
    if (!QuestMissions[i]) continue;
    QuestMissions[i]->Object().SetActive(i < goals.size());
    if (i < goals.size()) QuestMissions[i]->UpdateMission(goals[i], {this, &UILuckyEventScreen::checkSubTasks});
  }
  checkSubTasks();
}

// Missing and hidden lines count as done, so a draw of fewer than three goals can still be
// completed.
bool UILuckyEventScreen::AreAllTasksComplete() const {
  return std::ranges::all_of(QuestMissions, [](const Ref<UIMissionTracker>& line) {
    return !line || !line->Object().ActiveSelf() || line->isComplete;
  });
}

void UILuckyEventScreen::checkSubTasks() {
  if (CollectButton) kit::ShowPayable(*CollectButton, AreAllTasksComplete());
}

// Adds up the rewards of the visible lines, each worth at least 1, and never gives less than 1 in
// total. Rewards of 5, 5 and 0 make 5 + 5 + 1 = 11 coins, or 22 when doubled.
int32_t UILuckyEventScreen::getQuestsValue() const {
  int32_t value = 0;
  for (const Ref<UIMissionTracker>& line : QuestMissions) {
    const MissionGoal* goal = line && line->Object().ActiveSelf() ? line->Goal() : nullptr;
    const GoalDifficultyData* difficulty = goal && goal->goalData() ? goal->difficultyData() : nullptr;
    if (difficulty) value += std::max(1, static_cast<int32_t>(difficulty->rewardAmount()));
  }
  return std::max(1, value);
}

// Without an advert ready the single amount is paid at once. Otherwise the popup decides:
// accepting starts the advert, and declining pays the single amount.
void UILuckyEventScreen::WhenCollectButtonTap() {
  if (!AreAllTasksComplete()) return;
  if (!AdsController::Instance()->IsAdReady(AdPlacements::DoubleCoinLucky)) {
    rewardAndRerollQuests(getQuestsValue());
    return;
  }
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "SEASONAL_LUCKY_EVENT/AD_DOUBLE_TITLE",
                                        .messageTerm = "SEASONAL_LUCKY_EVENT/AD_DOUBLE_BODY",
                                        .CallbackFn = {this, &UILuckyEventScreen::WhenAdCompleteButtonCallback},
                                        .cancelCallbackFn = {this, &UILuckyEventScreen::WhenAdOptOutCallback},
                                        .showInstantly = true,
                                        .p_icon = "blocks/goldencoin",
                                        .alternativeScreenToShow = "LuckyDoublePopup"});
}

// Runs when the player accepts the offer, before the advert plays; nothing is paid here. Each
// handler is removed before it is added, so accepting again after an earlier attempt cannot
// subscribe it twice.
void UILuckyEventScreen::WhenAdCompleteButtonCallback() {
  UIScreenManager::Instance()->RegisterClickBlockSource("LuckyAd");
  AdsController::AdCompletedEvent -= {this, &UILuckyEventScreen::OnAdSuccess};
  AdsController::AdCompletedEvent += {this, &UILuckyEventScreen::OnAdSuccess};
  AdsController::AdClosedEvent -= {this, &UILuckyEventScreen::AdClosed};
  AdsController::AdClosedEvent += {this, &UILuckyEventScreen::AdClosed};
  AdsController::AdFailedEvent -= {this, &UILuckyEventScreen::AdCleanup};
  AdsController::AdFailedEvent += {this, &UILuckyEventScreen::AdCleanup};
  AdsController::Instance()->ShowAdForPlacement(AdPlacements::DoubleCoinLucky);
}

// The event covers other placements too, so those are ignored. Unsubscribing before paying keeps a
// further completion from paying the same offer again.
void UILuckyEventScreen::OnAdSuccess(AdPlacements placement) {
  if (placement != AdPlacements::DoubleCoinLucky) return;
  AdCleanup();
  doubleCoinValueReward();
}

void UILuckyEventScreen::AdCleanup() {
  AdsController::AdCompletedEvent -= {this, &UILuckyEventScreen::OnAdSuccess};
  AdsController::AdClosedEvent -= {this, &UILuckyEventScreen::AdClosed};
  AdsController::AdFailedEvent -= {this, &UILuckyEventScreen::AdCleanup};
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->UnregisterClickBlockSource("LuckyAd");
}

// Only lifts the click block. The completion handler stays subscribed, so the reward still arrives
// if the advert reports closing before completion.
void UILuckyEventScreen::AdClosed() { UIScreenManager::Instance()->UnregisterClickBlockSource("LuckyAd"); }

// The caller must work out `coins` beforehand, since the value is read from the goals this
// removes. Removing them is also what makes ShowTasks draw a new set, as it keeps any lucky goals
// it finds.
void UILuckyEventScreen::rewardAndRerollQuests(int32_t coins) {
  for (int i = 0; i < 3; ++i) RecordsController::IncrementRecord(Record::LuckyEventMissionsCompleted);
  MissionController::Instance()->RemoveMissionSource(MissionGoalSource::EventGoal);
  const BlockData* coin = BlockManagerData::Instance()->GoldenCoin.Get();
  if (coin) GameData::AddBlockToInventory(*coin, coins, false, 1);
  OnCoinCollect();
  if (coin) MobControllerNew::BlockDropAnimation(coin, coins, Vec3(0, 0, 0));
  if (CollectButton) kit::ShowPayable(*CollectButton, false);
  // Three new tasks, as the season's mission panel would draw them.
  ShowTasks();
}

// The template.

namespace {

// The order in which pictures and task lines are added is the index the screen later uses for
// them. Both pot columns are built, and CheckEventState picks the one to show.
void BuildLuckyScreen(GameObject& root) {
  auto& screen = kit::Page<UILuckyEventScreen>(root, "SEASONAL_LUCKY_EVENT/TITLE");
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  // It scrolls, so that the pot and the tasks both fit a screen turned sideways.
  auto body = kit::Column(screen.Body()).Scroll();

  auto pot = body.Card();
  auto states = pot.Row();
  states.Object().SetName("Pot");
  for (int i = 0; i < UILuckyEventScreen::POT_STATE_COUNT; ++i) {
    Image& state = states.Picture("events/pot_" + std::to_string(i), Theme::IconSize * 1.6f);
    state.Object().SetName("PotState" + std::to_string(i));
    screen.PotStates.emplace_back(state.Object());
  }
  auto fill = pot.Row();
  screen.progressBarPot = fill.Bar(Tone::Picks);
  screen.progressBarPotPercent = fill.Caption(kit::Literal(""), Tone::Text);
  // Closed: coins go into the pot.
  auto closed = pot.Column();
  closed.Object().SetName("PotClosed");
  closed.Caption("SEASONAL_LUCKY_EVENT/POT_HINT");
  kit::PriceButton& pay = closed.PriceButton("SEASONAL_LUCKY_EVENT/PAY_IN", {});
  pay.Object().SetName("PayIn");
  auto& price = ItemCostHelper::On(pay);
  price.ItemTerm = "SEASONAL_LUCKY_EVENT/PAY_IN";
  price.OnSuccessPurchase += {screen, &UILuckyEventScreen::WhenGoldCoinSpend};
  screen.itemCostHelperInstance = price;
  screen.closedObjects.emplace_back(closed.Object());
  // Open: the way through, and how long it stays.
  auto open = pot.Column();
  open.Object().SetName("PortalOpen");
  open.Caption("SEASONAL_LUCKY_EVENT/PORTAL_OPEN", Tone::Go);
  screen.portalTimeRemaining = open.Amount(kit::Literal(""), Tone::Energy);
  open.Button("SEASONAL_LUCKY_EVENT/TRAVEL", {screen, &UILuckyEventScreen::WhenPortalButtonTap}, Tone::Go)
      .Object()
      .SetName("Travel");
  screen.openObjects.emplace_back(open.Object());

  auto tasks = body.Card();
  tasks.Caption("SEASONAL_LUCKY_EVENT/TASKS_HINT");
  AddEliteBonusNote(tasks);
  for (int i = 0; i < 3; ++i)
    screen.QuestMissions.emplace_back(UIMissionTracker::BuildLine(tasks, "Task" + std::to_string(i)));
  screen.CollectButton =
      tasks.Button("SEASONAL_LUCKY_EVENT/COLLECT", {screen, &UILuckyEventScreen::WhenCollectButtonTap}, Tone::Go,
                   "blocks/goldencoin");
  screen.CollectButton->Object().SetName("CollectCoins");
}

}  // namespace

// The names must match those used to open the screens; the popup's is the one WhenCollectButtonTap
// passes as its alternative screen.
void RegisterLuckyTemplates() {
  const std::string& at = UIScreenManager::PREFAB_LOCATION;
  Resources::RegisterTemplate(at + UILuckyEventScreen::ScreenName, BuildLuckyScreen);
  Resources::RegisterTemplate(at + "LuckyDoublePopup", BuildSimplePopup);
}
