#pragma once

#include <vector>

#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/bosses/ProjectileScript.h"

class RipTideBossScript;

/// RipTide's water ball: the player's tap sends it back to RipTide, who may send it back again.
class RipTideProjectileScript : public ProjectileScript {
 public:
  /// Seconds after the player's last return at which the ball counts as having reached RipTide, wherever it is.
  static constexpr float FallbackSeconds = 5;

  /// The player's tap: back to a point of RipTide, faster.
  void ReflectBackToRipTide();
  void HitRipTide(RipTideBossScript& boss);
  /// Flying at the player now, so a tap can send it back.
  bool HeadingForPlayer() const;

 protected:
  void OnContact(Collider& other) override;

 private:
  RipTideBossScript* Fight() const;
  void SpeedUp();
  Routine DelayTrigger();

  RoutineHandle delayTriggerCoroutine;
};

/// A rally with a sea creature: RipTide throws a water ball, the player taps it back, RipTide may return it, and a
/// rally of the required length turns RipTide around, open to taps for a few seconds. Every won rally asks for one
/// more return next time; a ball that gets through costs five seconds and starts the rally over.
class RipTideBossScript : public BossScript {
 public:
  static constexpr const char* TEMPLATE = "Bosses/RipTide";
  static constexpr const char* PROJECTILE_TEMPLATE = "Bosses/RipTide/WaterBall";
  static constexpr const char* SPLASH_TEMPLATE = "Bosses/RipTide/Splash";

  /// A throw is due; a rally was won (raised in this order: complete, then turn around); RipTide returned the ball.
  Event<> OnTickEvent, OnBossReflectComplete, OnBossTurnAroundEvent, OnBossReflect;
  /// Points on RipTide that a returned ball flies to.
  std::vector<Ref<GameObject>> RipTideBossTransformsForProjectile;
  Ref<GameObject> PositionToSpawnProjectile;
  /// Where the player stands, in front of the wall: a ball that reaches it got through.
  Ref<GameObject> CameraTransform;
  std::string ProjectileToSpawn = PROJECTILE_TEMPLATE;
  Ref<BossInvulnerableHelper> BossVulnerableInstance;
  Ref<BossHealthHelper> HealthHelperInstance;
  /// Returns by RipTide needed in the current rally; grows by `BounceCountIncreasePerSuccess` up to `MaxBounceCount`.
  int StartingBounces = 1;
  int BounceCountIncreasePerSuccess = 1;
  int MaxBounceCount = 3;
  /// World units a second.
  float SpeedIncreasePerBounce = 0.7f, MaxSpeed = 8;
  Ref<GameObject> RipTideProjectileInstance;
  Ref<RipTideProjectileScript> RipTideProjectileScriptInstance;
  static constexpr const char* ripTideTimer = "RipTideTimer";
  int m_bounceCount = 0;

  void StartMainGamePlayLoop();
  void StopMainGamePlayLoop();
  void OnTick();
  void SpawnProjectile();
  void ActivateProjectile();
  /// RipTide returns the ball unless the rally has its returns; counts the return.
  bool ShouldReflect();
  /// The ball came back to RipTide for good: a rally with all its returns is won, any other starts over.
  void EndBounce();
  /// The ball got through to the player: the rally starts over from no returns, and RipTide throws again at once.
  void MissBounce();
  /// The player's tap on RipTide: a hit while it is turned around.
  void OnRipTideTapped();
  bool TurnedAround() const { return turnedAround; }

  static void Build(GameObject& root);
  /// The fight, its ball and the ball's splash.
  static void RegisterTemplates();

 protected:
  void OnDestroy() override;

 private:
  void TurnAround();
  void TurnBack();
  void CleanUpProjectile();

  Ref<GameObject> ripTide;
  bool turnedAround = false;
};
