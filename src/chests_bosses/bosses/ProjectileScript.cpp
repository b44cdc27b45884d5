#include "chests_bosses/bosses/ProjectileScript.h"

#include "chests_bosses/bosses/BossScript.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "presentation/helpers/LifetimeHelpers.h"
#include "presentation/helpers/MotionHelpers.h"

namespace {

/// Seconds a burst stays before it goes.
constexpr float EXPLOSION_LIFE = 5;
constexpr float DEFLECT_DISTANCE = 10, DEFLECT_SPEED = 10;

}  // namespace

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
  if (&other.Object() != Target()) return;
  if (HasBeenHitByPlayer) {
    OnCollisionEnterCallback();
    if (thisCollider) thisCollider->SetEnabled(false);
    SummonExplosion();
  } else {
    if (thisCollider) thisCollider->SetEnabled(false);
    if (BossInstance) {
      BossInstance->CurrentBossTimer -= TimeCost;
      BossInstance->OnPlayerTakeDamage();
    }
  }
  Destroy(Object());
}

void ProjectileScript::SummonExplosion() {
  if (ExplosionEffect.empty()) return;
  GameObject* burst = Resources::Instantiate(ExplosionEffect);
  if (!burst) return;
  burst->GetTransform().SetPosition(GetTransform().Position());
  burst->AddComponent<DestroyHelper>().DelayDestroy(EXPLOSION_LIFE);
}

void ProjectileScript::DeflectLeft() {
  if (!BossInstance) return;
  if (posHelper) {
    posHelper->VectorToMoveTowards = BossInstance->GetTransform().Position() + DEFLECT_DISTANCE * Vec3(-1, 0, 0);
    posHelper->speed = DEFLECT_SPEED;
    posHelper->SetEnabled(true);
  }
  if (MoveTowardsHelperInstance) MoveTowardsHelperInstance->speed = 0;
}
