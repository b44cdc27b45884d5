#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class Animator;
class GameObject;
class BlockData;
class ParticleEmitter;
class SpriteRenderer;
struct ParticleContact;
struct PointerPress;

/// Pickaxes whose powers act on the wall itself.

/// Mobs come more often while it is held; its power charges with a glowing head and blows 25 blocks away.
class CreepPickaxeScript : public Component {
 public:
  /// Blocks the blast breaks, one every `HitSpacing` seconds.
  static constexpr int32_t BurstHits = 25;
  static constexpr double HitSpacing = 0.025;

  std::string creepRumble = "creep_rumble", creepExplosion = "creep_explosion";
  /// The glowing head; found by name under the power when not set.
  Ref<GameObject> CreepHeadRed;

  void CheckPowerState(PowerState state);
  void UpdateRedCreepTexture(bool enabled);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Charge();
  bool passiveSet = false;
};

/// Its power brings gingerbread mini-mobs onto the wall; tapping more of them than `GingerbreadTotalCount` blows up
/// 40 blocks and ends the power.
class GingerbreadPickaxeScript : public Component {
 public:
  int32_t GingerbreadTotalCount = 6;
  int32_t CurrentGingerbreadCount = 0;
  /// Shows the mini-mobs; plays "Show".
  Ref<Animator> GingerbreadAnimation;
  std::string explosionTemplate = "Prefabs/PickaxePowers/GingerbreadBurst";
  Ref<ParticleEmitter> SnowFallEffect;
  std::string ExplodeGingerbread = "gingerbread_explode";

  void CheckPickaxePower(PowerState state);
  void RegisterGingerbreadHit();

 protected:
  void Start() override;
  void OnDestroy() override;
};

/// One gingerbread mini-mob: a tap crumbles it, once a power.
class GingerBreadPickaxeMiniMob : public Component {
 public:
  int32_t clicks = 0;
  Ref<SpriteRenderer> thisRenderer;
  std::string gingerbreadDeath = "gingerbread_death";
  /// The template wires it to the pickaxe's count of taps.
  Event<> CallbackToPickaxeScript;

  void CheckPowerState(PowerState state);
  void Pressed(const PointerPress& press);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FadeOut();
  Vec3 restingPosition{0};
};

/// Its power dims the scene, lights the bunny's eyes and fires carrots at the wall.
class BunnyPickaxeScript : public Component {
 public:
  std::string BunnyVoice = "bunny_voice";
  /// Shown while the power runs; found by name under the power when not set.
  Ref<GameObject> eyeEffect;

  void CheckPickaxePower(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Intro();
  bool powerRunning = false;
};

/// On the carrot emitter: a carrot that meets the wall breaks the block, no more often than every tenth of a second.
class BunnyParticleColliderScript : public Component {
 public:
  static constexpr double HitSpacing = 0.1, SoundSpacing = 0.25;
  double lastTimeHit = -1, lastTimeAudioPlay = -1;
  std::vector<std::string> carrotHit{"carrot_hit_1", "carrot_hit_2"};

  void OnParticleCollision(const ParticleContact& contact);

 protected:
  void Start() override;
  void OnDestroy() override;
};

/// Its power turns the wall to cheese; breaking `CheeseToFind` cheese blocks ends it.
class CheesePickaxeScript : public Component {
 public:
  int32_t CheeseToFind = 5;
  int32_t cheeseBroken = 0;
  bool isSummoning = false;
  std::string CheeseFoundEffect = "cheese_found";

  void CheckPowerEvent(PowerState state);
  void CountCheese(const BlockData* block);
  void OnBiomeChange();
  /// Puts `count` cheese blocks on the wall in place of what it held.
  static void SummonCheese(int32_t count);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine RebuildAfterTravel();
  void Reset();
};
