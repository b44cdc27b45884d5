#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/audio/AudioManager.h"

/// The behaviours of a power object: the child that the equipped pickaxe spawns from its power's template. They act
/// only on the power meter's events, and live and die with the pickaxe object.

/// Gives the meter the power's duration; for the default power it also makes every hit break its block and boosts
/// picks per second fivefold while the power runs.
class PickaxePowerObjectScript : public Component {
 public:
  /// The origin under which the default power adds its stats, whichever pickaxe is equipped.
  static constexpr std::string_view DefaultPowerId = "OnFire";
  /// The boost to picks per second, in percent, while the default power runs.
  static constexpr float PPSBoostPercent = 400;

  /// The power's length in whole seconds; under 1 means none.
  int32_t DurationInSeconds = 10;
  /// Applies the default power's bonus and lights the picks counter's multiplier.
  bool instantBlockBreak = true;
  /// The duration stat is not added.
  bool shouldIgnoreStatsForDuration = false;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetInstantBlockBreak(PowerState state);
  void UpdateBaseDuration();
  static void RemoveBonus();
  bool bonusApplied = false;
};

class ParticleEmitter;

/// Starts the emitters under it and plays its sounds while the meter is in one of the chosen states (or after one of
/// the chosen climbs), and stops the emitters at any other.
class PickaxePowerParticleScript : public Component {
 public:
  /// States during which the effect is on; when empty, `TransitionStateTrigger` is followed instead.
  std::vector<PowerState> StateTrigger;
  std::vector<PowerStateTransition> TransitionStateTrigger;
  float DelayAudioInSeconds = 0;
  /// Wait before each emitter starts.
  float DelayEffectInSeconds = 0;
  std::vector<AudioClipPtr> PickaxePowerAudioClips;
  /// Whose emitters are driven; this object when not set.
  Ref<GameObject> particleSystemParent;
  /// At the lowest graphics quality the emitters are not started.
  bool DisableLevelUpOnLowQuality = false;

  /// Every emitter under the parent, inactive ones included, collected at start.
  const std::vector<Ref<ParticleEmitter>>& ParticleSystems() const { return particleSystems; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void CheckPickaxePowerEvent(PowerState state);
  void CheckPickaxePowerTransitionEvent(PowerStateTransition transition);
  Routine Effect(bool turnOn);
  std::vector<Ref<ParticleEmitter>> particleSystems;
};

/// Breaks a number of blocks in a quick burst when the meter reaches a chosen state, reported together in the kill
/// feed. A burst starts again at every event of that state.
class PickaxePowerBlockExplosionScript : public Component {
 public:
  /// Seconds between the hits of a burst.
  static constexpr double HitSpacing = 0.025;

  int32_t BlocksToExplode = 10;
  float secondsToWaitBeforeExplosion = 0;
  PowerState PowerState = PowerState::Active;

 protected:
  void Start() override;

 private:
  void CheckPickaxePowerState(::PowerState state);
  Routine Explode();
};

/// Shakes the main camera while the power runs, after a short delay.
class PickaxePowerFireCamera : public Component {
 public:
  float delayStartSeconds = 0;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void CheckPowerEvent(PowerState state);
  Routine StartQuake();
  RoutineHandle pendingQuake;
};

/// The template of the default power, which every pickaxe carries until it has a power of its own.
namespace PickaxePowerTemplates {
constexpr std::string_view DefaultPower = "Prefabs/PickaxePowers/OnFire";
void Register();
}  // namespace PickaxePowerTemplates
