#include "mining/biomes/effects/OceanEffectScript.h"

#include <algorithm>

#include "engine/audio/Sounds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

namespace {

/// Over the wall, under the main canvas's background: the menus stay clear of the water.
constexpr int WATER_ORDER = -6;
constexpr Color WATER_COLOR = Color::Hex(0x1637b6);

bool InOcean() {
  const Biome* current = BiomeController::CurrentBiome();
  return current && current->biomeLocation && current->biomeLocation->IsOfType(Biomes::Ocean);
}

bool TridentPowerActive() {
  if (!PickaxePowerController::IsActive() || !SaveData::HasInstance()) return false;
  const PickaxeData* active = PickaxeController::ActivePickaxe();
  return active && (active == FEntityManager::Get<PickaxeData>("TridentPickaxe") ||
                    active == FEntityManager::Get<PickaxeData>("MegaTridentPickaxe"));
}

void PlaySound(const std::string& name) {
  if (!name.empty() && Sounds::Has(name)) AudioManager::Play(Sounds::Clip(name), 0);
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
  if (BiomeController::IsAlive())
    BiomeController::Instance()->BiomeChange += {this, &OceanEffectScript::CheckBiomeStatus};
  PickaxePowerController::PickaxePowerEvent += {this, &OceanEffectScript::CheckBiomeStatusEndFire};
  StartRoutine(FadeIn());
}

void OceanEffectScript::OnDestroy() {
  if (!hasInit) return;
  instance = {};
  if (BiomeController::IsAlive())
    BiomeController::Instance()->BiomeChange -= {this, &OceanEffectScript::CheckBiomeStatus};
  PickaxePowerController::PickaxePowerEvent -= {this, &OceanEffectScript::CheckBiomeStatusEndFire};
  if (GameData::IsAlive()) GameData::Instance()->UpdateGravity();
  SignalOceanEffectChange(false);
}

Routine OceanEffectScript::FadeIn() {
  if (!InOcean()) {
    // Brought in by a trident away from the sea: the water rushes in.
    SetOpacity(0);
    PlaySound(WaterFallSfxIntro);
    co_await Wait::Seconds(0.5);
    PlaySound(WaterFallSfx);
    float t = 0;
    while (t < 1) {
      SetOpacity(WaterOpacity * std::clamp(t, 0.0f, 1.0f));
      co_await Wait::NextFrame();
      t += static_cast<float>(Time::DeltaTime()) / std::max(0.01f, TimeOfOceanFadingIn);
    }
  }
  Finish();
}

void OceanEffectScript::Finish() {
  SignalOceanEffectChange(true);
  SetOpacity(WaterOpacity);
}

void OceanEffectScript::SetOpacity(float opacity) {
  if (OceanBiomeEffect) OceanBiomeEffect->SetColor(WATER_COLOR.WithAlpha(opacity));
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
  Destroy(Object());
}

void BuildOceanEffect(GameObject& root) {
  GameObject& canvas = kit::MakeCanvas("OceanWater", WATER_ORDER);
  canvas.SetParent(&root, false);
  GameObject& water = kit::MakePart(canvas, "Water");
  RectOf(water).Fill();
  auto& ocean = root.AddComponent<OceanEffectScript>();
  ocean.OceanBiomeEffect = water.AddComponent<Image>();
  ocean.OceanBiomeEffect->SetRaycastTarget(false);
  ocean.OceanBiomeEffect->SetColor(WATER_COLOR.WithAlpha(0));
}
