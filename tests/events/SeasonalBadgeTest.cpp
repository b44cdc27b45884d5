#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "abilities/AbilityController.h"
#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "activities/fishing/AquaticController.h"
#include "activities/fishing/FishingArea.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/scene/World.h"
#include "events/EventController.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "events/goals/SeasonalBadgeController.h"
#include "events/goals/SeasonalGoalData.h"
#include "events/missions/GoalData.h"
#include "events/missions/MissionController.h"
#include "events/missions/MissionGoal.h"
#include "events/ui/UIEventPopups.h"
#include "events/ui/UISeasonalScreens.h"
#include "foundation/FEntityManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/RecordsController.h"
#include "game/items/PPSItemManager.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "platform/QuorvelCoreData.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"
#include "ui/GUIUtil.h"
#include "ui/GUIextensions.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Room.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"
#include "ui/widgets/UITextCountdownHelper.h"

namespace {

constexpr int64_t NOW = 1'800'000'000;
constexpr int64_t DAY = 86400;

std::string Scheduled(const std::string& name, int number, int64_t start, int64_t end) {
  return R"({"eventName":")" + name + R"(","eventMonthYear":)" + std::to_string(number) + R"(,"eventStart":)" +
         std::to_string(start) + R"(,"eventEnd":)" + std::to_string(end) + R"(,"minAppVersion":{"minAppVersion":")" +
         QuorvelCoreData::Get().AppVersion + R"("}})";
}

/// The whole game with a schedule of its own, past the tutorials that keep event popups away.
class SeasonalBadgeTest : public testing::Test {
 protected:
  void SetUp() override { SaveData::Instance().biomeSaveDatas["desert"].unlockedAmount = 1; }

  EventController& Events() { return *EventController::Instance(); }
  MissionController& Missions() { return *MissionController::Instance(); }

  void Schedule(const std::vector<std::string>& runs) {
    std::string list;
    for (const std::string& run : runs) list += (list.empty() ? "" : ",") + run;
    EventController::ApplyReceivedSchedule(R"({"eventPayloadList":[)" + list + "]}");
    Events().ProcessEventPayload(PFVersionCheck::isNewEvent);
    Frames::Run(2);
  }

  std::shared_ptr<MissionGoal> BadgeGoal() {
    const auto badges = Missions().GetMissionsForSource(MissionGoalSource::EventBadge);
    return badges.empty() ? nullptr : badges.front();
  }

  /// Does what `goal` asks, through its record (and its block, for a goal that counts one).
  static void Finish(const MissionGoal& goal) { Advance(goal, goal.amountRequired()); }

  /// Does `target` of what `goal` asks.
  static void Advance(const MissionGoal& goal, double target) {
    const GoalData& data = *goal.goalData();
    if (data.useCustomProgress) {
      BlockSaveData& block = SaveData::Instance().blockSaveDatas[data.itemLocalization.block.Id()];
      block.id = data.itemLocalization.block.Id();
      block.broken = static_cast<int64_t>(block.broken) + static_cast<int64_t>(target);
    }
    if (RecordsController::IsDoubleRecord(data.recordType())) {
      RecordsController::AddToRecord(data.recordType(), target);
    } else {
      RecordsController::AddToRecord(data.recordType(), static_cast<int32_t>(target));
    }
  }

  EventBadgeSaveData& Record() { return *SeasonalBadgeController::GetSaveData(SeasonalBadgeController::ActiveKey()); }

  /// The winter season running, its screen shown.
  UISeasonalProgressScreen* ShowWinter() {
    Schedule({Scheduled("winter", 1226, NOW - DAY, NOW + 10 * DAY)});
    auto* screen = UIScreenManager::Instance()->Show<UISeasonalProgressScreen>(UISeasonalProgressScreen::ScreenName);
    Frames::Run(3);
    return screen;
  }

  MainGame game;
};

// The winter track, one goal at a time: each finished goal opens the modal naming the next, three of them raise the
// badge level, and the last leaves no badge goal behind. The badges' bonus stays after the season is over.
TEST_F(SeasonalBadgeTest, TheTrackMovesGoalByGoalRaisesTheBadgeAndEndsWithNoBadgeGoal) {
  Schedule({Scheduled("winter", 1226, NOW - DAY, NOW + 10 * DAY)});
  const SeasonalGoalData& winter = *SeasonalBadgeController::GetData(SeasonEntity::WinterSeasonEntity(), false);
  ASSERT_NE(BadgeGoal(), nullptr);
  EXPECT_EQ(Missions().GetMissionsForSource(MissionGoalSource::EventGoal).size(), 3u);
  // Some armour to earn picks with, so that a share of the income shows.
  for (const FEntity* entity : *FEntityManager::GetAllItemsOfType<PPSItem>()) {
    const auto* item = static_cast<const PPSItem*>(entity);
    if (!item->isArmor) continue;
    SaveData::Instance().ppsItems[item->id] = {item->id, 1};
    break;
  }
  GameData::Instance()->updatePPS();
  const double before = GameData::Instance()->rawPPS();
  ASSERT_GT(before, 0);

  Finish(*BadgeGoal());
  Frames::Run(3);
  auto* modal = UIScreenManager::Instance()->GetActiveScreen<UIGoalCompleteModal>();
  ASSERT_NE(modal, nullptr) << "a finished badge goal is celebrated";
  EXPECT_TRUE(modal->NextGoalLoc->Object().ActiveSelf());
  EXPECT_EQ(Record().missionsCompleted, 1);
  EXPECT_EQ(BadgeGoal()->enumID, winter.badgeGoals[1].goalId);

  for (size_t done = 1; done < winter.badgeGoals.size(); ++done) {
    ASSERT_NE(BadgeGoal(), nullptr) << done;
    Finish(*BadgeGoal());
  }
  EXPECT_EQ(Record().missionsCompleted, static_cast<int32_t>(winter.badgeGoals.size()));
  EXPECT_EQ(Record().level, 3);
  EXPECT_EQ(BadgeGoal(), nullptr) << "the track is done: no badge goal is left";
  GameData::Instance()->updatePPS();
  const double withBadge = GameData::Instance()->rawPPS();
  EXPECT_GT(withBadge, before);

  // The badge screen stacks it, and its popup tells the bonus.
  auto* badges = UIScreenManager::Instance()->Show<UISeasonalBadgeScreen>(UISeasonalBadgeScreen::ScreenName);
  Frames::Run(3);
  ASSERT_EQ(badges->Stacks().size(), 1u);
  EXPECT_EQ(badges->Stacks()[0].level, 3);
  EXPECT_FALSE(badges->noBadgesRoot->ActiveSelf());
  auto items = badges->Object().GetComponentsInChildren<SeasonalBadgeScrollItem>();
  ASSERT_FALSE(items.empty());
  items.front()->OnClick();
  Frames::Run(3);
  auto* info = UIScreenManager::Instance()->GetActiveScreen<UISeasonalBadgeInfoPopup>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ppsBoost->Text(), "+6% PPS");
  for (const Image* image : info->Object().GetComponentsInChildren<Image>()) {
    EXPECT_FALSE(image->Object().ActiveInHierarchy() && image->GetSprite() == kit::PictureOf("ui/lock"))
        << "an earned badge shows no lock";
  }
  UIScreenManager::Instance()->BackToRoot();
  Frames::Run(2);

  Clock::Advance(11 * DAY);
  Events().EventExpireCheck();
  EXPECT_EQ(Events().ACTIVE_SEASON, nullptr);
  GameData::Instance()->updatePPS();
  EXPECT_EQ(GameData::Instance()->rawPPS(), withBadge) << "a badge keeps its bonus for good";
}

