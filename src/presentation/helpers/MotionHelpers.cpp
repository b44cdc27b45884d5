#include "presentation/helpers/MotionHelpers.h"

#include <numbers>

#include "engine/core/Chance.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"

namespace {

constexpr double joltSeconds = 0.2;

float FrameTime() { return static_cast<float>(Time::DeltaTime()); }

}  // namespace

Vec3 StepTowards(Vec3 from, Vec3 to, float reach) {
  const Vec3 gap = to - from;
  const float distance = glm::length(gap);
  if (distance <= reach || distance == 0) return to;
  return from + gap / distance * reach;
}

void MoveOverTime::Update() {
  Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() + transform.Rotation() * (MoveSpeed * FrameTime()));
}

void MoveTowardsPosHelper::Update() {
  Transform& transform = GetTransform();
  transform.SetPosition(StepTowards(transform.Position(), VectorToMoveTowards, speed * FrameTime()));
}

void MoveTowardsGameObjectHelper::Update() {
  GameObject* target = TransformToMoveTowards.Get();
  if (!target) return;
  Transform& transform = GetTransform();
  transform.SetPosition(StepTowards(transform.Position(), target->GetTransform().Position(), speed * FrameTime()));
}

void Floating::Awake() {
  startPos = GetTransform().LocalPosition();
  direction = glm::length(direction) < 0.00001f ? Vec3(0) : glm::normalize(direction);
}

void Floating::Update() {
  constexpr float turn = 2 * std::numbers::pi_v<float>;
  currentAngle += FrameTime() * speed;
  if (currentAngle >= turn) currentAngle -= turn;
  GetTransform().SetLocalPosition(startPos + direction * std::sin(currentAngle) * Length);
}

void TransformHelper::Start() {
  if (GameObject* target = TransformInstance.Get()) rememberedScale = target->GetTransform().LocalScale();
}

void TransformHelper::SetScale(float value) {
  if (GameObject* target = TransformInstance.Get()) target->GetTransform().SetLocalScale(Vec3(value));
}

void TransformHelper::ResetScale() {
  if (GameObject* target = TransformInstance.Get()) target->GetTransform().SetLocalScale(rememberedScale);
}

void TransformShakeHelper::Start() {
  if (!disableInitialSetPosition) SetInitialPosition();
}

void TransformShakeHelper::SetInitialPosition() {
  if (GameObject* target = TransformToShake.Get()) InitialPosition = target->GetTransform().LocalPosition();
}

void TransformShakeHelper::RestorePosition() {
  if (GameObject* target = TransformToShake.Get()) target->GetTransform().SetLocalPosition(InitialPosition);
}

void TransformShakeHelper::ShakeOnce(float force) { StartRoutine(Shake(force, Jolt::Both)); }

void TransformShakeHelper::ShakeOnceWithDynamicPosition(float force) {
  SetInitialPosition();
  ShakeOnce(force);
}

void TransformShakeHelper::ShakeSideToSide(float force) { StartRoutine(Shake(force, Jolt::Sideways)); }

void TransformShakeHelper::StartContinousShake(float durationToShake) {
  StopContinuousShake();
  continuous = StartRoutine(Tremble(durationToShake));
}

void TransformShakeHelper::StopContinuousShake() { StopRoutine(continuous); }

// The jolts draw from the cosmetic dice, so that a shake never moves the game's own random sequence.
Routine TransformShakeHelper::Shake(float force, Jolt jolt) {
  GameObject* target = TransformToShake.Get();
  if (!target) co_return;
  const Vec3 base = target->GetTransform().LocalPosition();
  Dice& dice = Chance::Cosmetic();
  for (double end = Time::Now() + joltSeconds; Time::Now() < end; co_await Wait::NextFrame()) {
    if (!TransformToShake) co_return;
    const Vec2 offset = jolt == Jolt::Both ? Vec2(dice.Range(-1.0f, 1.0f), dice.Range(-1.0f, 1.0f))
                                           : Vec2(dice.InsideUnitCircle().x, 0);
    TransformToShake->GetTransform().SetLocalPosition(base + Vec3(offset * force, 0));
  }
  RestorePosition();
}

Routine TransformShakeHelper::Tremble(double seconds) {
  GameObject* target = TransformToShake.Get();
  if (!target) co_return;
  const Vec3 base = target->GetTransform().LocalPosition();
  Dice& dice = Chance::Cosmetic();
  for (double end = Time::Now() + seconds; Time::Now() < end; co_await Wait::NextFrame()) {
    if (!TransformToShake) co_return;
    const Vec2 offset(dice.InsideUnitCircle().x, dice.InsideUnitCircle().y);
    TransformToShake->GetTransform().SetLocalPosition(base + Vec3(offset * ContinousShakeForce, 0));
  }
}

void RigidBodyExplosionHelper::Start() {
  if (!RigidBodyInstance) RigidBodyInstance = Object().GetComponent<Body>();
}

void RigidBodyExplosionHelper::SummonExplosionAtPoint() {
  Body* body = RigidBodyInstance ? RigidBodyInstance.Get() : Object().GetComponent<Body>();
  if (!body || ExplosionRadius <= 0) return;
  const Vec3 centre = LocationOfExplosion ? LocationOfExplosion->GetTransform().Position() : GetTransform().Position();
  const Vec3 away = body->GetTransform().Position() - centre;
  const float distance = glm::length(away);
  if (distance >= ExplosionRadius) return;
  // Straight out of the blast; a body sitting on its centre is thrown up.
  const Vec3 direction = distance > 1e-5f ? away / distance : Vec3(0, 1, 0);
  body->AddImpulse(direction * ExplosionForce * (1 - distance / ExplosionRadius));
}
