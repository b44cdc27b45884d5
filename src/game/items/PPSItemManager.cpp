/*
 * Builds an in-memory index over the item definitions and their saved records, and changes levels
 * in those records. `Setup` makes one model per definition, files pointers to it in the lists and
 * maps, and then links the models into equipment chains; the lookups read the result. The static
 * methods work on `SaveData` directly and find definitions by id, so they do not go through the
 * index. Level gains made here pass through `IncrementItem`, which also refreshes the income.
 */
#include "game/items/PPSItemManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/Sounds.h"
#include "events/SeasonEntity.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "game/PPSItemManagerData.h"
#include "game/PPSItemSaveData.h"
#include "game/store/GearStoreItem.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "presentation/audio/AudioManager.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"

// The order matters: old pointers are dropped first, then items are indexed, then chains are
// built, because chain members are found through `ppsItemDictionary`. The ender list comes last,
// as it copies a finished tag list.
void PPSItemManager::Setup() {
  models.clear();
  chains.clear();
  ppsItemDictionary.clear();
  ppsItemsTagDictionary.clear();
  biomePPSItemDictionary.clear();
  for (auto* list :
       {&allPPSItems, &allArmorItems, &allWeaponItems, &allSeasonalItems, &bossRankItems, &bossPPSItems,
        &storePowerUpItems, &mythicalPPSItems, &companionPPSItems, &rareKeys, &legacyRelics, &chestTreasures,
        &chestRareTreasures, &seasonalItems, &seasonalTreasures, &biomeItems, &enderItems}) {
    list->clear();
  }
  ppsEquipmentModels.clear();

  for (const auto& biome : BiomeManagerData::Instance()->biomeDataCollection) {
    // Indexing the map creates an empty list, so a biome without items still has an entry.
    if (biome.Get()) biomePPSItemDictionary[biome.Get()];
  }
  for (const auto& ref : PPSItemManagerData::Instance()->ppsItemCollection) {
    const PPSItem* item = ref.Get();
    if (!item) continue;
    // Passing true asks for the record to be created when there is none, so the model has one to
    // point at. `models` is a deque, whose elements stay in place as more are appended; the
    // addresses taken below depend on that.
    PPSItemModel& model = models.emplace_back(PPSItemModel{item->GetPPSItemSaveData(true), item, nullptr});
    allPPSItems.push_back(&model);
    ppsItemDictionary[item] = &model;
    if (!item->ppsItemCategory.empty()) ppsItemsTagDictionary[item->ppsItemCategory].push_back(&model);
    // These tests are independent of each other and of the chain of kinds further down, so one
    // item can be in several of these lists and in one of the kinds as well.
    if (item->isArmor) allArmorItems.push_back(&model);
    if (item->isWeapon) allWeaponItems.push_back(&model);
    if (item->IsSeasonal && !item->isBossItem && !item->isStorePowerUp) allSeasonalItems.push_back(&model);
    // The lists by season are narrower than the general ones: a treasure needs `isPercentBoost` to
    // be filed here, while `seasonalTreasures` below takes it without.
    if (const SeasonEntity* season = item->IsSeasonal ? item->seasonEntity.Get() : nullptr) {
      if (item->isSeasonalTreasure && item->isPercentBoost) {
        seasonalTreasuresBySeason[season].push_back(&model);
      } else if (item->isSeasonalItem && !item->isBossItem && !item->isStorePowerUp) {
        seasonalItemsBySeason[season].push_back(&model);
      }
    }

    // The first flag that matches decides the kind, so the order of the tests is a rule. An item
    // marked both as a boss item and as seasonal goes to `bossPPSItems` and never reaches the
    // seasonal tests.
    if (item->isBossRank) {
      bossRankItems.push_back(&model);
    } else if (item->isBossItem) {
      bossPPSItems.push_back(&model);
    } else if (item->isStorePowerUp) {
      storePowerUpItems.push_back(&model);
    } else if (item->isMythicalItem) {
      mythicalPPSItems.push_back(&model);
    } else if (item->isCompanion) {
      companionPPSItems.push_back(&model);
    } else if (item->isRareKey) {
      rareKeys.push_back(&model);
    } else if (item->isLegacyRelic) {
      legacyRelics.push_back(&model);
    } else if (item->isChestTreasure) {
      chestTreasures.push_back(&model);
      // A rare chest treasure is in both chest lists, so reading the two together would count it
      // twice.
      if (item->isRareChestTreasure) chestRareTreasures.push_back(&model);
    } else if (item->IsSeasonal && item->isSeasonalItem) {
      seasonalItems.push_back(&model);
    } else if (item->IsSeasonal && item->isSeasonalTreasure) {
      seasonalTreasures.push_back(&model);
    } else if (item->isBiomeItem) {
      biomeItems.push_back(&model);
      // A biome item without a biome stays in `biomeItems` but cannot be found by biome.
      if (item->biomeData.Get()) biomePPSItemDictionary[item->biomeData.Get()].push_back(&model);
    }
  }
  for (const auto& ref : PPSEquipmentManagerData::Instance()->ppsEquipmentDataCollection) {
    const PPSEquipmentData* data = ref.Get();
    if (!data) continue;
    PPSEquipmentModel& chain = chains.emplace_back(PPSEquipmentModel{data, {}});
    for (const auto& member : data->ppsEquipments) {
      const auto found = ppsItemDictionary.find(member.Get());
      // A member that is not in the item collection has no model and is left out, so a chain here
      // can be shorter than its definition. An item listed in two chains is put in both, but its
      // parent is the later one.
      if (found == ppsItemDictionary.end()) continue;
      found->second->parentPPSEquipment = &chain;
      chain.ppsEquipments.push_back(found->second);
    }
    ppsEquipmentModels.push_back(&chain);
  }
  if (const auto ender = ppsItemsTagDictionary.find("ender"); ender != ppsItemsTagDictionary.end()) {
    enderItems = ender->second;
  }
}

