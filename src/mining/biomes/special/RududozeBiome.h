#pragma once

#include <vector>

#include "content/ContentRef.h"
#include "foundation/SingletonBehaviour.h"
#include "mining/BlockSaveData.h"
#include "mining/biomes/Biome.h"

class Archive;

/// The Rududoze's lair. It follows the ordinary rules; its definition is what keeps its wall from yielding blocks.
class RududozeBiome : public Biome {};

/// The pictures of the hero button's shield for one stance toward the Rududoze: the subscriber's and the plain one.
struct HUDShieldIconConfig {
  RududozeState playerShieldState = RududozeState::None;
  Picture eliteSprite, defaultSprite;

  void Describe(Archive& archive);
};

/// Picks the shield the hero button wears for the stance the player chose toward the Rududoze.
class RududozeStateManager : public SingletonBehaviour<RududozeStateManager> {
 public:
  /// The first row of the game's shield pictures for the chosen stance; none when no row names it.
  const HUDShieldIconConfig* GetHUDShieldIconConfig() const;
  /// The same row picked out of `rows`.
  static const HUDShieldIconConfig* ConfigFor(const std::vector<HUDShieldIconConfig>& rows, RududozeState state);
};
