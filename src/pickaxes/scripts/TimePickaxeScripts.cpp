/*
 * Two components share one pattern: Start subscribes to the power event, Active starts a coroutine
 * that bends the time scale through tweens, and End gives normal time back. The time pickaxe eases
 * down once and eases back, while the unstable one keeps drawing new speeds and snaps back to 1.
 * The running flag decides whether there is anything to undo, both at End and on destruction. The
 * clock icon is spawned by the time pickaxe but lives on its own and destroys itself once faded.
 */
#include "pickaxes/scripts/TimePickaxeScripts.h"

#include <utility>

#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "game/GameLogic.h"
#include "pickaxes/scripts/PowerParts.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraEffect.h"
#include "presentation/camera/CameraHelpers.h"

namespace {

bool InBossRush() { return BossControllerNew::IsAlive() && BossControllerNew::Instance()->isBossRush; }

using PowerParts::Find;

}  // namespace

// Tweens take this function as their step callback, so a scale of 0.35 gives a pitch of 0.35 at
// the same moment.
void SetTimeAndPitch(float scale) {
  Time::SetTimeScale(scale);
  AudioManager::SetGlobalPitchSetting(scale);
}

// Slowed time.

void TimePickaxeScript::Start() {
  PickaxePowerController::PickaxePowerEvent += {this, &TimePickaxeScript::CheckPickaxePower};
  subscribed = true;
}

void TimePickaxeScript::OnDestroy() {
  if (!subscribed) return;
  PickaxePowerController::PickaxePowerEvent -= {this, &TimePickaxeScript::CheckPickaxePower};
  if (GameLogic::IsQuitting || !running) return;
  // Its tweens die with it, so the time comes back at once.
  SetTimeAndPitch(1);
  // The picture is grey only once the slow-down began; before that there is nothing to fade back.
  if (slowed && CameraEffect::Instance) CameraEffect::Instance->FadeGrayScale(0.5f, 0, 1, true);
}

void TimePickaxeScript::CheckPickaxePower(PowerState state) {
  if (state == PowerState::Active) {
    if (InBossRush()) {
      StartRoutine(RefuseAfterTheEvent());
      return;
    }
    // A second Active during the power is ignored, otherwise a second slow-down and a second clock
    // would start.
    if (running) return;
    running = true;
    pending = StartRoutine(SlowDownLater());
    if (Resources::HasTemplate(CLOCK_ICON_TEMPLATE)) Resources::Instantiate(CLOCK_ICON_TEMPLATE);
  } else if (state == PowerState::End && running) {
    Restore();
  }
}

Routine TimePickaxeScript::RefuseAfterTheEvent() {
  // Forced from inside the start, the ends would reach later listeners before the start, and the meter would write
  // the full cooldown after them.
  co_await Wait::NextFrame();
  // In a boss rush running was never set, so this End passes through CheckPickaxePower without a
  // Restore.
  PickaxePowerController::SetState(PowerState::End);
  PickaxePowerController::SetState(PowerState::CooldownComplete);
}

Routine TimePickaxeScript::SlowDownLater() {
  co_await Wait::Seconds(1);
  // Set before the fade and the tween start, so Restore and OnDestroy know there is something to
  // undo.
  slowed = true;
  if (CameraEffect::Instance) CameraEffect::Instance->FadeGrayScale(0, 0.5f, 1, false);
  // Runs on real time, as the tween is itself slowing the game's clock and would otherwise stretch
  // its own length.
  Tweens::Number(*this, 1, TimeScaleToUse, 1, &SetTimeAndPitch).RealTime();
}

void TimePickaxeScript::Restore() {
  running = false;
  // An end in the first second calls the slow-down off before it began.
  if (pending) StopRoutine(pending);
  if (!std::exchange(slowed, false)) return;
  // The slow-down tween may still be under way; left alive, it would write the scale against the
  // one started below.
  Tweens::CancelAll(*this);
  if (CameraEffect::Instance) CameraEffect::Instance->FadeGrayScale(0.5f, 0, 1, true);
  // Starts from the scale reached so far: an end at 0.6 climbs from 0.6 to 1 without a jump.
  Tweens::Number(*this, static_cast<float>(Time::TimeScale()), 1, 1, &SetTimeAndPitch).RealTime();
}

