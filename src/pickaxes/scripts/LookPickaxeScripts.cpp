/*
 * Drives the moving colours, sounds and props of several pickaxes. The rainbow, retro and rock
 * shield components subscribe to PickaxePowerController::PickaxePowerEvent in Start and
 * unsubscribe in OnDestroy, so CheckPowerState is where their effects begin and end. The delayed
 * steps of a power run as routines whose handles are kept, so that a change of state can stop them
 * before they act. The chest instead follows the texture event of its PickaxeScript and runs an
 * endless routine for its lid. The pinata listens to nothing: it counts the hits passed to it and
 * raises events for others to answer.
 */
#include "pickaxes/scripts/LookPickaxeScripts.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/art/Art.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/effects/PickaxeGenerator.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraHelpers.h"

namespace {

void PlaySound(const std::string& name, float delay = 0) {
  // A name without a clip stays silent instead of failing.
  if (const AudioClipPtr clip = AudioManager::ClipOrNone(name)) AudioManager::Play(clip, delay);
}

/// Shows or hides a part, its particles pouring while it shows.
void Show(const Ref<GameObject>& part, bool on) {
  // A part that was never found is skipped, so the rest of the power still runs without it.
  if (!part) return;
  part->SetActive(on);
  if (auto* emitter = part->GetComponent<ParticleEmitter>(); emitter && on) emitter->Play();
}

void FindChild(GameObject& root, Ref<GameObject>& field, std::string_view name) {
  // A reference that was set beforehand wins over the search by name, and a failed search leaves
  // the field empty.
  if (field) return;
  if (GameObject* found = root.Find(name)) field = *found;
}

}  // namespace

// The rainbow pickaxe.

void RainbowPickaxeScript::Start() {
  if (auto* pickaxe = Object().GetComponent<PickaxeScript>(); pickaxe && pickaxe->pickaxeGenerator) {
    if (MeshRenderer* head = pickaxe->pickaxeGenerator->combinedMeshRenderer.Get()) rainbowPickaxeHead = *head;
  }
  PickaxePowerController::PickaxePowerEvent += {this, &RainbowPickaxeScript::CheckPowerState};
  // The event only tells of later states, so the present one is applied by hand; this also paints
  // the head if the meter is at rest.
  CheckPowerState(PickaxePowerController::CurrentPowerState());
}

void RainbowPickaxeScript::CheckPowerState(PowerState state) {
  switch (state) {
    case PowerState::LevelOne:
      rateOfOffsetChange = LevelOneRate;
      break;
    case PowerState::LevelTwo:
    case PowerState::End:
      rateOfOffsetChange = LevelTwoRate;
      break;
    case PowerState::Active:
      rateOfOffsetChange = ActiveRate;
      break;
    default:
      // A rate of zero makes Update return at once, so the resting colour has to be painted here.
      // An offset of exactly 0 is what HeadColor reads as resting.
      rateOfOffsetChange = 0;
      offsetTracker = 0;
      Paint();
      break;
  }
}

void RainbowPickaxeScript::Update() {
  if (rateOfOffsetChange == 0) return;
  offsetTracker -= static_cast<float>(Time::DeltaTime()) * rateOfOffsetChange;
  // Adding a whole 10 leaves the fraction, and so the hue, unchanged. From rest, a step of 0.01
  // gives -0.01, lifted to 9.99; the next gives 9.98, lifted to 19.98, and from then on the value
  // runs from 20 down to 10. It thus stays clear of the 0 that means resting.
  if (offsetTracker < 10) offsetTracker += 10;
  Paint();
}

Color RainbowPickaxeScript::HeadColor() const {
  if (offsetTracker == 0) return Color::White;
  // Half the colour of the wheel, half the pickaxe's own, so its picture still reads.
  const Color hue = Color::FromHsv({std::fmod(offsetTracker, 1.0f), 0.8f, 1});
  return Color(0.5f + 0.5f * hue.r, 0.5f + 0.5f * hue.g, 0.5f + 0.5f * hue.b);
}

void RainbowPickaxeScript::Paint() {
  if (rainbowPickaxeHead) rainbowPickaxeHead->OwnMaterial().SetColor("color", HeadColor());
}

void RainbowPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &RainbowPickaxeScript::CheckPowerState};
}

// The rainbow pickaxe's power.

void RainbowPickaxePowerScript::Start() {
  sweep = base = Object().GetTransform().LocalPosition();
  PickaxePowerController::PickaxePowerEvent += {this, &RainbowPickaxePowerScript::CheckPowerState};
}

// Active starts the show afresh after a short delay; every other state puts the rainbow back to
// its hidden rest, whether or not it was showing.
void RainbowPickaxePowerScript::CheckPowerState(PowerState state) {
  if (state == PowerState::Active) {
    // Dropping an earlier wait keeps two Begin routines from running side by side.
    if (pending) StopRoutine(pending);
    pending = StartRoutine(Begin());
    return;
  }
  if (pending) StopRoutine(pending);
  shouldCycleEffect = false;
  // The tween has to go before the scale is reset, or its next step would widen the rainbow again.
  Tweens::CancelAll(*this);
  Object().GetTransform().SetLocalPosition(base);
  // A width of zero hides the rainbow while the object stays active and listening.
  Object().GetTransform().SetLocalScale(Vec3(0, 1, 1));
}

Routine RainbowPickaxePowerScript::Begin() {
  co_await Wait::Seconds(delayEffect);
  PlaySound(activePowerAudio);
  Transform& transform = Object().GetTransform();
  transform.SetLocalScale(Vec3(startXScale, 1, 1));
  sweep = base;
  shouldCycleEffect = true;
  // The tween belongs to this component, which is how CancelAll in CheckPowerState finds it. It
  // changes only the scale, while Update changes only the position, so the two do not disturb each
  // other.
  Tweens::Number(*this, startXScale, 0, 15, [&transform](float x) { transform.SetLocalScale(Vec3(x, 1, 1)); });
  if (CameraShaker* shaker = CameraShaker::Default()) {
    shaker->ShakeOnce({.magnitude = 1,
                       .roughness = 10,
                       .fadeIn = 15,
                       .fadeOut = 5,
                       .positionInfluence = Vec3(0.4f, 0.15f, 0),
                       .rotationInfluence = Vec3(0)});
  }
}

void RainbowPickaxePowerScript::Update() {
  if (!shouldCycleEffect) return;
  // The direction is set outright, not flipped, so a long frame that overshoots an edge cannot
  // leave the rainbow trembling there. With the default values a crossing is 3.74 units at 5 a
  // second, about 0.75 s.
  if (sweep.x < minX) sign = 1;
  if (sweep.x > maxX) sign = -1;
  sweep.x += rate * static_cast<float>(Time::DeltaTime()) * sign;
  Object().GetTransform().SetLocalPosition(sweep);
}

void RainbowPickaxePowerScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &RainbowPickaxePowerScript::CheckPowerState};
}

// The retro pickaxe.

void RetroPickaxeScript::Start() {
  if (Resources::HasTemplate(CameraEffectTemplate)) {
    if (GameObject* made = Resources::Instantiate(CameraEffectTemplate)) {
      effectInstance = *made;
      // Made once and kept hidden, so the power only has to switch it on and off.
      made->SetActive(false);
    }
  }
  PickaxePowerController::PickaxePowerEvent += {this, &RetroPickaxeScript::CheckPowerState};
}

void RetroPickaxeScript::CheckPowerState(PowerState state) {
  if (state == PowerState::Active) {
    powerRunning = true;
    if (effectInstance) effectInstance->SetActive(true);
    if (music) StopRoutine(music);
    music = StartRoutine(StartMusic());
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    if (effectInstance) effectInstance->SetActive(false);
    // A power that ends within the first half second still has its tune waiting; without this the
    // tune would start after the end.
    if (music) StopRoutine(music);
    Sounds::Stop(startMusic);
    Sounds::Play(endEffectClip);
  }
}

Routine RetroPickaxeScript::StartMusic() {
  co_await Wait::Seconds(0.5);
  Sounds::Play(startMusic);
}

void RetroPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &RetroPickaxeScript::CheckPowerState};
  // The effect was instantiated apart from this object, so it has to be destroyed by hand.
  if (effectInstance) Destroy(*effectInstance);
  // Gone in the middle of its power: its tune goes with it.
  if (powerRunning && !GameLogic::IsQuitting) Sounds::Stop(startMusic);
}

// The rock shield pickaxe.

void RockShieldPickaxeScript::Start() {
  FindChild(Object(), spinningShield, "SpinningShield");
  FindChild(Object(), shieldParticles, "ShieldParticles");
  PickaxePowerController::PickaxePowerEvent += {this, &RockShieldPickaxeScript::CheckPowerState};
  if (GameData::IsAlive()) GameData::Instance()->TouchPickEvent += {this, &RockShieldPickaxeScript::OnTap};
}

void RockShieldPickaxeScript::CheckPowerState(PowerState state) {
  if (state == PowerState::Active) {
    powerRunning = true;
    Show(spinningShield, true);
    PlaySound(CinderMoveAudioClip);
    // The source is borrowed from AudioManager and kept until ReturnSource. If Active comes again,
    // the one already held is used, so no second loan is taken.
    if (!audioSource) audioSource = AudioManager::GetInterruptableAudioSource();
    if (audioSource) {
      audioSource->SetClip(AudioManager::ClipOrNone(MovingShieldAudioClip));
      audioSource->SetLoop(true);
      audioSource->Play();
    }
    if (windUp) StopRoutine(windUp);
    windUp = StartRoutine(WindUp());
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    if (windUp) StopRoutine(windUp);
    ReturnSource();
    Show(spinningShield, false);
    // Taps are shut off here as well as by the state check in OnTap, so the next power has to go
    // through its own wind-up first.
    ShouldEnableShieldTapping = false;
    Show(shieldParticles, false);
  }
}

// Gives the shield a second to rise before the dust shows and taps begin to throw pieces.
Routine RockShieldPickaxeScript::WindUp() {
  co_await Wait::Seconds(1);
  PlaySound(ShingAudioClip);
  Show(shieldParticles, true);
  ShouldEnableShieldTapping = true;
}

void RockShieldPickaxeScript::OnTap(double, std::string, bool, double) {
  if (!ShouldEnableShieldTapping || PickaxePowerController::CurrentPowerState() != PowerState::Active) return;
  if (!Resources::HasTemplate(ShieldPieceTemplate)) return;
  if (GameObject* piece = Resources::Instantiate(ShieldPieceTemplate)) {
    piece->GetTransform().SetPosition(Vec3(0));
    // The random turn about z sets the flight direction, because RockShieldPiece moves along its
    // own up.
    piece->GetTransform().SetEulerAngles(Vec3(0, 0, Chance::Cosmetic().Range(0.0f, 360.0f)));
  }
}

// Clearing the pointer makes a second call do nothing, so both the end of the power and OnDestroy
// may call it without handing the source back twice.
void RockShieldPickaxeScript::ReturnSource() {
  if (!audioSource) return;
  audioSource->Stop();
  AudioManager::ReturnInterruptableAudioSource(audioSource);
  audioSource = nullptr;
}

void RockShieldPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &RockShieldPickaxeScript::CheckPowerState};
  if (GameData::IsAlive()) GameData::Instance()->TouchPickEvent -= {this, &RockShieldPickaxeScript::OnTap};
  // The spinning loop must not keep a lent source playing after the pickaxe has gone.
  if (!GameLogic::IsQuitting) ReturnSource();
}

void RockShieldPiece::Update() {
  const float step = static_cast<float>(Time::DeltaTime());
  age += step;
  Transform& transform = Object().GetTransform();
  transform.SetPosition(transform.Position() + transform.Up() * (speed * step));
  if (auto* sprite = Object().GetComponentInChildren<SpriteRenderer>()) {
    // Only the sprite's object spins. Turning the root would turn its up as well and bend the
    // straight flight.
    sprite->Object().GetTransform().Rotate(Vec3(0, 0, spin * step));
    Color tint = sprite->Tint();
    // With a life of 0.9 s the piece is half faded at 0.45 s. The last frame may carry age past
    // life, and the floor keeps alpha from going negative.
    tint.a = std::max(0.0f, 1 - age / life);
    sprite->SetTint(tint);
  }
  if (age >= life) Destroy(Object());
}

