#pragma once

#include <vector>

#include "game/Stat.h"

class Archive;

/// What a biome changes while the player is in it: the stats it switches off, which read as nothing there.
struct BiomeOptions {
  std::vector<Stat> statsToDisable;

  void Describe(Archive& archive);
};
