#pragma once

#include <string>

#include "ui/legacy/PopupView.h"

enum class IAP : int32_t;
enum class PurchaseFailure;

/// Says how a store purchase stands while the store works on it: dots while it waits, then the outcome, which stays
/// a moment before the view goes. A purchase the player cancelled is offered again.
class PurchasePopup : public PopupView, public std::enable_shared_from_this<PurchasePopup> {
 public:
  enum class PurchasePopupStates { Waiting = 0, Success = 1, Failed = 2, ShowRetry = 3, FailedNetwork = 4, Other = 5 };

  /// Seconds an outcome stays readable before the view goes.
  static constexpr double OUTCOME_SECONDS = 1.5;
  static constexpr double NOTICE_SECONDS = 4;
  /// GUI passes between two steps of the waiting dots.
  static constexpr int DOT_PASSES = 26;

  explicit PurchasePopup(IAP iap);

  void SignalState(PurchasePopupStates state);
  void SignalFailure(PurchaseFailure reason);

  IAP Product() const { return iap; }
  PurchasePopupStates State() const { return currentWindowState; }
  const std::string& StatusText() const { return statusText; }
  const std::string& Dots() const { return dots; }

  void DrawView() override;

  TweenRect backgroundRect, titleRect, statusRect;

 private:
  /// Completes the view after `seconds`, from the game's own clock, so the step runs even once the view is gone.
  void CompleteAfter(double seconds);
  void ShowNotice(const std::string& term, double seconds);
  /// Shows the retry screen with this product.
  void OfferRetry() const;

  IAP iap;
  PurchasePopupStates currentWindowState = PurchasePopupStates::Waiting;
  std::string title, statusText = "...", dots = ".";
  int dotPasses = 0;
  TextStyle titleStyle, statusStyle, dotsStyle;
};
