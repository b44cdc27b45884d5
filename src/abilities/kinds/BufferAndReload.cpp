/*
 * Arms a level bonus for the next ability fired, and shortens the cooldown of an ability used
 * earlier. The bonus itself is a number in the AbilityController; BuffAbility sets it and then
 * listens to each activation until it finds the number used up, which ends the glow and the loop
 * sound. ReloadAbility looks for its target before it spends its own activation. Both reach the
 * buttons of the bar through ForEachHeldSlot.
 */
#include "abilities/kinds/BufferAndReload.h"

#include "abilities/AbilityController.h"
#include "abilities/AbilitySaveData.h"
#include "abilities/ui/UIAbilityButton.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"

namespace {

/// Seconds the reload's effect shows on a slot, and before the buffer's loop follows its intro.
constexpr double RELOAD_EFFECT_SECONDS = 5, LOOP_AFTER_INTRO_SECONDS = 0.75;

// At quality 0 the buffer's slot effects are skipped, while its sounds still play.
bool RichEffects() { return SaveData::Instance().gfxQualitySetting > 0; }

/// Every button of the bar whose slot holds an unlocked ability.
template <class Visit>
void ForEachHeldSlot(Visit visit) {
  UIAbilityScreen* bar = UIAbilityScreen::Instance();
  if (!bar) return;
  for (const auto& [slot, button] : bar->abilityButtons) {
    const Ability* held = button ? button->currentAbility.Get() : nullptr;
    if (held && held->IsUnlocked()) visit(*button, *held);
  }
}

/// The value of `type` at the ability's level for this activation, if the level has one.
std::optional<float> LevelValue(const Ability& ability, AbilityStatType type) {
  // The first entry of the type wins. Having no entry is kept apart from a value of 0, so callers
  // leave their target untouched when the level lacks the stat.
  for (const AbilityStatConfig& stat : ability.GetAbilityStatsForCurrentLevel().abilityStatConfigs) {
    if (stat.abilityStatType == type) return stat.value;
  }
  return std::nullopt;
}

}  // namespace

bool BuffAbility::ActivateAbility(bool force, bool fromAutoCast) {
  AbilityController& controller = *AbilityController::Instance();
  const auto& used = controller.LastAbilitiesUsed();
  // Refuses a second arming only while the buffer was the last ability used and its bonus is still
  // there. Automatic casts skip this test.
  if (!fromAutoCast && !used.empty() && used.back() == &Entity() && controller.NextAbilityBuffedLevel > 0) {
    RaiseFailureEvent(ALREADY_ARMED);
    return false;
  }
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  if (const auto levels = LevelValue(*this, AbilityStatType::BufferLevel)) {
    controller.NextAbilityBuffedLevel = static_cast<int32_t>(*levels);
  }
  // Removing the handler before adding it leaves one subscription when the buffer is armed again
  // before the last bonus was taken.
  controller.OnAbilityActivated -= {this, &BuffAbility::SetBuffParticleEffect};
  controller.OnAbilityActivated += {this, &BuffAbility::SetBuffParticleEffect};
  subscribed = true;
  return true;
}

void BuffAbility::SetBuffParticleEffect(Ability* ability) {
  // A bonus still present means that nothing has taken it yet, so the armed look is switched on.
  // Once it is gone, `ability` is the one that took it.
  if (AbilityController::Instance()->NextAbilityBuffedLevel >= 1) {
    if (RichEffects()) {
      ForEachHeldSlot([](UIAbilityButton& button, const Ability&) {
        if (button.BuffParticleEffect) button.BuffParticleEffect->SetActive(true);
      });
    }
    if (GameLogic::IsAlive()) GameLogic::Instance()->StartRoutine(PlayBufferAudioEffects(InterruptableAudioSource));
    return;
  }
  Sounds::Play("buffer_use");
  if (RichEffects()) {
    bool shown = false;
    ForEachHeldSlot([&](UIAbilityButton& button, const Ability& held) {
      if (shown || &held != ability || !button.BuffUsedEffect) return;
      shown = true;
      // Off and on again, so that an effect still showing from an earlier use starts over.
      button.BuffUsedEffect->SetActive(false);
      button.BuffUsedEffect->SetActive(true);
    });
  }
  DisableParticleEffect();
}

