/*
 * Holds one product between a cancelled purchase and the player's answer, and starts that purchase
 * again on a yes.
 */
#include "economy/store/ui/UIPurchaseRetryPopup.h"

#include "ui/kit/Framed.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

void UIPurchaseRetryPopup::SetupRetry(IAP iapType) { retry = iapType; }

void UIPurchaseRetryPopup::RetryClicked() {
  // The product is copied out and cleared before the popup goes, so a second tap finds nothing to
  // buy and the purchase no longer depends on this popup.
  const std::optional<IAP> product = retry;
  retry.reset();
  Remove();
  // The store goes back to the root view itself before it asks again.
  if (product) IAPController::Instance()->Purchase(*product);
}

void UIPurchaseRetryPopup::LaterClicked() {
  retry.reset();
  Remove();
}

void BuildPurchaseRetryPopup(GameObject& root) {
  auto& popup = kit::Popup<UIPurchaseRetryPopup>(root, "STORE/RetryTitle");
  auto body = kit::Column(popup.Body());
  body.Body("STORE/RetryBody", Tone::Text);
  auto buttons = body.Row();
  buttons.Button("STORE/RetryLater", {popup, &UIPurchaseRetryPopup::LaterClicked}, Tone::Card)
      .Object()
      .SetName("Later");
  buttons.Button("STORE/Retry", {popup, &UIPurchaseRetryPopup::RetryClicked}).Object().SetName("Retry");
}
