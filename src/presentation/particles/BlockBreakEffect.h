#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class Block;
class Body;
class MeshRenderer;
class RigidBodyExplosionHelper;

/// One of the small cubes a broken block bursts into. It moves to the quality's layer whenever it is switched on.
class SingleCubeExplosionScript : public Component {
 public:
  Ref<MeshRenderer> meshRenderer;
  Ref<Body> rigidbody;
  Ref<RigidBodyExplosionHelper> rigidBodyExplosionHelper;

 protected:
  void OnEnable() override;
};

/// The burst of a broken block. The resource hub keeps a pool of these (copies of `TEMPLATE`); the wall takes one,
/// paints its cubes after the block with `changeMat`, throws them with `startAnimation`, and the burst puts itself back
/// in the pool once its cubes have fallen. With every burst out, a break shows no cubes.
class BlockBreakEffect : public Component {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/ExplodeCubes";
  /// The cubes of one burst, as the template makes them.
  static constexpr int CubesPerBurst = 9;
  /// Layer of the cubes at medium quality; at high quality they draw on the default layer.
  static constexpr int MediumQualityLayer = 10;

  std::vector<Ref<SingleCubeExplosionScript>> singleCubeExplosionScripts;
  /// Seconds from the throw until the burst goes back to its pool.
  float secondsToWaitBeforeEnd = 2.5f;

  /// Gives every cube the block's mesh and a colour of its own, drawn from the block's break materials; a cheese not
  /// yet found sounds its find.
  void changeMat(const Block& blockExploded);
  /// Throws the cubes out of the wall towards the player and starts the wait that ends the burst.
  void startAnimation();

  /// The force on each cube for a world pull of `gravity`: straight down, except at high quality on a device with a
  /// gyroscope, where the cubes fall the way the phone is held. A phone lying face up sends them down the screen, one
  /// held upside down sends them up it.
  static Vec3 CubePull(float gravity);

  /// Registers `TEMPLATE`.
  static void RegisterTemplate();

 protected:
  void Update() override;

 private:
  /// A first cheese, until its achievement is earned, sounds its find.
  static void AnnounceCheese(const Block& blockExploded);
  Routine End();
};
