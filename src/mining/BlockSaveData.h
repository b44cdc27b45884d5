/*
 * Defines the records that keep block counts, biome progress and running biome time limits in the
 * save, along with the old numeric ids. Each record passes its own fields to an archive by name
 * through `Describe`, and holds no game logic. Records refer to blocks and biomes by text id, so
 * the authored definitions stay out of the save. The enums remain so that data written with
 * numbers can still be understood.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Archive.h"
#include "save/FObscured.h"

// The saved state of blocks and biomes.

/// Old numeric block ids, read only from old saves and rewards.
ENUM(BlockIndex, int32_t, Dirt, Wood, Pumpkin, Sand, Cactus, Sandstone, Glass, Ice, Snow, Stone, Gravel, Clay, Coal,
     Iron, Gold, Diamond, Emerald, Lapis, Redstone, Obsidian, Bedrock, Netherrack, Soulsand, Netherbrick, Netherquartz,
     Endstone, Glowstone, Ruby, Redsand, Redsandstone, Hardenedclay, Topaz, Orchid, Coffeebeans, Dandelion, Junglelog,
     Podzol, Jade, Sponge, Coral, Prismarine, Liverock, Pearl, Moonrock, Aluminum, Diorite, Alienooze, Cheese, Meteor,
     Tumbleweed, Starfishshard, Asteroidshard, Gunpowder, WinterCandy, SpookyCandy, Clover, Carrot, Runic, Birchwood,
     Opal, AlienCrystal, CarbonIce, CarbonSnow, MartianSoil, Granite, Rhyolite, Pumice, Andesite, Basalt, MagmaBlock,
     VolcanicQuartz, Cinnabar, Amber, DawnStone, DuskStone, RedMushroom, GreenMushroom, BrownMushroom, CursedEarth,
     Mycelium, AcaciaWood, Amethyst, Purpur, ChorusPlant, ChorusFlower, EndstoneBricks, Enderium, Uranium, OceanSand,
     RedCactus, Thorium, NuclearWaste, Saltpeter, Sapphire, SkyDust, SkyStone, SkyShard, EtherealPlanks, Book,
     CursedBook, SearedBrick, Midori, EnderPearl, CircadianDust, ArtifactDust, DilutedWaste, EnchantedBook, MagicalBook,
     RefinedWaste, SpookyCandyB, SpookyCandyC, SpookyCandyFinal, Cherry, Peach, Pecan, PieCrust, TurkeySlice,
     MashedPotatoes, PieSliceCherry, PieSlicePeach, PieSlicePumpkin, PieSlicePecan, HarvestDinner, Frankenpie,
     HarvestFeast, Leaf, PapaDovuzBadge, StockingStuffers, Twigs, VorOrePiece, WinterJoy, TearsOfFrost, BlowsOfFire,
     StrengthOfIron, FableOfPearls, EmeraldsOfChaos, FragmentsOfFrost, FragmentsOfFire, FragmentsOfIron,
     FragmentsOfPearls, FragmentsOfChaos, RududozeSoul, WitchSoul, GorgSoul, RiptideSoul, BunnySoul, VEZESoul,
     BoleMoleSoul, LarkspinSoul, PaperSoul, ChampionOfTimeTrophy, ChronosSoul, MysteryOfTime, SandsOfTime, SonoSoul,
     PartyHorn, Balloon, Confetti, Sparkler, Present, PinataStick, FrankPieSoul, TundraToy, CaveToy, ForestToy,
     VolcanoToy, ShinyToy, DurableToy, RizoreToy, VorOreToy, LegendaryToy, EnchantArrow, GoldenEnchantArrow, GoldenCoin,
     LuckyCharm, ShamrockStone, YellowStone, RainbowDiamond, GoldenCarrot, FishGold, FishEel, FishShark, FishClown,
     FishPuffer, FishAngel, FishLobster, FishCod, FishJelly, FishBoot, FishTire, FishSquid, FishBlueTang, FishSeahorse,
     FishShrimp, FishAngler, FishMoorishIdol, FishCrab, FishSnail, FishSword, FishMegalodon, FishGoldShark, FishSalmon,
     FishCoin, FishExp, SpookyCandyBar, GoldLuckyCharm, SunStone, Plasma, Sunspot, StarCore, Tritium, QuBit, Hydrogen,
     SandClock, ClockGear, ChronosBook, ChronosBookRare, TimeStone, ClockSpring, Static, Struct, Null, EnumStone,
     BoolBlock, TatteredWing, RocketFuel, ChronosKeyPiece, ChronosKey, Graviton, DysonSpherePart, QuantumChip, Carbon,
     Helium, CircuitBoard, Acorn, BossRushRibbon, CometDust, RosePetalAmour, RosePetalDisdain, RosePetalZeal, BitOff,
     BitOn, CSharp, MarsEmeraldPieces, EnderEssence, WalkerEssence, GardenToken, Honeycomb, VenusFlyTrapSeeds,
     VenusFlyTrapPlant, BambooSeeds, BambooPlant, SunflowerSeeds, SunflowerPlant, TulipSeeds, TulipPlant,
     PeashooterSeeds, PeaShooterPlant, WalnutSeeds, WalnutPlant, PeonySeeds, PeonyPlant, GardenCash, Bowtie, BootFish,
     RedFish, EyelessTunaFish, MagmaEelFish, MagmaFinFish, SkeletonFish, DragonScaleFish, EyeFish, SkullNether,
     GhostFish, RipVanFish, ZombeenFish, TriclipsFish, Fireshark, Scroll, ScrollPiece, NetherAquaticFishToken,
     NetherAquaticFishExperience, AscensionCrystal)

/// Old numeric biome ids.
ENUM(Biomes, int32_t, Plain, Desert, Snow, Cave, Nether, Mesa, Jungle, Ocean, Moon, Mars, Volcano, TwilightForest,
     TheEnd, Wasteland, Sky, VexmoorLair, Lucky, Sun, ChronosLair, TheVoid, DeepCaverns, WarpedWoods, BlightedPlanet)

/// The player's stance toward the Rududoze.
ENUM(RududozeState, int32_t, None, Neutral, Evil, Good)

/// The counts of one block, in `SaveData.blockSaveDatas` under its id. Held masked in memory.
struct BlockSaveData {
  // Text id of the block, repeated inside the record as well as serving as its key.
  std::string id;
  /// In the inventory now.
  FObscuredLong amount;
  /// Ever gained, refunds excluded.
  FObscuredLong total;
  /// Broken on the wall.
  FObscuredLong broken;

  // The three counts move separately, so none can be worked out from the others. Gaining 10,
  // spending 4 and having those 4 refunded leaves `amount` at 10 and `total` at 10, not 14.
  void Describe(Archive& archive) {
    archive("id", id);
    // The masked wrapper itself goes to the archive, so this code never unpacks the count into a
    // plain integer.
    archive("amount", amount);
    archive("total", total);
    archive("broken", broken);
  }
};

/// One biome, in `SaveData.biomeSaveDatas` under its id.
struct BiomeSaveData {
  // Text id of the biome, not a number from `Biomes`.
  std::string id;
  // False does not mean the biome was never open: `unlockedAmount` keeps its count, so use that to
  // ask about the past.
  bool unlocked = false;
  /// Times unlocked or opened for a time limit; never reset.
  int32_t unlockedAmount = 0;
  // Counts entries, which is separate from unlocking: one unlock can be followed by many visits.
  int32_t amountEntered = 0;

  // Both the current state and the lifetime counters are saved, since the flag alone cannot
  // restore how often the biome was opened.
  void Describe(Archive& archive) {
    archive("id", id);
    archive("unlocked", unlocked);
    archive("unlockedAmount", unlockedAmount);
    archive("amountEntered", amountEntered);
  }
};

/// The time limit of a biome that is open for a while, in `SaveData.biomeDurations`.
struct BiomeTimer {
  /// May go below 0 while a transition runs.
  int32_t timeRemainingSeconds = 0;
  // Kept beside the remaining time because the full length cannot be recovered once the countdown
  // has begun: 300 left could belong to a limit of 600 or of 900.
  int32_t timeRemainingTotal = 0;
  /// The old id, for old saves.
  Biomes biome = Biomes::Plain;
  // Names the biome by text id. The numeric field starts as `Plain`, which is a real biome, so its
  // value alone cannot show that no biome was set.
  std::string biomeDataId;

  void Describe(Archive& archive) {
    // Passed on as it stands, without clamping, so a timer saved during a transition can carry a
    // negative value. Code that reads it should not test for exactly 0 to find an expired timer.
    archive("timeRemainingSeconds", timeRemainingSeconds);
    archive("timeRemainingTotal", timeRemainingTotal);
    // `Biomes` lists its entries without explicit values, so their order matters to old saves:
    // inserting or moving one would make an old number point to another biome.
    archive("biome", biome);
    // Both ids are described side by side, and nothing here checks that they agree or fills one
    // from the other.
    archive("biomeDataId", biomeDataId);
  }
};
