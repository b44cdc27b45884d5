/*
 * Runs the lunar and solar pickaxes, which build up saved charges over several powers, and the
 * spin game shared by the sun dial and the turbine. A power either adds a charge and ends at once,
 * or spends the full set to grant a timed status effect. If both effects then run, the dial is
 * spawned and the power is left going for it. In the spin game one shared speed sets the
 * block-breaking pace, the visible rotation and the sound's pitch; taps raise it and a decay
 * routine lowers it.
 */
#include "pickaxes/scripts/CelestialPickaxeScripts.h"

#include <algorithm>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "engine/audio/AudioSource.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "game/GameLogic.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/scripts/PowerParts.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraHelpers.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "ui/behaviours/UITweenBehaviours.h"

namespace {

using PowerParts::FadeLight;
using PowerParts::Find;
using PowerParts::ResetLight;

/// The slow rumble of a full charge: four seconds of growing shake, then a quick settle.
void RumbleShake() {
  if (CameraShaker* shaker = CameraShaker::Default()) {
    shaker->ShakeOnce({.magnitude = 1,
                       .roughness = 5,
                       .fadeIn = 4,
                       .fadeOut = 0.5f,
                       .positionInfluence = Vec3(0.4f, 0.15f, 0),
                       .rotationInfluence = Vec3(0)});
  }
}

// The member pointer picks which effect to read from the shared data, so one helper serves both
// pickaxes. If the data, the effect or the controller is missing, nothing is granted.
void GrantEffect(ContentRef<StatusEffectEntity> StatusEffectManagerData::* entity, float seconds) {
  const StatusEffectManagerData* effects = StatusEffectManagerData::Instance();
  const StatusEffectEntity* effect = effects ? (effects->*entity).Get() : nullptr;
  if (effect && StatusEffectController::IsAlive())
    StatusEffectController::Instance()->SetStatusEffect(*effect, seconds, true);
}

bool EffectRuns(ContentRef<StatusEffectEntity> StatusEffectManagerData::* entity) {
  const StatusEffectManagerData* effects = StatusEffectManagerData::Instance();
  const StatusEffectEntity* effect = effects ? (effects->*entity).Get() : nullptr;
  // Any missing link reads as "not running", which keeps the dial from being called up.
  return effect && StatusEffectController::IsAlive() &&
         StatusEffectController::Instance()->IsStatusEffectActive(*effect);
}

/// The sun dial rises in front of the wall.
void SpawnDial() {
  if (Resources::HasTemplate(LunarPickaxeScript::DIAL_TEMPLATE))
    Resources::Instantiate(LunarPickaxeScript::DIAL_TEMPLATE);
}

}  // namespace

void RestartEffect(GameObject* effect) {
  if (!effect) return;
  effect->SetActive(false);
  effect->SetActive(true);
  // Emitters are also stopped and played by hand, so the restart does not depend on activation
  // alone.
  for (ParticleEmitter* emitter : effect->GetComponentsInChildren<ParticleEmitter>()) {
    emitter->Stop(true);
    emitter->Play();
  }
}

// The moon.

int32_t LunarPickaxeScript::CurrentCharges() { return SaveData::Instance().LunarPickaxeCharges; }
// The count is kept only in the save, never copied into the component, so loading another save
// changes it at once.
void LunarPickaxeScript::SetCurrentCharges(int32_t charges) { SaveData::Instance().LunarPickaxeCharges = charges; }

void LunarPickaxeScript::Start() {
  Find(Object(), "Body", rotationOverTime);
  Find(Object(), "BuildUp", BuildUpPowerEffect);
  Find(Object(), "PowerEffect", PickaxePowerEffect);
  PickaxePowerController::PickaxePowerEvent += {this, &LunarPickaxeScript::CheckPickaxePower};
  // A finished load can change the charge count, so the spin is refreshed then as well as once
  // right here.
  SaveSystem::LoadCompletedEvent += {this, &LunarPickaxeScript::CheckChargesEffects};
  subscribed = true;
  CheckChargesEffects();
}

