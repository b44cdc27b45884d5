/*
 * Checks the two abilities that bend the speed of the game, by reading the time scale and the
 * global sound pitch after letting the change ease in or out. The scale goes to a tenth or to ten
 * times normal, and must come back to 1 whether the ability runs its course, is ended early, or is
 * ended before the easing began.
 */
#include <gtest/gtest.h>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/TimeAbility.h"
#include "engine/scene/Time.h"
#include "presentation/audio/AudioManager.h"
#include "tests/support/MainGame.h"

namespace {

class TimeAbilityTest : public testing::Test {
 protected:
  Ability& Ready(const ContentRef<AbilityEntity>& ref) {
    Ability& ability = *AbilityController::Instance()->GetAbilityForEntity(ref.Get());
    ability.UnlockAbility();
    return ability;
  }
  static const AbilityManagerData& Config() { return *AbilityManagerData::Instance(); }
  /// Time's scale and the sounds' pitch, which move together.
  static void ExpectTimeAt(float scale) {
    // The scale is eased over several frames, so it is compared with a small tolerance.
    EXPECT_NEAR(Time::TimeScale(), scale, 1e-4);
    EXPECT_NEAR(AudioManager::GlobalPitchSetting(), scale, 1e-4);
  }

  MainGame game;
};

TEST_F(TimeAbilityTest, SlowTimeEasesTheGameDownForItsRunningTimeAndBackWhenItEndsEarly) {
  Ability& slow = Ready(Config().slowDownTimeAbility);
  AbilityController::Instance()->ActivateAbility(&slow, false, false);
  ASSERT_EQ(slow.CurrentAbilityState(), AbilityState::InUse);
  // Waits past the easing, so the value read is the settled one.
  Frames::RunFor(1.5);
  ExpectTimeAt(0.1f);
  // An upgrade or a prestige ends it early: time comes back within a second.
  slow.EndAbilityDuration();
  Frames::RunFor(1.2);
  ExpectTimeAt(1);
}

TEST_F(TimeAbilityTest, FastForwardRunsTheGameTenTimesAsFastThenLetsGo) {
  Ability& fast = Ready(Config().speedUpTimeAbility);
  AbilityController::Instance()->ActivateAbility(&fast, false, false);
  Frames::RunFor(1.3);
  ExpectTimeAt(10);
  // Covers the full running time and then the easing back to normal.
  Frames::RunFor(fast.TotalDuration() + 3);
  EXPECT_NE(fast.CurrentAbilityState(), AbilityState::InUse);
  ExpectTimeAt(1);
}

TEST_F(TimeAbilityTest, EndedBeforeTimeBeganToMoveItNeverMoves) {
  Ability& slow = Ready(Config().slowDownTimeAbility);
  AbilityController::Instance()->ActivateAbility(&slow, false, false);
  // No frame runs between start and end, so an easing still waiting to begin must be dropped, not
  // carried out later.
  slow.EndAbilityDuration();
  Frames::RunFor(2);
  ExpectTimeAt(1);
}

}  // namespace
