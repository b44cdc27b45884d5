/*
 * Turns contacts, presses, delays and hit counts into events that a scene can wire up. The contact
 * relays subscribe to their own object's collider as they start, and stay silent if it has none at
 * that moment. The raycast relay instead polls the pointer each frame and tests one ray per
 * counted press. The pickaxe helper listens for upgrades and picks a texture by level.
 */
#include "presentation/helpers/RelayHelpers.h"

#include "engine/canvas/Label.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/host/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/camera/CameraController.h"
#include "save/SaveData.h"

void OnMouseDownHelper::Start() {
  if (Collider* collider = Object().GetComponent<Collider>())
    collider->OnPointerDown += {this, [this] { CallbackHit(); }};
}

void OnTriggerHelper::Start() {
  if (Collider* collider = Object().GetComponent<Collider>()) {
    collider->OnTriggerEnter += {this, [this] { OnTriggerEvent(); }};
  }
}

void OnCollisionHelper::Start() {
  if (auto* collider = Object().GetComponent<Collider>()) {
    collider->OnTriggerEnter += {this, [this](Collider& other) {
                                   if (other.Object().Layer() == LayerNameToCollide) OnCollisionEnterEvent();
                                 }};
  }
}

void ColliderHelper::Start() {
  if (auto* collider = Object().GetComponent<Collider>()) collider->OnTriggerEnter += {this, &ColliderHelper::Touched};
}

void ColliderHelper::Touched(Collider& other) {
  const auto* own = Object().GetComponent<Collider>();
  // Both kinds of contact arrive through the same collider event; the object's own trigger flag,
  // read at each contact, decides which event goes out.
  if (own && own->isTrigger) {
    OnTriggerWithTag(other.Object().Tag());
  } else {
    OnCollisionWithTag(other.Object().Tag());
  }
}

void CopyToClipboardHelper::CopyToClipboardFromTextComponent() {
  if (TextToCopyFrom) Clipboard::SetText(TextToCopyFrom->Text());
}

void GenericHelper::OnDelayGenericEvent(float secondsToWait) {
  Invoke({this, &GenericHelper::OnGenericEvent}, secondsToWait);
}

void IntervalHelper::TriggerAfterInterval() {
  Invoke({this, [this] { TriggerEvent(); }}, Interval);
}

// Threshold events go out first, then the first-hit event, then the hit itself. Health is tested
// before it is lowered: with 10 health and 5 a hit, the second hit brings it to 0 and the third
// raises `DeathCallback`.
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

void OnMouseDownRaycastHelper3D::Start() {
  if (!overrideCamera) {
    if (CameraComponent* main = CameraController::GetCameraOfType(CameraController::CameraType::Main))
      overrideCamera = *main;
  }
}

void OnMouseDownRaycastHelper3D::Update() {
  const bool held = Input::IsPointerHeld();
  if (!held) {
    tracking = false;
    return;
  }
  if (tracking) return;
  // Set before the spacing test, so a press that comes too early is dropped for good and not taken
  // up later while still held. After a press counted at 1.00 s, one at 1.05 s is dropped and one
  // at 1.12 s counts.
  tracking = true;
  if (Time::Now() - lastTouchTime <= Spacing) return;
  // Noted before the ray is cast, so a press that misses also starts the spacing.
  lastTouchTime = Time::Now();
  CameraComponent* camera = ViewCamera();
  if (!camera) return;
  const auto hit = Physics::Raycast(camera->PointerRay(Input::PointerPosition()));
  if (hit && hit->collider && &hit->collider->Object() == &Object()) CallbackHit(Reported(hit->point));
}

CameraComponent* OnMouseDownRaycastHelper::ViewCamera() const {
  const PickaxeData* active = SaveData::HasInstance() ? PickaxeController::ActivePickaxe() : nullptr;
  const bool retroPower =
      PickaxeControllerData::Is(active, &PickaxeControllerData::retroPickaxe) && PickaxePowerController::IsActive();
  if (retroPower) {
    // Without a mob camera the choice falls through to the usual one.
    if (CameraComponent* mobs = CameraController::GetCameraOfType(CameraController::CameraType::Mob)) return mobs;
  }
  return OnMouseDownRaycastHelper3D::ViewCamera();
}

void PickaxeLevelMaterialHelper::Start() {
  if (PickaxeController::IsAlive())
    PickaxeController::Instance()->PickaxeUpgraded += {this, &PickaxeLevelMaterialHelper::CheckPickaxeLevel};
  // The event only tells of later upgrades, so the present level is applied here.
  CheckPickaxeLevel();
}

void PickaxeLevelMaterialHelper::CheckPickaxeLevel() {
  const PickaxeData* active = SaveData::HasInstance() ? PickaxeController::ActivePickaxe() : nullptr;
  if (!active || !MaterialInstance) return;
  const int32_t level = PickaxeController::GetWrapAroundLevelForGlow(PickaxeController::GetLevel(*active, true));
  // Levels count from 1 and textures from 0: level 1 takes entry 0. A level with no texture leaves
  // the material as it is.
  if (level < 1 || level - 1 >= static_cast<int32_t>(LevelTextures.size())) return;
  MaterialInstance->SetTexture("mainTexture", LevelTextures[static_cast<size_t>(level - 1)]);
}

void PickaxeLevelMaterialHelper::OnDestroy() {
  // Takes back the subscription made in `Start`, but only while the controller lives and the world
  // is not quitting.
  if (!World::Get().IsQuitting() && PickaxeController::IsAlive())
    PickaxeController::Instance()->PickaxeUpgraded -= {this, &PickaxeLevelMaterialHelper::CheckPickaxeLevel};
}
