/*
 * Drives the sights and sounds of the themed pickaxes: raised hammer, glow, storm, petals,
 * rockets, paint and rain. Most scripts listen to PickaxePowerController's static events from
 * Start to OnDestroy, begin their show on Active and wind it down on End, with timed steps run as
 * routines. They change things that outlive them, such as the scene light,
 * PickaxeScript::ShouldTrackSwinging, the screen fade and the rain on the lens, so leaving in the
 * middle of a power has to put these back. A powerRunning flag makes several of them ignore an End
 * whose Active they never saw. Random choices draw from Chance::Cosmetic(), not from the generator
 * the powers draw with.
 */
#include "pickaxes/scripts/ShowPickaxeScripts.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/core/Clock.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/effects/PickaxeGenerator.h"
#include "pickaxes/scripts/PowerScriptHelpers.h"
#include "presentation/animation/MasterLight.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/camera/RainEffect.h"
#include "presentation/helpers/LifetimeHelpers.h"
#include "presentation/particles/Emitters.h"
#include "presentation/particles/PaintSplatter.h"
#include "save/SaveData.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/UIMainCanvas.h"

namespace {

void PlaySound(const std::string& name, float delay = 0) {
  if (const AudioClipPtr clip = AudioManager::ClipOrNone(name)) AudioManager::Play(clip, delay);
}

void PlayOneOf(const std::vector<std::string>& names, float delay = 0) {
  if (names.empty()) return;
  // The upper bound is left out of the range: three names give an index from 0 to 2. The empty
  // list has to be caught before this.
  PlaySound(names[static_cast<size_t>(Chance::Cosmetic().Range(0, static_cast<int>(names.size())))], delay);
}

void FadeLight(float from, float to, bool reset) {
  if (MasterLightScript::Instance) MasterLightScript::Instance->FadeLightIntensity(from, to, reset);
}

void ResetLight() {
  if (MasterLightScript::Instance) MasterLightScript::Instance->ResetLightIntensity();
}

// Null while the pickaxe has no script, no generator or no combined model yet; callers then go
// without the effect.
MeshRenderer* PickaxeModel(const GameObject& pickaxeObject) {
  auto* pickaxe = pickaxeObject.GetComponent<PickaxeScript>();
  return pickaxe && pickaxe->pickaxeGenerator ? pickaxe->pickaxeGenerator->combinedMeshRenderer.Get() : nullptr;
}

/// The pickaxe object the power object hangs under.
GameObject& PickaxeObjectOf(GameObject& power) {
  for (GameObject* at = &power; at; at = at->Parent()) {
    if (at->GetComponent<PickaxeScript>()) return *at;
  }
  // With no pickaxe above it the power object stands in for one, so the result is always an
  // object. Raise compares it with its own object to notice this.
  return power;
}

/// The petals' turning speeds are given in radians a second.
constexpr float RadiansToDegrees(float radians) { return radians * 57.29578f; }

}  // namespace

// The flame hammer.

void FlameHammerScript::Start() {
  // An emitter set on the template is kept; otherwise the first one found below, inactive ones
  // included, is the fire rain.
  if (!fireRain) {
    if (auto* emitter = Object().GetComponentInChildren<ParticleEmitter>(true)) fireRain = *emitter;
  }
  PickaxePowerController::PickaxePowerEvent += {this, &FlameHammerScript::CheckPowerState};
}

void FlameHammerScript::CheckPowerState(PowerState state) {
  if (state == PowerState::Active) {
    powerRunning = true;
    Raise(true);
    // The hammer is held up for the whole power. Swings would turn the same transform that Raise
    // is tweening, so tracking them stops until End or OnDestroy turns it on again.
    PickaxeScript::ShouldTrackSwinging = false;
    if (fireRain) fireRain->Play();
    // Rain loops for as long as powerRunning is true, so a second Active without an End would
    // leave two loops sounding at once.
    if (rain) StopRoutine(rain);
    rain = StartRoutine(Rain());
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    if (rain) StopRoutine(rain);
    if (fireRain) fireRain->Stop();
    Raise(false);
    PickaxeScript::ShouldTrackSwinging = true;
  }
}

