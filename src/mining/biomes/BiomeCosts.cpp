#include "mining/biomes/BiomeCosts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"

namespace BiomeCosts {

float GetCurveForLevel(int32_t level) {
  const GameBalance& balance = GameBalance::gameBalance();
  const float exponent = balance.BiomeCostCurveExponent * static_cast<float>(level);
  return balance.BiomeCostCurveNumerator / (balance.BiomeCostCurveScalar * std::exp(exponent) + 1.0f);
}

Price NonScaledBiomeCost(const BiomeData& biome) {
  if (!biome.hasBiomeCost) return {};
  return {biome.biomeUnlockCostConfig.blockData.Get(), biome.biomeUnlockCostConfig.amount};
}

Price ScaledBiomeCost(const BiomeData& biome) {
  Price price = NonScaledBiomeCost(biome);
  const int32_t level = PrestigeController::Level();
  if (!price.block || level <= 0) return price;
  const float extra = GetCurveForLevel(level) * static_cast<float>(price.amount);
  price.amount += std::max<int64_t>(0, ToLong(RoundToEven(extra)));
  return price;
}

int64_t Have(const BlockData& block) {
  const auto& records = SaveData::Instance().blockSaveDatas;
  const auto found = records.find(block.id);
  return found == records.end() ? 0 : static_cast<int64_t>(found->second.amount);
}

bool TrySpend(const Price& price, const std::string& /*sink*/) {
  if (!price.block || price.amount < 0 || Have(*price.block) < price.amount) return false;
  auto& record = SaveData::Instance().blockSaveDatas.at(price.block->id);
  record.amount = static_cast<int64_t>(record.amount) - price.amount;
  // TODO(economy): report the spend under its sink
  if (GameData::IsAlive()) GameData::Instance()->OnBlockSpentEvent();
  return true;
}

}  // namespace BiomeCosts
