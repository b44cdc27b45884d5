#pragma once

#include <vector>

#include "engine/core/Tracked.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/audio/AudioManager.h"

class GameObject;

/// The look and sound of a power: starts and stops the emitters under an object on chosen meter states (or climbs of
/// the meter), plays clips as it turns on, and flashes the screen white where emitters are not wanted. A parent that
/// holds no emitter makes the whole script idle: it never listens, so its clips and flash never play either.
class PickaxePowerParticleScript : public Component {
 public:
  /// States during which the effect is on; any other state turns it off. When empty, `TransitionStateTrigger` rules.
  std::vector<PowerState> StateTrigger;
  /// Climbs of the meter that turn it on; any other climb turns it off.
  std::vector<PowerStateTransition> TransitionStateTrigger;
  float DelayAudioInSeconds = 0;
  /// Before each emitter starts, or before the flash at low quality.
  float DelayEffectInSeconds = 0;
  std::vector<AudioClipPtr> PickaxePowerAudioClips;
  /// Whose emitters are driven; this object when not set.
  Ref<GameObject> particleSystemParent;
  /// At medium quality and below, flash in place of the emitters.
  bool FadeGUIOnLowQuality = false;
  /// Always flash in place of the emitters.
  bool FadeGUIOverload = false;
  /// At low quality the emitters stay off.
  bool DisableLevelUpOnLowQuality = false;

  /// The white flash of a power: in over half a second, held half a second, out again.
  static void Flash();

 protected:
  void Start() override;

 private:
  void CheckPickaxePowerEvent(PowerState state);
  void CheckPickaxePowerTransitionEvent(PowerStateTransition transition);
  Routine Effect(bool turnOn);

  std::vector<Ref<ParticleEmitter>> particleSystems;
};

/// The default power's flames on the pickaxe's head, its embers, its ignition and its flash.
void BuildPowerFlames(GameObject& root);
/// Has the flames' sounds made beside the main thread, for flames built a little later.
void PreparePowerFlameSounds();
