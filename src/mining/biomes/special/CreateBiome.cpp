#include "mining/biomes/special/CreateBiome.h"

#include "mining/BiomeData.h"
#include "mining/biomes/special/BlightedBiome.h"
#include "mining/biomes/special/PlainBiome.h"
#include "mining/biomes/special/SunBiome.h"

std::unique_ptr<Biome> CreateBiome(const BiomeData& definition) {
  if (dynamic_cast<const PlainBiomeData*>(&definition)) return std::make_unique<PlainBiome>();
  if (dynamic_cast<const SunBiomeData*>(&definition)) return std::make_unique<SunBiome>();
  if (dynamic_cast<const BlightedBiomeData*>(&definition)) return std::make_unique<BlightedBiome>();
  // The Rududoze lair needs nothing of its own: its definition already yields no blocks.
  return std::make_unique<Biome>();
}
