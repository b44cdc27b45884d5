/*
 * Small scene behaviours that tie visuals to game state. Two of them listen to the biome
 * controller's change event and also check once by themselves, since the event tells them nothing
 * about the biome already standing. The other two work every frame, one sliding a texture window
 * and one feeding values to camera filters.
 */
#include "mining/biomes/BiomeHelpers.h"

#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/TapClickArea.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/animation/AnimationHelper.h"
#include "presentation/camera/CameraController.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"

void BiomeSwitchHelper::Start() {
  BiomeEventDict.clear();
  // The map points into `BiomeEvents`, so that vector must not grow or shrink afterwards. When two
  // entries name the same biome, the first one wins.
  for (BiomeEvent& entry : BiomeEvents) BiomeEventDict.try_emplace(entry.biomeDataLocation, &entry.OnBiomeSwitched);
  if (BiomeController::IsAlive()) BiomeController::Instance()->BiomeChange += {this, &BiomeSwitchHelper::CheckBiome};
  CheckBiome();
}

void BiomeSwitchHelper::CheckBiome() {
  const Biome* biome = BiomeController::CurrentBiome();
  // With no current biome the lookup uses a null key, which ends at the default event unless an
  // entry was left without a biome.
  const auto found = BiomeEventDict.find(biome ? biome->biomeLocation : nullptr);
  if (found != BiomeEventDict.end()) {
    (*found->second)();
  } else {
    DefaultBiomeEvent();
  }
}

void BiomeSwitchHelper::OnDestroy() {
  if (!World::Get().IsQuitting() && BiomeController::IsAlive())
    BiomeController::Instance()->BiomeChange -= {this, &BiomeSwitchHelper::CheckBiome};
}

void BiomeUnlockGateHelper::Start() { StartRoutine(Init()); }

Routine BiomeUnlockGateHelper::Init() {
  co_await Wait::NextFrame();
  if (BiomeController::IsAlive())
    BiomeController::Instance()->BiomeChange += {this, &BiomeUnlockGateHelper::CheckBiomeUnlockStatus};
  CheckBiomeUnlockStatus();
  hasInit = true;
}

void BiomeUnlockGateHelper::OnEnable() {
  // The first enabling comes before `Init` has finished its one-frame wait, so it is skipped;
  // later ones catch up on changes.
  if (hasInit) CheckBiomeUnlockStatus();
}

void BiomeUnlockGateHelper::CheckBiomeUnlockStatus() {
  if (!CanvasGroupToEnable) return;
  const BiomeData* biome = biomeDataToUnlockAt.Get();
  // A reference that yields no biome counts as locked, though the prestige flag below can still
  // open it.
  bool open = biome && BiomeController::IsBiomeUnlocked(*biome);
  if (ShouldAlwaysBeenUnlockedAfterPrestige && (PrestigeController::Level() > 0 || AscensionController::Level() > 0))
    open = true;
  CanvasGroupToEnable->SetAlpha(open ? 1 : 0.5f);
}

void BiomeUnlockGateHelper::OnDestroy() {
  if (!World::Get().IsQuitting() && BiomeController::IsAlive())
    BiomeController::Instance()->BiomeChange -= {this, &BiomeUnlockGateHelper::CheckBiomeUnlockStatus};
}

void BiomeButtonRawImageOffsetHelper::Update() {
  if (!rawImage) return;
  ::Rect window = rawImage->UvRect();
  const auto dt = static_cast<float>(Time::DeltaTime());
  // The picture repeats, so only the offset within one copy matters; keeping it there keeps it precise for ever.
  window.x = std::fmod(window.x + dt * OffsetRate.x, 1.0f);
  // An offset of 0.95 moved by 0.1 becomes 0.05. With a negative rate `fmod` keeps the sign, so
  // the offset stays between -1 and 0.
  window.y = std::fmod(window.y + dt * OffsetRate.y, 1.0f);
  // A rectangle 30 wide at a ratio of 0.1 shows 3 copies side by side.
  if (rectTransformToUseForAspectRatio) window.width = rectTransformToUseForAspectRatio->Size().x * widthAspectRatio;
  rawImage->SetUvRect(window);
}

void BlackholeEffect::Start() {
  CameraComponent* main = CameraController::GetCameraOfType(CameraController::CameraType::Main);
  if (main) {
    camera = main->Object();
    aspirationCameraEffect = main->Object().AddComponent<ScreenFilter>("Filter/Suction");
    blackHoleCameraEffect = main->Object().AddComponent<ScreenFilter>("Filter/BlackHole");
  }
  // A power of 4 seconds plays at speed 0.25; the check on the duration also avoids dividing by
  // zero.
  if (animationHelper && animationHelper->animationRef && PickaxePowerController::TotalDuration > 0)
    animationHelper->animationRef->SetSpeed(1 / PickaxePowerController::TotalDuration);
  // Sets the filters' values and centre at once rather than leaving their defaults until the next
  // update.
  Update();
}

void BlackholeEffect::Update() {
  if (aspirationCameraEffect) aspirationCameraEffect->SetFloat("strength", blackholeEffectValue);
  if (blackHoleCameraEffect) blackHoleCameraEffect->SetFloat("size", blackHoleSizeValue);
  // Onto the middle of the wall, which turning the screen sideways moves off the middle of the picture.
  const CameraComponent* main = camera ? camera->GetComponent<CameraComponent>() : nullptr;
  // Without a camera or a wall area the filters keep the last centre they were given.
  if (!main || !TapClickArea::rectTransform()) return;
  const std::array<Vec3, 4> corners = TapClickArea::WorldCorners();
  const Vec3 middle = (corners[0] + corners[2]) * 0.5f;
  const Vec3 onScreen = main->Placed().WorldToViewportPoint(middle, Canvases::ScreenSize());
  const Vec4 center(onScreen.x, onScreen.y, 0, 0);
  if (aspirationCameraEffect) aspirationCameraEffect->Pass().SetVector("center", center);
  if (blackHoleCameraEffect) blackHoleCameraEffect->Pass().SetVector("center", center);
}

void BlackholeEffect::OnDestroy() {
  // The filters sit on the camera's object, not this one, so they would outlive the effect if not
  // removed here.
  if (aspirationCameraEffect) Destroy(*aspirationCameraEffect);
  if (blackHoleCameraEffect) Destroy(*blackHoleCameraEffect);
}

void BlackholeEffect::RegisterTemplate() {
  Resources::RegisterTemplate(TEMPLATE, [](GameObject& root) { root.AddComponent<BlackholeEffect>(); });
}