void LunarPickaxeScript::OnDestroy() {
  if (!subscribed) return;
  PickaxePowerController::PickaxePowerEvent -= {this, &LunarPickaxeScript::CheckPickaxePower};
  SaveSystem::LoadCompletedEvent -= {this, &LunarPickaxeScript::CheckChargesEffects};
  // LightBack may not have run yet when the pickaxe goes, which would leave the scene dark.
  if (!GameLogic::IsQuitting && !GameLogic::IsLoadingScene) ResetLight();
}

void LunarPickaxeScript::CheckChargesEffects() {
  const int32_t charges = CurrentCharges();
  // The four speeds match charge counts 0 to 3. A saved count outside the table leaves the present
  // spin as it is.
  if (rotationOverTime && charges >= 0 && charges < static_cast<int32_t>(SpeedLevels.size())) {
    rotationOverTime->rotatePerSecond = SpeedLevels[charges];
  }
}

void LunarPickaxeScript::CheckPickaxePower(PowerState state) {
  if (state != PowerState::Active) return;
  // With 3 charges needed, the first three powers take the count from 0 to 3 and the fourth gets
  // past this branch and resets it to 0.
  if (CurrentCharges() < ChargesNeededToActivateStatusEffect) {
    SetCurrentCharges(CurrentCharges() + 1);
    CheckChargesEffects();
    RestartEffect(BuildUpPowerEffect.Get());
    // A charging power has nothing more to do, so it is ended straight away.
    PickaxePowerController::CurrentDuration = 0;
    return;
  }
  FadeLight(1, 0.25f, false);
  StartRoutine(LightBack());
  AudioManager::Play(AudioManager::ClipOrNone(Rumble), 0);
  RumbleShake();
  RestartEffect(PickaxePowerEffect.Get());
  // Must come before the IsDialReady test below, which counts this effect as one of the two it
  // needs.
  GrantEffect(&StatusEffectManagerData::lunarPickaxeStatusEffectEntity, EFFECT_SECONDS);
  SetCurrentCharges(0);
  CheckChargesEffects();
  // The dial's spin game works only while a power is active, so the duration is left alone when it
  // appears and cut to zero otherwise.
  if (SolarPickaxeScript::IsDialReady()) {
    SpawnDial();
  } else {
    PickaxePowerController::CurrentDuration = 0;
  }
}

Routine LunarPickaxeScript::LightBack() {
  // Timed on its own rather than by the power, whose duration may already have been set to zero.
  co_await Wait::Seconds(5);
  FadeLight(0.25f, 1, false);
}

// The sun.

int32_t SolarPickaxeScript::CurrentCharges() { return SaveData::Instance().SolarPickaxeCharges; }
void SolarPickaxeScript::SetCurrentCharges(int32_t charges) { SaveData::Instance().SolarPickaxeCharges = charges; }

bool SolarPickaxeScript::IsDialReady() {
  // Both pickaxes ask this right after granting their own effect, so either may come last, as long
  // as the other's 2700 seconds have not run out.
  return EffectRuns(&StatusEffectManagerData::lunarPickaxeStatusEffectEntity) &&
         EffectRuns(&StatusEffectManagerData::solarPickaxeStatusEffectEntity);
}

void SolarPickaxeScript::Start() {
  Find(Object(), "Body", rotationOverTime);
  Find(Object(), "BuildUp", BuildUpPowerEffect);
  Find(Object(), "PowerEffect", PickaxePowerEffect);
  PickaxePowerController::PickaxePowerEvent += {this, &SolarPickaxeScript::CheckPickaxePower};
  ShowChargeSpin();
  SaveSystem::LoadCompletedEvent += {this, &SolarPickaxeScript::ShowChargeSpin};
  subscribed = true;
}

void SolarPickaxeScript::OnDestroy() {
  if (!subscribed) return;
  PickaxePowerController::PickaxePowerEvent -= {this, &SolarPickaxeScript::CheckPickaxePower};
  SaveSystem::LoadCompletedEvent -= {this, &SolarPickaxeScript::ShowChargeSpin};
  if (!GameLogic::IsQuitting && !GameLogic::IsLoadingScene) ResetLight();
}

