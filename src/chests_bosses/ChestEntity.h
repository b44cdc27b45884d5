#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chests_bosses/ChestSaveData.h"
#include "content/ContentRef.h"
#include "engine/data/Enum.h"
#include "foundation/FEntity.h"

class Archive;
class BlockData;
class PPSItem;
class SeasonEntity;

/// The word a drop list shows for how likely a reward is; None hides the line.
ENUM(UIDropChance, int32_t, None, Low, Mid, Mid2, High, Highest)

/// One block that a chest can give by name.
struct ChestBlockDrops {
  ContentRef<BlockData> blockData;
  int32_t weight = 1;
  int32_t dropNumberMin = 1;
  int32_t dropNumberMax = 1;

  void Describe(Archive& archive);
};

/// One seasonal gear item that a chest can give.
struct ChestSeasonalGearDropData {
  ContentRef<PPSItem> itemEnum;
  int32_t weight = 0;
  int32_t minDrop = 1;
  int32_t maxDrop = 1;

  void Describe(Archive& archive);
};

/// What a chest holds: how many stacks of what, and the chances of the rarer things. Chances are fractions.
struct ChestDropData {
  ContentRef<SeasonEntity> seasonEntity;
  bool seasonOverride = false;
  bool dropTierOverride = false;
  bool pickaxeFeatureChest = false;
  bool RESTRICT_DROPS = false;
  int32_t MAX_DROPS = 100;
  int32_t DROP_TIER_MIN = 0, DROP_TIER_MAX = 0;
  /// Seconds to unlock in a slot.
  int32_t UNLOCK_DURATION = 7200;
  int32_t BLOCK_DROP_MIN = 0, BLOCK_DROP_MAX = 0;
  int32_t BLOCK_FUTURE_COMMON_NUM = 0, BLOCK_FUTURE_RARE_NUM = 0, BLOCK_FUTURE_RARE_ROLL_NUM = 0,
          BLOCK_FUTURE_COMMON_ROLL_NUM = 0, BLOCK_RARE_NUM = 0, BLOCK_RARE_ROLL_NUM = 0;
  double FUTURE_COMMON_CHANCE = 0, FUTURE_RARE_CHANCE = 0, REMAINING_RARE = 0;
  int32_t BLOCK_COMMON_MIN = 0, BLOCK_COMMON_MAX = 0, BLOCK_RARE_MIN = 0, BLOCK_RARE_MAX = 0;
  int32_t BLOCK_FUTURE_COMMON_MIN = 0, BLOCK_FUTURE_COMMON_MAX = 0, BLOCK_FUTURE_RARE_MIN = 0,
          BLOCK_FUTURE_RARE_MAX = 0;
  double PPS_CHANCE = 0, MTH_BLOCK_CHANCE = 0;
  int32_t MTH_BLOCK_COUNT = 1;
  double UPGRADE_CHANCE = 0, PICKAXE_CHANCE = 0;
  ContentRef<BlockData> SPECIFIC_BLOCKDATA_DISPLAY;
  int32_t SPECIFIC_BLOCK_MIN = 0, SPECIFIC_BLOCK_MAX = 0;
  std::vector<ChestBlockDrops> SPECIFIC_BLOCK_DATA;
  bool SPECIFIC_BLOCKS_GIVE_ALL = false;
  int32_t SEASONAL_GEAR_MIN = 0, SEASONAL_GEAR_MAX = 0;
  std::vector<ChestSeasonalGearDropData> SEASONAL_GEAR_DATA;
  /// Egg bundles, the maximum excluded, and the chance of any.
  int32_t SEASONAL_EGG_MIN = 0, SEASONAL_EGG_MAX = 0;
  double SEASONAL_EGG_CHANCE = 0;
  /// In winter, the chance that the chest ends the VorOre builder's wait.
  double SEASONAL_TIMER_RESET_CHANGE = 0;
  double ARTIFACT_CHANCE = 0;
  int32_t ARTIFACT_ROLLS = 0, ARTIFACT_MIN_NUM = 0, ARTIFACT_POWER_MIN = 0, ARTIFACT_POWER_MAX = 0;
  double ABILITY_CHANCE = 0;
  int32_t ABILITY_NUM_MIN = 0, ABILITY_NUM_MAX = 0, ABILITY_MIN = 0, ABILITY_MAX = 0;
  /// Rolls of a Common, Rare, Epic and Legendary ability that always happen.
  int32_t T1_ABILITY_DROP_GUARANTEE = 0, T2_ABILITY_DROP_GUARENTEE = 0, T3_ABILITY_DROP_GUARENTEE = 0,
          T4_ABILITY_DROP_GUARENTEE = 0;
  /// How often each rarity comes in an open ability roll.
  int32_t T1_ABILITY_WEIGHT = 0, T2_ABILITY_WEIGHT = 0, T3_ABILITY_WEIGHT = 0, T4_ABILITY_WEIGHT = 0;
  int32_t SKILL_POINTS_MIN = 0, SKILL_POINTS_MAX = 0;
  double ENDER_PEARLS_CHANCE = 0;
  int32_t ENDER_PEARLS_MIN = 0, ENDER_PEARLS_MAX = 0;
  UIDropChance ABILITY_UI_CHANCE = UIDropChance::None, ARTIFACT_UI_CHANCE = UIDropChance::None,
               PICKAXE_UI_CHANCE = UIDropChance::None, SPECIFIC_UI_CHANCE = UIDropChance::None,
               SEASONAL_UI_CHANCE = UIDropChance::None, SEASONAL_SPECIAL_UI_CHANCE = UIDropChance::None,
               RUNIC_UI_CHANCE = UIDropChance::None, MYTH_UI_CHANCE = UIDropChance::None;
  float giftOfPicksChance = 0;

  void Describe(Archive& archive);
};

/// A kind of chest: how it is found or bought, and what it holds.
class ChestEntity : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "CHEST_OPEN/"; }

  Picture chestSprite;
  /// Tint of the effect when one is found, "#rrggbb".
  std::string flavorColor;
  bool canBeDiscovered = false;
  bool isIAPChest = false;
  /// Runic dust price; below 1 means 400.
  int32_t runicCostAmount = 0;
  bool isBossChest = false;
  bool isFreeChest = false;
  bool isSpecialChest = false;
  bool canDropRunic = false;
  bool canBeShownInDiscoveryWheel = false;
  bool isSeasonal = false;
  ContentRef<SeasonEntity> seasonEntity;
  bool hasChestToReplaceDuringSeason = false;
  ContentRef<ChestEntity> chestEntityToReplace;
  ChestDropData chestDropData;
  bool hasLargeChestVersion = false;
  ContentRef<ChestEntity> largeChestEntity;
  bool hasTierUpgrade = false;
  ContentRef<ChestEntity> tierNext;
  /// The kind answers to the old chest number `chestSizeEnum` of older saves, rewards and codes.
  bool hasOldEnumForCompatibility = false;
  ChestSize chestSizeEnum = ChestSize::iron;

  std::string DescKey() const;
  std::string ShortNameKey() const;
  /// The kind's open count; made with 0 when asked and missing, else none.
  ChestSaveData* GetChestSaveData(bool createIfNotFound) const;
  /// Queues the chest `amount` times and asks the queue to open them, one after another.
  void Award(int64_t amount) override;

  void Describe(Archive& archive);
};
