/*
 * Fights Chronos on stepped frames and checks his alarms, his spins and the slowed time they
 * bring. Tests tap alarms through their colliders or call the fight's own routines, then read the
 * outcome, the spin count and the global time scale. That scale is shared by the whole game, so
 * several tests check that it is back at 1 however the fight ends.
 */
#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/ChronosBossScript.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/RecordsController.h"
#include "game/SettingsManager.h"
#include "tests/chests_bosses/bosses/FightFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

class ChronosFightTest : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    fight = dynamic_cast<ChronosBossScript*>(BossControllerNew::SummonBoss(BossType::Chronos, true));
    ASSERT_TRUE(fight) << "Chronos has a fight of his own";
    Bosses().OnBossCompleted += {Bosses(), [this](BossType, bool success) { outcome = success; }};
    fight->OnSpinAction += {*fight, [this] { ++spins; }};
  }

  /// Lets a newcomer's greeting go: the first alarm waits for it.
  void AwaitFirstAlarm() {
    // The wait is capped at 15 seconds of frames, so a fight that never sets an alarm fails the
    // check below instead of hanging.
    for (int frame = 0; frame < 60 * 15 && fight->Alarms().empty(); ++frame) Frames::Step();
    ASSERT_FALSE(fight->Alarms().empty());
  }

  static void Tap(GameObject& alarm) { alarm.GetComponent<Collider>()->OnPointerDown({}); }

  ChronosBossScript* fight = nullptr;
  // Empty until the fight completes, so an unfinished fight is not mistaken for a lost one.
  std::optional<bool> outcome;
  int spins = 0;
};

TEST_F(ChronosFightTest, StoppingEveryAlarmWinsThroughTwoSpinsAndLeavesTimeAsItWas) {
  bool slowed = false;
  for (int frame = 0; frame < 60 * 60 && Bosses().BossActive(); ++frame) {
    if (Bosses().GetCurrentBoss()) {
      // Loops over a copy, because a tap can change the fight's own list. The references are
      // checked one by one, as an alarm may be gone by its turn.
      for (const Ref<GameObject>& alarm : std::vector(fight->Alarms())) {
        if (alarm) Tap(*alarm);
      }
    }
    // The slow is passing, so it is sampled in each frame and remembered.
    slowed = slowed || Time::TimeScale() < 0.5;
    Frames::Step();
  }
  EXPECT_EQ(outcome, true);
  EXPECT_EQ(spins, 2);
  EXPECT_TRUE(slowed);
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossChronosWins), 1);
}

TEST_F(ChronosFightTest, AnAlarmThatRingsTakesTimeAndAFightLeftInTheSlowGivesTheTimeBack) {
  AwaitFirstAlarm();
  const float clock = fight->CurrentBossTimer;
  int rings = 0;
  fight->onPlayerHurt += {*fight, [&rings] { ++rings; }};
  Frames::RunFor(fight->AlarmFuse + 0.1f);
  ASSERT_GE(rings, 1);
  // Takes the plain running time, AlarmFuse + 0.1, off the starting clock; what is still missing
  // must be RingCost for each ring.
  EXPECT_NEAR(clock - fight->AlarmFuse - 0.1f - fight->CurrentBossTimer, rings * fight->RingCost, 0.1f);

  fight->OnClockSlowdown();
  Frames::RunFor(1.5);
  EXPECT_LT(Time::TimeScale(), 0.5);
  fight->EndBossFailure();
  // Read before any frame is stepped: ending the fight restores the scale at once.
  EXPECT_EQ(Time::TimeScale(), 1) << "the ending runs at the usual speed";
  Frames::RunFor(3);
  EXPECT_EQ(outcome, false);
  EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(ChronosFightTest, AFightTornDownInTheSlowGivesTheTimeBack) {
  Frames::RunFor(1);
  fight->OnClockSlowdown();
  Frames::RunFor(1);
  ASSERT_LT(Time::TimeScale(), 0.5);
  // Destroys the object tree without ending the fight, so teardown alone has to restore the scale.
  Destroy(fight->Object().Root());
  Frames::Step();
  EXPECT_EQ(Time::TimeScale(), 1);
  Frames::RunFor(4);
  EXPECT_EQ(Time::TimeScale(), 1) << "and no held slow comes back";
}

// Each alarm that rings takes time off the clock: a newcomer is told so first, and none is set, nor does the clock
// run, until the words have gone.
TEST_F(ChronosFightTest, ANewcomersFirstAlarmWaitsForTheGreeting) {
  Frames::RunFor(2);
  const auto speaking = [] { return !World::Get().FindAll<UIChatBoxInstance>().empty(); };
  ASSERT_TRUE(speaking());
  const float clock = fight->CurrentBossTimer;
  while (speaking()) {
    ASSERT_TRUE(fight->Alarms().empty());
    Frames::Step();
  }
  EXPECT_NEAR(fight->CurrentBossTimer, clock, 0.1f);
  AwaitFirstAlarm();
}

TEST_F(ChronosFightTest, ASpinCuedAsChronosFallsNeverComes) {
  Frames::RunFor(1);
  fight->StartBossSpinRoutine();
  // The spin is cued while he still has health, which is then written straight to zero. When the
  // spin comes due within the wait, it is dropped.
  fight->CurrentBossHealth = 0;
  Frames::RunFor(1.5);
  EXPECT_EQ(spins, 0);
}

}  // namespace
