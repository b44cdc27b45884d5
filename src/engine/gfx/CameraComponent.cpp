/*
 * Ties a camera's settings to a scene object and adds shake, tweens and pointer rays. `Placed`
 * copies the settings, then applies the transform and the current shake, and both drawing and
 * `PointerRay` use that copy, so presses land where the picture shows them even during a shake.
 * The shake is not stepped each frame: its offset is computed from the game time since it began.
 * Enabling and disabling enter and remove the component in the scene's shared camera list.
 */
#include "engine/gfx/CameraComponent.h"

#include <numbers>

#include "engine/core/Chance.h"
#include "engine/gfx/internal/SceneParts.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace {

// Looks the main camera up at each call, so it follows a change of main camera and gives none
// while there is none.
std::optional<Ray> MainPointerRay(Vec2 windowPoint) {
  const CameraComponent* main = CameraComponent::Main();
  if (!main) return std::nullopt;
  return main->PointerRay(windowPoint);
}

}  // namespace

Camera CameraComponent::Placed() const {
  Camera placed = camera;
  const Transform& transform = GetTransform();
  placed.position = transform.Position();
  placed.rotation = transform.Rotation();
  // Needs the rotation set above, which turns the offset to the camera's own right and up. It goes
  // to the copy, so offsets never pile up in the settings.
  placed.position += placed.rotation * Vec3(ShakeOffset(), 0);
  return placed;
}

CameraComponent* CameraComponent::Main() {
  GameObject* object = GameObject::FindAnywhere(mainName);
  if (!object) return nullptr;
  // Only the one object found by name is tried; if its camera is absent or disabled, there is no
  // main camera.
  CameraComponent* found = object->GetComponent<CameraComponent>();
  return found && found->IsActiveAndEnabled() ? found : nullptr;
}

bool CameraComponent::IsMain() const { return Main() == this; }

Ray CameraComponent::PointerRay(Vec2 windowPoint) const {
  const Vec2 surface(Input::ScreenSize());
  // The window counts rows down from its top; the camera's screen points go up from the bottom.
  return Placed().ScreenPointToRay({windowPoint.x, surface.y - windowPoint.y}, surface);
}

void CameraComponent::Shake(float amplitude, double seconds, float frequency) {
  const double now = Time::Now();
  // Compares with what is left of the running shake: one of amplitude 2, half over, stands at 0.5,
  // so a new one of 1 replaces it.
  if (IsShaking() && ShakeStrength(now) > amplitude) return;
  Dice& dice = Chance::Cosmetic();
  const float turn = 2 * std::numbers::pi_v<float>;
  shake = ShakeState{.start = now,
                     .seconds = seconds,
                     .amplitude = amplitude,
                     .frequency = frequency,
                     .phases = Vec4(dice.Value(), dice.Value(), dice.Value(), dice.Value()) * turn};
}

float CameraComponent::ShakeStrength(double now) const {
  if (!shake || shake->seconds <= 0) return 0;
  // The share of the time remaining, from 1 at the start down to 0 at the end.
  const double left = 1 - (now - shake->start) / shake->seconds;
  if (left <= 0) return 0;
  // Squared, so that it settles softly rather than stopping dead.
  return shake->amplitude * static_cast<float>(left * left);
}

Vec2 CameraComponent::ShakeOffset() const {
  const double now = Time::Now();
  const float strength = ShakeStrength(now);
  if (strength == 0) return Vec2(0);
  // Two sines a direction at frequencies that never line up, so the jolts do not repeat visibly.
  const float angle = 2 * std::numbers::pi_v<float> * shake->frequency * static_cast<float>(now - shake->start);
  const Vec4& p = shake->phases;
  // The weights 0.6 and 0.4 add up to 1, so neither axis exceeds the current strength.
  const float x = 0.6f * std::sin(angle + p.x) + 0.4f * std::sin(angle * 1.73f + p.y);
  const float y = 0.6f * std::sin(angle * 1.31f + p.z) + 0.4f * std::sin(angle * 2.11f + p.w);
  return Vec2(x, y) * strength;
}

bool CameraComponent::IsShaking() const { return ShakeStrength(Time::Now()) > 0; }

// Both lambdas hold a bare `this`, which is why the tween is given this component as its owner.
TweenSetup CameraComponent::TweenSetting(float Camera::* field, float to, double seconds) {
  return Tweens::Value<float>(
      *this, [this, field] { return camera.*field; }, [this, field](float value) { camera.*field = value; }, to,
      seconds);
}

TweenSetup CameraComponent::TweenSetting(Color Camera::* field, Color to, double seconds) {
  return Tweens::Value<Color>(
      *this, [this, field] { return camera.*field; }, [this, field](Color value) { camera.*field = value; }, to,
      seconds);
}

void CameraComponent::OnEnable() {
  Enlist(TheSceneParts().cameras, *this);
  if (IsMain()) Physics::SetPointerRay(MainPointerRay);
}

void CameraComponent::OnDisable() { Dismiss(TheSceneParts().cameras, *this); }
