#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "engine/core/Tracked.h"
#include "engine/data/Enum.h"
#include "foundation/FEntity.h"

class Archive;

class AchievementEntity;
class BiomeData;
class BlockData;
class PPSEquipmentData;
class SeasonEntity;
class SkillEntity;

/// The store's power-ups; the numbers stand in old saves.
ENUM(StorePowerups, int32_t, CooldownRefresh = 0, InstantMob = 1, LeafFall = 2, GiftOfPicks = 3)

/// An item that earns picks per second while owned: gear, tools, biome items, companions, treasures and the rest.
/// Its level lives in the save; the definition is authored and never changes.
class PPSItem : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "ITEMS/"; }
  bool GenerateEnumShortcuts() const override { return true; }

  /// PPS of one level; items that work otherwise say so in their own class.
  virtual double GetPPSItemValueForLevel(int32_t level) const;
  virtual bool ShowInStore() const { return true; }
  /// The base price in `blockDataCost`.
  virtual int32_t GetBlockCost() const { return blockCost; }

  /// Whether an ascension takes it back to level 0: true for gear, biome items, power-ups and untyped items.
  virtual bool CanResetForAscension() const;

  bool isArmorOrWeapon() const { return isWeapon || isArmor; }
  bool hasItemCostOrNotArmor() const { return hasItemCost && !isArmorOrWeapon(); }

  bool hasBiomeAssociation = false;
  ContentRef<BiomeData> biomeData;
  /// The gear store always lists this item first.
  bool isTutorialItem = false;
  bool hasLimitedLevels = false;
  int32_t levelLimit = 0;
  bool hasItemCost = false;
  ContentRef<BlockData> blockDataCost;
  int32_t blockCost = 0;
  bool shouldUseStoreDiscount = false;
  bool hasFirstTimeItemCostOverride = false;
  ContentRef<BlockData> firstTimeBlockDataCost;
  int32_t firstTimeBlockCost = 0;
  /// Buying it also awards runic dust.
  bool doesAwardRunic = false;
  bool shouldHideInInventory = false;
  bool shouldDropInChests = false;
  bool hasShortEventBlockCost = false;
  int32_t blockCostShortEvent = 0;
  bool isArmor = false;
  bool isWeapon = false;
  bool isBiomeItem = false;
  /// Only such biome items count for the block-sync store.
  bool isNormalBlockBasedItem = true;
  bool showAlwaysForBiomeItem = false;
  bool isBossItem = false;
  bool isMythicalItem = false;
  bool mythicalRequiresPrestigePerLevel = false;
  bool isStorePowerUp = false;
  StorePowerups storePowerUp = StorePowerups::CooldownRefresh;
  bool isBossRank = false;
  /// The boss of a boss rank, by its name.
  std::string bossRankType;
  bool isCompanion = false;
  bool isChestTreasure = false;
  bool isRareChestTreasure = false;
  bool isRareKey = false;
  bool isLegacyRelic = false;
  ContentRef<SkillEntity> skillEntityToBoost;
  /// The term of the material word shown in the item's name.
  TermKey gearTierTerm;
  ContentRef<PPSEquipmentData> parentPPSEquipment;
  Picture itemSprite;
  Picture glowSprite;
  /// PPS per level.
  float itemDamage = 0;
  /// The item adds a share of PPS instead of flat PPS.
  bool isPercentBoost = false;
  /// Share per level: 0.05 is 5 %.
  float percentPPSBoost = 0;
  bool IsAscensionItem = false;
  bool isDivergingAscensionItem = false;
  bool IsSeasonal = false;
  ContentRef<SeasonEntity> seasonEntity;
  bool isSeasonalTreasure = false;
  bool isSeasonalItem = false;
  bool hasAchievementForPurchasingItem = false;
  ContentRef<AchievementEntity> achievementEntity;
  bool achievementRequiresMaxOutOfPPSItemLevelForPrestige = false;
  bool hasPopupText = false;
  TermKey popupDescriptionTerm;
  bool hasAscensionLevelRequirement = false;
  int32_t ascensionLevelRequirement = 0;
  SoundName audioToPlayWhenPurchased;
  /// A free tag that groups items; "ender" marks the ender items.
  std::string ppsItemCategory;

  void Describe(Archive& archive);

  // The named accessors, one for each entry of the tables.
#include "content/PPSItemAccessors.inc"
};

/// One equipment chain, such as all helmets, bought piece after piece in the chain's order.
class PPSEquipmentData : public FEntity {
 public:
  std::vector<ContentRef<PPSItem>> ppsEquipments;
  /// The chain stays out of the store and the inventory until this skill is unlocked.
  bool isGatedBySkillEntity = false;
  ContentRef<SkillEntity> skillEntityToUnlockFirst;

  void Describe(Archive& archive);
};
