#pragma once

#include <vector>

#include "chests_bosses/bosses/BossScript.h"
#include "engine/core/Math.h"

class MoleChildScript;
class UIChatBoxInstance;

/// Whack-a-mole: mounds rise over a grid of holes, moles pop out of free holes about once a second, and every mole
/// tapped before it ducks away hurts the boss. The holes follow a turn of the screen. The round timer is bound to this
/// fight and stops with it.
class BoleMoleBossScript : public BossScript {
 public:
  static constexpr const char* TEMPLATE = "Bosses/BoleMole";

  std::vector<Vec3> DefinedSpawnLocations;
  std::vector<Vec3> AvailableSpawnLocations;
  float ChanceOfSpawningMultiple = 0.35f;
  float ChanceOfSpawningSpecialInARound = 0.2f;
  int MaxSpawnInstances = 4;
  int DamageFromSpecial = 20, DamageFromNormal = 10;
  int CountLimit = 9;
  /// Seconds a mole stays up before it escapes.
  float moleUpSeconds = 1.6f;
  std::vector<Ref<GameObject>> CurrentMounds, ActiveChildMoles;
  std::string BoleTimerName = "BoleMoleTimer";
  bool hasMissedAnyMoles = false;
  Ref<BossHealthHelper> BossHealthHelperInstance;
  /// What a newcomer is told as the fight begins; none once it has gone, or for a player who has beaten the mole.
  Ref<UIChatBoxInstance> greeting;

  void StartBoss(BossData& bData, float timerOverride) override;
  void StartGamePlayLoop();
  /// The rounds alone, once the mounds are up: a mole about once a second from a second on.
  void StartRounds();
  void SpawnMounds();
  /// One round: one mole, or with a chance several; only a round's first mole can be special.
  void SummonRandomMoleInASpawnLocation();
  void summonRandomMoleInASpawnLocation(bool spawnSpecial);
  void RegisterSuccessfulHit(bool isSpecialMole);
  void DeSpawnTransform(Vec3 hole, bool fromFail);
  void StopGameplay();
  void EndBossSuccess() override;

  static void Build(GameObject& root);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void OnTick();
  /// How many of the defined holes are in play.
  size_t HoleCount() const;
  /// The mounds over the holes in play.
  void RaiseMounds();
  /// Opens or closes the outer holes after a turn, keeping the moles that are up in the holes that stay.
  void FollowTurn();

  bool laidOutSideways = false;
};

/// One mole over its hole. A tap deals the damage at once and frees the hole a moment later; an escape frees it as
/// a miss. Whichever comes first wins.
class MoleChildScript : public Component {
 public:
  bool IsPriorityChild = false;
  Ref<BoleMoleBossScript> BoleMoleBossScriptInstance;
  Vec3 parentTransform{0};
  bool HasBeenCalled = false;

  void OnSuccessDelay(float delay);
  void OnSuccess();
  void OnFail();
};
