/*
 * Exercises biomes with rules of their own: one whose saved purity decays and decides which
 * blocks, visitors, names and witch lines appear, one whose block tables depend on heat and on a
 * pickaxe's power, and a gas that leaves when the biome changes. The formulas are checked through
 * static functions with plain numbers; the rest runs on biomes initialised from the registered
 * content. Purity belongs to the save and not to a biome object, so a value set in one test can
 * outlive the biome that set it. The controller tests need the content registered and
 * BiomeController::Setup run before a biome can be looked up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

#include "chests_bosses/MobData.h"
#include "content/ContentLoader.h"
#include "engine/data/Terms.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/special/BlightedBiome.h"
#include "mining/biomes/special/GasController.h"
#include "mining/biomes/special/PlainBiome.h"
#include "mining/biomes/special/RududozeBiome.h"
#include "mining/biomes/special/SunBiome.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "progression/SkillEntity.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "ui/legacy/ChatBoxData.h"

namespace {

TEST(BlightedBiome, PurityDecaysByTheBaseOfTheMissingItemLevels) {
  TemporaryDataDirectory data;
  ContentLoader::RegisterContent();
  // Both items short by two levels: 1.00025 - 0.0001 * 4/9 - 0.00015 * 4/9.
  EXPECT_NEAR(BlightedBiome::PurityBase(2, 2), 1.000139, 1e-6);
  // With nothing missing both fractions are 1, so 1.00025 - 0.0001 - 0.00015 gives exactly 1, and
  // raising 1 to a power of the elapsed time changes nothing.
  EXPECT_EQ(BlightedBiome::PurityBase(0, 0), 1.0F) << "both at their best: purity holds";
  EXPECT_GT(BlightedBiome::PurityBase(0, 5), 1.0F);

  // The purity is written to the save before a biome exists, and the static purityValue() reads it
  // back.
  SaveData::Instance().purityValue = 0.5F;
  BlightedBiome biome;
  // Missing levels come from the prestige level minus the saved level; on a fresh save both are 0.
  biome.CalculatePurity(3600);
  EXPECT_FLOAT_EQ(BlightedBiome::purityValue(), 0.5F);

  // The impurity, 1 minus the purity, is multiplied by the base once per unit of time. Here
  // 1.000139 to the power of 3600 is about 1.649, so an impurity of 0.5 becomes 0.824 and the
  // purity falls to 0.176. The power magnifies a rounding error in the float base about 3600
  // times, hence the wider tolerance.
  const float base = BlightedBiome::PurityBase(2, 2);
  EXPECT_NEAR(1.0F - 0.5F * std::pow(base, 3600.0F), 0.176F, 0.002F);
}

TEST(BlightedBiome, PurityIsClampedAndFullPurityNeverDecays) {
  BlightedBiome biome;
  biome.SetPurityValue(1.7F);
  EXPECT_EQ(BlightedBiome::purityValue(), 1.0F);
  // At a purity of 1 the impurity is 0, and 0 stays 0 whatever it is multiplied by, however long
  // the time.
  biome.CalculatePurity(100000);
  EXPECT_EQ(BlightedBiome::purityValue(), 1.0F);
  // 1 - 3 would be -2; the lower bound holds it at 0.
  biome.AddPurityValue(-3);
  EXPECT_EQ(BlightedBiome::purityValue(), 0.0F);
  // The purity is already 0 here, so it is raised first to give the reset something to clear.
  biome.SetPurityValue(0.4F);
  biome.ResetBiome();
  EXPECT_EQ(BlightedBiome::purityValue(), 0.0F) << "a reset takes the purity to 0";
}

TEST(BlightedBiome, APowerAddsLessTheMoreLevelsThePickaxeLacks) {
  struct Case {
    float step;
    int scepterMissing, pickaxeMissing;
    float gain;
  };
  // The rows fit step * (1 + scepter share) / pickaxe divisor. The share is 1 with no scepter
  // level missing and 2/3 with one; the divisor is 1, 3 and 6 for zero, one and two missing
  // pickaxe levels. The last row gives 0.1 * 1.667 / 6, about 0.0278.
  for (const Case& c : {Case{0.1F, 0, 0, 0.2F}, Case{0.1F, 0, 1, 0.2F / 3}, Case{0.05F, 0, 0, 0.1F},
                        Case{0.1F, 1, 2, 0.1F * (1 + 2.0F / 3) / 6}}) {
    EXPECT_NEAR(BlightedBiome::PowerPurityGain(c.step, c.scepterMissing, c.pickaxeMissing), c.gain, 1e-6)
        << c.step << " " << c.scepterMissing << " " << c.pickaxeMissing;
  }
}

// Finds the definition by its class, so the content must be registered before the call. The throw
// ends the test with a readable message when there is none, since a reference cannot stand for
// "not found".
const BiomeData& BlightedDefinition() {
  for (const auto& ref : BiomeManagerData::Instance()->biomeDataCollection) {
    if (dynamic_cast<const BlightedBiomeData*>(ref.Get())) return *ref.Get();
  }
  throw std::logic_error("the content has no blighted planet");
}

TEST(BlightedBiome, AtFullPurityEveryBlightedBlockComesOutCleansed) {
  TemporaryDataDirectory data;
  ContentLoader::RegisterContent();
  BlightedBiome biome;
  biome.Init(&BlightedDefinition());
  // Blocks need this second step after Init; the visitor test below draws its mobs without it.
  biome.InitBlockData();
  biome.SetPurityValue(1);
  int cleansed = 0;
  // The next block is a matter of chance, so the absence of blighted blocks is checked over many
  // rolls, and the count after the loop shows that cleansed ones were really among them.
  for (int roll = 0; roll < 300; ++roll) {
    const BlockPtr next = biome.GetNextLevel();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->blockData, BlockData::BlightVine());
    EXPECT_NE(next->blockData, BlockData::BlightedSoil());
    // Compares the block objects themselves: the biome keeps one wizardWood and one enchantedSoil
    // and hands out the same object each time.
    if (next == biome.wizardWood || next == biome.enchantedSoil) {
      ++cleansed;
      EXPECT_EQ(next->BlockCurrentHealth, next->BlockBaseHealth) << "a cleansed block comes back at full health";
      // Leaves the shared block as if mined out. When it comes up again, the health check above
      // fails unless GetNextLevel has refilled it.
      next->BlockCurrentHealth = 0;
    }
  }
  EXPECT_GT(cleansed, 0);
  // The purity outlives this biome object, so it goes back to 0 for whichever test runs next.
  biome.SetPurityValue(0);
}

TEST(BlightedBiome, ThePurerThePlanetTheMoreOfItsBlightedVisitorsComeCleansed) {
  TemporaryDataDirectory data;
  ContentLoader::RegisterContent();
  BlightedBiome biome;
  biome.Init(&BlightedDefinition());
  for (const float purity : {0.0F, 1.0F}) {
    biome.SetPurityValue(purity);
    std::set<const MobData*> met;
    // With 200 draws a visitor that comes one time in twenty is missed in about 0.0035% of runs,
    // so a kind absent from the set can be taken as never offered at this purity.
    for (int roll = 0; roll < 200; ++roll) met.insert(biome.GetNextMob());
    const bool clean = purity == 1.0F;
    // One flag serves all four checks, so each pass demands one pair of visitors and forbids the
    // other.
    EXPECT_EQ(met.contains(MobData::MobData_Unicorn()), clean);
    EXPECT_EQ(met.contains(MobData::MobData_Villager()), clean);
    EXPECT_EQ(met.contains(MobData::MobData_CreepBlighted()), !clean);
    EXPECT_EQ(met.contains(MobData::MobData_VillagerBlighted()), !clean);
  }
  biome.SetPurityValue(0);
}

TEST(BlightedBiome, OnlyFullPurityBringsThePurifiedNameCardAndWitchLines) {
  TemporaryDataDirectory data;
  ContentLoader::RegisterContent();
  const auto& definition = dynamic_cast<const BlightedBiomeData&>(BlightedDefinition());
  ASSERT_FALSE(definition.postPurificationWitchChatBoxDatas.empty());
  ASSERT_FALSE(definition.witchChatBoxDatas.empty());
  BlightedBiome biome;
  biome.Init(&definition);
  // Gathers the names met in 100 picks. A null line counts as an empty name, which then shows up
  // as a difference instead of crashing the test.
  const auto linesOf = [&biome] {
    std::set<std::string> names;
    for (int pick = 0; pick < 100; ++pick) {
      const ChatBoxData* line = biome.GetWitchQuote();
      names.insert(line ? line->name : "");
    }
    return names;
  };
  // The sets are compared for equality, so each line of the expected list must turn up and no line
  // from elsewhere may.
  const auto namesIn = [](const std::vector<ChatBoxData>& lines) {
    std::set<std::string> names;
    for (const ChatBoxData& line : lines) names.insert(line.name);
    return names;
  };

  // Just below 1 still counts as blighted: the switch happens at full purity and not at some
  // threshold near it.
  biome.SetPurityValue(0.999F);
  EXPECT_EQ(biome.GetBiomeNameTranslated(), Terms::Get(definition.NameKey()));
  EXPECT_EQ(biome.GetBiomeButtonPrefab(), definition.biomeIcon);
  EXPECT_EQ(linesOf(), namesIn(definition.witchChatBoxDatas));

  biome.SetPurityValue(1);
  EXPECT_EQ(biome.GetBiomeNameTranslated(), Terms::Get(definition.postPurityBiomeNameTerm.Name()));
  // Guards the check before it, which would prove nothing if both terms had the same text.
  EXPECT_NE(biome.GetBiomeNameTranslated(), Terms::Get(definition.NameKey()));
  EXPECT_EQ(biome.GetBiomeButtonPrefab(), definition.postPurityGameObject);
  EXPECT_EQ(linesOf(), namesIn(definition.postPurificationWitchChatBoxDatas));

  // The upgrade is read from the skill's saved level, so the biome already initialised above
  // follows it without another Init.
  definition.skillEntityForBiomeUpgrade->GetSkillTreeSkillSaveData(true)->level = 1;
  ASSERT_TRUE(definition.IsUpgraded());
  EXPECT_EQ(biome.GetBiomeNameTranslated(), Terms::Get(definition.postPurityUpgradeBiomeNameTerm.Name()));
  EXPECT_EQ(biome.GetBiomeButtonPrefab(), definition.postPurityUpgradedGameObject);
  biome.SetPurityValue(0);
  EXPECT_EQ(biome.GetBiomeButtonPrefab(), definition.buttonPrefabForUpgrade)
      << "below full purity the card of any biome: upgraded once the biome is";
}

TEST(SunBiome, TheOverheatedShareGrowsWithHeat) {
  // The three points fit heat / (heat + 10): 0 / 10, 10 / 20 and 90 / 100. On that curve the share
  // nears 1 without reaching it.
  EXPECT_EQ(SunBiome::OverheatChance(0), 0.0F);
  EXPECT_FLOAT_EQ(SunBiome::OverheatChance(10), 0.5F);
  EXPECT_FLOAT_EQ(SunBiome::OverheatChance(90), 0.9F);
}

TEST(SunBiome, TheDefinitionBuildsBothHeatTablesAndSwitchingABlockOffReachesTheOverheatedOne) {
  ContentLoader::RegisterContent();
  const BiomeData* sun = BiomeManagerData::Instance()->sunBiome.Get();
  ASSERT_NE(sun, nullptr);
  SunBiome biome;
  biome.Init(sun);
  ASSERT_FALSE(biome.overheatedBlockTable.defaultBlocksDropTable.empty());
  ASSERT_FALSE(biome.tritiumBlockTable.defaultBlocksDropTable.empty());
  const BlockData* tritium = biome.tritiumBlockTable.defaultBlocksDropTable.front()->blockData;
  biome.DisableBlockData(tritium);
  for (const BlockPtr& block : biome.overheatedBlockTable.defaultBlocksDropTable) {
    // Checks both directions: the chosen block must be off, and each other block must still be on.
    EXPECT_EQ(block->isDisabled, block->blockData == tritium);
  }
  // The flag sits on the Block and not on the BlockData behind it, so one kind can be off in one
  // table and on in another.
  EXPECT_FALSE(biome.tritiumBlockTable.defaultBlocksDropTable.front()->isDisabled) << "the tritium table is left";
  // No heat on a fresh save: the main tables.
  EXPECT_EQ(&biome.GetBlocksToRoll(), &biome.biomeBlockDrop.defaultBlocksDropTable);
}

TEST(SpecialBiomes, TheControllerMakesEachSpecialBiomeItsOwnClass) {
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  BlockLevelManager::Instance();
  BiomeController::Instance()->Setup();
  const BiomeManagerData& config = *BiomeManagerData::Instance();
  // The cast gives null both for a biome of another class and for one that was not built, so
  // either mistake fails here.
  EXPECT_NE(dynamic_cast<PlainBiome*>(BiomeController::Instance()->GetBiome(config.plainsBiome.Get())), nullptr);
  EXPECT_NE(dynamic_cast<SunBiome*>(BiomeController::Instance()->GetBiome(config.sunBiome.Get())), nullptr);
  EXPECT_NE(dynamic_cast<RududozeBiome*>(BiomeController::Instance()->GetBiome(BiomeData::RududozeLair())), nullptr);
  const Biome& voidBiome = *BiomeController::Instance()->GetBiome(config.theVoidBiome.Get());
  EXPECT_EQ(voidBiome.biomeOptions.statsToDisable, config.theVoidBiome->biomeOptions.statsToDisable)
      << "a biome with options has them from the start";
}

TEST(SunBiome, TheTritiumTableFollowsThePowerMeterOnlyWhileTheTritiumPickaxeIsEquipped) {
  TemporaryDataDirectory data;
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  BlockLevelManager::Instance();
  BiomeController::Instance()->Setup();
  auto* sun =
      dynamic_cast<SunBiome*>(BiomeController::Instance()->GetBiome(BiomeManagerData::Instance()->sunBiome.Get()));
  ASSERT_NE(sun, nullptr);
  PickaxeData* tritium = PickaxeData::TritiumPickaxe();
  ASSERT_NE(tritium, nullptr);
  // The power event carries only the state and no pickaxe, so the biome has to look at which
  // pickaxe is equipped when the event arrives.
  PickaxeController::SetActivePickaxe(*PickaxeController::WoodPickaxe());
  PickaxePowerController::PickaxePowerEvent(PowerState::Active);
  EXPECT_FALSE(sun->tritiumPickaxePowerActive) << "another pickaxe's power";
  PickaxeController::SetActivePickaxe(*tritium);
  PickaxePowerController::PickaxePowerEvent(PowerState::Active);
  EXPECT_TRUE(sun->tritiumPickaxePowerActive) << "reaches the sun also while the player is elsewhere";
  PickaxePowerController::PickaxePowerEvent(PowerState::End);
  EXPECT_FALSE(sun->tritiumPickaxePowerActive);
}

TEST(GasController, GasGoesAtTheNextBiomeChangeAlsoAfterTheBiomeControllerWasReplaced) {
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  BlockLevelManager::Instance();
  const BiomeManagerData& config = *BiomeManagerData::Instance();
  // Each pass plays one scene. The second runs with a new biome controller but the gas controller
  // kept from the first, which has to notice the travel there too.
  for (int scene = 0; scene < 2; ++scene) {
    const Ref<BiomeController> biomes = BiomeController::Instance();
    biomes->Setup();
    Frames::Step();
    const Ref<GasController> gas = GasController::instance();
    gas->SetGasPresent(BlockData::Hydrogen(), false);
    // Without gas at this point the check after the travel would pass for no reason.
    ASSERT_TRUE(gas->HasGasPresent());
    biomes->TravelTo(*biomes->GetBiome(config.sunBiome.Get()));
    EXPECT_FALSE(gas->HasGasPresent()) << "scene " << scene;
    // A reload brings a fresh biome controller; the kept gas controller must follow it.
    DestroyImmediate(biomes->Object());
    Frames::Step();
  }
}

TEST(GasController, TheCompressorTakesTheGasAndItsKind) {
  ContentLoader::RegisterContent();
  const Ref<GasController> gas = GasController::instance();
  gas->SetGasPresent(BlockData::Hydrogen(), true);
  // One call both names the gas and clears it, so the kind has to be taken from the return value.
  EXPECT_EQ(gas->ConsumeGas(), BlockData::Hydrogen());
  EXPECT_FALSE(gas->HasGasPresent());
}

}  // namespace
