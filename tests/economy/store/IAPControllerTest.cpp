/*
 * Runs the purchase flow from a buy call, through a local store whose faults and delays the tests
 * set, to the balance, save, records and popups that follow. Outcomes arrive as frames are run, so
 * a test acts, lets frames or seconds pass, then reads what is up. Two popup systems are involved:
 * purchase progress and flyby messages are views of the legacy popup controller, while store pages
 * and questions are active UI screens. Several tests tap twice with no frame between to show that
 * a step pays once.
 */
#include <gtest/gtest.h>

#include "economy/EconomyFeature.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/store/IAPController.h"
#include "economy/store/ui/UIPurchaseRetryPopup.h"
#include "economy/store/ui/UISpendRunicPopup.h"
#include "economy/store/ui/UIStoreScreen.h"
#include "economy/subscription/EliteSubController.h"
#include "economy/subscription/ui/UISubscriptionPopup.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "game/GameBalance.h"
#include "game/RecordsController.h"
#include "save/SaveData.h"
#include "services/store/LocalPurchaseService.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/GUIUtil.h"
#include "ui/ScreenTemplates.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/hud/UIHUDController.h"
#include "ui/legacy/FlybyPopup.h"
#include "ui/legacy/LegacyGUI.h"
#include "ui/legacy/PopupViewController.h"

namespace {

/// The free local store behind the controller, with the real screens.
class StoreTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens();
    RegisterEconomyTemplates();
    auto service = std::make_unique<LocalPurchaseService>();
    // The pointer is taken before ownership moves to PurchaseService, so that tests can still set
    // faults on the store. It only borrows: a test that installs another service must not go
    // through it afterwards.
    local = service.get();
    PurchaseService::Install(std::move(service));
    LegacyGUI::RegisterTemplates();
    LegacyGUI::Build();
    Frames::Step();
  }

  static IAPController& Store() { return *IAPController::Instance(); }
  static UIScreen* Shown(const std::string& name) { return UIScreenManager::Instance()->GetActiveScreen(name); }
  /// The purchase view up now, if any.
  static PurchasePopup* Purchase() {
    // The cast gives null for a view of another kind as well as for no view, so a null here does
    // not prove that the legacy controller is empty.
    return dynamic_cast<PurchasePopup*>(ResourceManager::PopupViewController->CurrentView());
  }
  // Throws where Shown would return null, so a missing popup ends the test with a readable failure
  // instead of a null dereference. The reference belongs to the popup that is up at the moment of
  // the call; ask again after a popup has been replaced.
  static UISimplePopup& Popup() {
    auto* popup = dynamic_cast<UISimplePopup*>(Shown(UISimplePopup::DefaultScreen));
    if (!popup) throw std::runtime_error("no popup is up");
    return *popup;
  }

  LocalPurchaseService* local = nullptr;
};

TEST_F(StoreTest, APackIsPaidOnceThoughItsButtonIsTappedTwice) {
  const int32_t pack = GameBalance::gameBalance().RunicCount_Med;
  UIScreenManager::Instance()->Show("UIStoreScreen");
  Frames::Step();
  Store().Purchase(IAP::RunicMed);
  EXPECT_EQ(Shown("UIStoreScreen"), nullptr) << "the purchase is followed on the main view";
  // No frame has run since the first call, so that purchase is still open. The repeat must neither
  // put a second view in the queue nor lead to a second payment.
  Store().Purchase(IAP::RunicMed);
  ASSERT_NE(Purchase(), nullptr);
  EXPECT_EQ(ResourceManager::PopupViewController->QueuedCount(), 0u);
  Frames::Run(3);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), pack);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::IAPsPurchasedValid), 1) << "the save tells it holds a purchase";
  EXPECT_GT(SaveData::Instance().lastPurchaseDateUnix, 0);
  ASSERT_NE(Purchase(), nullptr) << "the outcome stays a moment";
  EXPECT_EQ(Purchase()->StatusText(), Terms::Get("UI_POPUP/NET_STATUS_SUCCESS"));
  EXPECT_FALSE(Store().IsPurchasing());
  // The tenth of a second carries the time past the limit, so the check does not fall on the very
  // moment of closing.
  Frames::RunFor(PurchasePopup::OUTCOME_SECONDS + 0.1);
  EXPECT_EQ(Purchase(), nullptr);
}

