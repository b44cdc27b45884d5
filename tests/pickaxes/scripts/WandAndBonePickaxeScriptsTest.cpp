/*
 * Checks that the wand's rolled powers, the bone's wolf levels and the ender chest's winnings
 * change stats and save data only as they should. Random outcomes are made certain through weights
 * or a chance of 1, or rolled until they happen. The wand and bone tests compare values from
 * before the power with those after an end or a swap, while the chest test keeps another chest
 * opening and watches the queue.
 */
#include <cmath>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/PPSItemSaveData.h"
#include "pickaxes/scripts/RewardPickaxeScripts.h"
#include "pickaxes/scripts/WandAndBonePickaxeScripts.h"
#include "save/SaveData.h"
#include "tests/pickaxes/scripts/PowerTestBed.h"

namespace {

class WandAndBonePickaxeScriptsTest : public PowerTestBed {
 protected:
  /// Makes the wand's roll certain: only the power at `index` weighs anything.
  static void OnlyPower(MagicWandScript& wand, size_t index) {
    // An index past the list, such as 99 with three powers, sets every weight to 0 and leaves
    // nothing to roll.
    for (size_t i = 0; i < wand.PowerWeights.size(); ++i) wand.PowerWeights[i].Weight = i == index ? 1 : 0;
  }
};

TEST_F(WandAndBonePickaxeScriptsTest, EachWandPowerGivesItsStatsAndTheEndTakesThemAll) {
  auto& wand = Held<MagicWandScript>("magicwandpickaxe");
  ASSERT_EQ(wand.PowerWeights.size(), 3u);
  // Read with the wand already in hand, so anything that holding it adds belongs to the baseline.
  const float damage = StatOf(Stat::ActiveDamage), luck = StatOf(Stat::Luck), adder = StatOf(Stat::BlockAdder);

  OnlyPower(wand, 2);  // the shattering
  Fire();
  EXPECT_TRUE(std::isinf(StatOf(Stat::ActiveDamage)));
  EXPECT_FLOAT_EQ(StatOf(Stat::Luck), luck + 100);
  EXPECT_TRUE(PickaxePowerController::InstantBlockBreakEnabled);
  End();
  // Infinity minus infinity is not a number, so subtracting the bonus could not bring the old
  // damage back.
  EXPECT_FLOAT_EQ(StatOf(Stat::ActiveDamage), damage);
  EXPECT_FLOAT_EQ(StatOf(Stat::Luck), luck);
  EXPECT_FALSE(PickaxePowerController::InstantBlockBreakEnabled);

  OnlyPower(wand, 0);  // the enchant, which comes after two seconds and cuts the power to a quarter
  Fire();
  const float duration = PickaxePowerController::CurrentDuration;
  EXPECT_FLOAT_EQ(StatOf(Stat::BlockAdder), adder);
  Frames::RunFor(2.1);
  EXPECT_FLOAT_EQ(StatOf(Stat::BlockAdder), adder + 2);
  // A quarter is expected and 0.3 leaves some room: a duration of 20 would become 5, under the
  // limit of 6.
  EXPECT_LT(PickaxePowerController::CurrentDuration, duration * 0.3f);
  End();
  EXPECT_FLOAT_EQ(StatOf(Stat::BlockAdder), adder);
  for (const auto& entry : wand.PowerWeights) EXPECT_FALSE(entry.power->ActiveSelf()) << entry.power->Name();

  // With nothing to roll the power only spins the gem.
  OnlyPower(wand, 99);
  EXPECT_EQ(wand.RollRandomPower(), nullptr);
}

TEST_F(WandAndBonePickaxeScriptsTest, AWandSwappedAwayMidPowerOrHearingAStraySEndLeavesNothing) {
  const float damage = StatOf(Stat::ActiveDamage), luck = StatOf(Stat::Luck), adder = StatOf(Stat::BlockAdder);
  for (size_t power : {0u, 2u}) {
    auto& wand = Held<MagicWandScript>("magicwandpickaxe");
    OnlyPower(wand, power);
    Fire();
    // Long enough for the enchant, which comes after two seconds, to have given its stat before
    // the swap.
    Frames::RunFor(2.1);
    Hold(PickaxeControllerData::Instance()->chestPickaxe);
    EXPECT_FLOAT_EQ(StatOf(Stat::ActiveDamage), damage) << power;
    EXPECT_FLOAT_EQ(StatOf(Stat::Luck), luck) << power;
    EXPECT_FLOAT_EQ(StatOf(Stat::BlockAdder), adder) << power;
    // Both pointers are static and outlive the script, so a value left here would be seen by the
    // next wand.
    EXPECT_EQ(MagicWandScript::spinSource, nullptr);
    EXPECT_EQ(MagicWandScript::enchantLoopSource, nullptr);
  }

  // Equipped while another power runs, the wand hears only its end, and touches nothing it did not give.
  Hold("magicwandpickaxe");
  const std::string wandId = PickaxeControllerData::Instance()->magicWandPickaxe->id;
  // Luck filed under the wand's own id, but not given by a power. An end that cleared the id
  // without checking for a start would take these 7 away.
  StatController::UpdatePlayerStat(Stat::Luck, wandId, 7, true);
  End();
  EXPECT_FLOAT_EQ(StatOf(Stat::Luck), luck + 7);
}

TEST_F(WandAndBonePickaxeScriptsTest, TheBonePowerFindsWolfLevelsOnlyWhileItRunsAndTheChanceFallsWithEach) {
  auto& bone = Held<BonePickaxePower>("bonepickaxe");
  GameData& data = *GameData::Instance();
  const PPSItem& wolf = *PPSItemManagerData::Instance()->wolf.Get();
  const auto level = [&wolf] { return wolf.GetPPSItemSaveData(true)->level; };
  const int32_t before = level();

  data.BONE_CHANCE_WOLFPPS = 1;
  // Raised as an event, so it reaches the bone only if its handler is registered; the chance of 1
  // rules out bad luck as the reason for no wolf.
  data.TouchPickEvent(1, "", false, 1);
  EXPECT_EQ(level(), before) << "no bone before the power";

  Fire();
  // Each wolf found overwrites the chance, so it is set to 1 again before every hit.
  data.BONE_CHANCE_WOLFPPS = 1;
  bone.CheckPickEvent(1, "", false, 1);
  EXPECT_EQ(level(), before + 1);
  // The level after the find counts: level 1 gives exp(-5.35), about 0.0047, and level 10 gives
  // exp(-5.8), about 0.0030.
  EXPECT_NEAR(data.BONE_CHANCE_WOLFPPS, std::exp(-0.05 * level() - 5.3), 1e-9);

  End();
  data.BONE_CHANCE_WOLFPPS = 1;
  data.TouchPickEvent(1, "", false, 1);
  EXPECT_EQ(level(), before + 1) << "the end takes the hit handlers away";

  // Swapped away mid-power, it leaves no handler behind.
  Fire();
  Hold(PickaxeControllerData::Instance()->chestPickaxe);
  data.BONE_CHANCE_WOLFPPS = 1;
  data.TouchPickEvent(1, "", false, 1);
  // The swing event is raised as well as the touch, since a handler left on either could still
  // find a wolf.
  data.SwingPickEvent(1, "", false, 1);
  EXPECT_EQ(level(), before + 1);
}

}  // namespace

