/*
 * Loads the block collection and the named block references through an archive, then derives the
 * lookup lists from that collection. `Describe` fills only authored fields. `SortByOrderRank`
 * rearranges the collection itself, while `PopulateBlockData` walks it in its current order and
 * sorts blocks into groups by their flags and biome. The groups therefore follow the rank order
 * only when the sort has run before they are filled; a later sort leaves them as they were.
 */
#include "mining/BlockManagerData.h"

#include <algorithm>

#include "engine/data/Archive.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"

// Each key repeats its member's spelling, mixed case included (`Ice` but `snow`), so renaming a
// member should leave its string alone or authored data under the old key no longer matches. The
// soul, special, mythical, seasonal and per-biome lists are absent because `PopulateBlockData`
// rebuilds them.
void BlockManagerData::Describe(Archive& archive) {
  archive("blockCrackSprites", blockCrackSprites);
  archive("BlockSpriteExplosionParticleSystemPrefab", BlockSpriteExplosionParticleSystemPrefab);
  archive("blockDataCollection", blockDataCollection);
  archive("ascensionBlockData", ascensionBlockData);
  // From here on the entries are single references for code that needs one particular block.
  // Naming a block here does not add it to `blockDataCollection`, and the derived lists are built
  // from the collection alone.
  archive("pumpkin", pumpkin);
  archive("dirt", dirt);
  archive("oak", oak);
  archive("clay", clay);
  archive("glass", glass);
  archive("snow", snow);
  archive("Ice", Ice);
  archive("Iron", Iron);
  archive("Lapis", Lapis);
  archive("Bedrock", Bedrock);
  archive("Gold", Gold);
  archive("Gravel", Gravel);
  archive("Obsidian", Obsidian);
  archive("Glowstone", Glowstone);
  archive("Sponge", Sponge);
  archive("Pearl", Pearl);
  archive("Dandelion", Dandelion);
  archive("Orchid", Orchid);
  archive("Cheese", Cheese);
  archive("Granite", Granite);
  archive("DawnStone", DawnStone);
  archive("DuskStone", DuskStone);
  archive("endStone", endStone);
  archive("DilutedWaste", DilutedWaste);
  archive("NuclearWaste", NuclearWaste);
  archive("Book", Book);
  archive("MagicalBook", MagicalBook);
  archive("CursedBook", CursedBook);
  archive("EnchantedBook", EnchantedBook);
  archive("hydrogen", hydrogen);
  archive("TimeStone", TimeStone);
  archive("SandClock", SandClock);
  archive("ClockGear", ClockGear);
  archive("ChronosBook", ChronosBook);
  archive("ChronosBookRare", ChronosBookRare);
  archive("ClockSpring", ClockSpring);
  archive("structBlock", structBlock);
  archive("nullBlock", nullBlock);
  archive("enumStoneBlock", enumStoneBlock);
  archive("staticBlock", staticBlock);
  archive("plasmaBlock", plasmaBlock);
  archive("starCoreBlock", starCoreBlock);
  archive("sunstoneBlock", sunstoneBlock);
  archive("artifactDust", artifactDust);
  archive("Runic", Runic);
  archive("enderPearl", enderPearl);
  archive("FragmentsOfFrost", FragmentsOfFrost);
  archive("FragmentsOfIron", FragmentsOfIron);
  archive("FragmentsOfPearls", FragmentsOfPearls);
  archive("FragmentsOfFire", FragmentsOfFire);
  archive("FragmentsOfChaos", FragmentsOfChaos);
  archive("StrengthOfIron", StrengthOfIron);
  archive("FableOfPearls", FableOfPearls);
  archive("BlowsOfFire", BlowsOfFire);
  archive("EmeraldsOfChaos", EmeraldsOfChaos);
  archive("TearsOfFrost", TearsOfFrost);
  archive("Carrot", Carrot);
  archive("GoldenCoin", GoldenCoin);
  archive("Clover", Clover);
  archive("GardenToken", GardenToken);
  archive("gardenCash", gardenCash);
  archive("WalnutSeeds", WalnutSeeds);
  archive("TulipSeeds", TulipSeeds);
  archive("VenusFlyTrapSeeds", VenusFlyTrapSeeds);
  archive("SunflowerSeeds", SunflowerSeeds);
  archive("PeashooterSeeds", PeashooterSeeds);
  archive("BambooSeeds", BambooSeeds);
  archive("PeonySeeds", PeonySeeds);
  archive("Scroll", Scroll);
  archive("ScrollPiece", ScrollPiece);
  archive("SpookyCandyFinal", SpookyCandyFinal);
  archive("SpookyCandyB", SpookyCandyB);
  archive("SpookyCandyC", SpookyCandyC);
  archive("SpookyCandy", SpookyCandy);
  archive("MashedPotatoes", MashedPotatoes);
  archive("Cherry", Cherry);
  archive("TurkeySlice", TurkeySlice);
  archive("Pecan", Pecan);
  archive("Peach", Peach);
  archive("Leaf", Leaf);
  archive("PieCrust", PieCrust);
  archive("ShinyToy", ShinyToy);
  archive("RizoreToy", RizoreToy);
  archive("LegendaryToy", LegendaryToy);
  archive("DurableToy", DurableToy);
  archive("PapaDovuzBadge", PapaDovuzBadge);
  archive("StockingStuffers", StockingStuffers);
  archive("Twigs", Twigs);
  archive("VorOrePiece", VorOrePiece);
  archive("WinterJoy", WinterJoy);
  archive("WinterCandy", WinterCandy);
  archive("CaveToy", CaveToy);
  archive("ForestToy", ForestToy);
  archive("VorOreToy", VorOreToy);
  archive("TundraToy", TundraToy);
  archive("VolcanoToy", VolcanoToy);
  archive("BossRushRibbon", BossRushRibbon);
  archive("SandsOfTime", SandsOfTime);
  archive("MysteryOfTime", MysteryOfTime);
  archive("ChampionOfTimeTrophy", ChampionOfTimeTrophy);
  archive("FishCoin", FishCoin);
  archive("NetherAquaticFishToken", NetherAquaticFishToken);
  archive("RosePetalZeal", RosePetalZeal);
  archive("RosePetalDisdain", RosePetalDisdain);
  archive("RosePetalAmour", RosePetalAmour);
  archive("EnchantArrow", EnchantArrow);
  archive("Bowtie", Bowtie);
  archive("PartyHorn", PartyHorn);
  archive("Balloon", Balloon);
  archive("Confetti", Confetti);
  archive("PinataStick", PinataStick);
  archive("Sparkler", Sparkler);
  archive("PaperSoul", PaperSoul);
  archive("ChronosSoul", ChronosSoul);
  archive("VEZESoul", VEZESoul);
  archive("BunnySoul", BunnySoul);
  archive("FrankPieSoul", FrankPieSoul);
  archive("BoleMoleSoul", BoleMoleSoul);
  archive("RiptideSoul", RiptideSoul);
  archive("GorgSoul", GorgSoul);
  archive("LarkspinSoul", LarkspinSoul);
  archive("RududozeSoul", RududozeSoul);
  archive("SonoSoul", SonoSoul);
  archive("WitchSoul", WitchSoul);
  archive("Gunpowder", Gunpowder);
  archive("Tumbleweed", Tumbleweed);
  archive("Starfishshard", Starfishshard);
  archive("Asteroidshard", Asteroidshard);
}

