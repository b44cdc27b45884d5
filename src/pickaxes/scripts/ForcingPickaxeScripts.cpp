/*
 * Drives two pickaxes through PickaxePowerEvent: a torch that can set its own power off from a tap
 * or swing, and a lantern pickaxe that counts its powers and skips the cooldown after the fourth.
 * Start fills references the template left empty by looking up children by name, then subscribes;
 * OnDestroy takes the same subscriptions back. The torch records its authored emission rates as
 * the strength to burn at, and a rate of zero means out. The lantern count is static, so a newly
 * made pickaxe carries on from the last one.
 */
#include "pickaxes/scripts/ForcingPickaxeScripts.h"

#include <algorithm>

#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/data/Terms.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "foundation/Random.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "presentation/animation/MasterLight.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/helpers/GameHelpers.h"
#include "ui/legacy/GUI_pointsHUD.h"

namespace {

ParticleEmitter* Emitter(GameObject& root, const char* name) {
  GameObject* found = root.Find(name);
  return found ? found->GetComponent<ParticleEmitter>() : nullptr;
}

// Zero stops the emitter and a positive rate plays it, so callers need only pass the rate. Null is
// ignored, since a template may lack some of the effects.
void SetRate(ParticleEmitter* emitter, float rate) {
  if (!emitter) return;
  emitter->System().settings.rateOverTime = rate;
  if (rate > 0) {
    emitter->Play();
  } else {
    emitter->Stop();
  }
}

int32_t ActiveLevel() {
  const PickaxeData* active = PickaxeController::ActivePickaxe();
  return active ? PickaxeController::GetLevel(*active) : 0;
}

}  // namespace

// ---- Torch ----

bool TorchPickaxeScript::WaterOrMoon() {
  // A true result also proves that the current biome and its biomeLocation exist; OnPowerState
  // relies on that when it follows both pointers unchecked.
  const Biome* biome = BiomeController::CurrentBiome();
  const BiomeData* data = biome ? biome->biomeLocation : nullptr;
  return data && (data->biomeType == Biomes::Ocean || data->biomeType == Biomes::Moon);
}

void TorchPickaxeScript::Start() {
  const auto bind = [this](Ref<ParticleEmitter>& field, const char* name) {
    if (!field) {
      if (ParticleEmitter* found = Emitter(Object(), name)) field = *found;
    }
  };
  bind(TorchFire, "TorchFlame");
  bind(TorchFireSmoke, "TorchSmoke");
  bind(onFireRegular, "PowerFire");
  bind(onFireBubbles, "PowerBubbles");
  if (!torchGlow) {
    if (GameObject* glow = Object().Find("TorchGlow")) torchGlow = glow->GetComponent<SpriteRenderer>();
  }
  const auto rate = [](const Ref<ParticleEmitter>& emitter) {
    return emitter ? emitter->System().settings.rateOverTime : 0.0f;
  };
  // The rates have to be read before PutOut below overwrites them with 0; read afterwards, Light
  // would bring the flame back at rate 0 and Burning would stay false.
  flameEmitRate = rate(TorchFire);
  smokeEmitRate = rate(TorchFireSmoke);
  fireEmitRate = rate(onFireRegular);
  bubbleEmitRate = rate(onFireBubbles);
  // The biome switch on the same object lights it, or keeps it out, for the biome the player is in.
  PutOut();
  PickaxePowerController::PickaxePowerEvent += {this, &TorchPickaxeScript::OnPowerState};
  if (GameData::IsAlive()) {
    GameData::Instance()->TouchPickEvent += {this, &TorchPickaxeScript::OnPick};
    GameData::Instance()->SwingPickEvent += {this, &TorchPickaxeScript::OnPick};
  }
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded += {this, &TorchPickaxeScript::SetFlameMaterial};
  }
  subscribed = true;
  SetFlameMaterial();
}

Routine TorchPickaxeScript::Light() {
  AudioManager::Play(AudioLabel::TorchFire, 1);
  // The flame's rate is still 0 during this second, so Burning is false while the flame is on its
  // way. The lighting handle is what tells that state from a flame that is simply out.
  co_await Wait::Seconds(1);
  SetRate(TorchFire.Get(), flameEmitRate);
  SetRate(TorchFireSmoke.Get(), smokeEmitRate);
  if (torchGlow) torchGlow->SetEnabled(true);
}

