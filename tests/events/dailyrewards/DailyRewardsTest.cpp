#include <gtest/gtest.h>

#include "chests_bosses/ChestEntity.h"
#include "content/ContentLoader.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Label.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "events/EventSaveData.h"
#include "events/EventsFeature.h"
#include "events/dailyrewards/DailyRewardEntity.h"
#include "events/dailyrewards/DailyRewardManager.h"
#include "events/dailyrewards/ui/UIDailyRewards.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "online/servertime/PFServerTime.h"
#include "progression/AchievementEntity.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/ScreenTemplates.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Toast.h"
#include "ui/legacy/GUI_imagePulse.h"

namespace {

constexpr int64_t DAY = 86400;
/// 08:00 UTC on the 15th of January.
constexpr int64_t MORNING = 1'800'000'000;

std::string Doubled() { return " <color=#dd20ea>x2</color>"; }

/// A player on the real screens whose row is three days of one iron chest each, so every payout is one queued chest.
class DailyRewardsTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens(static_cast<double>(MORNING));
    ContentLoader::RegisterContent();
    RegisterEventTemplates();
    DailyRewardManagerData& data = *DailyRewardManagerData::Instance();
    DailyRewardConfigItem chest{.amount = 1, .dailyRewardEntity = {"dailyrewardchest"}, .chestEntity = {"ironchest"}};
    data.defaultDailyRewardConfig.dailyRewardConfigItems = {chest, chest, chest};
    // A player who has reached the desert once, for whom normal chests and daily rewards are open.
    SaveData::Instance().biomeSaveDatas["desert"].unlockedAmount = 1;
    Frames::Step();
  }

  /// The game's start on the given day, the server's clock at `hour` o'clock.
  static UIDailyRewards* StartOnDay(int day, int hour = 10) {
    PFServerTime::SetupServerTime(MORNING - 8 * 3600 + day * DAY + hour * 3600);
    UIDailyRewards::ShowDailyReward(false);
    Frames::Run(3);
    return Popup();
  }
  static UIDailyRewards* Popup() { return UIScreenManager::Instance()->GetActiveScreen<UIDailyRewards>(); }
  static void CloseAll() {
    UIScreenManager::Instance()->DestroyAllScreens();
    Frames::Run(3);
  }
  static const DailyRewardSaveData& Saved() { return *SaveData::Instance().dailyRewardSaveData; }
  static int32_t Chests() { return GameData::PendingChestCount(); }

  TemporaryDataDirectory folder;
};

TEST_F(DailyRewardsTest, CollectsOnSuccessiveDaysAndStartsTheRowAgainAfterItsLastDay) {
  for (int day = 0; day < 4; ++day) {
    SCOPED_TRACE(day);
    UIDailyRewards* popup = StartOnDay(day);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Data().hasReward);
    const int32_t before = Chests();
    popup->OnMainButtonPress();
    Frames::Run(60);
    EXPECT_EQ(Chests(), before + 1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Saved().daysRewardedStreak, day + 2);  // the first collection ever counts as a streak of two
    EXPECT_EQ(Saved().maxRewardStreak, day + 2);
    CloseAll();
  }
  // The fourth day began a new row: its first day claimed, the rest waiting.
  ASSERT_EQ(Saved().dailyRewardItemSaveDatas.size(), 3u);
  EXPECT_TRUE(Saved().dailyRewardItemSaveDatas[0].isClaimed);
  EXPECT_FALSE(Saved().dailyRewardItemSaveDatas[1].isClaimed);
  EXPECT_EQ(Saved().lastDayIndexClaimed, 1);
}

