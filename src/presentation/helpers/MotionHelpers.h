#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Body;

// Components that move or shake their object, for templates and animation events. All of them move in game time.

/// Where `from` gets moving toward `to` by at most `reach`: exactly on `to` when it is that close.
Vec3 StepTowards(Vec3 from, Vec3 to, float reach);

/// Drifts along its own axes by `MoveSpeed` units a second.
class MoveOverTime : public Component {
 public:
  Vec3 MoveSpeed{0};

 protected:
  void Update() override;
};

/// Heads straight for a fixed point of the world at `speed` units a second and stops on it.
class MoveTowardsPosHelper : public Component {
 public:
  Vec3 VectorToMoveTowards{0};
  float speed = 3;

 protected:
  void Update() override;
};

/// Heads straight for another object at `speed` units a second, following it as it moves; idle without one.
class MoveTowardsGameObjectHelper : public Component {
 public:
  Ref<GameObject> TransformToMoveTowards;
  float speed = 3;

 protected:
  void Update() override;
};

/// Pushes a body away from a point, as a blast would: hardest at the point, nothing beyond `ExplosionRadius`.
class RigidBodyExplosionHelper : public Component {
 public:
  /// The blast's centre; this object's own place when none.
  Ref<GameObject> LocationOfExplosion;
  /// The body pushed; this object's own when none.
  Ref<Body> RigidBodyInstance;
  float ExplosionForce = 0;
  float ExplosionRadius = 1;

  /// One push, as a change of speed.
  void SummonExplosionAtPoint();

 protected:
  void Start() override;
};

/// Bobs about where it was created: along `direction`, `Length` units each way, `speed` radians a second.
class Floating : public Component {
 public:
  float Length = 0.05f;
  float speed = 1;
  Vec3 direction{0, 1, 0};

 protected:
  void Awake() override;
  void Update() override;

 private:
  float currentAngle = 0;
  Vec3 startPos{0};
};

/// Scales an object uniformly and back to the scale it had when this started.
class TransformHelper : public Component {
 public:
  Ref<GameObject> TransformInstance;

  void SetScale(float value);
  void ResetScale();

 protected:
  void Start() override;

 private:
  Vec3 rememberedScale{1};
};

/// Shakes an object about its rest position: short jolts that settle back, or a longer tremble that stays where it
/// ends. A missing object is not shaken.
class TransformShakeHelper : public Component {
 public:
  Ref<GameObject> TransformToShake;
  /// Units each way of `StartContinousShake`.
  float ContinousShakeForce = 0;
  /// Leaves the rest position unset at start, for objects placed after they are made.
  bool disableInitialSetPosition = false;

  /// The rest position becomes where the object is now.
  void SetInitialPosition();
  void RestorePosition();
  /// Jolts up to `force` units each way for 0.2 s, then back to the rest position.
  void ShakeOnce(float force);
  /// Takes the current position as the rest position first.
  void ShakeOnceWithDynamicPosition(float force);
  /// Like `ShakeOnce`, only sideways.
  void ShakeSideToSide(float force);
  /// Trembles for that long and stays where the last frame put it.
  void StartContinousShake(float durationToShake);
  void StopContinuousShake();

  Vec3 InitialPosition{0};

 protected:
  void Start() override;

 private:
  enum class Jolt { Both, Sideways };
  Routine Shake(float force, Jolt jolt);
  Routine Tremble(double seconds);

  RoutineHandle continuous;
};

/// Glides its object to a place in a set time with an easing: the world position of a point or of another object as
/// it stands when asked, or, for an interface part, its anchored x or y. A new glide to a place replaces the one
/// running; the interface glides run beside it.
class TweenMovementHelper : public Component {
 public:
  /// Seconds of the interface glides.
  float TweenDuration = 0.5f;
  Ease TweenEasing = Ease::OutQuad;
  /// Raised when a glide arrives.
  Event<> TweenCompleteCallback;

  void MoveToPosition(const GameObject& trans, float seconds);
  void MoveToPosition(Vec3 pos, float seconds);
  void MoveRectTransformToXPos(float xlocation);
  void MoveRectTransformToYPos(float ylocation);

 protected:
  void OnDestroy() override;

 private:
  void OnTweenComplete() { TweenCompleteCallback(); }
  void MoveRect(bool alongX, float to);

  TweenId running = -1;
};

/// Once told, keeps an object under the pointer, `zDistance` units into the world from the main camera.
class MouseAttachHelper : public Component {
 public:
  float zDistance = 10;
  Ref<GameObject> gameObjectToAttach;

  void AttachGameObjectToCursor() { following = true; }

 protected:
  void Update() override;

 private:
  bool following = false;
};

/// Throws its object's body out from the middle of the scene in the screen's plane, weaker the farther away it is and
/// not at all 15 units out, and sets it spinning.
class RigidBody2DHelper : public Component {
 public:
  /// Only a spin.
  void AddExplosionForce();
  void AddExplosionForce(float explosionForce);
  /// With a lift of two thirds of the push as well.
  void AddExplosionForceWithUpLift(float explosionForce);

 protected:
  void Start() override;

 private:
  /// The push at the body's place, and whether there is a body.
  Vec2 Push(float explosionForce) const;
  void Spin(float torque);

  Ref<Body> ThisRigidBody2D;
};

/// One vector in another's shape: a 3D vector from a 2D one with a chosen depth, or the plane part of a 3D one.
namespace VectorExtended {
inline Vec3 FromVector(Vec3, Vec3 value) { return value; }
inline Vec3 FromVector(Vec3, Vec2 value, float z) { return {value.x, value.y, z}; }
inline Vec2 FromVector(Vec2, Vec2 value) { return value; }
inline Vec2 FromVector(Vec2, Vec3 value) { return {value.x, value.y}; }
}  // namespace VectorExtended
