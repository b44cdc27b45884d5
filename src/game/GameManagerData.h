#pragma once

#include <vector>

#include "foundation/ScriptableSingleton.h"
#include "mining/biomes/special/RududozeBiome.h"

class Archive;

/// The game's own authored odds and ends that belong to no feature's configuration.
class GameManagerData : public ScriptableSingleton<GameManagerData> {
 public:
  /// The hero button's shield pictures, a row for each stance toward the Rududoze.
  std::vector<HUDShieldIconConfig> hudShieldIconConfigs;

  void Describe(Archive& archive);
};