// With every upgrade of the row bought, claiming its last day earns the loyalty achievement, and not before.
TEST_F(DailyRewardsTest, TheLastDayOfTheFullyUpgradedRowEarnsTheLoyaltyAchievement) {
  DailyRewardManagerData& data = *DailyRewardManagerData::Instance();
  ASSERT_FALSE(data.dailyRewardConfigsFromAscension.empty());
  data.dailyRewardConfigsFromAscension.back().dailyRewardConfigItems =
      data.defaultDailyRewardConfig.dailyRewardConfigItems;
  StatController::UpdatePlayerStat(Stat::DailyRewardUpgradeAmount, "upgrades",
                                   static_cast<float>(data.dailyRewardConfigsFromAscension.size()), false);
  const AchievementEntity& loyalty = *AchievementEntity::Achievement_LoyaltyRewards();
  for (int day = 0; day < 3; ++day) {
    SCOPED_TRACE(day);
    EXPECT_FALSE(loyalty.IsUnlocked());
    UIDailyRewards* popup = StartOnDay(day);
    ASSERT_NE(popup, nullptr);
    popup->OnMainButtonPress();
    Frames::Run(60);
    CloseAll();
  }
  EXPECT_TRUE(loyalty.IsUnlocked());
}

TEST_F(DailyRewardsTest, PaysNothingMoreOnTheSameDayHoweverThePopupIsOpened) {
  StartOnDay(0)->OnMainButtonPress();
  Frames::Run(60);
  CloseAll();
  const int32_t paid = Chests();

  EXPECT_EQ(StartOnDay(0, 18), nullptr) << "the game's start opens nothing once today is collected";
  UIDailyRewards::ShowDailyReward(true);
  Frames::Run(3);
  UIDailyRewards* fromMenu = Popup();
  ASSERT_NE(fromMenu, nullptr) << "the menu shows the row anyway";
  EXPECT_FALSE(fromMenu->Data().hasReward);
  fromMenu->OnMainButtonPress();
  fromMenu->CollectClicked();
  Frames::Run(60);
  EXPECT_EQ(Chests(), paid);
  EXPECT_EQ(Saved().lastDayIndexClaimed, 1);
}

TEST_F(DailyRewardsTest, ARepeatedTapOnCollectWhileThePopupFadesPaysOnce) {
  UIDailyRewards* popup = StartOnDay(0);
  ASSERT_NE(popup, nullptr);
  popup->OnMainButtonPress();
  for (int tap = 0; tap < 5 && Popup(); ++tap) {
    Popup()->OnMainButtonPress();
    Frames::Step();
  }
  Frames::Run(60);
  EXPECT_EQ(Chests(), 1);
  EXPECT_EQ(Saved().lastDayIndexClaimed, 1);
  EXPECT_EQ(Saved().daysRewardedStreak, 2);
  EXPECT_FALSE(Saved().dailyRewardItemSaveDatas[1].isClaimed);
}

