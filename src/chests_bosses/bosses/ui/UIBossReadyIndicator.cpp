/*
 * Both widgets follow events instead of polling: each subscribes as it starts, redraws from the
 * current state in its handler and unsubscribes when destroyed, checking that the singleton is
 * alive before touching it. The ready widget subscribes a frame late, while the timer subscribes
 * at once and draws itself without waiting for the first event.
 */
#include "chests_bosses/bosses/ui/UIBossReadyIndicator.h"

#include <fmt/format.h>

#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "save/SaveData.h"

void UIBossReadyIndicator::Start() { StartRoutine(Listen()); }

Routine UIBossReadyIndicator::Listen() {
  // A frame later, so that the controller stands.
  co_await Wait::NextFrame();
  if (BossControllerNew::IsAlive())
    BossControllerNew::Instance()->OnBossReady += {this, &UIBossReadyIndicator::UpdateView};
  hasInit = true;
}

void UIBossReadyIndicator::OnEnable() {
  // An enable that comes before Listen has finished is passed over, so the object is left as it
  // was built.
  if (hasInit) UpdateView();
}

void UIBossReadyIndicator::OnDestroy() {
  if (BossControllerNew::IsAlive())
    BossControllerNew::Instance()->OnBossReady -= {this, &UIBossReadyIndicator::UpdateView};
}

void UIBossReadyIndicator::UpdateView() {
  if (!targetGameObject) return;
  targetGameObject->SetActive(BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossIsReady());
}

void UIBossRushTimer::Start() {
  if (GameData::IsAlive()) GameData::Instance()->OnTimerEvent += {this, &UIBossRushTimer::UpdateTimer};
  UpdateTimer();
}

void UIBossRushTimer::OnDestroy() {
  if (GameData::IsAlive()) GameData::Instance()->OnTimerEvent -= {this, &UIBossRushTimer::UpdateTimer};
}

void UIBossRushTimer::UpdateTimer() {
  const int32_t left = SaveData::Instance().bossRushTimer;
  if (timerRoot) timerRoot->SetActive(left > 0);
  if (left > 0 && timerText) timerText->SetText(GetTimeCountdownString());
}

std::string UIBossRushTimer::GetTimeCountdownString() {
  // A time of day: the hours wrap at a day.
  const int32_t left = std::max(0, SaveData::Instance().bossRushTimer);
  // 3725 seconds reads 01:02:05, and 90061, more than a day, reads 01:01:01.
  return fmt::format("{:02}:{:02}:{:02}", left / 3600 % 24, left / 60 % 60, left % 60);
}
