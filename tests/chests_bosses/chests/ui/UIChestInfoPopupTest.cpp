/*
 * Drives the chest popup through its button handlers and reads back its labels, its buttons, the
 * slot's state, the dust balance and the saved data. The fixture builds the store tab on a bare
 * panel, and the tests reach the popup by tapping a slot or by asking to buy a chest, step a frame
 * and then fetch the active screen. Widgets, popup and ChestController share the same slot data
 * and save, so a change made through one is checked through another. The free chest tests tap a
 * slot that opens its chest without this popup, asking about an advert first where one is offered.
 */
#include <gtest/gtest.h>

#include "chests_bosses/BossesAndMobsFeature.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestData.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ui/UIChestController.h"
#include "chests_bosses/chests/ui/UIChestInfoPopup.h"
#include "chests_bosses/chests/ui/UIChestStoreTab.h"
#include "chests_bosses/chests/ui/UIChestWidget.h"
#include "content/ContentLoader.h"
#include "economy/EconomyFeature.h"
#include "economy/ads/AdsController.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "foundation/TimerController.h"
#include "game/StatController.h"
#include "progression/artifacts/ArtifactController.h"
#include "progression/artifacts/ArtifactData.h"
#include "save/SaveData.h"
#include "services/ads/LocalAdService.h"
#include "tests/save/SaveTestFolder.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/ScreenTemplates.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/PriceButton.h"

namespace {

// Content and templates are registered before the singletons, and the singletons exist before the
// tab is built, because the tab binds its widgets to the slots that ChestController has set up.
class UIChestInfoPopupTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens();
    ContentLoader::RegisterContent();
    RegisterBossAndMobTemplates();
    UIScreenManager::CreateSingleton();
    TimerController::CreateSingleton();
    ChestController::CreateSingleton();
    ChestController::Instance()->Init();
    GameObject& panel = GameObject::Create("Panel");
    UIChestStoreTab::Build(panel);
    Frames::Step();
    // The tab is looked up in the panel's children only after a frame has run on the newly built
    // panel.
    tab = panel.GetComponentInChildren<UIChestStoreTab>();
  }

  /// Finds an iron chest and taps its slot.
  UIChestInfoPopup& TapFoundChest() {
    // The save starts without found chests, so the first one added lands in the first slot, the
    // one Widget() returns.
    EXPECT_TRUE(ChestController::Instance()->TryAddChest(ChestManagerData::Instance()->ironChestEntity.Get()));
    Widget().OnChestTap();
    Frames::Step();
    auto* popup = UIScreenManager::Instance()->GetActiveScreen<UIChestInfoPopup>();
    EXPECT_NE(popup, nullptr);
    return *popup;
  }
  // Valid only once SetUp has filled tab; at() throws if the holder has no widgets.
  UIChestWidget& Widget() const { return *tab->chestHolder->chestWidgets.at(0); }
  // A null reference counts as not shown, so a popup that never made the object and one that
  // switched it off read alike.
  static bool Shown(const Ref<GameObject>& object) { return object && object->ActiveSelf(); }

  // A member, so it is built with the fixture before SetUp runs, and is in place when the
  // controller initialises.
  SaveTestFolder folder;
  // Not owned; the component belongs to the panel made in SetUp, which each test builds anew.
  UIChestStoreTab* tab = nullptr;
};

