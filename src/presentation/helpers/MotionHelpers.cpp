/*
 * Moves, scales, shakes and pushes scene objects, either a little each frame or in one go. The
 * per-frame movers multiply their speed by the frame's game time, so their pace does not depend on
 * the frame rate. Shakes run as routines and glides as tweens, both playing out over later frames,
 * while pushes act on a body at once. Targets may be unset or gone, so references are tested
 * before use. A jolt comes to rest on the stored rest position, which therefore has to be set
 * before the jolt ends.
 */
#include "presentation/helpers/MotionHelpers.h"

#include <numbers>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Chance.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"

namespace {

constexpr double joltSeconds = 0.2;
/// A push or a twist is a force held for one step of a fiftieth of a second, on a body that weighs one.
constexpr float PUSH_SECONDS = 0.02f;

float FrameTime() { return static_cast<float>(Time::DeltaTime()); }

}  // namespace

// Covers `reach` units along the straight line, or lands on `to` when the gap is no longer than
// that, so movers never overshoot and jitter about the goal. From x 0 to x 10 with a reach of 3
// gives 3; from x 8 it gives exactly 10. The zero test keeps an empty gap from being divided by
// its own length when `reach` is negative.
Vec3 StepTowards(Vec3 from, Vec3 to, float reach) {
  const Vec3 gap = to - from;
  const float distance = glm::length(gap);
  if (distance <= reach || distance == 0) return to;
  return from + gap / distance * reach;
}

void MoveOverTime::Update() {
  Transform& transform = GetTransform();
  // The rotation turns `MoveSpeed` from the object's own axes into the world's, so turning the
  // object bends its path.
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
  // A direction of almost no length becomes zero, since normalising it would divide by nearly
  // nothing; the object then rests at `startPos`.
  direction = glm::length(direction) < 0.00001f ? Vec3(0) : glm::normalize(direction);
}

void Floating::Update() {
  constexpr float turn = 2 * std::numbers::pi_v<float>;
  currentAngle += FrameTime() * speed;
  // The sine repeats after a full turn, so taking one off does not show, and it keeps the angle
  // small enough for a float to stay precise.
  if (currentAngle >= turn) currentAngle -= turn;
  GetTransform().SetLocalPosition(startPos + direction * std::sin(currentAngle) * Length);
}

void TransformHelper::Start() {
  // Without a target at this moment the remembered scale stays 1 on each axis, and `ResetScale`
  // then gives that.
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
  // Must come first: the jolt ends by putting the object back on `InitialPosition`.
  SetInitialPosition();
  ShakeOnce(force);
}

void TransformShakeHelper::ShakeSideToSide(float force) { StartRoutine(Shake(force, Jolt::Sideways)); }

void TransformShakeHelper::StartContinousShake(float durationToShake) {
  // Ends the former tremble before its handle is overwritten, so that `StopContinuousShake` can
  // always reach the one running. Jolts keep no handle and run out by themselves.
  StopContinuousShake();
  continuous = StartRoutine(Tremble(durationToShake));
}

void TransformShakeHelper::StopContinuousShake() { StopRoutine(continuous); }

// The jolts draw from the cosmetic dice, so that a shake never moves the game's own random sequence.
Routine TransformShakeHelper::Shake(float force, Jolt jolt) {
  GameObject* target = TransformToShake.Get();
  if (!target) co_return;
  // Offsets are laid on the place the object had when the jolt began, not on the last frame's, so
  // they do not pile up.
  const Vec3 base = target->GetTransform().LocalPosition();
  Dice& dice = Chance::Cosmetic();
  for (double end = Time::Now() + joltSeconds; Time::Now() < end; co_await Wait::NextFrame()) {
    // The object can be destroyed between two frames, so the reference is asked anew after each
    // wait.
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
    // x and y come from two separate draws, so the pair can lie outside the unit circle, such as
    // 0.9 and 0.9.
    const Vec2 offset(dice.InsideUnitCircle().x, dice.InsideUnitCircle().y);
    TransformToShake->GetTransform().SetLocalPosition(base + Vec3(offset * ContinousShakeForce, 0));
  }
}

void RigidBodyExplosionHelper::Start() {
  if (!RigidBodyInstance) RigidBodyInstance = Object().GetComponent<Body>();
}

