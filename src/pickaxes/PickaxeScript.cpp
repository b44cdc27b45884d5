/*
 * Puts the active pickaxe into the scene and moves it: swaps its object for another, builds its
 * slab and power, tilts and swings it, and plays the switch, unlock, upgrade and prestige shows. A
 * swap replaces the whole object, so a show that changes pickaxes starts on the old script and
 * ends on the new one, which takes over at the angle where the old one stopped. Device motion
 * reaches the pickaxe through Update, while taps and other callers use SwingPickaxe. The shows
 * hold motion off with `stopAccel` and `ShouldTrackSwinging`, and each must release what it took
 * or the pickaxe stays stiff. Hiding for a fight is separate and touches only renderers.
 */
#include "pickaxes/PickaxeScript.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/art/Outline.h"
#include "engine/art/Ramp.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "foundation/CoroutineUtil.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/StatController.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/effects/PickaxeGenerator.h"
#include "pickaxes/effects/PickaxeUpgradeParticleEffect.h"
#include "pickaxes/power/PickaxePower.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/scripts/PickaxeEffectScripts.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/particles/ParticleSystems.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"
#include "ui/UIScreenManager.h"
#include "ui/behaviours/UIWallOverlay.h"
#include "ui/legacy/mainGUI.h"

namespace {

/// Keeps taps off the screens while the pickaxe holds the GUI still.
const std::string FreezeClickBlock = "PickaxeScriptFreeze";
/// The sound of the prestige show's spin-up.
constexpr std::string_view PRESTIGE_SPIN_UP = "prestigespinup";
/// How far above its place a pickaxe that a bought one replaces rises, in the wall's middle, to wait turning while the
/// stars burst, and where the new one starts as it drops in, a little lower: the top of the wall lies under the cards
/// read while playing, so the two meet in the open wall between them and the ability bar, in sight all along.
constexpr float UNLOCK_SPIN_OUT_RISE = 1.2f, UNLOCK_SPIN_IN_RISE = 1.0f;

// A free function, so the delayed picks of a swing do not depend on the pickaxe that started them.
// A timer that fires after the game data is gone does nothing.
void TruePick() {
  if (GameData::IsAlive()) GameData::Instance()->truePick();
}

/// An angle read back in 0..360 as -180..180.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

}  // namespace

PickaxeScript* PickaxeGO_Controller::setActivePickaxe(PickaxeData& requestedPick, bool withAnimation, bool firstRun,
                                                      bool withSFX) {
  if (requestedPick.IsLocked()) return nullptr;
  // Asking for the pickaxe already in use does nothing more than signal, unless this is the first
  // run or no pickaxe stands in the scene; then the object has to be made anyway.
  if (&requestedPick != PickaxeController::ActivePickaxe() || firstRun || !PickaxeScript::Instance) {
    if (withAnimation) {
      if (withSFX) AudioManager::Play(AudioLabel::SwitchPick, 0.4f);
      if (PickaxeScript::Instance) PickaxeScript::Instance->SwitchSpinOut(requestedPick);
      PlatformCloudSave::SaveToCloud(false);
      if (Backend::IsInstalled()) PFCloudSave::AttemptSave(false, false, nullptr);
    } else {
      pickaxeGameObjectSwap(requestedPick, Vec3(0));
      if (PickaxeScript::Instance) PickaxeScript::Instance->SetFrozen(false);
    }
  }
  if (PickaxeController::IsAlive()) PickaxeController::Instance()->SignalPickaxeSwitchEvent();
  return PickaxeScript::Instance.Get();
}

