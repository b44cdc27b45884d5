#pragma once

#include <vector>

#include "content/ContentRef.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class BiomeData;

/// A place the teleport can send the player: its weight in the draw and the prestige level it waits for.
struct TeleportBiome {
  ContentRef<BiomeData> biomeData;
  int32_t BiomeBaseWeight = 1;
  int64_t prestigeLevelRequirement = 0;

  void Describe(Archive& archive);
};

/// Every biome, in the unlock order of the main chain, and the biomes that code names.
class BiomeManagerData : public ScriptableSingleton<BiomeManagerData> {
 public:
  std::vector<ContentRef<BiomeData>> biomeDataCollection;
  /// The home biome, and every fallback.
  ContentRef<BiomeData> plainsBiome;
  ContentRef<BiomeData> tundraBiome, theEndBiome, theVoidBiome, sunBiome, vexmoorLairBiome, wastelandBiome, aetherBiome,
      desertBiome, caveBiome, netherBiome, jungleBiome, oceanBiome, mesaBiome, moonBiome, marsBiome, volcanoBiome,
      twilightForest, chronosLair, luckyBiome;
  /// Where the teleport ability sends the player.
  std::vector<TeleportBiome> teleportBiomes;

  void Describe(Archive& archive);

 protected:
  /// Numbers the biomes by their place in the collection.
  void OnInit() override;
};
