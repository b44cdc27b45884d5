/*
 * Answers questions about one pickaxe by combining its authored fields with the save, the prestige
 * level, the running season and the state of its biome. Nothing computed is kept: level, lock,
 * price and texts are worked out afresh on each call, so a reloaded save or a new season shows at
 * once. The price functions feed one another, with the upgrade price falling back on the purchase
 * price, which in turn may be the season's. The locked text reads that same price to tell boss
 * pickaxes from the others.
 */
#include "pickaxes/PickaxeData.h"

#include "engine/data/Archive.h"
#include "engine/data/Terms.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "progression/AchievementEntity.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"

void PickaxePowerData::Describe(Archive& archive) {
  archive("id", id);
  archive("hasPickaxePowerPrefab", hasPickaxePowerPrefab);
  archive("pickaxePowerPrefab", pickaxePowerPrefab);
  archive("spawnUnderRenderer", spawnUnderRenderer);
}

// Ties each authored field to the key it is stored under, so a renamed key no longer matches data
// written under the old one. `effectScripts` and `powerScripts` are not among the keys.
void PickaxeData::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("isCustomPickaxe", isCustomPickaxe);
  archive("pickaxePrefab", pickaxePrefab);
  archive("pickaxeLevelSprites", pickaxeLevelSprites);
  archive("hasSpecialTexture", hasSpecialTexture);
  archive("pickaxeGUILevelSprites", pickaxeGUILevelSprites);
  archive("hasAlternativeNameWhenLocked", hasAlternativeNameWhenLocked);
  archive("pickaxeTitleLockTerm", pickaxeTitleLockTerm);
  archive("hasCustomLockedInfoTerm", hasCustomLockedInfoTerm);
  archive("customLockedInfoTerm", customLockedInfoTerm);
  archive("canDropInChests", canDropInChests);
  archive("isVanity", isVanity);
  archive("isPurchasable", isPurchasable);
  archive("isComingSoon", isComingSoon);
  archive("baseDamage", baseDamage);
  archive("biomeAffinity", biomeAffinity);
  archive("pickMultiplier", pickMultiplier);
  archive("pickaxeRarity", pickaxeRarity);
  archive("critChanceScalar", critChanceScalar);
  archive("critChance", critChance);
  archive("isSeasonal", isSeasonal);
  archive("seasonEntity", seasonEntity);
  archive("hasDifferentBlockCostDuringSeason", hasDifferentBlockCostDuringSeason);
  archive("seasonCurrencyBlockData", seasonCurrencyBlockData);
  archive("seasonBlockCost", seasonBlockCost);
  archive("isBossPickaxe", isBossPickaxe);
  archive("designerName", designerName);
  archive("isHidden", isHidden);
  archive("strRank", strRank);
  archive("hasDifferentUpgradeCurrency", hasDifferentUpgradeCurrency);
  archive("upgradeBlockData", upgradeBlockData);
  archive("blockUpgradeCostBase", blockUpgradeCostBase);
  archive("currencyBlockData", currencyBlockData);
  archive("blockCostBase", blockCostBase);
  archive("dropTier", dropTier);
  archive("sortOrderIndex", sortOrderIndex);
  archive("pickaxePowerData", pickaxePowerData);
  archive("hasDifferentPowerDuringSeason", hasDifferentPowerDuringSeason);
  archive("pickaxePowerDataForSeason", pickaxePowerDataForSeason);
  archive("hasAchievementForUnlockingPickaxe", hasAchievementForUnlockingPickaxe);
  archive("pickaxeUnlockAchievement", pickaxeUnlockAchievement);
  archive("hasAchievementToReveal", hasAchievementToReveal);
  archive("revealAchievement", revealAchievement);
}

// Callers that only want to read pass false, so that asking about a pickaxe leaves the save as it
// was.
PickaxeSaveData* PickaxeData::GetPickaxeSaveData(bool createIfNotFound) const {
  auto& records = SaveData::Instance().pickaxeSaveDatas;
  const auto found = records.find(id);
  if (found != records.end()) return &found->second;
  if (!createIfNotFound) return nullptr;
  // The new record starts at level 0, which means locked, so making it does not grant the pickaxe.
  // The id is written into the record as well as used as its key, and the two must stay equal.
  PickaxeSaveData& made = records[id];
  made.id = id;
  return &made;
}

int32_t PickaxeData::CurrentLevel() const {
  const PickaxeSaveData* record = GetPickaxeSaveData(false);
  return record ? record->level : 0;
}

// At prestige 0 the top level is 1, at prestige 3 it is 4.
int32_t PickaxeData::maxLevel() { return PrestigeController::Level() + 1; }

