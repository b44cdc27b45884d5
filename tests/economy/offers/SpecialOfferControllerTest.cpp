/*
 * Follows special offers from the progress that starts them, through their countdown and their
 * sale in the store or the upsell, to the payment of their contents. LocalPurchaseService stands
 * in for a real store and can be told to fail or to sell nothing. Running offers, purchases and
 * the next prompt are kept in SaveData, which the tests both write, to set up a case, and read, to
 * check it. Screens and purchases settle over frames, so the tests step frames between acting and
 * checking.
 */
#include <gtest/gtest.h>

#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ui/ChestAnimationNew.h"
#include "content/ContentLoader.h"
#include "economy/EconomyFeature.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/offers/ui/UISpecialofferUpsell.h"
#include "economy/store/IAPController.h"
#include "economy/store/ui/UIStoreScreen.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/core/Clock.h"
#include "engine/data/Terms.h"
#include "foundation/TimerController.h"
#include "game/GameData.h"
#include "game/Record.h"
#include "game/RecordsController.h"
#include "save/SaveData.h"
#include "services/store/LocalPurchaseService.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"
#include "tests/support/Screens.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Theme.h"

namespace {

class SpecialOfferTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens();
    ContentLoader::RegisterContent();
    RegisterEconomyTemplates();
    auto service = std::make_unique<LocalPurchaseService>();
    // Taken before the move, which leaves the unique_ptr empty. PurchaseService owns the object
    // from then on, so this pointer must not be used once a test has installed another service.
    local = service.get();
    PurchaseService::Install(std::move(service));
    TimerController::CreateSingleton();
    SpecialOfferController::CreateSingleton();
    UIScreenManager::Instance();
    SpecialOfferController::OnSpecialOffersChanged += Callback<>::Unowned([this] { ++changes; });
    Frames::Step();
  }

  static void ReachBiome(const std::string& biome, int32_t seconds = 3600) {
    SpecialOfferController::SetupTimedSpecialOfferFromProgressionType(SpecialOfferProgressionType::Biome, seconds,
                                                                      biome);
  }
  // Lists the saved offers in save order. The number is cast without a check, so products of
  // another release keep their place and the list is as long as the saved one.
  static std::vector<IAP> Running() {
    std::vector<IAP> running;
    for (const SpecialOfferSaveData& offer : SaveData::Instance().currentSpecialOffers)
      running.push_back(static_cast<IAP>(offer.SpecialOfferIAP));
    return running;
  }
  // Purchases are saved by store id and not by enum value, so the product is translated first.
  static void MarkBought(IAP product) {
    SaveData::Instance().offersPurchased.push_back(IAPController::IAPIDs().at(product));
  }
  static UIScreen* Shown(const std::string& name) { return UIScreenManager::Instance()->GetActiveScreen(name); }
  // Searches depth first and returns the first match, or null. A doomed object is passed over,
  // because it can still hang in the tree after its removal was asked for and would make an offer
  // look as if it were still on sale.
  static GameObject* Named(GameObject& root, std::string_view name) {
    if (root.Name() == name && !root.IsDoomed()) return &root;
    for (GameObject* child : root.Children()) {
      if (GameObject* found = Named(*child, name)) return found;
    }
    return nullptr;
  }

  LocalPurchaseService* local = nullptr;
  int changes = 0;
  TemporaryDataDirectory folder;
};