// Side missions are saved as they were made. After the goals are built again from the save, as every start does, a
// finished one shows finished at once, and paying it out pays once.
TEST_F(SeasonalBadgeTest, AFinishedSideMissionStaysFinishedAfterTheGoalsAreBuiltFromTheSave) {
  Schedule({Scheduled("winter", 1226, NOW - DAY, NOW + 10 * DAY)});
  const auto sides = Missions().GetMissionsForSource(MissionGoalSource::EventGoal);
  ASSERT_EQ(sides.size(), 3u);
  for (const auto& goal : sides) Finish(*goal);
  const std::vector<std::string> ids = {sides[0]->enumID, sides[1]->enumID, sides[2]->enumID};

  DestroyImmediate(Missions().Object());
  Frames::Step();
  MissionController::CreateSingleton();
  Missions().Init();
  Events().Setup();
  const auto rebuilt = Missions().GetMissionsForSource(MissionGoalSource::EventGoal);
  ASSERT_EQ(rebuilt.size(), 3u) << "the saved side missions survive the start";
  for (size_t i = 0; i < rebuilt.size(); ++i) {
    EXPECT_EQ(rebuilt[i]->enumID, ids[i]);
    EXPECT_TRUE(rebuilt[i]->IsComplete()) << rebuilt[i]->enumID;
  }

  auto* screen = UIScreenManager::Instance()->Show<UISeasonalProgressScreen>(UISeasonalProgressScreen::ScreenName);
  ASSERT_NE(screen, nullptr);
  Frames::Run(3);
  ASSERT_TRUE(screen->missions->AreAllTasksComplete());
  const BlockData& candy = *BlockData::WinterCandy();
  const int64_t held = GameData::GetInventoryCount(candy);
  const int32_t value = screen->missions->getQuestsValue();
  screen->missions->rewardAndRerollQuests(value);
  EXPECT_EQ(GameData::GetInventoryCount(candy), held + value);
  EXPECT_FALSE(screen->missions->AreAllTasksComplete()) << "three new missions, none done yet";
}

// A collected goal of the track pays once, however often its button is pressed.
TEST_F(SeasonalBadgeTest, CollectingAGoalOfTheTrackPaysOnce) {
  Schedule({Scheduled("winter", 1226, NOW - DAY, NOW + 10 * DAY)});
  Finish(*BadgeGoal());
  Finish(*BadgeGoal());  // the second pays runic dust
  auto* screen = UIScreenManager::Instance()->Show<UISeasonalProgressScreen>(UISeasonalProgressScreen::ScreenName);
  Frames::Run(3);
  const int32_t runic = RunicDust::Instance()->GetCount();
  SeasonalProgressScrollItem* second = nullptr;
  for (auto* row : screen->Object().GetComponentsInChildren<SeasonalProgressScrollItem>()) {
    if (row->NumberGoal->Text() == "#2") second = row;
  }
  ASSERT_NE(second, nullptr);
  for (int tap = 0; tap < 3; ++tap) second->WhenButtonCollectReward();
  EXPECT_EQ(RunicDust::Instance()->GetCount(), runic + 5);
  EXPECT_EQ(Record().activeGoalsCollected, (std::vector<int32_t>{1}));
}

// A goal not reached yet fades, and its card darkens enough that its words, faded too (the caption of its "Not yet"
// button on that button's face among them), still read at the
// interface's least contrast over it. The fade leaves the track clear: each card keeps an edge that stands out of
// the panel.
TEST_F(SeasonalBadgeTest, AGoalNotReachedYetFadesButItsWordsStillRead) {
  auto* screen = ShowWinter();
  const auto mixed = [](Color under, Color over, float alpha) {
    return Color(under.r + (over.r - under.r) * alpha, under.g + (over.g - under.g) * alpha,
                 under.b + (over.b - under.b) * alpha, 1);
  };
  int faded = 0;
  for (auto* row : screen->Object().GetComponentsInChildren<SeasonalProgressScrollItem>()) {
    const float alpha = row->fadeGroup->Alpha();
    if (alpha >= 1) continue;
    ++faded;
    const Color card = mixed(Theme::Of(Tone::Panel), row->BannerImages.front()->GetColor(), alpha);
    std::vector<const Label*> words = {&*row->titleLoc, &*row->NumberGoal};
    for (const auto& reward : row->rewardItems) {
      if (reward->Object().ActiveSelf()) words.insert(words.end(), {&*reward->rewardLoc, &*reward->countText});
    }
    for (const Label* word : words) {
      EXPECT_GE(Theme::Contrast(mixed(card, word->Style().color, alpha), card), Theme::LeastTextContrast)
          << row->NumberGoal->Text() << " " << word->Text();
    }
    // The button that says the goal is not reached: its caption on its own face, which stands on the card.
    Button& locked = *row->unableToCollectButton;
    ASSERT_TRUE(locked.Object().ActiveSelf());
    const Color face = mixed(card, locked.Object().GetComponent<Image>()->GetColor(), alpha);
    const Label& caption = *locked.Object().GetComponentInChildren<Label>();
    EXPECT_GE(Theme::Contrast(mixed(face, caption.Style().color, alpha), face), Theme::LeastTextContrast)
        << row->NumberGoal->Text() << " " << caption.Text();
    ASSERT_TRUE(row->Edge);
    EXPECT_GE(Theme::Contrast(mixed(Theme::Of(Tone::Panel), row->Edge->GetColor(), alpha), Theme::Of(Tone::Panel)), 3)
        << row->NumberGoal->Text() << ": its edge";
  }
  EXPECT_GT(faded, 0);
}

// The goal-complete modal rises into place as it fades in and sinks as it fades out, then goes.
TEST_F(SeasonalBadgeTest, TheGoalModalRisesInAndSinksAway) {
  Schedule({Scheduled("winter", 1226, NOW - DAY, NOW + 10 * DAY)});
  Finish(*BadgeGoal());
  Frames::Run(2);
  auto* modal = UIScreenManager::Instance()->GetActiveScreen<UIGoalCompleteModal>();
  ASSERT_NE(modal, nullptr);
  const RectTransform& panel = RectOf(modal->FullModal->Object());
  const float rest = panel.AnchoredPosition().y;
  Frames::RunFor(1.1);
  EXPECT_LT(panel.AnchoredPosition().y, rest) << "still rising";
  EXPECT_GT(modal->FullModal->Alpha(), 0);
  Frames::RunFor(1);
  EXPECT_NEAR(panel.AnchoredPosition().y, rest, 0.01f);
  EXPECT_EQ(modal->FullModal->Alpha(), 1);
  Frames::RunFor(4.2);
  EXPECT_LT(panel.AnchoredPosition().y, rest) << "sinking";
  EXPECT_LT(modal->FullModal->Alpha(), 1);
  Frames::RunFor(1.5);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<UIGoalCompleteModal>(), nullptr);
}