// The one place where the scene's pickaxe is replaced. The controller must accept the new pickaxe
// first; if it refuses, the old object stays untouched.
void PickaxeGO_Controller::pickaxeGameObjectSwap(PickaxeData& newPickaxe, Vec3 initalEulerAngles) {
  if (!PickaxeController::setActivePickaxe(newPickaxe)) return;
  isSwitchingPickaxe = true;
  if (PickaxeScript::PickaxeInScene) Destroy(*PickaxeScript::PickaxeInScene);
  GameObject* made = newPickaxe.GetPickaxeSpawnedGameObject();
  PickaxeScript* script = made ? made->GetComponent<PickaxeScript>() : nullptr;
  // The switching flag must be released on this way out too, or the game would go on believing
  // that a swap is under way.
  if (!script) {
    isSwitchingPickaxe = false;
    return;
  }
  // Setup comes before the script is published as `Instance`, so whoever reads `Instance` finds a
  // pickaxe with its data, power and picture in place.
  script->Setup(newPickaxe);
  PickaxeScript::Instance = *script;
  if (!newPickaxe.IsLocked()) newPickaxe.CheckForAchievementUnlock();
  script->SetFrozen(true);
  made->GetTransform().SetLocalEulerAngles(initalEulerAngles);
  made->SetName("Pickaxe");
  PickaxeScript::PickaxeInScene = *made;
  // Raised once `Instance` and `PickaxeInScene` both refer to the new object, so listeners can use
  // either.
  PickaxeChange();
  isSwitchingPickaxe = false;
  script->SetFrozen(false);
}

void PickaxeGO_Controller::animateToPickaxeFromSwitch(PickaxeData& newPickaxe) {
  // The old pickaxe stopped at -180 degrees, which is the same pose as 180, so the new one appears
  // just where the old one vanished.
  pickaxeGameObjectSwap(newPickaxe, Vec3(0, 0, 180));
  if (PickaxeScript::Instance) PickaxeScript::Instance->SwitchSpinIn();
}

void PickaxeGO_Controller::pickaxeUpgradeSwitch(PickaxeData& newPickaxe) {
  // 315 degrees is where UnlockSpinOut leaves the old pickaxe.
  pickaxeGameObjectSwap(newPickaxe, Vec3(0, 0, 315));
  if (PickaxeScript::Instance) PickaxeScript::Instance->UnlockSpinIn();
}

// `pickaxeInstance` is set first because both the power and the picture are made from it. The
// fight check comes last, so that the renderers of everything attached here are there to be
// hidden.
void PickaxeScript::Setup(PickaxeData& pickaxe) {
  pickaxeInstance = &pickaxe;
  for (const std::string& name : pickaxe.effectScripts) PickaxeEffectScripts::Attach(name, Object());
  SpawnPower(pickaxe.pickaxePowerData);
  UpdatePickaxeLevelTexture();
  // A pickaxe equipped during a fight comes away at once, before it is ever drawn.
  FollowFight();
}

void PickaxeScript::Start() {
  if (pickaxeInstance && pickaxeInstance == PickaxeData::BonePickaxe())
    AudioManager::Play(AudioLabel::BoneSwitch, 0.25f);
  if (GameData::IsAlive()) {
    const Ref<GameData> game = GameData::Instance();
    game->CurrentPickaxeGravity = EnableZeroGravity ? 0 : GameData::GRAVITY_CONSTANT;
    game->UpdateGravity();
  }
  if (PickaxeController::IsAlive()) {
    const Ref<PickaxeController> controller = PickaxeController::Instance();
    // Removed before it is added, so that the handler is subscribed once however often this runs.
    controller->PickaxeSwitched -= {this, &PickaxeScript::OnSwitched};
    controller->PickaxeSwitched += {this, &PickaxeScript::OnSwitched};
  }
}

void PickaxeScript::OnDestroy() {
  if (PickaxeController::IsAlive())
    PickaxeController::Instance()->PickaxeSwitched -= {this, &PickaxeScript::OnSwitched};
  // A pickaxe destroyed in the middle of a show would otherwise leave the click block and the GUI
  // state behind. While the game quits, the GUI is left alone.
  if (!GameLogic::IsQuitting) UnFreezeGUI();
}

namespace {

/// The picture without its ink outline, which is as wide as one of the art's pixels: a line on a flat icon, but a
/// heavy black rim on a slab. The slab gets a rim one box wide in its place, so its edge stays hard against the wall.
Bitmap WithoutInk(Bitmap picture) {
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      // Only pixels exactly equal to `INK` are cleared; other dark pixels are part of the drawing
      // and stay. The picture came by value, so the sprite's own pixels do not change.
      if (picture.At(x, y) == INK) picture.At(x, y) = Pixel{};
    }
  }
  return picture;
}

}  // namespace

