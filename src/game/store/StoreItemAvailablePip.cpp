/*
 * Turns two checks, one on gear and one on pickaxes, into one marker's active state, polled by a
 * routine that lives from enable to disable.
 */
#include "game/store/StoreItemAvailablePip.h"

#include "engine/scene/GameObject.h"
#include "game/store/GearStoreManager.h"
#include "pickaxes/ui/UIPickaxeStoreTab.h"

bool StoreItemAvailablePip::AnyGearAffordable() {
  if (!GearStoreManager::IsAlive()) return false;
  for (const auto& row : GearStoreManager::Instance()->GearStoreItemList) {
    // `affordable` is also true without a price, so the price is tested on its own.
    if (row->iCost && !row->skipped && row->affordable() && !row->isRunicCurrency()) return true;
  }
  return false;
}

void StoreItemAvailablePip::CheckToSetTargetActive() {
  GameObject* target = targetObject.Get();
  if (!target) return;
  const bool lit = (useGearBuy && AnyGearAffordable()) || (usePickaxeBuy && PickaxeStoreRow::AnyAffordableWithBlocks());
  if (target->ActiveSelf() != lit) target->SetActive(lit);
}

void StoreItemAvailablePip::Start() { CheckToSetTargetActive(); }

void StoreItemAvailablePip::OnEnable() { checks = StartRoutine(Checks()); }

void StoreItemAvailablePip::OnDisable() { StopRoutine(checks); }

Routine StoreItemAvailablePip::Checks() {
  while (true) {
    // The wait comes first, so after a later re-enable the marker can be a second behind.
    co_await Wait::Seconds(1);
    CheckToSetTargetActive();
  }
}