void TorchPickaxeScript::PutOut() {
  SetRate(TorchFire.Get(), 0);
  SetRate(TorchFireSmoke.Get(), 0);
  SetRate(onFireRegular.Get(), 0);
  SetRate(onFireBubbles.Get(), 0);
  if (torchGlow) torchGlow->SetEnabled(false);
}

bool TorchPickaxeScript::Burning() const { return TorchFire && TorchFire->System().settings.rateOverTime > 0; }

void TorchPickaxeScript::SetFlameMaterial() {
  const PickaxeData* active = PickaxeController::ActivePickaxe();
  // Level 6 still burns in the regular colour and level 7 is the first blue one. With another
  // pickaxe active the flame is regular whatever the torch's level.
  const bool blue = active && PickaxeControllerData::Is(active, &PickaxeControllerData::torchPickaxe) &&
                    PickaxeController::GetLevel(*active) > 6;
  if (TorchFire) {
    ParticleSettings& flame = TorchFire->System().settings;
    flame.startColorMin = flame.startColorMax = blue ? blueFire : regularFire;
  }
}

void TorchPickaxeScript::OnPick(double, std::string, bool, double) {
  const PowerState state = PickaxePowerController::CurrentPowerState();
  // Without this a lucky roll would reach CatchFire during the power or its cooldown and set the
  // power off again.
  if (state == PowerState::Cooldown || state == PowerState::Active || state == PowerState::End) return;
  if (!catchFire) return;
  // Copied on each hit, so a changed TorchChanceOnFireTouchPick counts from the next roll. At
  // 0.015, about 15 hits in 1000 set the power off.
  catchFire->ChanceToFireEvent = TorchChanceOnFireTouchPick;
  catchFire->RollChanceToFireEvent();
}

void TorchPickaxeScript::CatchFire() { PickaxePowerController::SetState(PowerState::Active); }

void TorchPickaxeScript::OnPowerState(PowerState state) {
  const bool active = state == PowerState::Active;
  const bool underWater =
      active && WaterOrMoon() && BiomeController::CurrentBiome()->biomeLocation->biomeType == Biomes::Ocean;
  if (active) Sounds::Play(underWater ? onBubblesClip : onFireClip);
  // Any state but Active sets both rates to 0. During the power one of the two runs, at no less
  // than 1, so an authored rate of 0 still shows: max(0, 1) is 1.
  SetRate(onFireBubbles.Get(), active && underWater ? std::max(bubbleEmitRate, 1.0f) : 0);
  SetRate(onFireRegular.Get(), active && !underWater ? std::max(fireEmitRate, 1.0f) : 0);
}

void TorchPickaxeScript::PutOutFlame() {
  // Comes before the Burning test because a flame still waiting in Light does not count as
  // burning; returning first would let it light up a second later.
  if (lighting) StopRoutine(lighting);
  if (!Burning()) return;
  Sounds::Play(FireOut);
  PutOut();
}

void TorchPickaxeScript::RelightFlame() {
  if (!Burning() && !lighting) lighting = StartRoutine(Light());
}

void TorchPickaxeScript::OnDestroy() {
  if (!subscribed) return;
  PickaxePowerController::PickaxePowerEvent -= {this, &TorchPickaxeScript::OnPowerState};
  if (GameData::IsAlive()) {
    GameData::Instance()->TouchPickEvent -= {this, &TorchPickaxeScript::OnPick};
    GameData::Instance()->SwingPickEvent -= {this, &TorchPickaxeScript::OnPick};
  }
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded -= {this, &TorchPickaxeScript::SetFlameMaterial};
  }
}

// ---- Spooky lantern ----

void SpookyLanternPickaxeScript::Start() {
  // A missing child is skipped and later fires move down an index: without the second, the third
  // lantern would light at a count of 2.
  if (LanternFires.empty()) {
    for (const char* name : {"Lanterns/One/Fire", "Lanterns/Two/Fire", "Lanterns/Three/Fire"}) {
      if (GameObject* fire = Object().Find(name)) LanternFires.emplace_back(*fire);
    }
  }
  if (!greenFire) greenFire = Object().Find("GreenFire");
  if (!FireParticleSystem) {
    if (ParticleEmitter* fire = Emitter(Object(), "GreenFire")) FireParticleSystem = *fire;
  }
  const auto renderer = [this](Ref<SpriteRenderer>& field, const char* name) {
    if (GameObject* found = field ? nullptr : Object().Find(name)) field = found->GetComponent<SpriteRenderer>();
  };
  renderer(LeftLanternRenderer, "Lanterns/Left");
  renderer(RightLanternRenderer, "Lanterns/Right");
  if (greenFire) greenFire->SetActive(false);
  PickaxePowerController::PickaxePowerEvent += {this, &SpookyLanternPickaxeScript::OnPowerState};
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded += {this, &SpookyLanternPickaxeScript::SetSideSprites};
  }
  // Shows the count carried over from earlier in the run: at 2, the first two fires are lit as
  // soon as the pickaxe starts.
  ShowLanterns();
  SetSideSprites();
}

