#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "abilities/AbilityController.h"
#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "chests_bosses/ChestSaveData.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "content/ContentLoader.h"
#include "engine/core/Tracked.h"
#include "foundation/FEntityManager.h"
#include "foundation/TimerController.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/biomes/AutoBiomeBuyerManager.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/BiomeCosts.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "progression/ProgressionSaveData.h"
#include "progression/SkillEntity.h"
#include "progression/ascension/AscensionController.h"
#include "progression/ascension/AscensionSkillEffects.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/skills/SkillController.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

/// The real ascension skills over a built ability controller, bought with crystals as a player buys them.
class AscensionSkillEffectsTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    TimerController::CreateSingleton();
    AbilityController::Instance()->Setup();
  }

  static bool Buy(const SkillEntity* skill) {
    AscensionController::AwardAscensionCrystals(skill->CostOfNextLevel());
    return SkillController::Instance()->BuySkill(*skill);
  }
  /// A save written with these levels and nothing applied, as a restart finds it.
  static void Restart() {
    StatController::ClearAll();
    SkillController::Instance()->InitSkillControllerData();
  }

  TemporaryDataDirectory folder;
};

TEST_F(AscensionSkillEffectsTest, TheExtraSlotsOpenWhenBoughtAndStayOpen) {
  const AbilitySlotEntity& abilitySlot = *AbilityManagerData::Instance()->skillAbilitySlot.Get();
  const ChestSlotEntity* chestSlot = FEntityManager::Get<ChestSlotEntity>("chestslot5");
  ASSERT_NE(chestSlot, nullptr);
  ASSERT_FALSE(chestSlot->unlockedByDefault);
  AbilityController& abilities = *AbilityController::Instance();
  EXPECT_FALSE(abilities.IsSpecialSlotUnlocked(abilitySlot));
  EXPECT_FALSE(chestSlot->GetChestSlotSaveData(true)->isUnlocked);

  ASSERT_TRUE(Buy(AscensionSkillEntity::AscensionSkill_ExtraAbility()));
  ASSERT_TRUE(Buy(AscensionSkillEntity::AscensionSkill_AddedChestSlot()));
  EXPECT_TRUE(abilities.IsSpecialSlotUnlocked(abilitySlot));
  EXPECT_TRUE(chestSlot->GetChestSlotSaveData(true)->isUnlocked);
  // The shop's slot is not the skill's.
  EXPECT_FALSE(abilities.IsSpecialSlotUnlocked(*AbilityManagerData::Instance()->enderShopAbilitySlot.Get()));

  // A save that lost the slots (an older one) gets them back at the next start.
  SaveData::Instance().abilitySaveData->abilitiesEquippedDictionary.at(abilitySlot.id).isUnlocked = false;
  Restart();
  EXPECT_TRUE(abilities.IsSpecialSlotUnlocked(abilitySlot));
}

TEST_F(AscensionSkillEffectsTest, AnUpgradedBiomeDrawsRareBlocksMoreOften) {
  const BiomeData& cave = *BiomeData::Cave();
  const auto weightOf = [&](const std::string& block) {
    for (const BlockConfig& row : cave.GetBiomeBlockDropConfig().defaultBlocks) {
      if (row.blockData.Get() && row.blockData.Get()->id == block) return row.blockWeight;
    }
    return -1;
  };
  const int32_t before = weightOf("redstone");
  const int32_t common = weightOf("stone");
  ASSERT_TRUE(Buy(AscensionSkillEntity::AscensionSkill_CaveUpgrade()));
  EXPECT_EQ(weightOf("redstone"), before * 2);
  EXPECT_EQ(weightOf("stone"), common);
}

// Buying a biome's upgrade tells those who follow upgrades (the gear store, the map) which biome changed, once.
TEST_F(AscensionSkillEffectsTest, BuyingABiomesUpgradeSaysWhichBiomeWasUpgraded) {
  BiomeController& biomes = *BiomeController::Instance();
  biomes.Setup();
  std::vector<const BiomeData*> told;
  int refreshes = 0;
  Tracked listening;
  biomes.OnBiomeUpgraded += {listening, [&told](const BiomeData& biome) { told.push_back(&biome); }};
  biomes.OnBiomeUIRefresh += {listening, [&refreshes] { ++refreshes; }};
  ASSERT_TRUE(Buy(AscensionSkillEntity::AscensionSkill_CaveUpgrade()));
  EXPECT_EQ(told, std::vector<const BiomeData*>{BiomeData::Cave()});
  EXPECT_GE(refreshes, 1);
}

TEST_F(AscensionSkillEffectsTest, EveryAscensionSkillChangesSomething) {
  // A skill without a stat must be one that code asks for by kind, or the upgrade of a biome.
  for (const SkillEntity* skill : SkillControllerManagerData::Instance()->allSkills) {
    if (!dynamic_cast<const AscensionSkillEntity*>(skill)) continue;
    bool upgradesABiome = false;
    for (const FEntity* entry : *FEntityManager::GetAllItemsOfType<BiomeData>())
      upgradesABiome |= static_cast<const BiomeData*>(entry)->skillEntityForBiomeUpgrade.Get() == skill;
    const bool byKind = skill->skillType != SkillType::None ||
                        dynamic_cast<const AddedChestSlotAscensionSkillEntity*>(skill) ||
                        dynamic_cast<const AscensionAbilitySlotSkillEntity*>(skill) ||
                        skill == AscensionSkillEntity::AscensionSkill_MasterOfTheMarket() ||
                        skill == AscensionSkillEntity::AscensionSkill_ExtraFurnace();
    EXPECT_TRUE(!skill->stats.empty() || upgradesABiome || byKind) << skill->id;
    EXPECT_FALSE(skill->descriptionTerm.Name().empty()) << skill->id;
  }
}