void FlameHammerScript::Raise(bool up) {
  GameObject& hammer = PickaxeObjectOf(Object());
  // Reached when the script's own object is the pickaxe or no pickaxe was found; there is then no
  // separate hammer to turn.
  if (&hammer == &Object()) return;
  Transform& transform = hammer.GetTransform();
  // A lift still running would fight the drop over the same angle, as both write z every frame.
  Tweens::CancelAll(*this);
  const Vec3 angles = transform.LocalEulerAngles();
  // Euler angles read back from 0 to 360, so a hammer raised to -25 reads as 335. Taking off 360
  // gives -25 again, and the way down to 0 is a turn of 25 degrees, not one of 335 the other way
  // round.
  const float from = angles.z > 180 ? angles.z - 360 : angles.z;
  Tweens::Number(*this, from, up ? -25.0f : 0.0f, up ? 0.35 : 0.25, [&transform, angles](float z) {
    transform.SetLocalEulerAngles(Vec3(angles.x, angles.y, z));
  }).Ease(up ? Ease::OutBack : Ease::InQuad);
}

Routine FlameHammerScript::Rain() {
  while (powerRunning) {
    // The sound is not started in the last two seconds of the power, though the loop goes on
    // waiting until End stops it.
    if (PickaxePowerController::CurrentDuration > 2) PlaySound(FireRainEffect);
    co_await Wait::Seconds(Chance::Cosmetic().Range(0.25f, 0.75f));
  }
}

void FlameHammerScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &FlameHammerScript::CheckPowerState};
  // Gone in the middle of its power: the pickaxe that follows must swing again.
  if (powerRunning && !GameLogic::IsQuitting) PickaxeScript::ShouldTrackSwinging = true;
}

// The glowstone pickaxe.

void GlowstonePickaxeScript::Start() {
  if (MeshRenderer* model = PickaxeModel(PickaxeObjectOf(Object()))) glowStoneLight = *model;
  PickaxePowerController::PickaxePowerEvent += {this, &GlowstonePickaxeScript::CheckPowerState};
}

void GlowstonePickaxeScript::CheckPowerState(PowerState state) {
  if (state == PowerState::Active) {
    powerRunning = true;
    PlaySound(flashCharge);
    FadeLight(1, 0, false);
    // Both fades write the glow field, so the one still running has to stop first. The fade in
    // waits one second; the fade out at End starts at once.
    if (fading) StopRoutine(fading);
    fading = StartRoutine(FadeGlow(1, 0, FullGlow));
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    if (fading) StopRoutine(fading);
    fading = StartRoutine(FadeGlow(0, FullGlow, 0));
    FadeLight(0, 1, false);
  }
}

// The fade lasts one second, with t as the seconds passed. With frames of 0.4 seconds it shows 0,
// 0.4 and 0.8 of the way, and then t is 1.2 and the loop ends.
Routine GlowstonePickaxeScript::FadeGlow(double delay, float from, float to) {
  if (delay > 0) co_await Wait::Seconds(delay);
  for (float t = 0; t < 1; t += static_cast<float>(Time::DeltaTime())) {
    glow = from + t * (to - from);
    ShowGlow();
    co_await Wait::NextFrame();
  }
  // The loop stops short of the end value, so it is set outright; otherwise a faded glow would
  // keep a faint rest.
  glow = to;
  ShowGlow();
}

void GlowstonePickaxeScript::ShowGlow() {
  if (!glowStoneLight) return;
  Material& material = glowStoneLight->OwnMaterial();
  material.SetColor("_MKGlowTexColor", glowColor);
  material.SetFloat("_MKGlowTexStrength", glow / FullGlow);
}

void GlowstonePickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &GlowstonePickaxeScript::CheckPowerState};
  // Active takes the scene light down to 0 and End brings it back. A pickaxe removed between the
  // two would leave the scene dark.
  if (!GameLogic::IsQuitting) ResetLight();
}