// The info popup counts whole days down, then shows a clock whose spaced separators stand close.
TEST_F(SeasonalBadgeTest, TheInfoPopupCountsDaysThenAClockDrawnClose) {
  Schedule({Scheduled("winter", 1226, NOW - DAY, NOW + 10 * DAY)});
  Events().ShowCurrentEventPopup();
  auto* popup = UIScreenManager::Instance()->GetActiveScreen<UIEventInfoPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->TimeRemainingText);
  const struct {
    int32_t seconds;
    std::string text;
    float wordSpacing;
  } cases[] = {
      {2 * DAY + 3600, "2 " + Terms::Get("EVENTS/DAYSREMAIN"), 0},
      {DAY, "1 " + Terms::Get("EVENTS/DAYREMAIN"), 0},
      {116, "1 : 56", -8},
      {23 * 3600, "23 : 00 : 00", -8},
      {0, "", -8},
  };
  for (const auto& c : cases) {
    popup->secondsRemaining = c.seconds;
    popup->UpdateTimeRemaining();
    EXPECT_EQ(popup->TimeRemainingText->Text(), c.text) << c.seconds;
    EXPECT_EQ(popup->TimeRemainingText->Style().wordSpacing, c.wordSpacing) << c.seconds;
  }
}

// Its button fades the popup out over half a second, taking no taps meanwhile, and then it goes, seen for the run.
TEST_F(SeasonalBadgeTest, TheInfoPopupsButtonFadesItOutAndThenItGoes) {
  Schedule({Scheduled("winter", 1226, NOW - DAY, NOW + 10 * DAY)});
  Events().ShowCurrentEventPopup();
  Frames::RunFor(2);
  auto* popup = UIScreenManager::Instance()->GetActiveScreen<UIEventInfoPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NEAR(popup->RootCG->Alpha(), 1, 1e-3f) << "the popup has faded in";
  popup->CompletePopup();
  EXPECT_FALSE(popup->RootCG->Interactable());
  EXPECT_TRUE(UIEventInfoPopup::HasPopupBeenSeen(*popup->Payload()));
  Frames::RunFor(0.25);
  EXPECT_GT(popup->RootCG->Alpha(), 0.05f);
  EXPECT_LT(popup->RootCG->Alpha(), 0.95f);
  EXPECT_NE(UIScreenManager::Instance()->GetActiveScreen<UIEventInfoPopup>(), nullptr) << "still fading";
  Frames::RunFor(0.5);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<UIEventInfoPopup>(), nullptr);
}

// It takes no tap until the player has had time to read it: three seconds the first time, half a second once seen.
TEST_F(SeasonalBadgeTest, TheInfoPopupTakesTapsAfterThreeSecondsTheFirstTimeAndHalfASecondOnceSeen) {
  Schedule({Scheduled("winter", 1226, NOW - DAY, NOW + 10 * DAY)});
  const struct {
    double before, after;
  } sightings[] = {{2.9, 3.1}, {0.4, 0.6}};
  for (const auto& sighting : sightings) {
    SCOPED_TRACE(sighting.before);
    Events().ShowCurrentEventPopup();
    auto* popup = UIScreenManager::Instance()->GetActiveScreen<UIEventInfoPopup>();
    ASSERT_NE(popup, nullptr);
    Frames::RunFor(sighting.before);
    EXPECT_FALSE(popup->RootCG->Interactable());
    Frames::RunFor(sighting.after - sighting.before);
    EXPECT_TRUE(popup->RootCG->Interactable());
    popup->CompletePopup();
    Frames::RunFor(1);
    ASSERT_EQ(UIScreenManager::Instance()->GetActiveScreen<UIEventInfoPopup>(), nullptr);
  }
}

// Sideways a season's information runs taller than the screen: its text scrolls and its button stays in reach.
TEST_F(SeasonalBadgeTest, SidewaysEverySeasonsInfoPopupKeepsItsButtonOnScreen) {
  GUIextensions::instance();
  Canvases::SetScreenSize({960, 540});
  for (const char* season : {"spooky", "winter", "harvest", "aquatic", "egghunt"}) {
    SCOPED_TRACE(season);
    Schedule({Scheduled(season, 1026, NOW - DAY, NOW + 10 * DAY)});
    Events().ShowCurrentEventPopup();
    Frames::Run(30);
    auto* popup = UIScreenManager::Instance()->GetActiveScreen<UIEventInfoPopup>();
    ASSERT_NE(popup, nullptr);
    GameObject* go = popup->Object().Find("Window/Foot/OK");
    if (!go) go = popup->Object().Find("Window/BodyView/Body/OK");
    ASSERT_NE(go, nullptr);
    const auto button = RectOf(*go).WorldCorners();
    const auto window = RectOf(*popup->Object().Find("Window")).WorldCorners();
    const auto screen = RectOf(*popup->Object().Find("Window")->Parent()).WorldCorners();
    EXPECT_GE(button[0].y, window[0].y - 0.5f) << "the button stands inside its window";
    EXPECT_GE(button[0].y, screen[0].y - 0.5f) << "and on the screen";
    EXPECT_LE(button[1].y, screen[1].y + 0.5f);
    if (go->Parent()->Name() == "Foot") {
      GameObject& view = *popup->Object().Find("Window/BodyView");
      EXPECT_LE(button[1].y, RectOf(view).WorldCorners()[0].y + 0.5f) << "below the text it scrolls";
    }
    popup->CompletePopup();
    Frames::Run(30);
  }
}

// The HUD button is marked while a finished goal of the running track waits to be collected and while an ended run
// waits to be claimed, from the first frame of a start on; collecting and claiming clear it.
TEST_F(SeasonalBadgeTest, TheEventButtonIsMarkedWhileRewardsWait) {
  Schedule({Scheduled("spooky", 1026, NOW - DAY, NOW + 60)});
  UIEventHUDButton* button = World::Get().FindFirst<UIEventHUDButton>(true);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->mark);
  const auto marked = [&] {
    Frames::Run(40);
    return button->mark->ActiveSelf();
  };
  EXPECT_FALSE(marked());
  Finish(*BadgeGoal());
  EXPECT_TRUE(marked()) << "a finished goal to collect";
  Record().activeGoalsCollected.push_back(0);
  EXPECT_FALSE(marked()) << "collected";

  Finish(*BadgeGoal());
  Clock::Advance(120);
  Events().EventExpireCheck();
  EXPECT_TRUE(marked()) << "an ended run to claim";
  EXPECT_TRUE(UIEventHUDButton::HasRewardsWaiting());
  // As after a restart, when no running season gave it its picture: the waiting run's season shows.
  button->picture->SetSprite(kit::PictureOf("events/event"));
  button->Refresh();
  EXPECT_EQ(button->picture->GetSprite(), kit::PictureOf("events/spookyseasonentity"));
  auto* screen = UIScreenManager::Instance()->Show<UISeasonalProgressScreen>(UISeasonalProgressScreen::ScreenName);
  Frames::Run(3);
  ASSERT_NE(screen, nullptr);
  screen->WhenClaimButton();
  EXPECT_FALSE(marked()) << "claimed";
}

