/*
 * Prices a biome's unlock and takes the payment from the inventory. The configured cost goes
 * through the prestige curve, and a null block means "no price" from the first lookup to the
 * refused spend.
 */
#include "mining/biomes/BiomeCosts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "progression/prestige/PrestigeController.h"

namespace BiomeCosts {

float GetCurveForLevel(int32_t level) {
  const GameBalance& balance = GameBalance::gameBalance();
  const float exponent = balance.BiomeCostCurveExponent * static_cast<float>(level);
  // As the exponential fades with rising level, the divisor nears 1 and the result nears the
  // numerator.
  return balance.BiomeCostCurveNumerator / (balance.BiomeCostCurveScalar * std::exp(exponent) + 1.0f);
}

Price NonScaledBiomeCost(const BiomeData& biome) {
  if (!biome.hasBiomeCost) return {};
  const ItemCostConfig& config = biome.biomeUnlockCostConfig;
  return {config.blockData.Get(), config.cost};
}

Price ScaledBiomeCost(const BiomeData& biome) {
  Price price = NonScaledBiomeCost(biome);
  const int32_t level = PrestigeController::Level();
  if (!price.block || level <= 0) return price;
  const float extra = GetCurveForLevel(level) * static_cast<float>(price.amount);
  // Only the extra passes through floating point, so the configured count stays exact: 1000 at
  // level 1 gains about 28.
  price.amount += std::max<int64_t>(0, ToLong(RoundToEven(extra)));
  return price;
}

int64_t Have(const BlockData& block) { return GameData::GetInventoryCount(block); }

bool TrySpend(const Price& price, const std::string& sink) {
  // A zero amount with a block passes and is still logged.
  if (!price.block || price.amount < 0 || Have(*price.block) < price.amount) return false;
  // A biome's price may pass what a store price holds, so it is taken from the inventory directly.
  GameData::RemoveBlockFromInventory(*price.block, price.amount);
  PlexaAnalyticsEvent::LogBlockCurrencySpend(*price.block, sink, price.amount);
  return true;
}

}  // namespace BiomeCosts