TEST_F(UIChestInfoPopupTest, AWaitingChestOffersItsTimerThenTheAdvertUntilAMinuteIsLeft) {
  UIChestInfoPopup& popup = TapFoundChest();
  ChestData& slot = *Widget().slotChestData();
  // The popup must point at the slot's own data, not a copy, or the timer changes made through
  // slot below would not reach it.
  ASSERT_EQ(popup.TargetChest(), &slot);
  EXPECT_TRUE(Shown(popup.startCountdownButton));
  EXPECT_FALSE(Shown(popup.adBoostButton));
  EXPECT_EQ(popup.unlockTimeLoc->Text(), "Unlock time 01:00:00");

  popup.OnStartUnlockButton();
  EXPECT_EQ(slot.State(), ChestState::Timer);
  EXPECT_FALSE(Shown(popup.startCountdownButton));
  EXPECT_TRUE(Shown(popup.adBoostButton));
  Frames::Step(1);
  // Compared with the slot's own countdown string rather than a literal, so the test does not
  // depend on how many seconds the frame took off.
  EXPECT_EQ(popup.unlockTimeLoc->Text(), "Unlocks in " + slot.GetTimeCountdownString());

  // Takes off all but 60 seconds, so with 3,599 left the reduction is 3,539. The view is then
  // redrawn by hand, with no frame in between to move the clock past the minute.
  slot.TimerReduction(slot.TimeLeft() - 60);
  popup.UpdateView();
  EXPECT_FALSE(Shown(popup.adBoostButton));
  // A minute is worth far less than one dust, yet the price does not fall below 1 while time is
  // left.
  EXPECT_EQ(popup.GetRunicCostForTimeRemaining(), 1);
}

TEST_F(UIChestInfoPopupTest, AChestThatBecomesReadyWhileShownOffersOnlyAFreeOpening) {
  RunicDust::CreateSingleton();
  RunicDust::SetBalance(50);
  UIChestInfoPopup& popup = TapFoundChest();
  ChestData& slot = *Widget().slotChestData();
  popup.OnStartUnlockButton();
  // Takes off exactly what remains while the popup is still open. The frame that follows lets both
  // the slot and the popup notice that the timer has run out.
  slot.TimerReduction(slot.TimeLeft());
  Frames::Step(2);
  ASSERT_EQ(slot.State(), ChestState::Ready);
  EXPECT_FALSE(Shown(popup.startCountdownButton));
  // Stops the test here if there is no button, because the next lines dereference it.
  ASSERT_NE(popup.runicOpenNowButton, nullptr);
  EXPECT_TRUE(popup.runicOpenNowButton->Object().ActiveSelf());
  EXPECT_EQ(popup.runicOpenNowButton->Amount().Text(), "0");
  EXPECT_TRUE(popup.runicOpenNowButton->IsAffordable());
  popup.OnRunicOpenNowButton();
  Frames::Step();
  EXPECT_TRUE(ChestController::Instance()->IsChestInProgress());
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 50) << "a chest that is ready opens for nothing";
}

TEST_F(UIChestInfoPopupTest, AChestOnSaleListsWhatItAlwaysHoldsAndIsPaidBeforeItOpens) {
  RunicDust::CreateSingleton();
  RunicDust::SetBalance(100);
  ChestEntity& gold = *ChestManagerData::Instance()->goldPremiumChestEntity.Get();
  // Opens the popup from the chest's entity alone; no slot is involved, which is why the popup is
  // asked for Chest() here and not for TargetChest().
  UIChestStoreTab::ShowConfirmBuyPopup(gold);
  Frames::Step();
  auto* popup = UIScreenManager::Instance()->GetActiveScreen<UIChestInfoPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Chest(), &gold);
  EXPECT_TRUE(Shown(popup->guaranteeDropsArea));
  EXPECT_GT(popup->guaranteeDropsLines->ChildCount(), 0);
  EXPECT_FALSE(Shown(popup->startCountdownButton));
  EXPECT_EQ(popup->runicOpenNowButton->Amount().Text(), "150");
  // The price is 150 and the balance 100, so the button shows the price but marks it as out of
  // reach.
  EXPECT_FALSE(popup->runicOpenNowButton->IsAffordable());

  // A refused purchase must leave no trace: the balance stays at 100 and no chest is counted. The
  // popup stays usable, as the same one buys successfully below.
  EXPECT_FALSE(popup->Buy());
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 100) << "nothing is spent when the dust falls short";
  EXPECT_EQ(SaveData::Instance().chestsOpened, 0);
  // Sets the balance rather than adding to it, so after paying 150 exactly 50 is left.
  RunicDust::SetBalance(200);
  EXPECT_TRUE(popup->Buy());
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 50);
  // The bought chest opens as soon as no other opening runs; until then it waits in the queue.
  const auto& queue = SaveData::Instance().pendingChestIds;
  // The chest is either already counted as opened or still queued. The sum of 1 holds in both
  // cases and also catches a chest that is lost or delivered twice.
  EXPECT_EQ(SaveData::Instance().chestsOpened + static_cast<int>(queue.size()), 1);

  // A found chest waits in its slot and always holds nothing it must spell out.
  UIChestInfoPopup& found = TapFoundChest();
  EXPECT_FALSE(Shown(found.guaranteeDropsArea));
}