// A day of blocks bounces out of the middle of the screen with its count and what it counts: the blocks fly from
// there to the items' button as that picture fades, so the count leaves with them rather than stay on after they
// have gone. A popup queued behind the daily reward (the season's, at a start) waits until the picture has gone: the
// reward is seen whole and alone, over the screens, and goes back under them once it has faded.
TEST_F(DailyRewardsTest, ADayOfBlocksLeavesForTheItemsFromThePictureBeforeThePopupAfterItComesUp) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  DailyRewardConfigItem dirt{.amount = 40, .dailyRewardEntity = {"dailyrewardblock"}, .blockData = {"dirt"}};
  DailyRewardManagerData::Instance()->defaultDailyRewardConfig.dailyRewardConfigItems = {dirt, dirt, dirt};
  GameObject& hud = kit::MakeCanvas("Hud");
  GameObject& items = kit::MakePart(hud, "ItemsButton");
  RectOf(items).Place(Vec2(0), Vec2(60), Vec2(40));
  items.AddComponent<kit::Counter>().name = kit::Counter::Items;
  GUI_imagePulse& pulse = GUI_imagePulse::Build(hud);
  ResourceManager::imagePulse = pulse;
  UIDailyRewards* popup = StartOnDay(0);
  ASSERT_NE(popup, nullptr);
  const std::string next = "NextPopup";
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + next,
                              [](GameObject& root) { root.AddComponent<UIScreen>().isModal = true; });
  UIScreenManager::Instance()->QueueModal(UIPopupQueueData(next, nullptr), false);
  popup->OnMainButtonPress();
  Frames::Run(30);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen(next), nullptr) << "the queued popup waits for the reward";
  Canvas& drawnWith = *pulse.image->Object().GetComponentInParent<Canvas>();
  EXPECT_GT(drawnWith.EffectiveOrder(), static_cast<int>(UIScreenManager::ScreenLayer::UnderLayer))
      << "the reward over the screens";
  const Label& count = *pulse.countText;
  const auto flying = [] {
    const GameObject* flights = GameObject::FindAnywhere("RewardFlights");
    return flights ? flights->ChildCount() : 0;
  };
  Frames::RunFor(GUI_imagePulse::HOLD_SECONDS - 0.6);
  EXPECT_EQ(count.Text(), "40 Dirt");
  EXPECT_EQ(flying(), 0) << "nothing leaves while the count is shown in full";
  Frames::RunFor(0.2);
  ASSERT_GT(flying(), 0) << "the blocks leave";
  for (const GameObject* piece : GameObject::FindAnywhere("RewardFlights")->Children()) {
    const Vec3 from = piece->GetTransform().Position(), middle = pulse.GetTransform().Position();
    EXPECT_LT(std::hypot(from.x - middle.x, from.y - middle.y), 120) << "from the picture in the middle";
  }
  while (flying() > 0) Frames::Step();
  EXPECT_LT(count.GetColor().a, 0.05f) << "the count has gone when the blocks land";
  Frames::RunFor(1);
  EXPECT_LT(drawnWith.EffectiveOrder(), static_cast<int>(UIScreenManager::ScreenLayer::UnderLayer))
      << "faded, under the screens again";
  EXPECT_NE(UIScreenManager::Instance()->GetActiveScreen(next), nullptr) << "and the queued popup comes up then";
  // A count in the compact style.
  EXPECT_EQ(GUI_imagePulse::CountText(12345, "Dirt"), "12.3 K Dirt");
  EXPECT_EQ(GUI_imagePulse::CountText(0, "Dirt"), "");
  ResourceManager::imagePulse = nullptr;
}

TEST_F(DailyRewardsTest, APopupLetOutOfTheQueueWhileTheGameQuitsNeitherFailsNorPays) {
  // The quit pays the welcome-back screen, whose closing lets the queued daily popup out; no manager is made then.
  UIScreenManager::CreateSingleton();
  if (DailyRewardManager::IsAlive()) DestroyImmediate(DailyRewardManager::Instance()->Object());
  GameLogic::IsQuitting = true;
  UIDailyRewards* popup = nullptr;
  EXPECT_NO_THROW(popup = StartOnDay(0));
  if (popup) EXPECT_NO_THROW(popup->OnMainButtonPress());
  GameLogic::IsQuitting = false;
  EXPECT_EQ(Chests(), 0);
  EXPECT_TRUE(!SaveData::Instance().dailyRewardSaveData || Saved().lastDailyDayRewarded == 0);
}

