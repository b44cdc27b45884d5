/*
 * Opens the drill's card shop by calling the same button handlers a player's taps would, then
 * checks the card count, the bought count in the save, and the picks and runic dust spent.
 * OpenShop fixes how many cards are left before any screen is shown, then goes from the hero menu
 * through the info popup to the shop; each test starts from it with 7 left. `drill` is null until
 * OpenShop has run, so a test must call it before touching the drill.
 */
#include <gtest/gtest.h>

#include "abilities/AbilitySaveData.h"
#include "abilities/ui/UIAbilityButtonv3.h"
#include "abilities/ui/UIAbilityInfoPopup.h"
#include "abilities/ui/UIAbilityShardsPopup.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "game/GameData.h"
#include "tests/abilities/ui/AbilityScreenFixture.h"
#include "ui/UISimplePopup.h"

namespace {

class UIAbilityShardsPopupTest : public AbilityScreenFixture {
 protected:
  /// The drill's card shop, opened from its info popup in the hero menu, with `left` cards still for sale.
  UIAbilityShardsPopup& OpenShop(int32_t left) {
    BuildBar();
    drill = &Unlocked(Config().drillAbility);
    const int32_t forSale = drill->AmountOfShardsToPurchaseTotalForLevel();
    // `left` must not exceed the cards for sale, or the bought count set below would be negative.
    EXPECT_GE(forSale, left);
    drill->Save().shardsPurchased = forSale - left;
    UIScreenManager::Instance()->Show("PlayerEquipMenu");
    Frames::Run(3);
    GameObject::FindAnywhere("Ability-" + drill->Entity().id)->GetComponent<UIAbilityButtonv3>()->OnButtonClick();
    UIScreenManager::Instance()->GetActiveScreen<UIAbilityInfoPopup>()->WhenAbilityShardPurchasePopup();
    auto* shop = UIScreenManager::Instance()->GetActiveScreen<UIAbilityShardsPopup>();
    EXPECT_NE(shop, nullptr);
    return *shop;
  }
  static UIAbilityShardPurchase& Bundle(UIAbilityShardsPopup& shop, size_t index) {
    return *shop.uiAbilityShardPurchases.at(index);
  }

  Ability* drill = nullptr;
};

TEST_F(UIAbilityShardsPopupTest, BundlesLargerThanWhatIsLeftAreCoveredAndRunicPricesStepByFive) {
  UIAbilityShardsPopup& shop = OpenShop(7);
  ASSERT_EQ(shop.uiAbilityShardPurchases.size(), 3u);
  // With 7 left the first two bundles stay open and the third is covered; the second holds 5
  // cards, as the next test's purchase shows.
  EXPECT_FALSE(Bundle(shop, 0).disablePurchases);
  EXPECT_EQ(Bundle(shop, 0).RunicCost(), 5);
  EXPECT_FALSE(Bundle(shop, 1).disablePurchases);
  EXPECT_EQ(Bundle(shop, 1).RunicCost(), 10);
  EXPECT_TRUE(Bundle(shop, 2).disablePurchases);
  EXPECT_TRUE(Bundle(shop, 2).unavailableToPurchaseGameObject->ActiveSelf());

  // A covered bundle takes no taps, even with picks to spare.
  GameData::Instance()->EarnPicks(1e12);
  const int32_t cards = drill->Quantity();
  Bundle(shop, 2).WhenPicksButton();
  EXPECT_EQ(drill->Quantity(), cards);
}

TEST_F(UIAbilityShardsPopupTest, PicksBuyCardsOnlyWhenTheyCoverThePriceAndTheBoughtCountStopsAtWhatIsForSale) {
  UIAbilityShardsPopup& shop = OpenShop(7);
  const int32_t cards = drill->Quantity();
  const double price = Bundle(shop, 1).PicksCost();
  // The first tap below has to fail for want of picks, which a price of zero would not show.
  ASSERT_GT(price, 0);
  Bundle(shop, 1).WhenPicksButton();
  EXPECT_EQ(drill->Quantity(), cards);

  GameData::Instance()->EarnPicks(price);
  Bundle(shop, 1).WhenPicksButton();
  EXPECT_EQ(drill->Quantity(), cards + 5);
  EXPECT_NEAR(GameData::Instance()->currentPicks(), 0, 1e-6);
  EXPECT_EQ(drill->AmountOfShardsToPurchaseLeft(), 2);

  // A gift larger than what is left never pushes the bought count past the level's total.
  shop.WhenPurchase(25);
  EXPECT_EQ(shop.FlyingCards(), UIAbilityShardsPopup::MAX_FLYING_CARDS);
  // The bundle's 5 and the gift's 25 make 30: the drill gets the whole gift, while the bought
  // count rises only by the 2 that were left.
  EXPECT_EQ(drill->Quantity(), cards + 30);
  EXPECT_EQ(drill->Save().shardsPurchased, drill->AmountOfShardsToPurchaseTotalForLevel());
  EXPECT_TRUE(shop.maxedOutGameObject->ActiveSelf());
  EXPECT_FALSE(Bundle(shop, 0).Object().ActiveSelf());
}

TEST_F(UIAbilityShardsPopupTest, RunicDustBuysCardsAfterAYesAndTooLittleAsksNothing) {
  UIAbilityShardsPopup& shop = OpenShop(7);
  const int32_t cards = drill->Quantity();
  // Looks the popup up afresh at each call; the cast gives null when another kind of screen is
  // found.
  const auto popup = [] {
    return dynamic_cast<UISimplePopup*>(UIScreenManager::Instance()->GetActiveScreen(UISimplePopup::DefaultScreen));
  };
  Bundle(shop, 0).WhenRunicButton();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(drill->Quantity(), cards);

  RunicDust::Instance()->Award(12, RunicRewardOrigins::FreeChest);
  Bundle(shop, 0).WhenRunicButton();
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(drill->Quantity(), cards) << "nothing before the yes";
  popup()->OnOkayButton();
  EXPECT_EQ(drill->Quantity(), cards + Bundle(shop, 0).quantityToBuy());
  // 12 dust less the first bundle's price of 5 leaves 7.
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 7);
}

}  // namespace
