#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Block;

/// The burst of a broken block: small cubes in the block's colours fly out of the wall, tumble and fall, and are gone
/// a moment later. Each cube carries one of these, which removes it.
class BlockBreakEffect : public Component {
 public:
  /// Cubes in one burst.
  static constexpr int CubesPerBurst = 9;
  /// Seconds a cube lives.
  static constexpr double CubeLifetime = 1.4;

  /// Throws a burst of `block` from `origin`, towards the camera.
  static void Burst(const Block& block, Vec3 origin);

 protected:
  void Start() override;

 private:
  void Vanish();
};
