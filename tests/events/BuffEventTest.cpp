#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "events/EventController.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "events/buff/BuffEventController.h"
#include "events/buff/ui/UIBuffScreens.h"
#include "events/ui/UISeasonalScreens.h"
#include "foundation/TimerController.h"
#include "game/SceneController.h"
#include "game/StatController.h"
#include "game/items/ItemCostHelper.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "platform/QuorvelCoreData.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"

namespace {

constexpr int64_t NOW = 1'800'000'000;
constexpr int64_t DAY = 86400;

std::string Scheduled(const std::string& name, int number, int64_t start, int64_t end) {
  return R"({"eventName":")" + name + R"(","eventMonthYear":)" + std::to_string(number) + R"(,"eventStart":)" +
         std::to_string(start) + R"(,"eventEnd":)" + std::to_string(end) + R"(,"minAppVersion":{"minAppVersion":")" +
         QuorvelCoreData::Get().AppVersion + R"("}})";
}

float BuffModifier(Stat stat) {
  const auto& origins = StatController::GetStatModifiers(stat);
  const auto found = origins.find(BuffEventController::ORIGIN);
  return found == origins.end() ? 0 : found->second;
}

/// The game in a buff season of its own, past the tutorials that keep event screens away.
class BuffEventTest : public testing::Test {
 protected:
  void SetUp() override {
    SaveData::Instance().biomeSaveDatas["desert"].unlockedAmount = 1;
    Schedule({Scheduled("buff", 726, NOW - DAY, NOW + 10 * DAY)});
  }

  static void Schedule(const std::vector<std::string>& runs) {
    std::string list;
    for (const std::string& run : runs) list += (list.empty() ? "" : ",") + run;
    EventController::ApplyReceivedSchedule(R"({"eventPayloadList":[)" + list + "]}");
    EventController::Instance()->ProcessEventPayload(PFVersionCheck::isNewEvent);
    Frames::Run(2);
  }

  static BuffEventController& Buffs() { return *BuffEventController::Instance(); }
  static BuffEventControllerData& Data() { return *BuffEventControllerData::Instance(); }
  /// The configured buff of `stat` whose amount is `amount`.
  static const WeightedBuffStatusEffect& BuffOf(Stat stat) {
    for (const WeightedBuffStatusEffect& effect : Data().weightedStatusEffects) {
      if (effect.statToAffect == stat) return effect;
    }
    throw std::runtime_error("no such buff");
  }

  MainGame game;
};

TEST(BuffEventDraw, WalksTheWeightsInOrder) {
  BuffEventControllerData data;
  for (int32_t weight : {1, 3, 6}) data.weightedStatusEffects.push_back({.weight = weight});
  const std::vector<std::pair<int32_t, size_t>> cases = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {9, 2}};
  for (const auto& [roll, expected] : cases) {
    EXPECT_EQ(data.PickForRoll(roll), &data.weightedStatusEffects[expected]) << roll;
  }
  EXPECT_EQ(data.PickForRoll(10), nullptr);
  BuffEventControllerData none;
  EXPECT_EQ(none.GetRandomBuff(false), nullptr);
  none.weightedStatusEffects.push_back({.weight = 0});
  EXPECT_EQ(none.GetRandomBuff(false), nullptr) << "weights that add up to nothing draw nothing";
}

// A percent buff adds its fraction as a percentage, a count buff its amount, and each shows its sign.
TEST_F(BuffEventTest, AppliesTheStatUnderItsOriginAndShowsTheAmount) {
  const WeightedBuffStatusEffect& pps = BuffOf(Stat::OverallPPSPercent);
  Buffs().SetBuffEffect(pps);
  EXPECT_FLOAT_EQ(BuffModifier(Stat::OverallPPSPercent), pps.amountToAffect * 100);
  EXPECT_EQ(pps.AmountText().front(), '+');
  EXPECT_NE(pps.AmountText().find('%'), std::string::npos);
  const WeightedBuffStatusEffect& luck = BuffOf(Stat::Luck);
  Buffs().SetBuffEffect(luck);
  EXPECT_FLOAT_EQ(BuffModifier(Stat::Luck), luck.amountToAffect);
  EXPECT_FLOAT_EQ(BuffModifier(Stat::OverallPPSPercent), 0) << "one buff at a time";
  WeightedBuffStatusEffect five{.statToAffect = Stat::Luck, .amountToAffect = 5};
  EXPECT_EQ(five.AmountText(), "+5");
  WeightedBuffStatusEffect tenth{.statToAffect = Stat::ActiveDamage, .amountToAffect = 0.1f};
  EXPECT_EQ(tenth.AmountText(), "+10%");
}

// The time away counts, each second counts, and a buff whose time is up takes its bonus with it.
TEST_F(BuffEventTest, CountsDownWhileAwayAndEveryTickThenGoes) {
  Buffs().SetBuffEffect(BuffStatusEffect{.remainingTimeToBeActive = 1500, .indexOfBuff = 2});
  Buffs().PassTime(Clock::UnbiasedUtc() - 1000);
  EXPECT_EQ(BuffEventController::currentBuffStatusEffect()->remainingTimeToBeActive, 500);
  Frames::RunFor(3);
  EXPECT_NEAR(BuffEventController::currentBuffStatusEffect()->remainingTimeToBeActive, 497, 1) << "the timer ticks";
  Buffs().PassTime(Clock::UnbiasedUtc() - 2000);
  EXPECT_EQ(BuffEventController::currentBuffStatusEffect(), nullptr);
  EXPECT_FLOAT_EQ(BuffModifier(Data().weightedStatusEffects[2].statToAffect), 0);
}

