#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/GameObject.h"

class CameraComponent;
class Collider;
class Label;

// Components that pass a contact, a lifetime moment or a count of hits on to authored events. Delays are game time and
// end with the component's object.

/// Raises `CallbackHit` when the pointer presses on its object's collider.
class OnMouseDownHelper : public Component {
 public:
  Event<> CallbackHit;

 protected:
  void Start() override;
};

/// Raises `OnTriggerEvent` when a body's collider enters its object's trigger.
class OnTriggerHelper : public Component {
 public:
  Event<> OnTriggerEvent;

 protected:
  void Start() override;
};

/// Raises `OnCollisionEnterEvent` when something on one layer comes into contact with its object's collider; things on
/// other layers are let be.
class OnCollisionHelper : public Component {
 public:
  Event<> OnCollisionEnterEvent;
  /// The layer it answers, by number: the scene names its layers by the numbers they have.
  int LayerNameToCollide = 0;

 protected:
  void Start() override;
};

/// Hands on the tag of whatever touches its object's collider: as a trigger of its own it hears what enters it, else
/// what it runs into.
class ColliderHelper : public Component {
 public:
  Event<const std::string&> OnCollisionWithTag, OnTriggerWithTag;

 protected:
  void Start() override;

 private:
  void Touched(Collider& other);
};

/// Puts the text of a label on the clipboard.
class CopyToClipboardHelper : public Component {
 public:
  Ref<Label> TextToCopyFrom;

  void CopyToClipboardFromTextComponent();
};

/// Raises authored events as its object starts, is enabled, disabled and destroyed, and when told to.
class GenericHelper : public Component {
 public:
  Event<> OnStartCallback;
  Event<> OnEnabledCallback;
  Event<> OnGenericEventCallback;
  Event<> OnDisableCallback;
  Event<> OnDestroyCallback;

  void OnGenericEvent() { OnGenericEventCallback(); }
  /// Nothing in the game calls it yet.
  void OnDelayGenericEvent(float secondsToWait);

 protected:
  void Start() override { OnStartCallback(); }
  void OnEnable() override { OnEnabledCallback(); }
  void OnDisable() override { OnDisableCallback(); }
  void OnDestroy() override { OnDestroyCallback(); }
};

/// Raises `TriggerEvent` `Interval` seconds after each `TriggerAfterInterval`; calls made close together overlap.
class IntervalHelper : public Component {
 public:
  float Interval = 1;
  Event<> TriggerEvent;

  void TriggerAfterInterval();
};

/// Counts hits on something breakable and raises events as it wears down. The hit after its health reaches 0 is the
/// one that kills.
class HealthHelper : public Component {
 public:
  float TotalHealth = 0;
  float HealthDecrementPerHit = 0;
  int32_t HalfHealthHits = 5;
  int32_t LowHealthHits = 7;
  Event<> OnInitCallback;
  Event<> OnFirstHitCallback;
  Event<> OnHitCallback;
  /// Raised on the hit whose count is `HalfHealthHits`, unless it is also `LowHealthHits`.
  Event<> HalfHealthCallback;
  Event<> LowHealthCallback;
  Event<> DeathCallback;

  bool HasBeenHit = false;
  int32_t CurrentHealthHits = 0;

  void DecrementHealth();

 protected:
  void Start() override { OnInitCallback(); }
};

/// Raises `CallbackHit` with the point where a fresh press lands on its object's collider, seen through a camera: one
/// call a press however long it is held, and presses within a tenth of a second of the last one count for nothing.
class OnMouseDownRaycastHelper3D : public Component {
 public:
  Event<Vec3> CallbackHit;
  /// The main camera when not set.
  Ref<CameraComponent> overrideCamera;

  /// Seconds of game time a press must come after the last one counted.
  static constexpr double Spacing = 0.1;

 protected:
  void Start() override;
  void Update() override;
  /// The camera the press is seen through.
  virtual CameraComponent* ViewCamera() const { return overrideCamera.Get(); }
  /// What the hit reports.
  virtual Vec3 Reported(Vec3 point) const { return point; }

 private:
  bool tracking = false;
  double lastTouchTime = -1e9;
};

/// The flat form: reports the press in the wall's plane, and during the retro pickaxe's power sees it through the
/// mobs' camera, which shows the wall then.
class OnMouseDownRaycastHelper : public OnMouseDownRaycastHelper3D {
 protected:
  CameraComponent* ViewCamera() const override;
  Vec3 Reported(Vec3 point) const override { return {point.x, point.y, 0}; }
};

/// Swaps a material's picture to match the equipped pickaxe's level, counting glow levels round and round.
class PickaxeLevelMaterialHelper : public Component {
 public:
  std::vector<TexturePtr> LevelTextures;
  MaterialPtr MaterialInstance;

  void CheckPickaxeLevel();

 protected:
  void Start() override;
  void OnDestroy() override;
};
