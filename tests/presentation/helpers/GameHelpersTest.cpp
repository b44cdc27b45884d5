/*
 * Drives small presentation components through the game state they read or change: stats, records,
 * gravity, block breaks and weighted draws. Tests that need the whole game build a MainGame; those
 * that run components without it switch to a virtual clock, so that time passes only when Frames
 * steps or runs. Stats and records are reached through static calls, so a component's effect is
 * read there and not from the component. Where fields must be set before a component switches on,
 * it is added to an inactive object that is activated afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas/Label.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeData.h"
#include "presentation/helpers/GameHelpers.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"

namespace {

TEST(StatControllerGameObjectExtensions, TapsTheWallAsOftenAsTheAutoClickingStatSays) {
  MainGame game;
  const double before = SaveData::Instance().currentPicks;
  Frames::RunFor(3);
  EXPECT_EQ(SaveData::Instance().currentPicks, before) << "no auto-clicking, no taps";
  StatController::UpdatePlayerStat(Stat::AutoclickingEnabled, "test", 2, true);
  Frames::RunFor(3);
  EXPECT_GT(SaveData::Instance().currentPicks, before);
}

// The two helpers sit on different objects and change different stats, yet destroying the first
// clears both modifiers. Removal goes by origin, not by helper, so whoever adds a second helper
// must expect its stat to vanish with any other's. The frame step lets the destruction take effect
// before the stats are read.
TEST(StatAdderHelper, EveryHelperSharesOneOriginSoRemovingOneRemovesAll) {
  Frames::UseVirtualClock();
  auto& luck = GameObject::Create("Luck").AddComponent<StatAdderHelper>();
  luck.StatToUse = Stat::Luck;
  luck.StatValue = 30;
  auto& damage = GameObject::Create("Damage").AddComponent<StatAdderHelper>();
  damage.StatToUse = Stat::ActiveDamage;
  damage.StatValue = 50;
  luck.ApplyStat();
  damage.ApplyStat();
  EXPECT_EQ(StatController::GetStatModifiers(Stat::Luck).size(), 1U);
  Destroy(luck.Object());
  Frames::Step();
  EXPECT_TRUE(StatController::GetStatModifiers(Stat::Luck).empty());
  EXPECT_TRUE(StatController::GetStatModifiers(Stat::ActiveDamage).empty());
}

// Entry 0 keeps its weight of 0 throughout. Once entry 1 weighs 5 it holds 5 of 5 parts, so ten
// draws must give it all ten, whatever the random numbers are.
TEST(RandomEventHelper, OnlyAnEventWithWeightCanFire) {
  Frames::UseVirtualClock();
  auto& helper = GameObject::Create("Events").AddComponent<RandomEventHelper>();
  helper.WeightedEvents.resize(2);
  int fired[2] = {0, 0};
  helper.WeightedEvents[0].EventInstance += {helper, [&fired] { ++fired[0]; }};
  helper.WeightedEvents[1].EventInstance += {helper, [&fired] { ++fired[1]; }};
  helper.StartWeightedEvent();
  EXPECT_EQ(fired[0] + fired[1], 0) << "all weights 0: nothing";
  helper.WeightedEvents[1].BaseWeight = 5;
  for (int i = 0; i < 10; ++i) helper.StartWeightedEvent();
  EXPECT_EQ(fired[0], 0);
  EXPECT_EQ(fired[1], 10);
}

// The margin is 5: 200 gives 205. The bounds apply after it, so 50 is lifted to 100, and 400,
// which would give 405, is cut to 300.
TEST(PreferredHeightHelper, FollowsTheWatchedHeightWithAMarginWithinItsBounds) {
  EXPECT_EQ(PreferredHeightHelper::CalculatePreferredHeight(50, 100, 300), 100);
  EXPECT_EQ(PreferredHeightHelper::CalculatePreferredHeight(200, 100, 300), 205);
  EXPECT_EQ(PreferredHeightHelper::CalculatePreferredHeight(400, 100, 300), 300);
}

TEST(SingletonGameobjectHelper, ALaterObjectOfTheSameIdGoesUntilTheFirstIsGone) {
  Frames::UseVirtualClock();
  // The id is set after the component is added, so the claim is made by hand once the id is there.
  // The returned Ref turns false when its object is destroyed, which is how the test sees who had
  // to go.
  const auto make = [] {
    GameObject& object = GameObject::Create("Music");
    auto& helper = object.AddComponent<SingletonGameobjectHelper>();
    helper.id = "music";
    helper.Claim();
    return Ref<GameObject>(object);
  };
  const Ref<GameObject> first = make();
  const Ref<GameObject> second = make();
  Frames::Step();
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  Destroy(*first);
  Frames::Step();
  const Ref<GameObject> third = make();
  Frames::Step();
  EXPECT_TRUE(third);
}

// 1234.75 must show as 1234: the fraction is cut off, where rounding would give 1235. The later
// checks run without a frame step, so the label has to follow the record's change at once.
TEST(RecordTextHelper, ShowsTheWholePartOfAPrecisionRecordAndFollowsOnlyItsOwnRecord) {
  Frames::UseVirtualClock();
  TemporaryDataDirectory folder;
  GameObject& object = GameObject::Create("Record");
  auto& label = object.AddComponent<Label>();
  auto& helper = object.AddComponent<RecordTextHelper>();
  helper.textComponent = label;
  helper.prefixTerm = "Picks";
  RecordsController::SetRecord(Record::LifetimePicks, 1234.75);
  Frames::Step();
  EXPECT_TRUE(label.Text().ends_with(" 1234")) << label.Text();
  RecordsController::SetRecord(Record::LifetimeTouches, 5);
  EXPECT_TRUE(label.Text().ends_with(" 1234"));
  RecordsController::SetRecord(Record::LifetimePicks, 99.0);
  EXPECT_TRUE(label.Text().ends_with(" 99")) << label.Text();
}

TEST(InstantBlockBreakHelper, EveryHitBreaksItsBlockExactlyWhileItsObjectIsActive) {
  Frames::UseVirtualClock();
  const PickaxeData pickaxe;
  GameObject& power = GameObject::Create("Power");
  // Inactive while the component is added, so that the pickaxe is in place before the helper first
  // switches on.
  power.SetActive(false);
  power.AddComponent<InstantBlockBreakHelper>().pickaxeDataToUse = &pickaxe;
  power.SetActive(true);
  EXPECT_TRUE(std::isinf(StatController::Get(Stat::ActiveDamage)));
  power.SetActive(false);
  EXPECT_EQ(StatController::Get(Stat::ActiveDamage), 0);
}

// Setting and resetting differ: the pull of 2 is there at once, but after the reset it stays 2
// until UpdateGravity runs and brings back the constant.
TEST(GravityHelper, APullIsAppliedAtOnceButItsResetWaitsForTheNextChange) {
  MainGame game;
  GameData& data = *GameData::Instance();
  auto& helper = GameObject::Create("Pull").AddComponent<GravityHelper>();
  helper.SetGravity(2);
  EXPECT_EQ(data.CurrentGravity, 2);
  helper.ResetGravity();
  EXPECT_EQ(data.CurrentGravity, 2);
  data.UpdateGravity();
  EXPECT_EQ(data.CurrentGravity, GameData::GRAVITY_CONSTANT);
}

TEST(AutoBlockBreakHelper, BreaksABlockOnItsTimerOnlyWhileItsObjectIsActive) {
  MainGame game;
  int breaks = 0;
  GameObject& digger = GameObject::Create("Digger");
  BlockLevelManager::Instance()->OnBlockBreak += {digger, [&breaks](const BlockData*) { ++breaks; }};
  digger.SetActive(false);
  auto& helper = digger.AddComponent<AutoBlockBreakHelper>();
  helper.DelayInSecondsBeforeStarting = 0.5f;
  helper.IntervalInSeconds = 1;
  digger.SetActive(true);
  Frames::RunFor(0.4);
  EXPECT_EQ(breaks, 0);
  // 2.6 seconds have now passed; the third break would come at 3.5, well within the 3 seconds run
  // after the object is switched off.
  Frames::RunFor(2.2);
  EXPECT_EQ(breaks, 2) << "an interval after the delay, and every interval on: at 1.5 and 2.5 s";
  digger.SetActive(false);
  Frames::RunFor(3);
  EXPECT_EQ(breaks, 2);
}

TEST(ChatBoxHelper, LinesThatWeighNothingAreNeverPicked) {
  Frames::UseVirtualClock();
  auto& helper = GameObject::Create("Chat").AddComponent<ChatBoxHelper>();
  helper.WeightedChatBoxes = {{.BaseWeight = 0, .ChatBoxDataObject = "Quiet"},
                              {.BaseWeight = 0, .LuckWeight = 0, .ChatBoxDataObject = "Still"}};
  // With a total weight of 0 there is nothing to draw from, and the call must still return.
  helper.StartWeightedChat();
  EXPECT_EQ(helper.TotalWeight(), 0);
  helper.WeightedChatBoxes[1].BaseWeight = 3;
  helper.StartWeightedChat();
  EXPECT_EQ(helper.TotalWeight(), 3);
}

}  // namespace
