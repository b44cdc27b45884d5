#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class GameObject;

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

class PickaxePowerCameraShakeHelper;

/// Shakes the main camera while the power runs, after a short delay, through the camera-shake helper on its object
/// (one is added when the template has none).
class PickaxePowerFireCamera : public Component {
 public:
  float delayStartSeconds = 0;
  Ref<PickaxePowerCameraShakeHelper> shake;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void CheckPowerEvent(PowerState state);
  void SetShake(bool on);
  Routine StartQuake();
  RoutineHandle pendingQuake;
};

/// The template of the default power, which every pickaxe carries until it has a power of its own.
namespace PickaxePowerTemplates {
constexpr std::string_view DefaultPower = "Prefabs/PickaxePowers/OnFire";
void Register();
/// Builds the default power on `root`, for themed powers that keep its fire and add to it.
void BuildDefaultPower(GameObject& root);
}  // namespace PickaxePowerTemplates