// The lightning pickaxe.

void LightningPickaxeScript::Start() {
  PickaxePowerController::PickaxePowerEvent += {this, &LightningPickaxeScript::CheckPowerState};
}

void LightningPickaxeScript::CheckPowerState(PowerState state) {
  if (state != PowerState::Active) return;
  // A new storm starts from the beginning. It sets the same light and swing tracking as the
  // stopped one, and its own last steps put both back.
  if (storm) StopRoutine(storm);
  storm = StartRoutine(Storm());
}

// The light drops and swinging stops at once, the white flash comes at 1.5 seconds, and at 1.6 the
// flash fades, the view shakes and swinging and light return. The storm runs to its end by itself
// and takes no notice of the power's End.
Routine LightningPickaxeScript::Storm() {
  storming = true;
  PlaySound(startOfLightningStormAudio);
  FadeLight(1, 0.3f, false);
  PickaxeScript::ShouldTrackSwinging = false;
  co_await Wait::Seconds(1.5);
  PlaySound(flashLightAudio);
  FadeGUI* fade = UIMainCanvas::instance() ? UIMainCanvas::instance()->backgroundFadeGUI.Get() : nullptr;
  if (fade) fade->FadeIn(0.1f, Color::White);
  co_await Wait::Seconds(0.1);
  if (fade) fade->FadeOut(0.5f);
  PowerScriptHelpers::ShakeOnce({.magnitude = 3,
                                 .roughness = 16.29f,
                                 .fadeIn = 1,
                                 .fadeOut = 1,
                                 .position = Vec3(0.4f, 0.15f, 0),
                                 .rotation = Vec3(1)});
  PickaxeScript::ShouldTrackSwinging = true;
  FadeLight(0.3f, 1, true);
  storming = false;
}

void LightningPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &LightningPickaxeScript::CheckPowerState};
  if (GameLogic::IsQuitting) return;
  ResetLight();
  PickaxeScript::ShouldTrackSwinging = true;
  // Only a storm cut short can have left the white flash on the screen. At other times the fade
  // may be in use by something else, so it is left alone.
  if (storming && UIMainCanvas::instance() && UIMainCanvas::instance()->backgroundFadeGUI) {
    UIMainCanvas::instance()->backgroundFadeGUI->ResetFade();
  }
}

// The flower pickaxe.

void FlowerPickaxeParticleScript::Start() {
  if (!flowerParticle) {
    // Petals drift off the head, a few at a time until the meter fills.
    auto& petals =
        Emitters::AddQuiet(Object(), "Petals", Vec3(0.4f, 1.6f, -0.4f), Emitters::SoftDot("Particles/Alpha"));
    Emitters::SetSpray(petals, {.rate = 1,
                                .lifetime = {1.5f, 2.5f},
                                .speed = {0.3f, 0.8f},
                                .size = {0.08f, 0.16f},
                                .radius = 0.6f,
                                .spread = 120,
                                .colorMin = Color::Hex(0xff7ab8),
                                .colorMax = Color::Hex(0xffe0f0),
                                .gravity = 0.05f});
    // The same rate of 1 and cap of 5 that the Ready state sets, so the petals start as they will
    // be at rest.
    petals.System().settings.maxParticles = 5;
    // 0.5235988 radians are 30 degrees, so a petal turns at anything from 0 to 30 degrees a
    // second.
    petals.System().settings.rotationSpeed = {0, RadiansToDegrees(0.5235988f)};
    petals.SetPlayOnStart(true);
    flowerParticle = petals;
  }
  if (flowerParticle) {
    // The colours are saved once, before any power can burn them. Reset takes them from here, so
    // an interrupted power can't make the burnt colour the normal one.
    startColor = flowerParticle->System().settings.startColorMin;
    startColorMax = flowerParticle->System().settings.startColorMax;
  }
  PickaxePowerController::PickaxePowerEvent += {this, &FlowerPickaxeParticleScript::CheckPowerState};
}

