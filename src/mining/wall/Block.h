#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/gfx/Mesh.h"

class BlockData;
struct BlockWallConfig;
struct BlockWallScriptableObject;

/// One block on the wall. The biomes' drop tables make these once and hand out the same instance every time a roll
/// picks it, so the wall resets its health and tag rather than making a new one.
class Block {
 public:
  Block() = default;
  Block(const BlockData* blockData, double baseHealth, int32_t weight = 0)
      : blockData(blockData),
        BlockBaseHealth(baseHealth),
        BlockBaseWeight(weight),
        BlockCurrentHealth(baseHealth),
        BlockCurrentWeight(weight) {}

  const BlockData* blockData = nullptr;
  double BlockBaseHealth = 0;
  /// The authored roll weight, and the one in use.
  int32_t BlockBaseWeight = 0;
  /// Left out of rolls and weight sums.
  bool isDisabled = false;
  /// The block breaks at or below 0.
  double BlockCurrentHealth = 0;
  int32_t BlockCurrentWeight = 0;
  /// Set by any hit that was not passive.
  bool hasPlayerInteracted = false;
  /// The tag of the last hit; empty for plain taps.
  std::string blockTag;
  MeshPtr BlockMesh;
  std::shared_ptr<const BlockWallScriptableObject> blockWallScriptableObject;
  /// The variant chosen for this instance; none until the wall resource is loaded.
  const BlockWallConfig* blockWallConfig = nullptr;

  /// Takes the block's wall look (a variant drawn at random) and its break mesh.
  void LoadBlockResource();
  /// Loads the wall look and restores full health.
  void UpdateStats();
};

using BlockPtr = std::shared_ptr<Block>;
