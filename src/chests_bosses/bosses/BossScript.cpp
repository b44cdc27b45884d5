/*
 * Runs one boss fight from its start to its clean-up and keeps its clock and health. StartBoss
 * fills in both before it raises the activation; ShowBossTimer then starts Countdown, which takes
 * time off and declares the loss when none is left. Hits come in through BossHealthHelper, which
 * lowers the health held by the BossScript and raises callbacks; the win is declared by calling
 * EndBossSuccess, not by the health itself. Both endings raise an event, and CleanUpBoss hands the
 * fight back to BossControllerNew.
 */
#include "chests_bosses/bosses/BossScript.h"

#include <algorithm>
#include <cmath>

#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"

void BossScript::StartBoss(BossData& bData, float timerOverride) {
  if (timerOverride > 0) {
    CurrentBossTimer = timerOverride;
    // A rush hands over the seconds it has left while the total stays at 60, so 45 seconds handed
    // over count as 45 / 60 = 0.75 of the clock.
    TotalBossTimer = 60;
  } else {
    CurrentBossTimer = TotalBossTimer = bData.TimerLimit;
  }
  BossDataObj = &bData;
  TotalBossHealth = CurrentBossHealth = bData.TotalHealth;
  onBossActivate();
  StartMusic();
}

void BossScript::StartMusic() {
  if (DisableBackgroundMusic || BossBackgroundMusic.empty() || !Sounds::Has(BossBackgroundMusic)) return;
  if (!SaveData::HasInstance() || !SaveData::Instance().audioEnabled) return;
  audioSourceToUse = AudioManager::GetInterruptableAudioSource();
  if (!audioSourceToUse) return;
  // Made as music is, and so held only while the fight plays it rather than kept for a fight that may come hours
  // later, or never, with this boss.
  Sounds::Prepare(BossBackgroundMusic);
  audioSourceToUse->SetClip(Sounds::Clip(BossBackgroundMusic));
  audioSourceToUse->SetLoop(true);
  audioSourceToUse->Play();
  // The fight's music stands in for the biome's, which fades out and comes back when the fight is over.
  musicBefore = Sounds::Music();
  Sounds::StopMusic();
}

void BossScript::StopMusic() {
  if (!audioSourceToUse) return;
  audioSourceToUse->Stop();
  // CleanUpBoss and OnDestroy both come through here; exchanging the pointer for null makes the
  // second call return early, so the source is given back once.
  AudioManager::ReturnInterruptableAudioSource(std::exchange(audioSourceToUse, nullptr));
  if (!musicBefore.empty() && Sounds::Music().empty()) Sounds::PlayMusic(musicBefore);
  musicBefore.clear();
}

void BossScript::ShowBossTimer() {
  if (timerShown || timerPrefab.empty()) return;
  // Through a rush every fight shows on the rush's own bars.
  if (BossControllerNew::IsAlive() && BossControllerNew::Instance()->isBossRush) {
    if (UIBossTimer* shared = BossControllerNew::Instance()->bossRushTimer.Get()) {
      timerShown = true;
      StartRoutine(Countdown());
      // Only `m_timerInstance` is set, not `timerInstance`, so OnDestroy leaves the shared bars
      // standing for the next fight.
      m_timerInstance = *shared;
      shared->InitializeWithBoss(this);
      shared->Show();
      return;
    }
  }
  GameObject* made = Resources::Instantiate(timerPrefab, UIParent.Get());
  if (!made) return;
  timerShown = true;
  timerInstance = *made;
  if (UIParent) {
    RectTransform& rect = RectOf(*made);
    rect.SetAnchors(Vec2(0), Vec2(1));
    rect.SetOffsetMin(Vec2(0));
    rect.SetOffsetMax(Vec2(0));
    made->GetTransform().SetLocalScale(Vec3(1));
  }
  StartRoutine(Countdown());
  if (auto* widget = made->GetComponent<UIBossTimer>()) {
    m_timerInstance = *widget;
    widget->InitializeWithBoss(this);
    widget->Show();
  }
}

void BossScript::FadeBossTimer(float fadeTime) {
  if (m_timerInstance) m_timerInstance->Hide(fadeTime);
}

void BossScript::OnDestroy() {
  StopMusic();
  // A widget of its own stands apart from the fight's object and must go with it.
  if (timerInstance && !UIParent) Destroy(*timerInstance);
}

