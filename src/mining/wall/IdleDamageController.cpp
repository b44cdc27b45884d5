/*
 * Caches the damage of one idle hit and the pickaxe count behind the click rate, refreshing them
 * on waking, on a prestige level update and on a biome change. `HitFor` reads the passive stat at
 * each call, so a change of that stat needs no recalculation.
 */
#include "mining/wall/IdleDamageController.h"

#include <algorithm>

#include "game/GameLogicFlags.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "progression/prestige/PrestigeController.h"

namespace {

/// Pickaxes of the list that are owned: a record at level 1 or more. Records are only read, never made.
int32_t CountOwnedPickaxes() {
  int32_t owned = 0;
  for (const PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
    const PickaxeSaveData* record = pickaxe->GetPickaxeSaveData(false);
    if (record && record->level > 0) ++owned;
  }
  return owned;
}

}  // namespace

float IdleDamageController::ClickRateFor(int32_t pickaxesOwned) {
  if (pickaxesOwned < 2) return 1.0f / 600;
  // Two pickaxes give 1 / (100 / 5 + 3), a click every 23 seconds; seven give one every 13. The
  // added 3 keeps the interval above three seconds however many are owned.
  return 1.0f / (100.0f / static_cast<float>(pickaxesOwned + 3) + 3.0f);
}

float IdleDamageController::IDLE_BLOCK_CLICK_RATE() { return ClickRateFor(numberOfPickaxes); }

void IdleDamageController::RecalcIdleDamage() {
  const Biome* current = BiomeController::CurrentBiome();
  if (current && current->biomeLocation && BiomeController::IsBiomeSpecialNonCannon(*current->biomeLocation)) {
    // Returning here leaves `numberOfPickaxes` at its last value, so only the damage drops to
    // zero, not the click rate.
    cachedIdleDamage = 0;
    return;
  }
  const PickaxeData* strongest = PickaxeController::GetBestPickaxe();
  const double damage = strongest ? PickaxeController::GetDamage(*strongest) : 0;
  numberOfPickaxes = CountOwnedPickaxes();
  cachedIdleDamage = damage / IDLE_TICKS_PER_BLOCK_CLICK;
}

double IdleDamageController::HitFor(double baseHealth) const {
  const double bonus = 1 + static_cast<double>(StatController::Get(Stat::PassiveDamage) / 100);
  // A cached 10 with a passive stat of 50 gives 15, but a block of 160 health caps the hit at 10.
  // A full block therefore takes at least sixteen idle hits.
  return std::min(cachedIdleDamage * bonus, baseHealth / IDLE_TICKS_PER_BLOCK_CLICK);
}

void IdleDamageController::Awake() {
  SingletonBehaviour::Awake();
  RecalcIdleDamage();
}

void IdleDamageController::Start() {
  PrestigeController::PrestigeLevelUpdateEvent += {this, &IdleDamageController::RecalcIdleDamage};
  if (BiomeController::IsAlive())
    BiomeController::Instance()->BiomeChange += {this, &IdleDamageController::RecalcIdleDamage};
}

// Takes off the handlers that `Start` added, so the two lists must stay matched.
void IdleDamageController::OnDestroy() {
  if (GameLogicFlags::IsQuitting || GameLogicFlags::IsLoadingScene) return;
  PrestigeController::PrestigeLevelUpdateEvent -= {this, &IdleDamageController::RecalcIdleDamage};
  if (BiomeController::IsAlive())
    BiomeController::Instance()->BiomeChange -= {this, &IdleDamageController::RecalcIdleDamage};
}