void PickaxeScript::UpdatePickaxeLevelTexture() {
  // A drawn pickaxe is made of its cells and has no level picture.
  if (!pickaxeInstance || !pickaxeGenerator) return;
  // The ink goes before the new rim is drawn, so that the rim follows the bare shape rather than
  // the old outline.
  const SpritePtr sprite = PickaxeController::GetPickaxeSprite(*pickaxeInstance, false);
  SetPickaxeGraphic(Outlined(WithoutInk(sprite->Pixels())));
  TextureUpdateEvent();
}

// For when a different model has been put under the pickaxe: the first generator found takes over
// and gets the current level's picture. If it is the one already in use, nothing is rebuilt.
void PickaxeScript::UpdateRenderer() {
  PickaxeGenerator* shown = Object().GetComponentInChildren<PickaxeGenerator>();
  if (!shown || shown == pickaxeGenerator.Get()) return;
  pickaxeGenerator = *shown;
  UpdatePickaxeLevelTexture();
}

void PickaxeScript::SetPickaxeGraphic(const Bitmap& picture) {
  if (!pickaxeGenerator || picture.Height() <= 0) return;
  pickaxeGenerator->Setup(picture);
  // The slab is centred on its object; the picture's handle ends at its bottom left, which must meet the pivot. The
  // template turns the slab about y so that the head points up and to the left, over the wall.
  Transform& graphic = pickaxeGenerator->Object().GetTransform();
  const Vec3 scale = graphic.LocalScale();
  // The height is fixed and the width follows from it: a picture 16 wide and 32 high becomes a
  // slab half as wide as it is high. The check above keeps a picture without rows from dividing by
  // zero.
  const float unit = PickaxeGenerator::ModelHeight / static_cast<float>(picture.Height());
  const float halfWidth = static_cast<float>(picture.Width()) * unit * scale.x / 2;
  const float halfHeight = PickaxeGenerator::ModelHeight * scale.y / 2;
  // The stand-off is added again here because this sets the position outright; without it a new
  // level picture would drop the slab back to the pivot while its neighbours stayed raised.
  graphic.SetLocalPosition(Vec3(-halfWidth, halfHeight + standOff, 0));
}

void PickaxeScript::SetStandOff(float up) {
  if (up == standOff) return;
  // The slab and what hangs beside it from the pivot (a power's pane, flames or light over the head) move together,
  // so that each stays on the head it was placed on.
  for (GameObject* part : Object().Children()) {
    if (!part) continue;
    Transform& transform = part->GetTransform();
    const Vec3 at = transform.LocalPosition();
    transform.SetLocalPosition(Vec3(at.x, at.y + up - standOff, at.z));
  }
  standOff = up;
}

namespace {

void SetRenderersEnabled(const GameObject& root, bool enabled) {
  for (auto* renderer : root.GetComponentsInChildren<RendererComponent>(true)) renderer->SetEnabled(enabled);
}

}  // namespace

// Only drawing stops. The object stays active and its scripts go on running, which is what lets
// LateUpdate notice the end of a fight and show it again. A power still firing is ended first.
void PickaxeScript::HidePickaxe() {
  if (PickaxePowerController::IsActive()) PickaxePowerController::SetState(PowerState::End);
  hidden = true;
  SetRenderersEnabled(Object(), false);
  // Parts that stand apart are no longer children, so the call above does not reach them.
  for (const Ref<GameObject>& part : apart) {
    if (part) SetRenderersEnabled(*part, false);
  }
}

// Turns on every renderer below the pickaxe, whatever its state was before hiding.
void PickaxeScript::ShowPickaxe() {
  hidden = false;
  SetRenderersEnabled(Object(), true);
  for (const Ref<GameObject>& part : apart) {
    if (part) SetRenderersEnabled(*part, true);
  }
}

// Takes a part out of the pickaxe's hierarchy while keeping it hidden and shown along with the
// pickaxe. The owner is looked up first, because once the part has no parent there is no way up to
// it.
void PickaxeScript::StandApart(GameObject& part) {
  PickaxeScript* owner = part.GetComponentInParent<PickaxeScript>();
  part.SetParent(nullptr, false);
  if (!owner) return;
  // Parts that have since been destroyed are dropped here, so the list does not grow with each new
  // part.
  std::erase_if(owner->apart, [](const Ref<GameObject>& kept) { return !kept; });
  owner->apart.emplace_back(part);
  // A part let go during a fight must not appear on its own.
  if (owner->hidden) SetRenderersEnabled(part, false);
}