Routine BossScript::Countdown() {
  double last = Time::Now();
  while (true) {
    const double now = Time::Now();
    // Once the fight is won its clock stands where the win found it: the time bar stops with the fight, and a rush
    // carries on with the time that was left then.
    if (m_timerIsTicking && !Success) CurrentBossTimer -= static_cast<float>(now - last);
    // Moved on even while the timer is paused, so the paused seconds are not charged in one go on
    // resuming.
    last = now;
    OnBossTimer();
    onBossTimerTick();
    // Checked after the tick handlers, so a handler that wins the fight on the last tick still
    // prevents the loss.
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
  // Set at once, not after the delay: the clock stands still and EndBossFailure is refused while
  // the win waits to be announced.
  Success = true;
  Invoke({this, [this] { EndBossSuccess(); }}, delay);
}

void BossScript::EndBossFailure() {
  // A won fight cannot be lost any more.
  if (Success) return;
  StopAllRoutines();
  onBossFailure();
}

void BossScript::CleanUpBoss() {
  if (hasCleanedUp) return;
  hasCleanedUp = true;
  if (BossControllerNew::IsAlive()) BossControllerNew::Instance()->FinishBoss(*this);
  StopMusic();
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
  BossScriptInstance->_DebugTakeDamage();
  CheckForHealthEvents();
  if (BossScriptInstance->CurrentBossHealth <= 0 && !HasDeathBeenCalled) {
    HasDeathBeenCalled = true;
    DeathCallback();
  }
}

// Announces the new value but runs neither the threshold events nor the death callback.
void BossHealthHelper::SetBossHealth(int value) {
  if (!BossScriptInstance) return;
  BossScriptInstance->CurrentBossHealth = value;
  BossScriptInstance->OnBossHealthDamage();
}

void BossHealthHelper::IncrementBossHealth(int value) {
  if (!BossScriptInstance) return;
  BossScriptInstance->CurrentBossHealth += value;
  BossScriptInstance->OnBossHealthDamage();
  // Healing raises the remembered fraction, so an event can run again: from 0.4 up to 0.6 and then
  // down to 0.45, the boss passes an entry at 0.5 a second time.
  CheckForHealthEvents();
}

void BossHealthHelper::HitBossThruInvuln(int value) {
  if (!BossScriptInstance) return;
  BossScript& fight = *BossScriptInstance;
  fight.CurrentBossHealth -= value;
  OnHitCallback();
  fight.OnBossHealthDamage();
  if (fight.CurrentBossHealth < 1) DeathCallback();
  if (AlwaysCheckHealthEvents) {
    CheckForHealthEvents();
  } else {
    // Moves the memory past the entries this hit crossed without running them: after a drop from
    // 1.0 to 0.4, an entry at 0.5 stays silent unless the boss first heals back to it.
    m_LastHealthThreshold = static_cast<float>(fight.CurrentBossHealth) / static_cast<float>(fight.TotalBossHealth);
  }
}

void BossHealthHelper::CheckForHealthEvents() {
  if (!BossScriptInstance) return;
  const BossScript& fight = *BossScriptInstance;
  const float fraction = static_cast<float>(fight.CurrentBossHealth) / static_cast<float>(fight.TotalBossHealth);
  CheckPercentEvents(HealthEvents, fraction, m_LastHealthThreshold);
}

void CheckPercentEvents(std::vector<BossPercentEvent>& events, float fraction, float& lastThreshold) {
  const float last = lastThreshold;
  for (BossPercentEvent& entry : events) {
    const bool onIt =
        std::fabs(fraction - entry.percent) <= 1e-6f * std::max(std::fabs(fraction), std::fabs(entry.percent));
    // An entry runs when the fraction lands on it or drops past it. From 0.6 to 0.5 an entry at
    // 0.5 runs by landing; from 0.5 to 0.4 it does not run again, as 0.5 < 0.5 is false. A drop
    // from 0.9 to 0.2 runs the entries between in list order.
    if (onIt || (fraction < entry.percent && entry.percent < last)) entry.event();
  }
  lastThreshold = fraction;
}

void BossInvulnerableHelper::RegisterHit() {
  CurrentHits += 1;
  if (CurrentHits >= HitsRequiredToMakeVulnerable) OnVulnerableCallback();
}

void BossInvulnerableHelper::SetInvulnerableState(bool value) {
  if (BossHealthInstance) BossHealthInstance->IsInvulnerable = value;
  if (!value) OnVulnerableCallback();
}

void BossTimerHelper::CheckTimerValue() {
  if (!BossScriptInstance) return;
  const BossScript& fight = *BossScriptInstance;
  // In a rush the total is 60 whatever the fight started with, so an entry at 0.5 means 30 seconds
  // left.
  CheckPercentEvents(TimerEvents, fight.CurrentBossTimer / fight.TotalBossTimer, m_LastTimerThreshold);
}