void FlowerPickaxeParticleScript::Settle(float rate, int most) {
  if (!flowerParticle) return;
  ParticleSettings& settings = flowerParticle->System().settings;
  settings.rateOverTime = rate;
  settings.maxParticles = most;
}

// Petals thicken as the meter fills, from 1 a second and 5 at most up to 100 a second and 200 at
// most, with room for 1000 during the power.
void FlowerPickaxeParticleScript::CheckPowerState(PowerState state) {
  switch (state) {
    case PowerState::Ready:
      Settle(1, 5);
      break;
    case PowerState::LevelOne:
      Settle(10, 50);
      break;
    case PowerState::LevelTwo:
      Settle(100, 200);
      break;
    case PowerState::Active:
      powerRunning = true;
      Settle(100, 1000);
      // Burn and Reset share this one handle, so starting either cancels the other. An End within
      // the first second stops the burn before it colours the petals, and a new power stops a
      // reset that would calm them halfway through.
      if (pending) StopRoutine(pending);
      pending = StartRoutine(Burn());
      break;
    case PowerState::End:
      if (!powerRunning) break;
      powerRunning = false;
      if (pending) StopRoutine(pending);
      // No new petals come, but the high cap stays, so those in the air can live out their time.
      Settle(0, 1000);
      if (flowerParticle) flowerParticle->System().settings.rotationSpeed = RadiansToDegrees(5);
      pending = StartRoutine(Reset());
      break;
    default:
      break;
  }
}

Routine FlowerPickaxeParticleScript::Burn() {
  co_await Wait::Seconds(1);
  if (!flowerParticle) co_return;
  ParticleSettings& settings = flowerParticle->System().settings;
  settings.rotationSpeed = RadiansToDegrees(500);
  settings.forceEnabled = true;
  settings.force = Vec3(0, 2.5f, 0);
  settings.startColorMin = settings.startColorMax = burntColor;
}

Routine FlowerPickaxeParticleScript::Reset() {
  // Petals built in Start live 2.5 seconds at most, so after three seconds the burnt ones are gone
  // before the colours change back.
  co_await Wait::Seconds(3);
  if (!flowerParticle) co_return;
  flowerParticle->Stop();
  ParticleSettings& settings = flowerParticle->System().settings;
  settings.maxParticles = 10;
  settings.startColorMin = startColor;
  settings.startColorMax = startColorMax;
  settings.rateOverTime = 2;
  settings.forceEnabled = false;
  settings.rotationSpeed = {0, RadiansToDegrees(0.5235988f)};
  flowerParticle->Play();
}

void FlowerPickaxeParticleScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &FlowerPickaxeParticleScript::CheckPowerState};
}

// The firework rockets.

void FireworkObjectScript::Start() {
  PickaxePowerController::PickaxePowerEvent += {this, &FireworkObjectScript::CheckPowerState};
  // Rockets are made without a parent and don't go with the pickaxe, so they watch for the switch
  // themselves.
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeSwitched += {this, &FireworkObjectScript::OnPickaxeSwitched};
  }
  StartRoutine(RiseIntoPlace());
}

Routine FireworkObjectScript::RiseIntoPlace() {
  Transform& transform = Object().GetTransform();
  const Vec3 start = transform.Position();
  Tweens::Number(*this, start.y, initPositionY, 1, [&transform, start](float y) {
    transform.SetPosition(Vec3(start.x, y, start.z));
  }).Ease(Ease::OutQuad);
  co_await Wait::Seconds(1);
  Sounds::Play(FuseClip);
}

void FireworkObjectScript::CheckPowerState(PowerState state) {
  // The flag lets a rocket launch once, even if Active is reported again before it is gone.
  if (state == PowerState::Active && !launched) {
    launched = true;
    StartRoutine(Launch());
  } else if (state == PowerState::Cooldown) {
    Destroy(Object());
  }
}

