#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class BossData;

/// The base of every boss fight: its health and clock, its events, and the hand-back to the controller. A fight
/// begins when it shows its timer (the countdown starts then), ends with `EndBossSuccess` or `EndBossFailure`, and is
/// only finished by `CleanUpBoss`, which may be called any number of times. Delays are bound to the fight, so a fight
/// destroyed early never calls back.
class BossScript : public Component {
 public:
  BossData* BossDataObj = nullptr;
  int TotalBossHealth = 10, CurrentBossHealth = 10;
  bool Success = false;
  /// Seconds.
  float CurrentBossTimer = 0, TotalBossTimer = 60;
  bool DisableBackgroundMusic = false;

  Event<> OnBossHealthDamage, OnBossTimer, OnBossTimerDamage;
  /// The fight's own reactions: start, win, loss, player hurt, every tick.
  Event<> onBossActivate, onBossSuccess, onBossFailure, onPlayerHurt, onBossTimerTick;

  /// Set by the controller right after the fight is made; `timerOverride` above 0 is a boss rush's clock.
  virtual void StartBoss(BossData& bData, float timerOverride);
  virtual void EndBossSuccess();
  void EndBossSuccess(float delay);
  virtual void EndBossFailure();
  virtual void CleanUpBoss();
  void CleanUpBossWithDelay(float delay);
  void OnPlayerTakeDamage();
  void PauseTimer() { m_timerIsTicking = false; }
  void ResumeTimer() { m_timerIsTicking = true; }
  /// Shows the fight's bars and starts the countdown; once only.
  void ShowBossTimer();
  bool HasCleanedUp() const { return hasCleanedUp; }

 private:
  Routine Countdown();

  bool m_timerIsTicking = true;
  bool timerShown = false;
  bool hasCleanedUp = false;
};

/// Takes a fight's damage: invulnerability and the death, which a fight wires to its win.
class BossHealthHelper : public Component {
 public:
  Ref<BossScript> BossScriptInstance;
  bool IsInvulnerable = false;
  bool HasDeathBeenCalled = false, HasBeenHit = false;
  Event<> OnInvulnerableHitCallback, OnHitCallback, OnFirstHitCallback, DeathCallback;

  void DecrementBossHealth(int value);
  void SetBossHealth(int value);
  void IncrementBossHealth(int value);
  // TODO(bosses): health thresholds (HealthEvents, CheckForHealthEvents) for the fights that use them
};
