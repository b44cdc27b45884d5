#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class BossScript;
class Collider;
class MoveTowardsGameObjectHelper;
class MoveTowardsPosHelper;

/// Something a boss throws at the player. It homes in on its target; only a contact with that target counts. One that
/// reaches the player unhit costs the fight five seconds; one the player hit counts toward opening the boss up.
class ProjectileScript : public Component {
 public:
  /// Seconds a projectile that gets through takes off the fight's clock.
  static constexpr float TimeCost = 5;

  Ref<BossScript> BossInstance;
  /// Homing: its target is the player until the player hits the projectile.
  Ref<MoveTowardsGameObjectHelper> MoveTowardsHelperInstance;
  /// Flight to a fixed point, for a deflected projectile.
  Ref<MoveTowardsPosHelper> posHelper;
  /// A hit projectile reached its target.
  Event<> OnCollisionEnterCallback;
  /// Template of the burst left where it ends.
  std::string ExplosionEffect;
  Ref<Collider> thisCollider;
  bool HasBeenHitByPlayer = false;

  /// The object it homes in on now, or none.
  GameObject* Target() const;
  void SummonExplosion();
  /// Sends it off to the fight's left at speed 10 and stops its homing.
  void DeflectLeft();
  void MarkAsHitByPlayer() { HasBeenHitByPlayer = true; }

 protected:
  void Start() override;
  /// A contact with `other`; only one with the homing target does anything.
  virtual void OnContact(Collider& other);
};
