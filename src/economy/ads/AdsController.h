#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"
#include "engine/data/Enum.h"
#include "foundation/SingletonBehaviour.h"
#include "services/ads/AdService.h"

/// Where in the game a rewarded advert is offered. The numbers are reported and never change.
ENUM(AdPlacements, int32_t, AdBoost = 0, RunicMachine = 1, DiscoveryWheel = 2, ChestTimerReduction = 3,
     ChestIncreaser = 4, FurnaceBoost = 5, EggPlacement = 6, DoubleCoinLucky = 7, VororeExtra = 8,
     ReturnRewardDoubler = 9, BossRushTimer = 11, BossRushContinue = 12)

/// Shows rewarded adverts through the advert service, one at a time, and tells the game how each ended.
///
/// An advert that is shown always ends: watched (`AdCompletedEvent`, then `AdClosedEvent`), closed early
/// (`AdClosedEvent` alone) or failed (an error popup, then `AdFailedEvent`). Screens that block taps while an
/// advert runs lift the block on closed and on failed.
///
///     AdsController::Instance()->ShowAdForPlacement(AdPlacements::AdBoost, {this, &Boost::Paid}, {this,
///     &Boost::Unblock});
class AdsController : public SingletonBehaviour<AdsController> {
 public:
  /// Raised when an advert was watched to the end, with its placement; its reward is earned.
  static inline Event<AdPlacements> AdCompletedEvent;
  static inline Event<> AdOpenedEvent;
  static inline Event<> AdClosedEvent;
  /// Raised after the error popup, when no advert could be shown or it broke off.
  static inline Event<> AdFailedEvent;

  /// Off once the player deleted their account: from then on no advert is ready until the game is started again.
  static inline bool enableAds = true;

  /// The screen that stands for the advert while it runs, when the service draws none of its own.
  static inline const std::string CardScreen = "UIAdCard";

  bool IsAdReady(AdPlacements placement) const;
  /// An advert is up.
  bool IsShowing() const;
  /// Shows an advert unless one is showing already. `reward` runs when it was watched, `release` once it has ended in
  /// any way (so also after a failure), `started` when it is up.
  void ShowAdForPlacement(AdPlacements placement, Callback<> reward = nullptr, Callback<> release = nullptr,
                          Callback<> started = nullptr);
  /// The card's close button: ends the advert early, without the reward.
  void CloseEarly();

 private:
  struct Request {
    AdPlacements placement = AdPlacements::AdBoost;
    Callback<> reward;
    Callback<> release;
    Callback<> started;
  };

  void Opened();
  void Ended(AdService::Outcome outcome);
  void Fail();

  Request current;
  bool showing = false;
};
