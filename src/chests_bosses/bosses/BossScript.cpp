#include "chests_bosses/bosses/BossScript.h"

#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

void BossScript::StartBoss(BossData& bData, float timerOverride) {
  if (timerOverride > 0) {
    CurrentBossTimer = timerOverride;
    TotalBossTimer = 60;
  } else {
    CurrentBossTimer = TotalBossTimer = bData.TimerLimit;
  }
  BossDataObj = &bData;
  TotalBossHealth = CurrentBossHealth = bData.TotalHealth;
  onBossActivate();
  // TODO(presentation): the fight's music on an interruptible source, unless DisableBackgroundMusic
}

void BossScript::ShowBossTimer() {
  if (timerShown) return;
  timerShown = true;
  // TODO(ui): the boss timer widget under the fight's UI parent, initialised with this fight and shown
  StartRoutine(Countdown());
}

Routine BossScript::Countdown() {
  double last = Time::Now();
  while (true) {
    const double now = Time::Now();
    if (m_timerIsTicking) CurrentBossTimer -= static_cast<float>(now - last);
    last = now;
    OnBossTimer();
    onBossTimerTick();
    if (CurrentBossTimer <= 0 && !Success) {
      EndBossFailure();
      co_return;
    }
    co_await Wait::NextFrame();
  }
}

void BossScript::EndBossSuccess() {
  Success = true;
  onBossSuccess();
}

void BossScript::EndBossSuccess(float delay) {
  Success = true;
  Invoke({this, [this] { EndBossSuccess(); }}, delay);
}

void BossScript::EndBossFailure() {
  // A won fight cannot be lost any more; the clock may still run out while the win plays.
  if (Success) return;
  StopAllRoutines();
  onBossFailure();
}

void BossScript::CleanUpBoss() {
  if (hasCleanedUp) return;
  hasCleanedUp = true;
  if (BossControllerNew::IsAlive()) BossControllerNew::Instance()->FinishBoss(*this);
}

void BossScript::CleanUpBossWithDelay(float delay) {
  Invoke({this, [this] { CleanUpBoss(); }}, delay);
}

void BossScript::OnPlayerTakeDamage() {
  onPlayerHurt();
  OnBossTimerDamage();
}

void BossHealthHelper::DecrementBossHealth(int value) {
  if (IsInvulnerable) {
    OnInvulnerableHitCallback();
    return;
  }
  if (!BossScriptInstance) return;
  if (!HasBeenHit) {
    HasBeenHit = true;
    OnFirstHitCallback();
  }
  BossScriptInstance->CurrentBossHealth -= value;
  OnHitCallback();
  BossScriptInstance->OnBossHealthDamage();
  if (BossScriptInstance->CurrentBossHealth <= 0 && !HasDeathBeenCalled) {
    HasDeathBeenCalled = true;
    DeathCallback();
  }
}

void BossHealthHelper::SetBossHealth(int value) {
  if (!BossScriptInstance) return;
  BossScriptInstance->CurrentBossHealth = value;
  BossScriptInstance->OnBossHealthDamage();
}

void BossHealthHelper::IncrementBossHealth(int value) {
  if (!BossScriptInstance) return;
  BossScriptInstance->CurrentBossHealth += value;
  BossScriptInstance->OnBossHealthDamage();
}
