/*
 * Plays the FrankPie fight by stepping frames and pressing colliders directly, then reads the
 * fight's counters, clocks and scene objects. A test calls Summon first, since it stores the fight
 * that SeekOnce works on and starts listening for the result. From there the tests wait for the
 * seeking phase, press places with or without a pie, and press the boss while he is out. They
 * follow a fight to its win, its loss or its teardown, and check what each leaves behind, the
 * shared wave timer above all.
 */
#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/FrankPieBossScript.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "foundation/TimerController.h"
#include "game/RecordsController.h"
#include "presentation/helpers/LifetimeHelpers.h"
#include "presentation/particles/PaintSplatter.h"
#include "tests/chests_bosses/bosses/FightFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

class FrankPieFightTest : public FightFixture {
 protected:
  FrankPieBossScript& Summon() {
    fight = dynamic_cast<FrankPieBossScript*>(BossControllerNew::SummonBoss(BossType::FrankPie, true));
    EXPECT_TRUE(fight) << "FrankPie has a fight of his own";
    // The result arrives through the boss controller's event, so it can still be read from the
    // fixture after the fight object has gone.
    Bosses().OnBossCompleted += {Bosses(), [this](BossType, bool success) { outcome = success; }};
    return *fight;
  }

  // Hands the press straight to the collider, with no ray cast from a screen point, so nothing
  // drawn in front can block it. The object must carry a Collider, as the result of the lookup is
  // used unchecked.
  static void Press(GameObject& object) { object.GetComponent<Collider>()->OnPointerDown({}); }

  /// Lifts the covers the pies went under, then taps FrankPie once he is out; `remember` false taps the empty ones.
  void SeekOnce(bool remember) {
    // Presses places only; pressing the boss is left to the callers' own loops, which ask FrankOut
    // first.
    for (const Ref<GameObject>& place : fight->InitialListOfTransformsToPlacePies) {
      // The comparison serves both modes: with `remember` true a place holding a pie gives true ==
      // true and is pressed, while an empty one gives false == true and is passed over. With false
      // the choice is reversed.
      if ((fight->PieAt(*place) != nullptr) == remember) Press(*place);
    }
  }

  FrankPieBossScript* fight = nullptr;
  // Empty until the fight completes, then true for a win and false for a loss, so a fight still
  // running is not mistaken for a lost one.
  std::optional<bool> outcome;
};

TEST_F(FrankPieFightTest, FindingThePiesBringsFrankPieOutAndOneTapAWaveBeatsHim) {
  FrankPieBossScript& frank = Summon();
  int shows = 0, tutorials = 0;
  frank.OnBossShouldShow += {frank, [&shows] { ++shows; }};
  frank.OnTutorialEnable += {frank, [&tutorials] { ++tutorials; }};
  GameObject& boss = *frank.Object().Find("FrankPie");
  // The cap is 3000 frames, 50 seconds at 60 frames a second, so a fight that never ends fails the
  // checks below instead of hanging.
  for (int frame = 0; frame < 60 * 50 && Bosses().BossActive(); ++frame) {
    // The current boss is asked for first, so the short circuit keeps `frank` from being touched
    // once there is none, even if BossActive still holds.
    if (Bosses().GetCurrentBoss() && frank.Seeking()) SeekOnce(true);
    if (Bosses().GetCurrentBoss() && frank.FrankOut()) Press(boss);
    Frames::Step();
  }
  EXPECT_EQ(outcome, true);
  EXPECT_EQ(shows, 3) << "three waves of one hit each";
  EXPECT_EQ(tutorials, 3) << "every wave is a long one until he is first beaten";
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossFrankPieWins), 1);
  EXPECT_FALSE(TimerController::IsRunning(FrankPieBossScript::WaveTimer));
  Frames::RunFor(2);  // the wave clock must reach no fight that is gone
}

TEST_F(FrankPieFightTest, EmptyCoversFindNothingAndAWaveThatRunsOutCostsTimeAndHidesAgain) {
  // One win is recorded before the summon, so the fight starts against a player who has already
  // beaten him and uses the short waves.
  RecordsController::IncrementRecord(Record::BossFrankPieWins);
  FrankPieBossScript& frank = Summon();
  int waveUps = 0;
  frank.OnTimerWaveUp += {frank, [&waveUps] { ++waveUps; }};
  while (!frank.Seeking()) Frames::Step();
  EXPECT_NEAR(frank.CurrentWaveTimer, 5, 1) << "a beaten FrankPie's waves are short";
  SeekOnce(false);
  EXPECT_EQ(frank.PiesToFindThisWave, 3);
  // Read just before the run, so the cost can be separated from time passing. If the clock stood
  // at 40, it should read about 29.5 afterwards: 6.5 seconds played and 4 lost to the wave that
  // ran out.
  const float clock = frank.CurrentBossTimer;
  Frames::RunFor(6.5);
  EXPECT_EQ(waveUps, 1);
  EXPECT_NEAR(clock - 6.5f - frank.CurrentBossTimer, 4, 0.2f);
  while (!frank.Seeking()) Frames::Step();
  EXPECT_EQ(frank.PiesToFindThisWave, 3) << "a new hiding";
  // The full length of the clock is more than what is left of it by now, so the fight must run out
  // of time.
  Frames::RunFor(frank.TotalBossTimer);
  EXPECT_EQ(outcome, false);
  EXPECT_FALSE(Bosses().BossActive());
}

