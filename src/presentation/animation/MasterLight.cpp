/*
 * Fades the scene's main light between shares of a starting brightness, which Start reads from
 * NonShadowLightObject. A fade is a routine that writes the light once a frame, and a reset can
 * wait beside it and end it after a second. LightHelper reaches the master through Instance and
 * skips the call when there is none.
 */
#include "presentation/animation/MasterLight.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "platform/PlatformController.h"

LightComponent* MainLight() {
  GameObject* object = GameObject::FindAnywhere(LightComponent::mainName);
  return object ? object->GetComponent<LightComponent>() : nullptr;
}

void MasterLightScript::Awake() { Instance = *this; }

void MasterLightScript::Start() {
  if (NonShadowLightObject) defaultNonShadowIntensity = NonShadowLightObject->Settings().intensity;
  if (NonShadowLightObject && PlatformController::IsLowEndGraphicsDevice()) NonShadowLightObject->SetEnabled(false);
}

void MasterLightScript::ResetLightIntensity() {
  StopAllRoutines();
  if (NonShadowLightObject) NonShadowLightObject->Settings().intensity = defaultNonShadowIntensity;
}

// The shares are turned into brightness here: with a start of 2, shares 1 and 0.3 fade from 2 to
// 0.6. Stopping the routines first also drops a reset still waiting from an earlier call.
void MasterLightScript::FadeLightIntensity(float startPercent, float endPercent, bool shouldReset) {
  StopAllRoutines();
  StartRoutine(fadeLightIntensity(defaultNonShadowIntensity * startPercent, defaultNonShadowIntensity * endPercent));
  if (shouldReset) StartRoutine(resetLight());
}

Routine MasterLightScript::fadeLightIntensity(float start, float end) {
  // The last brightness set is that of the last step below 1, not `end` itself.
  for (float t = 0; t < 1; t += static_cast<float>(Time::DeltaTime())) {
    // Looked up again at each step, so a light that goes away during the fade is skipped.
    if (LightComponent* light = MainLight())
      light->Settings().intensity = start + (end - start) * std::clamp(t, 0.0f, 1.0f);
    co_await Wait::EndOfFrame();
  }
}

Routine MasterLightScript::resetLight() {
  co_await Wait::Seconds(1);
  ResetLightIntensity();
}

void LightHelper::Fade(float from, float to) {
  if (MasterLightScript::Instance) MasterLightScript::Instance->FadeLightIntensity(from, to, false);
}

void LightHelper::SetLightIntensity(float /*intensity*/) {
  if (MasterLightScript::Instance) MasterLightScript::Instance->ResetLightIntensity();
}

void LightHelper::Update() {
  if (!ShouldUpdateLighting) return;
  if (LightComponent* light = MainLight()) light->Settings().intensity = PercentLightIntensity;
}
