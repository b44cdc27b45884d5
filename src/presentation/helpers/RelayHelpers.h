#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"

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

/// Raises authored events as its object starts, is enabled, disabled and destroyed, and when told to.
class GenericHelper : public Component {
 public:
  Event<> OnStartCallback;
  Event<> OnEnabledCallback;
  Event<> OnGenericEventCallback;
  Event<> OnDisableCallback;
  Event<> OnDestroyCallback;

  void OnGenericEvent() { OnGenericEventCallback(); }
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