void PPSItemManager::Init() {
  if (BiomeController::IsAlive()) {
    Event<const BiomeData&, bool>& unlocked = BiomeController::Instance()->OnBiomeUnlock;
    // Removing before adding keeps one subscription when `Init` runs again, so a biome unlock does
    // not grant the prestige levels twice.
    unlocked -= &PPSItemManager::CheckForPrestigeGearUpdates;
    unlocked += &PPSItemManager::CheckForPrestigeGearUpdates;
  }
  for (const auto& ref : PPSItemManagerData::Instance()->ppsItemCollection) {
    // Called for its effect: the result is dropped, and true has a missing record created.
    if (ref.Get()) ref->GetPPSItemSaveData(true);
  }
}

PPSItem* PPSItemManager::GetPPSItemForId(const std::string& id) {
  // Exact ids only: the content registry's own lookup ignores case.
  PPSItem* item = FEntityManager::Get<PPSItem>(id);
  return item && item->id == id ? item : nullptr;
}

bool PPSItemManager::IsPPSItemUnlocked(const std::string& id) {
  const PPSItem* item = GetPPSItemForId(id);
  return item && item->GetLevel() > 0;
}

PPSItemModel* PPSItemManager::ModelFor(const PPSItem& item) {
  const auto found = ppsItemDictionary.find(&item);
  return found == ppsItemDictionary.end() ? nullptr : found->second;
}

const std::vector<PPSItemModel*>* PPSItemManager::GetPPSItemsForTag(const std::string& tag) const {
  const auto found = ppsItemsTagDictionary.find(tag);
  return found == ppsItemsTagDictionary.end() ? nullptr : &found->second;
}

const std::vector<PPSItemModel*>& PPSItemManager::GetAllPPSItemsForBiome(const BiomeData& biome) const {
  // The method returns a reference, so an unknown biome needs an empty list that outlives the
  // call.
  static const std::vector<PPSItemModel*> none;
  const auto found = biomePPSItemDictionary.find(&biome);
  return found == biomePPSItemDictionary.end() ? none : found->second;
}

