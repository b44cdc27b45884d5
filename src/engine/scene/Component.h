#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Routine.h"

class GameObject;
class Transform;

/// A piece of behaviour or data on a `GameObject`. Derive from it and override the hooks you need; the others cost
/// nothing after the first frame.
///
/// Hooks, in the order an object meets them:
/// - `Awake`, then `OnEnable`: inside the call that created the component, once its object is active. For an object
///   built by a template they run when the whole template is built, so names and wiring are in place.
/// - `Start`: once, at the beginning of the next frame, after the creator has set its fields and before the first
///   `Update`.
/// - `Update`, `LateUpdate`, `OnGUI`: every frame while active and enabled.
/// - `OnDisable`, `OnDestroy`: when it stops being active and enabled, and when it is destroyed.
/// - `OnParentChanged`: after its object was moved under another parent, active or not; says whether the move kept
///   the object's world position.
/// - `OnApplicationPause`, `OnApplicationFocus`, `OnApplicationQuit`: the application goes to the background, loses or
///   gains focus, or quits.
/// An exception thrown by a hook ends that hook only; it is logged with the component's type.
class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& Object() const { return *object; }
  Transform& GetTransform() const;

  /// A disabled component keeps its place and state but gets no frame hooks; its routines go on.
  bool Enabled() const { return enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  /// Destroy has been called on it or its object; it goes at the end of the frame.
  bool IsDoomed() const { return doomed; }

  /// Starts `routine` on this component: it runs at once up to its first wait, and ends when this component's object is
  /// deactivated or destroyed, or when stopped.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// Calls `callback` after `seconds` of scaled game time, unless this component is destroyed first.
  void Invoke(Callback<> callback, double seconds);

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { Unused(Hook::Update); }
  virtual void LateUpdate() { Unused(Hook::LateUpdate); }
  virtual void OnGUI() { Unused(Hook::OnGUI); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnParentChanged(bool /*keptWorldPosition*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class World;

  /// The frame hooks that a class may leave out.
  enum class Hook : uint8_t { Update = 1, LateUpdate = 2, OnGUI = 4 };

  /// The base hooks call this, so that the frame loop stops calling what a class does not override.
  void Unused(Hook hook);
  GameObject* object = nullptr;
  /// The hooks that the component's class is known not to override, shared by every component of that class.
  uint8_t* unusedHooks = nullptr;
  /// Where it sits in the world's lists of frame hooks, or -1.
  int32_t listSlots[3] = {-1, -1, -1};
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool live = false;  // between OnEnable and OnDisable
  bool doomed = false;
};
