/*
 * Plays the pickaxes that pay out extra blocks, pearls or chests, and checks what they add and
 * that they take it back. A test equips a pickaxe through Hold, finds the script that came with
 * it, then either drives the shared power state or calls the script's roll directly. Results are
 * read from the BlockAdder stat, the counters in the save and the wall's break event. Chances are
 * tested by rolling many times and allowing a margin, so the counts of rolls and the margins
 * belong together.
 */
#include <gtest/gtest.h>

#include "engine/core/Tracked.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "foundation/FEntityManager.h"
#include "game/StatController.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePower.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/scripts/RewardPickaxeScripts.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"

namespace {

class RewardPickaxeScriptsTest : public testing::Test {
 protected:
  /// Owns and holds the pickaxe, as its equip button would.
  static void Hold(const ContentRef<PickaxeData>& pickaxe) {
    auto& data = const_cast<PickaxeData&>(*pickaxe.Get());
    PickaxeController::Instance()->UnlockPickaxe(data, false);
    PickaxeGO_Controller::pickaxeGameObjectSwap(data, Vec3(0));
    Frames::Step(2);
  }
  static const PickaxeControllerData& Named() { return *PickaxeControllerData::Instance(); }
  static float BlockAdder() { return StatController::Get(Stat::BlockAdder); }