void SolarPickaxeScript::ShowChargeSpin() {
  const int32_t charges = CurrentCharges();
  if (rotationOverTime && charges >= 0 && charges < static_cast<int32_t>(SpeedZLevels.size())) {
    // Only z is replaced, so a tilt in the body's x and y spin is kept.
    rotationOverTime->rotatePerSecond.z = SpeedZLevels[charges];
  }
}

void SolarPickaxeScript::CheckPickaxePower(PowerState state) {
  if (state != PowerState::Active) return;
  if (CurrentCharges() < ChargesNeededToActivateStatusEffect) {
    SetCurrentCharges(CurrentCharges() + 1);
    ShowChargeSpin();
    RestartEffect(BuildUpPowerEffect.Get());
    PickaxePowerController::CurrentDuration = 0;
    return;
  }
  FadeLight(1, 4, false);
  StartRoutine(LightBack());
  // A burst at twice the top speed, 480 degrees a second with the default table. ShowChargeSpin is
  // not called here because it would overwrite the burst; SpinAgain does it three seconds later.
  if (rotationOverTime && !SpeedZLevels.empty()) rotationOverTime->rotatePerSecond.z = SpeedZLevels.back() * 2;
  RestartEffect(PickaxePowerEffect.Get());
  AudioManager::Play(AudioManager::ClipOrNone(Rumble), 0);
  RumbleShake();
  GrantEffect(&StatusEffectManagerData::solarPickaxeStatusEffectEntity, EFFECT_SECONDS);
  SetCurrentCharges(0);
  StartRoutine(SpinAgain());
  if (IsDialReady()) {
    SpawnDial();
  } else {
    PickaxePowerController::CurrentDuration = 0;
  }
}

Routine SolarPickaxeScript::LightBack() {
  co_await Wait::Seconds(5);
  FadeLight(4, 1, false);
}

Routine SolarPickaxeScript::SpinAgain() {
  co_await Wait::Seconds(3);
  // Reads the count after the wait: normally 0, so the body drops to 15 degrees a second.
  ShowChargeSpin();
}

// The spin game.

void SpinGame::TakeSource() {
  // Calling this twice is harmless, and StartSunDial calls it again in case no source was
  // available at Start.
  if (InterruptableAudioSource) return;
  InterruptableAudioSource = AudioManager::GetInterruptableAudioSource();
  if (!InterruptableAudioSource) return;
  InterruptableAudioSource->SetClip(AudioManager::ClipOrNone(SpinUp));
  InterruptableAudioSource->SetLoop(true);
}

void SpinGame::GiveSourceBack() {
  if (!InterruptableAudioSource) return;
  InterruptableAudioSource->Stop();
  AudioManager::ReturnInterruptableAudioSource(InterruptableAudioSource);
  // Cleared so that a source already returned is neither used nor returned a second time.
  InterruptableAudioSource = nullptr;
}

void SpinGame::StartSunDial() {
  if (CameraShaker* shaker = CameraShaker::Default()) {
    shaker->ShakeOnce({.magnitude = 1,
                       .roughness = 10,
                       .fadeIn = 4,
                       .fadeOut = 4,
                       .positionInfluence = Vec3(0.4f, 0.15f, 0),
                       .rotationInfluence = Vec3(0)});
  }
  if (RotateOverTimeInstance) RotateOverTimeInstance->SetEnabled(true);
  // Routines from an earlier start are stopped first; two Spin loops together would double the
  // breaking rate.
  if (spin) StopRoutine(spin);
  if (decay) StopRoutine(decay);
  spin = StartRoutine(Spin());
  decay = StartRoutine(Decay());
  TakeSource();
  if (InterruptableAudioSource) InterruptableAudioSource->Play();
}

Routine SpinGame::Spin() {
  while (PickaxePowerController::IsActive()) {
    // One block per cycle: speed 1 waits a second, speed 4 a quarter. The floor of 0.01 rules out
    // division by zero. A tap during the wait changes only the next one.
    co_await Wait::Seconds(1 / std::max(cycleSpeed, 0.01f));
    // The power can end during the wait, and no block should break after that.
    if (!PickaxePowerController::IsActive()) break;
    BlockLevelManager::BreakBlocks(1, 0, false, "", false);
  }
  OnSpinComplete();
}

