/*
 * Tests both forms of the Larkspin fight, which share one script: the food fight, won by filling
 * her up, and the snow fight, won by catching icicles and lost by missing them. Summon picks the
 * form and must come before Catch, which taps the pieces the fight has spawned. Some tests play
 * frame by frame through Catch, while others call the fight's eaten and missed callbacks directly
 * to get exact health values without waiting for anything to fall.
 */
#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/LarkspinBossScript.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/RecordsController.h"
#include "progression/AchievementEntity.h"
#include "tests/chests_bosses/bosses/FightFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

class LarkspinFightTest : public FightFixture {
 protected:
  LarkspinBossScript& Summon(BossType type) {
    fight = dynamic_cast<LarkspinBossScript*>(BossControllerNew::SummonBoss(type, true));
    EXPECT_TRUE(fight) << "Larkspin has a fight of her own";
    Bosses().OnBossCompleted += {Bosses(), [this](BossType, bool success) { outcome = success; }};
    return *fight;
  }

  /// Taps every piece now falling that `wanted` picks, as a finger on it would.
  template <class Wanted>
  void Catch(Wanted wanted) {
    // Walks a copy of the list, because a tap can make the fight change SpawnedFood, which is
    // empty after the winning catch; changing it during the loop would break the iteration.
    // Entries whose object has gone are skipped.
    for (const Ref<GameObject>& made : std::vector(fight->SpawnedFood)) {
      auto* food = made ? made->GetComponent<LarkspinFallingFoodScript>() : nullptr;
      // The collider sits on the piece's child transform, not on the object that holds the script.
      if (food && !food->Done() && wanted(*food)) food->ChildTransform->GetComponent<Collider>()->OnPointerDown({});
    }
  }

  LarkspinBossScript* fight = nullptr;
  // Stays empty until the fight completes, which is how a test tells "not over yet" from "lost".
  std::optional<bool> outcome;
};

TEST_F(LarkspinFightTest, AHungryLarkspinFedOnlyGoodFoodFillsUpAndIsBeaten) {
  LarkspinBossScript& larkspin = Summon(BossType::Larkspin);
  Frames::Step(2);
  EXPECT_EQ(larkspin.CurrentBossHealth, 20) << "she starts hungry";
  int halves = 0;
  larkspin.OnHalfHealth += {larkspin, [&halves] { ++halves; }};
  for (int frame = 0; frame < 60 * 40 && Bosses().BossActive(); ++frame) {
    // Bad food is left to fall, so her health is never lowered by a catch.
    if (Bosses().GetCurrentBoss()) Catch([](const LarkspinFallingFoodScript& food) { return food.IsGood(); });
    Frames::Step();
  }
  EXPECT_EQ(outcome, true);
  EXPECT_EQ(halves, 1);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossLarkspinWins), 1);
}

TEST_F(LarkspinFightTest, BadFoodLowersHealthTheHalfCheerComesOnceAndFullRaisesAgain) {
  LarkspinBossScript& larkspin = Summon(BossType::Larkspin);
  Frames::Step(2);
  int halves = 0, fulls = 0;
  larkspin.OnHalfHealth += {larkspin, [&halves] { ++halves; }};
  // Drops what already listens for full health, so that reaching it here only counts and the later
  // calls still find the fight in play.
  larkspin.OnFullHealth.Clear();
  larkspin.OnFullHealth += {larkspin, [&fulls] { ++fulls; }};
  // Health runs 20, 60, 45, 55, 100, and then a further 10 is fed at full. Half is crossed at 60
  // and again at 55, yet cheered once; full is raised at 100 and again by the last catch.
  larkspin.OnEatenCallback(Vec3(0), 40);
  EXPECT_EQ(larkspin.CurrentBossHealth, 60);
  larkspin.OnEatenCallback(Vec3(0), -15);
  EXPECT_EQ(larkspin.CurrentBossHealth, 45);
  larkspin.OnEatenCallback(Vec3(0), 10);
  EXPECT_EQ(halves, 1) << "once, though health fell below half in between";
  larkspin.OnEatenCallback(Vec3(0), 45);
  larkspin.OnEatenCallback(Vec3(0), 10);
  EXPECT_EQ(fulls, 2) << "every catch while full";
}