Routine FireworkObjectScript::Launch() {
  // Every rocket draws its own delay of up to half a second, so a row of them doesn't leave in one
  // instant.
  co_await Wait::Seconds(Chance::Cosmetic().Range(0.0f, 0.5f));
  Sounds::Play(LaunchClip);
  Transform& transform = Object().GetTransform();
  const Vec3 start = transform.Position();
  // The rise into place may still be running when the power starts, and it would pull the rocket
  // back down.
  Tweens::CancelAll(*this);
  Tweens::Number(*this, start.y, launchYHeight, 1, [&transform, start](float y) {
    transform.SetPosition(Vec3(start.x, y, start.z));
  }).Ease(Ease::InQuad);
  co_await Wait::Seconds(1);
  Sounds::Play(ExplosionClip);
  if (Resources::HasTemplate(FireworkEffectScript::BurstTemplate)) {
    if (GameObject* burst = Resources::Instantiate(FireworkEffectScript::BurstTemplate)) {
      burst->GetTransform().SetPosition(transform.Position());
      // The burst stands alone in the scene and outlives the rocket, so it carries its own end.
      burst->AddComponent<DestroyHelper>().DelayDestroy(5);
    }
  }
  Destroy(Object());
}

void FireworkObjectScript::OnPickaxeSwitched() { Destroy(Object()); }

void FireworkObjectScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &FireworkObjectScript::CheckPowerState};
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeSwitched -= {this, &FireworkObjectScript::OnPickaxeSwitched};
  }
}

// The firework pickaxe.

void FireworkEffectScript::Start() {
  PickaxePowerController::PickaxePowerEvent += {this, &FireworkEffectScript::CheckPowerState};
  PickaxePowerController::PickaxePowerTransitionEvent += {this, &FireworkEffectScript::CheckTransition};
}

void FireworkEffectScript::CheckTransition(PowerStateTransition transition) {
  // The meter can level up more than once before a power; the flag keeps that to one row of
  // rockets until End clears it.
  if (transition != PowerStateTransition::LevelUp || hasChildrenFireworkSpawned) return;
  hasChildrenFireworkSpawned = true;
  if (!Resources::HasTemplate(RocketTemplate)) return;
  for (float x : FireworkModelXPositions) {
    if (GameObject* rocket = Resources::Instantiate(RocketTemplate)) {
      // The template sets height and depth; only the place in the row changes.
      const Vec3 at = rocket->GetTransform().Position();
      rocket->GetTransform().SetPosition(Vec3(x, at.y, at.z));
    }
  }
}

void FireworkEffectScript::CheckPowerState(PowerState state) {
  if (state == PowerState::Active) {
    powerRunning = true;
    FadeLight(1, 0, false);
    if (!camera && Resources::HasTemplate(CameraTemplate)) {
      if (GameObject* made = Resources::Instantiate(CameraTemplate)) camera = *made;
    }
    Subscribe(true);
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    if (GameObject* leaving = camera.Get()) {
      // The field is emptied before the camera lingers on. A power that starts in the meantime
      // then makes a camera of its own and doesn't keep one about to be destroyed.
      camera = {};
      Tweens::Call(*leaving, CameraLingerSeconds, {*leaving, [leaving] { Destroy(*leaving); }});
    }
    FadeLight(0, 1, false);
    Subscribe(false);
    hasChildrenFireworkSpawned = false;
  }
}

void FireworkEffectScript::Subscribe(bool on) {
  // End and OnDestroy both unsubscribe, and Active may come twice; comparing with hitsSubscribed
  // keeps the handlers from being added twice.
  if (!GameData::IsAlive() || hitsSubscribed == on) return;
  GameData& game = *GameData::Instance();
  if (on) {
    game.TouchPickEvent += {this, &FireworkEffectScript::OnHit};
    game.SwingPickEvent += {this, &FireworkEffectScript::OnHit};
  } else {
    game.TouchPickEvent -= {this, &FireworkEffectScript::OnHit};
    game.SwingPickEvent -= {this, &FireworkEffectScript::OnHit};
  }
  hitsSubscribed = on;
}

