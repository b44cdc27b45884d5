#include "mining/biomes/effects/OceanEffectScript.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include "engine/audio/Sounds.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "foundation/Extensions.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/effects/BiomeAmbience.h"
#include "mining/biomes/effects/UnderwaterCameraEffect.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "presentation/Quality.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

namespace {

/// Over the wall, under the main canvas's background: the menus stay clear of the water.
constexpr int WATER_ORDER = -6;
constexpr Color WATER_COLOR = Color::Hex(0x1637b6);
/// The sky's light on the surface: as wide as the view and a third of its height, brightest along its top edge.
constexpr Vec2 SKY_REFLECTION_SIZE{14, 6};
constexpr Color SKY_REFLECTION_TINT = Color::Hex(0x9fe4ff, 0.5f);

bool InOcean() {
  const Biome* current = BiomeController::CurrentBiome();
  return current && current->biomeLocation && current->biomeLocation->IsOfType(Biomes::Ocean);
}

bool TridentPowerActive() {
  if (!PickaxePowerController::IsActive() || !SaveData::HasInstance()) return false;
  const PickaxeData* active = PickaxeController::ActivePickaxe();
  return PickaxeControllerData::Is(active, &PickaxeControllerData::tridentPickaxe) ||
         PickaxeControllerData::Is(active, &PickaxeControllerData::megaTridentPickaxe);
}

void PlaySound(const std::string& name) {
  if (!name.empty() && Sounds::Has(name)) AudioManager::Play(Sounds::Clip(name), 0);
}

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void OceanEffectScript::SignalOceanEffectChange(bool status) {
  // Kept even with nobody listening: a sound first lent later reads it when it starts.
  IsEnabled = status;
  OceanEffectStatus(status);
}

void OceanEffectScript::Awake() {
  if (instance) {
    Object().SetActive(false);
    return;
  }
  instance = *this;
  hasInit = true;
}

void OceanEffectScript::Start() {
  if (!hasInit) return;
  if (CameraComponent* main = CameraComponent::Main()) {
    originalCullingMask = main->Settings().layerMask;
    originalClear = main->Settings().clear;
    keptMainCamera = true;
  }
  if (BiomeController::IsAlive())
    BiomeController::Instance()->BiomeChange += {this, &OceanEffectScript::CheckBiomeStatus};
  if (GameData::IsAlive())
    GameData::Instance()->QualityChange += {this, &OceanEffectScript::EnableWaterReflectionEffect};
  PickaxePowerController::PickaxePowerEvent += {this, &OceanEffectScript::CheckBiomeStatusEndFire};
  StartRoutine(FadeIn());
}

void OceanEffectScript::LateUpdate() {
  // The ocean camera sees exactly what the main one would, shakes and rolls included.
  CameraComponent* main = CameraComponent::Main();
  if (!hasInit || !main || !OceanCameras || !OceanCameras->Object().ActiveInHierarchy()) return;
  Camera view = main->Placed();
  OceanCameras->Object().GetTransform().SetPosition(view.position);
  OceanCameras->Object().GetTransform().SetRotation(view.rotation);
  // Its own filters stay; it draws first, clears, and leaves the water layer to the main camera.
  view.filters = std::move(OceanCameras->Settings().filters);
  view.target = nullptr;
  view.clear = Camera::Clear::ColorAndDepth;
  view.depth -= 1;
  view.layerMask = originalCullingMask;
  PlexaExtensions::SetLayerRendered(view, WATER_LAYER, false);
  OceanCameras->Settings() = std::move(view);
}

void OceanEffectScript::OnDestroy() {
  if (!hasInit) return;
  instance = {};
  if (BiomeController::IsAlive())
    BiomeController::Instance()->BiomeChange -= {this, &OceanEffectScript::CheckBiomeStatus};
  if (GameData::IsAlive())
    GameData::Instance()->QualityChange -= {this, &OceanEffectScript::EnableWaterReflectionEffect};
  PickaxePowerController::PickaxePowerEvent -= {this, &OceanEffectScript::CheckBiomeStatusEndFire};
  if (GameData::IsAlive()) GameData::Instance()->UpdateGravity();
  RestoreMainCamera();
  SignalOceanEffectChange(false);
}

Routine OceanEffectScript::FadeIn() {
  if (!InOcean()) {
    // Brought in by a trident away from the sea: the water rushes in.
    SetRise(0);
    PlaySound(WaterFallSfxIntro);
    co_await Wait::Seconds(0.5);
    PlaySound(WaterFallSfx);
    EnableWaterReflectionEffect();
    float t = 0;
    while (t < 1) {
      SetRise(t);
      co_await Wait::NextFrame();
      t += static_cast<float>(Time::DeltaTime()) / std::max(0.01f, TimeOfOceanFadingIn);
    }
  }
  Finish();
}

void OceanEffectScript::Finish() {
  SignalOceanEffectChange(true);
  SetRise(1);
  EnableWaterReflectionEffect();
  SetActive(OceanBiomeEffect, true);
}

void OceanEffectScript::SetRise(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (SkyReflection)
    SkyReflection->GetTransform().SetLocalPosition(glm::mix(InitialSkyReflectionPosition, EndSkyReflectionPosition, t));
  if (lowQualityWater) lowQualityWater->SetColor(WATER_COLOR.WithAlpha(waterOpacity * t));
}

void OceanEffectScript::EnableWaterReflectionEffect() {
  const bool full = GraphicsQuality() > 0;
  if (OceanCameras) OceanCameras->Object().SetActive(full);
  for (const Ref<GameObject>& part : {WaterLayer, SkyReflection, CausticEffect}) SetActive(part, full);
  SetActive(LowQualityWaterGameObject, !full);
  if (CameraComponent* main = CameraComponent::Main()) {
    // The ocean camera has drawn the rest beneath, so the main camera must not wipe it.
    main->Settings().layerMask = full ? WATER_MASK : ~0u;
    main->Settings().clear = full ? Camera::Clear::DepthOnly : originalClear;
  }
  LateUpdate();
}

void OceanEffectScript::RestoreMainCamera() {
  CameraComponent* main = CameraComponent::Main();
  if (!main || !keptMainCamera) return;
  main->Settings().layerMask = originalCullingMask;
  main->Settings().clear = originalClear;
}

void OceanEffectScript::CheckBiomeStatus() {
  if (InOcean() || TridentPowerActive() || leaving) return;
  leaving = true;
  StartRoutine(Leave());
}

void OceanEffectScript::CheckBiomeStatusEndFire(PowerState state) {
  if (state == PowerState::End) CheckBiomeStatus();
}

Routine OceanEffectScript::Leave() {
  co_await Wait::Seconds(0.3);
  ResourceManager::OceanBiomeEffect = {};
  SignalOceanEffectChange(false);
  RestoreMainCamera();
  Destroy(Object());
}

namespace {

/// A band of light, clear at the bottom and brightest at the top, as the sky shows through the surface.
SpritePtr SkyReflectionPicture() {
  constexpr int height = 32;
  constexpr int width = 8;
  Bitmap pixels(width, height);
  for (int y = 0; y < height; ++y) {
    const float up = 1 - static_cast<float>(y) / (height - 1);  // rows run from the top
    for (int x = 0; x < width; ++x) pixels.At(x, y) = Color::White.WithAlpha(up * up).ToPixel();
  }
  auto texture = std::make_shared<Texture>(std::move(pixels));
  return std::make_shared<Sprite>(Sprite{texture, PixelRect{0, 0, width, height}});
}

GameObject& OnWaterLayer(GameObject& object) {
  object.SetLayer(OceanEffectScript::WATER_LAYER);
  return object;
}

/// A band of the gradient above, standing on the water layer.
SpriteRenderer& LightBand(GameObject& object, Vec2 size, Color tint) {
  OnWaterLayer(object);
  auto& band = object.AddComponent<SpriteRenderer>();
  band.SetSprite(SkyReflectionPicture());
  band.SetSize(size);
  band.SetTint(tint);
  return band;
}

/// Slanting shafts of daylight that reach down from the surface and fade out towards the bottom of the wall.
GameObject& MakeLightShafts(GameObject& parent) {
  struct Shaft {
    float x, width, alpha;
  };
  constexpr Shaft shafts[] = {{-3.6f, 1.1f, 0.16f}, {-1.2f, 1.8f, 0.12f}, {1.6f, 0.9f, 0.18f}, {3.9f, 1.5f, 0.12f}};
  GameObject& holder = OnWaterLayer(GameObject::Create("LightShafts", &parent));
  for (const Shaft& shaft : shafts) {
    GameObject& object = GameObject::Create("Shaft", &holder);
    object.GetTransform().SetLocalPosition({shaft.x, 2, -1.4f});
    object.GetTransform().SetLocalEulerAngles({0, 0, -12});
    LightBand(object, {shaft.width, 14}, Color::Hex(0xc8f2ff, shaft.alpha));
  }
  return holder;
}

/// Flecks of light that drift and swell across the wall, as the sun does through waves.
GameObject& MakeCaustics(GameObject& parent) {
  const WeatherLook caustics{
      .colorMin = "#7fd8ff",
      .colorMax = "#d8f6ff",
      .alpha = 0.16f,
      .glows = true,
      .soft = true,
      .rate = 4,
      .lifetimeMin = 3,
      .lifetimeMax = 5,
      .speedMin = 0.1f,
      .speedMax = 0.3f,
      .sizeMin = 0.8f,
      .sizeMax = 1.6f,
      .originY = 1,
      .radius = 6,
      .directionX = 1,
      .directionY = 0,
      .spread = 180,
  };
  GameObject& object = OnWaterLayer(MakeWeather(parent, caustics));
  object.SetName("Caustics");
  return object;
}

}  // namespace

void BuildOceanEffect(GameObject& root) {
  auto& ocean = root.AddComponent<OceanEffectScript>();

  GameObject& under = GameObject::Create("OceanCamera", &root);
  ocean.OceanCameras = under.AddComponent<CameraComponent>();
  under.AddComponent<UnderwaterCameraEffect>();
  under.SetActive(false);

  GameObject& scene = GameObject::Create("WaterScene", &root);
  ocean.WaterLayer = MakeLightShafts(scene);
  ocean.CausticEffect = MakeCaustics(scene);
  scene.SetActive(false);
  ocean.OceanBiomeEffect = scene;

  GameObject& sky = GameObject::Create("SkyReflection", &root);
  LightBand(sky, SKY_REFLECTION_SIZE, SKY_REFLECTION_TINT);
  sky.GetTransform().SetLocalPosition(ocean.InitialSkyReflectionPosition);
  sky.SetActive(false);
  ocean.SkyReflection = sky;

  GameObject& canvas = kit::MakeCanvas("OceanWater", WATER_ORDER);
  canvas.SetParent(&root, false);
  GameObject& water = kit::MakePart(canvas, "Water");
  RectOf(water).Fill();
  ocean.lowQualityWater = water.AddComponent<Image>();
  ocean.lowQualityWater->SetRaycastTarget(false);
  ocean.lowQualityWater->SetColor(WATER_COLOR.WithAlpha(0));
  canvas.SetActive(false);
  ocean.LowQualityWaterGameObject = canvas;
}