TEST_F(StoreTest, AFailedPurchasePaysNothingAndSaysWhy) {
  struct Case {
    PurchaseFailure failure;
    std::string term;
    double readable;
  };
  // Declined and unavailable carry a message to be read and stay for the longer-named notice time;
  // unknown failures and cancellations use the same time as a success.
  const Case cases[] = {
      {PurchaseFailure::Declined, "UI_POPUP/IAPSTATUS_DECLINED", PurchasePopup::NOTICE_SECONDS},
      {PurchaseFailure::Unavailable, "UI_POPUP/IAPSTATUS_UNAVILABLE", PurchasePopup::NOTICE_SECONDS},
      {PurchaseFailure::Unknown, "UI_POPUP/IAPSTATUS_FAILED", PurchasePopup::OUTCOME_SECONDS},
      {PurchaseFailure::Cancelled, "UI_POPUP/IAPSTATUS_CANCEL", PurchasePopup::OUTCOME_SECONDS},
  };
  for (const Case& c : cases) {
    // The fault is set anew for each case and holds for the purchase that follows; the field takes
    // a plain int, hence the cast.
    local->SetFaults({.failWith = static_cast<int>(c.failure)});
    Store().Purchase(IAP::RunicSmall);
    Frames::Run(3);
    EXPECT_EQ(RunicDust::Instance()->GetCount(), 0);
    EXPECT_FALSE(Store().IsPurchasing());
    ASSERT_NE(Purchase(), nullptr);
    EXPECT_EQ(Purchase()->StatusText(), Terms::Get(c.term));
    // Checks both sides of the closing time: 0.2 seconds before it the text must still be up, and
    // 0.3 seconds later, 0.1 past it, the view must be gone. The view also has to be gone before
    // the next case, which reads the current view again.
    Frames::RunFor(c.readable - 0.2);
    EXPECT_NE(Purchase(), nullptr) << c.term << " stays readable";
    Frames::RunFor(0.3);
    EXPECT_EQ(Purchase(), nullptr) << c.term;
  }
  EXPECT_EQ(RecordsController::GetIntRecord(Record::IAPsPurchasedValid), 0);
  // Zero and negative values both count as no purchase date, so the check does not depend on which
  // of them a fresh save holds.
  EXPECT_LT(SaveData::Instance().lastPurchaseDateUnix, 1) << "no purchase was made";
}

TEST_F(StoreTest, ACancelledPurchaseIsOfferedAgainAndOnlyTryAgainBuysIt) {
  // Makes one cancelled purchase, waits until its outcome has left the screen, and returns the
  // offer to try again, or null if none came up. The fault is cleared before returning, so a retry
  // made by the caller meets a working store.
  const auto cancelled = [this] {
    local->SetFaults({.failWith = static_cast<int>(PurchaseFailure::Cancelled)});
    Store().Purchase(IAP::RunicSmall);
    Frames::Run(3);
    Frames::RunFor(PurchasePopup::OUTCOME_SECONDS + 0.1);
    local->SetFaults({});
    return UIScreenManager::Instance()->GetActiveScreen<UIPurchaseRetryPopup>();
  };
  UIPurchaseRetryPopup* retry = cancelled();
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->Retrying(), IAP::RunicSmall);
  retry->LaterClicked();
  // Later must close the offer without buying, although the store would accept a purchase by now.
  Frames::Run(3);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<UIPurchaseRetryPopup>(), nullptr);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 0);

  retry = cancelled();
  ASSERT_NE(retry, nullptr);
  retry->RetryClicked();
  // The second tap lands on the same popup before a frame has passed; one small pack, not two,
  // must be paid.
  retry->RetryClicked();
  Frames::Run(3);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), GameBalance::gameBalance().RunicCount_Small);
}

