#pragma once

#include "ui/UIScreenManager.h"

/// The featured-pickaxe offer: the pickaxe, how long the offer still runs, and the runic price of the pickaxe chest
/// that holds it. It closes itself when the offer ends or has been bought.
class UIPickaxeFeaturePopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIPickaxeFeaturePopup";

  /// Opens the popup while an offer is on sale; nothing otherwise.
  static void ShowOffer();

  /// Asks before paying, then buys the chest.
  void BuyClicked();

 protected:
  void Update() override;

 private:
  static void Bought();
};

/// Builds "UIPickaxeFeaturePopup".
void BuildPickaxeFeaturePopup(GameObject& root);
