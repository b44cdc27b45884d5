/*
 * Gathers the gear store's rows from the item manager's lists and keeps them current. A build
 * replaces the whole list and numbers its rows; the shown list is then filtered and sorted from
 * it, with those numbers as the last tie-break. Unlocking or upgrading a biome updates the
 * existing rows in place, while a prestige or an ascension builds them anew. `ShownRows` hands out
 * plain pointers, and a rebuild drops the manager's hold on the rows, so a caller that keeps one
 * across a rebuild must share its ownership.
 */
#include "game/store/GearStoreManager.h"

#include <algorithm>

#include "game/items/PPSItemManager.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "progression/SkillEntity.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/skills/SkillController.h"

void GearStoreManager::InitGearData() {
  std::vector<std::shared_ptr<GearStoreItem>> rows;
  // Without a live item manager nothing is gathered, and the swap at the end leaves the list empty
  // rather than keeping the old rows.
  if (PPSItemManager::IsAlive()) {
    Ref<PPSItemManager> items = PPSItemManager::Instance();
    for (PPSEquipmentModel* chain : items->ppsEquipmentModels) {
      const PPSEquipmentData& data = *chain->ppsEquipmentData;
      const SkillEntity* gate = data.skillEntityToUnlockFirst.Get();
      // A gated chain whose gate resolves to no skill counts as locked. `RefreshState` only
      // updates rows that exist, so a chain left out here can get its row only at a later build.
      if (data.isGatedBySkillEntity && (!gate || !SkillController::IsSkillUnlocked(*gate))) continue;
      if (PPSItemModel* next = chain->GetNextPPSItemAvailable()) {
        rows.push_back(std::make_shared<GearStoreItem>(ItemType::Equipment, next));
      }
    }
    for (const auto& biome : BiomeManagerData::Instance()->biomeDataCollection) {
      if (!biome.Get()) continue;
      for (PPSItemModel* model : items->GetAllPPSItemsForBiome(*biome.Get())) {
        rows.push_back(std::make_shared<GearStoreItem>(ItemType::BiomeSpecific, model));
      }
    }
    for (PPSItemModel* model : items->allSeasonalItems) {
      rows.push_back(std::make_shared<GearStoreItem>(ItemType::SeasonalTreasure, model));
    }
    for (PPSItemModel* model : items->mythicalPPSItems) {
      rows.push_back(std::make_shared<GearStoreItem>(ItemType::MythicalItem, model));
    }
    for (PPSItemModel* model : items->bossPPSItems) {
      rows.push_back(std::make_shared<GearStoreItem>(ItemType::BossPPSItem, model));
    }
    for (PPSItemModel* model : items->storePowerUpItems) {
      rows.push_back(std::make_shared<GearStoreItem>(ItemType::StorePowerup, model));
    }
  }
  // Numbered once all kinds are gathered, so the index runs on across them: after 5 equipment
  // rows, the next row gets 5.
  for (size_t index = 0; index < rows.size(); ++index) rows[index]->originalListIndex = static_cast<int32_t>(index);
  GearStoreItemList = std::move(rows);
}

void GearStoreManager::RefreshState() {
  for (const auto& row : GearStoreItemList) row->UpdateItem();
}

std::vector<GearStoreItem*> GearStoreManager::ShownRows(bool justBuilt) {
  std::vector<GearStoreItem*> shown;
  // Each row is tested again on every update, so that a row skipped once comes back with its own item and price.
  for (const auto& row : GearStoreItemList) {
    if (!justBuilt) row->UpdateItem();
    if (!row->skipped) shown.push_back(row.get());
  }
  // The order ends on the list index, so it is total and a plain sort keeps equal groups in list order.
  std::sort(shown.begin(), shown.end(),
            [](const GearStoreItem* a, const GearStoreItem* b) { return GearStoreOrder(*a, *b); });
  return shown;
}

void GearStoreManager::Start() {
  if (BiomeController::IsAlive()) {
    BiomeController& biomes = *BiomeController::Instance();
    biomes.OnBiomeUnlock += {this, [this](const BiomeData&, bool) { RefreshState(); }};
    biomes.OnBiomeUpgraded += {this, [this](const BiomeData&) { RefreshState(); }};
  }
  PrestigeController::PrestigeEvent += {this, &GearStoreManager::InitGearData};
  AscensionController::OnAscend += {this, &GearStoreManager::InitGearData};
}
