/*
 * Drives the health, invulnerability and timer helpers of a boss fight directly, on a bare object
 * instead of a summoned boss. The health helper works on a total that lives on the fight, so the
 * tests hit through the helper and read CurrentBossHealth from the fight. Thresholds, deaths and
 * openings are observed through callbacks that fill a list or raise a counter. The countdown test
 * advances its clock by stepping frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "tests/support/Frames.h"

namespace {

/// A fight of 16 health with thresholds at three quarters and a half, recording what it raises.
class BossHelpersTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    GameObject& object = GameObject::Create("Fight");
    fight = &object.AddComponent<BossScript>();
    health = &object.AddComponent<BossHealthHelper>();
    health->BossScriptInstance = *fight;
    fight->TotalBossHealth = fight->CurrentBossHealth = 16;
    for (const float percent : {0.75f, 0.5f}) {
      health->HealthEvents.push_back({percent, {}});
    }
    // Handlers are attached once the list is complete, and each keeps its own copy of percent, so
    // none refers back into the vector.
    for (size_t index = 0; index < health->HealthEvents.size(); ++index) {
      const float percent = health->HealthEvents[index].percent;
      health->HealthEvents[index].event += {*fight, [this, percent] { raised.push_back(percent); }};
    }
    health->DeathCallback += {*fight, [this] { ++deaths; }};
  }

  BossScript* fight = nullptr;
  BossHealthHelper* health = nullptr;
  std::vector<float> raised;
  int deaths = 0;
};

TEST_F(BossHelpersTest, AThresholdIsRaisedAsHealthFallsPastItOrLandsOnIt) {
  // 11 / 16 is 0.6875: under 0.75 but still above 0.5, so just the first threshold fires.
  health->DecrementBossHealth(5);  // 11 of 16 is past three quarters only
  EXPECT_EQ(raised, std::vector<float>{0.75f});
  health->DecrementBossHealth(3);  // exactly a half
  EXPECT_EQ(raised, (std::vector<float>{0.75f, 0.5f}));
  // A gain of zero still runs the threshold check, and 8 / 16 equals 0.5, so the same threshold is
  // raised a second time.
  health->IncrementBossHealth(0);  // still exactly on it
  EXPECT_EQ(raised, (std::vector<float>{0.75f, 0.5f, 0.5f}));
}

TEST_F(BossHelpersTest, AHitThroughInvulnerabilityPassesThresholdsSilentlyUnlessAskedTo) {
  health->IsInvulnerable = true;
  health->DecrementBossHealth(5);
  EXPECT_EQ(fight->CurrentBossHealth, 16) << "an invulnerable boss takes no damage";
  // 16 - 9 leaves 7, and 7 / 16 is about 0.44, below both thresholds, yet neither is raised while
  // AlwaysCheckHealthEvents is off.
  health->HitBossThruInvuln(9);
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(fight->CurrentBossHealth, 7);

  health->AlwaysCheckHealthEvents = true;
  health->IncrementBossHealth(9);  // back to full, which also moves the last threshold back up
  // The same drop from 16 to 7 now crosses both thresholds in one hit, and they are raised in list
  // order.
  health->HitBossThruInvuln(9);
  EXPECT_EQ(raised, (std::vector<float>{0.75f, 0.5f}));
}

TEST_F(BossHelpersTest, DeathIsRaisedOnceByHitsAndAtEveryHitThroughInvulnerability) {
  int hits = 0;
  health->OnHitCallback += {*fight, [&hits] { ++hits; }};
  // The hit overshoots the 16 health. The next one lands on a boss already at its end: it counts
  // as a hit but raises no second death.
  health->DecrementBossHealth(20);
  health->DecrementBossHealth(1);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(hits, 2);
  health->HitBossThruInvuln(1);
  health->HitBossThruInvuln(1);
  EXPECT_EQ(deaths, 3);
}

TEST_F(BossHelpersTest, EnoughHitsMakeTheBossVulnerableUntilTheCountIsReset) {
  auto& invulnerable = fight->Object().AddComponent<BossInvulnerableHelper>();
  invulnerable.BossHealthInstance = *health;
  invulnerable.HitsRequiredToMakeVulnerable = 3;
  int opened = 0;
  invulnerable.OnVulnerableCallback += {*fight, [&opened] { ++opened; }};
  invulnerable.SetInvulnerableState(true);
  EXPECT_TRUE(health->IsInvulnerable);
  // The callback fires at each hit once the count has reached the required 3, not just at the hit
  // that reaches it.
  for (int hit = 1; hit <= 4; ++hit) invulnerable.RegisterHit();
  EXPECT_EQ(opened, 2) << "the third and the fourth hit";
  invulnerable.ResetCurrentHits();
  invulnerable.RegisterHit();
  EXPECT_EQ(opened, 2);
  // Ending invulnerability by hand raises the same callback, without any hits being needed.
  invulnerable.SetInvulnerableState(false);
  EXPECT_FALSE(health->IsInvulnerable);
  EXPECT_EQ(opened, 3);
}

TEST_F(BossHelpersTest, ClockThresholdsFollowTheCountdownAndAPausedClockStillTicks) {
  auto& timer = fight->Object().AddComponent<BossTimerHelper>();
  timer.BossScriptInstance = *fight;
  timer.TimerEvents.push_back({0.5f, {}});
  int half = 0, ticks = 0;
  timer.TimerEvents[0].event += {*fight, [&half] { ++half; }};
  fight->onBossTimerTick += {*fight, [&timer, &ticks] {
                               ++ticks;
                               timer.CheckTimerValue();
                             }};
  fight->ShowBossTimer();
  EXPECT_EQ(ticks, 0) << "a fight without a timer template has no countdown";

  // The template has to be registered and named on the fight before ShowBossTimer, which otherwise
  // starts no countdown.
  Resources::RegisterTemplate(UIBossTimer::TEMPLATE, &UIBossTimer::Build);
  fight->timerPrefab = UIBossTimer::TEMPLATE;
  fight->TotalBossTimer = fight->CurrentBossTimer = 10;
  fight->ShowBossTimer();
  ASSERT_TRUE(fight->TimerWidget());
  // Six of ten seconds leave 4, past the half at 5. The check runs on each later tick too, but the
  // event is raised once.
  Frames::RunFor(6);
  EXPECT_EQ(half, 1);
  fight->PauseTimer();
  const float held = fight->CurrentBossTimer;
  const int before = ticks;
  Frames::RunFor(1);
  EXPECT_EQ(fight->CurrentBossTimer, held);
  // One second is about 60 frames with a tick in each; 59 leaves room for one frame of rounding.
  EXPECT_GE(ticks - before, 59);
  EXPECT_EQ(half, 1);
}

}  // namespace