// A side mission finished in play lights the event button's other pip once; opening the event puts it out.
TEST_F(SeasonalBadgeTest, AFinishedSideMissionLightsThePipUntilTheEventIsOpened) {
  Schedule({Scheduled("winter", 1226, NOW - DAY, NOW + 10 * DAY)});
  auto* notification = World::Get().FindFirst<LuckyMissionNotification>(true);
  ASSERT_NE(notification, nullptr);
  ASSERT_TRUE(notification->notificationPip);
  EXPECT_FALSE(notification->notificationPip->ActiveSelf());
  const auto sideMissions = Missions().GetMissionsForSource(MissionGoalSource::EventGoal);
  ASSERT_FALSE(sideMissions.empty());
  Finish(*sideMissions.front());
  Frames::Run(2);
  EXPECT_TRUE(notification->notificationPip->ActiveSelf());
  EXPECT_NE(std::ranges::find(notification->missionGoalsTracked, sideMissions.front()->enumID),
            notification->missionGoalsTracked.end());
  UIEventHUDButton::Open();
  EXPECT_FALSE(notification->notificationPip->ActiveSelf());
}

// The HUD shows the event button while a season runs and while an ended run waits to be claimed; between seasons it
// shows the next one's picture and countdown instead.
TEST_F(SeasonalBadgeTest, TheHudGateShowsTheEventOrTheNextSeasonsCountdown) {
  Schedule({Scheduled("spooky", 1026, NOW - DAY, NOW + 60), Scheduled("harvest", 1126, NOW + 5 * DAY, NOW + 9 * DAY)});
  UIBadgeSeasonGate* gate = World::Get().FindFirst<UIBadgeSeasonGate>(true);
  ASSERT_NE(gate, nullptr);
  const auto state = [&] {
    Frames::Run(2);
    return std::pair(gate->target->ActiveSelf(), gate->comingSoon->ActiveSelf());
  };
  EXPECT_EQ(state(), std::pair(true, false)) << "a season runs";
  Finish(*BadgeGoal());
  Clock::Advance(120);
  Events().EventExpireCheck();
  EXPECT_EQ(state(), std::pair(true, false)) << "its run waits to be claimed";

  auto* screen = UIScreenManager::Instance()->Show<UISeasonalProgressScreen>(UISeasonalProgressScreen::ScreenName);
  Frames::Run(3);
  ASSERT_NE(screen, nullptr);
  screen->WhenClaimButton();
  EXPECT_EQ(state(), std::pair(false, true)) << "claimed: the next season's countdown";
  EXPECT_NE(gate->comingSoonCountdown->TimerTextComponent->Text(), "");

  // Sideways the header is too narrow for the wait beside the rate: only the picture stays.
  const GameObject& wait = *gate->comingSoonCountdown->Object().Parent();
  GUIextensions::instance();
  Canvases::SetScreenSize({960, 540});
  Frames::Run(90);
  EXPECT_FALSE(wait.ActiveSelf());
  EXPECT_TRUE(gate->comingSoon->ActiveSelf());
  Canvases::SetScreenSize({540, 960});
  Frames::Run(90);
  EXPECT_TRUE(wait.ActiveSelf());
}

// The collect button pays for the missions on show, not for the goal a hidden line last held.
TEST_F(SeasonalBadgeTest, TheMissionsPayOnlyForTheLinesShown) {
  auto* screen = ShowWinter();
  ASSERT_NE(screen, nullptr);
  UIMissionEvents& panel = *screen->missions;
  ASSERT_EQ(panel.QuestMissions.size(), 3u);
  const auto worth = [](const UIMissionTracker& line) {
    return std::max(1, static_cast<int32_t>(line.Goal()->difficultyData()->rewardAmount()));
  };
  const int32_t all = panel.getQuestsValue();
  EXPECT_EQ(all, worth(*panel.QuestMissions[0]) + worth(*panel.QuestMissions[1]) + worth(*panel.QuestMissions[2]));
  // Each line's count stands with the picture of the treat it pays, the one on the collect button.
  const Image* paid = panel.CollectButton->Object().Child(0).GetComponent<Image>();
  ASSERT_TRUE(paid && paid->GetSprite());
  for (const Ref<UIMissionTracker>& line : panel.QuestMissions) {
    ASSERT_TRUE(line->rewardIcon);
    EXPECT_TRUE(line->rewardIcon->Object().ActiveSelf());
    EXPECT_EQ(line->rewardIcon->GetSprite(), paid->GetSprite());
  }
  panel.QuestMissions[2]->Object().SetActive(false);
  EXPECT_EQ(panel.getQuestsValue(), all - worth(*panel.QuestMissions[2]));
}

// A line's check mark says its mission is done: none shows at 0, only the finished line's shows, and new missions
// start without one.
TEST_F(SeasonalBadgeTest, AMissionsCheckMarkShowsOnlyOnceItIsDone) {
  auto* screen = ShowWinter();
  ASSERT_NE(screen, nullptr);
  UIMissionEvents& panel = *screen->missions;
  ASSERT_EQ(panel.QuestMissions.size(), 3u);
  const auto marks = [&] {
    std::vector<bool> shown;
    for (const Ref<UIMissionTracker>& line : panel.QuestMissions) {
      shown.push_back(line->checkMarkIcon->GetColor().a > 0);
    }
    return shown;
  };
  EXPECT_EQ(marks(), std::vector<bool>({false, false, false}));
  Finish(*panel.QuestMissions[1]->Goal());
  Frames::Run(2);
  EXPECT_EQ(marks(), std::vector<bool>({false, true, false}));
  EXPECT_TRUE(panel.QuestMissions[1]->isComplete);
  panel.RerollEventGoals();
  Frames::Run(2);
  EXPECT_EQ(marks(), std::vector<bool>({false, false, false}));
}

// New missions cost runic dust, and their button says how much, payable only once the player holds it.
TEST_F(SeasonalBadgeTest, NewMissionsShowTheirRunicPriceOnTheirButton) {
  auto* screen = ShowWinter();
  ASSERT_NE(screen, nullptr);
  screen->tabs->Show(1);
  Frames::Run(2);
  const kit::PriceButton* button = nullptr;
  for (const kit::PriceButton* each : screen->Object().GetComponentsInChildren<kit::PriceButton>(true)) {
    if (each->Object().Name() == "RerollMissions") button = each;
  }
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->Object().ActiveInHierarchy());
  const int32_t price = GameBalance::gameBalance().rerollGoalsCost;
  ASSERT_GT(price, 1);
  EXPECT_EQ(button->Amount().Text(), GUIUtil::Price(price));
  ASSERT_EQ(RunicDust::Instance()->GetCount(), 0);
  RunicDust::Instance()->Award(price - 1, {});
  Frames::Run(2);
  EXPECT_FALSE(button->IsAffordable());
  RunicDust::Instance()->Award(1, {});
  Frames::Run(2);
  EXPECT_TRUE(button->IsAffordable());
}

