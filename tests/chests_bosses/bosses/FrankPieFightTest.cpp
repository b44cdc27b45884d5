#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/FrankPieBossScript.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "foundation/TimerController.h"
#include "game/RecordsController.h"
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
    Bosses().OnBossCompleted += {Bosses(), [this](BossType, bool success) { outcome = success; }};
    return *fight;
  }

  static void Press(GameObject& object) { object.GetComponent<Collider>()->OnPointerDown({}); }

  /// Lifts the covers the pies went under, then taps FrankPie once he is out; `remember` false taps the empty ones.
  void SeekOnce(bool remember) {
    for (const Ref<GameObject>& place : fight->InitialListOfTransformsToPlacePies) {
      if ((fight->PieAt(*place) != nullptr) == remember) Press(*place);
    }
  }

  FrankPieBossScript* fight = nullptr;
  std::optional<bool> outcome;
};

TEST_F(FrankPieFightTest, FindingThePiesBringsFrankPieOutAndOneTapAWaveBeatsHim) {
  FrankPieBossScript& frank = Summon();
  int shows = 0, tutorials = 0;
  frank.OnBossShouldShow += {frank, [&shows] { ++shows; }};
  frank.OnTutorialEnable += {frank, [&tutorials] { ++tutorials; }};
  GameObject& boss = *frank.Object().Find("FrankPie");
  for (int frame = 0; frame < 60 * 50 && Bosses().BossActive(); ++frame) {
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
  RecordsController::IncrementRecord(Record::BossFrankPieWins);
  FrankPieBossScript& frank = Summon();
  int waveUps = 0;
  frank.OnTimerWaveUp += {frank, [&waveUps] { ++waveUps; }};
  while (!frank.Seeking()) Frames::Step();
  EXPECT_NEAR(frank.CurrentWaveTimer, 5, 1) << "a beaten FrankPie's waves are short";
  SeekOnce(false);
  EXPECT_EQ(frank.PiesToFindThisWave, 3);
  const float clock = frank.CurrentBossTimer;
  Frames::RunFor(6.5);
  EXPECT_EQ(waveUps, 1);
  EXPECT_NEAR(clock - 6.5f - frank.CurrentBossTimer, 4, 0.2f);
  while (!frank.Seeking()) Frames::Step();
  EXPECT_EQ(frank.PiesToFindThisWave, 3) << "a new hiding";
  Frames::RunFor(frank.TotalBossTimer);
  EXPECT_EQ(outcome, false);
  EXPECT_FALSE(Bosses().BossActive());
}

TEST_F(FrankPieFightTest, AFightTornDownMidWaveLeavesNoWaveClockRunning) {
  FrankPieBossScript& frank = Summon();
  while (!frank.Seeking()) Frames::Step();
  ASSERT_TRUE(TimerController::IsRunning(FrankPieBossScript::WaveTimer));
  Destroy(frank.Object().Root());
  Frames::RunFor(2);
  EXPECT_FALSE(TimerController::IsRunning(FrankPieBossScript::WaveTimer));
}

TEST_F(FrankPieFightTest, MorePiesThanPlacesLeaveTheExtraPiesWhereTheyWere) {
  FrankPieBossScript& frank = Summon();
  Frames::RunFor(2);
  frank.PauseWaveTimer();
  GameObject& last = *frank.ListOfPieInstances.back();
  GameObject* before = last.Parent();
  frank.ListOfLocationsToPlacePies.resize(2);
  frank.HidePies();
  EXPECT_EQ(last.Parent(), before);
  EXPECT_EQ(frank.ListOfLocationsToPlacePies.size(), 8U) << "every place is free again for the next hiding";
}

}  // namespace
