/*
 * Turns luck into integer weights and draws an index from them.
 */
#include "presentation/LuckWeights.h"

#include "engine/core/Math.h"
#include "foundation/ResourceManager.h"
#include "game/StatController.h"

int32_t LuckWeight(int32_t baseWeight, int32_t luckWeight, float luck) {
  // Base 10, luck weight 40 and luck 50 give 10 + 40 * 50 / 150 = 23.3, so 23.
  const float weight = static_cast<float>(baseWeight) + static_cast<float>(luckWeight) * luck / (luck + 100.0f);
  return Saturate<int32_t>(weight);
}

float CurrentLuck() { return StatController::Get(Stat::Luck); }

int PickWeighted(std::span<const int32_t> weights) {
  int64_t total = 0;
  for (const int32_t weight : weights) total += weight;
  if (total <= 0) return -1;
  int64_t roll = ResourceManager::rand().Next(0, static_cast<int32_t>(total));
  for (size_t index = 0; index < weights.size(); ++index) {
    // With weights 2, 0, 3 a roll of 2 passes index 0, becomes 0, passes the zero weight and lands
    // on index 2.
    if (roll < weights[index]) return static_cast<int>(index);
    roll -= weights[index];
  }
  return -1;
}
