#pragma once

#include <string>
#include <vector>

#include "content/ContentRef.h"
#include "engine/data/OrderedMap.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class AscensionBlockData;
class BiomeData;
class BlockData;

/// Every block and the blocks that code names.
class BlockManagerData : public ScriptableSingleton<BlockManagerData> {
 public:
  /// Crack overlays, the first for an unhurt block.
  std::vector<Picture> blockCrackSprites;
  /// The template of the low-quality break burst.
  std::string BlockSpriteExplosionParticleSystemPrefab;
  std::vector<ContentRef<BlockData>> blockDataCollection;
  ContentRef<AscensionBlockData> ascensionBlockData;
  /// Derived from the collection when the configuration loads.
  std::vector<const BlockData*> soulBlocks, specialBlocks, mythicalBlocks, seasonalBlocks;
  /// Each biome's ordinary blocks (no souls, special or mythical blocks), for every biome of the chain.
  OrderedMap<const BiomeData*, std::vector<const BlockData*>> allBiomeBlockDictionary;

  ContentRef<BlockData> pumpkin, dirt, oak, clay, glass, snow, Ice, Iron, Lapis, Bedrock, Gold, Gravel, Obsidian,
      Glowstone, Sponge, Pearl, Dandelion, Orchid, Cheese, Granite, DawnStone, DuskStone, endStone, DilutedWaste,
      NuclearWaste, Book, MagicalBook, CursedBook, EnchantedBook, hydrogen, TimeStone, SandClock, ClockGear,
      ChronosBook, ChronosBookRare, ClockSpring, structBlock, nullBlock, enumStoneBlock, staticBlock, plasmaBlock,
      starCoreBlock, sunstoneBlock, artifactDust, Runic, enderPearl, FragmentsOfFrost, FragmentsOfIron,
      FragmentsOfPearls, FragmentsOfFire, FragmentsOfChaos, StrengthOfIron, FableOfPearls, BlowsOfFire, EmeraldsOfChaos,
      TearsOfFrost, Carrot, GoldenCoin, Clover, GardenToken, gardenCash, WalnutSeeds, TulipSeeds, VenusFlyTrapSeeds,
      SunflowerSeeds, PeashooterSeeds, BambooSeeds, PeonySeeds, Scroll, ScrollPiece, SpookyCandyFinal, SpookyCandyB,
      SpookyCandyC, SpookyCandy, MashedPotatoes, Cherry, TurkeySlice, Pecan, Peach, Leaf, PieCrust, ShinyToy, RizoreToy,
      LegendaryToy, DurableToy, PapaDovuzBadge, StockingStuffers, Twigs, VorOrePiece, WinterJoy, WinterCandy, CaveToy,
      ForestToy, VorOreToy, TundraToy, VolcanoToy, BossRushRibbon, SandsOfTime, MysteryOfTime, ChampionOfTimeTrophy,
      FishCoin, NetherAquaticFishToken, RosePetalZeal, RosePetalDisdain, RosePetalAmour, EnchantArrow, Bowtie,
      PartyHorn, Balloon, Confetti, PinataStick, Sparkler, PaperSoul, ChronosSoul, VEZESoul, BunnySoul, FrankPieSoul,
      BoleMoleSoul, RiptideSoul, GorgSoul, LarkspinSoul, RududozeSoul, SonoSoul, WitchSoul, Gunpowder, Tumbleweed,
      Starfishshard, Asteroidshard;

  void Describe(Archive& archive);

  /// Sorts the collection, in place, by `OrderRank`; every reader of the collection sees that order.
  void SortByOrderRank();
  /// Fills the derived lists from the collection.
  void PopulateBlockData();

 protected:
  void OnInit() override { PopulateBlockData(); }
};
