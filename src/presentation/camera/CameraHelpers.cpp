/*
 * Separate camera components for shaking, static, cracked glass, following, zooming and wiping
 * between cameras. Several look up the main camera when they start or are used, and do nothing
 * without one. The static burst, the glass and the wipe run as routines and put back what they
 * changed, early if the helper goes away. The shaker instead reworks its offset each frame.
 */
#include "presentation/camera/CameraHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/Chance.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/camera/CameraEffect.h"

namespace {

CameraComponent* MainCamera() { return CameraController::GetCameraOfType(CameraController::CameraType::Main); }

/// Strength over a shake's life: up over `fadeIn`, then down over `fadeOut`; 0 once it is over.
float Envelope(const CameraShaker::Shake& shake, float age) {
  // With a fadeIn of 0 no age is below it, so the division is not reached. For fadeIn 0.1 and
  // fadeOut 0.6, age 0.05 gives 0.5 and age 0.4 gives 1 - 0.3 / 0.6 = 0.5.
  if (age < shake.fadeIn) return age / shake.fadeIn;
  const float out = age - shake.fadeIn;
  return shake.fadeOut > 0 && out < shake.fadeOut ? 1 - out / shake.fadeOut : 0;
}

/// Smooth wobble in -1..1 on three axes, each its own rhythm.
Vec3 Wobble(float t, float seed) {
  // LateUpdate passes age times roughness as t: at roughness 10, x turns through 61 radians a
  // second, about 9.7 swings. The seed shifts the phase, so shakes started together differ.
  return {std::sin(t * 6.1f + seed), std::sin(t * 7.3f + seed * 2.1f), std::sin(t * 5.7f + seed * 3.7f)};
}

}  // namespace

CameraShaker* CameraShaker::Default() {
  CameraComponent* camera = MainCamera();
  if (!camera) return nullptr;
  return &camera->Object().GetOrAddComponent<CameraShaker>();
}

void CameraShaker::ShakeOnce(const Shake& shake) {
  shakes.push_back({shake, 0, Chance::Cosmetic().Range(0.0f, 100.0f)});
}

// A camera at 5, shaken to 5.2 and then moved to 6.2 by other code, returns to 6. The rotation was
// multiplied on from the right, so its inverse goes there too. Resetting both offsets makes a
// second call change nothing.
void CameraShaker::TakeBack() {
  Transform& transform = Object().GetTransform();
  transform.SetLocalPosition(transform.LocalPosition() - addedPosition);
  transform.SetLocalRotation(transform.LocalRotation() * glm::inverse(addedRotation));
  addedPosition = Vec3(0);
  addedRotation = Quat(1, 0, 0, 0);
}

void CameraShaker::LateUpdate() {
  // Comes before the empty check, so that the last offset is removed even when no shake is left.
  TakeBack();
  if (shakes.empty()) return;
  const float dt = static_cast<float>(Time::DeltaTime());
  Vec3 position{0}, rotation{0};
  for (Running& running : shakes) {
    running.age += dt;
    const float strength = running.shake.magnitude * Envelope(running.shake, running.age);
    const Vec3 wobble = Wobble(running.age * running.shake.roughness, running.seed);
    position += wobble * running.shake.positionInfluence * strength;
    rotation += wobble * running.shake.rotationInfluence * strength;
  }
  std::erase_if(shakes, [](const Running& r) { return r.age >= r.shake.fadeIn + r.shake.fadeOut; });
  Transform& transform = Object().GetTransform();
  addedPosition = position;
  addedRotation = FromEuler(rotation);
  transform.SetLocalPosition(transform.LocalPosition() + addedPosition);
  transform.SetLocalRotation(transform.LocalRotation() * addedRotation);
}

void CameraShaker::OnDisable() {
  // Otherwise the camera would stay displaced by the last offset; clearing the list keeps old
  // shakes from resuming later.
  TakeBack();
  shakes.clear();
}

void CameraShakeHelper::Start() {
  if (!CameraShakerReference) {
    if (CameraShaker* shaker = CameraShaker::Default()) CameraShakerReference = *shaker;
  }
  if (ShouldStartImmediately) StartRoutine(DelayedShake());
}

Routine CameraShakeHelper::DelayedShake() {
  co_await Wait::Seconds(DelaySeconds);
  ShakeNow();
}