TEST_F(FrankPieFightTest, AWrongCoverDropsBackAndARunOutWaveThrowsAPieThatIsGoneBeforeTheNextHiding) {
  RecordsController::IncrementRecord(Record::BossFrankPieWins);
  FrankPieBossScript& frank = Summon();
  while (!frank.Seeking()) Frames::Step();
  GameObject* empty = nullptr;
  for (const Ref<GameObject>& place : frank.InitialListOfTransformsToPlacePies) {
    if (!frank.PieAt(*place)) empty = place.Get();
  }
  ASSERT_TRUE(empty);
  Frames::RunFor(0.2);  // the covers come down
  // Measured only after the covers have settled; it is the height that both the lift and the drop
  // are compared with.
  const float shut = FrankPieBossScript::Cover(*empty)->GetTransform().LocalPosition().y;
  Press(*empty);
  Frames::RunFor(0.3);
  EXPECT_GT(FrankPieBossScript::Cover(*empty)->GetTransform().LocalPosition().y, shut + 0.5f) << "lifted";
  Frames::RunFor(0.5);
  EXPECT_FLOAT_EQ(FrankPieBossScript::Cover(*empty)->GetTransform().LocalPosition().y, shut) << "and dropped back";

  const PaintSplatterManager& pie = *frank.Object().GetComponent<SplatterHelper>()->Splatter();
  while (frank.PiesToFindThisWave > 0 && frank.CurrentWaveTimer > 0) Frames::Step();
  ASSERT_EQ(pie.Count(), 1U) << "the wave ran out: a pie in the player's face";
  const SpriteRenderer& blot = *pie.Object().Find("Splat")->GetComponent<SpriteRenderer>();
  // Vec2 drops the depth, so only the offset across the wall counts.
  EXPECT_LT(glm::length(Vec2(blot.GetTransform().Position())), 1e-4f) << "over the middle of the wall";
  EXPECT_GT(blot.SortingOrder(), frank.Object().Find("FrankPie")->GetComponent<SpriteRenderer>()->SortingOrder())
      << "over the kitchen and all on the table";
  // The next hiding, which the player must watch, begins as the pies are taken off the table.
  const GameObject& firstPie = *frank.ListOfPieInstances.front();
  // The pie must still be on the table here, or the wait below would end at once and prove nothing
  // about the moment of the next hiding.
  ASSERT_TRUE(firstPie.ActiveSelf());
  while (firstPie.ActiveSelf()) Frames::Step();
  EXPECT_EQ(pie.Count(), 0U) << "the cream has cleared";
}

TEST_F(FrankPieFightTest, BeatingFrankPieBlowsTheCoversOffTheTable) {
  FrankPieBossScript& frank = Summon();
  frank.bossHealth->SetBossHealth(10);
  GameObject& boss = *frank.Object().Find("FrankPie");
  // Stops at Success rather than when the boss is no longer active, because the covers must still
  // exist to be measured.
  for (int frame = 0; frame < 60 * 30 && !frank.Success; ++frame) {
    if (frank.Seeking()) SeekOnce(true);
    if (frank.FrankOut()) Press(boss);
    Frames::Step();
  }
  ASSERT_TRUE(frank.Success);
  std::vector<Vec3> before;
  for (const Ref<GameObject>& place : frank.InitialListOfTransformsToPlacePies)
    before.push_back(FrankPieBossScript::Cover(*place)->GetTransform().Position());
  Frames::RunFor(0.5);
  for (size_t index = 0; index < before.size(); ++index) {
    const Transform& cover =
        FrankPieBossScript::Cover(*frank.InitialListOfTransformsToPlacePies[index])->GetTransform();
    // Absolute values let covers fly to either side: one at x = -2 must get past -2.5, one at 2
    // past 2.5.
    EXPECT_GT(std::abs(cover.Position().x), std::abs(before[index].x) + 0.5f) << "thrown out sideways, cover " << index;
    EXPECT_NE(cover.EulerAngles().z, 0) << "spinning";
  }
}

TEST_F(FrankPieFightTest, AFightTornDownMidWaveLeavesNoWaveClockRunning) {
  FrankPieBossScript& frank = Summon();
  while (!frank.Seeking()) Frames::Step();
  // Shows the clock was running beforehand, so finding it stopped at the end is the effect of the
  // teardown. Destroying the root ends the fight without a win or a loss.
  ASSERT_TRUE(TimerController::IsRunning(FrankPieBossScript::WaveTimer));
  Destroy(frank.Object().Root());
  Frames::RunFor(2);
  EXPECT_FALSE(TimerController::IsRunning(FrankPieBossScript::WaveTimer));
}

TEST_F(FrankPieFightTest, MorePiesThanPlacesLeaveTheExtraPiesWhereTheyWere) {
  FrankPieBossScript& frank = Summon();
  Frames::RunFor(2);
  // Holds the wave clock, so that no wave runs out and moves the pies while the test sets up its
  // own hiding.
  frank.PauseWaveTimer();
  GameObject& last = *frank.ListOfPieInstances.back();
  GameObject* before = last.Parent();
  // With two places left, the last pie in the list finds none and must keep its parent. HidePies
  // is then expected to refill this list to its full eight.
  frank.ListOfLocationsToPlacePies.resize(2);
  frank.HidePies();
  EXPECT_EQ(last.Parent(), before);
  EXPECT_EQ(frank.ListOfLocationsToPlacePies.size(), 8U) << "every place is free again for the next hiding";
}

}  // namespace