// The chest pickaxe.

std::string ChestPickaxe::ChestPicture(int32_t level) { return "pickaxe_looks/pickaxe_chest_" + std::to_string(level); }

void ChestPickaxe::Start() {
  pScript = Object().GetComponent<PickaxeScript>();
  // The little chest sits on the pickaxe's head, just in front of the slab.
  if (GameObject* graphic = Object().Find("Graphic")) {
    GameObject& chest = GameObject::Create("Chest", graphic);
    chest.GetTransform().SetLocalPosition(Vec3(-3.5f, 8.5f, 2.8f));
    GameObject& lid = GameObject::Create("Lid", &chest);
    auto& sprite = lid.AddComponent<SpriteRenderer>();
    sprite.SetSize(Vec2(6));
    // The pivot at the middle of the bottom edge keeps the chest's foot in place while the clip
    // scales it.
    sprite.SetPivot(Vec2(0.5f, 0));
    sprite.SetSortingOrder(12);
    chestTexure = sprite;
    auto close = std::make_shared<Clip>();
    close->name = LidState;
    // The scale dips to 0.7, springs to 1.1 and ends at 1 where it began, so the size is left as
    // it was.
    close->tracks = {{"Lid", "scale", Curve{{0, 1}, {0.12f, 0.7f, Ease::OutBack}, {0.3f, 1.1f}, {0.5f, 1}}}};
    auto& animator = chest.AddComponent<Animator>();
    animator.AddState({"Rest", std::make_shared<Clip>(), 1, "", 0});
    animator.AddState({LidState, close, 1, "Rest", 0});
  }
  SetTextures();
  // OnEnable does nothing until pScript is set, so it is called again here; the listening flag
  // keeps the subscription single however often it runs.
  OnEnable();
  StartRoutine(Lid());
}

void ChestPickaxe::OnEnable() {
  if (listening || !pScript) return;
  pScript->TextureUpdateEvent += {this, &ChestPickaxe::SetTextures};
  listening = true;
}

void ChestPickaxe::OnDisable() {
  if (!listening) return;
  if (pScript) pScript->TextureUpdateEvent -= {this, &ChestPickaxe::SetTextures};
  listening = false;
}

void ChestPickaxe::SetTextures() {
  const PickaxeData* pickaxe = pScript ? pScript->Pickaxe() : nullptr;
  if (!pickaxe || !chestTexure) return;
  const int32_t level = PickaxeController::GetWrapAroundLevelForGlow(PickaxeController::GetLevel(*pickaxe, true));
  const std::string picture = ChestPicture(level);
  // Leaving before the sprite and the name change keeps the two in step: shown names the picture
  // really on display.
  if (!Art::Recipes().Has(picture)) return;
  chestTexure->SetSprite(Art::Get(picture));
  shown = picture;
}

// The result reports the roll, not the animation: it is true even when there is no chest to
// animate.
bool ChestPickaxe::TryLid() {
  if (Chance::Value() > LidChance) return false;
  // The sprite sits on the lid, while the animator is on the chest above it.
  if (GameObject* chest = chestTexure ? chestTexure->Object().Parent() : nullptr) {
    if (auto* animator = chest->GetComponent<Animator>()) animator->Play(LidState);
  }
  return true;
}

Routine ChestPickaxe::Lid() {
  while (true) {
    co_await Wait::Seconds(LidSeconds);
    // After a closing the next roll comes 25 s later, otherwise 20 s.
    if (TryLid()) co_await Wait::Seconds(5);
  }
}

// The pinata pickaxe.

void PinataPickaxeScript::HitPinataPickaxe() {
  lastHitCount = currentHits;
  currentHits += 1;
  if (lastHitCount == Level1Requirement) pinataHit1();
  if (lastHitCount == Level2Requirements) pinataHit2();
  if (lastHitCount == Level3Requirement) pinataHit3();
}
