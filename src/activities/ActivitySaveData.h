#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Archive.h"
#include "mining/BlockSaveData.h"

// The saved state of furnaces, the garden, the block-sync store and VorOre.

/// A furnace boost; the names are shown to the player.
ENUM(FurnaceBoostLevel, int32_t, None, x2, x3, x4, x8, x10)

/// Where a garden pot stands.
ENUM(PotState, int32_t, ForSale, ReadyToPlant, NeedsTilling, NeedsWater, ReadyToPick, Growing)

/// Kinds of VorOre; 0 to 3 are score tiers.
ENUM(VorOreRarity, int32_t, Cute, Rare, Epic, Legendary, Pearlscent, CheddaringCheesemonger, AccursedBookkeeper, GOOD,
     Shiny, Strong, Ultra, Stronger, Ender, Gatekeeper, Void)

/// An order of a number of crafts of one block.
struct FurnaceOperationSaveData {
  std::string furnaceBlockID;
  bool IsActive = false;
  int64_t CraftQueueTotalSize = 0;
  int64_t RemainingBlocksToCraft = 0;
  /// Seconds.
  float RemainingCraftTime = 0;
  float furnaceDiscountPercent = 0;
  float TotalBlockCraftTime = 0;
  /// The current craft's full seconds after boost and speed.
  float BoostedCraftTime = 0;

  void Describe(Archive& archive) {
    archive("furnaceBlockID", furnaceBlockID);
    archive("IsActive", IsActive);
    archive("CraftQueueTotalSize", CraftQueueTotalSize);
    archive("RemainingBlocksToCraft", RemainingBlocksToCraft);
    archive("RemainingCraftTime", RemainingCraftTime);
    archive("furnaceDiscountPercent", furnaceDiscountPercent);
    archive("TotalBlockCraftTime", TotalBlockCraftTime);
    archive("BoostedCraftTime", BoostedCraftTime);
  }
};

/// One auto slot of a furnace.
struct FurnacePrioritySlotSaveData {
  std::string slotID;
  /// Empty when the slot is empty.
  std::string blockID;
  bool specificAmount = false;
  int32_t amount = 0;

  void Describe(Archive& archive) {
    archive("slotID", slotID);
    archive("blockID", blockID);
    archive("specificAmount", specificAmount);
    archive("amount", amount);
  }
};

/// One furnace, in `SaveData.furnaceSaveDatas`.
struct FurnaceSaveData {
  std::string furnaceID;
  /// None while idle.
  std::unique_ptr<FurnaceOperationSaveData> furnaceOperationSaveData;
  std::string selectedBlockDataID;
  bool hasBoost = false;
  int32_t furnaceBoostTime = 0;
  FurnaceBoostLevel furnaceBoostLevel = FurnaceBoostLevel::None;
  bool autoSmelt = false;
  OrderedMap<std::string, FurnacePrioritySlotSaveData> furnacePrioritySlotSaveDatas;
  OrderedMap<std::string, double> partialIngredientDictionary;

  void Describe(Archive& archive) {
    archive("furnaceID", furnaceID);
    archive("furnaceOperationSaveData", furnaceOperationSaveData);
    archive("selectedBlockDataID", selectedBlockDataID);
    archive("hasBoost", hasBoost);
    archive("furnaceBoostTime", furnaceBoostTime);
    archive("furnaceBoostLevel", furnaceBoostLevel);
    archive("autoSmelt", autoSmelt);
    archive("furnacePrioritySlotSaveDatas", furnacePrioritySlotSaveDatas);
    archive("partialIngredientDictionary", partialIngredientDictionary);
  }
};

/// One garden pot.
struct GardenPotState {
  int32_t potId = 0;
  bool isPlanted = false;
  /// Old id, read only from old saves.
  BlockIndex blockIndex = BlockIndex::Dirt;
  std::string blockDataID;
  int32_t secondsLeftOfLevel = 0;
  int32_t currentLevelState = 0;
  PotState currentState = PotState::ForSale;
  bool isUnlocked = false;

  void Describe(Archive& archive) {
    archive("potId", potId);
    archive("isPlanted", isPlanted);
    archive("blockIndex", blockIndex);
    archive("blockDataID", blockDataID);
    archive("secondsLeftOfLevel", secondsLeftOfLevel);
    archive("currentLevelState", currentLevelState);
    archive("currentState", currentState);
    archive("isUnlocked", isUnlocked);
  }
};

/// The block-sync store.
struct PickSyncSaveData {
  /// Blocks counted toward the chest, despite the name.
  double pickSyncPicks = 0;
  double pickSinkBlocksLeft = 50;
  int32_t pickSinkFreeRefills = 0;
  /// Unix seconds; 0 = never.
  int64_t pickSinkLastBlockEmpty = 0;

  void Describe(Archive& archive) {
    archive("pickSyncPicks", pickSyncPicks);
    archive("pickSinkBlocksLeft", pickSinkBlocksLeft);
    archive("pickSinkFreeRefills", pickSinkFreeRefills);
    archive("pickSinkLastBlockEmpty", pickSinkLastBlockEmpty);
  }
};
