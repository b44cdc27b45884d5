/*
 * Ties the chest definitions to the player's save and answers lookups over them. A slot's
 * definition holds only its rules, while its changing state sits in a save record found by the
 * slot's id, so a const slot can still alter the save. The chest lookups walk one shared list in
 * order and return the first match or null, which makes the order of that list decide between
 * chests that fit equally. A separate check throws on sale data that cannot be used.
 */
#include "chests_bosses/chests/ChestManagerData.h"

#include "chests_bosses/ChestEntity.h"
#include "engine/data/Archive.h"
#include "engine/data/DataError.h"
#include "events/SeasonEntity.h"
#include "save/SaveData.h"

// Returns a pointer into the save itself, so what a caller changes through it changes the stored
// record. Null comes back only when the slot has no record and `createIfNotFound` is false.
ChestSlotSaveData* ChestSlotEntity::GetChestSlotSaveData(bool createIfNotFound) const {
  auto& records = SaveData::Instance().chestSlotSaveDatas;
  const bool openByRule = isFreeSlot || unlockedByDefault;
  if (auto found = records.find(id); found != records.end()) {
    // Brings an older record into line when the slot is open by rule. It only ever unlocks: a slot
    // without either flag keeps the state it was saved with.
    if (openByRule) found->second.isUnlocked = true;
    return &found->second;
  }
  if (!createIfNotFound) return nullptr;
  ChestSlotSaveData record;
  record.slotID = id;
  record.isUnlocked = openByRule;
  return &records.emplace(id, record).first->second;
}

void ChestSlotEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("isFreeSlot", isFreeSlot);
  archive("unlockedByDefault", unlockedByDefault);
}

ChestEntity* ChestManagerData::GetChestReplacementForSeason(const SeasonEntity* season,
                                                            const ChestEntity* replaced) const {
  for (const auto& ref : chestEntities) {
    ChestEntity* chest = ref.Get();
    if (chest && chest->isSeasonal && chest->seasonEntity.Get() == season && chest->hasChestToReplaceDuringSeason &&
        chest->chestEntityToReplace.Get() == replaced)
      return chest;
  }
  return nullptr;
}

ChestEntity* ChestManagerData::GetChestForSeasonalDiscover(const SeasonEntity* season) const {
  // Without this, a null season would match a seasonal chest whose own season reference resolves
  // to null.
  if (!season) return nullptr;
  for (const auto& ref : chestEntities) {
    ChestEntity* chest = ref.Get();
    if (chest && chest->canBeDiscovered && chest->isSeasonal && chest->seasonEntity.Get() == season) return chest;
  }
  return nullptr;
}

ChestEntity* ChestManagerData::GetChestEntityForOldEnum(ChestSize chestSize) const {
  for (const auto& ref : chestEntities) {
    ChestEntity* chest = ref.Get();
    // The flag is tested first because `chestSizeEnum` counts only for chests that declare an old
    // size.
    if (chest && chest->hasOldEnumForCompatibility && chest->chestSizeEnum == chestSize) return chest;
  }
  return nullptr;
}

void ChestManagerData::Describe(Archive& archive) {
  archive("freeChestEntities", freeChestEntities);
  archive("chestEntities", chestEntities);
  archive("chestSlotEntities", chestSlotEntities);
  archive("freeChestEntity", freeChestEntity);
  archive("ironChestEntity", ironChestEntity);
  archive("silverChestEntity", silverChestEntity);
  archive("goldChestEntity", goldChestEntity);
  archive("goldPremiumChestEntity", goldPremiumChestEntity);
  archive("diamondChestEntity", diamondChestEntity);
  archive("diamondPremiumChestEntity", diamondPremiumChestEntity);
  archive("superMagicalPremiumChestEntity", superMagicalPremiumChestEntity);
  archive("enderChestEntity", enderChestEntity);
  archive("enderspecialChestEntity", enderspecialChestEntity);
  archive("zellcodeChestEntity", zellcodeChestEntity);
  archive("tutorialChestEntity", tutorialChestEntity);
  archive("preabilitytutorialChestEntity", preabilitytutorialChestEntity);
  archive("bossrushWinningChestEntity", bossrushWinningChestEntity);
  archive("pickaxeChestEntity", pickaxeChestEntity);
  archive("pickSyncChestEntity", pickSyncChestEntity);
  archive("pumpkinChestEntity", pumpkinChestEntity);
  archive("firstChestSlot", firstChestSlot);
  archive("secondChestSlot", secondChestSlot);
  archive("thirdChestSlot", thirdChestSlot);
  archive("fourthChestSlot", fourthChestSlot);
  archive("freeFirstChestSlot", freeFirstChestSlot);
  archive("giftPicksItems", giftPicksItems);
  archive("giftOfPicksTwentyFour", giftOfPicksTwentyFour);
  archive("chestsOnSale", chestsOnSale);
  archive("defaultRunicCost", defaultRunicCost);
}

void ChestManagerData::CheckChestsOnSale() const {
  // The lowest price that passes is 1; 0 and negative numbers throw.
  if (defaultRunicCost < 1) {
    throw DataError("ChestManagerData.json: defaultRunicCost: " + std::to_string(defaultRunicCost) + " is no price");
  }
  for (const ContentRef<ChestEntity>& ref : chestsOnSale) {
    const ChestEntity* chest = ref.Get();
    // With no chest to ask, the message takes the id from the reference. The first bad entry ends
    // the check, and an empty list passes.
    if (!chest) throw DataError("ChestManagerData.json: chestsOnSale: there is no chest \"" + ref.Id() + "\"");
    if (!chest->isIAPChest) {
      throw DataError("ChestManagerData.json: chestsOnSale: " + chest->id + " is no chest for sale");
    }
  }
}