TEST_F(StoreTest, APurchaseTheStoreHoldsForHalfAMinuteIsSaidToBePendingAndStillPaidWhenItSettles) {
  // The store answers after 45 seconds, and the checks fall around the half minute: still waiting
  // at 29, pending at 31, notice closed at 36, paid at 46. The few frames spent on the dots come
  // on top and do not change the order.
  local->SetFaults({.lagSeconds = 45});
  Store().Purchase(IAP::RunicSmall);
  Frames::RunFor(29);
  ASSERT_NE(Purchase(), nullptr);
  EXPECT_EQ(Purchase()->State(), PurchasePopup::PurchasePopupStates::Waiting);
  const std::string dots = Purchase()->Dots();
  // Runs as many frames as the dots need for one change, so the text must differ from the copy
  // taken before.
  Frames::Run(PurchasePopup::DOT_PASSES);
  EXPECT_NE(Purchase()->Dots(), dots) << "the dots move while it waits";
  Frames::RunFor(2);
  ASSERT_NE(Purchase(), nullptr);
  EXPECT_EQ(Purchase()->StatusText(), Terms::Get("UI_POPUP/IAPSTATUS_PENDING"));
  Frames::RunFor(5);
  EXPECT_EQ(Purchase(), nullptr) << "the notice lets the player go on";
  // The notice closing does not end the purchase: the controller must go on reporting it as open
  // until the store settles, or the late payment would have nothing to belong to.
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
  // The shortfall is cost less held. With 50 held, a cost of the small pack plus 50 leaves exactly
  // one small pack to find, and one more makes it the medium pack. The last row asks for three
  // times the largest pack, which no pack covers, so the largest is offered.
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
              Terms::Get("STORE/BuyPack", {{"NUM", GUIUtil::Amount(c.offered)}}))
        << c.held << " held, " << c.cost << " needed";
    // Closes this question before the next case, so that Popup finds the new one and not its
    // predecessor.
    Popup().OnCancelButton();
    Frames::Step();
  }
}

TEST_F(StoreTest, ASpendConfirmationPaysOnceAndSendsAPlayerShortOfDustToTheStore) {
  RunicDust::SetBalance(30);
  int bought = 0;
  UISpendRunicPopup::CreateModal("STORE/ThanksTitle", "STORE/PackSubtitle", 20, Callback<>::Unowned([&] { ++bought; }),
                                 "test");
  // The reference is kept over both taps with no frame between, so the second tap reaches the same
  // popup. From 30 held, the price of 20 is taken once and leaves 10.
  UISimplePopup& popup = Popup();
  popup.OnOkayButton();
  popup.OnOkayButton();
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 10);

  Frames::Step();
  UISpendRunicPopup::CreateModal("STORE/ThanksTitle", "STORE/PackSubtitle", 20, Callback<>::Unowned([&] { ++bought; }),
                                 "test");
  // Now 10 are held against a price of 20, so the yes must neither call back nor touch the
  // balance. It brings up a flyby message at once, and the store page is looked for a frame later.
  Popup().OnOkayButton();
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 10);
  const auto* flyby = dynamic_cast<const FlybyPopup*>(ResourceManager::PopupViewController->CurrentView());
  ASSERT_NE(flyby, nullptr);
  EXPECT_EQ(flyby->Message(), "Need more Runic!");
  Frames::Step();
  EXPECT_NE(Shown("UIStoreScreen"), nullptr);

  // Where the caller pays, the dust is still counted on the tap: too little has gone to the store, not to the caller.
  UIScreenManager::Instance()->BackToRoot();
  Frames::Step();
  UISpendRunicPopup::CreateModal("STORE/ThanksTitle", "STORE/PackSubtitle", 20, Callback<>::Unowned([&] { ++bought; }),
                                 "test", "", false, true);
  // The last argument hands payment to the caller, yet the balance is still 10 against 20, so the
  // callback count must stay at one.
  Popup().OnOkayButton();
  EXPECT_EQ(bought, 1);
  Frames::Step();
  EXPECT_NE(Shown("UIStoreScreen"), nullptr);
}