TEST_F(AscensionSkillEffectsTest, TwoMastersAddPicksPerSecondForThePickaxesOwnedAndTheirLevels) {
  GameData::Instance();
  PickaxeController::InitSaveDatas();
  PickaxeData::ClayPickaxe()->GetPickaxeSaveData(true)->level = 4;
  PickaxeData::FlowerPickaxe()->GetPickaxeSaveData(true)->level = 1;
  const auto share = [](const SkillEntity* skill) {
    const auto& origins = StatController::GetStatModifiers(Stat::OverallPPSPercent);
    const auto found = origins.find(skill->id);
    return found == origins.end() ? 0.0f : found->second;
  };
  const SkillEntity* allPicks = AscensionSkillEntity::AscensionSkill_MasterOfAllPicks();
  const SkillEntity* tunnelling = AscensionSkillEntity::AscensionSkill_MasterOfTunnelmancing();
  ASSERT_TRUE(Buy(allPicks));
  EXPECT_FLOAT_EQ(share(allPicks), 0.03f) << "three pickaxes owned, one level";
  EXPECT_FLOAT_EQ(share(tunnelling), 0);
  ASSERT_TRUE(Buy(tunnelling));
  ASSERT_TRUE(Buy(tunnelling));
  EXPECT_FLOAT_EQ(share(tunnelling), 0.001f * 2 * (1 + 2 + 1)) << "each level counted up to the skill's";
  PickaxeController::Instance()->UnlockPickaxe(*PickaxeData::GoldPickaxe(), false);
  EXPECT_FLOAT_EQ(share(allPicks), 0.04f) << "a new pickaxe counts at once";
}

TEST_F(AscensionSkillEffectsTest, AStatSkillCountsFromItsLevelAndAfterARestart) {
  const SkillEntity* autoUse = AscensionSkillEntity::AscensionSkill_AbilityAutoClicker();
  EXPECT_FLOAT_EQ(StatController::Get(Stat::AbilityAutoUseAmount), 0);
  ASSERT_TRUE(Buy(autoUse));
  ASSERT_TRUE(Buy(autoUse));
  EXPECT_FLOAT_EQ(StatController::Get(Stat::AbilityAutoUseAmount), 2);
  Restart();
  EXPECT_FLOAT_EQ(StatController::Get(Stat::AbilityAutoUseAmount), 2);
}

// The skills that add to chest blocks and prestige pearls add a share a level: the game reads their stats as plain
// factors, where a whole 1 would double what is paid.
TEST_F(AscensionSkillEffectsTest, PearlAndChestBlockSkillsAddATenthALevel) {
  PrestigeController& prestige = *PrestigeController::Instance();
  const int32_t base = prestige.PearlsForLevels(1);
  ASSERT_TRUE(Buy(AscensionSkillEntity::AscensionSkill_Prestigious()));
  EXPECT_EQ(prestige.PearlsForLevels(1), base + static_cast<int32_t>(std::ceil(base * 0.1f)));
  ASSERT_TRUE(Buy(AscensionSkillEntity::AscensionSkill_MasterOfBlocks()));
  EXPECT_FLOAT_EQ(StatController::Get(Stat::ChestBlockQuantities), 0.1f);
}

// The master of roads and portals buys the next biome and travels there once it can be paid, and not while the store's
// switch is off; a restart finds it working again, and an ascension stops it until the skills are applied anew.
TEST_F(AscensionSkillEffectsTest, TheMasterOfRoadsBuysTheNextBiomeByItselfOnceItCanBePaid) {
  GameData::Instance();
  BiomeController& biomes = *BiomeController::Instance();
  biomes.Setup();
  AutoBiomeBuyerManager::CreateSingleton();
  const BiomeData* next = biomes.GetNextBiomeToUnlock();
  ASSERT_NE(next, nullptr);
  const BiomeCosts::Price price = BiomeCosts::ScaledBiomeCost(*next);
  ASSERT_NE(price.block, nullptr);
  GameData::AddBlockToInventory(*price.block, price.amount);
  Frames::RunFor(3);
  EXPECT_FALSE(BiomeController::IsBiomeUnlocked(*next)) << "nothing buys without the skill";

  ASSERT_TRUE(Buy(AscensionSkillEntity::AscensionSkill_MasterOfRoadsAndPortals()));
  SaveData::Instance().autoBuyBiomeDisabled = true;
  Frames::RunFor(3);
  EXPECT_FALSE(BiomeController::IsBiomeUnlocked(*next)) << "the store's switch is off";

  SaveData::Instance().autoBuyBiomeDisabled = false;
  Restart();
  Frames::RunFor(3);
  EXPECT_TRUE(BiomeController::IsBiomeUnlocked(*next));
  EXPECT_EQ(BiomeCosts::Have(*price.block), 0);
  EXPECT_FALSE(biomes.GetNextBiomeToUnlock() == next);
}

}  // namespace
