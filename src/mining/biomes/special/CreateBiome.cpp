/*
 * Picks the biome class from the definition's run-time type and copies over the definition's
 * options. Init is not called here, so the biome comes back without its definition.
 */
#include "mining/biomes/special/CreateBiome.h"

#include "mining/BiomeData.h"
#include "mining/biomes/special/BlightedBiome.h"
#include "mining/biomes/special/PlainBiome.h"
#include "mining/biomes/special/RududozeBiome.h"
#include "mining/biomes/special/SunBiome.h"

namespace {

std::unique_ptr<Biome> BiomeOfKind(const BiomeData& definition) {
  // The first match wins, so a definition type derived from another listed one would have to be
  // tested before it.
  if (dynamic_cast<const PlainBiomeData*>(&definition)) return std::make_unique<PlainBiome>();
  if (dynamic_cast<const SunBiomeData*>(&definition)) return std::make_unique<SunBiome>();
  if (dynamic_cast<const BlightedBiomeData*>(&definition)) return std::make_unique<BlightedBiome>();
  if (dynamic_cast<const RududozeBiomeData*>(&definition)) return std::make_unique<RududozeBiome>();
  return std::make_unique<Biome>();
}

}  // namespace

std::unique_ptr<Biome> CreateBiome(const BiomeData& definition) {
  std::unique_ptr<Biome> biome = BiomeOfKind(definition);
  // Without options of its own, the biome keeps the defaults of its class.
  if (definition.hasBiomeOptions) biome->biomeOptions = definition.biomeOptions;
  return biome;
}