void CameraShakeHelper::StartShake() {
  // Copied at each signal over whatever the fields held. The automatic shake from Start skips this
  // and uses the fields as they stand.
  if (ShouldUsePickaxePowerDuration) {
    FadeInTime = PickaxePowerController::CurrentDuration;
    FadeOutTime = PickaxePowerController::CurrentDuration;
  }
  ShakeNow();
}

void CameraShakeHelper::ShakeNow() {
  if (!CameraShakerReference) return;
  CameraShakerReference->ShakeOnce(
      {Magnitude, Roughness, FadeInTime, FadeOutTime, PositionInfluence, RotationInfluence});
}

void CameraEffectHelper::DoStaticEffect(float duration) {
  if (!CameraEffect::Instance) return;
  CameraEffect::Instance->SetVoidGlitchEffect(true);
  pendingAction = true;
  // A later burst outlasts an earlier one rather than being cut short by it.
  StopAllRoutines();
  // The time counts from the latest call: 2 seconds asked for 1 second into a burst end 3 seconds
  // after the first call.
  StartRoutine(EndAfter(duration));
}

Routine CameraEffectHelper::EndAfter(float seconds) {
  co_await Wait::Seconds(seconds);
  EndStatic();
}

void CameraEffectHelper::EndStatic() {
  // The switch is shared by the whole game, so a helper whose burst is over must not turn off
  // static that something else has set since.
  if (!pendingAction) return;
  pendingAction = false;
  if (CameraEffect::Instance) CameraEffect::Instance->SetVoidGlitchEffect(false);
}

void CameraEffectHelper::OnDestroy() { EndStatic(); }

void CameraFollowMainHelper::Start() {
  if (CameraComponent* camera = MainCamera()) cameraFollow = *camera;
  Update();
}

void CameraFollowMainHelper::Update() {
  if (!followXPositionOnly || !transformToMove || !cameraFollow) return;
  Transform& moved = transformToMove->GetTransform();
  Vec3 place = moved.Position();
  place.x = cameraFollow->Object().GetTransform().Position().x;
  moved.SetPosition(place);
}

void CameraGlassBreakHelper::BreakForADuration(float seconds) {
  if (!CameraFilterInstance) {
    CameraComponent* camera = MainCamera();
    if (!camera) return;
    CameraFilterInstance = camera->Object().AddComponent<ScreenFilter>("Filter/BrokenGlass");
  }
  CameraFilterInstance->SetEnabled(true);
  AudioManager::Play(GlassBreak, 0);
  CameraFilterInstance->SetFloat("bigCrack", ValueForBroken);
  StopAllRoutines();
  StartRoutine(Mend(seconds));
}

Routine CameraGlassBreakHelper::Mend(float seconds) {
  co_await Wait::Seconds(seconds);
  // The tween's function holds its own reference to the filter rather than to this helper, and
  // tests it because the filter may go before the tween ends.
  const Ref<ScreenFilter> filter = CameraFilterInstance;
  Tweens::Number(*this, ValueForBroken, 0, 0.5, [filter](float crack) {
    if (filter) filter->SetFloat("bigCrack", crack);
  });
}

void CameraGlassBreakHelper::OnDestroy() {
  // The filter sits on the camera's object, so it would otherwise outlive this helper with its
  // cracks showing.
  if (!CameraFilterInstance) return;
  CameraFilterInstance->SetFloat("bigCrack", 0);
  CameraFilterInstance->SetEnabled(false);
}

void CameraHelper::Start() {
  CameraComponent* camera = CameraController::GetCameraOfType(cameraTypeToUse);
  // Replaces the field's preset with the camera's actual state, or false when no such camera is
  // found.
  DefaultStateOfCamera = camera && camera->Enabled();
}

void CameraHelper::OnDestroy() {
  if (!World::Get().IsQuitting()) SetStateOfCamera(DefaultStateOfCamera);
}

void PinchZoomTransform::Update() {
  const auto touches = Input::Touches();
  if (touches.size() != 2 || !transformToScale) return;
  const Touch& a = touches[0];
  const Touch& b = touches[1];
  // Subtracting each delta gives the previous positions. If the distance grows from 0.3 to 0.5, a
  // scale of 1 becomes 1 + 0.2 * 0.5 = 1.1 at the default speed.
  const float before = glm::length((a.position - a.delta) - (b.position - b.delta));
  const float now = glm::length(a.position - b.position);
  const float scale = transformToScale->GetTransform().LocalScale().x;
  SetScale(scale - (before - now) * touchZoomSpeed * _DebugPinchScalar);
}