// A player who scrolled down the track finds it where they left it when the event's screen opens again.
TEST_F(SeasonalBadgeTest, TheTrackOpensAgainWhereThePlayerLeftIt) {
  Schedule({Scheduled("winter", 1226, NOW - DAY, NOW + 10 * DAY)});
  const auto open = [] {
    auto* screen = UIScreenManager::Instance()->Show<UISeasonalProgressScreen>(UISeasonalProgressScreen::ScreenName);
    Frames::Run(4);
    return screen;
  };
  UISeasonalProgressScreen* screen = open();
  ASSERT_NE(screen, nullptr);
  screen->scrollController->list->SetNormalizedPosition(Vec2(0, 0.4f));
  const float left = screen->scrollController->list->NormalizedPosition().y;
  UIScreenManager::Instance()->BackToRoot();
  Frames::Run(3);
  screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_NEAR(screen->scrollController->list->NormalizedPosition().y, left, 0.01f);
}

// Sideways the event's column is low: the page's title leaves its own line for the header's, where it stands over the
// time left beside the way to the badges and the season's activity where it has one, a button high, and the goals'
// rows are laid low (the progress beside the first reward), so that the track opens with its first two goals whole in
// sight rather than one and a sliver; scrolled, the track takes the header's height.
class SidewaysEventHeaderTest : public SeasonalBadgeTest,
                                public testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(SidewaysEventHeaderTest, TheTrackOpensWithItsFirstTwoGoalsInSightUnderTheWholeHeader) {
  const auto [season, number] = GetParam();
  // The game's own words, whose widths decide how the header and the tabs lie in the column.
  Terms::LoadFolder(Paths::Asset("data/text"));
  Schedule({Scheduled(season, number, NOW - DAY, NOW + 10 * DAY)});
  Canvases::SetScreenSize({960, 540});
  Frames::Run(2);
  auto* screen = UIScreenManager::Instance()->Show<UISeasonalProgressScreen>(UISeasonalProgressScreen::ScreenName);
  ASSERT_NE(screen, nullptr);
  Frames::Run(6);
  const RecyclingList& list = *screen->scrollController->list;
  const Rect view = kit::ScreenRectOf(RectOf(list.Object()));
  int whole = 0;
  for (auto* row : list.Content()->Object().GetComponentsInChildren<SeasonalProgressScrollItem>()) {
    const std::string number = row->NumberGoal->Text();
    if (!row->Object().ActiveInHierarchy() || (number != "#1" && number != "#2")) continue;
    const Rect card = kit::ScreenRectOf(RectOf(row->BannerImages.front()->Object()));
    EXPECT_GE(card.y, view.y - 0.5f) << number << " shows whole";
    EXPECT_LE(card.y + card.height, view.y + view.height + 0.5f) << number << " shows whole";
    ++whole;
  }
  EXPECT_EQ(whole, 2) << "the first two goals";
  GameObject* badges = screen->Object().FindAnywhere("MyBadges");
  ASSERT_NE(badges, nullptr);
  EXPECT_TRUE(badges->ActiveInHierarchy()) << "the way to the badges stays";
  EXPECT_FALSE(screen->Frame().TitleBar().ActiveSelf()) << "the title has no line of its own";
  const Label* name = screen->Object().FindAnywhere("EventName")->GetComponent<Label>();
  EXPECT_TRUE(name->Object().ActiveInHierarchy());
  EXPECT_EQ(name->Text(), screen->Title().Text()) << "the header names the event";
  // The way to the badges says what it is under its picture, beside the season's activity as well, whole inside it.
  Label& words = *badges->Find("Caption")->GetComponent<Label>();
  EXPECT_TRUE(words.Object().ActiveInHierarchy()) << "the way to the badges says what it is";
  EXPECT_FALSE(words.Laid().overflowed);
  const Rect wordsShown = kit::ScreenRectOf(RectOf(words.Object())), way = kit::ScreenRectOf(RectOf(*badges));
  EXPECT_EQ(wordsShown.Intersection(way), wordsShown) << "inside the button";
  const Rect close = kit::ScreenRectOf(RectOf(screen->Frame().CloseButton().Object()));
  EXPECT_TRUE(kit::ScreenRectOf(RectOf(*badges)).Intersection(close).IsEmpty())
      << "and keeps clear of the close button";
  const Label* ends = nullptr;
  for (const Label* label : screen->Object().FindAnywhere("EventHeader")->GetComponentsInChildren<Label>()) {
    if (label->Term() == "EVENTS/ENDS_IN") ends = label;
  }
  ASSERT_NE(ends, nullptr);
  EXPECT_TRUE(ends->Object().ActiveInHierarchy()) << "and the time left";
  // The season's activity stays in reach, on the line of the way to the badges and inside the header.
  ASSERT_TRUE(screen->activityButton);
  GameObject* activity = &screen->activityButton->Object();
  EXPECT_EQ(activity->ActiveInHierarchy(), std::string_view(season) == "winter") << "winter's is building a VorOre";
  if (activity->ActiveInHierarchy()) {
    const Rect shown = kit::ScreenRectOf(RectOf(*activity));
    const Rect way = kit::ScreenRectOf(RectOf(*badges));
    EXPECT_NEAR(shown.y + shown.height / 2, way.y + way.height / 2, 1.0f) << "one line";
    EXPECT_TRUE(kit::ScreenRectOf(RectOf(*screen->Object().FindAnywhere("EventHeader"))).Contains(shown.Center()));
  }
  // Scrolled down, only the list moves: the header and the tabs stay where they were.
  GameObject& header = *screen->Object().FindAnywhere("EventHeader");
  Frames::Run(60);  // the window has eased in
  const Rect headerAtTop = kit::ScreenRectOf(RectOf(header));
  const Rect tabsAtTop = kit::ScreenRectOf(RectOf(screen->tabs->Object()));
  screen->scrollController->list->SetNormalizedPosition(Vec2(0, 0.5f));
  Frames::Run(3);
  EXPECT_TRUE(header.ActiveSelf());
  EXPECT_EQ(kit::ScreenRectOf(RectOf(header)), headerAtTop);
  EXPECT_EQ(kit::ScreenRectOf(RectOf(screen->tabs->Object())), tabsAtTop);
  screen->scrollController->list->SetNormalizedPosition(Vec2(0, 1));
  Frames::Run(3);
  Canvases::SetScreenSize({540, 960});
  Frames::Run(3);
  EXPECT_TRUE(screen->Frame().TitleBar().ActiveSelf()) << "upright the title has its line";
  EXPECT_FALSE(name->Object().ActiveInHierarchy());
  EXPECT_TRUE(screen->eventIcon->Object().ActiveInHierarchy()) << "and the header its picture";
  if (activity->ActiveInHierarchy()) {
    const Rect below = kit::ScreenRectOf(RectOf(*activity));
    EXPECT_LE(below.y + below.height, kit::ScreenRectOf(RectOf(*badges)).y + 1)
        << "upright the activity has a line of its own";
  }
}