// Level 1 is index 0. The wrap for high levels is not done here: with nine pictures, level 9 gives
// the last one and level 10 gives null, as does level 0. A caller must fold the level first or
// handle null.
const Picture* PickaxeData::GetSpriteForLevel(int32_t level, bool useSpecialTexture) const {
  const auto& pictures = useSpecialTexture && hasSpecialTexture ? pickaxeGUILevelSprites : pickaxeLevelSprites;
  if (level < 1 || static_cast<size_t>(level - 1) >= pictures.size()) return nullptr;
  return &pictures[static_cast<size_t>(level - 1)];
}

bool PickaxeData::IsLocked() const { return PickaxeController::IsLocked(*this); }

namespace {

// Null when no season runs or the event controller is gone, as can happen during shutdown.
const SeasonEntity* ActiveSeason() {
  return EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
}

std::string Translated(const TermKey& term) { return term.IsSet() ? Terms::Get(term.Name()) : std::string(); }

}  // namespace

// Returns a term, not text, so the caller still has to translate it.
std::string PickaxeData::pickaxeTitleTerm() const {
  if (hasAlternativeNameWhenLocked && pickaxeTitleLockTerm.IsSet() && !PickaxeController::IsUnlocked(*this))
    return pickaxeTitleLockTerm.Name();
  return NameKey();
}

// The season test here and in `blockCost` must stay the same, since one gives the block and the
// other the count. With a base price of 500 of one block and a season price of 50 of another, a
// mismatch would ask for 50 of the wrong block.
const BlockData* PickaxeData::currencyBlock() const {
  const bool seasonPrice = isSeasonal && hasDifferentBlockCostDuringSeason && ActiveSeason() == seasonEntity.Get();
  return seasonPrice ? seasonCurrencyBlockData.Get() : currencyBlockData.Get();
}

int32_t PickaxeData::blockCost() const {
  const bool seasonPrice = isSeasonal && hasDifferentBlockCostDuringSeason && ActiveSeason() == seasonEntity.Get();
  return seasonPrice ? seasonBlockCost : blockCostBase;
}

// One flag picks both the block and the count of an upgrade. Without it, an upgrade follows the
// purchase price, season price included.
const BlockData* PickaxeData::upgradeBlock() const {
  return hasDifferentUpgradeCurrency ? upgradeBlockData.Get() : currencyBlock();
}

int32_t PickaxeData::blockUpgradeCost() const {
  return hasDifferentUpgradeCurrency ? blockUpgradeCostBase : blockCost();
}

// The order of the tests decides the text, since several can hold at once; each return hides every
// later reason.
std::string PickaxeData::lockedInfoTranslated() const {
  if (hasCustomLockedInfoTerm) return Translated(customLockedInfoTerm);
  const PickaxeControllerData* config = PickaxeControllerData::Instance();
  if (!config) return {};
  const BiomeData* biome = biomeAffinity.Get();
  // Asked before the plain lock test, so a prestige biome that is also locked points to a future
  // prestige rather than to unlocking the biome.
  if (biome && biome->IsPrestigeBiome && !biome->CanGetBlocksFromIt())
    return Translated(config->pickaxeInfoTermForFuturePrestige);
  if (biome && !BiomeController::IsBiomeUnlocked(*biome)) return biome->pickaxeLockedInfoTranslated();
  const SeasonEntity* season = seasonEntity.Get();
  // Out of season, neither chests nor the store are mentioned, even when the flags for them are
  // set.
  if (isSeasonal && ActiveSeason() != season) return season ? Translated(season->lockedInfoForPickaxe) : "";
  if (isSeasonal && canDropInChests) return season ? Translated(season->pickaxeInfoForPickaxeFromChests) : "";
  const BlockData* price = currencyBlock();
  // A boss's soul as the price wins over chests: a purchasable pickaxe that costs one and also
  // drops in chests gets the boss text.
  if (isPurchasable && price && price->isBossSoul) return Translated(config->pickaxeInfoTermForBosses);
  if (canDropInChests) {
    return Translated(isPurchasable ? config->pickaxeInfoTermForStoreBoughtOrChest
                                    : config->pickaxeInfoTermForChestDrop);
  }
  if (isPurchasable) return Translated(config->pickaxeInfoTermForStoreBought);
  return {};
}

// Runs on every swap to an unlocked pickaxe, not just the first, so it has to bear being repeated.
void PickaxeData::CheckForAchievementUnlock() const {
  const AchievementEntity* own = pickaxeUnlockAchievement.Get();
  if (hasAchievementForUnlockingPickaxe && own) own->Unlock();
  const AchievementEntity* allCore = AchievementEntity::Achievement_AllCorePickaxe();
  if (!allCore || allCore->IsUnlocked()) return;
  for (const PickaxeData* core : {GoldPickaxe(), IronPickaxe(), StonePickaxe(), DiamondPickaxe(), RubyPickaxe()}) {
    // One core pickaxe that is missing or still locked ends the check, so the shared achievement
    // needs all five to exist and be unlocked.
    if (!core || !PickaxeController::IsUnlocked(*core)) return;
  }
  allCore->Unlock();
}
