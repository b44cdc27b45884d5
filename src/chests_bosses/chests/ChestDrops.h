#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/data/Enum.h"
#include "progression/artifacts/ArtifactData.h"

class Ability;
class BiomeData;
class BlockData;
class ChestEntity;
class GiftPicksItem;
class PPSItem;
class PickaxeData;
struct ChestBlockDrops;
struct ChestDropData;
struct ChestSeasonalGearDropData;

/// The reward types of a chest roll.
ENUM(DropType, int32_t, Block, RareBlock, PPSItem, Pickaxe, Treasure, Ability, Artifact, Runic, SpecificBlock,
     SeasonalItem, SeasonalSpecial, SeasonalTimer, SkillPoints, EnderPearls, Mythical, ItemDefinition)

/// What the winter VorOre builder keeps beside the chest rolls.
struct VororeDropData {
  /// The advert (or the subscriber's bonus) may clear the builder's wait after the current build: once a wait, set
  /// again when the wait runs out or a chest ends it.
  static inline bool canWatchSnowAd = true;
};

/// The contents of one chest. One instance serves the whole game (`Shared`, also reached as `GameBalance::ChestDef`):
/// every opening rolls it anew, the payout pays it at once, and the opening scene then shows it and empties it as it
/// goes.
///
/// A roll goes through the reward types in a random order; each adds its reward or nothing. A chest that ends up
/// empty gives the day's gift of picks.
class ChestDrops {
 public:
  const ChestEntity* chestEntity = nullptr;
  /// Replaces the chest's own table; cleared before every chest opening.
  const ChestDropData* overrideDropData = nullptr;

  std::vector<const BlockData*> generatedBlocks;
  /// The quantity of each stack, at the same index.
  std::vector<int32_t> blockQuantity;
  const PPSItem* companionPPSItem = nullptr;
  int32_t companionAmount = 0;
  const PPSItem* genChestTreasure = nullptr;
  /// No roll sets these two; they are paid and shown when something else does.
  const PPSItem* genSeasonalItem = nullptr;
  const PPSItem* genSeasonalTreasure = nullptr;
  int32_t genEggBundleCount = 0;
  /// The VorOre builder's wait is over.
  bool resetPapaDovuzTimer = false;
  PickaxeData* genPickaxe = nullptr;
  std::vector<Ability*> generatedAbilityEntities;
  /// The cards of each ability, at the same index.
  std::vector<int32_t> abilityQuantity;
  std::optional<int32_t> runicDrop;
  std::optional<int32_t> skillPointsDrop;
  std::optional<int32_t> enderPearlDrop;
  std::vector<ArtifactData> generatedArtifacts;
  /// The seasonal gear picked; one of each is paid.
  std::vector<const ChestSeasonalGearDropData*> specificSeasonalGearDrops;
  /// Gifts of picks: the chest's own, or the day's gift for a chest that would be empty.
  std::vector<GiftPicksItem*> itemDefinitions;

  /// The one instance every chest opening rolls into.
  static ChestDrops& Shared();

  /// Rolls one chest into this object, from cleared results.
  void CalculateRolls(const ChestEntity& chest);
  const ChestDropData& GetDropData() const;
  bool IsIAP() const;
  /// A free chest, or the code chest, without an override table: only then do the free-chest bonuses apply.
  bool IsFree() const;
  /// The reward entries left to show.
  int32_t numGenereatedItems() const;
  void Clear();
  /// The rare chest blocks of the plains and of every biome up to `biome`, as the daily rewards choose gems.
  static std::vector<const BlockData*> RareBlocks_UpToBiome(const BiomeData* biome);

 private:
  void RollType(DropType type);
  void rollBlocks();
  void rollMythicalBlocks();
  void rollPPSItem();
  void rollPickAxe();
  void rollAbility();
  void rollRunic();
  void rollSkillPoints();
  void rollEnder();
  void RollArtifacts();
  void rollTreasure();
  void rollSeasonalItems();
  void rollEggBundles();
  void rollSeasonalTimer();
  void rollGiftOfPicks();
  void AddAbilityCards(Ability* ability, int32_t cards);
  void KeepNewAbilities();

  // Block stacks.
  void UpdateBlockLists();
  const BiomeData* TopBiome() const;
  /// The first ender chest ever: the record counts it before the roll.
  bool IsFirstEnderChest() const;
  std::vector<const BlockData*> Less(std::vector<const BlockData*> blocks,
                                     const std::vector<const BlockData*>& placed) const;
  const BlockData* GenCommonBlock(const std::vector<const BlockData*>& placed) const;
  const BlockData* GenRareBlock(const std::vector<const BlockData*>& placed) const;
  std::vector<const BlockData*> RareBlocks_UpTo(const BiomeData* biome) const;
  /// The biome that a block from ahead comes from: mostly the next one to unlock, else the top one; none at the end.
  const BiomeData* GenFutureBiome() const;
  const BlockData* GenFutureRareBlock(const std::vector<const BlockData*>& placed) const;
  const BlockData* GenFutureCommonBlock(const std::vector<const BlockData*>& placed) const;
  /// Fills places with blocks of the biomes ahead, as the table asks.
  void AddFutureBlocks(std::vector<const BlockData*>& placed, int32_t places) const;
  /// The `count` places of the blocks the table names: drawn by weight, or with "give all" its first entries in a
  /// random order.
  std::vector<const BlockData*> PlaceSpecificBlocks(const ChestDropData& table, int32_t count) const;
  /// The spooky candy a chest gives in place of `drawn`: the other kind when it gave this one last time.
  static const BlockData* AlternateSpookyCandy(const BlockData* drawn);
  /// How many of a named block a stack holds: its own range (the top excluded), and the boss-drop stat for a soul.
  static int32_t SpecificQuantity(const ChestBlockDrops& entry);
  void GenBlockQuantities();

  std::unordered_map<const BiomeData*, std::vector<const BlockData*>> BiomeCommonBlockDict, BiomeRareBlockDict;
};