/// The descendant of that name, at any depth.
GameObject* Named(GameObject& root, const std::string& name) {
  for (GameObject* child : root.Children()) {
    if (child->Name() == name && !child->IsDoomed()) return child;
    if (GameObject* found = Named(*child, name)) return found;
  }
  return nullptr;
}

TEST_F(StoreTest, TheStoreLeadsToTheSubscriptionWhichIsBoughtOnceAndKeptAsALastingPurchase) {
  auto* store = UIScreenManager::Instance()->Show<UIStoreScreen>("UIStoreScreen");
  ASSERT_NE(store, nullptr);
  Frames::Step();
  GameObject* see = Named(store->Object(), "SeeSubscription");
  ASSERT_NE(see, nullptr);
  see->GetComponent<Button>()->OnClick();
  Frames::Step();
  auto* popup = dynamic_cast<UISubscriptionPopup*>(Shown(UISubscriptionPopup::ScreenName));
  ASSERT_NE(popup, nullptr);
  // Both panels exist at all times and only their active flags change, so each state is checked as
  // a pair: one on, the other off.
  GameObject& subscribe = *Named(popup->Object(), "Subscribe");
  GameObject& subscribed = *Named(popup->Object(), "Subscribed");
  EXPECT_TRUE(subscribe.ActiveSelf());
  EXPECT_FALSE(subscribed.ActiveSelf());

  popup->SubscribeClicked();
  Frames::Run(3);
  EXPECT_TRUE(EliteSubController::IsSubscribed());
  EXPECT_EQ(RunicDust::Instance()->GetCount(), GameBalance::gameBalance().SubscriptionRunicDrip) << "the first drip";
  EXPECT_EQ(SaveData::Instance().entitlementIAPs, std::vector<std::string>{EliteSubController::ProductId});
  // Goes straight to the controller, past the popup that would hide its button from a subscriber,
  // to show that the saved list itself keeps the product from being entered twice.
  Store().Purchase(IAP::RunicSubscription);
  Frames::Run(3);
  EXPECT_EQ(SaveData::Instance().entitlementIAPs.size(), 1u) << "a second purchase keeps one entitlement";

  popup = dynamic_cast<UISubscriptionPopup*>(UIScreenManager::Instance()->Show(UISubscriptionPopup::ScreenName));
  ASSERT_NE(popup, nullptr);
  Frames::Step();
  EXPECT_FALSE(Named(popup->Object(), "Subscribe")->ActiveSelf()) << "a subscriber is not offered it again";
  EXPECT_TRUE(Named(popup->Object(), "Subscribed")->ActiveSelf());
  EliteSubController::SetSubscribed(false);
}

