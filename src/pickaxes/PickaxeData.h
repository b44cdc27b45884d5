#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "engine/core/Tracked.h"
#include "engine/data/Enum.h"
#include "foundation/FEntity.h"
#include "foundation/Rarity.h"

class AchievementEntity;
class Archive;
class BiomeData;
class BlockData;
class SeasonEntity;
struct PickaxeSaveData;

/// A pickaxe's power: the object that the pickaxe spawns and that acts when the power meter fires.
struct PickaxePowerData {
  /// Every pickaxe fires the default power unless its content names another.
  std::string id = "OnFire";
  bool hasPickaxePowerPrefab = true;
  /// The template of the power object.
  std::string pickaxePowerPrefab = "Prefabs/PickaxePowers/OnFire";
  /// The power object hangs under the pickaxe's model rather than its pivot.
  bool spawnUnderRenderer = false;

  void Describe(Archive& archive);
};

/// A pickaxe: what it costs, how hard it hits, and how it looks at each level.
class PickaxeData : public FEntity {
 public:
  static constexpr std::string_view PICKAXE_PREFIX = "PICKAXES/";
  std::string_view LOC_PREFIX() const override { return PICKAXE_PREFIX; }
  bool GenerateEnumShortcuts() const override { return true; }

  /// The pickaxe's record in the save; with `createIfNotFound` a locked one is added when there is none. The save's
  /// records keep their addresses, and a reload replaces the save, so the record is looked up on every call.
  PickaxeSaveData* GetPickaxeSaveData(bool createIfNotFound) const;
  /// The saved level; 0 (locked) without a record.
  int32_t CurrentLevel() const;
  /// The top level of every pickaxe: the prestige level plus one.
  static int32_t maxLevel();
  /// The picture of a level from 1 up; none past the end of the list.
  const Picture* GetSpriteForLevel(int32_t level, bool useSpecialTexture) const;
  /// Through the pickaxe controller; creator pickaxes are never locked.
  virtual bool IsLocked() const;
  /// The name's term: "PICKAXES/" and the id, or the locked name while locked when the pickaxe has one.
  std::string pickaxeTitleTerm() const;
  /// The price while the pickaxe's season runs when it has a price of its own then; else the authored one.
  const BlockData* currencyBlock() const;
  int32_t blockCost() const;
  /// What a level costs: the upgrade block when it has its own, else the price.
  const BlockData* upgradeBlock() const;
  int32_t blockUpgradeCost() const;
  /// How to get the pickaxe while it is locked, in the player's words, by the first way that fits: its own text, a
  /// prestige biome still out of reach, a biome still locked, its season, a boss's soul, chests, the store. Empty when
  /// none fits.
  std::string lockedInfoTranslated() const;
  /// Grants the pickaxe's own unlock achievement, and the one for owning every core pickaxe once all are unlocked.
  void CheckForAchievementUnlock() const;

  bool isCustomPickaxe = false;
  /// The template of the pickaxe's object in the scene; the wiring gives a themed pickaxe its own.
  std::string pickaxePrefab = "Prefabs/Pickaxe";
  /// The effect scripts the wiring puts on the pickaxe's object and on its power object, by name.
  std::vector<std::string> effectScripts, powerScripts;
  /// The picture at levels 1, 2, ... (levels above nine wrap around).
  std::vector<Picture> pickaxeLevelSprites;
  bool hasSpecialTexture = false;
  std::vector<Picture> pickaxeGUILevelSprites;
  bool hasAlternativeNameWhenLocked = false;
  TermKey pickaxeTitleLockTerm;
  bool hasCustomLockedInfoTerm = false;
  TermKey customLockedInfoTerm;
  bool canDropInChests = false;
  /// Only a look: it borrows the stats of the best owned pickaxe.
  bool isVanity = false;
  bool isPurchasable = false;
  bool isComingSoon = false;
  /// Damage per hit at the top level.
  double baseDamage = 1;
  ContentRef<BiomeData> biomeAffinity;
  int32_t pickMultiplier = 1;
  Rarity pickaxeRarity = Rarity::Common;
  /// Critical rating added per crit step, and at step 0; a rating r is a chance of r / (r + 100).
  float critChanceScalar = 0;
  float critChance = 0;
  bool isSeasonal = false;
  ContentRef<SeasonEntity> seasonEntity;
  bool hasDifferentBlockCostDuringSeason = false;
  ContentRef<BlockData> seasonCurrencyBlockData;
  int32_t seasonBlockCost = 0;
  bool isBossPickaxe = false;
  std::string designerName;
  bool isHidden = false;
  int32_t strRank = 0;
  bool hasDifferentUpgradeCurrency = false;
  ContentRef<BlockData> upgradeBlockData;
  int32_t blockUpgradeCostBase = 0;
  /// The purchase block; the runic block means runic dust.
  ContentRef<BlockData> currencyBlockData;
  int32_t blockCostBase = 0;
  int32_t dropTier = 0;
  int32_t sortOrderIndex = 0;
  PickaxePowerData pickaxePowerData;
  bool hasDifferentPowerDuringSeason = false;
  PickaxePowerData pickaxePowerDataForSeason;
  bool hasAchievementForUnlockingPickaxe = false;
  ContentRef<AchievementEntity> pickaxeUnlockAchievement;
  bool hasAchievementToReveal = false;
  ContentRef<AchievementEntity> revealAchievement;

  void Describe(Archive& archive);

  // The named accessors, one for each entry of the tables.
#include "content/PickaxeDataAccessors.inc"
};

/// A pickaxe drawn by the player in the pickaxe creator.
class CustomPickaxeData : public PickaxeData {
 public:
  bool IsLocked() const override { return false; }
};