// Sorts pairs of rank and old position, then rebuilds the collection from the positions. Ranks 5,
// 0, 5 give the keys (0,1), (5,0), (5,2), so the old entries 1, 0, 2 follow each other.
void BlockManagerData::SortByOrderRank() {
  // Ties keep the order the blocks were authored in: the place in the list is the last key.
  std::vector<std::pair<int32_t, size_t>> keys;
  for (size_t index = 0; index < blockDataCollection.size(); ++index) {
    const BlockData* block = blockDataCollection[index].Get();
    // A reference that resolves to nothing stays in the collection and sorts as rank 0, after any
    // negative rank.
    keys.emplace_back(block ? block->OrderRank : 0, index);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<ContentRef<BlockData>> sorted;
  sorted.reserve(keys.size());
  // The positions in the keys refer to the old order, so the collection must stay untouched until
  // this loop ends.
  for (const auto& [rank, index] : keys) sorted.push_back(blockDataCollection[index]);
  // Replaces the vector's contents, so iterators and references to its former elements no longer
  // hold.
  blockDataCollection = std::move(sorted);
}

// Starts from empty lists, so a second call rebuilds them rather than adding each block twice. The
// lists hold plain pointers and own nothing: the definitions must outlive them.
void BlockManagerData::PopulateBlockData() {
  soulBlocks.clear();
  specialBlocks.clear();
  mythicalBlocks.clear();
  seasonalBlocks.clear();
  allBiomeBlockDictionary.clear();
  if (const BiomeManagerData* biomes = BiomeManagerData::Instance()) {
    // Indexing alone creates the entry, so a biome without ordinary blocks still has an empty list
    // to find.
    for (const ContentRef<BiomeData>& biome : biomes->biomeDataCollection) allBiomeBlockDictionary[biome.Get()];
  }
  for (const ContentRef<BlockData>& ref : blockDataCollection) {
    const BlockData* block = ref.Get();
    if (!block) continue;
    // A soul never enters a biome's list, even when it has a biome affinity.
    if (block->isBossSoul) {
      soulBlocks.push_back(block);
    } else if (!block->isMythicalBlock && !block->isSpecialBlock) {
      // A block without a biome is left out here; a biome outside the biome collection gets its
      // entry on its first block.
      if (const BiomeData* biome = block->biomeDataAffinity.Get()) allBiomeBlockDictionary[biome].push_back(block);
    }
    // These three tests stand apart from the branch above and from each other, so one block can
    // land in several lists. A special seasonal block goes into both of those lists and no
    // biome's, while an ordinary seasonal one is listed under its biome and as seasonal.
    if (block->isSpecialBlock) specialBlocks.push_back(block);
    if (block->isMythicalBlock) mythicalBlocks.push_back(block);
    if (block->IsSeasonal) seasonalBlocks.push_back(block);
  }
}