// Sideways at rest the side missions show their first mission whole between the header and the tabs above and the
// buttons pinned below, rather than their lead-in lines alone over a sliver of it.
TEST_P(SidewaysEventHeaderTest, TheSideMissionsOpenWithTheirFirstMissionWholeAboveTheirButtons) {
  const auto [season, number] = GetParam();
  Terms::LoadFolder(Paths::Asset("data/text"));
  Schedule({Scheduled(season, number, NOW - DAY, NOW + 10 * DAY)});
  Canvases::SetScreenSize({960, 540});
  Frames::Run(2);
  auto* screen = UIScreenManager::Instance()->Show<UISeasonalProgressScreen>(UISeasonalProgressScreen::ScreenName);
  ASSERT_NE(screen, nullptr);
  screen->tabs->Show(1);
  // At rest: the window has eased in and the time left has counted down once, its words changing length.
  Frames::RunFor(2);
  UIMissionEvents& missions = *screen->missions;
  ASSERT_FALSE(missions.QuestMissions.empty());
  const ScrollView& list = *missions.QuestMissions[0]->Object().GetComponentInParent<ScrollView>();
  const Rect view = kit::ScreenRectOf(list.Viewport());
  const Rect first = kit::ScreenRectOf(RectOf(missions.QuestMissions[0]->Object()));
  EXPECT_GE(first.y, view.y - 0.5f) << "the first mission shows whole: "
                                    << missions.QuestMissions[0]->missionTitle->Text();
  EXPECT_LE(first.y + first.height, view.y + view.height + 0.5f);
  const Rect collect = kit::ScreenRectOf(RectOf(missions.CollectButton->Object()));
  EXPECT_LE(collect.y + collect.height, view.y + 0.5f) << "under the list";
  EXPECT_GE(collect.y, 0) << "on the screen";
  EXPECT_TRUE(screen->tabs->Object().ActiveInHierarchy()) << "the tabs stay";
}

INSTANTIATE_TEST_SUITE_P(Seasons, SidewaysEventHeaderTest,
                         testing::Values(std::pair{"newyear", 101}, std::pair{"winter", 1226}),
                         [](const auto& info) { return std::string(info.param.first); });

// Turned with the track open, each way, every goal row takes the width the list has then: its card and its button
// stand whole inside the list rather than where the other width put them.
TEST_F(SeasonalBadgeTest, TurnedWithTheTrackOpenEveryRowFitsTheListsNewWidth) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  UISeasonalProgressScreen* screen = ShowWinter();
  ASSERT_NE(screen, nullptr);
  const RecyclingList& list = *screen->scrollController->list;
  for (const Vec2& size : {Vec2(960, 540), Vec2(540, 960)}) {
    Canvases::SetScreenSize(size);
    Frames::Run(3);
    const Rect view = kit::ScreenRectOf(RectOf(list.Object()));
    int rows = 0;
    for (auto* row : list.Content()->Object().GetComponentsInChildren<SeasonalProgressScrollItem>()) {
      if (!row->Object().ActiveInHierarchy()) continue;
      ++rows;
      for (GameObject* part : {&row->BannerImages.front()->Object(), &row->unableToCollectButton->Object()}) {
        if (!part->ActiveInHierarchy()) continue;
        const Rect shown = kit::ScreenRectOf(RectOf(*part));
        EXPECT_GE(shown.x, view.x - 0.5f) << size.x << "x" << size.y << " " << row->NumberGoal->Text();
        EXPECT_LE(shown.x + shown.width, view.x + view.width + 0.5f)
            << size.x << "x" << size.y << " " << row->NumberGoal->Text() << " " << part->Name();
      }
    }
    EXPECT_GT(rows, 0);
  }
}

// The goal being worked on says how far it is: its bar and its count stand whole in its card, inside the row's
// height, both ways; and the way to the badges keeps its words beside the time left both ways.
TEST_F(SeasonalBadgeTest, TheCurrentGoalShowsItsBarWithItsCountAndTheWayToTheBadgesItsWords) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  Schedule({Scheduled("newyear", 101, NOW - DAY, NOW + 10 * DAY)});
  auto* screen = UIScreenManager::Instance()->Show<UISeasonalProgressScreen>(UISeasonalProgressScreen::ScreenName);
  ASSERT_NE(screen, nullptr);
  const std::shared_ptr<MissionGoal> goal = BadgeGoal();
  ASSERT_NE(goal, nullptr);
  const double target = goal->amountRequired();
  ASSERT_GE(target, 2);
  const double done = std::floor(target / 2);
  Advance(*goal, done);
  screen->scrollController->RefreshActiveData();
  const auto inside = [](const Rect& part, const Rect& whole) {
    return part.x >= whole.x - 0.5f && part.y >= whole.y - 0.5f &&
           part.x + part.width <= whole.x + whole.width + 0.5f && part.y + part.height <= whole.y + whole.height + 0.5f;
  };
  for (const Vec2& size : {Vec2(540, 960), Vec2(960, 540)}) {
    Canvases::SetScreenSize(size);
    Frames::Run(4);
    const std::string way = std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
    SeasonalProgressScrollItem* first = nullptr;
    for (auto* row :
         screen->scrollController->list->Content()->Object().GetComponentsInChildren<SeasonalProgressScrollItem>()) {
      if (row->Object().ActiveInHierarchy() && row->NumberGoal->Text() == "#1") first = row;
    }
    ASSERT_NE(first, nullptr) << way;
    ASSERT_TRUE(first->ProgressFillRoot->ActiveInHierarchy()) << way;
    EXPECT_NEAR(first->ProgressFill->Value(), done / target, 1e-3) << way;
    EXPECT_EQ(first->ProgressCount->Text(), GUIUtil::OutOf(done, target)) << way;
    EXPECT_FALSE(first->ProgressCount->Laid().overflowed) << way;
    const Rect card = kit::ScreenRectOf(RectOf(first->BannerImages.front()->Object()));
    const Rect bar = kit::ScreenRectOf(RectOf(first->ProgressFill->Object()));
    const Rect count = kit::ScreenRectOf(RectOf(first->ProgressCount->Object()));
    EXPECT_TRUE(inside(card, kit::ScreenRectOf(RectOf(first->Object())))) << way << ": the card keeps to its row";
    EXPECT_TRUE(inside(bar, card)) << way;
    EXPECT_TRUE(inside(count, card)) << way;
    EXPECT_TRUE(bar.Intersection(count).IsEmpty()) << way << ": the count stands beside the bar";
    GameObject& badges = *screen->Object().FindAnywhere("MyBadges");
    Label& words = *badges.Find("Caption")->GetComponent<Label>();
    ASSERT_TRUE(words.Object().ActiveInHierarchy()) << way;
    EXPECT_FALSE(words.Laid().overflowed) << way;
    EXPECT_TRUE(inside(kit::ScreenRectOf(RectOf(words.Object())), kit::ScreenRectOf(RectOf(badges)))) << way;
  }
}

