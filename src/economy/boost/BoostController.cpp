/*
 * Keeps the seconds left of the advert boost in the save and the picks-per-second stat in step
 * with them. Adverts, the one-second timer and time away all change the seconds through
 * SetSeconds, which updates the stat and raises the event only when the boost starts or ends.
 */
#include "economy/boost/BoostController.h"

#include <algorithm>
#include <cmath>

#include "economy/ads/AdsController.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "foundation/TimerController.h"
#include "game/GameBalance.h"
#include "game/StatController.h"
#include "save/SaveData.h"

namespace {

constexpr const char* TIMER = "AdBoost";

}  // namespace

int32_t BoostController::SecondsRemaining() { return std::max(0, SaveData::Instance().boostSecondsRemaining); }

int32_t BoostController::MaxSeconds() {
  const GameBalance& balance = GameBalance::gameBalance();
  return balance.AdBoostRewardSeconds * balance.AdBoostMaxLevel;
}

bool BoostController::CanAddBoost() {
  return SecondsRemaining() + GameBalance::gameBalance().AdBoostRewardSeconds <= MaxSeconds();
}

void BoostController::AddBoost() {
  const bool wasActive = IsActive();
  SetSeconds(std::min(MaxSeconds(), SecondsRemaining() + GameBalance::gameBalance().AdBoostRewardSeconds));
  // SetSeconds stays silent while the boost keeps running, so growth is announced here; a fresh
  // start was already announced there.
  if (wasActive) OnBoostChanged();
}

void BoostController::WatchAdForBoost() {
  if (!CanAddBoost()) return;
  AdsController::Instance()->ShowAdForPlacement(AdPlacements::AdBoost, Callback<>::Unowned([] { AddBoost(); }));
}

void BoostController::UpdateTimerFromResume(double lastResume) {
  const double away = Clock::UnbiasedUtc() - lastResume;
  // Cleared before the early return, so an earlier absence is not counted again.
  secondsRunWhileAway = 0;
  if (away <= 0 || SecondsRemaining() == 0) return;
  const int64_t before = SecondsRemaining();
  // With 100 seconds left, 30.7 away takes 30 and leaves 70; 500 away takes just the 100 that were
  // left.
  SetSeconds(std::max<int64_t>(0, before - Saturate<int64_t>(std::floor(away))));
  secondsRunWhileAway = static_cast<int32_t>(before - SecondsRemaining());
}

void BoostController::Start() {
  // A boost loaded from the save crosses no start, so its stat must be set here.
  ApplyStat();
  TimerController::AddStartTimer(TIMER, 0, 1, false, {this, &BoostController::Tick});
}

void BoostController::Tick() {
  if (SecondsRemaining() > 0) SetSeconds(SecondsRemaining() - 1);
}

void BoostController::SetSeconds(int32_t seconds) {
  const bool wasActive = IsActive();
  SaveData::Instance().boostSecondsRemaining = std::max(0, seconds);
  if (wasActive == IsActive()) return;
  ApplyStat();
  // The countdown itself is no news: only a start or the end is.
  OnBoostChanged();
}

void BoostController::ApplyStat() {
  StatController::UpdatePlayerStat(Stat::TempPPSBoostPercent, StatOrigin, IsActive() ? BoostPercent : 0, true);
}
