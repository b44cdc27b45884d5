/*
 * Drives the pickaxe power meter through a whole cycle: breaks charge it, the power fires, runs
 * down, ends, cools down and becomes ready again. Breaks go in through the wall's
 * BlockInteractiveChange and seconds through direct calls to CheckStateEvent, while a log collects
 * the announced states and transitions. The meter is namespace-level state shared by the tests, so
 * the fixture resets and initialises it before each one. Later tests add a power object and a
 * camera to follow the stat bonuses, the quake and the flames that hang on the running power.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "content/ContentLoader.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/Damage.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "presentation/camera/CameraController.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

namespace Power = PickaxePowerController;

/// Records what the meter announces.
struct PowerLog : Tracked {
  std::vector<PowerState> states;
  std::vector<PowerStateTransition> transitions;
  void State(PowerState s) { states.push_back(s); }
  void Transition(PowerStateTransition t) { transitions.push_back(t); }
};

/// A fresh meter in a new save, counting the wall's interactive breaks. Ticks are called directly.
class PowerMeterTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    // A player past the fire tutorial, whose meter drains as it always does.
    SaveData::Instance().tutorialsCompleted.push_back("fte11_fire");
    Power::ResetForNewGame();
    Power::Init();
    // The log attaches after Init, so the exact counts that tests take of log.states begin with
    // their own first break or tick.
    Power::PickaxePowerEvent += {log, &PowerLog::State};
    Power::PickaxePowerTransitionEvent += {log, &PowerLog::Transition};
  }

  static void Break(int count = 1) {
    for (int i = 0; i < count; ++i) BlockLevelManager::Instance()->BlockInteractiveChange();
  }
  static void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) Power::CheckStateEvent();
  }
  static void SetStat(Stat stat, float value) { StatController::UpdatePlayerStat(stat, "test", value, false); }
  /// Fills the meter to firing with a duration of `seconds`.
  static void Fire(int32_t seconds) {
    // The duration must be set before the breaks, because the 25th break already starts the power
    // with it.
    Power::SetBaseDuration(seconds, true);
    Break(25);
    // A failed ASSERT in a helper returns from the helper alone; the calling test carries on with
    // the failure recorded.
    ASSERT_EQ(Power::CurrentPowerState(), PowerState::Active);
  }

  // As a member it exists before SetUp runs, so the folder is in place before the save is first
  // touched.
  TemporaryDataDirectory folder;
  PowerLog log;
};

TEST_F(PowerMeterTest, BreaksClimbTheStagesWithTheirTransitionsAndTheTwentyFifthFires) {
  // A break is worth 1/25, or 0.04, so eight give 0.32 and still leave the meter at Ready. The
  // ninth, at 0.36, reaches the first level, and the general LevelUp is announced ahead of the
  // level's own transition.
  Break(8);
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::Ready);
  EXPECT_FLOAT_EQ(Power::PercentCompleteThreshold, 0.32f);
  EXPECT_TRUE(log.transitions.empty());
  Break();
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::LevelOne);
  EXPECT_EQ(log.transitions, (std::vector{PowerStateTransition::LevelUp, PowerStateTransition::LevelUpOne}));
  Break(8);
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::LevelTwo);
  EXPECT_EQ(log.transitions.back(), PowerStateTransition::LevelUpTwo);
  Break(8);
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::Active);
  // Firing empties the charge at once; from here the power is measured by its remaining duration
  // instead.
  EXPECT_EQ(Power::PercentCompleteThreshold, 0);
  EXPECT_EQ(log.states.back(), PowerState::Active);
  // Firing starts the whole cooldown at once, so a restart mid-power still cools down.
  EXPECT_EQ(SaveData::Instance().onFireCoolDown, 600);
  const size_t announced = log.states.size();
  Break(5);
  EXPECT_EQ(log.states.size(), announced) << "breaks during the power are not counted";
}

TEST_F(PowerMeterTest, ATickDrainsDownToEmptyAndAnnouncesEvenWithoutChange) {
  Break(3);
  // Three breaks make 0.12 and a tick drains 0.01, so the twelfth tick reaches zero and the
  // thirteenth has nothing left to take. It still announces, which gives 3 + 13 = 16 states.
  Tick(13);
  EXPECT_FLOAT_EQ(Power::PercentCompleteThreshold, 0);
  EXPECT_EQ(log.states.size(), 16u);
  Power::ProgressDisabledOverride = true;
  Break(4);
  Tick(3);
  EXPECT_FLOAT_EQ(Power::PercentCompleteThreshold, 0);
  Power::ProgressDisabledOverride = false;
  // Four breaks were made under the override, yet the next free tick adds a single 0.04. It does
  // not drain in that same tick, or the result would be 0.03.
  Tick();
  EXPECT_FLOAT_EQ(Power::PercentCompleteThreshold, 0.04f) << "breaks held back count once";
}

TEST_F(PowerMeterTest, TheCooldownIsSixHundredLessTheStatRoundedDownAndNeverUnderThreeHundred) {
  // The fraction is dropped from the result: 600 - 150.5 = 449.5 gives 449. A stat of 400 would
  // leave 200, so the floor of 300 takes over, as it does for 900.
  for (const auto [stat, cooldown] : {std::pair{0.0f, 600.0f}, {150.5f, 449.0f}, {400.0f, 300.0f}, {900, 300}}) {
    SetStat(Stat::PickPowerCooldown, stat);
    EXPECT_EQ(Power::GetBaseCoolDown(), cooldown) << "stat " << stat;
  }
}

TEST_F(PowerMeterTest, APowerRunsItsDurationThenCoolsDownAndTheMeterFillsAgain) {
  SetStat(Stat::PickPowerDuration, 2);
  Power::SetBaseDuration(3, false);
  Break(25);
  // The stat adds to the base duration, 3 + 2 = 5, so four ticks leave the power running and the
  // fifth ends it.
  EXPECT_EQ(Power::TotalDuration, 5);
  Tick(4);
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::Active);
  Tick();
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::End);
  Tick();
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::Cooldown);
  EXPECT_EQ(Power::CurrentCooldown(), 599) << "the first second counts in the tick that leaves the end";
  // Cutting the cooldown to one second spares the test 598 ticks. CooldownComplete then lasts for
  // one tick before the meter is Ready to charge again.
  Power::SetCoolDown(1);
  Tick();
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::CooldownComplete);
  Tick();
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::Ready);
  Break(25);
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::Active);
}

TEST_F(PowerMeterTest, AHitDuringThePowerEarnsTheFirePicksAndItsLabel) {
  Damage::UpdateCurrentStats({.pickaxeDamage = 4, .rawPPS = 25});
  EXPECT_EQ(Damage::GetTapHitStats().pickString, "10");
  Fire(10);
  const Damage::Hit hit = Damage::GetTapHitStats();
  // The boosted hit is five times the 10 from before the power, and the label has to follow the
  // new value rather than keep the text worked out earlier.
  EXPECT_DOUBLE_EQ(hit.picks, 50);
  EXPECT_EQ(hit.pickString, "50");
}

TEST_F(PowerMeterTest, ASavedCooldownResumesAfterARestartLessTheTimeAway) {
  Fire(10);
  const double left = Clock::UnbiasedUtc();
  // A restart: the state is lost, the cooldown is in the save.
  Power::ResetForNewGame();
  Power::Init();
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::Cooldown);
  Clock::Advance(100.7);
  // Away for 100.7 seconds, the cooldown loses 100 and goes from 600 to 500; the fraction is not
  // charged.
  Power::UpdateCooldownFromResume(left);
  EXPECT_EQ(Power::CurrentCooldown(), 500);
  Clock::Advance(-200);
  // The clock now stands 99.3 seconds before the given time. A negative absence must not lengthen
  // the cooldown.
  Power::UpdateCooldownFromResume(left);
  EXPECT_EQ(Power::CurrentCooldown(), 500) << "a clock before the given time changes nothing";
}

TEST_F(PowerMeterTest, TimeAwayShortensARunningPowerOrEndsItAndCountsTheRestOffTheCooldown) {
  Fire(20);
  Power::CurrentDuration = 20.5f;
  double since = Clock::UnbiasedUtc();
  Clock::Advance(10);
  Power::UpdateCooldownFromResume(since);
  // An absence shorter than the remaining duration comes straight off it, 20.5 - 10 = 10.5, and
  // the power goes on.
  EXPECT_FLOAT_EQ(Power::CurrentDuration, 10.5f);
  Power::CurrentDuration = 20;
  since = Clock::UnbiasedUtc();
  Clock::Advance(50);
  Power::UpdateCooldownFromResume(since);
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::Cooldown);
  // Of the 50 seconds away, 20 use up the power and the other 30 come off the cooldown: 600 - 30 =
  // 570. The End state is already passed when the call returns.
  EXPECT_EQ(Power::CurrentCooldown(), 570);
}

TEST_F(PowerMeterTest, NothingChangesWhileThePickaxeIsSwappedAndTheStateCatchesUpAfter) {
  Break(8);
  PickaxeGO_Controller::isSwitchingPickaxe = true;
  const size_t announced = log.states.size();
  Break(1);
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::Ready);
  EXPECT_EQ(log.states.size(), announced);
  PickaxeGO_Controller::isSwitchingPickaxe = false;
  // Whether or not the break made during the swap was kept, the charge is now 0.36 or 0.40, and
  // both lie in the first level.
  Break(1);
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::LevelOne);
}

TEST_F(PowerMeterTest, ResettingCooldownsDuringThePrestigeSpinStillEmptiesTheCooldown) {
  Fire(1);
  // With a duration of one second, the first tick ends the power and the second enters the
  // cooldown.
  Tick(2);
  ASSERT_EQ(Power::CurrentPowerState(), PowerState::Cooldown);
  PickaxeGO_Controller::isSwitchingPickaxe = true;
  GameData::Instance()->ResetCooldowns();
  PickaxeGO_Controller::isSwitchingPickaxe = false;
  // The reset was made while state changes were held back, so it takes two ticks to walk through
  // CooldownComplete to Ready.
  Tick(2);
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::Ready);
  EXPECT_EQ(Power::CurrentCooldown(), 0);
}

TEST_F(PowerMeterTest, ResettingKeepsACooldownAndEndsARunningPower) {
  Fire(10);
  Power::ResetProgressionAndPower();
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::End);
  Tick();
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::Cooldown);
  // A reset during the cooldown must not clear it, or resetting would be a way to fire the power
  // again early. The count stays at 599.
  Power::ResetProgressionAndPower();
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::Cooldown);
  EXPECT_EQ(Power::CurrentCooldown(), 599);
}

/// A power object on its own, and the main camera's quake.
class PowerObjectTest : public PowerMeterTest {
 protected:
  void SetUp() override {
    PowerMeterTest::SetUp();
    camera = GameObject::Create("Camera").AddComponent<cameraAnimation>();
    power = GameObject::Create("Power");
    // The duration and the quake delay are set before the first frame, so that the components
    // start with them.
    power->AddComponent<PickaxePowerObjectScript>().DurationInSeconds = 5;
    power->AddComponent<PickaxePowerFireCamera>().delayStartSeconds = 1;
    Frames::Step();
  }

  /// The power object's start emptied the meter; the first break only clears that reset.
  static void FireFromEmpty() {
    // One break to clear the reset and 25 to fill the meter.
    Break(26);
    ASSERT_EQ(Power::CurrentPowerState(), PowerState::Active);
  }

  Ref<cameraAnimation> camera;
  Ref<GameObject> power;
};

TEST_F(PowerObjectTest, TheDefaultPowerBreaksEveryBlockAndBoostsPicksOnlyWhileItRuns) {
  FireFromEmpty();
  EXPECT_EQ(Power::CurrentDuration, 5);
  EXPECT_EQ(StatController::Get(Stat::ActiveDamage), std::numeric_limits<float>::infinity());
  EXPECT_EQ(StatController::Get(Stat::TempPPSBoostPercent), 400);
  // Just past the one-second delay of the quake and well inside the five-second power.
  Frames::RunFor(1.1);
  EXPECT_TRUE(camera->quakeOn);
  Power::CurrentDuration = 0;
  Tick();
  EXPECT_EQ(StatController::Get(Stat::ActiveDamage), 0);
  EXPECT_FALSE(camera->quakeOn);
}

TEST_F(PowerObjectTest, APowerObjectDestroyedWhileItRunsTakesItsBonusAndItsPendingQuakeWithIt) {
  FireFromEmpty();
  Destroy(*power);
  // The run goes beyond the one-second delay, so a quake that had outlived its object would show
  // by now.
  Frames::RunFor(1.5);
  EXPECT_EQ(StatController::Get(Stat::ActiveDamage), 0);
  EXPECT_EQ(StatController::Get(Stat::TempPPSBoostPercent), 0);
  EXPECT_FALSE(camera->quakeOn);
}

TEST_F(PowerObjectTest, AQuakeStillWaitingWhenThePowerEndsNeverStarts) {
  FireFromEmpty();
  // Ends the power before the delay is up; the waiting quake has to be dropped with it.
  Power::ResetProgressionAndPower();
  Frames::RunFor(1.5);
  EXPECT_FALSE(camera->quakeOn);
}

TEST_F(PowerMeterTest, TheDefaultPowersFlamesBurnOnlyWhileThePowerRuns) {
  PickaxePowerTemplates::Register();
  GameObject* power = Resources::Instantiate(PickaxePowerTemplates::DefaultPower);
  ASSERT_NE(power, nullptr);
  Frames::Step();
  GameObject* fire = power->Find("Fire");
  ASSERT_NE(fire, nullptr);
  const std::vector<ParticleEmitter*> flames = fire->GetComponentsInChildren<ParticleEmitter>(true);
  ASSERT_FALSE(flames.empty());
  const auto burning = [&] { return flames.front()->IsEmitting(); };
  EXPECT_FALSE(burning());
  Break(26);  // the first break only clears the reset of the power object's start
  ASSERT_EQ(Power::CurrentPowerState(), PowerState::Active);
  Frames::Step();
  EXPECT_TRUE(burning());
  Power::CurrentDuration = 0;
  Tick();
  Frames::Step();
  EXPECT_FALSE(burning());
  // The fixture holds no reference to this object, so the test removes it itself.
  Destroy(*power);
}

}  // namespace
