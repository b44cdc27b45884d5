#pragma once

#include <optional>

#include "economy/store/IAPController.h"
#include "ui/UIScreenManager.h"

/// "RetryPurchasePopup": offers a purchase the player cancelled once more, or lets it go.
class UIPurchaseRetryPopup : public UIScreen {
 public:
  static inline const std::string PrefabName = "RetryPurchasePopup";

  /// The product that "Try again" buys.
  void SetupRetry(IAP iapType);
  std::optional<IAP> Retrying() const { return retry; }

  void RetryClicked();
  void LaterClicked();

 private:
  std::optional<IAP> retry;
};

/// Builds "RetryPurchasePopup".
void BuildPurchaseRetryPopup(GameObject& root);