TEST_F(LarkspinFightTest, InTheSnowFiveMissedIciclesLose) {
  LarkspinBossScript& larkspin = Summon(BossType::LarkspinSnow);
  EXPECT_TRUE(larkspin.isSnowLarkspin);
  Frames::Step(2);
  for (int miss = 0; miss < 4; ++miss) larkspin.OnMissFoodCallback();
  EXPECT_EQ(larkspin.CurrentBossHealth, 20);
  // Tests that the optional holds no value, meaning no result yet; the later comparison with false
  // needs a result that is a loss.
  EXPECT_FALSE(outcome);
  larkspin.OnMissFoodCallback();
  // The result is not expected at once: the ending gets three seconds to play out.
  Frames::RunFor(3);
  EXPECT_EQ(outcome, false);
  EXPECT_FALSE(Bosses().BossActive());
}

// Five missed icicles lose the snow fight: a newcomer is told so first, and nothing falls, nor does the clock run,
// until the words have gone.
TEST_F(LarkspinFightTest, ANewcomersFirstIcicleWaitsForTheWordsThatSayWhatToDo) {
  LarkspinBossScript& larkspin = Summon(BossType::LarkspinSnow);
  Frames::RunFor(2);
  // She counts as speaking while a chat box instance exists in the world.
  const auto speaking = [] { return !World::Get().FindAll<UIChatBoxInstance>().empty(); };
  ASSERT_TRUE(speaking());
  const float clock = larkspin.CurrentBossTimer;
  while (speaking()) {
    EXPECT_TRUE(larkspin.SpawnedFood.empty());
    // Health still at its total shows that no icicle has been missed behind the words.
    ASSERT_EQ(larkspin.CurrentBossHealth, larkspin.TotalBossHealth);
    Frames::Step();
  }
  EXPECT_NEAR(larkspin.CurrentBossTimer, clock, 0.1f);
  Frames::RunFor(1);
  EXPECT_FALSE(larkspin.SpawnedFood.empty()) << "then the icicles come";
  EXPECT_LT(larkspin.CurrentBossTimer, clock);
}

TEST_F(LarkspinFightTest, TenCaughtIciclesWinTheSnowFightAndStopTheDropsAndTheClock) {
  LarkspinBossScript& larkspin = Summon(BossType::LarkspinSnow);
  int before = 0;
  larkspin.OnLarkspinSuccessBeforeCleanup += {larkspin, [&before] { ++before; }};
  float clockAtWin = 0;
  for (int frame = 0; frame < 60 * 40 && larkspin.currentIciclesTapped < 10; ++frame) {
    // Every unfinished piece is tapped on each frame, good or not, so none is left to reach the
    // ground; the achievement checked at the end depends on that.
    Catch([](const LarkspinFallingFoodScript&) { return true; });
    Frames::Step();
  }
  ASSERT_EQ(larkspin.currentIciclesTapped, 10);
  EXPECT_EQ(before, 1);
  EXPECT_TRUE(larkspin.SpawnedFood.empty());
  // Read after the tenth catch, while the fight object still exists. The exact comparison a second
  // later holds only if the clock has stopped altogether.
  clockAtWin = larkspin.CurrentBossTimer;
  Frames::RunFor(1);
  EXPECT_TRUE(larkspin.SpawnedFood.empty()) << "no more drops";
  EXPECT_EQ(larkspin.CurrentBossTimer, clockAtWin);
  Frames::RunFor(3);
  EXPECT_EQ(outcome, true);
  EXPECT_TRUE(AchievementEntity::Achievement_LarkspinNoFoodDropped()->IsUnlocked());
}

}  // namespace