void PPSItemManager::IncrementItem(const PPSItem& item, int32_t level, bool shouldPlayPurchaseAudio) {
  auto& records = SaveData::Instance().ppsItems;
  // `level` is an amount to add, not a target. The record is changed before anything else because
  // the income, the achievement check and the ascension registration follow from the new level.
  auto [entry, added] = records.try_emplace(item.id);
  entry->second.itemId = item.id;
  entry->second.level += level;
  if (GameData::IsAlive()) GameData::Instance()->updatePPS();
  if (shouldPlayPurchaseAudio && item.audioToPlayWhenPurchased.IsSet()) {
    const std::string& sound = item.audioToPlayWhenPurchased.Name();
    if (Sounds::Has(sound)) AudioManager::Play(Sounds::Clip(sound), 0);
  }
  item.CheckForAchievementUnlock();
  if (item.IsAscensionItem) AscensionController::RegisterAscensionPPSItemPurchase(item);
}

void PPSItemManager::ResetForAscension() {
  for (auto& [id, record] : SaveData::Instance().ppsItems) {
    const PPSItem* item = GetPPSItemForId(id);
    // Only the level is reset; the record stays in the map with its other fields.
    if (item && item->CanResetForAscension()) record.level = 0;
  }
}

void PPSItemManager::CheckForPrestigeGearUpdates(const BiomeData& biomeData, bool isFirstUnlockBiome) {
  if (!isFirstUnlockBiome || PrestigeController::Level() < 5 || !biomeData.IsPrestigeBiome) return;
  // Two passes are needed: this one only reads the records, while `IncrementItem` in the second
  // may insert new ones, which must not happen during a walk over the same map.
  std::unordered_map<std::string, int32_t> lowestPerChain;
  for (const auto& [id, record] : SaveData::Instance().ppsItems) {
    const PPSItem* item = GetPPSItemForId(id);
    // Only gear outside prestige biomes counts, so levels granted here do not feed later grants.
    // An item without a record is not seen and does not pull the chain's lowest level to 0.
    if (!item || !item->biomeData.Get() || item->biomeData->IsPrestigeBiome || !item->isArmorOrWeapon()) continue;
    auto [entry, added] = lowestPerChain.try_emplace(item->parentPPSEquipment.Id(), record.level);
    if (!added) entry->second = std::min(entry->second, record.level);
  }
  for (const auto& chainRef : PPSEquipmentManagerData::Instance()->ppsEquipmentDataCollection) {
    if (!chainRef.Get()) continue;
    const auto lowest = lowestPerChain.find(chainRef->id);
    if (lowest == lowestPerChain.end()) continue;
    for (const auto& member : chainRef->ppsEquipments) {
      if (!member.Get() || member->biomeData.Get() != &biomeData) continue;
      // With saved levels 9, 7 and 8 in a chain and a biome that requires prestige 5, the lowest
      // is 7 and the gear gains 7 - 5 - 1 = 1 level. A lowest of 4 would give -2, which is raised
      // to 0; the call then still creates the record.
      IncrementItem(*member.Get(), std::max(0, lowest->second - biomeData.PrestigeRequiredToUnlock - 1), false);
    }
  }
}

void PPSItemManager::RecalculateDropChance(ItemType type, const PPSItem* item, double& chance, double base) {
  if (!item || (type != ItemType::SeasonalItem && type != ItemType::Companion)) return;
  const PPSItemSaveData* saved = item->GetPPSItemSaveData(false);
  if (!saved || saved->level < 1) return;
  // Each level found makes the next one rarer.
  const double p = std::exp(-0.05 * saved->level - 5.3);
  // At level 1 the chance is e^-5.35, about 0.0047, and at level 10 it is e^-5.8, about 0.0030. A
  // result above `base` is written as 0, not cut down to `base`.
  chance = p >= 0 && p <= base ? p : 0;
}

std::vector<PPSItemModel*> PPSItemManager::GetSeasonalItemsForSeason(const SeasonEntity* season) const {
  const auto found = seasonalItemsBySeason.find(season);
  return found == seasonalItemsBySeason.end() ? std::vector<PPSItemModel*>() : found->second;
}

std::vector<PPSItemModel*> PPSItemManager::GetSeasonalTreasurePPSItems(const SeasonEntity* season) const {
  const auto found = seasonalTreasuresBySeason.find(season);
  return found == seasonalTreasuresBySeason.end() ? std::vector<PPSItemModel*>() : found->second;
}
