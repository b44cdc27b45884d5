#include "presentation/helpers/RelayHelpers.h"

#include "engine/physics/Physics.h"

void OnMouseDownHelper::Start() {
  if (Collider* collider = Object().GetComponent<Collider>())
    collider->OnPointerDown += {this, [this] { CallbackHit(); }};
}

void OnTriggerHelper::Start() {
  if (Collider* collider = Object().GetComponent<Collider>()) {
    collider->OnTriggerEnter += {this, [this] { OnTriggerEvent(); }};
  }
}

void GenericHelper::OnDelayGenericEvent(float secondsToWait) {
  Invoke({this, &GenericHelper::OnGenericEvent}, secondsToWait);
}

void IntervalHelper::TriggerAfterInterval() {
  Invoke({this, [this] { TriggerEvent(); }}, Interval);
}

void HealthHelper::DecrementHealth() {
  ++CurrentHealthHits;
  if (CurrentHealthHits == LowHealthHits) {
    LowHealthCallback();
  } else if (CurrentHealthHits == HalfHealthHits) {
    HalfHealthCallback();
  }
  if (!HasBeenHit) {
    HasBeenHit = true;
    OnFirstHitCallback();
  }
  if (TotalHealth <= 0) {
    OnHitCallback();
    DeathCallback();
    return;
  }
  TotalHealth -= HealthDecrementPerHit;
  OnHitCallback();
}
