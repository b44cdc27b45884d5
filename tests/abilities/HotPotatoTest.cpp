/*
 * Plays the hot potato from its launch through the taps that make it grow to the bang that breaks
 * blocks. The tap count decides the size and the size decides the number of blocks, which is
 * measured as the rise of a lifetime record over a stretch of game time. While the potato is up it
 * holds one click block on the screens, and the tests check that it is given back whether the
 * potato runs its time or is ended early. With enough taps it bakes and goes off ahead of time.
 */
#include <gtest/gtest.h>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/HotPotato.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "game/RecordsController.h"
#include "tests/support/MainGame.h"
#include "ui/UIScreenManager.h"

namespace {

class HotPotatoTest : public testing::Test {
 protected:
  static ExpandingExplosionAbility& Potato() {
    auto* potato = dynamic_cast<ExpandingExplosionAbility*>(
        AbilityController::Instance()->GetAbilityForEntity(AbilityManagerData::Instance()->potatoAbility.Get()));
    if (!potato) throw std::runtime_error("no hot potato in the content");
    potato->UnlockAbility();
    potato->SetLevel(1);
    return *potato;
  }
  /// Fires the potato and taps it `taps` times, each once the grow of the one before has settled.
  static ExpandingObject& FireAndTap(ExpandingExplosionAbility& potato, int taps) {
    EXPECT_TRUE(potato.ActivateAbility(false, false));
    Frames::Step(2);
    // The potato's object is read after two frames, not straight after the activation.
    ExpandingObject& spud = *potato.potato;
    // Stops early once the potato takes no more taps, so a larger count than it accepts does no
    // harm.
    for (int tap = 0; tap < taps && spud.ClickingEnabled; ++tap) {
      while (spud.IsCurrentlyScaling) Frames::Step();
      spud.Tapped({});
    }
    return spud;
  }
  /// Blocks broken over the next `seconds`, by the lifetime count: a large break settles most of its blocks at once.
  static double BrokenOver(double seconds) {
    const double before = RecordsController::GetDoubleRecord(Record::LifetimeBlocksBroken);
    Frames::RunFor(seconds);
    // The difference is what counts, as the record also holds whatever was broken earlier in the
    // game.
    return RecordsController::GetDoubleRecord(Record::LifetimeBlocksBroken) - before;
  }
  static int ClickBlocks() { return UIScreenManager::Instance()->ClickBlockSourceCount(); }

  MainGame game;
};

struct TapCase {
  int taps, blocks;
};

class HotPotatoTaps : public HotPotatoTest, public testing::WithParamInterface<TapCase> {};

TEST_P(HotPotatoTaps, ItBreaksBlocksByTheSizeItsTapsReachedWhenItsTimeIsUp) {
  const TapCase c = GetParam();
  ExpandingExplosionAbility& potato = Potato();
  const int before = ClickBlocks();
  ExpandingObject& spud = FireAndTap(potato, c.taps);
  EXPECT_EQ(ClickBlocks(), before + 1) << "the screens take no taps while it is up";
  EXPECT_TRUE(spud.ClickingEnabled);
  // Three seconds beyond the running time leave room for the bang and for its breaks to be
  // counted.
  EXPECT_EQ(BrokenOver(potato.TotalDuration() + 3), c.blocks);
  EXPECT_FALSE(potato.potato) << "the potato went with its bang";
  // Compared with the count from before the launch, so click blocks held by something else do not
  // matter.
  EXPECT_EQ(ClickBlocks(), before);
}

// Seven taps are one short of the first size and break nothing; the eighth gives 2 blocks. The tap
// counts from there on follow 7 x 2^k + 1: 8, 15, 29, 57, and then the 113 of the next test.
INSTANTIATE_TEST_SUITE_P(BySize, HotPotatoTaps,
                         testing::Values(TapCase{7, 0}, TapCase{8, 2}, TapCase{15, 4}, TapCase{29, 9}, TapCase{57, 18}),
                         [](const testing::TestParamInfo<TapCase>& info) {
                           // Test names may hold letters and digits and must differ within the
                           // suite; the tap counts do both.
                           return std::to_string(info.param.taps) + "Taps";
                         });

TEST_F(HotPotatoTest, The113thTapBakesItAndItGoesOffEarly) {
  ExpandingExplosionAbility& potato = Potato();
  ExpandingObject& spud = FireAndTap(potato, 113);
  // Baking switches the taps off, which is also what ends the loop in the helper.
  EXPECT_FALSE(spud.ClickingEnabled);
  EXPECT_EQ(spud.CurrentTapLevel, 5);
  // Two seconds of baking, the end clip and the swell: well before its ten seconds are up.
  const double before = RecordsController::GetDoubleRecord(Record::LifetimeBlocksBroken);
  Frames::RunFor(3);
  const std::vector<PotatoPrepped*> prepped = World::Get().FindAll<PotatoPrepped>();
  ASSERT_EQ(prepped.size(), 1u);
  // The prepared bang already carries its block count before it breaks anything, so the number can
  // be checked exactly here.
  EXPECT_EQ(prepped.front()->AmountOfBlocksToBreak, 37);
  Frames::RunFor(1);
  // At least 37, so other blocks broken in these four seconds do not fail the test.
  EXPECT_GE(RecordsController::GetDoubleRecord(Record::LifetimeBlocksBroken) - before, 37);
  EXPECT_NE(potato.CurrentAbilityState(), AbilityState::InUse) << "baking cut the running time short";
}

TEST_F(HotPotatoTest, EndedDuringItsIntroItStillGoesOffAndOpensTheScreensAgain) {
  ExpandingExplosionAbility& potato = Potato();
  const int before = ClickBlocks();
  ASSERT_TRUE(potato.ActivateAbility(false, false));
  Frames::Step(2);
  // Two frames after the launch the potato is still in its intro, so the ending comes before it
  // could be tapped.
  potato.EndAbilityDuration();
  Frames::RunFor(3);
  EXPECT_FALSE(potato.potato);
  // A click block left behind here would keep the screens closed to taps after the potato has
  // gone.
  EXPECT_EQ(ClickBlocks(), before);
}

}  // namespace
