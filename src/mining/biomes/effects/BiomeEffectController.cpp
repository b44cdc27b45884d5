#include "mining/biomes/effects/BiomeEffectController.h"

#include <algorithm>

#include "engine/audio/Sounds.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/effects/BiomeAmbience.h"
#include "mining/biomes/effects/BiomeLook.h"
#include "mining/biomes/effects/MoonBiomeEffect.h"
#include "mining/biomes/effects/OceanEffectScript.h"
#include "mining/biomes/effects/RainForestEffect.h"
#include "mining/biomes/effects/SnowEffect.h"
#include "mining/biomes/effects/TwilightForestEffect.h"
#include "mining/biomes/effects/VolcanoEffect.h"
#include "mining/biomes/effects/WastelandEffect.h"
#include "presentation/Quality.h"
#include "presentation/animation/SceneBehaviours.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/particles/ParticleSystems.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

namespace {

/// Above the world and the menus, under the click blocker: nothing is tapped while the screen is covered.
constexpr int VEIL_ORDER = 900;

Color ColorOf(const std::string& text, Color fallback) { return Color::Parse(text).value_or(fallback); }

/// How covered the screen is at `age` seconds: up to full by the change of biome, and down to nothing by the end.
float VeilOpacity(double age, float startUpTime, float delayBeforeDestroy) {
  if (age < startUpTime) return startUpTime > 0 ? static_cast<float>(age / startUpTime) : 1;
  const double lifting = (age - startUpTime) / std::max(0.01f, delayBeforeDestroy);
  return 1 - std::clamp(static_cast<float>(lifting), 0.0f, 1.0f);
}

}  // namespace

void BiomeEffectController::Start() {
  if (!BiomeController::IsAlive()) return;
  BiomeController::Instance()->BiomeChange += {this, &BiomeEffectController::OnBiomeChange};
  OnBiomeChange();
}

void BiomeEffectController::OnDestroy() {
  if (BiomeController::IsAlive())
    BiomeController::Instance()->BiomeChange -= {this, &BiomeEffectController::OnBiomeChange};
}

void BiomeEffectController::OnBiomeChange() {
  if (currentBiomeEffect) {
    // The loop of the biome left goes before the next biome's sounds are made, rather than with the rest of its look
    // at the end of the frame, so that the two loops are never held together.
    if (BiomeAmbience* leaving = currentBiomeEffect->GetComponent<BiomeAmbience>()) leaving->StopLoop();
    Destroy(*currentBiomeEffect);
  }
  currentBiomeEffect = {};
  const Biome* current = BiomeController::CurrentBiome();
  const BiomeEffectData* looks = BiomeEffectData::Instance();
  const BiomeLook* look =
      current && current->biomeLocation && looks ? looks->LookFor(*current->biomeLocation) : nullptr;
  if (look) {
    GameObject* effect = Resources::Instantiate(EFFECT_TEMPLATE);
    if (effect) {
      if (BiomeAmbience* ambience = effect->GetComponent<BiomeAmbience>()) {
        ambience->look = *look;
        ambience->music = current->biomeLocation->music.Name();
        ambience->PrepareSound();
      }
      currentBiomeEffect = *effect;
      // The moon, the sea and mars pull falling things their own way, and their effect sets that as it starts.
      if (look->gravity != GameData::GRAVITY_CONSTANT) {
        auto& pull = effect->AddComponent<GravityModifier>();
        pull.IsBiomeGravity = true;
        pull.GravityModifierValue = look->gravity;
      }
      if (!look->effect.empty()) {
        if (GameObject* own = Resources::Instantiate(look->effect)) own->SetParent(effect, false);
      }
    }
  }
  if (GameData::IsAlive()) GameData::Instance()->UpdateGravity();
}

void BiomeEffectController::TransitionEffect(const BiomeData& biomeToChange, Callback<> travel, bool isUnlock) {
  if (!IsAlive()) {
    travel();
    return;
  }
  const Ref<BiomeEffectController> controller = Instance();
  if (!controller->biomeTransitionEffect.empty() && !isUnlock) return;
  controller->StartRoutine(controller->RunTransition(&biomeToChange, std::move(travel)));
}

bool BiomeEffectController::EnterWithBurst(const BiomeData& biome, Callback<> travel) {
  GameObject* made = Resources::Instantiate(psBiomeChange::TEMPLATE);
  auto* burst = made ? made->GetComponent<psBiomeChange>() : nullptr;
  if (!burst) return false;
  burst->changeBiome(biome, 0, std::move(travel));
  // Long enough for the slowest kind's wait and the motes' flight.
  burst->Invoke({burst, [burst] { Destroy(burst->Object()); }}, 6);
  return true;
}

bool BiomeEffectController::HasCurrentTransition() { return IsAlive() && !Instance()->biomeTransitionEffect.empty(); }

