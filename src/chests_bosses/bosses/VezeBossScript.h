#pragma once

#include <vector>

#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/bosses/ProjectileScript.h"
#include "engine/core/Color.h"

class MobData;
class MaterialColorHelper;

/// Veze's colour game: Veze takes the colour of one kind of mob, mobs of every colour run, and each one of Veze's
/// colour tapped away hurts Veze and gives it a new colour. Mobs of the wrong colour come at most a few in a row.
class VezeMatchMakerHelper : public Component {
 public:
  /// The mob kind of Veze's colour now; none outside the game.
  static inline MobData* CurrentRolledMob = nullptr;

  /// Colours Veze's own picture: its default colour is the rolled one during the game, and Veze's own outside it.
  Ref<MaterialColorHelper> colorHelper;
  std::vector<MobData*> mobsToSpawn;
  /// Seconds between two mobs, and the game's whole length.
  float SpawnSpeed = 0.9f, GameMaxLength = 12;
  Ref<BossHealthHelper> healthHelper;
  int MaxWrongColorMobSpawn = 2;
  Event<> OnGameDone;

  void StartMiniGame();
  void EndGame(bool shouldCallEvent);
  void RollColor();
  void SpawnAMob();
  void OnMobDefeated(MobData* kind);
  bool Spawning() const { return m_mobsSpawning; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  Color m_rolledColor = Color::White, m_previousColor = Color::White;
  float m_spawnTime = 0, m_elapsedTime = 0;
  bool m_mobsSpawning = false;
  int m_wrongColorMobSpawned = 0;
};

/// A fight in two games against a storm spirit. Veze shoots bolts at the player: one that gets through costs five
/// seconds, and one the player taps flies back and hurts Veze's guard. Three of those open the colour game, the only
/// time Veze can be hurt; when it ends, the bolts begin again.
class VezeBossScript : public BossScript {
 public:
  static constexpr const char* TEMPLATE = "Bosses/VEZE";
  static constexpr const char* PROJECTILE_TEMPLATE = "Bosses/VEZE/Bolt";
  static constexpr const char* BURST_TEMPLATE = "Bosses/VEZE/Burst";

  /// A bolt is due.
  Event<> OnTickEvent;
  Ref<GameObject> PositionToSpawnProjectile;
  /// Where the player stands, in front of the wall: the bolts' target.
  Ref<GameObject> CameraTransform;
  std::string ProjectileToSpawn = PROJECTILE_TEMPLATE;
  Ref<BossInvulnerableHelper> BossVulnerableInstance;
  Ref<GameObject> VEZEProjInstance;
  Ref<ProjectileScript> VEzeProjScriptInstance;
  static constexpr const char* vezeTimer = "VEZETimer";
  Ref<VezeMatchMakerHelper> MatchMaker;
  /// Where a bolt the player sent back flies to.
  Ref<GameObject> VezeTarget;

  void StartMainGamePlayLoop();
  void StopMainGamePlayLoop();
  void OnTick();
  void SpawnProjectile(bool SpawnUsingPosRotation);
  void ActivateProjectile();
  void CleanUpProjectile();
  /// The player's tap on the bolt: back to Veze.
  void ReturnProjectile();
  /// The current bolt flies at the player, so a tap sends it back.
  bool ProjectileIncoming() const;

  /// The fight, its bolt and the bolt's burst.
  static void RegisterTemplates();
  static void Build(GameObject& root);

 protected:
  void OnDestroy() override;
};
