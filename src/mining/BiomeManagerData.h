#pragma once

#include <vector>

#include "content/ContentRef.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class BiomeData;

/// Every biome, in the unlock order of the main chain, and the biomes that code names.
class BiomeManagerData : public ScriptableSingleton<BiomeManagerData> {
 public:
  std::vector<ContentRef<BiomeData>> biomeDataCollection;
  /// The home biome, and every fallback.
  ContentRef<BiomeData> plainsBiome;
  ContentRef<BiomeData> tundraBiome, theEndBiome, theVoidBiome, sunBiome, vexmoorLairBiome, wastelandBiome, aetherBiome,
      desertBiome, caveBiome, netherBiome, jungleBiome, oceanBiome, mesaBiome, moonBiome, marsBiome, volcanoBiome,
      twilightForest, chronosLair, luckyBiome;

  void Describe(Archive& archive);

 protected:
  /// Numbers the biomes by their place in the collection.
  void OnInit() override;
};