TEST_F(StoreTest, AStoreThatSellsNothingSaysSoAndGivesNothing) {
  // Takes the place of the service from SetUp; the false makes a store that has nothing for sale.
  PurchaseService::Install(std::make_unique<LocalPurchaseService>(false));
  EXPECT_EQ(Store().PriceText(IAP::RunicSmall), "Not sold");
  Store().Purchase(IAP::RunicSmall);
  Frames::Run(3);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 0);
  EXPECT_EQ(Purchase(), nullptr) << "no purchase is started";
  EXPECT_EQ(Popup().titleText().Text(), Terms::Get("STORE/NotSoldTitle"))
      << "not the unreachable store's \"try later\"";
  Popup().OnOkayButton();
  auto* screen = UIScreenManager::Instance()->Show<UIStoreScreen>("UIStoreScreen");
  ASSERT_NE(screen, nullptr);
  Frames::Step();
  // Tells whether a label on the store page shows the text of the given term right now. It
  // compares finished text, not term names, and reads the page anew on each call, so it can be
  // asked again after the page has changed.
  const auto noted = [screen](const char* term) {
    bool found = false;
    for (const Label* label : screen->Object().GetComponentsInChildren<Label>())
      found |= label->Text() == Terms::Get(term);
    return found;
  };
  EXPECT_TRUE(noted("STORE/NotSold")) << "the store page says why its packs cannot be bought";
  // Leaves the store page first, so the question about 50 Runic is asked from the root view.
  UIScreenManager::Instance()->BackToRoot();
  UISpendRunicPopup::CreateBuyMorePopup(50, false);
  Frames::Step();
  EXPECT_EQ(Popup().messageText().Text(), Terms::Get("UI_POPUP/NOT_ENOUGH_RUNIC_UNSOLD_BODY")) << "no pack is offered";
  // With no pack to offer, the yes button must not start a purchase, which the null view three
  // frames later confirms.
  Popup().OnOkayButton();
  Frames::Run(3);
  EXPECT_EQ(Purchase(), nullptr);

  // The gift taken, neither the page nor the popup sends the player to it for more.
  UIScreenManager::Instance()->Show("UIStoreScreen");
  Frames::Step();
  // Uses the same screen object as before the return to the root: showing the page again brings
  // back the existing one.
  screen->ClaimFreeRunic();
  EXPECT_TRUE(noted("STORE/NotSoldGiftTaken")) << "at once, while the page is up";
  EXPECT_FALSE(noted("STORE/NotSold"));
  UIScreenManager::Instance()->BackToRoot();
  UISpendRunicPopup::CreateBuyMorePopup(50, false);
  Frames::Step();
  EXPECT_EQ(Popup().messageText().Text(), Terms::Get("UI_POPUP/NOT_ENOUGH_RUNIC_UNSOLD_GIFT_TAKEN_BODY"));
}

TEST_F(StoreTest, TheFreeGiftIsTakenOnce) {
  UIScreenManager::Instance()->Show("UIStoreScreen");
  auto* store = dynamic_cast<UIStoreScreen*>(Shown("UIStoreScreen"));
  ASSERT_NE(store, nullptr);
  store->ClaimFreeRunic();
  // The second claim comes before a frame has passed and must add nothing to the free amount.
  store->ClaimFreeRunic();
  Frames::Step();
  EXPECT_EQ(RunicDust::Instance()->GetCount(), GameBalance::gameBalance().RunicCount_Free);
  // Taken, it keeps its place while the store stays open, so that the offers below do not move under the thumb.
  EXPECT_TRUE(store->FreeRunicButton->Object().ActiveSelf());
  EXPECT_FALSE(store->FreeRunicButton->IsInteractable());
  EXPECT_EQ(store->FreeRunicButton->Object().GetComponentInChildren<Label>()->Term(), "STORE/FreeGiftTaken");
  UIScreenManager::Instance()->BackToRoot();
  // Gives the closed page thirty frames to finish before it is opened again; the gift is only left
  // out on a new opening, and the pointer from the first one is still used for the check.
  Frames::Run(30);
  UIScreenManager::Instance()->Show("UIStoreScreen");
  Frames::Step();
  EXPECT_FALSE(store->FreeRunicButton->Object().ActiveSelf()) << "the next opening leaves it out";
  // The ability bar stays up beside this page, so the page must draw over it rather than under it.
  EXPECT_GT(store->CanvasLayer(), UIHUDController::CanvasOrder);
}

TEST_F(StoreTest, TheRunicMachineRowShowsOnceTheMachineOpensAndLeadsToItsTab) {
  UIScreenManager& screens = *UIScreenManager::Instance();
  auto* store = screens.Show<UIStoreScreen>("UIStoreScreen");
  ASSERT_NE(store, nullptr);
  Frames::Step();
  GameObject& row = store->runicMachineDoor->Object();
  EXPECT_FALSE(row.ActiveSelf()) << "a newcomer's machine is shut";
  // Changing the save is enough: the open page must notice on the next frame, without being shown
  // again.
  SaveData::Instance().prestigeLevel = 1;
  Frames::Step();
  ASSERT_TRUE(row.ActiveSelf());
  store->runicMachineDoor->ShowRueMenu();
  Frames::Step();
  auto* hero = screens.GetActiveScreen<UITabbedWindow>();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->Object().Name(), "PlayerEquipMenu");
  EXPECT_EQ(hero->LastIndex(), 3);
}

}  // namespace