TEST_F(DailyRewardsTest, TheClockDecidesTheRewardAndTheHoursToTheNextOne) {
  struct Case {
    const char* when;
    int64_t time;
    bool serverTime;
    bool hasReward;
    int32_t hours;
    bool soon;
  };
  const int64_t midnight = MORNING - 8 * 3600;
  const Case cases[] = {
      {"20:10", midnight + 20 * 3600 + 600, true, true, 3, false},
      {"23:30", midnight + 23 * 3600 + 1800, true, true, 0, true},
      {"00:00", midnight, true, true, 23, false},
      {"no server time", midnight + 20 * 3600 + 600, false, false, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    const DailyRewardData data = DailyRewardManager::Check(c.time, c.serverTime);
    EXPECT_EQ(data.hasReward, c.hasReward);
    EXPECT_EQ(data.hoursRemaining, c.hours);
    EXPECT_EQ(data.resetInLessThanHour, c.soon);
  }
  EXPECT_EQ(DailyRewardManager::DayOfYear(midnight), 15);
  EXPECT_EQ(DailyRewardManager::DayOfYear(midnight + 351 * DAY), 1) << "a new year starts the count again";
}

TEST_F(DailyRewardsTest, UpgradesPickTheirOwnRowAndLevelsOutsideTheRowsFallBackToTheDefault) {
  DailyRewardManagerData& data = *DailyRewardManagerData::Instance();
  ASSERT_EQ(data.dailyRewardConfigsFromAscension.size(), 3u);
  struct Case {
    float level;
    const DailyRewardConfig* row;
    bool maxed;
  };
  const Case cases[] = {{0, &data.defaultDailyRewardConfig, false},
                        {2, &data.dailyRewardConfigsFromAscension[1], false},
                        {3, &data.dailyRewardConfigsFromAscension[2], true},
                        {5, &data.defaultDailyRewardConfig, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    StatController::UpdatePlayerStat(Stat::DailyRewardUpgradeAmount, "test", c.level, false);
    EXPECT_EQ(&DailyRewardManager::Instance()->GetDailyRewardConfig(), c.row);
    EXPECT_EQ(DailyRewardManager::Instance()->HasMaxedOutDailyRewardUpgrades(), c.maxed);
  }
}

TEST_F(DailyRewardsTest, ASavedRowFollowsTheCurrentRowKeepingWhatWasClaimed) {
  auto& save = DailyRewardManager::Instance()->GetDailyRewardSaveData(false);
  save.dailyRewardItemSaveDatas.resize(1);
  save.dailyRewardItemSaveDatas[0] = {
      .typeID = "dailyrewardblock", .contentID = "dirt", .quantity = 9, .isClaimed = true};
  DailyRewardItemSaveData unknown{.typeID = "gone", .contentID = "dirt"};
  save.dailyRewardItemSaveDatas.push_back(unknown);
  DailyRewardManager::Instance()->GetDailyRewardSaveData(false);
  ASSERT_EQ(save.dailyRewardItemSaveDatas.size(), 3u) << "missing days are appended";
  EXPECT_EQ(save.dailyRewardItemSaveDatas[0].contentID, "dirt") << "a claimed day keeps what it paid";
  EXPECT_EQ(save.dailyRewardItemSaveDatas[1].typeID, "dailyrewardchest") << "an unknown kind is set up again";
  EXPECT_EQ(save.dailyRewardItemSaveDatas[1].contentID, "ironchest");
  EXPECT_EQ(save.dailyRewardItemSaveDatas[2].dayIndex, 2);
}

TEST_F(DailyRewardsTest, ARareBlockDaySpinsUntilCollectedAndThenKeepsTheBlockItPaid) {
  DailyRewardConfigItem rare{.amount = 1, .dailyRewardEntity = {"dailyrewardrareblock"}, .chestEntity = {"ironchest"}};
  DailyRewardManagerData::Instance()->defaultDailyRewardConfig.dailyRewardConfigItems = {rare, rare};
  const auto candidates = RareBlockDailyRewardEntity::Candidates();
  ASSERT_FALSE(candidates.empty()) << "the plains and the desert drop rare blocks";
  for (const BlockData* block : candidates) {
    EXPECT_TRUE(block->isRareBlock) << block->id;
  }
  EliteSubController::SetSubscribed(true);
  UIDailyRewards* popup = StartOnDay(0);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Items()[0]->Count().Text(), "?");
  const auto labels = popup->Object().GetComponentsInChildren<Label>();
  EXPECT_TRUE(std::ranges::any_of(labels, [](const Label* label) { return label->Text() == "Collect" + Doubled(); }))
      << "a subscriber is told the reward comes twice over";
  popup->OnMainButtonPress();
  Frames::Run(60);

  const DailyRewardItemSaveData& paid = Saved().dailyRewardItemSaveDatas[0];
  const BlockData* block = FEntityManager::Get<BlockData>(paid.contentID);
  ASSERT_NE(block, nullptr) << "the day now names the block it paid";
  EXPECT_NE(std::ranges::find(candidates, block), candidates.end());
  EXPECT_GE(paid.quantity, 20) << "at least ten, twice over for a subscriber";
  EXPECT_EQ(paid.quantity % 2, 0);
  EXPECT_EQ(GameData::GetInventoryCount(*block), paid.quantity);
  EliteSubController::SetSubscribed(false);
}

// A day's state reads from one mark: a tick on a collected day, the ring and its "Today" tag on today's, a padlock on
// one to come, a tag on one the row let pass. Whatever the state, the count is what the day pays.
TEST_F(DailyRewardsTest, EachDayShowsItsStateByOneMarkAndKeepsItsCount) {
  DailyRewardConfigItem dirt{.amount = 40, .dailyRewardEntity = {"dailyrewardblock"}, .blockData = {"dirt"}};
  DailyRewardManagerData::Instance()->defaultDailyRewardConfig.dailyRewardConfigItems = {dirt, dirt, dirt};
  using Mark = kit::IconCell::Mark;
  struct Seen {
    Mark mark;
    bool ring;
    std::string tag;
    std::string count;
    bool operator==(const Seen&) const = default;
  };
  const auto seen = [](UIDailyRewards& popup) {
    std::vector<Seen> days;
    for (const auto& cell : popup.Items()) {
      days.push_back({cell->GetMark(), cell->IsSelected(), cell->Tag() ? cell->Tag()->Text() : "",
                      cell->Count().Object().ActiveSelf() ? cell->Count().Text() : ""});
    }
    return days;
  };
  UIDailyRewards* popup = StartOnDay(0);
  ASSERT_NE(popup, nullptr);
  popup->OnMainButtonPress();
  Frames::Run(60);
  popup = StartOnDay(1);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(seen(*popup),
            (std::vector<Seen>{
                {Mark::Done, false, "", "40"}, {Mark::None, true, "Today", "40"}, {Mark::Later, false, "", "40"}}));
  popup->OnMainButtonPress();
  Frames::Run(60);

  // Opened again the same day from the social tab, with a day behind the next one left uncollected.
  SaveData::Instance().dailyRewardSaveData->dailyRewardItemSaveDatas[0].isClaimed = false;
  UIDailyRewards::ShowDailyReward(true);
  Frames::Run(3);
  popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(seen(*popup),
            (std::vector<Seen>{
                {Mark::None, false, "Missed", "40"}, {Mark::Done, false, "", "40"}, {Mark::Later, false, "", "40"}}))
      << "nothing to collect: no day is today's";
}

// Each day's picture and count are named on a tap: blocks by count and name, a chest by its name, a rare day as a
// rare block still to be drawn, and a collected day as collected.
TEST_F(DailyRewardsTest, ATapOnADayTellsWhatItPays) {
  DailyRewardConfigItem dirt{.amount = 40, .dailyRewardEntity = {"dailyrewardblock"}, .blockData = {"dirt"}};
  DailyRewardConfigItem chest{.amount = 1, .dailyRewardEntity = {"dailyrewardchest"}, .chestEntity = {"ironchest"}};
  DailyRewardConfigItem rare{.amount = 1, .dailyRewardEntity = {"dailyrewardrareblock"}, .chestEntity = {"ironchest"}};
  DailyRewardManagerData::Instance()->defaultDailyRewardConfig.dailyRewardConfigItems = {dirt, chest, rare};
  UIDailyRewards* popup = StartOnDay(0);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Items().size(), 3u);
  // By reference: the popup of the next day is another.
  const auto told = [&popup](size_t index) {
    for (kit::Toast* toast : popup->Object().Root().GetComponentsInChildren<kit::Toast>()) {
      DestroyImmediate(toast->Object());
    }
    popup->Items()[index]->OnClick();
    Frames::Step();
    std::vector<std::string> said;
    for (const kit::Toast* toast : popup->Object().Root().GetComponentsInChildren<kit::Toast>()) {
      for (const Label* words : toast->Object().GetComponentsInChildren<Label>()) said.push_back(words->Text());
    }
    return said;
  };
  EXPECT_EQ(told(0), std::vector<std::string>{"Day 1: 40 Dirt"});
  EXPECT_EQ(told(1), std::vector<std::string>{"Day 2: Iron Chest"});
  EXPECT_EQ(told(2), std::vector<std::string>{"Day 3: a rare block from the biomes you have reached"});
  popup->OnMainButtonPress();
  Frames::Run(60);
  popup = StartOnDay(1);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(told(0), std::vector<std::string>{"Day 1: collected"});
}

}  // namespace