// Fault: the controller outlives a reload while its timer does not. The buff ticks on in the new scene.
TEST_F(BuffEventTest, KeepsTickingAfterTheGameReloads) {
  Buffs().SetBuffEffect(Data().weightedStatusEffects[0]);
  const int64_t full = Data().secondsToKeepSelectedBuffActive;
  SceneController::Instance->ReloadWithLoadingScene();
  Frames::Run(20);
  ASSERT_TRUE(SceneController::IsMainScene());
  const int64_t before = BuffEventController::currentBuffStatusEffect()->remainingTimeToBeActive;
  EXPECT_LE(before, full);
  Frames::RunFor(5);
  EXPECT_NEAR(BuffEventController::currentBuffStatusEffect()->remainingTimeToBeActive, before - 5, 1);
  EXPECT_FLOAT_EQ(BuffModifier(Data().weightedStatusEffects[0].statToAffect),
                  Data().weightedStatusEffects[0].StatValue())
      << "the bonus stands again in the new scene";
}

// Fault: a saved index past the end of the list (the list shrank) is dropped, not kept as a buff of nothing.
TEST_F(BuffEventTest, DropsASavedBuffWhoseIndexNamesNone) {
  SaveData::Instance().buffStatusEffect = std::make_unique<BuffStatusEffect>(BuffStatusEffect{
      .remainingTimeToBeActive = 900, .indexOfBuff = static_cast<int32_t>(Data().weightedStatusEffects.size())});
  Buffs().UpdateState();
  EXPECT_EQ(BuffEventController::currentBuffStatusEffect(), nullptr);
  EXPECT_FALSE(Buffs().IsCurrentBuffStatusValid());
}

TEST_F(BuffEventTest, EndsWithTheSeason) {
  Buffs().SetBuffEffect(Data().weightedStatusEffects[0]);
  // The run ends while the buff still has most of its hour.
  Clock::Advance(10 * DAY);
  Frames::RunFor(2.5);
  ASSERT_EQ(EventController::Instance()->ACTIVE_SEASON, nullptr);
  EXPECT_EQ(BuffEventController::currentBuffStatusEffect(), nullptr);
  EXPECT_FLOAT_EQ(BuffModifier(Data().weightedStatusEffects[0].statToAffect), 0);
}

// From the season's screen: the roulette hands out a buff, the buff screen shows its time, the first pick of the
// season is free and the second costs runic dust, and the adverts end a buff early.
TEST_F(BuffEventTest, TheSeasonScreenLeadsToTheRouletteAndThePaidPick) {
  auto& screens = *UIScreenManager::Instance();
  auto* progress = screens.Show<UISeasonalProgressScreen>(UISeasonalProgressScreen::ScreenName);
  Frames::Run(3);
  ASSERT_TRUE(progress->activityButton->Object().ActiveSelf());
  progress->OpenActivity();
  Frames::Run(3);
  auto* select = screens.GetActiveScreen<UIBuffSelectPopup>();
  ASSERT_NE(select, nullptr) << "without a buff the buff screen hands over to the choice";
  EXPECT_TRUE(select->randomButton->ActiveSelf());
  select->WhenRandomSelect();
  EXPECT_TRUE(Buffs().IsCurrentBuffStatusValid()) << "the buff is given before the roulette stops";
  Frames::RunFor(4);
  EXPECT_FALSE(select->Spinning());
  EXPECT_EQ(select->buffDisplayUsedForRandomSelection->currentWeightedBuffStatusEffect,
            select->selectedWeightedBuffStatEffect);
  EXPECT_TRUE(select->buffAlreadyActiveGroup->ActiveSelf());
  EXPECT_FALSE(select->randomButton->ActiveSelf());

  // The buff screen now shows the buff and its time.
  auto* own = screens.Show<UIBuffEventScreen>(UIBuffEventScreen::ScreenName);
  Frames::Run(3);
  auto* countdown = own->Object().GetComponentInChildren<BuffDisplayCountdown>();
  ASSERT_NE(countdown, nullptr);
  EXPECT_FALSE(countdown->timerCountdownText->Text().empty());
  own->Remove();

  // The reset adverts end it; the first pick is then free, the next one is not.
  select->WhenWatchEnoughAdsToReset();
  EXPECT_FALSE(Buffs().IsCurrentBuffStatusValid());
  EXPECT_TRUE(UIBuffSelectPopup::IsValidForRunicPromotion());
  select->WhenRunicSelect();
  EXPECT_FALSE(UIBuffSelectPopup::IsValidForRunicPromotion());
  ASSERT_TRUE(select->buffDisplaysForManualSelection[1]->Object().ActiveInHierarchy());
  select->buffDisplaysForManualSelection[1]->WhenTapped();
  EXPECT_EQ(BuffEventController::CurrentWeightedBuff(),
            select->buffDisplaysForManualSelection[1]->currentWeightedBuffStatusEffect);
  select->Remove();
  Frames::Run(3);
  auto* again = screens.Show<UIBuffSelectPopup>(UIBuffSelectPopup::ScreenName);
  Frames::Run(2);
  EXPECT_EQ(static_cast<int32_t>(again->itemCostHelper->blockCost), 25);
}

}  // namespace
