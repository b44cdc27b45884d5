#include "economy/store/IAPController.h"

#include <gtest/gtest.h>

#include "economy/EconomyFeature.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/store/ui/UISpendRunicPopup.h"
#include "economy/store/ui/UIStoreScreen.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "game/GameBalance.h"
#include "save/SaveData.h"
#include "services/store/LocalPurchaseService.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/ScreenTemplates.h"
#include "ui/UISimplePopup.h"
#include "ui/hud/UIHUDController.h"

namespace {

/// The free local store behind the controller, with the real screens.
class StoreTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens();
    RegisterEconomyTemplates();
    auto service = std::make_unique<LocalPurchaseService>();
    local = service.get();
    PurchaseService::Install(std::move(service));
  }

  static IAPController& Store() { return *IAPController::Instance(); }
  static UIScreen* Shown(const std::string& name) { return UIScreenManager::Instance()->GetActiveScreen(name); }
  static UISimplePopup& Popup() {
    auto* popup = dynamic_cast<UISimplePopup*>(Shown(UISimplePopup::DefaultScreen));
    if (!popup) throw std::runtime_error("no popup is up");
    return *popup;
  }

  LocalPurchaseService* local = nullptr;
};

TEST_F(StoreTest, APackIsPaidOnceThoughItsButtonIsTappedTwice) {
  const int32_t pack = GameBalance::gameBalance().RunicCount_Med;
  Store().Purchase(IAP::RunicMed);
  Store().Purchase(IAP::RunicMed);
  EXPECT_NE(Shown(IAPController::PurchasePopup), nullptr);
  Frames::Run(3);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), pack);
  EXPECT_EQ(Shown(IAPController::PurchasePopup), nullptr);
  EXPECT_FALSE(Store().IsPurchasing());
}

TEST_F(StoreTest, AFailedPurchasePaysNothingAndSaysSo) {
  local->SetFaults({.failWith = static_cast<int>(PurchaseFailure::Declined)});
  Store().Purchase(IAP::RunicSmall);
  Frames::Run(3);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 0);
  EXPECT_EQ(Popup().titleText().Text(), Terms::Get("STORE/FailedTitle"));
  EXPECT_FALSE(Store().IsPurchasing());
}

TEST_F(StoreTest, APurchaseTheStoreHoldsForHalfAMinuteIsSaidToBePendingAndStillPaidWhenItSettles) {
  local->SetFaults({.lagSeconds = 45});
  Store().Purchase(IAP::RunicSmall);
  const auto status = [] {
    UIScreen* popup = Shown(IAPController::PurchasePopup);
    if (!popup) return std::string("(no popup)");
    for (const Label* label : popup->Object().GetComponentsInChildren<Label>(true)) {
      if (label->Object().Name() == IAPController::PurchaseStatusName) return label->Text();
    }
    return std::string("(no status)");
  };
  Frames::RunFor(29);
  EXPECT_EQ(status(), Terms::Get("STORE/PurchasingBody"));
  Frames::RunFor(2);
  EXPECT_EQ(status(), Terms::Get("STORE/PurchaseStillPending"));
  Frames::RunFor(5);
  EXPECT_EQ(Shown(IAPController::PurchasePopup), nullptr) << "the notice lets the player go on";
  EXPECT_TRUE(Store().IsPurchasing());
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 0);
  Frames::RunFor(10);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), GameBalance::gameBalance().RunicCount_Small);
  EXPECT_FALSE(Store().IsPurchasing());
}

TEST_F(StoreTest, TheBuyMorePopupOffersTheSmallestPackThatCoversTheShortfall) {
  const GameBalance& balance = GameBalance::gameBalance();
  struct Case {
    int32_t held;
    int32_t cost;
    int32_t offered;
  };
  const Case cases[] = {
      {0, 1, balance.RunicCount_Small},
      {50, balance.RunicCount_Small + 50, balance.RunicCount_Small},
      {50, balance.RunicCount_Small + 51, balance.RunicCount_Med},
      {0, balance.RunicCount_XXLarge * 3, balance.RunicCount_XXLarge},
  };
  for (const Case& c : cases) {
    RunicDust::SetBalance(c.held);
    UISpendRunicPopup::CreateBuyMorePopup(c.cost, false);
    EXPECT_EQ(Popup().OkButton().Object().GetComponentInChildren<Label>(true)->Text(),
              Terms::Get("STORE/BuyPack", {{"NUM", std::to_string(c.offered)}}))
        << c.held << " held, " << c.cost << " needed";
    Popup().OnCancelButton();
    Frames::Step();
  }
}

TEST_F(StoreTest, ASpendConfirmationPaysOnceAndOffersMoreWhenShort) {
  RunicDust::SetBalance(30);
  int bought = 0;
  UISpendRunicPopup::CreateModal("STORE/PurchasingTitle", "STORE/PurchasingBody", 20,
                                 Callback<>::Unowned([&] { ++bought; }), "test");
  UISimplePopup& popup = Popup();
  popup.OnOkayButton();
  popup.OnOkayButton();
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 10);

  Frames::Step();
  UISpendRunicPopup::CreateModal("STORE/PurchasingTitle", "STORE/PurchasingBody", 20,
                                 Callback<>::Unowned([&] { ++bought; }), "test");
  Popup().OnOkayButton();
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 10);
  EXPECT_EQ(Popup().titleText().Text(), Terms::Get("UI_POPUP/NOT_ENOUGH_RUNIC_TITLE"));
}

TEST_F(StoreTest, TheFreeGiftIsTakenOnce) {
  UIScreenManager::Instance()->Show("UIStoreScreen");
  auto* store = dynamic_cast<UIStoreScreen*>(Shown("UIStoreScreen"));
  ASSERT_NE(store, nullptr);
  store->ClaimFreeRunic();
  store->ClaimFreeRunic();
  Frames::Step();
  EXPECT_EQ(RunicDust::Instance()->GetCount(), GameBalance::gameBalance().RunicCount_Free);
  EXPECT_FALSE(store->FreeRunicButton->Object().ActiveSelf());
  // The ability bar stays up beside this page, so the page must draw over it rather than under it.
  EXPECT_GT(store->CanvasLayer(), UIHUDController::CanvasOrder);
}

}  // namespace
