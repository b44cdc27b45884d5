#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class AudioSource;
class GameObject;
class MeshRenderer;
class PickaxeScript;
class SpriteRenderer;

/// Pickaxes whose scripts change only what the player sees and hears: no picks, blocks, stats or saved state.

/// The rainbow pickaxe's head runs through the colours, faster as the meter fills, and rests while the meter is empty
/// or cooling down.
class RainbowPickaxeScript : public Component {
 public:
  /// Turns of the colour wheel a second at the first level, the second level (and the end), and during the power.
  static constexpr float LevelOneRate = 0.5f, LevelTwoRate = 1.5f, ActiveRate = 3;

  float rateOfOffsetChange = 0;
  /// Runs down from 20 and wraps at 10; 0 while resting.
  float offsetTracker = 0;

  void CheckPowerState(PowerState state);
  /// The head's colour now.
  Color HeadColor() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Paint();
  Ref<MeshRenderer> rainbowPickaxeHead;
};

/// A rainbow that sweeps from side to side behind the pickaxe during its power, narrowing to nothing over 15 s.
class RainbowPickaxePowerScript : public Component {
 public:
  float maxX = 1.74f, minX = -2, rate = 5, startXScale = 13, delayEffect = 0.25f;
  std::string activePowerAudio = "rainbow_power";
  bool shouldCycleEffect = false;
  float sign = 1;

  void CheckPowerState(PowerState state);
  bool Sweeping() const { return shouldCycleEffect; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine Begin();
  Vec3 sweep{0}, base{0};
  RoutineHandle pending;
};

/// The retro pickaxe keeps a scan-line screen over the view while it is equipped, lit during its power, and plays a
/// chip tune through the power; the pixelated picture itself comes from the main camera's pixelation.
class RetroPickaxeScript : public Component {
 public:
  static constexpr const char* CameraEffectTemplate = "Prefabs/RetroCameraEffect";
  std::string startMusic = "retro_power_tune", endEffectClip = "retro_power_end";

  void CheckPowerState(PowerState state);
  GameObject* CameraEffectInstance() const { return effectInstance.Get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine StartMusic();
  Ref<GameObject> effectInstance;
  RoutineHandle music;
  bool powerRunning = false;
};

/// During its power the rock shield spins round the pickaxe; once it is up, every tap throws a piece of it.
class RockShieldPickaxeScript : public Component {
 public:
  static constexpr const char* ShieldPieceTemplate = "Prefabs/RockShieldPiece";
  std::string MovingShieldAudioClip = "rockshield_spin", CinderMoveAudioClip = "rockshield_rise",
              ShingAudioClip = "rockshield_shing";
  /// Found under the power object when not set.
  Ref<GameObject> spinningShield, shieldParticles;
  bool ShouldEnableShieldTapping = false;

  void CheckPowerState(PowerState state);
  void OnTap(double picks, std::string label, bool critical, double damage);
  AudioSource* HeldSource() const { return audioSource; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine WindUp();
  void ReturnSource();
  AudioSource* audioSource = nullptr;
  RoutineHandle windUp;
  bool powerRunning = false;
};

/// A thrown piece of the rock shield: it flies off along its own up and fades away.
class RockShieldPiece : public Component {
 public:
  float speed = 6, spin = 540, life = 0.9f;

 protected:
  void Update() override;

 private:
  float age = 0;
};

/// The chest pickaxe's little chest: dressed for the pickaxe's level, and now and then it snaps its lid shut.
class ChestPickaxe : public Component {
 public:
  static constexpr double LidSeconds = 20;
  static constexpr float LidChance = 0.3f;
  static constexpr const char* LidState = "ChestClose";

  /// The picture of a level's chest: "pickaxe_looks/pickaxe_chest_" and the level; a level without one keeps the last.
  static std::string ChestPicture(int32_t level);

  void SetTextures();
  /// Rolls for the lid; true when it closed.
  bool TryLid();
  const std::string& ShownPicture() const { return shown; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Lid();
  Ref<PickaxeScript> pScript;
  Ref<SpriteRenderer> chestTexure;
  std::string shown;
  bool listening = false;
};

/// Counts the pinata's hits and raises its three events as the count passes each requirement.
class PinataPickaxeScript : public Component {
 public:
  int32_t Level1Requirement = 10, Level2Requirements = 25, Level3Requirement = 50;
  int32_t currentHits = 0, lastHitCount = 0;
  Event<> pinataHit1, pinataHit2, pinataHit3;

  void HitPinataPickaxe();
  void ResetPinataHitCounts() { currentHits = 0; }
};
