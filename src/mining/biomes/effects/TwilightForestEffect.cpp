/*
 * Switches the forest between its day and night looks: two particle glows that take turns and a
 * scene light that dims at night. The builder makes both glows and hands them to the behaviour,
 * which subscribes to the biome controller's day and night event in Start and unsubscribes in
 * OnDestroy. The handler reads the time of day afresh at each call, so it needs no stored state.
 */
#include "mining/biomes/effects/TwilightForestEffect.h"

#include "engine/scene/GameObject.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/effects/BiomeAmbience.h"
#include "presentation/animation/MasterLight.h"

void TwilightForestEffect::Start() {
  if (BiomeController::IsAlive())
    BiomeController::Instance()->DayNightChange += {this, &TwilightForestEffect::OnDayNightChange};
  // The event reports changes, so one call by hand sets the glows and the light for the time of
  // day already running.
  OnDayNightChange();
}

void TwilightForestEffect::OnDestroy() {
  if (BiomeController::IsAlive())
    BiomeController::Instance()->DayNightChange -= {this, &TwilightForestEffect::OnDayNightChange};
  // The master light is shared with the scene, so a forest left at night must not leave it dimmed.
  if (MasterLightScript::Instance) MasterLightScript::Instance->ResetLightIntensity();
}

void TwilightForestEffect::OnDayNightChange() {
  // Night halves the light over a second; day brings it straight back.
  const bool night = BiomeController::IsAlive() && BiomeController::Instance()->CurrentTimeOfDay() == TimeOfDay::Night;
  if (const Ref<MasterLightScript> master = MasterLightScript::Instance) {
    if (night) {
      master->FadeLightIntensity(1, 0.5f, false);
    } else {
      master->ResetLightIntensity();
    }
  }
  // Without a live biome controller `night` is false, so the day look is the fallback.
  if (DuskRay) DuskRay->SetActive(night);
  if (DawnRay) DawnRay->SetActive(!night);
}

namespace {

GameObject& MakeGlow(GameObject& root, const char* name, const char* colorMin, const char* colorMax) {
  const WeatherLook glow{
      .colorMin = colorMin,
      .colorMax = colorMax,
      .alpha = 0.7f,
      .glows = true,
      .rate = 5,
      .lifetimeMin = 5,
      .lifetimeMax = 8,
      .speedMin = 0.1f,
      .speedMax = 0.3f,
      .sizeMin = 0.08f,
      .sizeMax = 0.16f,
      .originY = 0,
      .radius = 5,
      .directionY = 1,
      .spread = 180,
  };
  GameObject& object = MakeWeather(root, glow);
  object.SetName(name);
  return object;
}

}  // namespace

void BuildTwilightForestEffect(GameObject& root) {
  GameObject& dawn = MakeGlow(root, "DawnRay", "#ffd27a", "#fff0c0");
  GameObject& dusk = MakeGlow(root, "DuskRay", "#9a6cff", "#d2b8ff");
  auto& effect = root.AddComponent<TwilightForestEffect>();
  effect.DawnRay = dawn;
  effect.DuskRay = dusk;
}
