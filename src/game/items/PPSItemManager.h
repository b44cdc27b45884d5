#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/SingletonBehaviour.h"
#include "game/PPSItem.h"

class BiomeData;
class SeasonEntity;
enum class ItemType : int32_t;

/// The scene's index of every idle-income item: each item paired with its saved record, the equipment chains, and
/// the lists by kind that the PPS sum, the gear store, the inventory and the chests read. It also awards levels
/// outside a store purchase. `Setup` builds it once per scene from the save in force, so models never outlive the
/// records they point at.
class PPSItemManager : public SingletonBehaviour<PPSItemManager> {
 public:
  /// Builds the models, the lists and the chains. Called once by the main scene's start, before the others.
  void Setup();
  /// Makes sure every item has a record. Called later in the same start, before the store rows are built.
  void Init();

  /// The definition of an exact id, or none.
  static PPSItem* GetPPSItemForId(const std::string& id);
  /// Whether the item of the id has a level; false for an unknown id.
  /// Nothing in the game calls it yet.
  static bool IsPPSItemUnlocked(const std::string& id);
  PPSItemModel* ModelFor(const PPSItem& item);
  /// The items with the tag, or none when no item has it.
  /// Nothing in the game calls it yet.
  const std::vector<PPSItemModel*>* GetPPSItemsForTag(const std::string& tag) const;
  const std::vector<PPSItemModel*>& GetAllPPSItemsForBiome(const BiomeData& biome) const;

  /// Adds `level` levels (no cap here), creating the record; recomputes PPS, may play the item's sound and checks
  /// its achievement.
  static void IncrementItem(const PPSItem& item, int32_t level, bool shouldPlayPurchaseAudio);
  /// Sets level 0 on every record whose item may be reset in an ascension, as the ascension does. Records of unknown
  /// ids stay.
  static void ResetForAscension();
  /// Sets `chance` from the level of a companion or seasonal item that the player finds: lower with each level, never
  /// above `base`. An item of another type, or not found yet, leaves it as it is.
  static void RecalculateDropChance(ItemType type, const PPSItem* item, double& chance, double base);
  /// On the first unlock of a prestige biome at prestige 5 or more, gives that biome's gear the levels the player
  /// already holds in the same chain elsewhere, less the biome's prestige and one.
  static void CheckForPrestigeGearUpdates(const BiomeData& biomeData, bool isFirstUnlockBiome);

  std::vector<PPSEquipmentModel*> ppsEquipmentModels;
  std::vector<PPSItemModel*> allPPSItems;
  std::vector<PPSItemModel*> allArmorItems, allWeaponItems, allSeasonalItems;
  /// The exclusive kinds: each item is in at most one of these.
  std::vector<PPSItemModel*> bossRankItems, bossPPSItems, storePowerUpItems, mythicalPPSItems, companionPPSItems,
      rareKeys, legacyRelics, chestTreasures, chestRareTreasures, seasonalItems, seasonalTreasures, biomeItems;
  std::vector<PPSItemModel*> enderItems;

  /// A season's seasonal items, and its percent treasures, in authored order; empty for a season without.
  std::vector<PPSItemModel*> GetSeasonalItemsForSeason(const SeasonEntity* season) const;
  std::vector<PPSItemModel*> GetSeasonalTreasurePPSItems(const SeasonEntity* season) const;

 private:
  // The models and chains stay where they are made, so that the lists may point at them.
  std::deque<PPSItemModel> models;
  std::deque<PPSEquipmentModel> chains;
  std::unordered_map<const PPSItem*, PPSItemModel*> ppsItemDictionary;
  std::unordered_map<std::string, std::vector<PPSItemModel*>> ppsItemsTagDictionary;
  std::unordered_map<const BiomeData*, std::vector<PPSItemModel*>> biomePPSItemDictionary;
  std::unordered_map<const SeasonEntity*, std::vector<PPSItemModel*>> seasonalItemsBySeason, seasonalTreasuresBySeason;
};