Routine BiomeEffectController::RunTransition(const BiomeData* biome, Callback<> travel) {
  const BiomeEffectData* looks = BiomeEffectData::Instance();
  const BiomeLook* look = looks ? looks->LookFor(*biome) : nullptr;
  GameObject* object = look ? Resources::Instantiate(look->transition.transitionTemplate) : nullptr;
  BiomeEffectTransitionChild* child = object ? object->GetComponent<BiomeEffectTransitionChild>() : nullptr;
  if (!child) {
    if (object) Destroy(*object);
    if (EnterWithBurst(*biome, travel)) co_return;
    Log::Error("The biome {} has no transition; it is entered at once", biome->id);
    travel();
    co_return;
  }
  const TransitionLook& transition = look->transition;
  biomeTransitionEffect = transition.transitionTemplate;
  child->StartUpTime = transition.startUpTime;
  child->DelayBeforeDestroy = transition.delayBeforeDestroy;
  child->AudioClipToPlay = transition.sound;
  child->VeilColor = ColorOf(transition.color, child->VeilColor);
  const Ref<GameObject> held = *object;
  if (psBiomeChange* found = object->GetComponentInChildren<psBiomeChange>(true)) {
    const Ref<psBiomeChange> burst = *found;
    // The veil's burst makes the journey: its kind's sound and show, then the change, on the kind's own time. The
    // veil stays over the wall until then, so that the wall changes out of sight, mesa and moon taking the longer.
    const float delay = std::max(0.0f, transition.startUpTime - psBiomeChange::SecondsBeforeChange(*biome));
    child->StartUpTime = delay + psBiomeChange::SecondsBeforeChange(*biome);
    burst->changeBiome(*biome, delay, std::move(travel));
    while (burst && burst->Changing()) co_await Wait::NextFrame();
  } else {
    co_await Wait::Seconds(transition.startUpTime);
    travel();
  }
  co_await Wait::Seconds(transition.delayBeforeDestroy);
  if (held) Destroy(*held);
  biomeTransitionEffect.clear();
}

void BiomeEffectTransitionChild::Start() {
  if (!AudioClipToPlay.empty())
    AudioManager::Play(Sounds::Has(AudioClipToPlay) ? Sounds::Clip(AudioClipToPlay) : nullptr,
                       AudioClipDelayPlaySeconds);
  const bool full = GraphicsQuality() > 0;
  if (GameObjectEffect) GameObjectEffect->SetActive(full);
  Update();
}

void BiomeEffectTransitionChild::Update() {
  age += Time::DeltaTime();
  if (Veil) Veil->SetColor(VeilColor.WithAlpha(VeilOpacity(age, StartUpTime, DelayBeforeDestroy)));
}

namespace {

void BuildVeil(GameObject& root) {
  GameObject& canvas = kit::MakeCanvas("TransitionVeil", VEIL_ORDER);
  canvas.SetParent(&root, false);
  GameObject& cover = kit::MakePart(canvas, "Veil");
  RectOf(cover).Fill();
  auto& child = root.AddComponent<BiomeEffectTransitionChild>();
  child.Veil = cover.AddComponent<Image>();
  // The journey itself, with its kind's sound and burst; at the lowest quality it flashes the background instead.
  if (!Resources::HasTemplate(psBiomeChange::TEMPLATE)) return;
  if (GameObject* burst = Resources::Instantiate(psBiomeChange::TEMPLATE)) burst->SetParent(&root, true);
}

}  // namespace

void RegisterBiomeEffectTemplates() {
  Resources::RegisterTemplate(BiomeEffectController::EFFECT_TEMPLATE, BuildBiomeAmbience);
  Resources::RegisterTemplate(OceanEffectScript::TEMPLATE, BuildOceanEffect);
  // The sea that pours in ahead of a journey to the ocean; the one that stands there as its look then keeps still.
  Resources::RegisterTemplate(psBiomeChange::OCEAN_EFFECT, BuildOceanEffect);
  Resources::RegisterTemplate(SnowEffect::TEMPLATE, BuildSnowEffect);
  Resources::RegisterTemplate(VolcanoEffect::TEMPLATE, BuildVolcanoEffect);
  Resources::RegisterTemplate(TwilightForestEffect::TEMPLATE, BuildTwilightForestEffect);
  Resources::RegisterTemplate(MoonBiomeEffect::TEMPLATE, BuildMoonBiomeEffect);
  Resources::RegisterTemplate(WastelandEffect::TEMPLATE, BuildWastelandEffect);
  Resources::RegisterTemplate(RainForestEffect::TEMPLATE, BuildRainForestEffect);
  Resources::RegisterTemplate(VexmoorTeaser::TEMPLATE, BuildVexmoorTeaser);
  Resources::RegisterTemplate("Biomes/Transitions/Veil", BuildVeil);
  // The veil with the mountain's shake and rumble.
  Resources::RegisterTemplate("Biomes/Transitions/Quake", [](GameObject& root) {
    BuildVeil(root);
    auto& volcano = root.AddComponent<VolcanoTransitionEffect>();
    volcano.VolcanoRumble = "volcano_rumble";
    volcano.VolcanoTransition = "volcano_transition";
  });
}