TEST_F(SpecialOfferTest, ATimedOfferCountsDownInPlayAndWhileAwayThenGoes) {
  ReachBiome("Desert", 100);
  ASSERT_EQ(Running(), std::vector<IAP>{IAP::ExplorerOffer});
  EXPECT_EQ(SpecialOfferController::SecondsRemaining(IAP::ExplorerOffer), 100);

  Frames::RunFor(10.05);
  // The countdown works in whole seconds, so the value may be one off either way.
  EXPECT_NEAR(SpecialOfferController::SecondsRemaining(IAP::ExplorerOffer), 90, 1);

  // Away for all but the last few seconds, then those in play.
  const double lastResume = Clock::UnbiasedUtc();
  // Moves the clock without running frames, as if the game were closed; DecrementTimers then takes
  // off the whole gap since lastResume. From 89 to 91 seconds left, 85 away leave 4 to 6, which is
  // what the bounds below allow.
  Clock::Advance(85);
  SpecialOfferController::DecrementTimers(lastResume);
  const int32_t left = SpecialOfferController::SecondsRemaining(IAP::ExplorerOffer);
  EXPECT_GT(left, 0);
  EXPECT_LE(left, 6);
  const int before = changes;
  // Runs a little over a second beyond what is left, so the last whole second is sure to have been
  // counted.
  Frames::RunFor(left + 1.1);
  EXPECT_TRUE(Running().empty());
  // Exactly one change is announced, for the offer's end; the seconds counted down before it
  // announce none.
  EXPECT_EQ(changes, before + 1);
  EXPECT_EQ(SpecialOfferController::OffersOnSale().size(), 1u);  // the generic offer alone

  // A clock set back gives no time.
  ReachBiome("Snow", 50);
  // The last resume lies 1000 seconds ahead, so the time away comes out negative. Taking it off
  // unchecked would raise 50 to 1050.
  SpecialOfferController::DecrementTimers(Clock::UnbiasedUtc() + 1000);
  EXPECT_EQ(SpecialOfferController::SecondsRemaining(IAP::ExplorerOffer), 50);
}

TEST_F(SpecialOfferTest, ReachingABiomeStartsTheFirstOfferNotYetBoughtAndFollowUpsOnlyWhenEarned) {
  // Products of another release stand in for offers already running.
  const SpecialOfferSaveData foreign{.TimeRemaining = 500, .SpecialOfferIAP = 61};
  // One row: what the player has bought, what is running beforehand, and what reaching the Desert
  // must add.
  struct Case {
    const char* what;
    std::vector<IAP> bought;
    std::vector<SpecialOfferSaveData> running;
    std::vector<IAP> started;
  };
  // The third and fourth rows differ only in the two offers already running: with none the
  // follow-up starts, with two it does not.
  const Case cases[] = {
      {"nothing bought", {}, {}, {IAP::ExplorerOffer}},
      {"first one running already", {}, {{.TimeRemaining = 9, .SpecialOfferIAP = 9}}, {}},
      {"first one bought", {IAP::ExplorerOffer}, {}, {IAP::ExplorerOfferPlus}},
      {"first one bought, two running", {IAP::ExplorerOffer}, {foreign, foreign}, {}},
      {"both bought", {IAP::ExplorerOffer, IAP::ExplorerOfferPlus}, {}, {}},
  };
  for (const Case& c : cases) {
    SaveData& save = SaveData::Instance();
    save.offersPurchased.clear();
    for (IAP product : c.bought) MarkBought(product);
    save.currentSpecialOffers = c.running;
    const size_t before = c.running.size();
    ReachBiome("Desert");
    const std::vector<IAP> all = Running();
    // Keeps the iterator below within the list, since begin() + before would run past the end if
    // an offer had vanished.
    ASSERT_GE(all.size(), before) << c.what;
    // Only the entries beyond the earlier count are compared, so a new offer has to be appended
    // behind those already running.
    EXPECT_EQ(std::vector<IAP>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.started) << c.what;
  }
  // A step of progress that no offer follows starts nothing.
  SaveData::Instance().offersPurchased.clear();
  // With nothing bought or running, an offer would be free to start, so the kind of progress is
  // the only reason that none does.
  SaveData::Instance().currentSpecialOffers.clear();
  SpecialOfferController::SetupTimedSpecialOfferFromProgressionType(SpecialOfferProgressionType::None, 60, "");
  EXPECT_TRUE(Running().empty());
}

