#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "engine/core/Tracked.h"
#include "engine/data/Enum.h"
#include "foundation/FEntity.h"
#include "game/Struts.h"
#include "mining/BlockSaveData.h"

class Archive;

class AchievementEntity;
class BiomeData;
class BlockData;
class PPSEquipmentData;
class SeasonEntity;
class SkillEntity;
struct ItemCost;
struct PPSEquipmentModel;
struct PPSItemSaveData;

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
  /// The base price in `blockDataCost`: the first-time price while none is owned, when the item has one.
  virtual int32_t GetBlockCost() const;

  /// Whether an ascension takes it back to level 0: true for gear, biome items, power-ups and untyped items.
  virtual bool CanResetForAscension() const;

  /// The item's record in `SaveData.ppsItems`; with `createIfNotFound` a missing one is added at level 0, else none
  /// is given. A limited item's level is clamped into [0, `levelLimit`] in the record itself.
  PPSItemSaveData* GetPPSItemSaveData(bool createIfNotFound) const;
  /// The saved level; 0 without a record, which this never creates.
  int32_t GetLevel() const;
  /// The prestige its biome asks for when that is a prestige biome, else 0.
  int32_t GetOffSetOfBiomeUnlock() const;
  /// The offset of its biome plus the saved level: how far along the prestige road this copy stands.
  int32_t GetTier() const;
  /// The price, or none for an item that is not bought with blocks.
  std::optional<ItemCost> GetItemCost() const;
  bool HasMaxedOutForPrestige() const;
  /// Unlocks the purchase achievement when the item asks for one and its condition holds.
  void CheckForAchievementUnlock() const;
  /// Whether the store may sell another level now; `record` stands for the item's own when given.
  bool IsAvailableToPurchase(const PPSItemSaveData* record = nullptr) const;

  bool isArmorOrWeapon() const { return isWeapon || isArmor; }
  /// Nothing in the game calls it yet.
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
  /// Which companion, for its strength; read only when `isCompanion`.
  PPSCompanion companion = PPSCompanion::Chicken;
  bool isChestTreasure = false;
  /// Which treasure, for its strength; read only when `isChestTreasure`.
  ChestTreasure chestTreasure = ChestTreasure::Book;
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
  /// Buying a diverging item records the player's stance toward the Rududoze; only the first choice counts.
  bool isDivergingAscensionItem = false;
  RududozeState rududozeStateToInfluence = RududozeState::None;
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

/// An item paired with its saved record for the life of a scene. The record is the one in the save, never a copy.
struct PPSItemModel {
  PPSItemSaveData* ppsItemSaveData = nullptr;
  const PPSItem* ppsItem = nullptr;
  /// The chain the item belongs to, or none.
  PPSEquipmentModel* parentPPSEquipment = nullptr;

  int32_t GetTier() const;
  bool IsAvailableToPurchase() const { return ppsItem->IsAvailableToPurchase(ppsItemSaveData); }
  /// The share of PPS the owned levels add, as a fraction; 0 for items that add flat PPS.
  /// Nothing in the game calls it yet.
  float GetPPSPercentValueOfOwned() const;
};

/// An equipment chain at run time: the models of its items in the chain's order.
struct PPSEquipmentModel {
  const PPSEquipmentData* ppsEquipmentData = nullptr;
  std::vector<PPSItemModel*> ppsEquipments;

  /// The first available item whose tier is the lowest available; with nothing available the first item while it
  /// is unowned, else none.
  PPSItemModel* GetNextPPSItemAvailable() const;
  /// The owned item of the highest tier, the later one on a tie; the first item when none is owned.
  PPSItemModel* GetHighestUnlockablePPSItemInChain() const;
  int32_t GetTotalAmountOfLevelsUnlocked() const;
  /// The PPS of every owned level; an unowned chain shows what its first item gives.
  float GetTotalAmountOfPPSForUnlocked() const;
};

/// One equipment chain, such as all helmets, bought piece after piece in the chain's order.
class PPSEquipmentData : public FEntity {
 public:
  std::vector<ContentRef<PPSItem>> ppsEquipments;
  /// Its number in old saves, when it had one.
  bool hasOldEnumForCompatibility = false;
  PPSEquipment ppsEquipment = PPSEquipment::Helmet;
  /// The chain stays out of the store and the inventory until this skill is unlocked.
  bool isGatedBySkillEntity = false;
  ContentRef<SkillEntity> skillEntityToUnlockFirst;

  void Describe(Archive& archive);
};
