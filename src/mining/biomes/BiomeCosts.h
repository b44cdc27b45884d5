#pragma once

#include <cstdint>
#include <string>

class BiomeData;
class BlockData;

/// What unlocking a biome costs, and the block counts it is paid from.
namespace BiomeCosts {

/// A price: so many of one block. No block means no price.
struct Price {
  const BlockData* block = nullptr;
  int64_t amount = 0;
};

/// The prestige curve for a level, in single precision: it rises from about 0.028 at level 1 towards 18.
float GetCurveForLevel(int32_t level);
/// The biome's configured price; none when it has no price.
Price NonScaledBiomeCost(const BiomeData& biome);
/// The price at the current prestige level: the configured count, plus the curve's share of it above level 0.
Price ScaledBiomeCost(const BiomeData& biome);

/// How many of the block the inventory holds.
int64_t Have(const BlockData& block);
/// Takes the price from the inventory under `sink`. False, with nothing taken, when it is short or there is none.
bool TrySpend(const Price& price, const std::string& sink);

}  // namespace BiomeCosts