TEST_F(SpecialOfferTest, BuyingAnOfferInTheStorePaysItsContentsOnceAndTakesItOffSale) {
  ReachBiome("Desert");
  UIScreenManager::Instance()->Show("UIStoreScreen");
  Frames::Step();
  GameObject& store = Shown("UIStoreScreen")->Object();
  ASSERT_NE(Named(store, "OfferSpecialOffer"), nullptr);
  ASSERT_NE(Named(store, "OfferExplorerOffer"), nullptr);

  IAPController::Instance()->Purchase(IAP::ExplorerOffer);
  IAPController::Instance()->Purchase(IAP::ExplorerOffer);  // a second tap while the first is on its way
  Frames::Run(3);
  const SpecialOfferDefinition& offer = *SpecialOfferController::Find(IAP::ExplorerOffer);
  // The first entry of the contents is the runic and the second the chests. A balance of exactly
  // one payment shows that the two purchase calls paid once.
  EXPECT_EQ(RunicDust::Instance()->GetCount(), static_cast<int32_t>(offer.contents.at(0).amount));
  const auto& queued = SaveData::Instance().pendingChestIds;
  // Counts the offer's own chest kind, so other chests in the queue do not matter.
  EXPECT_EQ(std::count(queued.begin(), queued.end(), offer.contents.at(1).chestEntityId),
            static_cast<std::ptrdiff_t>(offer.contents.at(1).amount));
  EXPECT_TRUE(SpecialOfferController::IsPurchased(IAP::ExplorerOffer));
  EXPECT_TRUE(Running().empty());
  // Looks in the same store object, not reopened: the bought offer's card has gone by itself and
  // the generic one stays.
  EXPECT_EQ(Named(store, "OfferExplorerOffer"), nullptr);
  EXPECT_NE(Named(store, "OfferSpecialOffer"), nullptr);

  // A stale button starts no second purchase, and a store that answers again for a product already paid pays
  // nothing more.
  IAPController::Instance()->Purchase(IAP::ExplorerOffer);
  EXPECT_FALSE(IAPController::Instance()->IsPurchasing());
  // Claim answers false for an offer already paid and also for RunicSmall, a plain pack and no
  // special offer. Neither may change the balance.
  EXPECT_FALSE(SpecialOfferController::Claim(IAP::ExplorerOffer));
  EXPECT_FALSE(SpecialOfferController::Claim(IAP::RunicSmall));
  EXPECT_EQ(RunicDust::Instance()->GetCount(), static_cast<int32_t>(offer.contents.at(0).amount));
}

TEST_F(SpecialOfferTest, TheUpsellSellsTheGenericOfferUntilItIsBoughtAndAFailedPurchaseKeepsItOnSale) {
  // Makes purchases fail as declined until the faults are cleared further down.
  local->SetFaults({.failWith = static_cast<int>(PurchaseFailure::Declined)});
  UISpecialofferUpsell::ShowOffer();
  Frames::Step();
  // dynamic_cast passes null through, so the assertion below catches both a missing screen and one
  // of the wrong type.
  auto* upsell = dynamic_cast<UISpecialofferUpsell*>(Shown(UISpecialofferUpsell::ScreenName));
  ASSERT_NE(upsell, nullptr);
  upsell->BuyClicked();
  Frames::Run(3);
  EXPECT_FALSE(SpecialOfferController::GenericSpecialOfferClaimed());
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 0);

  // The purchase took the player back to the main view, where the offer is still on sale.
  EXPECT_EQ(Shown(UISpecialofferUpsell::ScreenName), nullptr);
  local->SetFaults({});
  UISpecialofferUpsell::ShowOffer();
  Frames::Step();
  // Fetched again because the earlier pointer belonged to a screen that has since closed.
  upsell = dynamic_cast<UISpecialofferUpsell*>(Shown(UISpecialofferUpsell::ScreenName));
  ASSERT_NE(upsell, nullptr);
  upsell->BuyClicked();
  Frames::Run(3);
  EXPECT_TRUE(SpecialOfferController::GenericSpecialOfferClaimed());
  EXPECT_GT(RunicDust::Instance()->GetCount(), 0);
  // A second's worth of frames at 60 a second, to show that the upsell does not come back after
  // the sale.
  Frames::Run(60);
  EXPECT_EQ(Shown(UISpecialofferUpsell::ScreenName), nullptr);

  // Once bought there is nothing to put forward.
  UISpecialofferUpsell::ShowOffer();
  Frames::Step();
  EXPECT_EQ(Shown(UISpecialofferUpsell::ScreenName), nullptr);
}

