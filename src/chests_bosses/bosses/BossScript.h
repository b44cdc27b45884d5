#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class AudioSource;
class BossData;
class UIBossTimer;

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
  /// The fight's own music, looped while it runs in place of the biome's; none keeps the biome's.
  std::string BossBackgroundMusic;
  /// Set by the controller when the fight must keep the music that plays.
  bool DisableBackgroundMusic = false;
  /// Where the timer widget is made, and its template; without a template the fight shows no timer and has no
  /// countdown. Without a parent the widget stands on its own and goes with the fight.
  Ref<GameObject> UIParent;
  std::string timerPrefab;

  Event<> OnBossHealthDamage, OnBossTimer, OnBossTimerDamage;
  /// The fight's own reactions: start, win, loss, a hit on the boss (raised by the fights that count hits
  /// themselves), player hurt, every tick.
  Event<> onBossActivate, onBossSuccess, onBossFailure, onBossHit, onPlayerHurt, onBossTimerTick;

  /// Set by the controller right after the fight is made; `timerOverride` above 0 is a boss rush's clock.
  virtual void StartBoss(BossData& bData, float timerOverride);
  virtual void EndBossSuccess();
  void EndBossSuccess(float delay);
  virtual void EndBossFailure();
  virtual void CleanUpBoss();
  void CleanUpBossWithDelay(float delay);
  /// Nothing in the game calls it yet.
  void OnPlayerTakeDamage();
  /// Nothing in the game calls it yet.
  void PauseTimer() { m_timerIsTicking = false; }
  /// Nothing in the game calls it yet.
  void ResumeTimer() { m_timerIsTicking = true; }
  /// Shows the fight's bars and starts the countdown; once only.
  void ShowBossTimer();
  /// Fades the bars out; the countdown goes on.
  /// Nothing in the game calls it yet.
  void FadeBossTimer(float fadeTime);
  /// The widget showing this fight, or none before `ShowBossTimer`.
  UIBossTimer* TimerWidget() const { return m_timerInstance.Get(); }
  /// Tell the bars that health or the clock changed; the health helper calls the first after every change.
  void _DebugTakeDamage() { OnBossHealthDamage(); }
  /// Nothing in the game calls it yet.
  void RaiseOnBossHealthDamageEvent() { OnBossHealthDamage(); }
  /// Nothing in the game calls it yet.
  void RaiseOnBossTimerEvent() { OnBossTimer(); }
  /// The source playing the fight's own music, while it plays it.
  const AudioSource* MusicSource() const { return audioSourceToUse; }

 protected:
  void OnDestroy() override;

 private:
  Routine Countdown();
  void StartMusic();
  /// Gives the music source back and lets the biome's music come back.
  void StopMusic();

  Ref<GameObject> timerInstance;
  Ref<UIBossTimer> m_timerInstance;

  AudioSource* audioSourceToUse = nullptr;
  std::string musicBefore;

  bool m_timerIsTicking = true;
  bool timerShown = false;
  bool hasCleanedUp = false;
};

/// A reaction at a fraction of a fight's health or clock, raised once as the value falls past it and again whenever
/// a check finds the value exactly on it.
struct BossPercentEvent {
  /// 0..1 of the full amount.
  float percent = 0;
  Event<> event;
};

/// Raises every threshold of `events` that `fraction` reached since `lastThreshold`, then moves `lastThreshold` on.
void CheckPercentEvents(std::vector<BossPercentEvent>& events, float fraction, float& lastThreshold);

/// Takes a fight's damage: invulnerability, health thresholds and the death, which a fight wires to its win.
class BossHealthHelper : public Component {
 public:
  Ref<BossScript> BossScriptInstance;
  bool IsInvulnerable = false;
  bool HasDeathBeenCalled = false, HasBeenHit = false;
  /// Off: a hit through invulnerability passes its thresholds silently.
  bool AlwaysCheckHealthEvents = false;
  Event<> OnInvulnerableHitCallback, OnHitCallback, OnFirstHitCallback, DeathCallback;
  /// Kept in order; a fight adds them while it is built.
  std::vector<BossPercentEvent> HealthEvents;

  void DecrementBossHealth(int value);
  /// Nothing in the game calls it yet.
  void SetBossHealth(int value);
  /// Nothing in the game calls it yet.
  void IncrementBossHealth(int value);
  /// Damage that ignores invulnerability. It raises the death at every hit that leaves health below 1.
  /// Nothing in the game calls it yet.
  void HitBossThruInvuln(int value);
  void CheckForHealthEvents();

 private:
  float m_LastHealthThreshold = 1;
};

/// Counts hits on an invulnerable boss and opens it up after enough of them.
/// Nothing in the game uses it yet.
class BossInvulnerableHelper : public Component {
 public:
  int HitsRequiredToMakeVulnerable = 3;
  int CurrentHits = 0;
  Ref<BossHealthHelper> BossHealthInstance;
  /// Raised at every hit from the required count on, until `ResetCurrentHits`, and whenever invulnerability ends.
  Event<> OnVulnerableCallback;

  void RegisterHit();
  void SetInvulnerableState(bool value);
  void ResetCurrentHits() { CurrentHits = 0; }
};

/// Raises reactions as a fight's clock falls past fractions of its full time. A fight calls `CheckTimerValue`,
/// usually on every tick.
class BossTimerHelper : public Component {
 public:
  Ref<BossScript> BossScriptInstance;
  std::vector<BossPercentEvent> TimerEvents;

  void CheckTimerValue();

 private:
  float m_LastTimerThreshold = 1;
};