TEST_F(UIChestInfoPopupTest, ASecondChestCannotTimeWhileTheFirstDoes) {
  UIChestInfoPopup& first = TapFoundChest();
  first.OnStartUnlockButton();
  // Hidden before the second tap, so that the active screen fetched below is the popup of the
  // second chest.
  first.Hide();
  ASSERT_TRUE(ChestController::Instance()->TryAddChest(ChestManagerData::Instance()->ironChestEntity.Get()));
  // The first slot is still taken by the chest on its timer, so the second chest goes to the
  // widget at index 1.
  UIChestWidget& second = *tab->chestHolder->chestWidgets.at(1);
  second.OnChestTap();
  Frames::Step();
  auto& popup = *UIScreenManager::Instance()->GetActiveScreen<UIChestInfoPopup>();
  EXPECT_EQ(popup.startCountdownButton->GetComponent<Button>()->Interactable(), false);
  // Calling the handler directly goes past the disabled button. The handler must refuse by itself,
  // leaving the second chest Active instead of Timer.
  popup.OnStartUnlockButton();
  EXPECT_EQ(second.slotChestData()->State(), ChestState::Active);
}

TEST_F(UIChestInfoPopupTest, AShortenedUnlockTimeIsMarkedWithWhatWasTakenOff) {
  // A rating of 200 halves the hour of an iron chest.
  StatController::UpdatePlayerStat(Stat::ChestTimerReduction, "test", 200, true);
  UIChestInfoPopup& popup = TapFoundChest();
  EXPECT_EQ(popup.UnlockTimeText(), "<color=#ffc83d>00:30:00 (-00:30:00)</color>");
}

TEST_F(UIChestInfoPopupTest, AFreeChestComesTwiceForASubscriber) {
  SaveData::Instance().prestigeLevel = 1;
  EliteSubController::SetSubscribed(true);
  UIChestWidget& free = *tab->freeChestWidget;
  free.slotChestData()->ForceToOpen();
  // A subscriber gets no question: the tap opens one chest at once and puts its twin in the queue,
  // so exactly one id is pending.
  free.OnChestTap();
  EXPECT_TRUE(ChestController::Instance()->IsChestInProgress());
  EXPECT_EQ(SaveData::Instance().pendingChestIds, std::vector<std::string>{"freechest"})
      << "the twin waits for the first to be shown";
}

TEST_F(UIChestInfoPopupTest, AFreeChestComesTwiceForAWatchedAdvertAndTapsComeBackAfterIt) {
  // The offer and the advert need their templates, a service and a controller, all set up before
  // the tap that asks for them.
  RegisterEconomyTemplates();
  AdService::Install(std::make_unique<LocalAdService>());
  AdsController::CreateSingleton();
  SaveData::Instance().prestigeLevel = 1;
  UIScreenManager& screens = *UIScreenManager::Instance();
  UIChestWidget& free = *tab->freeChestWidget;
  free.slotChestData()->ForceToOpen();
  free.OnChestTap();
  Frames::Step();
  auto* offer = screens.GetActiveScreen<UISimplePopup>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->titleText().Text(), Terms::Get("CHEST_OPEN/AD_DOUBLE_TITLE"));
  // Declining still opens the chest, so its button says so rather than "Cancel".
  EXPECT_EQ(offer->OkButton().Object().GetComponentInChildren<Label>()->Term(), "CHEST_OPEN/AD_DOUBLE_YES");
  EXPECT_EQ(offer->cancelButton().GetComponentInChildren<Label>()->Term(), "CHEST_OPEN/AD_DOUBLE_NO");
  // Nothing opens until the player has answered the offer.
  EXPECT_FALSE(ChestController::Instance()->IsChestInProgress());
  offer->OnOkayButton();
  Frames::RunFor(1);
  // Read one second into the advert. Blocks are counted by source, so the zero checked at the end
  // means that every one of them was released.
  EXPECT_GT(screens.ClickBlockSourceCount(), 0) << "nothing else is tapped while the advert runs";
  // Runs past the advert's full length; only then may the chest open and its twin be queued.
  Frames::RunFor(LocalAdService::Length + 1);
  EXPECT_TRUE(ChestController::Instance()->IsChestInProgress());
  EXPECT_EQ(SaveData::Instance().pendingChestIds, std::vector<std::string>{"freechest"});
  EXPECT_EQ(screens.ClickBlockSourceCount(), 0);
}