TEST_F(SpecialOfferTest, APriceThatCannotBeBoughtHereIsAsQuietOnTheUpsellAsInTheStore) {
  // Where the store sells, the offer's price is a bright button on both.
  UISpecialofferUpsell::ShowOffer();
  Frames::Step();
  ASSERT_NE(Shown(UISpecialofferUpsell::ScreenName), nullptr);
  const Image* selling = Named(Shown(UISpecialofferUpsell::ScreenName)->Object(), "BuyOffer")->GetComponent<Image>();
  EXPECT_EQ(selling->GetColor(), Theme::Of(Tone::Runic));
  // Closes the upsell and lets the frames clear it, so that the later check for no screen is not
  // met by this one.
  UIScreenManager::Instance()->BackToRoot();
  Frames::Run(3);

  // Built with false, the service sells nothing, which the screens show as "Not sold".
  PurchaseService::Install(std::make_unique<LocalPurchaseService>(false));
  UIScreenManager::Instance()->Show("UIStoreScreen");
  Frames::Step();
  GameObject& store = Shown("UIStoreScreen")->Object();
  // The colours are copied as values, since the store is closed before they are compared.
  const Color inStore = Named(store, "BuySpecialOffer")->GetComponent<Image>()->GetColor();
  const Color pack = Named(store, "BuyRunicSmall")->GetComponent<Image>()->GetColor();
  UIScreenManager::Instance()->BackToRoot();
  Frames::Run(3);
  // Such an offer never comes up by itself; opened all the same, it reads as the store does.
  UISpecialofferUpsell::ShowOffer();
  Frames::Step();
  EXPECT_EQ(Shown(UISpecialofferUpsell::ScreenName), nullptr);
  // Shown by name, which bypasses the check that kept ShowOffer from opening it just above.
  UIScreenManager::Instance()->Show(UISpecialofferUpsell::ScreenName);
  Frames::Step();
  ASSERT_NE(Shown(UISpecialofferUpsell::ScreenName), nullptr);
  GameObject& upsell = *Named(Shown(UISpecialofferUpsell::ScreenName)->Object(), "BuyOffer");
  EXPECT_EQ(upsell.GetComponentInChildren<Label>()->Text(), "Not sold");
  const Color onUpsell = upsell.GetComponent<Image>()->GetColor();
  EXPECT_EQ(onUpsell, inStore);
  EXPECT_EQ(onUpsell, pack);
  // Equality with the store alone would also hold if every button were bright, so the quiet colour
  // is checked against the selling one too.
  EXPECT_NE(onUpsell, Theme::Of(Tone::Runic));
  EXPECT_NE(onUpsell, Theme::Of(Tone::Card)) << "a face of its own on the card it stands on";
}

