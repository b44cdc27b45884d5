#pragma once

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "engine/scene/Routine.h"

class AudioSource;

/// Arms a bonus of levels that the next ability fired takes for its whole activation. While it is armed every slot
/// of the bar glows, and a burst on the slot that takes it tells where it went.
class BuffAbility : public Ability {
 public:
  static constexpr const char* ALREADY_ARMED = "ABILITY/ABILITYENTITY_BUFF_ALREADY_ACTIVATED";

  bool ActivateAbility(bool force, bool fromAutoCast) override;
  /// Heard on every ability fired while a bonus is armed; the first one with no bonus left is the one that took it.
  void SetBuffParticleEffect(Ability* ability);
  /// Hides the armed look and stops its loop. The bonus itself stays armed.
  void DisableParticleEffect();
  void EndAbilityDuration() override;

 private:
  static Routine PlayBufferAudioEffects(AudioSource*& loop);

  /// The loop sound's source while the armed look lasts.
  AudioSource* InterruptableAudioSource = nullptr;
  bool subscribed = false;
};

/// Cuts the cooldown of the ability used last that still cools down (or else of any equipped one that does).
class ReloadAbility : public Ability {
 public:
  static constexpr const char* NO_TARGET = "ABILITY/ABILITYENTITY_RELOAD_NO_TARGET";

  bool ActivateAbility(bool force, bool fromAutoCast) override;
  /// The reload's sound, and a few seconds of its effect on every slot showing `target`.
  static void SetReloadParticleEffect(const Ability& target);
};

/// The same as the reload, with a table and a cooldown of its own.
class ReloadShortAbility : public ReloadAbility {};

class BuffAbilityEntity : public AbilityKindEntity<BuffAbility> {};
class ReloadAbilityEntity : public AbilityKindEntity<ReloadAbility> {};
class ReloadShortAbilityEntity : public AbilityKindEntity<ReloadShortAbility> {};
