#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/ContentRef.h"
#include "engine/anim/Ease.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/gfx/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class Animator;
class GameObject;
class MeshRenderer;
class MobData;

/// Pickaxes whose powers bring creatures or things onto the screen. The mobs they call behave and pay as every mob.

/// Calls its asteroid mobs one after another once its power starts.
class AsteroidPickaxeScript : public Component {
 public:
  int32_t AsteroidToSpawn = 6;
  float DelayBetweenAsteroidInSeconds = 0.6f;
  std::string asteroidSummon = "asteroid_summon";

  void CheckPowerState(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Summon();
  double delay = 0;
};

/// Calls its starfish mobs one after another once its power starts.
class CoralPickaxeScript : public Component {
 public:
  int32_t StarfishToSpawn = 6;
  float DelayBetweenStarfishInSeconds = 0.6f;
  std::string starfishSummon = "asteroid_summon";

  void CheckPowerState(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Summon();
  double delay = 0;
};

/// The leaf pickaxe turns to an autumn branch: the ground rumbles, leaves burst from it in its level's colour, and in
/// the harvest season leaf mobs drift in. The branch turns back a while after the power.
class LeafPickaxeScript : public Component {
 public:
  Ref<GameObject> LeafParticleEffect;
  /// The pickaxe's model; the power's own pickaxe when not set.
  Ref<MeshRenderer> ThisRenderer;
  MaterialPtr BranchMaterial, LeafParticleMaterial;
  /// The leaves' colour by level within each ten.
  std::vector<Color> LeafColorLevels{
      Color::Hex(0x7fbf3a), Color::Hex(0xb5c233), Color::Hex(0xe0b52a), Color::Hex(0xe8892a), Color::Hex(0xd95a22),
      Color::Hex(0xb8331f), Color::Hex(0x8f2a4a), Color::Hex(0xa05a2c), Color::Hex(0xc0a070), Color::Hex(0xf0d060)};
  int32_t LeafMobCountToSpawn = 5;
  std::string LeafExplosionSoundEffect = "leaf_burst", EarthquakeRumble = "creep_rumble";
  MaterialPtr OldMaterial;

  void CheckPowerState(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Turn();
  Routine TurnBack();
  bool powerRunning = false;
};

/// The heart swings to the middle and beats four times; from the first beat on it calls a random mob every
/// `rateMobToSpawn` seconds for as long as the power runs, then settles back.
class HeartPickaxeScript : public Component {
 public:
  float rateMobToSpawn = 0.5f;
  /// Where the pickaxe beats, in its parent's space; its size at the top of a beat, against its resting size.
  Vec3 positionToPulse{0.2f, -2.4f, -2};
  Vec3 rotationToPulse{0, 0, -45};
  float scaleToBounce = 1.8f / 1.561505f;
  std::string heartExplosion = "Prefabs/PickaxePowers/HeartBurst";
  std::string heartExplosionSound = "heart_explosion";
  bool hasStarted = false;

  void CheckPowerState(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Pulses();
  Routine Summoning();
  void ResetRotation();
  void MovePickaxe(Vec3 position, Vec3 degrees, double seconds, bool thenPulse);
  void ScalePickaxe(float factor, double seconds, Ease ease, bool thenSummon);

  Ref<GameObject> pickaxe;
  Vec3 initialPosition{0}, initialRotation{0}, initialScale{1};
  bool powerRunning = false;
};

/// A harvest dinner drops in, shakes while twenty mobs come to the table, and leaves after the power.
class HarvestDinnerPickaxeScript : public Component {
 public:
  /// Plays "MoveIntro", "Shake" and "MoveOutro".
  Ref<Animator> AnimationInstance;
  std::vector<ContentRef<MobData>> MobDatasToSpawn;
  std::vector<int32_t> MobWeights;
  bool ShouldStopPickaxePower = true;

  void CheckPowerState(PowerState state);
  /// From the end of the intro.
  void HarvestStartCallback();
  /// From the end of each shake.
  void HarvestShakeCallback();
  void CleanUp();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Summons();
};

/// Scatters bones over the wall.
class LarkspinPickaxeScript : public Component {
 public:
  std::vector<Vec3> RandomSpawnPositions;
  std::string BoneItemToSpawn = "Prefabs/PickaxePowers/LarkspinBone";
  int32_t AmountOfBonesToSpawn = 8;

  void CheckPowerState(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Scatter();
};

/// The scarecrow darkens the scene for its power, hands over a piece of spooky candy, and now and then lets a
/// tumbleweed roll by. Its hanging trinkets come with its level.
class ScarecrowPickaxeScript : public Component {
 public:
  std::vector<Ref<GameObject>> PickaxeHangingObjects;
  std::vector<int32_t> HangingObjectsActivationLevels;

  void CheckPowerState(PowerState state);
  void UpdateHangingObjects();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool powerRunning = false;
};

/// Rolls tumbleweeds across the wall, a set number, and ends the power after the last.
class TumbleweedPickaxeScript : public Component {
 public:
  int32_t TumbleweedToSpawn = 6;
  float DelayBetweenSpawns = 1;
  /// Plays "Intro" and "Outro".
  Ref<Animator> animationComponent;
  std::string animationIntro = "Intro", animationOutro = "Outro";

  void CheckPowerState(PowerState state);
  /// From the intro.
  void StartTumbleweedEffect();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Tumbleweeds();
  bool powerRunning = false;
};
