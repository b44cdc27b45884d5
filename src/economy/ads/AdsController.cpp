/*
 * Runs one rewarded advert at a time, from the request through the service's Opened and Ended
 * callbacks to the game's own. The pending request lives in current, and showing blocks a second
 * one. Failures, whether before or during the advert, go through Fail.
 */
#include "economy/ads/AdsController.h"

#include "engine/core/Log.h"
#include "game/GameLogic.h"
#include "game/RecordsController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"

bool AdsController::IsAdReady(AdPlacements placement) const {
  return enableAds && AdService::IsInstalled() && AdService::Get().IsReady(std::string(EnumName(placement)));
}

bool AdsController::IsShowing() const { return showing; }

void AdsController::ShowAdForPlacement(AdPlacements placement, Callback<> reward, Callback<> release,
                                       Callback<> started) {
  // A request made while an advert is up is dropped whole: none of its callbacks runs, not even
  // release.
  if (showing) return;
  // Stored before the service is called, because Opened and Fail take their callbacks from here.
  current = {placement, std::move(reward), std::move(release), std::move(started)};
  if (!IsAdReady(placement)) {
    Fail();
    return;
  }
  showing = AdService::Get().Show(std::string(EnumName(placement)), {this, &AdsController::Opened},
                                  {this, &AdsController::Ended});
  if (!showing) Fail();
}

void AdsController::CloseEarly() {
  if (showing) AdService::Get().Close();
}

void AdsController::Opened() {
  if (auto manager = UIScreenManager::Instance()) manager->Show(CardScreen);
  AdOpenedEvent();
  current.started();
}

void AdsController::Ended(AdService::Outcome outcome) {
  // Cleared before any callback or event, so that one of them may ask for the next advert.
  showing = false;
  if (auto manager = UIScreenManager::Instance()) {
    if (UIScreen* card = manager->GetActiveScreen(CardScreen)) card->RemoveSelf();
  }
  // Moved out first, since a reward callback that starts another advert overwrites current.
  const Request ended = std::move(current);
  current = {};
  // An advert may have turned the screen, and may yet do so as it goes.
  if (outcome != AdService::Outcome::Failed) GameLogic::MultiPassScreenOrientationCheck();
  switch (outcome) {
    case AdService::Outcome::Watched:
      Log::Info("ads: {} paid out", EnumName(ended.placement));
      PlexaAnalyticsEvent::LogRewardedAdImpression(std::string(EnumName(ended.placement)), "", "");
      RecordsController::IncrementRecord(Record::AdViews);
      AdCompletedEvent(ended.placement);
      ended.reward();
      AdClosedEvent();
      ended.release();
      return;
    case AdService::Outcome::Closed:
      AdClosedEvent();
      ended.release();
      return;
    case AdService::Outcome::Failed:
      // Fail takes its request from current, so it is put back for the release callback to run.
      current = ended;
      Fail();
      return;
  }
}

void AdsController::Fail() {
  const Request failed = std::move(current);
  current = {};
  UISimplePopup::CreatePopup("UI_POPUP/AD_ERROR_TITLE", "UI_POPUP/AD_ERROR_UNABLE_TO_FETCH", true);
  AdFailedEvent();
  failed.release();
}
