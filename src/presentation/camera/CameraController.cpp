/*
 * Keeps a static table of cameras by role, and shakes a camera during a quake before bringing it
 * level again. In a quake, Update adds a random roll each frame while quakeOn is set; the Settle
 * routine waits, clears the flag and eases the roll back to zero.
 */
#include "presentation/camera/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Chance.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

void CameraController::Awake() {
  if (!Instance) Instance = *this;
  Register();
}

void CameraController::Register() {
  for (const CameraDefinition& definition : CameraDefinitions) {
    // Skipping known roles lets Register run again after Awake and add only what is new.
    if (CameraLookUp.contains(definition.CameraTypeAssigned)) continue;
    CameraLookUp.emplace(definition.CameraTypeAssigned, definition.CameraInstance);
    hasBeenAdded = true;
  }
}

void CameraController::OnDestroy() {
  // A controller that added no role leaves the table and the instance alone.
  if (!hasBeenAdded || !Instance) return;
  Instance = nullptr;
  // Every role it names goes, also one that another controller registered first.
  for (const CameraDefinition& definition : CameraDefinitions) CameraLookUp.erase(definition.CameraTypeAssigned);
}

CameraComponent* CameraController::GetCameraOfType(CameraType type) {
  const auto found = CameraLookUp.find(type);
  // Callers must be ready for null, as SetCameraState is.
  return found == CameraLookUp.end() ? nullptr : found->second.Get();
}

void CameraController::SetCameraState(CameraType type, bool on) {
  if (CameraComponent* camera = GetCameraOfType(type)) camera->SetEnabled(on);
}

namespace {

/// The quake's roll speed: degrees a second for each unit of the draw.
constexpr float ROLL_SPEED = 50;
/// How long a requested end of quake takes to settle.
constexpr double END_SETTLE_SECONDS = 0.2;

}  // namespace

float cameraAnimation::RollStep(float z, float draw, double frameSeconds) {
  float low = -2, high = 2;
  // Angles run from 0 to 360, so 352 is a roll of -8 and is pushed upward. With a draw of 0.5 and
  // a frame of 0.02 s the step is 1.5 * 0.02 * 50 = 1.5 degrees, giving 353.5; outside both bands
  // the same draw gives 0.
  if (z > 350 && z < 355) {
    low = 1;
    high = 2;
  } else if (z > 10 && z < 15) {
    low = -2;
    high = -1;
  }
  return (low + (high - low) * draw) * static_cast<float>(frameSeconds) * ROLL_SPEED;
}

void cameraAnimation::Start() {
  if (isMainCamera) {
    originalReference = Registered;
    Registered = *this;
  }
  PickaxePowerController::PickaxePowerEvent += {this, &cameraAnimation::OnPowerState};
}

void cameraAnimation::Update() {
  if (!quakeOn) return;
  Transform& transform = Object().GetTransform();
  const Vec3 angles = transform.LocalEulerAngles();
  const float step = RollStep(angles.z, Chance::Cosmetic().Value(), Time::DeltaTime());
  transform.SetLocalEulerAngles(Vec3(angles.x, angles.y, angles.z + step));
}

void cameraAnimation::Reinstate() {
  if (originalReference && originalReference.Get() != this) Registered = originalReference;
}

void cameraAnimation::OnDisable() { Reinstate(); }
void cameraAnimation::OnDestroy() { Reinstate(); }

void cameraAnimation::TNTQuake(float duration, float easeTime) {
  if (quakeOn) return;
  quakeOn = true;
  settling = StartRoutine(Settle(duration, easeTime));
}

void cameraAnimation::earthQuake(float duration) {
  if (quakeOn) return;
  quakeOn = true;
  settling = StartRoutine(Settle(duration, END_SETTLE_SECONDS));
}

void cameraAnimation::EndQuake() {
  quakeOn = false;
  settling = StartRoutine(Settle(END_SETTLE_SECONDS, END_SETTLE_SECONDS));
}

Routine cameraAnimation::Settle(double seconds, double easeTime) {
  co_await Wait::Seconds(seconds);
  // Cleared before the easing starts, or Update would go on adding roll to it.
  quakeOn = false;
  co_await Wait::EndOfFrame();
  Transform& transform = Object().GetTransform();
  float from = transform.LocalEulerAngles().z;
  // Makes the roll signed so that it takes the short way back: 352 becomes -8 and eases through 8
  // degrees instead of 352.
  if (from > 180) from -= 360;
  // The lower bound on easeTime avoids dividing by zero; an ease of 0 ends after one frame of any
  // length above a microsecond.
  for (double t = 0; t < 1; t += Time::DeltaTime() / std::max(easeTime, 1e-6)) {
    transform.SetLocalEulerAngles(Vec3(0, 0, from * (1 - static_cast<float>(std::clamp(t, 0.0, 1.0)))));
    co_await Wait::EndOfFrame();
  }
  // The loop ends once t reaches 1 without having written that last step, so the exact rest pose
  // is set here. The x and y angles are zeroed too, so the camera's local rotation must be zero at
  // rest.
  transform.SetLocalEulerAngles(Vec3(0));
}
