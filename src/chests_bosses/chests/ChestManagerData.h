#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/ContentRef.h"
#include "foundation/FEntity.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class ChestEntity;
class SeasonEntity;
struct ChestSlotSaveData;
enum class ChestSize : int32_t;

/// One place on the chest bar where a found chest waits for its unlock timer.
class ChestSlotEntity : public FEntity {
 public:
  /// The slot of the free chest, which times by itself and refills at once.
  bool isFreeSlot = false;
  bool unlockedByDefault = false;

  /// The slot's record; made (unlocked when free or unlocked by default) only when asked. A stored locked record of
  /// such a slot reads as unlocked.
  ChestSlotSaveData* GetChestSlotSaveData(bool createIfNotFound) const;

  void Describe(Archive& archive);
};

/// Every chest kind and slot, and the kinds that the rules name.
class ChestManagerData : public ScriptableSingleton<ChestManagerData> {
 public:
  std::vector<ContentRef<ChestEntity>> freeChestEntities;
  std::vector<ContentRef<ChestEntity>> chestEntities;
  /// In bar order.
  std::vector<ContentRef<ChestSlotEntity>> chestSlotEntities;

  ContentRef<ChestEntity> freeChestEntity, ironChestEntity, silverChestEntity, goldChestEntity, goldPremiumChestEntity,
      diamondChestEntity, diamondPremiumChestEntity, superMagicalPremiumChestEntity, enderChestEntity,
      enderspecialChestEntity, zellcodeChestEntity, tutorialChestEntity, preabilitytutorialChestEntity,
      bossrushWinningChestEntity, pickaxeChestEntity, pickSyncChestEntity, pumpkinChestEntity;
  /// Inbox item ids of the gifts of picks, smallest first, and of the day's gift that an empty chest gives.
  std::vector<std::string> giftPicksItems;
  std::string giftOfPicksTwentyFour;
  ContentRef<ChestSlotEntity> firstChestSlot, secondChestSlot, thirdChestSlot, fourthChestSlot, freeFirstChestSlot;
  /// The chests the chest menu sells for runic dust, in the order shown; each must be a chest for sale.
  std::vector<ContentRef<ChestEntity>> chestsOnSale;
  /// The runic dust price of a chest kind that has none of its own; above 0.
  int32_t defaultRunicCost = 0;

  /// The first kind that stands in for `replaced` during `season`; none when there is none.
  ChestEntity* GetChestReplacementForSeason(const SeasonEntity* season, const ChestEntity* replaced) const;
  /// The first kind that answers to the old chest number `chestSize`; none when there is none.
  ChestEntity* GetChestEntityForOldEnum(ChestSize chestSize) const;
  /// The first discoverable kind of `season`; none when there is none.
  ChestEntity* GetChestForSeasonalDiscover(const SeasonEntity* season) const;

  void Describe(Archive& archive);
  /// Throws `DataError`, naming the file, for a chest on sale that does not exist or is not sold, or for a default
  /// price below 1.
  void CheckChestsOnSale() const;

 protected:
  void OnInit() override { CheckChestsOnSale(); }
};
