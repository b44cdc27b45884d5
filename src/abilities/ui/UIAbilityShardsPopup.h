#pragma once

#include <string>
#include <vector>

#include "ui/UIScreenManager.h"

class Ability;
class Image;
class Label;
class UIBarFill;
class UIAbilityInfoPopup;
class UIAbilityShardsPopup;
class UIPickCost;
class UIRunicCost;

namespace kit {
class Bar;
}  // namespace kit

/// One bundle of the card shop: a picks price and a runic price for `quantityToBuy` cards. Covered, and deaf to
/// taps, while the bundle cannot be bought.
class UIAbilityShardPurchase : public Component {
 public:
  Ref<UIPickCost> _uiPickCost;
  Ref<UIRunicCost> _uiRunicCost;
  Ref<Label> buyAmountParams;
  Ref<GameObject> unavailableToPurchaseGameObject;
  Ref<UIAbilityShardsPopup> parent;
  bool disablePurchases = false;

  int32_t quantityToBuy() const { return _quantityToBuy; }
  void SetQuantityToBuy(int32_t quantity) { _quantityToBuy = quantity; }
  double PicksCost() const { return picksCost; }
  int32_t RunicCost() const { return runicCost; }

  void UpdateState(UIAbilityShardsPopup& owner);
  void SetDisabledState(bool state);
  void SetPicksCost(double cost);
  void SetRunicCost(int32_t cost);
  void WhenPicksButton();
  void WhenRunicButton();

 private:
  int32_t _quantityToBuy = 1;
  double picksCost = 0;
  int32_t runicCost = 0;
};

/// The card shop of one ability, opened from its info popup: the cards toward the next level, how many are still for
/// sale at this level, and a few bundles for picks or runic dust. Each purchase refreshes the info popup below.
class UIAbilityShardsPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIAbilityShardsPopup";
  /// The bundles the shop offers, smallest first.
  static constexpr int32_t BUNDLE_SIZES[] = {1, 5, 10};
  /// Runic dust asked for the first bundle; each further bundle asks this much more.
  static constexpr int32_t RUNIC_STEP = 5;
  /// Flying cards shown for one purchase at most.
  static constexpr int32_t MAX_FLYING_CARDS = 10;

  Ref<Image> abilityImage;
  Ref<UIBarFill> fillbarImage;
  Ref<Label> shardsLeftToPurchase;
  Ref<UIAbilityInfoPopup> uiAbilityInfoPopupParent;
  std::vector<Ref<UIAbilityShardPurchase>> uiAbilityShardPurchases;
  Ref<GameObject> maxedOutGameObject, amountShardsLeftGameObject;
  Ref<Ability> ability;

  void Setup(Ability& target, UIAbilityInfoPopup* infoPopup);
  void UpdateStats();
  void WhenAttemptPurchaseWithPicks(UIAbilityShardPurchase& option);
  void WhenAttemptPurchaseWithRunic(UIAbilityShardPurchase& option);
  /// Adds the cards (the bought count at this level never passes what is for sale) and shows them fly in.
  void WhenPurchase(int32_t amount);
  /// Cards flown by the last purchase.
  int32_t FlyingCards() const { return flyingCards; }

  static void Build(GameObject& root);

 private:
  void FlyCard();

  int32_t flyingCards = 0;
};
