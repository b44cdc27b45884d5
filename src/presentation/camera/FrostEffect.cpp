/*
 * Lays a passing sheet of ice over the finished view. The registered template sets up a camera
 * with the filter and its two textures, Start schedules the tweens that move `FrostAmount`, and
 * LateUpdate turns that number into material settings. When the melt ends the object destroys
 * itself.
 */
#include "presentation/camera/FrostEffect.h"

#include <algorithm>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "presentation/camera/FilterTextures.h"

namespace {

/// Above every camera of the world, so that the ice covers all of it.
constexpr float FROST_CAMERA_DEPTH = 100;

void BuildFrost(GameObject& root) {
  Camera& camera = root.AddComponent<CameraComponent>().Settings();
  camera.clear = Camera::Clear::Nothing;
  camera.layerMask = 0;
  camera.depth = FROST_CAMERA_DEPTH;
  auto& frost = root.AddComponent<FrostEffect>();
  frost.Frost = FilterTextures::Frost();
  frost.FrostNormals = FilterTextures::FrostNormals();
}

}  // namespace

FrostEffect::FrostEffect() : ScreenFilter("Filter/Frost") {}

void FrostEffect::RegisterTemplate() { Resources::RegisterTemplate(std::string(TEMPLATE), &BuildFrost); }

void FrostEffect::Awake() {
  Pass().SetTexture("_BlendTex", Frost);
  Pass().SetTexture("_BumpMap", FrostNormals);
}

void FrostEffect::Start() {
  const auto write = [this](float amount) { FrostAmount = amount; };
  Tweens::Number(*this, minFrost, maxFrost, GROW_SECONDS, write);
  // The delay counts from Start, not from the end of the growth: the ice grows until 1 s, holds
  // until 3 s and is gone at 8 s. Melting sets out from the amount reached by then, which avoids a
  // jump.
  Tweens::Call(*this, MELT_AFTER_SECONDS, Callback<>(*this, [this, write] {
    Tweens::Number(*this, FrostAmount, minFrost, MELT_SECONDS, write).OnComplete(Callback<>(*this, [this] {
      Destroy(Object());
    }));
  }));
}

void FrostEffect::LateUpdate() {
  const float blend = std::clamp(minFrost + std::clamp(FrostAmount, 0.0f, 1.0f) * (maxFrost - minFrost), 0.0f, 1.0f);
  Material& pass = Pass();
  pass.SetFloat("_BlendAmount", blend);
  pass.SetFloat("_EdgeSharpness", EdgeSharpness);
  pass.SetFloat("_SeeThroughness", seethroughness);
  pass.SetFloat("_Distortion", distortion);
}
