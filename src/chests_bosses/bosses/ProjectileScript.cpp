/*
 * Carries a thrown shot from the thrower's hand to its end. `DressShot` puts the picture,
 * collider, homing and trail on an object but leaves collider and homing off, so the thrower must
 * switch both on at the throw. After that `OnContact` settles the outcome by `HasBeenHitByPlayer`:
 * a hit shot raises its event and bursts, an unhit one costs the fight time. Both ways lead to
 * `End`, which frees the trail before the object is destroyed.
 */
#include "chests_bosses/bosses/ProjectileScript.h"

#include "chests_bosses/bosses/BossProps.h"
#include "chests_bosses/bosses/BossScript.h"
#include "engine/anim/Tween.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "presentation/helpers/LifetimeHelpers.h"
#include "presentation/helpers/MotionHelpers.h"
#include "presentation/particles/Emitters.h"

namespace {

/// Seconds a burst stays before it goes.
constexpr float EXPLOSION_LIFE = 5;
// Far and fast enough that a shot beginning at the boss covers the whole way in one second.
constexpr float DEFLECT_DISTANCE = 10, DEFLECT_SPEED = 10;
/// Seconds the longest-lived spark of a trail lasts: a trail left behind goes after that.
constexpr float TRAIL_LIFE = 0.5f;

// Sizes scale with the shot: at size 1 the sparks measure 0.2 to 0.4, at size 2 twice that.
void AddTrail(ProjectileScript& shot, const ShotLook& look) {
  GameObject& root = shot.Object();
  auto& sparks = Emitters::AddQuiet(root, "Trail", Vec3(0, 0, 0.05f), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(sparks, {.rate = 70,
                              .lifetime = {0.25f, TRAIL_LIFE},
                              .speed = {0.1f, 0.5f},
                              .size = {0.2f * look.size, 0.4f * look.size},
                              .radius = 0.2f * look.size,
                              .spread = 180,
                              .colorMin = look.trailFrom,
                              .colorMax = look.trailTo});
  // One below the shot's picture at 21, so the sparks stay behind it.
  sparks.SetSortingOrder(20);
  sparks.SetPlayOnStart(true);
  auto& leaver = root.AddComponent<DetachHelper>();
  leaver.transformsToDetach = {sparks.Object()};
  leaver.shouldDestroyAfterDetaching = true;
  // The same value as the longest spark lifetime, so the detached trail is removed once its last
  // spark has gone out.
  leaver.secondsToDestroy = TRAIL_LIFE;
  shot.trailLeaver = leaver;
}

}  // namespace

// Without a collider the shot never hears a contact. `OnContact` is virtual, so an override in a
// derived class receives both events.
void ProjectileScript::Start() {
  if (!thisCollider) return;
  thisCollider->OnTriggerEnter += {this, &ProjectileScript::OnContact};
  // A projectile sent back while it still touches its new target counts as well.
  thisCollider->OnTriggerStay += {this, &ProjectileScript::OnContact};
}

GameObject* ProjectileScript::Target() const {
  return MoveTowardsHelperInstance ? MoveTowardsHelperInstance->TransformToMoveTowards.Get() : nullptr;
}

void ProjectileScript::OnContact(Collider& other) {
  // With no target `Target()` is null and matches nothing, so the shot flies through whatever it
  // meets.
  if (&other.Object() != Target()) return;
  if (HasBeenHitByPlayer) {
    OnCollisionEnterCallback();
    // Off before the object goes, so a stay event following the enter cannot count the same
    // contact again.
    if (thisCollider) thisCollider->SetEnabled(false);
    SummonExplosion();
  } else {
    if (thisCollider) thisCollider->SetEnabled(false);
    if (BossInstance) {
      // The clock is lowered before the damage event, so listeners read the new time.
      BossInstance->CurrentBossTimer -= TimeCost;
      BossInstance->OnPlayerTakeDamage();
    }
  }
  End();
}

// Stops new sparks, then detaches the trail, then destroys the shot. Destroying first would take
// the trail along, as it is still a child.
void ProjectileScript::End() {
  if (DetachHelper* leaver = trailLeaver.Get()) {
    for (const Ref<GameObject>& part : leaver->transformsToDetach) {
      if (auto* sparks = part ? part->GetComponent<ParticleEmitter>() : nullptr) sparks->Stop();
    }
    leaver->DetachTransforms();
  }
  Destroy(Object());
}

void ProjectileScript::SummonExplosion() {
  // A shot with no burst template, or nothing to spawn it with, simply ends without one.
  if (ExplosionEffect.empty() || !explosionSpawner) return;
  if (GameObject* burst = explosionSpawner->SpawnGameObjectAtThisGameObjectPosition(ExplosionEffect))
    burst->AddComponent<DestroyHelper>().DelayDestroy(EXPLOSION_LIFE);
}

void ProjectileScript::DeflectLeft() {
  if (!BossInstance) return;
  if (posHelper) {
    // Measured from the boss and not from the shot, so deflected shots head for one common point
    // wherever they were hit.
    posHelper->VectorToMoveTowards = BossInstance->GetTransform().Position() + DEFLECT_DISTANCE * Vec3(-1, 0, 0);
    posHelper->speed = DEFLECT_SPEED;
    posHelper->SetEnabled(true);
  }
  // Speed zero stops the homing but keeps its target, so `Target()` still answers and contacts
  // still count.
  if (MoveTowardsHelperInstance) MoveTowardsHelperInstance->speed = 0;
}

// `onTap` must hold a function: it is called without a test. The collider is returned so the
// caller can switch it on at the throw.
Collider& DressShot(ProjectileScript& shot, const ShotLook& look, std::function<void()> onTap) {
  GameObject& root = shot.Object();
  BossProps::AddSprite(root, look.picture, Vec2(look.size), 21);
  auto& collider = root.AddComponent<Collider>();
  collider.shape = Collider::Shape::Sphere;
  collider.radius = look.radius;
  collider.SetEnabled(false);
  // Kinematic, so the homing helpers move the shot and physics forces do not.
  root.AddComponent<Body>().kinematic = true;
  auto& homing = root.AddComponent<MoveTowardsGameObjectHelper>();
  homing.speed = look.speed;
  homing.SetEnabled(false);
  shot.thisCollider = collider;
  shot.MoveTowardsHelperInstance = homing;
  shot.ExplosionEffect = look.burst;
  shot.explosionSpawner = root.AddComponent<GameObjectSpawnerHelper>();
  AddTrail(shot, look);
  collider.OnPointerDown += {shot, [onTap](const PointerPress&) { onTap(); }};
  Transform& transform = root.GetTransform();
  // Swells from 0.3 to full size; `OutBack` runs slightly past 1 before it settles.
  transform.SetLocalScale(Vec3(0.3f));
  Tweens::Value<Vec3>(
      root, [&transform] { return transform.LocalScale(); }, [&transform](Vec3 at) { transform.SetLocalScale(at); },
      Vec3(1), look.swellSeconds)
      .Ease(Ease::OutBack);
  return collider;
}

// Grows from half size to 1.4 and then only switches itself off. A burst made by `SummonExplosion`
// is destroyed later, by its own delay.
void BuildShotBurst(GameObject& root, std::string_view picture, double seconds) {
  auto& sprite = BossProps::AddSprite(root, picture, Vec2(1.6f), 22);
  Transform& transform = root.GetTransform();
  transform.SetLocalScale(Vec3(0.5f));
  Tweens::Value<Vec3>(
      root, [&transform] { return transform.LocalScale(); }, [&transform](Vec3 at) { transform.SetLocalScale(at); },
      Vec3(1.4f), seconds)
      .Ease(Ease::OutQuad)
      .OnComplete({sprite, [&root] { root.SetActive(false); }});
}
