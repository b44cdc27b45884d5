/*
 * Gives the pickaxe powers and scripts one way into the camera shaker, the scene light, the audio
 * and the pickaxe content. Where the shaker, the light, the content or a named sound is absent,
 * the call does nothing or returns an empty result, so callers need no check first. The functions
 * hold no state, but the random picks draw from ResourceManager's generator and so move it on.
 */
#include "pickaxes/scripts/PowerScriptHelpers.h"

#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/scene/GameObject.h"
#include "foundation/Random.h"
#include "foundation/ResourceManager.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "presentation/animation/MasterLight.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/helpers/LifetimeHelpers.h"

namespace PowerScriptHelpers {

std::string OriginOf(ContentRef<PickaxeData> PickaxeControllerData::* pickaxe) {
  const PickaxeControllerData* data = PickaxeControllerData::Instance();
  const PickaxeData* named = data ? (data->*pickaxe).Get() : nullptr;
  return named ? named->id : std::string();
}

void ShakeOnce(const Shake& shake) {
  CameraShaker* shaker = CameraShaker::Default();
  if (!shaker) return;
  shaker->ShakeOnce({.magnitude = shake.magnitude,
                     .roughness = shake.roughness,
                     .fadeIn = shake.fadeIn,
                     .fadeOut = shake.fadeOut,
                     .positionInfluence = shake.position,
                     .rotationInfluence = Vec3(0)});
}

void FadeLight(float from, float to, bool reset) {
  if (MasterLightScript::Instance) MasterLightScript::Instance->FadeLightIntensity(from, to, reset);
}

void ResetLight() {
  if (MasterLightScript::Instance) MasterLightScript::Instance->ResetLightIntensity();
}

void Play(std::string_view sound, float delay) {
  if (AudioClipPtr clip = AudioManager::ClipOrNone(sound)) AudioManager::Play(clip, delay);
}

void PlayAny(const std::vector<std::string>& sounds) {
  if (sounds.empty()) return;
  Play(sounds[static_cast<size_t>(ResourceManager::rand().Next(static_cast<int32_t>(sounds.size())))]);
}

// Weights of 5, 0 and 3 total 8. A draw of 6 passes the 5 with 1 left, passes the 0 and stops at
// the 3, giving index 2. Zero and negative weights can't win: they add nothing to the total and
// never exceed a draw of 0 or more.
int32_t DrawByWeight(const std::vector<int32_t>& weights) {
  int64_t total = 0;
  for (int32_t weight : weights) total += std::max(weight, 0);
  if (total <= 0) return -1;
  // The sum is kept in 64 bits so that large weights can't overflow it; the generator takes 32
  // bits, hence the cap.
  int64_t draw = ResourceManager::rand().Next(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] > draw) return static_cast<int32_t>(i);
    draw -= std::max(weights[i], 0);
  }
  return -1;
}

// Null when no PickaxeScript is found, so callers must check.
GameObject* PickaxeObjectOf(GameObject& object) {
  if (auto* pickaxe = object.GetComponentInParent<PickaxeScript>()) return &pickaxe->Object();
  return nullptr;
}

void DestroyAfter(GameObject& object, double seconds) {
  object.AddComponent<DestroyHelper>().DelayDestroy(static_cast<float>(seconds));
}

bool BossFightRuns() { return BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive(); }

}  // namespace PowerScriptHelpers