  MainGame game;
};

TEST_F(RewardPickaxeScriptsTest, EveryTemplateThePickaxesNameIsOneTheGameBuilds) {
  for (FEntity* entry : *FEntityManager::GetAllItemsOfType<PickaxeData>()) {
    const auto& pickaxe = static_cast<const PickaxeData&>(*entry);
    EXPECT_TRUE(Resources::HasTemplate(pickaxe.pickaxePrefab)) << pickaxe.id << ": " << pickaxe.pickaxePrefab;
    const PickaxePowerData& power = pickaxe.pickaxePowerData;
    // The power's template is optional, so its name is looked up only where the flag says there is
    // one.
    if (power.hasPickaxePowerPrefab) EXPECT_TRUE(Resources::HasTemplate(power.pickaxePowerPrefab)) << pickaxe.id;
  }
}

TEST_F(RewardPickaxeScriptsTest, TheFirePickaxesPowerTriplesEveryBreakAndLeavesNothingBehind) {
  // Measured before the pickaxe is equipped, so the checks below hold whatever the stat starts
  // from.
  const float plain = BlockAdder();
  Hold(Named().firePickaxe);
  ASSERT_TRUE(World::Get().FindFirst<FirePickaxeScript>()) << "the wiring puts the script on the fire power";
  PickaxePowerController::SetState(PowerState::Active);
  // A plain break gives one block, so an adder of 2 makes it 1 + 2 = 3.
  EXPECT_FLOAT_EQ(BlockAdder(), plain + 2);
  PickaxePowerController::SetState(PowerState::End);
  EXPECT_FLOAT_EQ(BlockAdder(), plain);

  // Switched away in the middle of its power, the pickaxe takes its pay with it.
  PickaxePowerController::SetState(PowerState::Active);
  // No End is sent first: the swap alone has to take the bonus back.
  Hold(Named().chestPickaxe);
  EXPECT_FLOAT_EQ(BlockAdder(), plain);

  // A fire pickaxe equipped while a power runs hears an end that it never started, and changes nothing.
  StatController::UpdatePlayerStat(Stat::BlockAdder, Named().firePickaxe->id, 5, true);
  Hold(Named().firePickaxe);
  PickaxePowerController::SetState(PowerState::End);
  EXPECT_FLOAT_EQ(BlockAdder(), plain + 5);
}

TEST_F(RewardPickaxeScriptsTest, AChestPickaxeHitMarksTheBlockToPayDoubleUntilTheWallMovesOn) {
  const float plain = BlockAdder();
  Hold(Named().chestPickaxe);
  auto* chest = World::Get().FindFirst<ChestPickaxeScript>();
  ASSERT_TRUE(chest) << "the wiring puts the script on the chest pickaxe";
  // A hundred thousand hits mark the block about a thousand times, and the mark stays one.
  int marks = 0;
  for (int hit = 0; hit < 100000; ++hit) {
    chest->RollForSingleBlockDouble(1, "", false, 1);
    if (BlockAdder() > plain) {
      ++marks;
      // Reporting a break clears the mark so that the next one can be seen. Without it the adder
      // would stay above plain and every later hit would count as a mark.
      chest->CheckBlockBreakEvent();
    }
  }
  // One hit in a hundred gives 1000 marks, with a standard deviation of about 31, so a margin of
  // 150 leaves chance almost no room to fail the test.
  EXPECT_NEAR(marks, 1000, 150);
  while (BlockAdder() == plain) chest->RollForSingleBlockDouble(1, "", false, 1);
  chest->RollForSingleBlockDouble(1, "", false, 1);
  EXPECT_FLOAT_EQ(BlockAdder(), plain + 1);
  // Here the mark goes because the wall changes its block, with no break reported to the script.
  BlockLevelManager::Instance()->BlockChange();
  EXPECT_FLOAT_EQ(BlockAdder(), plain);
}

TEST_F(RewardPickaxeScriptsTest, TheEnderChestsPowerRollsForPearlsAndChestsUntilBothRunOut) {
  SaveData& save = SaveData::Instance();
  Hold(ContentRef<PickaxeData>("enderchestpickaxe"));
  auto* ender = World::Get().FindFirst<EnderChestPickaxeScript>();
  ASSERT_TRUE(ender) << "the wiring puts the script on the ender chest's power";
  // Every roll gives a pearl, opens a chest or finds nothing, so counting all three counts the rolls whatever the
  // dice say: one as the power starts and one every three seconds after, and none once it ended.
  int nothing = 0;
  Tracked listening;
  // The handler is registered with listening, which is declared after the counter and so is
  // destroyed before it.
  ender->OnRollNothing += {listening, [&nothing] { ++nothing; }};
  const auto rolls = [&] {
    return save.enderPearlsFromEnderChestPickaxe + save.enderChestsFromEnderChestPickaxe + nothing;
  };
  PickaxePowerController::SetState(PowerState::Active);
  Frames::RunFor(10);
  // Rolls fall at 0, 3, 6 and 9 seconds, which makes four within ten.
  EXPECT_EQ(rolls(), 4);
  PickaxePowerController::SetState(PowerState::End);
  // Six seconds would hold two more rolls if the timer were still running.
  Frames::RunFor(6);
  EXPECT_EQ(rolls(), 4);

  // Both counters start one short of their limits, ten pearls and three chests, so a single
  // success reaches each.
  save.enderPearlsFromEnderChestPickaxe = 9;
  save.enderChestsFromEnderChestPickaxe = 2;
  for (int roll = 0; roll < 100 && save.enderPearlsFromEnderChestPickaxe < 10; ++roll) ender->RollForEnderOrChest();
  ASSERT_EQ(save.enderPearlsFromEnderChestPickaxe, 10) << "six rolls in ten give a pearl";
  // The pearl rolls may have opened a chest on the way, so the count is put back to one short.
  save.enderChestsFromEnderChestPickaxe = 2;
  for (int roll = 0; roll < 200 && save.enderChestsFromEnderChestPickaxe < 3; ++roll) ender->RollForEnderOrChest();
  EXPECT_EQ(save.enderPearlsFromEnderChestPickaxe, 10) << "no pearl past ten";
  ASSERT_EQ(save.enderChestsFromEnderChestPickaxe, 3);
  // The loops above also had rolls that found nothing, and these must not count towards the five.
  nothing = 0;
  for (int roll = 0; roll < 5; ++roll) ender->RollForEnderOrChest();
  EXPECT_EQ(nothing, 5) << "every roll finds nothing once both are used up";
  EXPECT_EQ(save.enderChestsFromEnderChestPickaxe, 3);
}

TEST_F(RewardPickaxeScriptsTest, TheBlackAndWhitePickaxeBreaksOneBlockInTwentyOutright) {
  Hold(ContentRef<PickaxeData>("blackandwhitepickaxe"));
  auto* bw = World::Get().FindFirst<BWPickaxeEffect>();
  ASSERT_TRUE(bw);
  int breaks = 0;
  BlockLevelManager& wall = *BlockLevelManager::Instance();
  Tracked listening;
  wall.OnBlockBreak += {listening, [&breaks](const BlockData*) { ++breaks; }};
  // The script's handler is called directly and no frame runs in between, so the breaks counted
  // are the ones it causes itself.
  for (int hit = 0; hit < 2000; ++hit) bw->CheckPickEvent(1, "", false, 1);
  // One in twenty of 2000 is 100, with a standard deviation near 10, so 35 is more than three
  // deviations.
  EXPECT_NEAR(breaks, 100, 35);
}

}  // namespace