// The event's screen with nothing to show, between events with no run left to claim, closes at once.
TEST_F(SeasonalBadgeTest, TheEventScreenWithoutARunClosesItself) {
  UIScreenManager::Instance()->Show(UISeasonalProgressScreen::ScreenName);
  Frames::Run(3);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen(UISeasonalProgressScreen::ScreenName), nullptr);
}

// An ended run can be re-opened while no other runs, and not once the next has begun: re-opening then would make
// both runs new again and take their progress.
TEST_F(SeasonalBadgeTest, AnEndedRunReopensOnlyWhileNoOtherRunIsOn) {
  Schedule(
      {Scheduled("spooky", 1026, NOW - 5 * DAY, NOW - 3600), Scheduled("harvest", 1126, NOW - 600, NOW + 10 * DAY)});
  ASSERT_EQ(Events().ACTIVE_SEASON, SeasonEntity::HarvestSeasonEntity());
  Finish(*BadgeGoal());
  EXPECT_FALSE(Events().ExtendEndedEvent(14400));
  EXPECT_EQ(Events().ACTIVE_SEASON, SeasonEntity::HarvestSeasonEntity());
  EXPECT_EQ(Record().missionsCompleted, 1) << "the running run keeps its progress";

  Schedule({Scheduled("spooky", 1026, NOW - 5 * DAY, NOW - 3600)});
  ASSERT_EQ(Events().ACTIVE_SEASON, nullptr);
  EXPECT_TRUE(Events().ExtendEndedEvent(14400));
  EXPECT_EQ(Events().ACTIVE_SEASON, SeasonEntity::SpookySeasonEntity());
}

// The re-opening brings the boss seasons back for as long as the event: the backend's payload, its seasons over,
// is kept as the override with each season ending with the re-opened event, so its rotation is in force again.
TEST_F(SeasonalBadgeTest, AReopenedEventBringsItsBossSeasonBack) {
  Schedule({Scheduled("spooky", 1026, NOW - DAY, NOW + 60)});
  Finish(*BadgeGoal());
  Clock::Advance(120);
  Events().EventExpireCheck();
  ASSERT_EQ(Events().ACTIVE_SEASON, nullptr);
  BossControllerNew& bosses = *BossControllerNew::Instance();
  SaveData& save = SaveData::Instance();
  save.bossPayload = std::make_unique<BossDataStructVO>();
  save.bossPayload->BossSeason = {
      {.eventMonthYear = 1026, .startTime = NOW - 5 * DAY, .endTime = NOW - 3600, .BossRotation = {"Witch", "GORG"}}};
  save.bossOverride.reset();
  bosses.UpdateBossList();

  auto* screen = UIScreenManager::Instance()->Show<UISeasonalProgressScreen>(UISeasonalProgressScreen::ScreenName);
  Frames::Run(3);
  screen->ExtendEvent();
  ASSERT_EQ(Events().ACTIVE_SEASON, SeasonEntity::SpookySeasonEntity());
  ASSERT_NE(save.bossOverride, nullptr);
  EXPECT_EQ(save.bossOverride->BossSeason.at(0).endTime, static_cast<int64_t>(std::llround(Clock::Utc())) + 14400);
  EXPECT_TRUE(save.bossOverride->IsValid());
  // Once the season's own rotation is gone, the kept season's is the one in force.
  bosses.EventOverrideBossRotationList.clear();
  bosses.UpdateBossList();
  EXPECT_EQ(bosses.BossRotationList, (std::vector<BossType>{BossType::Witch, BossType::GORG}));
}

// A run that ended less than a day ago with goals left is waiting on the event's screen to be claimed, and the
// screen offers to re-open it for runic dust; a day later it no longer does.
TEST_F(SeasonalBadgeTest, AnEndedRunIsClaimedAndOffersItsReopeningForADay) {
  Schedule({Scheduled("spooky", 1026, NOW - DAY, NOW + 60)});
  Finish(*BadgeGoal());
  Clock::Advance(120);
  Events().EventExpireCheck();
  ASSERT_EQ(Events().ACTIVE_SEASON, nullptr);

  auto* screen = UIScreenManager::Instance()->Show<UISeasonalProgressScreen>(UISeasonalProgressScreen::ScreenName);
  Frames::Run(3);
  ASSERT_NE(screen->Record(), nullptr);
  EXPECT_EQ(screen->Record()->uniqueEventId, SeasonEntity::SpookySeasonEntity()->id + "1026");
  EXPECT_TRUE(screen->claimArea->ActiveSelf());
  EXPECT_NE(UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>(), nullptr) << "the re-opening is offered";
  UIScreenManager::Instance()->BackToRoot();
  Frames::Run(3);

  Clock::Advance(DAY);
  screen = UIScreenManager::Instance()->Show<UISeasonalProgressScreen>(UISeasonalProgressScreen::ScreenName);
  Frames::Run(3);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>(), nullptr);
  screen->WhenClaimButton();
  Frames::Run(3);
  const EventBadgeSaveData& claimed =
      SaveData::Instance().eventBadgeSaveDatas.at(SeasonEntity::SpookySeasonEntity()->id + "1026");
  EXPECT_TRUE(claimed.collected);
  EXPECT_EQ(claimed.activeGoalsCollected, (std::vector<int32_t>{0})) << "the finished goal's rewards were paid";
}

// While a season runs its own things are on offer: its items, its treats in the inventory, its chest in place of
// iron, its boss order, the harvest's leaf fall; when it ends, or the next season begins, they go again.
TEST_F(SeasonalBadgeTest, ASeasonsItemsBlocksChestsAndBossesComeWithItAndGoWhenItEnds) {
  struct SeasonCase {
    const char* serverCode;
    int number;
    const char* item;  // none for a season without gear of its own
    const char* block;
    const char* chest;
    size_t items;
    std::vector<BossType> bosses;
  };
  const std::vector<SeasonCase> cases = {
      {"spooky",
       1026,
       "pps_seasonal_candybucket",
       "spookycandy",
       "pumpkinchest",
       6,
       {BossType::Witch, BossType::BoleMole, BossType::Witch, BossType::GORG}},
      {"newyear", 127, nullptr, "sparkler", "newyearchest", 0, {BossType::Chronos, BossType::Sono, BossType::GORG}},
  };
  const auto leafFall = [] { return GameData::StorePowerup_available(StorePowerups::LeafFall); };
  const auto discovered = [] {
    std::vector<const ChestEntity*> chests;
    for (int i = 0; i < 12; ++i) chests.push_back(ChestController::Instance()->DiscoverNextChest().chestEntity);
    return chests;
  };
  // What the player meets of each season: none of it out of season, and only the running season's while one runs.
  const auto expectOnly = [&](const SeasonCase* running) {
    const auto chests = discovered();
    for (const SeasonCase& each : cases) {
      const bool on = &each == running;
      const auto* block = FEntityManager::Get<BlockData>(each.block);
      const auto* chest = FEntityManager::Get<ChestEntity>(each.chest);
      ASSERT_TRUE(block && chest) << each.serverCode;
      if (each.item)
        EXPECT_EQ(FEntityManager::Get<PPSItem>(each.item)->IsAvailableToPurchase(nullptr), on) << each.item;
      EXPECT_EQ(block->ShowInInventory(), on) << each.block;
      EXPECT_EQ(std::ranges::count(chests, chest) != 0, on) << each.chest << " stands in for iron";
    }
    const auto& bosses = BossControllerNew::Instance()->BossRotationList;
    if (running) EXPECT_EQ(bosses, running->bosses) << running->serverCode;
  };
  expectOnly(nullptr);
  for (const SeasonCase& each : cases) {
    Schedule({Scheduled(each.serverCode, each.number, NOW - DAY, NOW + DAY)});
    expectOnly(&each);
    EXPECT_EQ(PPSItemManager::Instance()->GetSeasonalItemsForSeason(Events().ACTIVE_SEASON).size(), each.items);
    EXPECT_FALSE(leafFall());
  }
  Schedule({Scheduled("harvest", 1126, NOW - 10, NOW + DAY)});
  EXPECT_TRUE(leafFall());
  expectOnly(nullptr);
}

