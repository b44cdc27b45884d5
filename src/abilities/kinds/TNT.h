#pragma once

#include <vector>

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Body;
class ParticleEmitter;
class SpriteRenderer;

/// Throws sticks of TNT at the wall, one every quarter second, as many as the level's `TNTThrow` says; each breaks the
/// current block outright when it goes off. The sticks are kept for the next activation.
class TNTAbility : public Ability {
 public:
  static constexpr const char* TEMPLATE = "Abilities/TNT/TNT";
  /// Seconds between two throws, and the running time once the level has been set.
  static constexpr float THROW_TIME = 0.25f;

  /// Every stick made so far: grown on demand, never shrunk.
  std::vector<Ref<GameObject>> TNTBlocks;
  int32_t TotalTNTToThrow = 0;

  void Setup() override;
  void SetLevel(int32_t level) override;
  bool ActivateAbility(bool force, bool fromAutoCast) override;

 private:
  /// Throws the sticks in turn, from the end of this frame on. A stick still flying from an earlier activation is
  /// left to finish.
  Routine EnableTNTBlocks();
};

class TNTAbilityEntity : public AbilityKindEntity<TNTAbility> {};

/// One stick of TNT: thrown from a lower corner in an arc at the wall, it goes off 0.6 s later, breaking the current
/// block whatever its health, and a second after that it goes back to the pile.
class TNTBlock : public Component {
 public:
  /// Seconds from the throw to the bang, and from the bang back to the pile.
  static constexpr double FUSE_SECONDS = 0.6, AFTER_BANG_SECONDS = 1;

  /// The throw, as a change of speed; x is mirrored by the side it comes from.
  float xForce = 4.6f, yForce = 9.4f, zForce = 3.2f;
  std::string ThrowSound = "tnt_throw", ExplodeSound = "tnt_explode";
  Ref<ParticleEmitter> sparks, explodeEffect;
  Ref<Body> BlockRigidbody;
  Ref<SpriteRenderer> look;
  /// Degrees a second squared that the stick's spin gains in the flight.
  Vec3 randomRotation{0};
  bool hasExploded = false;
  /// Pulled down harder than the world pulls, so that the arc is short.
  Vec3 tntGravity{0, -9.81f, 0};
  Quat initialPosition{1, 0, 0, 0};

  void ResetProperties();
  void ResetRotationAndVelocity();
  /// -1 (from the right) or 1 (from the left).
  static int CalculateRandomDirection();

  static void Build(GameObject& root);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Routine ExplodeTNT();
};
