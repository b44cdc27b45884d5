#pragma once

#include "ui/UIScreenManager.h"

/// The popup that puts the generic special offer in front of the player: what it holds and its buy button. It
/// closes once the offer has been bought.
class UISpecialofferUpsell : public UIScreen {
 public:
  static inline const std::string ScreenName = "UISpecialofferUpsell";

  /// Puts the offer forward unasked: opens the popup while the generic offer is on sale and the store can sell it.
  /// With no such offer, once it was bought, or where nothing is sold (the store's own rows say so), nothing.
  static void ShowOffer();

  void BuyClicked();

 protected:
  void Update() override;
};

/// Builds "UISpecialofferUpsell".
void BuildSpecialofferUpsell(GameObject& root);
