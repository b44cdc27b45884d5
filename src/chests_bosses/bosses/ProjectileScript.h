#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class BossScript;
class Collider;
class DetachHelper;
class GameObjectSpawnerHelper;
class MoveTowardsGameObjectHelper;
class MoveTowardsPosHelper;

/// How a thrown shot looks and flies.
struct ShotLook {
  std::string_view picture;
  float size = 1, radius = 0.4f, speed = 5;
  /// Seconds it swells in the thrower's hand before it flies.
  double swellSeconds = 0.5;
  /// Template of the burst where it ends.
  std::string burst;
  /// The sparks it leaves along its way.
  Color trailFrom = Color::White, trailTo = Color::White;
};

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
  /// Template of the burst left where it ends, and what makes it there.
  std::string ExplosionEffect;
  Ref<GameObjectSpawnerHelper> explosionSpawner;
  /// Lets its trail go where it ends, to fade out there rather than vanish with it.
  Ref<DetachHelper> trailLeaver;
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
  /// Goes where it is, leaving its trail behind.
  void End();
};

/// Dresses `shot`'s object as a thrown shot: its picture, swelling in the thrower's hand, with a trail of sparks; a
/// sphere that hears taps and contacts once it flies; homing, switched on at the throw. A tap goes to `onTap`.
Collider& DressShot(ProjectileScript& shot, const ShotLook& look, std::function<void()> onTap);
/// A burst where a shot ended: it grows for `seconds` and goes out.
void BuildShotBurst(GameObject& root, std::string_view picture, double seconds);
