/*
 * Runs the store's automatic buying as a repeating routine: a tick picks one row, shows its item
 * in the inventory pop and buys through the row's own purchase. The pick judges rows by the state
 * their last update left, without updating them first.
 */
#include "game/store/StoreAutoBuyerManager.h"

#include "foundation/ResourceManager.h"
#include "game/PPSItem.h"
#include "game/PPSItemSaveData.h"
#include "game/items/ItemCost.h"
#include "game/store/GearStoreItem.h"
#include "game/store/GearStoreManager.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "save/SaveData.h"
#include "ui/kit/Parts.h"
#include "ui/legacy/InventoryPop.h"

void StoreAutoBuyerManager::SetState(bool stateToSet) {
  state = stateToSet;
  // The old routine goes first; otherwise each call would add another one ticking beside it.
  StopRoutine(ticks);
  ticks = StartRoutine(Ticks());
}

Routine StoreAutoBuyerManager::Ticks() {
  co_await Wait::Seconds(1);
  while (true) {
    CalculatePurchase();
    co_await Wait::Seconds(0.5);
  }
}

GearStoreItem* StoreAutoBuyerManager::PickRow() const {
  if (!GearStoreManager::IsAlive()) return nullptr;
  GearStoreItem* best = nullptr;
  int32_t bestLevel = 0, bestOrder = 0;
  for (const auto& row : GearStoreManager::Instance()->GearStoreItemList) {
    if (row->skipped || !row->ppsItemModel || !row->iCost) continue;
    const PPSItem& item = *row->ppsItemModel->ppsItem;
    if (item.isBossItem || item.isMythicalItem) continue;
    const BlockData* currency = row->iCost->currencyBlockData;
    const BiomeData* biome = currency ? currency->biomeDataAffinity.Get() : nullptr;
    // The biome's order breaks ties below, so a currency without a biome rules the row out.
    if (!biome || row->iCost->IsRunic()) continue;
    // Widened: a 32-bit product of a large price would wrap and let the row through.
    const int64_t needed = static_cast<int64_t>(row->iCost->cost()) * amountOfExcessNeededMultiplier;
    // At the default multiplier of 4, a price of 50 needs 200 held: 200 passes, 199 does not.
    if (row->iCost->Holdings() < needed) continue;
    const PPSItemSaveData* record = row->ppsItemModel->ppsItemSaveData;
    const int32_t level = record ? record->level : 0;
    // An item without a save record counts as level 0. Both tests are strict, so on a full tie the
    // earlier row stays. Levels 3, 1, 1 with biome orders 0, 2, 1 pick the third row.
    if (!best || level < bestLevel || (level == bestLevel && biome->biomeOrder < bestOrder)) {
      best = row.get();
      bestLevel = level;
      bestOrder = biome->biomeOrder;
    }
  }
  return best;
}

void StoreAutoBuyerManager::CalculatePurchase() {
  if (!state || SaveData::Instance().autoBuyStoreItemsDisabled) return;
  GearStoreItem* row = PickRow();
  if (!row) return;
  // Shown before the purchase, which updates the row and may move it on to its chain's next item.
  if (ResourceManager::inventoryPop) {
    ResourceManager::inventoryPop->AddPopWithDelay(kit::PictureOf(row->ppsItemModel->ppsItem->itemSprite.Name()), 0);
  }
  row->AttemptPurchase(true);
  if (GearStoreManager::IsAlive()) GearStoreManager::Instance()->SignalPurchase();
}