void TimePickaxeClockIconScript::Start() {
  Find(Object(), "Hand", ClockHandToTurn);
  Transform& own = GetTransform();
  own.SetLocalScale(Vec3(0));
  // All the icon's tweens use real time, because the game slows down while the clock is still
  // growing.
  Tweens::Number(*this, 0, 7, 3, [&own](float s) { own.SetLocalScale(Vec3(s, s, 1)); })
      .Ease(Ease::InOutBounce)
      .RealTime();
  if (ClockHandToTurn) {
    Transform& hand = ClockHandToTurn->GetTransform();
    // 10000 degrees in three seconds is nearly 28 turns of the hand, while the icon itself tilts
    // by only 100.
    Tweens::Number(*this, 0, 10000, 3, [&hand](float z) { hand.SetLocalEulerAngles(Vec3(0, 0, z)); }).RealTime();
  }
  Tweens::Number(*this, 0, 100, 3, [&own](float z) { own.SetLocalEulerAngles(Vec3(0, 0, z)); }).RealTime();
  // The fade covers seconds 2.5 to 3.5, so it ends half a second after the growth and may then
  // destroy the object.
  Tweens::Number(*this, 1, 0, 1,
                 [this](float alpha) {
                   for (SpriteRenderer* sprite : Object().GetComponentsInChildren<SpriteRenderer>(true)) {
                     sprite->SetTint(sprite->Tint().WithAlpha(alpha));
                   }
                 })
      .Delay(2.5)
      .RealTime()
      .OnComplete({this, [this] { Destroy(Object()); }});
}

// Unstable time.

void UnstablePickaxeScript::Start() {
  Find(Object(), "SpeedUp", SpeedUpEffect);
  Find(Object(), "SlowDown", SlowDownEffect);
  PickaxePowerController::PickaxePowerEvent += {this, &UnstablePickaxeScript::CheckPickaxePower};
  subscribed = true;
}

void UnstablePickaxeScript::OnDestroy() {
  if (!subscribed) return;
  PickaxePowerController::PickaxePowerEvent -= {this, &UnstablePickaxeScript::CheckPickaxePower};
  if (running && !GameLogic::IsQuitting) ResetTime();
}

void UnstablePickaxeScript::CheckPickaxePower(PowerState state) {
  if (state == PowerState::Active) {
    if (InBossRush()) {
      StartRoutine(RefuseAfterTheEvent());
      return;
    }
    if (running) return;
    running = true;
    // Cleared before the routine starts, since a flag left over from the last ResetTime would make
    // every tween step do nothing.
    ShouldStopChangingTime = false;
    routine = StartRoutine(RandomTime());
  } else if (state == PowerState::End && running) {
    ResetTime();
  }
}

Routine UnstablePickaxeScript::RefuseAfterTheEvent() {
  co_await Wait::NextFrame();
  PickaxePowerController::SetState(PowerState::End);
  PickaxePowerController::SetState(PowerState::CooldownComplete);
}

Routine UnstablePickaxeScript::RandomTime() {
  source = AudioManager::GetInterruptableAudioSource();
  if (source) {
    source->SetClip(AudioManager::ClipOrNone(UnstableIntro));
    source->SetLoop(true);
    source->Play();
  }
  if (CameraShaker* shaker = CameraShaker::Default()) {
    shaker->ShakeOnce({.magnitude = 15,
                       .roughness = 16.29f,
                       .fadeIn = 10,
                       .fadeOut = 10,
                       .positionInfluence = Vec3(0.4f, 0.15f, 0),
                       .rotationInfluence = Vec3(0)});
  }
  while (PickaxePowerController::IsActive()) {
    const bool fast = Chance::Range(0, 2) == 1;
    const float target = fast ? Chance::Range(6.0f, 10.0f) : Chance::Range(0.05f, 0.4f);
    const float from = static_cast<float>(Time::TimeScale());
    // Waits in real seconds: at a scale of 0.05 a scaled second would last twenty real ones.
    co_await Wait::RealSeconds(1);
    // The power may have ended during the wait, and no new change may start after that.
    if (!PickaxePowerController::IsActive()) break;
    if (SpeedUpEffect) SpeedUpEffect->SetActive(fast);
    if (SlowDownEffect) SlowDownEffect->SetActive(!fast);
    // At 0.75 seconds the change is over before the next one begins, a full real second later.
    Tweens::Number(*this, from, target, 0.75, [this](float scale) {
      if (!ShouldStopChangingTime) SetTimeAndPitch(scale);
    }).RealTime();
  }
}

// Serves both the End event and destruction. The flag is raised and the routine and tweens are
// stopped before the scale goes to 1, so that no late step can overwrite it.
void UnstablePickaxeScript::ResetTime() {
  running = false;
  ShouldStopChangingTime = true;
  if (routine) StopRoutine(routine);
  Tweens::CancelAll(*this);
  SetTimeAndPitch(1);
  if (SpeedUpEffect) SpeedUpEffect->SetActive(false);
  if (SlowDownEffect) SlowDownEffect->SetActive(false);
  if (source) {
    source->Stop();
    // The exchange empties the pointer, so the borrowed source is handed back only once.
    AudioManager::ReturnInterruptableAudioSource(std::exchange(source, nullptr));
  }
}
