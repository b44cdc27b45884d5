#include <gtest/gtest.h>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleEmitter.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeSaveData.h"
#include "presentation/animation/MasterLight.h"
#include "presentation/particles/ParticleTextures.h"
#include "save/SaveData.h"
#include "tests/pickaxes/scripts/ThemedPickaxeBed.h"

namespace {

class StepPowersTest : public testing::Test {
 protected:
  ThemedPickaxeBed bed;
};

// The clock gear's fire winds every equipped ability's wait back by a minute as it catches; one that is ready stays
// ready.
TEST_F(StepPowersTest, TheClockGearsFireWindsTheAbilitiesWaitsBackByAMinute) {
  AbilityController& abilities = *AbilityController::Instance();
  const AbilityManagerData& config = *AbilityManagerData::Instance();
  Ability& luck = *abilities.GetAbilityForEntity(config.luckPotionAbility.Get());
  Ability& crit = *abilities.GetAbilityForEntity(config.critChancePotionAbility.Get());
  for (Ability* ability : {&luck, &crit}) ability->UnlockAbility();
  abilities.EquipAbility(&luck, nullptr, "abilityslot1");
  abilities.EquipAbility(&crit, nullptr, "abilityslot2");
  Frames::Step(2);
  luck.SetCoolDown(500);
  ThemedPickaxeBed::Hold("clockgearpickaxe");
  ThemedPickaxeBed::Fire();
  Frames::Step(2);
  EXPECT_NEAR(luck.CoolDown(), 440, 3) << "a minute less, and the moment it took";
  EXPECT_EQ(crit.CurrentAbilityState(), AbilityState::Ready);
}

// The coffee's fire taps the wall by itself while it burns, and stops with it; a pickaxe switched away mid-fire takes
// the taps with it.
TEST_F(StepPowersTest, TheCoffeesFireTapsTheWallByItselfUntilItEnds) {
  ThemedPickaxeBed::Hold("coffeepickaxe");
  EXPECT_EQ(StatController::Get(Stat::AutoclickingEnabled), 0);
  ThemedPickaxeBed::Fire();
  // Past the fire's opening burst, so that every break counted is a tap of its own.
  Frames::RunFor(1);
  EXPECT_EQ(StatController::Get(Stat::AutoclickingEnabled), 4);
  const ThemedPickaxeBed::BreakCounter breaks;
  Frames::RunFor(1);
  EXPECT_GE(breaks.Breaks(), 3) << "about four taps a second, each breaking a block in the fire";
  ThemedPickaxeBed::End();
  Frames::Step();
  EXPECT_EQ(StatController::Get(Stat::AutoclickingEnabled), 0);

  PickaxePowerController::ResetCoolDown();
  ThemedPickaxeBed::Fire();
  Frames::Step(2);
  ThemedPickaxeBed::Hold("oakwoodpickaxe");
  EXPECT_EQ(StatController::Get(Stat::AutoclickingEnabled), 0);
}

// The anchor's fire sinks the player to the sea, through the sea's own transition, for a minute on the biome clock;
// the sea is visited, not unlocked.
TEST_F(StepPowersTest, TheAnchorsFireSinksThePlayerToTheSeaForAMinute) {
  const BiomeData& sea = *BiomeManagerData::Instance()->oceanBiome.Get();
  ASSERT_FALSE(BiomeController::IsBiomeUnlocked(sea));
  ThemedPickaxeBed::Hold("anchorpickaxe");
  ThemedPickaxeBed::Fire();
  Frames::Step(2);
  EXPECT_NEAR(BiomeController::GetTimeRemainingBiome(sea), 60, 1);
  Frames::RunFor(4);
  ASSERT_NE(BiomeController::CurrentBiome(), nullptr);
  EXPECT_EQ(BiomeController::CurrentBiome()->biomeLocation, &sea);
  EXPECT_FALSE(BiomeController::IsBiomeUnlocked(sea));

  // Fired again at sea, it sets no second clock that would send the player away from a sea of their own.
  BiomeController::Instance()->UnlockBiome(sea);
  SaveData::Instance().biomeDurations.clear();
  ThemedPickaxeBed::End();
  PickaxePowerController::ResetCoolDown();
  ThemedPickaxeBed::Fire();
  Frames::Step(3);
  EXPECT_EQ(BiomeController::GetTimeRemainingBiome(sea), 0);
}

// While the present's fire burns, every three seconds one present opens with three blocks of a single kind; through
// the winter season each also holds three winter candies.
TEST_F(StepPowersTest, ThePresentsFireOpensAPresentOfOneKindEveryThreeSecondsWithCandyInWinter) {
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  const std::vector<const BlockData*> kinds = {blocks.Iron.Get(), blocks.Lapis.Get(), blocks.Gold.Get(),
                                               blocks.Pearl.Get()};
  const auto held = [&kinds] {
    std::vector<int64_t> counts;
    for (const BlockData* kind : kinds) counts.push_back(GameData::GetInventoryCount(*kind));
    return counts;
  };
  const auto opened = [&](const std::vector<int64_t>& before) {
    int kindsGiven = 0;
    int64_t given = 0;
    const std::vector<int64_t> after = held();
    for (size_t i = 0; i < kinds.size(); ++i) {
      kindsGiven += after[i] != before[i];
      given += after[i] - before[i];
    }
    return std::pair{kindsGiven, given};
  };
  ThemedPickaxeBed::Hold("presentpickaxe");
  ThemedPickaxeBed::Fire();
  Frames::RunFor(2.5);
  std::vector<int64_t> before = held();
  Frames::RunFor(1);
  EXPECT_EQ(opened(before), std::pair(1, int64_t{3}));
  before = held();
  Frames::RunFor(3);
  EXPECT_EQ(opened(before), std::pair(1, int64_t{3})) << "one present every three seconds";

  EventController::Instance()->ACTIVE_SEASON = SeasonEntity::WinterSeasonEntity();
  const int64_t candy = GameData::GetInventoryCount(*blocks.WinterCandy.Get());
  Frames::RunFor(3);
  EXPECT_EQ(GameData::GetInventoryCount(*blocks.WinterCandy.Get()), candy + 3);
}

// The clover's fire weeds out the commonest block of the biome at hand: it stays off the wall for fifty breaks, then
// comes back.
TEST_F(StepPowersTest, TheCloversFireKeepsTheCommonestBlockOffTheWallForFiftyBreaks) {
  Biome& biome = *BiomeController::CurrentBiome();
  const auto heaviest = [&biome] {
    Block* found = nullptr;
    for (const BlockPtr& block : biome.biomeBlockDrop.defaultBlocksDropTable) {
      if (!found || block->BlockCurrentWeight > found->BlockCurrentWeight) found = block.get();
    }
    return found;
  };
  ASSERT_GE(biome.biomeBlockDrop.defaultBlocksDropTable.size(), 2U);
  Block& weed = *heaviest();
  ThemedPickaxeBed::Hold("cloverpickaxe");
  const ThemedPickaxeBed::BreakCounter breaks;
  ThemedPickaxeBed::Fire();
  Frames::Step(2);
  EXPECT_TRUE(weed.isDisabled);
  ThemedPickaxeBed::End();
  Frames::RunFor(1);
  while (breaks.Breaks() < 49) {
    BlockLevelManager::BreakBlocks(1, 0, false, "", false);
    Frames::Run(2);
  }
  EXPECT_EQ(breaks.Breaks(), 49);
  EXPECT_TRUE(weed.isDisabled) << "one break short";
  BlockLevelManager::BreakBlocks(1, 0, false, "", false);
  Frames::Run(2);
  EXPECT_FALSE(weed.isDisabled);
}

// While the candle's fire burns the mine is lit at under half its brightness and the gear earns half again; the
// light and the pace come back after.
TEST_F(StepPowersTest, TheCandlesFireDimsTheMineAndSpursTheGearWhileItBurns) {
  const float usual = MasterLightScript::Instance->defaultNonShadowIntensity;
  const float pace = StatController::Get(Stat::OverallPPSPercent);
  const auto light = [] { return MainLight()->Settings().intensity; };
  ThemedPickaxeBed::Hold("candlepickaxe");
  ThemedPickaxeBed::Fire();
  Frames::RunFor(1.2);
  EXPECT_NEAR(light(), usual * 0.45f, usual * 0.03f);
  EXPECT_FLOAT_EQ(StatController::Get(Stat::OverallPPSPercent), pace + 50);
  ThemedPickaxeBed::End();
  Frames::RunFor(1.2);
  EXPECT_NEAR(light(), usual, usual * 0.03f);
  EXPECT_FLOAT_EQ(StatController::Get(Stat::OverallPPSPercent), pace);
}

// While the Chronos lair's fire burns the wall keeps its block: every break brings the same block back. The fire's end,
// or the pickaxe put away mid-fire, lets the wall roll again.
TEST_F(StepPowersTest, TheChronosLairsFireKeepsTheBlockOnTheWallUntilItGoesOut) {
  BlockLevelManager& wall = *BlockLevelManager::Instance();
  const auto shown = [] { return BiomeController::CurrentBiome()->currentBlock.get(); };
  for (bool putAway : {false, true}) {
    ThemedPickaxeBed::Hold("chronoslairpickaxe");
    ThemedPickaxeBed::Fire();
    Frames::RunFor(0.5);
    const Block* held = shown();
    for (int i = 0; i < 6; ++i) {
      BlockLevelManager::BreakBlocks(1, 0, false, "", false);
      Frames::Run(2);
      EXPECT_EQ(shown(), held) << "break " << i;
    }
    if (putAway) {
      ThemedPickaxeBed::Hold("oakwoodpickaxe");
    } else {
      ThemedPickaxeBed::End();
    }
    Frames::Run(2);
    EXPECT_EQ(wall.blockToFreeze, nullptr) << (putAway ? "put away" : "gone out");
    PickaxePowerController::ResetCoolDown();
    PickaxePowerController::ResetProgressionAndPower();
  }
}

// The redstone engine digs by itself while the fire burns, a block every half second, and stops with it.
TEST_F(StepPowersTest, TheRedstoneEngineDigsABlockEveryHalfSecondWhileTheFireBurns) {
  ThemedPickaxeBed::Hold("redstonemechpickaxe");
  ThemedPickaxeBed::Fire();
  // Past the fire's opening burst, so that every break counted is the engine's.
  Frames::RunFor(1);
  {
    const ThemedPickaxeBed::BreakCounter breaks;
    Frames::RunFor(2.05);
    EXPECT_NEAR(breaks.Breaks(), 4, 1);
  }
  ThemedPickaxeBed::End();
  Frames::Run(2);
  const ThemedPickaxeBed::BreakCounter after;
  Frames::RunFor(2);
  EXPECT_EQ(after.Breaks(), 0);
}

// The fire's flames take their shape from the level of the pickaxe in hand, round again with the glowing levels:
// blocks up to level 3, tongues of flame from 4 and stars from 7.
TEST_F(StepPowersTest, TheFiresFlamesTakeTheirShapeFromThePickaxesLevel) {
  ThemedPickaxeBed::Hold("firepickaxe");
  PickaxeData& held = *PickaxeController::ActivePickaxe();
  const ParticleEmitter* flames = nullptr;
  for (const ParticleEmitter* emitter : PickaxeScript::PickaxeInScene->GetComponentsInChildren<ParticleEmitter>(true))
    if (emitter->Object().Name() == "Flames") flames = emitter;
  ASSERT_NE(flames, nullptr);
  const auto shape = [flames] {
    const TextureSource texture = flames->SharedMaterial()->GetTexture("mainTexture");
    return std::holds_alternative<TexturePtr>(texture) ? std::get<TexturePtr>(texture) : nullptr;
  };
  struct Case {
    int32_t level;
    TexturePtr look;
  };
  for (const Case& c : {Case{1, ParticleTextures::Square()}, Case{5, ParticleTextures::FlameTongue()},
                        Case{8, ParticleTextures::Star()}, Case{13, ParticleTextures::FlameTongue()}}) {
    held.GetPickaxeSaveData(true)->level = c.level;
    PickaxeController::Instance()->SignalPickaxeUpgradeEvent();
    EXPECT_EQ(shape(), c.look) << "level " << c.level;
  }
}

}  // namespace
