/*
 * Describes the list of biomes and the biomes that code names, then numbers the list once it has
 * loaded. The number is a biome's index in biomeDataCollection, so reordering that list changes
 * every biomeOrder after the moved entry's old or new place.
 */
#include "mining/BiomeManagerData.h"

#include "engine/data/Archive.h"
#include "mining/BiomeData.h"

void BiomeManagerData::Describe(Archive& archive) {
  archive("biomeDataCollection", biomeDataCollection);
  archive("plainsBiome", plainsBiome);
  archive("tundraBiome", tundraBiome);
  archive("theEndBiome", theEndBiome);
  archive("theVoidBiome", theVoidBiome);
  archive("sunBiome", sunBiome);
  archive("vexmoorLairBiome", vexmoorLairBiome);
  archive("wastelandBiome", wastelandBiome);
  archive("aetherBiome", aetherBiome);
  archive("desertBiome", desertBiome);
  archive("caveBiome", caveBiome);
  archive("netherBiome", netherBiome);
  archive("jungleBiome", jungleBiome);
  archive("oceanBiome", oceanBiome);
  archive("mesaBiome", mesaBiome);
  archive("moonBiome", moonBiome);
  archive("marsBiome", marsBiome);
  archive("volcanoBiome", volcanoBiome);
  archive("twilightForest", twilightForest);
  archive("chronosLair", chronosLair);
  archive("luckyBiome", luckyBiome);
  archive("teleportBiomes", teleportBiomes);
}

void TeleportBiome::Describe(Archive& archive) {
  archive("biomeData", biomeData);
  archive("BiomeBaseWeight", BiomeBaseWeight);
  archive("prestigeLevelRequirement", prestigeLevelRequirement);
}

void BiomeManagerData::OnInit() {
  int32_t order = 0;
  for (const auto& biome : biomeDataCollection) {
    // An entry that does not resolve still uses up its number: in the list A, nothing, B the
    // biomes get 0 and 2, which keeps biomeOrder equal to the index.
    if (BiomeData* data = biome.Get()) data->biomeOrder = order;
    ++order;
  }
}
