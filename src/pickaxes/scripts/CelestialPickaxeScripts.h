#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class AudioSource;
class GameObject;
class ParticleEmitter;
class RotateOverTime;

/// The moon and the sun charge over several powers: every power but the last only adds a saved charge and spins
/// their body faster; the power that finds the charges full grants a long status effect and, when the other's effect
/// runs too, calls up the sun dial. The charges live in the save and count powers, not time.

/// The lunar pickaxe: its moon spins faster with each charge; the full power darkens the world for a moment and grants
/// the lunar effect for 45 minutes.
class LunarPickaxeScript : public Component {
 public:
  /// The sun dial's template.
  static constexpr std::string_view DIAL_TEMPLATE = "Prefabs/PickaxePowers/SunDial";
  static constexpr float EFFECT_SECONDS = 2700;

  int32_t ChargesNeededToActivateStatusEffect = 3;
  Ref<GameObject> PickaxePowerEffect, BuildUpPowerEffect;
  /// The moon's spin, and its speed for each charge count.
  Ref<RotateOverTime> rotationOverTime;
  std::vector<Vec3> SpeedLevels{{0, 0, 15}, {0, 0, 45}, {0, 0, 110}, {0, 0, 240}};
  std::string Rumble = "lunar_rumble";

  /// The saved charges.
  static int32_t CurrentCharges();
  static void SetCurrentCharges(int32_t charges);

  void CheckChargesEffects();
  void CheckPickaxePower(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine LightBack();
  bool subscribed = false;
};

/// The solar pickaxe: its sun spins faster with each charge; the full power brightens the world fourfold for a while
/// and grants the solar effect for 45 minutes.
class SolarPickaxeScript : public Component {
 public:
  static constexpr float EFFECT_SECONDS = 2700;

  int32_t ChargesNeededToActivateStatusEffect = 3;
  /// Degrees a second about z for each charge count.
  std::vector<float> SpeedZLevels{15, 45, 110, 240};
  Ref<RotateOverTime> rotationOverTime;
  Ref<GameObject> BuildUpPowerEffect, PickaxePowerEffect;
  std::string Rumble = "solar_rumble";

  static int32_t CurrentCharges();
  static void SetCurrentCharges(int32_t charges);
  /// Both the lunar and the solar effects run.
  static bool IsDialReady();

  void ShowChargeSpin();
  void CheckPickaxePower(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine LightBack();
  Routine SpinAgain();
  bool subscribed = false;
};

/// Turns the object off and on again, so that its effects play from their start.
void RestartEffect(GameObject* effect);

/// The spin game of the sun dial and the turbine: while the power runs they break one block per spin cycle, the
/// player's taps spin them faster (up to `MaxCycleSpeed` cycles a second) and the spin slows down by itself. Its
/// template calls `StartSunDial`, `IncreaseSpeed`, `ShutdownSunDial` and `Cleanup`.
class SpinGame : public Component {
 public:
  float cycleSpeed = 1;
  float MaxCycleSpeed = 10;
  Vec3 rotateOverTimeSpeed{0, 0, 100};
  Ref<RotateOverTime> RotateOverTimeInstance;
  /// Raised when the power is over and the spin stops.
  Event<> OnSpinComplete;
  std::string SpinUp = "dial_spin";
  AudioSource* InterruptableAudioSource = nullptr;

  void StartSunDial();
  void IncreaseSpeed();
  void ShutdownSunDial();
  void Cleanup();

 protected:
  void Update() override;
  void TakeSource();
  void GiveSourceBack();
  virtual void CheckFire() {}

 private:
  Routine Spin();
  Routine Decay();
  RoutineHandle spin, decay;
};

/// The sun dial: called up when both celestial effects run, it spins while the power lasts and catches fire when spun
/// fast.
class SunDialScript : public SpinGame {
 public:
  /// Raised when it is made; its template starts the spin from here.
  Event<> OnStart;
  std::string FireCatchOn = "dial_fire";
  Ref<ParticleEmitter> fireParticleSystem;
  bool isOnFire = false;

  /// Above this many cycles a second the dial burns.
  static constexpr float FIRE_SPEED = 3;

 protected:
  void Start() override;
  void OnDestroy() override;
  void CheckFire() override;
};

/// The turbine pickaxe's blades: three below glow level 5, four from there; they spin the same game during its power.
class TurbinePickaxeScript : public SpinGame {
 public:
  Ref<GameObject> FourTurbine, ThreeTurbine;

  void ShowBlades();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool subscribed = false;
};
