/*
 * Checks the powers that change the speed of the game: time scale and global audio pitch move
 * together and go back to one after a normal end, an early end or a swap, and a boss rush stops
 * the power at once. Each test puts a pickaxe in hand, sets the power state directly and lets
 * frames run before it reads these global values.
 */
#include <gtest/gtest.h>

#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/scripts/TimePickaxeScripts.h"
#include "presentation/audio/AudioManager.h"
#include "tests/support/MainGame.h"

namespace {

class TimePickaxeScriptsTest : public testing::Test {
 protected:
  static void Hold(ContentRef<PickaxeData> PickaxeControllerData::* named) {
    auto& pickaxe = const_cast<PickaxeData&>(*(PickaxeControllerData::Instance()->*named).Get());
    PickaxeController::Instance()->UnlockPickaxe(pickaxe, false);
    PickaxeGO_Controller::pickaxeGameObjectSwap(pickaxe, Vec3(0));
    // Two frames let the new pickaxe's scripts start before a test looks for them or fires.
    Frames::Step(2);
  }
  static double Scale() { return Time::TimeScale(); }

  MainGame game;
};

TEST_F(TimePickaxeScriptsTest, TheTimePickaxeSlowsTimeAndPitchASecondInAndGivesThemBack) {
  Hold(&PickaxeControllerData::timePickaxe);
  const float slow = World::Get().FindFirst<TimePickaxeScript>()->TimeScaleToUse;
  PickaxePowerController::SetState(PowerState::Active);
  Frames::RunFor(0.9);
  EXPECT_DOUBLE_EQ(Scale(), 1) << "nothing changes in the first second";
  Frames::RunFor(1.5);
  EXPECT_NEAR(Scale(), slow, 1e-4);
  EXPECT_NEAR(AudioManager::GlobalPitchSetting(), slow, 1e-4);
  PickaxePowerController::SetState(PowerState::End);
  Frames::RunFor(1.2);
  // The slowed value may be a hair off, but the way back has to land on exactly 1.
  EXPECT_DOUBLE_EQ(Scale(), 1);
  EXPECT_FLOAT_EQ(AudioManager::GlobalPitchSetting(), 1);
}

TEST_F(TimePickaxeScriptsTest, AnEndInTheFirstSecondCallsTheSlowDownOff) {
  Hold(&PickaxeControllerData::timePickaxe);
  PickaxePowerController::SetState(PowerState::Active);
  Frames::RunFor(0.5);
  PickaxePowerController::SetState(PowerState::End);  // a boss summoned, say
  // The slow-down was due half a second after this end, so one still pending would show within
  // these three seconds.
  Frames::RunFor(3);
  EXPECT_DOUBLE_EQ(Scale(), 1);
  EXPECT_FLOAT_EQ(AudioManager::GlobalPitchSetting(), 1);
}

TEST_F(TimePickaxeScriptsTest, InABossRushEitherPowerIsEndedAndTheMeterMadeReady) {
  for (auto named : {&PickaxeControllerData::timePickaxe, &PickaxeControllerData::unstablePickaxe}) {
    Hold(named);
    std::vector<PowerState> heard;
    // Declared after `heard`, so it is destroyed first and the list outlives the listener that
    // writes to it.
    Tracked listening;
    PickaxePowerController::PickaxePowerEvent += {listening, [&heard](PowerState state) { heard.push_back(state); }};
    BossControllerNew::Instance()->isBossRush = true;
    PickaxePowerController::SetState(PowerState::Active);
    Frames::Run(3);
    EXPECT_EQ(PickaxePowerController::CurrentPowerState(), PowerState::CooldownComplete);
    EXPECT_EQ(PickaxePowerController::CurrentCooldown(), 0) << "no cooldown is left behind";
    // If the power were ended from inside the start event, a listener further down the line could
    // hear End before Active.
    EXPECT_EQ(heard, (std::vector<PowerState>{PowerState::Active, PowerState::End, PowerState::CooldownComplete}))
        << "every listener hears the start before the end";
    Frames::RunFor(3);
    EXPECT_DOUBLE_EQ(Scale(), 1);
    // The flag and the power state outlive the round, so both are put back before the next
    // pickaxe.
    BossControllerNew::Instance()->isBossRush = false;
    PickaxePowerController::SetState(PowerState::Ready);
  }
}

TEST_F(TimePickaxeScriptsTest, UnstableTimeRushesOrCrawlsAndSwitchingAwayGivesItBack) {
  Hold(&PickaxeControllerData::unstablePickaxe);
  PickaxePowerController::SetState(PowerState::Active);
  bool crawled = false, rushed = false;
  // Each target is reached after three quarters of a second and rests a quarter before the next.
  for (int second = 0; second < 12; ++second) {
    // A cycle of 0.75 + 0.25 seconds matches this step, so the samples are meant to fall in the
    // rests, where the scale stands at a target.
    Frames::RunFor(1);
    const double scale = Scale();
    if (scale == 1) continue;
    EXPECT_TRUE(scale <= 0.4 || scale >= 6) << scale;
    EXPECT_NEAR(AudioManager::GlobalPitchSetting(), scale, 1e-3);
    crawled |= scale <= 0.4;
    rushed |= scale >= 6;
  }
  EXPECT_TRUE(crawled && rushed);
  // Swapped without an End, so the outgoing pickaxe itself has to restore time and pitch.
  Hold(&PickaxeControllerData::timePickaxe);
  EXPECT_DOUBLE_EQ(Scale(), 1);
  Frames::RunFor(2);
  EXPECT_DOUBLE_EQ(Scale(), 1) << "no tween changes it afterwards";
  EXPECT_FLOAT_EQ(AudioManager::GlobalPitchSetting(), 1);
}

}  // namespace
