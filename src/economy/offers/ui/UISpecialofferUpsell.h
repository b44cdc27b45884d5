#pragma once

#include "ui/UIScreenManager.h"

/// The popup that puts the generic special offer in front of the player: what it holds and its buy button. It
/// closes once the offer has been bought.
class UISpecialofferUpsell : public UIScreen {
 public:
  static inline const std::string ScreenName = "UISpecialofferUpsell";

  /// Opens the popup while the generic offer is on sale; with no such offer, or once it was bought, nothing.
  static void ShowOffer();

  void BuyClicked();

 protected:
  void Update() override;
};

/// Builds "UISpecialofferUpsell".
void BuildSpecialofferUpsell(GameObject& root);