void PickaxeScript::FreezeGUI() {
  mainGUI::ToggleGUIState(mainGUI::GUIState::PickaxeAndChest, true);
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->RegisterClickBlockSource(FreezeClickBlock);
  stopAccel = true;
  // `stopAccel` blocks only motion and swings; UpdateRotation itself still works, so the pickaxe
  // can be set upright while frozen.
  UpdateRotation(Vec3(0));
}

void PickaxeScript::UnFreezeGUI() {
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->UnregisterClickBlockSource(FreezeClickBlock);
  mainGUI::ToggleGUIState(mainGUI::GUIState::PickaxeAndChest, false);
  stopAccel = false;
}

// `currentRotation` is the tilt that the motion code steps from. The shows turn the transform
// directly and leave it alone, which is why they finish with a call to this.
void PickaxeScript::UpdateRotation(Vec3 degrees) {
  currentRotation = degrees;
  Object().GetTransform().SetLocalEulerAngles(degrees);
}

// Signed, so that tweens take the short way: a tilt of -45 is read back as 315, and a tween from
// there to 0 would go nearly all the way round.
float PickaxeScript::CurrentZ() const { return Signed(Object().GetTransform().LocalEulerAngles().z); }

void PickaxeScript::MovePickaxeToDestination(float x, float seconds) {
  // An earlier move still running would pull x towards its own target in the same frames.
  Tweens::Cancel(moveTweenId);
  Transform& transform = GetTransform();
  moveTweenId = Tweens::Number(*this, transform.Position().x, x, seconds, [&transform](float at) {
    // The position is read afresh at each step and only x is replaced, so another movement in y or
    // z can run alongside.
    Vec3 position = transform.Position();
    position.x = at;
    transform.SetPosition(position);
  });
}

// While the pickaxe is held still, the call returns at once and the callback is never run.
// Otherwise the callback is kept until the swing reaches its far end, where SwingBack runs it.
void PickaxeScript::SwingPickaxe(Callback<> callback) {
  if (!ShouldTrackSwinging || stopAccel) return;
  double seconds = timeToSwingAnimate;
  if (specialSwinging) {
    Tweens::Cancel(swingingInLeanTweenId);
    Tweens::Cancel(swingingOutLeanTweenId);
    // A swing that interrupts another starts from the present angle and takes a matching share of
    // the time, so the speed stays even. With a maximum of 40 and the pickaxe at 10, (40 - 10) /
    // 40 leaves 0.75 of the time. When already at the maximum the share is 0, and the full time is
    // used instead.
    const float left = maxAngleSwing != 0 ? (maxAngleSwing - CurrentZ()) / maxAngleSwing : 0;
    if (left != 0) seconds = timeToSwingAnimate * left;
  }
  specialSwinging = true;
  // Replaces the callback of a swing that was interrupted.
  swingCallback = std::move(callback);
  Transform& transform = Object().GetTransform();
  // Only z swings; x and y are held at the last rotation that was set.
  const Vec3 angles = currentRotation;
  swingingInLeanTweenId = Tweens::Number(*this, CurrentZ(), maxAngleSwing, seconds, [&transform, angles](float z) {
                            transform.SetLocalEulerAngles(Vec3(angles.x, angles.y, z));
                          }).OnComplete({this, &PickaxeScript::SwingBack});
}

void PickaxeScript::SwingBack() {
  // Run at the far end of the stroke, before the way back begins, so that the hit falls together
  // with the blow.
  if (swingCallback) swingCallback();
  Transform& transform = Object().GetTransform();
  const Vec3 angles = currentRotation;
  swingingOutLeanTweenId = Tweens::Number(*this, CurrentZ(), minAngleSwing, 0.1, [&transform, angles](float z) {
                             transform.SetLocalEulerAngles(Vec3(angles.x, angles.y, z));
                           }).OnComplete({this, &PickaxeScript::SwingEnded});
}

void PickaxeScript::Update() { HandleAccelData(); }

// Checked after the frame's updates, so a fight that opened or closed during them shows in the
// same frame.
void PickaxeScript::LateUpdate() { FollowFight(); }