TEST_F(UIChestInfoPopupTest, OpeningNowWithAFullArtifactCollectionAsksFirst) {
  RunicDust::CreateSingleton();
  RunicDust::SetBalance(50);
  // Fills the collection by size alone, with default entries, since it is the count against
  // maxArtifacts that makes it full.
  ArtifactController::m_artifacts().resize(ArtifactManagerData::Get().maxArtifacts);
  UIChestInfoPopup& popup = TapFoundChest();
  popup.OnRunicOpenNowButton();
  Frames::Step();
  auto* question = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
  ASSERT_NE(question, nullptr);
  // The question comes before the opening, so the chest must still be closed until the answer.
  EXPECT_FALSE(ChestController::Instance()->IsChestInProgress());
  question->OnOkayButton();
  Frames::Step();
  EXPECT_TRUE(ChestController::Instance()->IsChestInProgress());
  // Only checks that something was paid, leaving the exact price to the pricing test.
  EXPECT_LT(RunicDust::Instance()->GetCount(), 50);
}

// A chance in the list of what a chest may hold reads as words, "Medium chance of ability cards", never as a bare
// "Ability cards: Medium" that leaves the player to guess what is medium.
TEST_F(UIChestInfoPopupTest, EachChanceInTheDropListSaysWhatItIsAChanceOf) {
  UIChestInfoPopup& popup = TapFoundChest();
  // A reference into the entity shared through ChestManagerData, so the writes below change the
  // chest itself. The copy in kept puts it back at the end.
  ChestDropData& drops = ChestManagerData::Instance()->ironChestEntity.Get()->chestDropData;
  const ChestDropData kept = drops;
  struct Case {
    UIDropChance chance;
    const char* pickaxe;
    const char* cards;
  };
  for (const Case& c :
       {Case{UIDropChance::Low, "Low chance of a pickaxe", "Low chance of ability cards"},
        Case{UIDropChance::Mid, "Medium chance of a pickaxe", "Medium chance of ability cards"},
        Case{UIDropChance::Mid2, "Good chance of a pickaxe", "Good chance of ability cards"},
        Case{UIDropChance::High, "High chance of a pickaxe", "High chance of ability cards"},
        Case{UIDropChance::Highest, "Very high chance of a pickaxe", "Very high chance of ability cards"}}) {
    // Both chances are set to the same level, so one redraw checks the wording of both lines.
    drops.PICKAXE_UI_CHANCE = drops.ABILITY_UI_CHANCE = c.chance;
    popup.UpdateView();
    Frames::Step();
    std::vector<std::string> lines;
    for (const Label* label : popup.maybeDropsArea->GetComponentsInChildren<Label>()) lines.push_back(label->Text());
    // EXPECT rather than ASSERT: a failure must not leave the test early, or the shared drop data
    // would stay changed.
    for (const char* line : {c.pickaxe, c.cards}) EXPECT_NE(std::ranges::find(lines, line), lines.end()) << line;
    for (const std::string& line : lines) EXPECT_EQ(line.find(": "), std::string::npos) << line;
  }
  drops = kept;
}

}  // namespace