void RigidBodyExplosionHelper::SummonExplosionAtPoint() {
  Body* body = RigidBodyInstance ? RigidBodyInstance.Get() : Object().GetComponent<Body>();
  // A radius of zero or less has to stop here, as the falloff divides by it.
  if (!body || ExplosionRadius <= 0) return;
  const Vec3 centre = LocationOfExplosion ? LocationOfExplosion->GetTransform().Position() : GetTransform().Position();
  const Vec3 away = body->GetTransform().Position() - centre;
  const float distance = glm::length(away);
  // Leaving at the rim keeps the falloff above zero. With a force of 8 and a radius of 4, a body 1
  // unit away gets 8 * (1 - 1/4) = 6.
  if (distance >= ExplosionRadius) return;
  // Straight out of the blast; a body sitting on its centre is thrown up.
  const Vec3 direction = distance > 1e-5f ? away / distance : Vec3(0, 1, 0);
  body->AddImpulse(direction * ExplosionForce * (1 - distance / ExplosionRadius));
}

void TweenMovementHelper::MoveToPosition(const GameObject& trans, float seconds) {
  MoveToPosition(trans.GetTransform().Position(), seconds);
}

void TweenMovementHelper::MoveToPosition(Vec3 pos, float seconds) {
  // Two glides would both write the position, so the old one ends first; the new one sets off from
  // wherever the object has got to.
  Tweens::Cancel(running);
  Transform& transform = Object().GetTransform();
  running = Tweens::Value<Vec3>(
                *this, [&transform] { return transform.Position(); },
                [&transform](Vec3 at) { transform.SetPosition(at); }, pos, seconds)
                .Ease(TweenEasing)
                .OnComplete({this, &TweenMovementHelper::OnTweenComplete});
}

void TweenMovementHelper::MoveRectTransformToXPos(float xlocation) { MoveRect(true, xlocation); }
void TweenMovementHelper::MoveRectTransformToYPos(float ylocation) { MoveRect(false, ylocation); }

void TweenMovementHelper::MoveRect(bool alongX, float to) {
  auto* rect = Object().GetComponent<RectTransform>();
  if (!rect) return;
  const float from = alongX ? rect->AnchoredPosition().x : rect->AnchoredPosition().y;
  Tweens::Number(*this, from, to, TweenDuration,
                 [rect, alongX](float at) {
                   // Read afresh at each step, so that an x glide and a y glide can run together
                   // without undoing each other.
                   Vec2 position = rect->AnchoredPosition();
                   (alongX ? position.x : position.y) = at;
                   rect->SetAnchoredPosition(position);
                 })
      .Ease(TweenEasing)
      .OnComplete({this, &TweenMovementHelper::OnTweenComplete});
}

void TweenMovementHelper::OnDestroy() { Tweens::Cancel(running); }

void MouseAttachHelper::Update() {
  if (!following || !gameObjectToAttach) return;
  const CameraComponent* camera = CameraComponent::Main();
  if (!camera) return;
  gameObjectToAttach->GetTransform().SetPosition(camera->PointerRay(Input::PointerPosition()).GetPoint(zDistance));
}

void RigidBody2DHelper::Start() {
  if (auto* body = Object().GetComponent<Body>()) ThisRigidBody2D = *body;
}

// Measured from the world's origin. With a force of 10, a body at x 3 gets 10 * (1 - 3/15) = 8 to
// the right; at x 30 the factor is -1 and it gets 10 to the left. A body on the origin has no
// direction and gets nothing.
Vec2 RigidBody2DHelper::Push(float explosionForce) const {
  const Vec3 at = Object().GetTransform().Position();
  const Vec2 away(at.x, at.y);
  const float distance = glm::length(away);
  const Vec2 direction = distance > 0.00001f ? away / distance : Vec2(0);
  // Weaker the farther out; past 15 units it pulls back in.
  return direction * explosionForce * (1 - distance / 15);
}

void RigidBody2DHelper::Spin(float torque) {
  // About the view axis; the body counts its spin in degrees.
  if (ThisRigidBody2D) ThisRigidBody2D->angularVelocity.z += glm::degrees(torque * PUSH_SECONDS);
}

void RigidBody2DHelper::AddExplosionForce() { Spin(1); }

void RigidBody2DHelper::AddExplosionForce(float explosionForce) {
  if (!ThisRigidBody2D) return;
  const Vec2 push = Push(explosionForce);
  ThisRigidBody2D->AddImpulse(Vec3(push, 0) * PUSH_SECONDS);
  // 1500 held for 0.02 s adds 30 radians a second, about 1719 degrees.
  Spin(1500);
}

void RigidBody2DHelper::AddExplosionForceWithUpLift(float explosionForce) {
  if (!ThisRigidBody2D) return;
  const Vec2 push = Push(explosionForce);
  // The lift comes from the full force, so distance does not weaken it: a force of 10 at x 3 gives
  // 8 across and about 6.67 up, which scale to 0.16 and 0.13.
  ThisRigidBody2D->AddImpulse(Vec3(push.x, push.y + explosionForce * 0.6666666f, 0) * PUSH_SECONDS);
  Spin(1500);
}