Routine BuffAbility::PlayBufferAudioEffects(AudioSource*& loop) {
  Sounds::Play("buffer_intro");
  // The intro plays at each call, but a loop source already held is kept, so that no second one is
  // borrowed. `loop` refers to the ability's own member, which is how the check after the wait
  // notices that DisableParticleEffect cleared it.
  if (loop) co_return;
  loop = AudioManager::GetInterruptableAudioSource();
  if (!loop) co_return;
  loop->SetClip(Sounds::Clip("buffer_loop"));
  loop->SetLoop(true);
  AudioSource* reserved = loop;
  co_await Wait::Seconds(LOOP_AFTER_INTRO_SECONDS);
  // The look may have ended in the meantime and given the source back.
  if (loop == reserved) reserved->Play();
}

void BuffAbility::DisableParticleEffect() {
  ForEachHeldSlot([](UIAbilityButton& button, const Ability&) {
    if (button.BuffParticleEffect) button.BuffParticleEffect->SetActive(false);
  });
  if (InterruptableAudioSource) {
    // The member is cleared as the source is handed back, so a repeated call returns nothing twice
    // and a waiting PlayBufferAudioEffects does not start the loop.
    AudioManager::ReturnInterruptableAudioSource(std::exchange(InterruptableAudioSource, nullptr));
  }
  if (subscribed && AbilityController::IsAlive()) {
    AbilityController::Instance()->OnAbilityActivated -= {this, &BuffAbility::SetBuffParticleEffect};
  }
  subscribed = false;
}

void BuffAbility::EndAbilityDuration() {
  Ability::EndAbilityDuration();
  DisableParticleEffect();
}

bool ReloadAbility::ActivateAbility(bool force, bool fromAutoCast) {
  AbilityController& controller = *AbilityController::Instance();
  Ability* target = nullptr;
  const auto& used = controller.LastAbilitiesUsed();
  // Walks from the latest use to the oldest, skipping this ability's own entity. If the bucket was
  // used last but is ready, and the drill before it still cools down, the drill is chosen.
  // ReloadShortAbility skips only itself, so it can pick the longer reload.
  for (auto entry = used.rbegin(); entry != used.rend() && !target; ++entry) {
    if (*entry == &Entity()) continue;
    Ability* ability = controller.GetAbilityForEntity(*entry);
    if (ability && ability->CurrentAbilityState() == AbilityState::OnCoolDown) target = ability;
  }
  if (!target) {
    if (const AbilityEntity* any = controller.GetAnyAbilityOnCooldown()) target = controller.GetAbilityForEntity(any);
  }
  if (!target) {
    if (!fromAutoCast) RaiseFailureEvent(NO_TARGET);
    return false;
  }
  // Comes after the search, so a reload without a target costs no activation.
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  if (const auto seconds = LevelValue(*this, AbilityStatType::ReloadCoolDownSeconds)) {
    target->ReduceCoolDownBySeconds(static_cast<int32_t>(*seconds));
  }
  SetReloadParticleEffect(*target);
  return true;
}

void ReloadAbility::SetReloadParticleEffect(const Ability& target) {
  Sounds::Play("reload_effect");
  ForEachHeldSlot([&target](UIAbilityButton& button, const Ability& held) {
    GameObject* effect = button.ReloadParticleEffect.Get();
    // Matched by ability object, so only slots holding this very target light up.
    if (&held != &target || !effect) return;
    effect->SetActive(false);
    effect->SetActive(true);
    Tweens::Call(button, RELOAD_EFFECT_SECONDS, Callback<>(*effect, [effect] { effect->SetActive(false); }));
  });
}