namespace {

class EnderChestQueueTest : public PowerTestBed {};

TEST_F(EnderChestQueueTest, AnEnderChestWonWhileAnotherChestOpensWaitsInTheQueueInsteadOfBeingLost) {
  auto& ender = Held<EnderChestPickaxeScript>("enderchestpickaxe");
  ChestController& chests = *ChestController::Instance();
  ChestEntity* enderChest = ChestManagerData::Instance()->enderChestEntity.Get();
  chests.StartChestOpen(enderChest, false, false, {});
  ASSERT_TRUE(chests.IsChestInProgress());
  SaveData& save = SaveData::Instance();
  save.enderPearlsFromEnderChestPickaxe = 10;
  save.enderChestsFromEnderChestPickaxe = 0;
  // Counted after the first chest has started, so only what the rolls add is measured.
  const size_t queued = save.pendingChestIds.size();
  // Stops at the first ender chest won, so exactly one new id is expected in the queue. If 300
  // rolls win none, the next check fails.
  for (int roll = 0; roll < 300 && save.enderChestsFromEnderChestPickaxe == 0; ++roll) ender.RollForEnderOrChest();
  ASSERT_EQ(save.enderChestsFromEnderChestPickaxe, 1);
  ASSERT_EQ(save.pendingChestIds.size(), queued + 1);
  EXPECT_EQ(save.pendingChestIds.back(), enderChest->id);
}

}  // namespace
