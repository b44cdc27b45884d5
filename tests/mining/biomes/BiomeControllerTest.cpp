/*
 * Drives the biome controller through start-up, travel, timers, unlocks, resets and the sorting of
 * the block catalogue, and checks where the player stands and what the save keeps. Content is
 * registered first, then the block wall is made, and then the controller is set up, which leaves
 * the player in the home biome with a block on the wall. Tests change the shared save, levels and
 * catalogue entries directly and ask the controller again. Travels happen within the call unless a
 * transition is requested, in which case frames have to run before the biome changes.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/effects/BiomeEffectController.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/BlockWall.h"
#include "presentation/particles/ParticleSystems.h"
#include "progression/SkillEntity.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"

namespace {

TEST(BiomeController, StartUpShowsABlockOfTheHomeBiomeWithItsWallLook) {
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  // The wall is made before the controller's Setup, after which the current biome already has its
  // block.
  const Ref<BlockLevelManager> wall = BlockLevelManager::Instance();
  BiomeController::Instance()->Setup();
  Biome* current = BiomeController::CurrentBiome();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->biomeLocation, BiomeManagerData::Instance()->plainsBiome.Get());
  const BlockPtr& block = current->currentBlock;
  ASSERT_NE(block, nullptr);
  // The first block arrives unharmed, at its full base health.
  EXPECT_EQ(block->BlockCurrentHealth, block->BlockBaseHealth);
  ASSERT_NE(block->blockWallConfig, nullptr) << "every block that reaches the wall has a look";
  EXPECT_FALSE(block->blockWallConfig->singleBlockWallMaterials.empty());

  // Two hundred hits of 1 damage each: breaking blocks must not move the player out of the home
  // biome.
  for (int tap = 0; tap < 200; ++tap) wall->BlockLevelHit(1, false, "", true, false);
  EXPECT_EQ(current->biomeLocation, BiomeManagerData::Instance()->plainsBiome.Get());
}

TEST(BiomeController, AGameStartedAtLowQualityHasItsBurstPool) {
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  RegisterParticleTemplates();
  // The quality is set before the wall exists, so the pool has to come from the wall's own start
  // and not from a later change of quality.
  SaveData::Instance().gfxQualitySetting = 0;
  const Ref<BlockLevelManager> wall = BlockLevelManager::Instance();
  Frames::Step();
  EXPECT_EQ(wall->FreeSpriteExplosions(), static_cast<size_t>(BlockLevelManager::BLOCK_SPRITE_POOL_COUNT));
}

TEST(BiomeController, LoweringTheQualityLaterAlsoFillsTheBurstPool) {
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  RegisterParticleTemplates();
  // Begins above the low setting, where the pool is expected to stay empty. That gives the later
  // count something to differ from.
  SaveData::Instance().gfxQualitySetting = 2;
  GameData::Instance();
  const Ref<BlockLevelManager> wall = BlockLevelManager::Instance();
  Frames::Step();
  EXPECT_EQ(wall->FreeSpriteExplosions(), 0u);
  SaveData::Instance().gfxQualitySetting = 0;
  // Writing the setting alone announces nothing; this call does. The pool is counted straight
  // after it, with no frame in between, so it has to be filled within the call.
  GameData::Instance()->QualityChange();
  EXPECT_EQ(wall->FreeSpriteExplosions(), static_cast<size_t>(BlockLevelManager::BLOCK_SPRITE_POOL_COUNT));
}

}  // namespace

namespace {

class BiomeProgressTest : public testing::Test {
 protected:
  // Leaves every test of this fixture with the player in the home biome and no effect controller,
  // so travels with a transition need PlayTransitions first.
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    BlockLevelManager::Instance();
    BiomeController::Instance()->Setup();
  }
  static const BiomeManagerData& Config() { return *BiomeManagerData::Instance(); }
  static const BiomeData* Current() { return BiomeController::CurrentBiome()->biomeLocation; }
  /// The effect controller with its templates, which plays the transitions of travels.
  static void PlayTransitions() {
    // Templates are registered before the controller is made, and a frame runs so that it has
    // started before a travel asks it for a transition.
    RegisterBiomeEffectTemplates();
    RegisterParticleTemplates();
    BiomeEffectController::Instance();
    Frames::Step();
  }
};

TEST_F(BiomeProgressTest, ATimeLimitedBiomeSendsThePlayerHomeOnlyWhenItRunsOutUnderThem) {
  BiomeController& biomes = *BiomeController::Instance();
  const BiomeData& desert = *Config().desertBiome.Get();
  const BiomeData& tundra = *Config().tundraBiome.Get();
  biomes.SetupTimeLimitedBiome(desert, 3);
  biomes.SetupTimeLimitedBiome(tundra, 2);
  // Among these tests, travels to a biome that is not unlocked pass true as the third argument,
  // those to an unlocked one false. The second argument asks for the transition.
  biomes.SetBiome(desert, false, true, false);
  // Each check takes one second off both timers. After two, the tundra is at 2 - 2 = 0 and the
  // desert, where the player is, at 3 - 2 = 1.
  biomes.CheckBiomeTimers();
  biomes.CheckBiomeTimers();
  EXPECT_EQ(BiomeController::GetTimeRemainingBiome(tundra), 0) << "ran out elsewhere: only the timer goes";
  EXPECT_FALSE(SaveData::Instance().biomeDurations.contains(tundra.id));
  EXPECT_EQ(Current(), &desert);
  // The desert's last second goes, 1 - 1 = 0, and this time the player is standing in the biome
  // that ran out.
  biomes.CheckBiomeTimers();
  EXPECT_EQ(Current(), Config().plainsBiome.Get());
  EXPECT_FALSE(SaveData::Instance().biomeDurations.contains(desert.id));

  biomes.SetupTimeLimitedBiome(desert, 30);
  // Time away is taken off in one go, 30 - 100 = -70, and the value is not held at zero. The entry
  // stays in the save until the next check removes it, so a remaining time may be negative in
  // between.
  biomes.UpdateTimers(100);
  EXPECT_EQ(BiomeController::GetTimeRemainingBiome(desert), -70) << "time away ends it at the next tick";
  biomes.CheckBiomeTimers();
  EXPECT_FALSE(SaveData::Instance().biomeDurations.contains(desert.id));
}

TEST_F(BiomeProgressTest, TheTopBiomeAndThePrestigeRequirementFollowUnlocksAndThePrestigeLevel) {
  BiomeController& biomes = *BiomeController::Instance();
  const BiomeData& desert = *Config().desertBiome.Get();
  const BiomeData& nether = *Config().netherBiome.Get();
  ASSERT_TRUE(nether.IsPrestigeBiome);
  EXPECT_EQ(BiomeController::TopBiomeUnlocked(), Config().plainsBiome.Get());
  biomes.UnlockBiome(desert);
  EXPECT_EQ(BiomeController::TopBiomeUnlocked(), &desert);
  // A prestige biome the level has not reached counts neither as the top biome nor as a requirement.
  biomes.UnlockBiome(nether);
  EXPECT_EQ(BiomeController::TopBiomeUnlocked(), &desert);
  // At prestige level 0 the requirement has to be an ordinary biome that comes before the nether,
  // although the nether is already unlocked.
  const BiomeData* before = BiomeController::GetPrestigeRequirement(0);
  ASSERT_NE(before, nullptr);
  EXPECT_FALSE(before->IsPrestigeBiome);
  EXPECT_LT(before->biomeOrder, nether.biomeOrder);
  // Nothing is unlocked again here: the unlock made earlier starts to count as soon as the level
  // reaches what the biome asks for.
  PrestigeController::SetLevel(nether.PrestigeRequiredToUnlock);
  EXPECT_EQ(BiomeController::TopBiomeUnlocked(), &nether);
  EXPECT_EQ(BiomeController::GetPrestigeRequirement(nether.PrestigeRequiredToUnlock)->biomeOrder, nether.biomeOrder);
}

TEST_F(BiomeProgressTest, AnAscensionLocksEveryBiomeAgainAndBringsThePlayerHome) {
  BiomeController& biomes = *BiomeController::Instance();
  const BiomeData& desert = *Config().desertBiome.Get();
  biomes.UnlockBiome(desert);
  biomes.SetBiome(desert, false, false, false);
  // The player is in the desert when it is locked, so the reset also has to move them; the home
  // biome stays open to receive them.
  AscensionController::ResetBiomesForAscension();
  EXPECT_FALSE(BiomeController::IsBiomeUnlocked(desert));
  // Being unlocked and the number of unlocks are kept apart: the first is cleared, the second
  // survives.
  EXPECT_EQ(BiomeController::Record(desert).unlockedAmount, 1) << "how often it was unlocked is never reset";
  EXPECT_EQ(Current(), Config().plainsBiome.Get());
  EXPECT_TRUE(BiomeController::IsBiomeUnlocked(*Config().plainsBiome.Get()));
}

TEST_F(BiomeProgressTest, ABiomesOptionsSwitchItsStatsOffWhileThePlayerIsThereAndATravelMayBringItsOwn) {
  BiomeController& biomes = *BiomeController::Instance();
  const BiomeData& voidBiome = *Config().theVoidBiome.Get();
  ASSERT_TRUE(voidBiome.hasBiomeOptions);
  ASSERT_EQ(voidBiome.biomeOptions.statsToDisable, std::vector<Stat>{Stat::Luck});
  // A luck of 40 from one source gives the stat a value that can be seen to vanish and return. It
  // is set once; the biome only hides it, so leaving brings back the same 40.
  StatController::UpdatePlayerStat(Stat::Luck, "charm", 40, false);
  biomes.SetBiome(voidBiome, false, true, false);
  EXPECT_EQ(StatController::Get(Stat::Luck), 0) << "luck means nothing in the void";
  biomes.SetBiome(*Config().plainsBiome.Get(), false, false, false);
  EXPECT_EQ(StatController::Get(Stat::Luck), 40) << "and is back on leaving";

  // Empty options are not the same as none given: a pointer to them replaces the biome's own, so
  // nothing is switched off even in the void.
  const BiomeOptions none;
  biomes.SetBiome(voidBiome, false, true, false, &none);
  EXPECT_EQ(StatController::Get(Stat::Luck), 40) << "a travel's own options stand for the biome's";

  // Through the transition, the options hold until the travel happens at its middle.
  biomes.SetBiome(*Config().plainsBiome.Get(), false, false, false);
  // The desert gets its options from this travel, so luck dropping to 0 there shows that they came
  // through the transition.
  const BiomeOptions noLuck{.statsToDisable = {Stat::Luck}};
  const BiomeData& desert = *Config().desertBiome.Get();
  PlayTransitions();
  biomes.SetBiome(desert, true, true, false, &noLuck);
  EXPECT_EQ(Current(), Config().plainsBiome.Get());
  // The call itself leaves the player where they were; three seconds of frames carry the
  // transition past the point where the biome changes.
  Frames::RunFor(3);
  EXPECT_EQ(Current(), &desert);
  EXPECT_EQ(StatController::Get(Stat::Luck), 0);
}

TEST_F(BiomeProgressTest, ABiomeWithATimerOpensForWholeSecondsAndIsReachedThroughItsTransitionLockedOrNot) {
  const BiomeData& desert = *Config().desertBiome.Get();
  ASSERT_FALSE(BiomeController::IsBiomeUnlocked(desert));
  PlayTransitions();
  // The fraction is dropped, not rounded: 4.9 seconds become 4. The call starts the transition as
  // well, so the player arrives only after the frames below.
  desert.SetBiomeWithTimer(4.9f);
  EXPECT_EQ(BiomeController::GetTimeRemainingBiome(desert), 4);
  EXPECT_TRUE(BiomeEffectController::HasCurrentTransition());
  Frames::RunFor(3);
  EXPECT_EQ(Current(), &desert);
  EXPECT_FALSE(BiomeController::IsBiomeUnlocked(desert)) << "opened for a while, not unlocked";
  // A timed visit leaves its mark in the history without setting the unlocked state, so the two
  // questions get different answers.
  EXPECT_TRUE(desert.HasBiomeUnlockedBefore());
}

TEST_F(BiomeProgressTest, ABiomeKnowsItsNeighboursAndWhetherItWasEverOpened) {
  // Neighbours follow the order of this collection, and both ends answer null instead of wrapping
  // round, so callers have to allow for it.
  const auto& collection = Config().biomeDataCollection;
  const BiomeData& first = *collection.front().Get();
  const BiomeData& second = *collection[1].Get();
  EXPECT_EQ(first.GetPreviousBiomeData(), nullptr);
  EXPECT_EQ(first.GetNextBiomeData(), &second);
  EXPECT_EQ(second.GetPreviousBiomeData(), &first);
  EXPECT_EQ(collection.back()->GetNextBiomeData(), nullptr);

  const BiomeData& desert = *Config().desertBiome.Get();
  // The record is removed to begin from a biome the save knows nothing of. The question must then
  // read without inserting, as indexing the map would add an entry.
  SaveData::Instance().biomeSaveDatas.erase(desert.id);
  EXPECT_FALSE(desert.HasBiomeUnlockedBefore());
  EXPECT_FALSE(SaveData::Instance().biomeSaveDatas.contains(desert.id)) << "asking makes no record";
  BiomeController::Instance()->UnlockBiome(desert);
  // The unlock is undone, but the history that HasBiomeUnlockedBefore reads is kept.
  BiomeController::Instance()->ResetBiomes();
  EXPECT_FALSE(BiomeController::IsBiomeUnlocked(desert));
  EXPECT_TRUE(desert.HasBiomeUnlockedBefore()) << "a reset does not undo having been there";
}

TEST_F(BiomeProgressTest, ASavesUpgradeSkillGivesTheBiomeItsUpgradedButtonInThatSave) {
  const BiomeData& desert = *Config().desertBiome.Get();
  ASSERT_TRUE(desert.hasBiomeUpgrade);
  ASSERT_TRUE(desert.buttonPrefabForUpgrade.IsSet());
  // Were both pictures the same, the checks below could not tell the upgraded button from the
  // plain one.
  ASSERT_NE(desert.buttonPrefabForUpgrade.Name(), desert.biomeIcon.Name());
  // A save of its own, apart from the running game's: the button has to follow the save passed in,
  // while IsUpgraded asks the running one.
  SaveData other;
  EXPECT_EQ(desert.GetBiomeButtonPrefabForSave(other).Name(), desert.biomeIcon.Name());
  other.skillTreeSkillSaveDatas[desert.skillEntityForBiomeUpgrade->id].level = 1;
  EXPECT_EQ(desert.GetBiomeButtonPrefabForSave(other).Name(), desert.buttonPrefabForUpgrade.Name());
  EXPECT_FALSE(desert.IsUpgraded()) << "the running game's own save has no such skill";
}

TEST_F(BiomeProgressTest, TheCatalogueIsSortedIntoGroupsAndASeasonalBlockStandsUnderItsSeasons) {
  BiomeController& biomes = *BiomeController::Instance();
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  // Groups hold pointers into the catalogue, so a block is found by identity and a copy of it
  // would not be.
  const auto in = [](const std::vector<const BlockData*>& group, const BlockData* block) {
    return std::ranges::find(group, block) != group.end();
  };
  const BlockData* dirt = blocks.dirt.Get();
  const BlockData* mythical = blocks.FragmentsOfFire.Get();
  const BlockData* soul = blocks.RududozeSoul.Get();
  ASSERT_TRUE(mythical->isMythicalBlock);
  ASSERT_TRUE(soul->isBossSoul);
  // Lookup with at() throws for a biome without a group, so the test fails there instead of
  // quietly adding an empty one.
  EXPECT_TRUE(in(biomes.BlockBiomeAffiliationDict.at(dirt->biomeDataAffinity.Get()), dirt));
  EXPECT_TRUE(in(biomes.MythicalBlocks, mythical));
  EXPECT_TRUE(in(biomes.SoulBlocks, soul));
  EXPECT_FALSE(in(biomes.BlockBiomeAffiliationDict.at(dirt->biomeDataAffinity.Get()), soul));

  // A special block of a season stands only under its season; a hidden one is kept apart.
  BlockData& special = *const_cast<BlockData*>(blocks.specialBlocks.front());
  const SeasonEntity* winter = SeasonEntity::WinterSeasonEntity();
  special.IsSeasonal = true;
  special.seasonEntities = {ContentRef<SeasonEntity>(winter->id)};
  BlockData& hidden = *const_cast<BlockData*>(dirt);
  hidden.ShouldHideInInventory = true;
  // The groups were already filled at start-up, so this has to rebuild them: had it only added,
  // dirt would still be found under its biome and the special block among the special ones.
  biomes.AssignBiomeAffiliations();
  EXPECT_FALSE(in(biomes.SpecialBlocks, &special));
  EXPECT_TRUE(in(biomes.SeasonalBlocks, &special));
  EXPECT_TRUE(in(biomes.EventBlocks.at(winter), &special));
  EXPECT_TRUE(in(biomes.HiddenBlocks, dirt));
  EXPECT_FALSE(in(biomes.BlockBiomeAffiliationDict.at(dirt->biomeDataAffinity.Get()), dirt));
}

TEST_F(BiomeProgressTest, TheBlockInventoryShowsAnOpenBiomeAndAnyWhoseBlocksAreHeldButNeverASeasonalOne) {
  const BiomeData& plains = *Config().plainsBiome.Get();
  const BiomeData& desert = *Config().desertBiome.Get();
  const BiomeData* lair = BiomeData::RududozeLair();
  ASSERT_TRUE(BiomeController::IsBiomeSpecialNonCannon(*lair));
  // Every biome asked for here must have an entry with at least one block: at() throws without the
  // entry, and front() needs the block.
  const auto firstBlockOf = [](const BiomeData& biome) {
    return BlockManagerData::Instance()->allBiomeBlockDictionary.at(&biome).front();
  };
  EXPECT_TRUE(plains.CanShowSectionInUI()) << "open, though nothing of it is held";
  EXPECT_FALSE(desert.CanShowSectionInUI());
  EXPECT_FALSE(lair->CanShowSectionInUI());
  // One block each is enough to show both sections, and neither biome is unlocked by it.
  GameData::AddBlockToInventory(*firstBlockOf(desert), 1);
  GameData::AddBlockToInventory(*firstBlockOf(*lair), 1);
  EXPECT_TRUE(desert.CanShowSectionInUI()) << "a block of a locked biome is held";
  EXPECT_TRUE(lair->CanShowSectionInUI());
  // A copy is made seasonal, so the catalogue's desert stays usable for the checks that follow.
  BiomeData seasonal = desert;
  seasonal.IsSeasonalBiome = true;
  EXPECT_FALSE(seasonal.CanShowSectionInUI());

  // A seasonal block of the biome counts only in one of its seasons.
  BlockData& held = *const_cast<BlockData*>(firstBlockOf(desert));
  held.IsSeasonal = true;
  held.seasonEntities = {ContentRef<SeasonEntity>(SeasonEntity::WinterSeasonEntity()->id)};
  EXPECT_FALSE(BiomeController::HasBlocksFromBiome(desert));
  EventController::CreateSingleton();
  // Only the running season changes between the two answers; the block and the amount held stay
  // the same.
  EventController::Instance()->ACTIVE_SEASON = SeasonEntity::WinterSeasonEntity();
  EXPECT_TRUE(BiomeController::HasBlocksFromBiome(desert));
  EXPECT_TRUE(BiomeController::HasBlocksFromList({&held}));
  // The home biome is open but its first block is not held: the list is judged by what the player
  // has, not by what is unlocked.
  EXPECT_FALSE(BiomeController::HasBlocksFromList({firstBlockOf(plains)}));
}

}  // namespace
