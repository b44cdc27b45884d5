#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/data/Enum.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Particles.h"

/// How the wall's tiles are painted for one wall variant.
ENUM(BlockBreakType, int32_t, Single = 0, Alternative = 1, ThreeStiched = 2, Animated = 3, RandomStiched = 4,
     OffsetAnimated = 5)

using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// One look of a block on the wall, with the sounds of digging into it and breaking it.
struct BlockWallConfig {
  BlockBreakType blockBreakType = BlockBreakType::Single;
  /// Single, RandomStiched and OffsetAnimated draw from this list.
  std::vector<MaterialPtr> singleBlockWallMaterials;
  /// ThreeStiched shows the first of each; Animated cycles through them.
  std::vector<MaterialPtr> topMaterials, middleTopMaterials, middleBottomMaterials, bottomMaterials;
  /// Animated: seconds per step; 0 or less means 0.25.
  float timeBetweenAnimationSeconds = 0.25f;
  /// What the flying cubes of a break are painted with.
  std::vector<MaterialPtr> blockBreakMaterial;
  /// OffsetAnimated: texture widths per second.
  Vec2 materialOffsetRate{0};
  std::vector<AudioClipPtr> blockDigAudio, blockBreakAudio;
};

/// A block's look on the wall: its variants (one is chosen per block instance) and the mesh its break cubes take.
struct BlockWallScriptableObject {
  std::vector<BlockWallConfig> blockWallConfigs;
  MeshPtr BlockBreakMesh;
  /// The colours a rare block glitters in on the wall; empty for a block that does not glitter.
  Gradient gradientColor;
  /// The template of an effect made with each block of this look, shown while it is on the wall; empty for none.
  std::string BlockWallEffect;

  bool HasSparkleColors() const { return !gradientColor.keys.empty(); }
};