void PickaxeScript::FollowFight() {
  const bool fight = UIWallOverlay::FightShowing();
  // Acts only on a change. Hiding on every frame of a fight would be wasted work, and showing on
  // every frame outside one would undo any other call to HidePickaxe.
  if (fight == awayForFight) return;
  awayForFight = fight;
  if (fight) {
    HidePickaxe();
  } else {
    ShowPickaxe();
  }
}

// Splits each reading into a slow part, `lastAccel`, and the quick rest. A device held at a slant
// ends up wholly in the slow part, so only movement tilts the pickaxe. With a filter value of 0.1,
// a jump in x from 0 to 1 gives a slow part of 0.1 and a quick part of 0.9.
void PickaxeScript::HandleAccelData() {
  if (specialSwinging || !ShouldTrackSwinging) return;
  // A frame can bring several samples, and all are taken in order, since the filter builds on the
  // one before and a short jerk may lie in just one of them.
  for (const Vec3& reading : Input::AccelerationSamples()) {
    lastAccel =
        reading * PickaxeGO_Controller::AccelFilterValue + lastAccel * (1 - PickaxeGO_Controller::AccelFilterValue);
    const Vec3 high = reading - lastAccel;
    // The strength as a share of what counts as a blow, with x turned round: at a threshold of 2,
    // a quick part of -1 gives 0.5, a tilt of half the span. At exactly the threshold it is still
    // a tilt, not a blow.
    const double v = -static_cast<double>(high.x) / PickaxeGO_Controller::AccelImpactMin;
    if (std::isnan(v)) return;
    const double rounded = std::nearbyint(v * 100) / 100;
    if (std::abs(high.x) > PickaxeGO_Controller::AccelImpactMin) {
      FullRotate(rounded);
    } else {
      RotateToPercent(rounded);
    }
  }
}

void PickaxeScript::RotateToPercent(double v) {
  if (stopAccel) return;
  const float tilt = static_cast<float>(v * swingSpan);
  // Changes of 3 degrees or less are ignored, so that sensor noise does not make the pickaxe
  // tremble.
  if (std::abs(tilt - currentRotation.z) > 3) UpdateRotation(Vec3(0, 0, tilt));
}

// A blow from shaking the device: it picks and jolts the pickaxe. Only the sign of `v` matters
// here, not its size.
void PickaxeScript::FullRotate(double v) {
  if (stopAccel) return;
  const double now = Clock::RealTime();
  // `PickSpeedLimit` is in milliseconds. A blow that comes too soon is dropped, not saved for
  // later, and does not restart the wait.
  if ((now - lastSwingTime) * 1000 < PickSpeedLimit) return;
  lastSwingTime = now;
  const float extra = StatController::Get(Stat::SwingAdder);
  if (extra > 0 && std::isfinite(extra)) {
    // Counts from 1 because the call below is the first pick: an adder of 3 gives one now and two
    // more after 0.1 and 0.2 seconds. An adder of 1 adds nothing.
    for (int i = 1; i < static_cast<int>(extra); ++i) CoroutineUtil::SimpleTimer(i * 0.1, &TruePick);
  }
  TruePick();
  const float z = currentRotation.z;
  float tilt;
  if (v < 0) {
    // Blows to one side step the tilt by 10 degrees up to the span. With a span of 45, a pickaxe
    // at -30 goes to -40, and the next blow, with only 5 left, takes it to -45.
    tilt = z + swingSpan <= 10 ? -swingSpan : std::max(z - 10, -swingSpan);
  } else {
    tilt = swingSpan - z <= 10 ? swingSpan : std::min(z + 10, swingSpan);
  }
  UpdateRotation(Vec3(0, 0, tilt));
}

void PickaxeScript::SwitchSpinOut(PickaxeData& next) {
  Transform& transform = Object().GetTransform();
  Tweens::Number(*this, CurrentZ(), -180, 0.5, [&transform](float z) {
    transform.SetLocalEulerAngles(Vec3(0, 0, z));
  }).Ease(Ease::InCubic);
  // The swap waits 0.1 seconds longer than the turn, so the turn has ended before the object is
  // replaced.
  StartRoutine(SwapAfter(0.6, &next));
}

