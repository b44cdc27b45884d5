/*
 * Once a second a timer runs the check that buys the next biome. The check gives up at the first
 * condition that fails, so no blocks are spent until the biome is known to be locked, affordable
 * and free of unbought gear. Switching off leaves the timer running and only makes the check
 * return early.
 */
#include "mining/biomes/AutoBiomeBuyerManager.h"

#include <string>

#include "foundation/TimerController.h"
#include "game/PPSItem.h"
#include "game/store/GearStoreItem.h"
#include "game/store/GearStoreManager.h"
#include "mining/BiomeData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/BiomeCosts.h"
#include "save/SaveData.h"

void AutoBiomeBuyerManager::SetState(bool state) {
  currentState = state;
  // The old subscription goes first, so a repeated call restarts the wait instead of adding a
  // second check.
  TimerController::StopAndUnsubscribe(TIMER_NAME, {this, &AutoBiomeBuyerManager::CheckForItemsState});
  TimerController::AddStartTimer(TIMER_NAME, 1, 1, false, {this, &AutoBiomeBuyerManager::CheckForItemsState});
}

bool AutoBiomeBuyerManager::GearLeftUpTo(int32_t order) {
  if (!GearStoreManager::IsAlive()) return false;
  for (const auto& row : GearStoreManager::Instance()->GearStoreItemList) {
    // Skipped rows don't hold the purchase back, nor do rows without an item.
    if (!row || row->skipped || !row->ppsItemModel || !row->ppsItemModel->ppsItem) continue;
    const PPSItem& item = *row->ppsItemModel->ppsItem;
    const BiomeData* biome = item.biomeData.Get();
    if (item.hasBiomeAssociation && biome && biome->biomeOrder <= order) return true;
  }
  return false;
}

void AutoBiomeBuyerManager::CheckForItemsState() {
  if (!currentState || SaveData::Instance().autoBuyBiomeDisabled || !BiomeController::IsAlive()) return;
  BiomeController& biomes = *BiomeController::Instance();
  const BiomeData* next = biomes.GetNextBiomeToUnlock();
  if (!next || BiomeController::IsBiomeUnlocked(*next)) return;
  const BiomeCosts::Price price = BiomeCosts::ScaledBiomeCost(*next);
  if (!price.block || BiomeCosts::Have(*price.block) < price.amount) return;
  if (GearLeftUpTo(next->biomeOrder)) return;
  // The payment must succeed before the unlock; if it fails, the next tick tries again.
  if (!BiomeCosts::TrySpend(price, "biome:" + next->id)) return;
  biomes.UnlockBiome(*next);
  biomes.SetBiome(*next, true, false, false);
}

void AutoBiomeBuyerManager::OnDestroy() {
  // A scene torn down may take the timers with it first.
  if (!TimerController::IsAlive()) return;
  TimerController::StopAndUnsubscribe(TIMER_NAME, {this, &AutoBiomeBuyerManager::CheckForItemsState});
}
