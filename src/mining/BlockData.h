#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "engine/core/Tracked.h"
#include "foundation/FEntity.h"
#include "foundation/IntRange.h"

class Archive;
class BiomeData;
class Block;
class BlockData;
class SeasonEntity;

/// One ingredient of a furnace recipe.
struct FurnaceRecipeComponent {
  ContentRef<BlockData> blockData;
  /// Ingredient blocks per craft.
  int32_t number = 1;

  void Describe(Archive& archive);
};

/// One growth stage of a garden plant: its look, and the seconds it takes once watered.
struct GardenPlantLevelState {
  Picture plantSprite;
  int32_t timeInState = 0;

  void Describe(Archive& archive);
};

/// How a garden plant grows and what one pick of it pays in garden cash.
struct GardenPlantConfig {
  std::vector<GardenPlantLevelState> gardenGrowthLevels;
  int32_t CashValue = 0;

  /// The stage's look; none past the last stage.
  const Picture* GetPlantOfLevel(int32_t level) const;
  int32_t TotalTimeSeconds() const;
  void Describe(Archive& archive);
};

/// A block of the wall, or a thing counted like one: currencies, souls, fish, event items, seeds. Counts live in
/// the save and are looked up there on every read (through `GameData`), never kept here, so a reload that replaces
/// the save is always seen; the definition is authored and never changes.
class BlockData : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "BLOCKS/"; }
  bool GenerateEnumShortcuts() const override { return true; }
  /// Puts `amount` of the block into the inventory, as a reward does.
  void Award(int64_t amount) override;

  /// Whether the block inventory lists it: never when hidden, always when not seasonal, and a seasonal block only
  /// while one of its seasons runs.
  bool ShowInInventory() const;
  /// A fresh wall block of this kind, as hard as the biomes' tables make it: the last biome of the collection that
  /// lists it decides. A block that no biome lists has no health and breaks at the first hit.
  std::shared_ptr<Block> GetBlockFromDefaults() const;
  /// Seconds one smelt takes, scaled by the balance's furnace timer and never under a tenth of a second.
  float FurnaceConvertDuration() const;

  /// The inventory and reward icon; its wall tile is the same recipe's tile.
  Picture Icon;
  /// The sounds of digging into it and breaking it.
  SoundName digSound, breakSound;
  /// The template of the block's own effect in front of the wall while it is there (embers, a glow); empty for none.
  std::string BlockWallEffect;
  ContentRef<BiomeData> biomeDataAffinity;
  /// Found only once its biome is upgraded.
  bool isUpgradedBiomeBlock = false;
  /// A prestige takes every one of it away (a seasonal or mythical block never).
  bool dustedOnPrestige = false;
  bool DropsInChest = false;
  bool isRareBlock = false;
  bool IsSeasonal = false;
  std::vector<ContentRef<SeasonEntity>> seasonEntities;
  /// Place in the block list.
  int32_t OrderRank = 0;
  bool isSpecialBlock = false;
  bool isMythicalBlock = false;
  bool isBossSoul = false;
  bool ShouldHideInInventory = false;
  bool HasRecipe = false;
  ContentRef<BiomeData> BiomeDataToShowRecipeOn;
  std::vector<FurnaceRecipeComponent> FurnaceRecipe;
  /// Seconds in the furnace.
  int32_t _furnaceConvertDuration = 0;
  bool IsGardenSeeds = false;
  ContentRef<BlockData> gardenPlant;
  int32_t amountOfSeedsRequiredToPlant = 0;
  bool IsGardenPlant = false;
  GardenPlantConfig gardenPlantConfig;

  void Describe(Archive& archive);

  // The named accessors, one for each entry of the tables.
#include "content/BlockDataAccessors.inc"
};

/// The block that stands for runic dust: a price in it is a price in runic dust, and a reward of it pays runic dust
/// (twice as much for a subscriber) with the runic reward's celebration, rather than filling a block record.
class RunicBlockData : public BlockData {
 public:
  void Award(int64_t amount) override;
};
/// The block that stands for artifact dust.
class ArtifactBlockData : public BlockData {};
/// The ascension crystal, counted apart from other blocks.
class AscensionBlockData : public BlockData {};

/// One row of a biome's block table.
struct BlockConfig {
  ContentRef<BlockData> blockData;
  /// Weight in the normal roll and in the luck roll.
  int32_t blockWeight = 0;
  int32_t blockLuckWeight = 0;
  /// The block's health in this biome.
  int32_t blockHealth = 1;

  void Describe(Archive& archive);
};

/// One entry of a weighted block award.
struct BlockIndexQuantityMap {
  ContentRef<BlockData> blockData;
  /// How many are given: drawn from `Min` up to but not including `Max`.
  IntRange NumberRange{1, 1};
  /// Given besides the weighted pick, and not counted in the weights.
  bool ShouldAlwaysDrop = false;
  int32_t Weight = 0;
  bool SkipMobDropAdder = false;
  bool SkipSnowballDropAdder = false;

  void Describe(Archive& archive);
};
