/*
 * Checks two displays of the boss wait: the object that follows boss readiness and the countdown
 * of the rush cooldown. The first is driven through the controller's SetTimer with the required
 * blocks already in the save, so that the timer alone decides readiness. The second needs no
 * frames, since the test writes the saved timer and calls UpdateTimer itself.
 */
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/ui/UIBossReadyIndicator.h"
#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "game/GameBalance.h"
#include "save/SaveData.h"
#include "tests/chests_bosses/BossAndMobFixture.h"

namespace {

class UIBossReadyIndicatorTest : public BossAndMobFixture {};

// The word under the boss row keeps its built state until readiness first changes, then follows it both ways.
TEST_F(UIBossReadyIndicatorTest, TheReadyWordFollowsReadinessOnceItFirstChanges) {
  SaveData& save = SaveData::Instance();
  save.bossBlocks = GameBalance::gameBalance().BossBlockRequirement;
  save.bossTimerRemaining = 3;
  GameObject& row = GameObject::Create("BossRow");
  GameObject& word = GameObject::Create("Ready", &row);
  auto& indicator = row.AddComponent<UIBossReadyIndicator>();
  indicator.targetGameObject = word;
  Frames::Run(3);
  EXPECT_TRUE(word.ActiveSelf()) << "as built, until readiness changes";
  Bosses().SetTimer(3);
  Bosses().SetTimer(2);
  EXPECT_TRUE(word.ActiveSelf());
  // The word is active before and after this step, so only the later return to 120 can show that
  // it follows readiness.
  Bosses().SetTimer(1);
  ASSERT_TRUE(Bosses().BossIsReady());
  EXPECT_TRUE(word.ActiveSelf());
  Bosses().SetTimer(120);
  EXPECT_FALSE(word.ActiveSelf()) << "the wait began again";
}

TEST_F(UIBossReadyIndicatorTest, TheRushCountdownShowsTheWaitAsATimeOfDayAndHidesAtZero) {
  GameObject& root = GameObject::Create("RushWait");
  auto& text = root.AddComponent<Label>();
  auto& timer = root.AddComponent<UIBossRushTimer>();
  timer.timerText = text;
  timer.timerRoot = root;
  // The seconds are split into hours, minutes and seconds, with empty hours still written: 3599 is
  // 59 * 60 + 59, shown as 00:59:59.
  for (const auto& [left, shown] : {std::pair{1800, "00:30:00"}, {3599, "00:59:59"}, {1, "00:00:01"}}) {
    SaveData::Instance().bossRushTimer = left;
    timer.UpdateTimer();
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_EQ(text.Text(), shown);
  }
  SaveData::Instance().bossRushTimer = 0;
  timer.UpdateTimer();
  EXPECT_FALSE(root.ActiveSelf());
}

}  // namespace