Routine SpinGame::Decay() {
  while (PickaxePowerController::IsActive()) {
    co_await Wait::Seconds(0.75);
    // One cycle a second is lost every 0.75 seconds, never going below 1, so a player needs more
    // than four taps in three seconds to gain speed.
    cycleSpeed = std::max(1.0f, cycleSpeed - 1);
    rotateOverTimeSpeed.z = cycleSpeed * 100;
    CheckFire();
  }
}

void SpinGame::IncreaseSpeed() {
  // Capped at MaxCycleSpeed, so with the default of 10 the rotation tops out at 1000 degrees a
  // second.
  cycleSpeed = std::clamp(cycleSpeed + 1, 0.0f, MaxCycleSpeed);
  rotateOverTimeSpeed.z = cycleSpeed * 100;
  CheckFire();
}

void SpinGame::Update() {
  if (RotateOverTimeInstance) RotateOverTimeInstance->rotatePerSecond = rotateOverTimeSpeed;
  if (InterruptableAudioSource) {
    // Pitch eases towards the cycle speed: from 1 towards 4 in a 0.02 second frame it reaches
    // 1.06. The clamp keeps a long frame from overshooting.
    const float k = std::clamp(static_cast<float>(Time::DeltaTime()), 0.0f, 1.0f);
    InterruptableAudioSource->SetPitch(std::lerp(InterruptableAudioSource->Pitch(), cycleSpeed, k));
  }
}

void SpinGame::ShutdownSunDial() {
  // The source is only silenced here; it is still held until OnDestroy hands it back.
  if (InterruptableAudioSource) InterruptableAudioSource->Stop();
  if (RotateOverTimeInstance) RotateOverTimeInstance->SetEnabled(false);
}

void SpinGame::Cleanup() {
  if (spin) StopRoutine(spin);
  if (decay) StopRoutine(decay);
  Destroy(Object());
}

void SunDialScript::Start() {
  // Taken before OnStart is raised, since the template starts the spin from that event and the
  // spin plays this source.
  TakeSource();
  OnStart();
}

void SunDialScript::OnDestroy() { GiveSourceBack(); }

void SunDialScript::CheckFire() {
  // Runs on each tap and each decay step. Speed 3 does not burn but 4 does, and the flag keeps the
  // sound and flames from restarting while it stays above.
  if (cycleSpeed > FIRE_SPEED) {
    if (isOnFire) return;
    isOnFire = true;
    AudioManager::Play(AudioManager::ClipOrNone(FireCatchOn), 0);
    if (fireParticleSystem) fireParticleSystem->Play();
    return;
  }
  isOnFire = false;
  if (fireParticleSystem) fireParticleSystem->Stop();
}

void TurbinePickaxeScript::Start() {
  Find(Object(), "Blades", RotateOverTimeInstance);
  Find(Object(), "Blades/ThreeTurbine", ThreeTurbine);
  Find(Object(), "Blades/FourTurbine", FourTurbine);
  TakeSource();
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded += {this, &TurbinePickaxeScript::ShowBlades};
    // Remembers that the handler was added, as the controller may be missing at Start; the audio
    // source is returned either way.
    subscribed = true;
  }
  ShowBlades();
}

void TurbinePickaxeScript::OnDestroy() {
  GiveSourceBack();
  if (subscribed && PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded -= {this, &TurbinePickaxeScript::ShowBlades};
  }
}

void TurbinePickaxeScript::ShowBlades() {
  const PickaxeData* active = PickaxeController::ActivePickaxe();
  // With no active pickaxe the level counts as 0, which shows the three-blade model.
  const int32_t glow = active ? PickaxeController::GetWrapAroundLevelForGlow(PickaxeController::GetLevel(*active)) : 0;
  if (ThreeTurbine) ThreeTurbine->SetActive(glow < 5);
  if (FourTurbine) FourTurbine->SetActive(glow >= 5);
}