TEST_F(SpecialOfferTest, ChestOpeningsPutTheGenericOfferForwardAtAWideningInterval) {
  struct Case {
    int32_t opened;
    bool shown;
    int32_t nextPrompt;
  };
  // The first prompt is due at the sixth chest; each shown prompt moves the next one further away.
  const Case cases[] = {{5, false, 6}, {6, true, 13}, {12, false, 13}, {13, true, 21}, {21, true, 30}};
  // The rows run in order on one save, each starting from the prompt the last one left. The
  // prompts go 6, 13, 21, 30, so the gap grows by one each time: 7, 8, 9. Counts of 5 and 12 fall
  // one short and change nothing.
  for (const Case& c : cases) {
    RecordsController::SetRecord(Record::ChestsOpened, c.opened);
    GameData::Instance()->ReturningFromChestAnimation();
    Frames::Step();
    EXPECT_EQ(Shown(UISpecialofferUpsell::ScreenName) != nullptr, c.shown) << c.opened;
    EXPECT_EQ(SaveData::Instance().specialOfferNextPrompt, c.nextPrompt) << c.opened;
    // Removes a shown upsell so that the next row starts without one and cannot pass on a
    // leftover.
    if (UIScreen* upsell = Shown(UISpecialofferUpsell::ScreenName)) upsell->RemoveSelf();
    Frames::Step();
  }
  // Where nothing is sold the prompt still moves on, yet nothing comes up to interrupt the game.
  PurchaseService::Install(std::make_unique<LocalPurchaseService>(false));
  // 30 is exactly the prompt left by the last row, so one is due; it moves on by 10 to 40.
  RecordsController::SetRecord(Record::ChestsOpened, 30);
  GameData::Instance()->ReturningFromChestAnimation();
  Frames::Step();
  EXPECT_EQ(Shown(UISpecialofferUpsell::ScreenName), nullptr);
  EXPECT_EQ(SaveData::Instance().specialOfferNextPrompt, 40);

  // Bought, it is never put forward again, and no featured pickaxe runs to take its place.
  MarkBought(IAP::SpecialOffer);
  // 50 is past the prompt at 40, so only the purchase holds the offer back, and the prompt no
  // longer moves.
  RecordsController::SetRecord(Record::ChestsOpened, 50);
  GameData::Instance()->ReturningFromChestAnimation();
  Frames::Step();
  EXPECT_EQ(Shown(UISpecialofferUpsell::ScreenName), nullptr);
  EXPECT_EQ(SaveData::Instance().specialOfferNextPrompt, 40);
  EXPECT_EQ(SaveData::Instance().pickFeatureHighlightNextPrompt, 8);
}

// An offer's chests open over every screen: the thanks for it wait until the last of them has been left, rather than
// stand under the chest's panel.
TEST(OfferThanks, ComeOnceTheOffersChestsHaveOpened) {
  MainGame game;
  PurchaseService::Install(std::make_unique<LocalPurchaseService>());
  // The default popup screen can carry any message, so the thanks are recognised by their title.
  const auto thanked = [] {
    auto* popup =
        dynamic_cast<UISimplePopup*>(UIScreenManager::Instance()->GetActiveScreen(UISimplePopup::DefaultScreen));
    return popup && popup->titleText().Text() == Terms::Get("STORE/ThanksTitle");
  };
  IAPController::Instance()->Purchase(IAP::SpecialOffer);
  int chests = 0;
  // Capped at 1800 frames, so thanks that never come fail the test instead of hanging it.
  for (int frame = 0; frame < 60 * 30 && !thanked(); ++frame) {
    Frames::Step();
    ChestAnimationNew* chest = ChestController::Instance()->CurrentChestAnimation();
    if (!chest) continue;
    EXPECT_FALSE(thanked()) << "not under a chest";
    ++chests;
    // Ends each chest as soon as it appears, which lets the next one or the thanks follow.
    chest->EndChestAnimation();
  }
  // Without a chest seen, the check inside the loop would never have run and the order would be
  // unproven.
  EXPECT_GE(chests, 1) << "the chests open first";
  ASSERT_TRUE(thanked());
  Frames::Run(3);
  EXPECT_FALSE(ChestController::Instance()->IsChestInProgress()) << "and none over the thanks";
  // Takes the service out again so that it does not stay installed for tests that follow.
  PurchaseService::Install(nullptr);
}

}  // namespace
