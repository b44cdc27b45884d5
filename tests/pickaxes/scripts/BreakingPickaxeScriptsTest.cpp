#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/scripts/BreakingPickaxeScripts.h"
#include "save/SaveData.h"
#include "tests/pickaxes/scripts/ThemedPickaxeBed.h"

namespace {

class BreakingPickaxeScriptsTest : public testing::Test {
 protected:
  ThemedPickaxeBed bed;
};

// The explosion breaks the build-up of spent dust, at least fifty blocks, and leaves its two-thirds power behind.
TEST_F(BreakingPickaxeScriptsTest, TheRunicExplosionBreaksTheBuildUpAndLeavesItsTwoThirdsPower) {
  auto& runic = ThemedPickaxeBed::Held<RunicPickaxeScript>("runicpickaxe");
  // Cooling down, so that the breaks do not fill the meter and fire the power.
  PickaxePowerController::SetCoolDown(600);
  for (const auto& [buildUp, broken, left] : {std::tuple{0, 50, 13}, {49, 50, 13}, {1000, 1000, 99}}) {
    const ThemedPickaxeBed::BreakCounter counter;
    RunicPickaxeScript::SetRunicBuildUpForPickaxeExplosion(buildUp);
    runic.BlockExplosionEvent();
    Frames::RunFor(broken / 50.0 + 2);
    EXPECT_EQ(counter.Breaks(), broken) << buildUp;
    EXPECT_EQ(RunicPickaxeScript::RunicBuildUpForPickaxeExplosion(), left) << buildUp;
  }
}

// The power's own steps set the explosion off.
TEST_F(BreakingPickaxeScriptsTest, TheRunicPowerExplodesWhileItRuns) {
  ThemedPickaxeBed::Hold("runicpickaxe");
  SaveData::Instance().RunicBuildUpForPickaxeExplosion = 60;
  const ThemedPickaxeBed::BreakCounter counter;
  ThemedPickaxeBed::Fire();
  Frames::RunFor(4);
  EXPECT_GE(counter.Breaks(), 60);
  EXPECT_EQ(SaveData::Instance().RunicBuildUpForPickaxeExplosion, 15);
}

// In a biome without rare blocks the counter counts the 302nd to 311th changes as rare, so the run stops at 311.
TEST_F(BreakingPickaxeScriptsTest, TheRadioactiveRunStopsAfterTenRareBlocksOrThreeHundredAndElevenChanges) {
  auto& radioactive = ThemedPickaxeBed::Held<RadioactivePickaxeScript>("radioactivepickaxe");
  // The wall shows a common block throughout, as in a biome without rare blocks.
  Biome& biome = *BiomeController::CurrentBiome();
  for (const BlockPtr& block : biome.biomeBlockDrop.defaultBlocksDropTable) {
    if (!block->blockData->isRareBlock) biome.currentBlock = block;
  }
  ASSERT_FALSE(biome.currentBlock->blockData->isRareBlock);
  // Outside the power the changes count too; the power starts from zero.
  for (int change = 0; change < 400; ++change) radioactive.OnBlockChange();
  EXPECT_GT(radioactive.rareCounter, 0);
  ThemedPickaxeBed::Fire();
  EXPECT_EQ(radioactive.currentCounter, 0);
  EXPECT_EQ(radioactive.rareCounter, 0);
  EXPECT_TRUE(radioactive.HoldsAudio()) << "the hum loops through the power";
  int changes = 0;
  while (!radioactive.ShouldStopBreakingBlocks && changes < 400) {
    radioactive.OnBlockChange();
    ++changes;
  }
  EXPECT_EQ(changes, 311);
  Frames::RunFor(0.2);
  EXPECT_FALSE(radioactive.HoldsAudio());
  EXPECT_EQ(PickaxePowerController::CurrentDuration, 0) << "the power ends at the next tick";
}

// While it runs it breaks a block every tenth of a second; an end by its duration stops it and hands the hum back.
TEST_F(BreakingPickaxeScriptsTest, TheRadioactivePowerBreaksTenBlocksASecondUntilItEnds) {
  auto& radioactive = ThemedPickaxeBed::Held<RadioactivePickaxeScript>("radioactivepickaxe");
  const ThemedPickaxeBed::BreakCounter counter;
  ThemedPickaxeBed::Fire();
  Frames::RunFor(2);
  EXPECT_NEAR(counter.Breaks(), 20, 3);
  ThemedPickaxeBed::End();
  Frames::RunFor(0.2);
  const int broken = counter.Breaks();
  EXPECT_FALSE(radioactive.HoldsAudio());
  Frames::RunFor(1);
  EXPECT_EQ(counter.Breaks(), broken);
}

// Berries fall over the wall twice a second while the power runs, at most 21 a power; a tap on one breaks five
// blocks and pops it; the next power starts with a clean wall.
TEST_F(BreakingPickaxeScriptsTest, WinterBerriesFallWhileThePowerRunsAndEachTapBreaksFive) {
  auto& berries = ThemedPickaxeBed::Held<WinterBerryPickaxeScript>("winterberrypickaxe");
  ThemedPickaxeBed::Fire();
  Frames::RunFor(2.1);
  EXPECT_EQ(berries.berries.size(), 5U);
  Frames::RunFor(12);
  EXPECT_EQ(berries.berries.size(), 21U);
  ThemedPickaxeBed::End();
  ASSERT_TRUE(berries.berries.front());

  const ThemedPickaxeBed::BreakCounter counter;
  berries.OnBerryTapped();
  Frames::RunFor(1);
  EXPECT_EQ(counter.Breaks(), 5) << "a berry still on the wall after the power breaks its five";
  PickaxePowerController::ResetCoolDown();
  ThemedPickaxeBed::Fire();
  EXPECT_EQ(berries.berries.size(), 1U) << "the last power's berries are cleared";
}

}  // namespace
