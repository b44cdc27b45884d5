#pragma once

#include "mining/biomes/Biome.h"

/// The home biome. It is where every run starts, so a reset never locks it.
class PlainBiome : public Biome {
 public:
  void ResetBiome() override {}
};