Routine PickaxeScript::SwapAfter(double seconds, PickaxeData* next) {
  co_await Wait::Seconds(seconds);
  PickaxeGO_Controller::animateToPickaxeFromSwitch(*next);
}

// Goes on from 180 down to 0, the same direction in which the old pickaxe turned from rest to
// -180, so the two halves look like one turn.
void PickaxeScript::SwitchSpinIn() {
  Transform& transform = Object().GetTransform();
  Tweens::Number(*this, 180, 0, 0.5, [&transform](float z) {
    transform.SetLocalEulerAngles(Vec3(0, 0, z));
  }).Ease(Ease::OutCubic);
}

// Everything starts after a second's delay. The turn and the move to the middle end at 2.2 seconds
// and the rise at 2.5, when UnlockAfter sets off the particles; the swap follows at 3.5.
void PickaxeScript::UnlockSpinOut(PickaxeData& next) {
  FreezeGUI();
  Transform& transform = Object().GetTransform();
  const auto eased = [](TweenSetup tween) { tween.Delay(1).Ease(Ease::InCubic); };
  eased(Tweens::Number(*this, CurrentZ(), 315, 1.2,
                       [&transform](float z) { transform.SetLocalEulerAngles(Vec3(0, 0, z)); }));
  const Vec3 start = transform.LocalPosition();
  // Each tween writes its own axis and reads the others back, so that the two with different
  // lengths do not undo each other.
  eased(Tweens::Number(*this, start.x, 0, 1.2, [&transform](float x) {
    transform.SetLocalPosition(Vec3(x, transform.LocalPosition().y, transform.LocalPosition().z));
  }));
  eased(Tweens::Number(*this, start.y, start.y + UNLOCK_SPIN_OUT_RISE, 1.5, [&transform](float y) {
    transform.SetLocalPosition(Vec3(transform.LocalPosition().x, y, transform.LocalPosition().z));
  }));
  StartRoutine(UnlockAfter(&next));
}

Routine PickaxeScript::UnlockAfter(PickaxeData* next) {
  co_await Wait::Seconds(2.5);
  if (ParticleSystemManager::IsAlive()) ParticleSystemManager::Instance()->OnPickaxeUnlock();
  co_await Wait::Seconds(1);
  PickaxeGO_Controller::pickaxeUpgradeSwitch(*next);
}

void PickaxeScript::UnlockSpinIn() {
  // Held still until it settles, so that a tap cannot swing it while it turns; its tilt is the show's.
  stopAccel = true;
  Transform& transform = Object().GetTransform();
  // The resting place is noted before the pickaxe is lifted; the drop and the settling both need
  // it.
  const Vec3 rest = transform.LocalPosition();
  const float from = rest.y + UNLOCK_SPIN_IN_RISE;
  transform.SetLocalPosition(Vec3(0, from, -1.65f));
  // 1440 degrees is four whole turns, so the spin ends facing as it began. It lasts 3 seconds, and
  // the drop goes on for a fourth.
  StartRoutine(Turn(Vec3(0, 1, 0), 1440, 3, Ease::OutQuad));
  Tweens::Number(*this, from, rest.y, 4, [&transform](float y) {
    transform.SetLocalPosition(Vec3(transform.LocalPosition().x, y, transform.LocalPosition().z));
  }).Ease(Ease::OutQuad);
  StartRoutine(UnlockSettle(rest));
}

// Starts when the spin is over and brings x, z and the tilt to rest. Height is left to the drop,
// which is still running, so y is read back rather than blended. Control returns after 5 seconds,
// a second after the drop has ended.
Routine PickaxeScript::UnlockSettle(Vec3 rest) {
  co_await Wait::Seconds(3);
  Transform& transform = Object().GetTransform();
  const Vec3 from = transform.LocalPosition();
  const float z = CurrentZ();
  Tweens::Number(*this, 0, 1, 0.6, [&transform, from, rest, z](float t) {
    const Vec3 now = transform.LocalPosition();
    transform.SetLocalPosition(Vec3(from.x + (rest.x - from.x) * t, now.y, from.z + (rest.z - from.z) * t));
    const Vec3 angles = transform.LocalEulerAngles();
    transform.SetLocalEulerAngles(Vec3(angles.x, angles.y, z * (1 - t)));
  }).Ease(Ease::OutQuad);
  co_await Wait::Seconds(2);
  UnFreezeGUI();
}

