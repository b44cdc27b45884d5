#pragma once

#include <string>
#include <vector>

#include "chests_bosses/bosses/BossScript.h"
#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/data/Enum.h"

class GorgBossCreepScript;
class TweenMovementHelper;
class UIChatBoxInstance;

ENUM(GorgGameplay, int32_t, Init, MainLoop, ImposterPhase, FastPhase, Complete)

/// A defence game: Gorg hops between drop points and drops creeps that walk down to a wall. A tapped creep explodes,
/// hurting Gorg when he stands near and setting off up to three creeps around it; a creep that reaches the wall takes
/// 6 s off the clock. Below half health Gorg drops two or three at a time.
class GorgBossScript : public BossScript {
 public:
  static constexpr const char* TEMPLATE = "Bosses/Gorg";
  static inline const std::string GorgTimer = "GorgTimer";
  /// Creeps and Gorg lie on this layer, which the explosions search.
  static constexpr int CREEP_LAYER = 15;

  GorgGameplay GorgState = GorgGameplay::Init;
  Ref<GameObject> CreepRoot;
  Vec3 GorgDeathPosition{0};
  std::vector<Vec3> CreepSpawnPoints, CreepHardSpawnPoints, CreepWalkTargets, AllCreepSpawnPoints;
  Ref<BossHealthHelper> gorgHealthHelper;
  /// Glides Gorg between the drop points.
  Ref<TweenMovementHelper> gorgMovementHelper;
  Vec3 lastCreepSpawnPos{0};
  /// How far above a drop point Gorg stands.
  float GorgHeightOverDrop = 2.2f;
  /// Seconds the clock loses for every creep that reaches the wall.
  float WallDamageSeconds = 6;

  void StartMainGameplayLoop();
  void StartFinalFastPhase() { GorgState = GorgGameplay::FastPhase; }
  /// One step of the drop timer, about every 2 s.
  void GameplayTick();
  GorgBossCreepScript* SpawnCreepAtPosition(Vec3 point);
  Vec3 GetRandomCreepSpawnPoint(bool withHard) const;
  Vec3 GetCreepWalkTarget() const;
  Vec3 GetGorgOffsetPositionFromCreepSpawn(Vec3 point) const { return point + Vec3(0, GorgHeightOverDrop, 0); }
  /// The wall was reached by something with that tag.
  void CreepWallCollidedWithTag(const std::string& tag);
  void MoveToComplete(bool success);
  void CleanUpBoss() override;
  /// Gorg himself, who moves between the drop points.
  GameObject* Gorg() const { return gorg.Get(); }

  static void Build(GameObject& root);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  /// Moves Gorg over `point`, then drops a creep there once he has landed.
  void HopAndDrop(Vec3 point, float seconds, bool fast);
  /// Glides Gorg to `local`, a place in the fight's own space.
  void MoveGorg(Vec3 local, float seconds, Ease ease);
  Vec3 DrawAvoidingLast(bool withHard, bool redrawWithHard) const;
  void StopTicking();

  Ref<GameObject> gorg;
  /// The words that tell a newcomer what the creeps are after.
  Ref<UIChatBoxInstance> greeting;
};

/// A creep of the Gorg fight: it walks to its target by the wall and ends there, or explodes when tapped.
class GorgBossCreepScript : public Component {
 public:
  std::string KillWallName = "GorgWall";
  Event<> OnCreepDie_Success, OnCreepDie_Fail;
  /// Around the point a little above the creep.
  float ExplosionRadius = 1.8f;
  /// Units a second; drawn from the range when the creep starts.
  Vec2 MoveSpeedRange{0.8f, 1.3f};
  Vec3 walkTarget{0};
  float speed = 2;
  bool creepStarted = false, onDestroyCalled = false;
  int creepNeighborHits = 0;

  void StartCreep(Vec3 target);
  /// Tapped enough: explodes, once.
  void KilledByClicks();
  /// Set off by a neighbour's explosion, as if tapped.
  void HitByNeighborExplode();

 protected:
  void Start() override;
  void Update() override;
};