void SpookyLanternPickaxeScript::ShowLanterns() {
  // Counts 1, 2 and 3 light that many lanterns. The fourth power makes it 4, which lands here: the
  // count returns to 0, the lanterns go out, and the flag tells the End branch of OnPowerState to
  // skip the cooldown.
  if (SpookyLanternCount > 3) {
    SpookyLanternCount = 0;
    for (Ref<GameObject>& fire : LanternFires) {
      if (fire) fire->SetActive(false);
    }
    shouldResetPickaxePower = true;
    if (greenFire) greenFire->SetActive(true);
    if (FireParticleSystem) {
      ParticleSettings& fire = FireParticleSystem->System().settings;
      fire.startColorMin = fire.startColorMax = GreenFireMaterial;
      FireParticleSystem->Play();
    }
    Sounds::Play(LanternSpookAudioClip);
    return;
  }
  for (size_t i = 0; i < LanternFires.size(); ++i) {
    if (LanternFires[i]) LanternFires[i]->SetActive(static_cast<int32_t>(i) < SpookyLanternCount);
  }
}

void SpookyLanternPickaxeScript::SetSideSprites() {
  // The sprites repeat every ten levels: level 1 gives index 0, level 10 gives 9, level 11 gives 0
  // again. With no active pickaxe the level is 0, and (-1 + 10) % 10 gives 9 instead of a negative
  // index. A list too short for the index leaves the sprite unchanged.
  const int32_t i = ((ActiveLevel() - 1) % 10 + 10) % 10;
  const auto show = [i](const std::vector<std::string>& sprites, const Ref<SpriteRenderer>& side) {
    if (side && i < static_cast<int32_t>(sprites.size())) side->SetSprite(Art::Get(sprites[i]));
  };
  show(SideLanternLeft, LeftLanternRenderer);
  show(SideLanternRight, RightLanternRenderer);
}

void SpookyLanternPickaxeScript::OnPowerState(PowerState state) {
  // powerRunning pairs one Active with one End, so a repeated Active does not count a second
  // lantern.
  if (state == PowerState::Active && !powerRunning) {
    powerRunning = true;
    ++SpookyLanternCount;
    ShowLanterns();
    if (MasterLightScript::Instance) MasterLightScript::Instance->FadeLightIntensity(1, 0.3f, false);
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    if (shouldResetPickaxePower) {
      shouldResetPickaxePower = false;
      StartRoutine(ResetCooldown());
    } else {
      Sounds::Play(LightTorchAudioClip);
    }
    if (MasterLightScript::Instance) MasterLightScript::Instance->FadeLightIntensity(0.3f, 1, true);
    if (greenFire) greenFire->SetActive(false);
    if (FireParticleSystem) {
      ParticleSettings& fire = FireParticleSystem->System().settings;
      fire.startColorMin = fire.startColorMax = NormalFireMaterial;
    }
  }
}

Routine SpookyLanternPickaxeScript::ResetCooldown() {
  // The wait keeps the change to CooldownComplete out of the handler that is still dealing with
  // End.
  co_await Wait::Seconds(1);
  if (ResourceManager::pointsHUD) {
    ResourceManager::pointsHUD->displayPickPlus(Terms::Get("PICKAXES/PICKAXE_POWER_COOLDOWN_RESET"), false, false,
                                                std::nullopt, 2);
  }
  PickaxePowerController::SetState(PowerState::CooldownComplete);
  Sounds::Play(CooldownRefresh);
}

void SpookyLanternPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &SpookyLanternPickaxeScript::OnPowerState};
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded -= {this, &SpookyLanternPickaxeScript::SetSideSprites};
  }
  // A pickaxe removed in mid-power would otherwise leave the light dimmed, as its End branch can
  // no longer run.
  if (!GameLogic::IsQuitting && MasterLightScript::Instance) MasterLightScript::Instance->ResetLightIntensity();
}