void PickaxeScript::UpgradeSpin() {
  // With the effects turned off, the picture and the event still have to come, since they are what
  // make the new level visible to the player and to listeners.
  if (SaveData::Instance().isPickUpgradeFXDisabled) {
    UpdatePickaxeLevelTexture();
    if (PickaxeController::IsAlive()) PickaxeController::Instance()->SignalPickaxeUpgradeEvent();
    return;
  }
  StartRoutine(Upgrade());
}

Routine PickaxeScript::Upgrade() {
  PickaxeGO_Controller::isSwitchingPickaxe = true;
  ShouldTrackSwinging = false;
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->BackToRoot();
  if (ResourceManager::mainGUI) ResourceManager::mainGUI->returnToDefaultGUI();
  FreezeGUI();
  Transform& transform = Object().GetTransform();
  // Read before the first move, as the depth to go back to.
  const float restZ = transform.LocalPosition().z;
  const auto moveZ = [this, &transform](float to, double seconds) {
    Tweens::Number(*this, transform.LocalPosition().z, to, seconds, [&transform](float z) {
      transform.SetLocalPosition(Vec3(transform.LocalPosition().x, transform.LocalPosition().y, z));
    });
  };
  moveZ(-1.5f, 0.15);
  co_await Wait::Seconds(0.15);
  if (Resources::HasTemplate(PickaxeUpgradeParticleEffect::TEMPLATE))
    Resources::Instantiate(PickaxeUpgradeParticleEffect::TEMPLATE);
  co_await Wait::Seconds(2);
  const Vec3 axis(2.55f, -2.6f, 0);
  co_await Turn(axis, 1440, 0.75, Ease::InCirc);
  // Changed between the speeding up and the slowing down, when the spin is fastest and the change
  // of picture is hardest to see.
  UpdatePickaxeLevelTexture();
  if (PickaxeController::IsAlive()) PickaxeController::Instance()->SignalPickaxeUpgradeEvent();
  co_await Turn(axis, 1440, 0.75, Ease::OutCirc);
  moveZ(restZ, 0.25);
  co_await Wait::Seconds(0.25);
  UpdateRotation(Vec3(0));
  UnFreezeGUI();
  PickaxeGO_Controller::isSwitchingPickaxe = false;
  ShouldTrackSwinging = true;
}

// The axis must not be zero, as it is normalised. The turn is applied on top of the starting
// rotation, so the axis is the parent's and does not tilt with the pickaxe. Each step is worked
// out from the start rather than from the last frame, so errors do not add up.
Routine PickaxeScript::Turn(Vec3 axis, float degrees, double seconds, Ease ease) {
  Transform& transform = Object().GetTransform();
  const Quat start = transform.LocalRotation();
  const Vec3 unit = glm::normalize(axis);
  // Stepped here rather than by a tween, since the path goes round several times and a tween of angles would not.
  for (double elapsed = 0; elapsed < seconds;) {
    co_await Wait::NextFrame();
    elapsed += Time::DeltaTime();
    const float turned = degrees * Evaluate(ease, static_cast<float>(elapsed / seconds));
    transform.SetLocalRotation(glm::angleAxis(glm::radians(turned), unit) * start);
  }
}