void PinchZoomTransform::SetScale(float scale) {
  if (!transformToScale) return;
  // std::clamp needs scaleMin no greater than scaleMax. Listeners are told even when the clamped
  // scale equals the one already set.
  const float clamped = std::clamp(scale, scaleMin, scaleMax);
  transformToScale->GetTransform().SetLocalScale(Vec3(clamped));
  OnZoomUpdate();
}

void FieldOfViewHelper::UpdateFieldOfView(float value) {
  if (cameraToAdjust) cameraToAdjust->Settings().fieldOfView = value;
}

void CameraTransitionHelper::Start() { FindMainCamera(); }

void CameraTransitionHelper::FindMainCamera() {
  if (MainCamera) return;
  // The member MainCamera hides the file's function of the same name here, so the lookup is
  // written out.
  if (CameraComponent* main = CameraController::GetCameraOfType(CameraController::CameraType::Main)) MainCamera = *main;
}

void CameraTransitionHelper::TransitionToNewCamera() {
  FindMainCamera();
  if (MainCamera && SceneCameraToTransitionTo) StartRoutine(Wipe(MainCamera, SceneCameraToTransitionTo));
}

void CameraTransitionHelper::TransitionToMainCamera() { BackToMain(false); }
void CameraTransitionHelper::TransitionToMainCameraWithWipe() { BackToMain(true); }
void CameraTransitionHelper::TransitionToMainCameraWithDelay(float seconds) { StartRoutine(BackLater(seconds, false)); }
void CameraTransitionHelper::TransitionToMainCameraWithDelayAndWipe(float seconds) {
  StartRoutine(BackLater(seconds, true));
}

Routine CameraTransitionHelper::BackLater(float seconds, bool withWipe) {
  co_await Wait::Seconds(seconds);
  BackToMain(withWipe);
}

void CameraTransitionHelper::BackToMain(bool withWipe) {
  FindMainCamera();
  if (!MainCamera) return;
  // Passing false keeps both cameras on, as the outgoing one may be the main camera itself. It
  // still has to be enabled next, because a finished wipe away from it switched it off.
  EndWipe(false);
  MainCamera->SetEnabled(true);
  if (withWipe && SceneCameraToTransitionTo) StartRoutine(Wipe(SceneCameraToTransitionTo, MainCamera));
}

Routine CameraTransitionHelper::Wipe(Ref<CameraComponent> from, Ref<CameraComponent> to) {
  // The new camera draws into a picture of its own, which the old one's last pass reveals behind the edge; drawing
  // into a target puts it before every camera that draws to the window.
  const Vec2i size = Input::ScreenSize();
  // Keeps the picture at least one pixel each way when the screen reports a size of 0.
  auto picture = std::make_shared<RenderTarget>(Vec2i(std::max(size.x, 1), std::max(size.y, 1)));
  to->Settings().target = picture;
  to->SetEnabled(true);
  // A new wipe finishes the one under way at once.
  EndWipe(true);
  const int mine = ++wipes;
  auto& filter = from->Object().AddComponent<ScreenFilter>("Filter/Wipe");
  filter.Pass().SetTexture("other", picture);
  sweep = filter;
  wipeFrom = from;
  wipeTo = to;
  wiping = true;
  for (double elapsed = 0; elapsed < WipeSeconds; elapsed += Time::DeltaTime()) {
    if (sweep) sweep->SetFloat("progress", static_cast<float>(elapsed / WipeSeconds));
    co_await Wait::NextFrame();
    // Another wipe may have begun during the wait and replaced the sweep and both cameras; going
    // on would write this wipe's progress into it and end it early. A wipe cut short with no
    // successor loops on without a sweep, and its final EndWipe returns at once because wiping is
    // false.
    if (wipes != mine) co_return;
  }
  EndWipe(true);
}

void CameraTransitionHelper::EndWipe(bool finished) {
  if (!wiping) return;
  wiping = false;
  if (sweep) DestroyImmediate(*sweep);
  if (wipeTo) wipeTo->Settings().target = nullptr;
  if (finished && wipeFrom) wipeFrom->SetEnabled(false);
  sweep = {};
  wipeFrom = wipeTo = {};
}
