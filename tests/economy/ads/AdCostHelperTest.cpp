/*
 * Drives an advert-priced button through a local advert service: an advert watched to its end
 * raises the shown count, and at three the helper fires its callback and counts from zero again.
 * The fixture sets the cost and callback before UpdateAdCost writes the first text. Watch presses
 * the button that the label sits in, so the tests enter where a tap would.
 */
#include <gtest/gtest.h>

#include "economy/EconomyFeature.h"
#include "economy/RewardData.h"
#include "economy/ads/AdCostHelper.h"
#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "save/SaveData.h"
#include "services/ads/LocalAdService.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"

namespace {

class AdCostTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens();
    RegisterEconomyTemplates();
    AdService::Install(std::make_unique<LocalAdService>());
    GameObject& root = GameObject::Create("Root");
    kit::PriceButton& button = kit::Column(root).PriceButton("", nullptr);
    helper = &AdCostHelper::On(button);
    helper->AdCostId = "teamReset";
    helper->BaseAdCost = 3;
    helper->OnAllAdsWatched += Callback<>::Unowned([this] { ++paid; });
    helper->UpdateAdCost();
    amount = &button.Amount();
  }

  /// Taps the price and sits through the advert, or closes it early.
  void Watch(bool toTheEnd = true) {
    amount->Object().GetComponentInParent<kit::PriceButton>()->GetButton().Press();
    Frames::Step();
    // The card is looked up after the step that follows the press. The run below outlasts the
    // whole advert, so a reward arriving late would still be noticed.
    if (!toTheEnd) UIScreenManager::Instance()->GetActiveScreen(AdsController::CardScreen)->Remove();
    Frames::RunFor(LocalAdService::Length + 1);
  }

  AdCostHelper* helper = nullptr;
  Label* amount = nullptr;
  int paid = 0;
};

TEST_F(AdCostTest, EveryWatchedAdvertCountsTowardThePriceWhichPaysOnceAndStartsAgain) {
  EXPECT_EQ(amount->Text(), "0 / 3");
  Watch();
  Watch(false);
  EXPECT_EQ(amount->Text(), "1 / 3") << "an advert closed early counts for nothing";
  EXPECT_EQ(SaveData::Instance().adCostItemsWatched.at(0).AdsWatched, 1) << "the count is kept in the save";
  Watch();
  EXPECT_EQ(paid, 0);
  // The third full view: 1 + 1 + 1 reaches BaseAdCost, the early close having added nothing.
  Watch();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(amount->Text(), "0 / 3");
  EXPECT_EQ(helper->AdsWatched(), 0);
  EXPECT_EQ(SaveData::Instance().adCostItemsWatched.size(), 1u);
}

}  // namespace
