/*
 * Works out a boss item's value, price and store visibility from its level.
 */
#include "chests_bosses/BossPPSItem.h"

#include <cmath>

#include "engine/core/Math.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "progression/prestige/PrestigeController.h"

// Multiplied as floats and only then widened; widening first could change the last digits.
double BossPPSItem::GetPPSItemValueForLevel(int32_t level) const {
  return static_cast<double>(itemDamage * static_cast<float>(level));
}

// With no soul block set, an owned level can still show the item.
bool BossPPSItem::ShowInStore() const {
  const BlockData* souls = blockDataCost.Get();
  const bool held = souls && GameData::GetInventoryCount(*souls) > 0;
  return (held || GetLevel() > 0) && GetLevel() < PrestigeController::Level();
}

// Linear, not compounding: scaling 0.2, cost 10 and level 3 give 16.
int32_t BossPPSItem::GetBlockCost() const {
  const float scaling = GameBalance::gameBalance().BossItemLevelInceraseScaling;
  const auto cost = static_cast<float>(blockCost);
  return Saturate<int32_t>(std::floor(scaling * cost * static_cast<float>(GetLevel()) + cost));
}
