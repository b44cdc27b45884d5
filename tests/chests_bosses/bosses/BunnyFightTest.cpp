#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/bosses/RabbitBossScript.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/RecordsController.h"
#include "progression/AchievementEntity.h"
#include "tests/chests_bosses/bosses/FightFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

class BunnyFightTest : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    fight = BossControllerNew::SummonBoss(BossType::Bunny, true);
    ASSERT_TRUE(fight);
    rabbit = fight->Object().GetComponent<RabbitBossScript>();
    ASSERT_TRUE(rabbit) << "the Bunny has a fight of its own";
    Bosses().OnBossCompleted += {Bosses(), [this](BossType, bool success) { outcome = success; }};
  }

  /// A press on the real bunny, as a finger on it would give, when it takes one.
  bool TapReal() {
    Collider* collider = rabbit->BunnyCollider.Get();
    if (!collider || !collider->Enabled()) return false;
    collider->OnPointerDown({});
    return true;
  }

  /// Taps the real bunny every few frames until `hits` right taps have landed.
  void HitUntil(int hits) {
    for (int frame = 0; frame < 60 * 30 && rabbit->hitsTaken < hits; ++frame) {
      if (frame % 8 == 0 && rabbit->CurrentBunnyState != BunnyState::IncorrectBunnyHit) TapReal();
      Frames::Step();
    }
  }

  BossScript* fight = nullptr;
  RabbitBossScript* rabbit = nullptr;
  std::optional<bool> outcome;
};

TEST_F(BunnyFightTest, SixteenRightTapsWinAndTheClockStopsForTheDeathSoItCannotAlsoLose) {
  EXPECT_EQ(fight->TotalBossHealth, 16);
  Frames::RunFor(1.5);
  ASSERT_TRUE(TapReal()) << "the first tap ends the laughter";
  int shuffles = 0;
  HitUntil(6);
  EXPECT_EQ(rabbit->phaseHitsTaken, 0) << "the sixth hit shuffles";
  ++shuffles;
  HitUntil(12);
  EXPECT_EQ(rabbit->phaseHitsTaken, 0);
  ++shuffles;
  HitUntil(15);
  EXPECT_EQ(shuffles, 2);
  // The sixteenth comes with little time left: the show that follows must not run the clock out.
  Frames::RunFor(0.2);
  while (!TapReal()) Frames::Step();
  ASSERT_EQ(rabbit->CurrentBunnyState, BunnyState::Death);
  EXPECT_EQ(fight->CurrentBossHealth, 0);
  fight->CurrentBossTimer = 1;
  // The bunny charges up in sparkles, which go out with the blast while the fight is still on screen.
  Ref<GameObject> sparkles = fight->Object().Find("BunnyParticles");
  ASSERT_TRUE(sparkles);
  bool charged = false, outWithTheBlast = false;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    Frames::Step();
    if (!sparkles) continue;
    charged = charged || sparkles->ActiveSelf();
    outWithTheBlast = outWithTheBlast || (charged && !sparkles->ActiveSelf());
  }
  EXPECT_TRUE(charged);
  EXPECT_TRUE(outWithTheBlast);
  // The fight is gone by now; only what it handed back is left to look at.
  EXPECT_EQ(outcome, true);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BunnyBossWins), 1);
  EXPECT_TRUE(AchievementEntity::Achievement_EventEggHuntBBDefeat()->IsUnlocked());
  EXPECT_TRUE(MobControllerNew::IsMobActive()) << "a creep bunny hops out of the burst";
}

TEST_F(BunnyFightTest, AFakeShowsItsHologramAndShufflesWithoutCostingHealthAndTwoQuickTapsCountOnce) {
  Frames::RunFor(1.5);
  ASSERT_TRUE(TapReal());
  while (rabbit->CurrentBunnyState != BunnyState::Active) Frames::Step();
  ASSERT_EQ(rabbit->FakeBunnyScripts.size(), 2U) << "three slots, two fakes";
  FakeBunnyScript& fake = *rabbit->FakeBunnyScripts.front();
  Frames::RunFor(0.3);
  fake.Bunny->GetComponent<Collider>()->OnPointerDown({});
  EXPECT_EQ(rabbit->CurrentBunnyState, BunnyState::IncorrectBunnyHit);
  Frames::RunFor(0.5);
  EXPECT_GT(fake.Fade(), 0.3f) << "its hologram shows";
  EXPECT_TRUE(TapReal());
  EXPECT_EQ(rabbit->hitsTaken, 0) << "the real bunny is blocked until the shuffle";
  EXPECT_EQ(fight->CurrentBossHealth, 16);
  while (rabbit->CurrentBunnyState != BunnyState::Active || !rabbit->BunnyCollider->Enabled()) Frames::Step();
  Frames::RunFor(0.6);
  EXPECT_EQ(fake.Fade(), 0) << "the fakes are plain again after the shuffle";
  TapReal();
  TapReal();
  EXPECT_EQ(rabbit->hitsTaken, 1) << "two presses within a tenth of a second";
}

TEST_F(BunnyFightTest, EndedFromOutsideMidPlayTheBunnyStopsAtOnceAndTheOutcomeStands) {
  // A win that comes from elsewhere (the beast loose, say) while the bunny is in play.
  Frames::RunFor(1.5);
  ASSERT_TRUE(TapReal());
  while (rabbit->CurrentBunnyState != BunnyState::Active) Frames::Step();
  fight->EndBossSuccess();
  Frames::Step();
  EXPECT_EQ(rabbit->CurrentBunnyState, BunnyState::Death);
  EXPECT_FALSE(TapReal()) << "the bunny takes no more taps in the moment before the fight clears away";
  Frames::RunFor(3);
  EXPECT_EQ(outcome, true);
  EXPECT_FALSE(Bosses().BossActive());
}

TEST_F(BunnyFightTest, ALossDuringTheBeatenBunnysShowStaysALoss) {
  Frames::RunFor(1.5);
  ASSERT_TRUE(TapReal());
  HitUntil(15);
  while (rabbit->CurrentBunnyState != BunnyState::Death) {
    TapReal();
    Frames::Step();
  }
  // Its show would call the fight a win at its end; a fight ended as lost meanwhile must not turn into one.
  fight->EndBossFailure();
  Frames::RunFor(8);
  EXPECT_EQ(outcome, false);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BunnyBossWins), 0);
}

TEST_F(BunnyFightTest, WaitingOutTheClockLoses) {
  Frames::RunFor(fight->TotalBossTimer + 3);
  EXPECT_EQ(outcome, false);
  EXPECT_FALSE(Bosses().BossActive());
  EXPECT_FALSE(AchievementEntity::Achievement_EventEggHuntBBDefeat()->IsUnlocked());
}

}  // namespace