// Hangs the pickaxe from a temporary holder that the clip animates, so the clip's movement comes
// on top of the pickaxe's own pose. The clip's events lead back here through the handler, and the
// last of them, the pearl, runs the callback and ends the show.
void PickaxeScript::PrestigeSpin(Callback<> callback) {
  GameObject& holder = GameObject::Create("PrestigeAnimation");
  holder.GetTransform().SetPosition(GetTransform().Position());
  holder.AddComponent<PrestigeAnimationHandler>().pickaxeScript = *this;
  Object().SetParent(&holder, true);
  auto& player = holder.AddComponent<Animator>();
  const PickaxeControllerData* config = PickaxeControllerData::Instance();
  const ClipPtr clip =
      config && config->prestigeAnimationClip ? config->prestigeAnimationClip : PickaxeControllerData::PrestigeClip();
  if (!player.HasState(clip->name)) player.AddState({clip->name, clip});
  auto& handler = *holder.GetComponent<PrestigeAnimationHandler>();
  // The names must match the events in the clip. Without the pearl event, neither the callback nor
  // the release of the pickaxe would ever happen.
  for (const auto& [name, call] :
       {std::pair{"PrestigeAnimationStartShake", &PrestigeAnimationHandler::PrestigeAnimationStartShake},
        {"PrestigeAnimationPrestigeSpinUp", &PrestigeAnimationHandler::PrestigeAnimationPrestigeSpinUp},
        {"PrestigePearlStart", &PrestigeAnimationHandler::PrestigePearlStart}}) {
    player.OnEvent(name, {handler, call});
  }
  // Stored before the clip plays, so that an event at its very start would already find it.
  prestigeCallback = std::move(callback);
  PickaxeGO_Controller::isSwitchingPickaxe = true;
  ShouldTrackSwinging = false;
  FreezeGUI();
  player.Play(clip->name);
}

void PickaxeScript::PreparePrestigeSpin() {
  if (Sounds::Has(PRESTIGE_SPIN_UP)) Sounds::Prepare(PRESTIGE_SPIN_UP);
}

void PickaxeScript::PrestigeAnimationPrestigeSpinUp() {
  AudioManager::Play(AudioManager::ClipOrNone(PRESTIGE_SPIN_UP), 0);
}

void PickaxeScript::PrestigeAnimationStartShake() {
  CameraShaker* shaker = CameraShaker::Default();
  if (!shaker) return;
  // The rotation influence is zero, so the view is shaken from its place but does not turn.
  shaker->ShakeOnce({.magnitude = 3,
                     .roughness = 20,
                     .fadeIn = 3,
                     .fadeOut = 2,
                     .positionInfluence = Vec3(0.1f),
                     .rotationInfluence = Vec3(0)});
}

void PickaxeScript::PrestigePearlStart() {
  // Cleared before the callback, because the callback may equip a pickaxe and so run a swap that
  // sets and clears the flag itself.
  PickaxeGO_Controller::isSwitchingPickaxe = false;
  if (prestigeCallback) prestigeCallback();
  ShouldTrackSwinging = true;
  // A prestige that equips a fresh pickaxe has doomed this one; one that did not go through leaves it to play on.
  if (!IsDoomed()) {
    UnFreezeGUI();
    UpdateRotation(Vec3(0));
  }
}

void PrestigeAnimationHandler::PrestigeAnimationStartShake() {
  if (pickaxeScript) pickaxeScript->PrestigeAnimationStartShake();
}

void PrestigeAnimationHandler::PrestigeAnimationPrestigeSpinUp() {
  if (pickaxeScript) pickaxeScript->PrestigeAnimationPrestigeSpinUp();
}

void PrestigeAnimationHandler::PrestigePearlStart() {
  if (pickaxeScript) pickaxeScript->PrestigePearlStart();
  // Asked again after the call above, since the callback may have replaced the pickaxe. One that
  // survives must leave the holder before the holder is destroyed, or it would go with it.
  if (pickaxeScript && !pickaxeScript->Object().IsDoomed()) {
    pickaxeScript->Object().SetParent(Object().Parent(), true);
    pickaxeScript->UpdateRotation(Vec3(0));
  }
  Destroy(Object());
}

// A power without a template is skipped quietly and the pickaxe works without one. Hung under the
// slab, the power follows its scale and place; if there is no slab, it falls back to the pivot.
void PickaxeScript::SpawnPower(const PickaxePowerData& power) {
  if (!power.hasPickaxePowerPrefab || !Resources::HasTemplate(power.pickaxePowerPrefab)) return;
  GameObject* parent = &Object();
  if (power.spawnUnderRenderer && pickaxeGenerator) parent = &pickaxeGenerator->Object();
  GameObject* made = Resources::Instantiate(power.pickaxePowerPrefab, parent);
  if (!made) return;
  if (pickaxeInstance) {
    // The scripts go on before the power's own Setup, so they are already there when it runs.
    for (const std::string& name : pickaxeInstance->powerScripts) PickaxeEffectScripts::Attach(name, *made);
  }
  if (auto* runner = made->GetComponent<PickaxePower>()) runner->Setup(*this);
}