// A season's treat falls from the walls that carry it while the season runs: at once from the wall being mined, and
// from another biome's once the player travels there; when the season ends the wall is as it was.
TEST_F(SeasonalBadgeTest, ASeasonsTreatFallsFromTheWallWhileItRunsAndNoLongerOnceItEnds) {
  struct TreatCase {
    const char* serverCode;
    int number;
    const char* biome;
    const char* treat;
    bool travelsThereDuringTheRun;
  };
  const auto travel = [](const char* biome) {
    BiomeController::Instance()->SetBiome(*FEntityManager::Get<BiomeData>(biome), false, true, false);
  };
  const auto rolled = [](const char* treat) {
    Biome* biome = BiomeController::CurrentBiome();
    int found = 0;
    for (int i = 0; i < 2000; ++i) found += biome->GetNextLevel()->blockData->id == treat ? 1 : 0;
    return found;
  };
  for (const TreatCase& each :
       {TreatCase{"harvest", 1126, "plain", "leaf", false}, TreatCase{"winter", 1226, "tundra", "wintercandy", true},
        TreatCase{"spooky", 1026, "desert", "spookycandy", true}}) {
    travel(each.biome);
    EXPECT_EQ(rolled(each.treat), 0) << each.treat << " out of its season";
    if (each.travelsThereDuringTheRun) travel("plain");
    const auto now = static_cast<int64_t>(Clock::UnbiasedUtc());
    Schedule({Scheduled(each.serverCode, each.number, now - DAY, now + 60)});
    if (each.travelsThereDuringTheRun) travel(each.biome);
    EXPECT_GT(rolled(each.treat), 40) << each.treat << " in its season";
    Clock::Advance(120);
    Events().EventExpireCheck();
    ASSERT_EQ(Events().ACTIVE_SEASON, nullptr);
    EXPECT_EQ(rolled(each.treat), 0) << each.treat << " once its season ended";
    Clock::Advance(DAY);
  }
}

// The fishing seasons count the fish caught: their track asks for catches after its first goal, and the fish caught
// at the fishing spot finish it.
TEST_F(SeasonalBadgeTest, TheFishingSeasonsTracksAskForFishThatTheFishingSpotCatches) {
  for (const auto& [serverCode, number] : {std::pair{"aquatic", 826}, std::pair{"netheraquatic", 926}}) {
    const auto now = static_cast<int64_t>(Clock::UnbiasedUtc());
    Schedule({Scheduled(serverCode, number, now - DAY, now + 10 * DAY)});
    ASSERT_NE(BadgeGoal(), nullptr) << serverCode;
    Finish(*BadgeGoal());
    Frames::Run(3);
    UIScreenManager::Instance()->BackToRoot();
    Frames::Run(3);
    const std::shared_ptr<MissionGoal> catches = BadgeGoal();
    ASSERT_NE(catches, nullptr);
    ASSERT_EQ(catches->goalData()->recordType(),
              std::string(serverCode) == "aquatic" ? Record::AquaticFishCaught : Record::NetherAquaticFishCaught);

    auto* spot = UIScreenManager::Instance()->Show<UIAquaticEventScreen>(UIAquaticEventScreen::ScreenName);
    ASSERT_NE(spot, nullptr);
    Frames::Run(3);
    spot->WhenFishingAreaClicked();
    Frames::Run(3);
    auto* rod = UIScreenManager::Instance()->GetActiveScreen<UIFishingAreaScreen>();
    ASSERT_NE(rod, nullptr);
    for (int cast = 0; cast < catches->amountRequired(); ++cast) {
      rod->Cast();
      Frames::RunFor(AquaticController::GetSecondsToWait() + 2);
    }
    EXPECT_TRUE(catches->IsComplete()) << serverCode << " caught " << catches->progress();
    UIScreenManager::Instance()->BackToRoot();
    Frames::Run(3);
    Clock::Advance(30 * DAY);
  }
}

// A goal's rewards give what the player can still use: an owned pickaxe becomes a super magical chest, an ability
// list the first ability not yet unlocked (or the chest once all are).
TEST_F(SeasonalBadgeTest, AGoalsRewardsSwapWhatThePlayerHasForWhatTheyCanUse) {
  const AbilityManagerData& abilities = *AbilityManagerData::Instance();
  const AbilityEntity& drill = *abilities.GetAbilityEntityForEnum(AbilityType::Drill);
  const AbilityEntity& snowball = *abilities.GetAbilityEntityForEnum(AbilityType::Snowball);
  AbilityController::Instance()->UnlockAbility(drill);
  SeasonalGoalData::GoalRequirement goal;
  RewardData owned{.rewardType = RewardType::pickaxe, .amount = 2};
  owned.pickaxeDataId = PickaxeController::WoodPickaxe()->id;
  RewardData list{.rewardType = RewardType::abilityList, .amount = 3};
  list.abilityList = {drill.id, snowball.id};
  RewardData spent = list;
  spent.abilityList = {drill.id};
  goal.rewards = {owned, list, spent};

  const std::vector<RewardData> valid = goal.GetValidRewardData();
  ASSERT_EQ(valid.size(), 3u);
  EXPECT_EQ(valid[0].rewardType, RewardType::chest);
  EXPECT_EQ(valid[0].chestSizeToAward, ChestSize::supermagical);
  EXPECT_EQ(valid[0].amount, 1);
  EXPECT_EQ(valid[1].rewardType, RewardType::ability);
  EXPECT_EQ(valid[1].GetAbilityEntities(), std::vector<AbilityEntity*>{const_cast<AbilityEntity*>(&snowball)});
  EXPECT_EQ(valid[1].amount, 3);
  EXPECT_EQ(valid[2].rewardType, RewardType::chest);
  EXPECT_EQ(valid[2].amount, 1);
}

}  // namespace