void FireworkEffectScript::OnHit(double, std::string, bool, double) {
  // Taps and swings share one timer in real milliseconds, so fast hitting can't flood the screen
  // and the speakers with fireworks.
  const double now = Clock::RealTime() * 1000;
  if (now - lastHitTime < HitSpacingMs) return;
  lastHitTime = now;
  fireworks += 1;
  PlayOneOf(FireworkShootUpClips);
  // The bang follows the shoot-up sound by 0.75 seconds.
  PlayOneOf(FireworkExplosionClips, 0.75f);
  if (!Resources::HasTemplate(BurstTemplate)) return;
  if (GameObject* burst = Resources::Instantiate(BurstTemplate)) {
    const Vec3 at(Chance::Cosmetic().Range(-2.2f, 2.2f), Chance::Cosmetic().Range(0.5f, 3.5f), -1.5f);
    burst->GetTransform().SetPosition(at);
    burst->AddComponent<DestroyHelper>().DelayDestroy(5);
  }
}

void FireworkEffectScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &FireworkEffectScript::CheckPowerState};
  PickaxePowerController::PickaxePowerTransitionEvent -= {this, &FireworkEffectScript::CheckTransition};
  Subscribe(false);
  // The night stands outside the pickaxe, so it goes with the script.
  if (camera) Destroy(*camera);
  if (!GameLogic::IsQuitting) ResetLight();
}

// The paintbrush.

void PaintbrushScript::Start() {
  if (GameData::IsAlive()) GameData::Instance()->SwingPickEvent += {this, &PaintbrushScript::OnSwing};
  PickaxePowerController::PickaxePowerEvent += {this, &PaintbrushScript::CheckPowerState};
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded += {this, &PaintbrushScript::ColorParticles};
  }
  // Its blots stand in the scene, not on the swinging brush; the helper's copy of them goes with the brush.
  if (Resources::HasTemplate(PaintSplatterManager::TEMPLATE)) splatter = Object().AddComponent<SplatterHelper>();
  ColorParticles();
}

PaintSplatterManager* PaintbrushScript::Splatter() const { return splatter ? splatter->Splatter() : nullptr; }

Color PaintbrushScript::LevelColor() const {
  const PickaxeControllerData* data = PickaxeControllerData::Instance();
  const PickaxeData* brush = data ? data->paintBrushPickaxe.Get() : nullptr;
  // Without brush data the first colour is used. An unlocked brush counts as glow level 1 at
  // least, while a locked one at 0 falls through to the transparent colour below.
  int32_t glow = brush ? PickaxeController::GetWrapAroundLevelForGlow(PickaxeController::GetLevel(*brush, true)) : 1;
  if (brush && PickaxeController::IsUnlocked(*brush)) glow = std::max(glow, 1);
  if (glow < 1 || glow > static_cast<int32_t>(colorLevels.size())) return Color(0, 0, 0, 0);
  // Glow level 9 has no fixed colour: every call draws one from the whole list. Other levels count
  // from 1, so level 3 takes index 2.
  if (glow == 9)
    return colorLevels[static_cast<size_t>(Chance::Cosmetic().Range(0, static_cast<int>(colorLevels.size())))];
  return colorLevels[static_cast<size_t>(glow - 1)];
}

void PaintbrushScript::ColorParticles() {
  for (ParticleEmitter* paint : Object().GetComponentsInChildren<ParticleEmitter>(true)) {
    // Asked for inside the loop, so at glow level 9 the emitters can differ in colour.
    const Color color = LevelColor();
    paint->System().settings.startColorMin = paint->System().settings.startColorMax = color;
  }
}

// This stays subscribed during the power too, so a swing then leaves two blots, one here and one
// at the aim point, while a tap leaves only the latter.
void PaintbrushScript::OnSwing(double, std::string, bool, double) {
  PlayOneOf(splatEffects);
  if (PaintSplatterManager* splatter = Splatter()) splatter->Splat(swingEndPositionLocationSplat, LevelColor());
}

void PaintbrushScript::CheckPowerState(PowerState state) {
  if (state == PowerState::Active) {
    PowerHits(true);
    StartRoutine(Intro());
  } else if (state == PowerState::End) {
    PowerHits(false);
  }
}

void PaintbrushScript::PowerHits(bool on) {
  if (!GameData::IsAlive() || powerHits == on) return;
  GameData& game = *GameData::Instance();
  if (on) {
    game.TouchPickEvent += {this, &PaintbrushScript::OnPowerHit};
    game.SwingPickEvent += {this, &PaintbrushScript::OnPowerHit};
  } else {
    game.TouchPickEvent -= {this, &PaintbrushScript::OnPowerHit};
    game.SwingPickEvent -= {this, &PaintbrushScript::OnPowerHit};
  }
  powerHits = on;
}

Routine PaintbrushScript::Intro() {
  co_await Wait::Seconds(1.5);
  PlaySound(introSplatClip);
  if (PaintSplatterManager* splatter = Splatter()) {
    for (int splat = 0; splat < 5; ++splat) {
      // The blots land a hair in front of the wall's face at z = 0, so they aren't drawn in the
      // same plane as it.
      const Vec3 at(Chance::Cosmetic().Range(-1.5f, 1.5f), Chance::Cosmetic().Range(-1.0f, 2.0f), -0.01f);
      splatter->Splat(at, LevelColor());
    }
  }
}

void PaintbrushScript::OnPowerHit(double, std::string, bool, double) {
  if (CameraComponent* camera = CameraComponent::Main()) {
    const Ray ray = camera->PointerRay(Input::PointerPosition());
    // The wall's face lies at z = 0, within a hundred units.
    if (ray.direction.z > 1e-4f) {
      // From a camera at z = -10 with a direction z of 0.5 the wall is 20 units along the ray,
      // which is within reach.
      const float distance = -ray.origin.z / ray.direction.z;
      if (distance >= 0 && distance <= 100) aimPoint = ray.GetPoint(distance) + Vec3(0, 0, -0.01f);
    }
  }
  if (PaintSplatterManager* splatter = Splatter()) splatter->Splat(aimPoint, LevelColor());
  PlayOneOf(magicPaintHits);
  PlayOneOf(splatEffects);
}

void PaintbrushScript::OnDestroy() {
  if (GameData::IsAlive()) GameData::Instance()->SwingPickEvent -= {this, &PaintbrushScript::OnSwing};
  // The power's handlers are still on if the brush goes before End.
  PowerHits(false);
  PickaxePowerController::PickaxePowerEvent -= {this, &PaintbrushScript::CheckPowerState};
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded -= {this, &PaintbrushScript::ColorParticles};
  }
}

// The alien pickaxe.

void AlienPickaxeEffectScript::Start() {
  if (GameData::IsAlive()) GameData::Instance()->QualityChange += {this, &AlienPickaxeEffectScript::CheckQuality};
  // The event reports changes only, so the present setting is read once at the start.
  CheckQuality();
}

void AlienPickaxeEffectScript::CheckQuality() { ShowRain(SaveData::Instance().gfxQualitySetting >= 1); }

void AlienPickaxeEffectScript::ShowRain(bool on) {
  raining = on;
  for (const Ref<RainEffect>& rain : ResourceManager::rainEffects) {
    if (!rain) continue;
    // Colour and type are set before the effect is enabled, so it doesn't show a frame of its
    // former look.
    if (on) {
      rain->rainColor = Color::Hex(0x7dff8a);
      rain->rainType = RainEffect::RainType::Double;
    }
    rain->SetEnabled(on);
  }
}

void AlienPickaxeEffectScript::OnDestroy() {
  if (GameData::IsAlive()) GameData::Instance()->QualityChange -= {this, &AlienPickaxeEffectScript::CheckQuality};
  if (GameLogic::IsQuitting) return;
  const bool lensWet = !ResourceManager::rainEffects.empty() && ResourceManager::rainEffects.front() &&
                       ResourceManager::rainEffects.front()->Enabled();
  // The rain effects are shared through ResourceManager. They are switched off only if this
  // script's last word was on and the first of them is still running.
  if (raining && lensWet) ShowRain(false);
}
