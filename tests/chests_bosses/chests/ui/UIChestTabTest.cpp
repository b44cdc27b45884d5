/*
 * Checks the store tab's chest bar from its smallest parts up to the whole page: text and size
 * helpers, the look of an empty slot, slots that follow ChestController, and the layout of the
 * real screen in two orientations. The fixture builds the tab without a screen manager, so its
 * tests work on the widgets and the slot data directly. Chests go in through TryAddChest, tests
 * force or start a slot's timer, and taps hand the chest to the controller, which runs one opening
 * at a time and keeps the rest in the saved queue. Doubling depends on subscription and prestige,
 * which tests set themselves.
 */
#include <gtest/gtest.h>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestData.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ui/ChestAnimationNew.h"
#include "chests_bosses/chests/ui/UIChestController.h"
#include "chests_bosses/chests/ui/UIChestInfoPopup.h"
#include "chests_bosses/chests/ui/UIChestStoreTab.h"
#include "chests_bosses/chests/ui/UIChestWidget.h"
#include "content/ContentLoader.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "foundation/TimerController.h"
#include "save/SaveData.h"
#include "tests/save/SaveTestFolder.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

// The count is clamped at both ends: 1200 of 1000 shows the goal itself and -5 shows 0, while 250
// passes unchanged. Thousands are grouped with a comma.
TEST(ChestTabText, ProgressIsHeldBetweenZeroAndTheGoal) {
  struct Case {
    int32_t progress, goal;
    const char* shown;
  };
  for (const Case& c :
       {Case{1200, 1000, "1,000 / 1,000"}, Case{-5, 1000, "0 / 1,000"}, Case{250, 1000, "250 / 1,000"}}) {
    EXPECT_EQ(UIChestStoreTab::ProgressText(c.progress, c.goal), c.shown) << c.progress;
  }
}

// Four slots have three gaps between them, so a width of 436 with gaps of 12 leaves (436 - 36) / 4
// = 100 a slot. The height caps the side: at 200 it has no effect, at 80 it wins and the slot
// stays square.
TEST(ChestTabText, FourSlotsFitAcrossAsSquares) {
  EXPECT_FLOAT_EQ(UIChestController::SlotSide(Vec2(436, 200), 12), 100);
  EXPECT_FLOAT_EQ(UIChestController::SlotSide(Vec2(436, 80), 12), 80);
}

TEST(ChestSlotLook, AnEmptySlotsNoteSitsInTheMiddleOfTheSlot) {
  Frames::UseVirtualClock();
  Canvas& canvas = CanvasFixture::MakeCanvas();
  // Taller than wide, as slots are when the row has height to spare.
  GameObject& row = GameObject::Create("Row", &canvas.Object());
  RectOf(row).Place(Vec2(0.5f), Vec2(120, 220));
  kit::Column(row);
  UIChestWidget& slot = UIChestWidget::Build(row, false);
  // Corners are only meaningful once layout has placed the row, the slot and its note.
  Canvases::UpdateLayout();
  // Averages two opposite corners; a box from (0, 0) to (120, 220) gives (60, 110).
  const auto centre = [](GameObject& object) {
    const auto corners = RectOf(object).WorldCorners();
    return Vec2(corners[0] + corners[2]) / 2.0f;
  };
  Label& note = *slot.emptyRoot->GetComponentInChildren<Label>();
  // Allows a distance of under 2 units, so rounding in the text layout does not fail the test.
  EXPECT_LT(glm::distance(centre(note.Object()), centre(slot.Object())), 2.0f);
}

// Puts the frames on a virtual clock first, so the time a test steps through does not depend on
// the machine. The controller is initialised before the tab is built, as the widgets bind to its
// slots.
class ChestTabTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    TimerController::CreateSingleton();
    ChestController::CreateSingleton();
    ChestController::Instance()->Init();
    root = &GameObject::Create("Panel");
    UIChestStoreTab::Build(*root);
    Frames::Step();
    tab = root->GetComponentInChildren<UIChestStoreTab>();
  }
  // The shared entity from the chest data, not a copy; the caller does not own it.
  static ChestEntity* Iron() { return ChestManagerData::Instance()->ironChestEntity.Get(); }
  UIChestWidget& FirstSlot() const { return *tab->chestHolder->chestWidgets.at(0); }

  SaveTestFolder folder;
  // Kept beside tab because one test looks up parts of the page by their path below the panel.
  GameObject* root = nullptr;
  UIChestStoreTab* tab = nullptr;
};

TEST_F(ChestTabTest, TheBarBindsEveryStoredSlotAndFollowsAFoundChest) {
  ASSERT_NE(tab, nullptr);
  UIChestWidget& slot = FirstSlot();
  // An empty slot is still bound to its saved record; only the chest in it is missing. The two
  // checks keep those cases apart.
  ASSERT_NE(slot.chestSlotSaveData, nullptr);
  EXPECT_EQ(slot.chestData(), nullptr);
  EXPECT_TRUE(slot.emptyRoot->ActiveSelf());
  ASSERT_TRUE(ChestController::Instance()->TryAddChest(Iron()));
  // No redraw or frame comes between adding the chest and this check, so the widget has to follow
  // the slot's change by itself.
  EXPECT_EQ(slot.PrevState(), ChestState::Active);
  EXPECT_FALSE(slot.emptyRoot->ActiveSelf());
  EXPECT_TRUE(slot.chestSizeTitleLoc->Object().ActiveSelf());
  EXPECT_EQ(slot.timerText->Text(), slot.slotChestData()->GetTimeStatusString());
  // Once unlocking, the countdown says what it counts to, in a tone that reads on the slot.
  slot.slotChestData()->StartChestTimer();
  slot.UpdateView();
  EXPECT_EQ(slot.timerText->Text(),
            Terms::Get("CHEST_OPEN/UNLOCKS_IN_LINES", {{"NUM", slot.slotChestData()->GetTimeStatusString()}}));
  // The drawn colour is the style's colour multiplied by the label's own, so neither alone can be
  // compared with the theme.
  EXPECT_EQ(slot.timerText->Style().color * slot.timerText->GetColor(), Theme::Of(Tone::Picks));
  ASSERT_NE(tab->freeChestWidget->slotChestData(), nullptr);
  EXPECT_TRUE(tab->freeChestWidget->slotChestData()->IsFreeSlot());
  // Alone below the slots, the free chest names itself beside its countdown.
  tab->freeChestWidget->chestData();
  tab->freeChestWidget->UpdateView();
  EXPECT_FALSE(tab->freeChestWidget->chestSizeTitleLoc->Term().empty());
}

TEST_F(ChestTabTest, TheFreeChestCardNamesTheChestItsTapOpens) {
  UIChestWidget& free = *tab->freeChestWidget;
  ChestData& slot = *free.slotChestData();
  const ChestManagerData& chests = *ChestManagerData::Instance();
  // A slot stored with the free chest, read by a newcomer whose tap opens the starter chest.
  slot.SetChestEntity(chests.freeChestEntity.Get());
  free.UpdateView();
  ASSERT_EQ(slot.GetChestSize(), chests.preabilitytutorialChestEntity.Get());
  EXPECT_EQ(free.chestSizeTitleLoc->Term(), slot.GetChestSize()->NameKey());
  // The redraw has replaced the free chest set above, so the card and the opening cannot name
  // different chests.
  EXPECT_EQ(slot.chestEntity(), slot.GetChestSize()) << "the opening shows the same chest";
}

TEST_F(ChestTabTest, TappingAnEmptySlotOpensNothingAndAReadySlotOpensItsChestOnce) {
  UIChestWidget& slot = FirstSlot();
  slot.OnChestTap();
  EXPECT_FALSE(ChestController::Instance()->IsChestInProgress());
  ASSERT_TRUE(ChestController::Instance()->TryAddChest(Iron()));
  // Makes the chest ready without waiting out its timer.
  slot.slotChestData()->ForceToOpen();
  slot.OnChestTap();
  EXPECT_TRUE(ChestController::Instance()->IsChestInProgress());
  // The data is emptied at the tap while the picture lags behind. A second tap would therefore
  // meet an empty slot, which opens nothing, even though the chest is still drawn.
  EXPECT_EQ(slot.slotChestData()->State(), ChestState::Empty);
  EXPECT_TRUE(slot.readyRoot->ActiveSelf()) << "the chest stays in sight a moment";
  EXPECT_TRUE(slot.chestSizeTitleLoc->Object().ActiveSelf()) << "named as it was";
  EXPECT_FALSE(slot.emptyRoot->ActiveSelf()) << "and the empty slot's text does not show over it";
  // Steps just past the moment for which the opened chest stays drawn; the widget then catches up
  // with its empty slot.
  Frames::Step(1.1);
  EXPECT_TRUE(slot.emptyRoot->ActiveSelf());
  EXPECT_FALSE(slot.readyRoot->ActiveSelf());
  EXPECT_FALSE(slot.chestSizeTitleLoc->Object().ActiveSelf()) << "an empty slot names no chest";
  // Drawn afresh, as when the menu opens again, it still names none.
  slot.UpdateView();
  EXPECT_FALSE(slot.chestSizeTitleLoc->Object().ActiveSelf());
}

}  // namespace

namespace {

// The unnamed namespace reopened here is the same one as above, so the fixture is in reach. The
// table shows that subscription outranks prestige: a subscriber gets the twin at 0 and at 1, while
// others get nothing at 0 and the advert offer at 1.
TEST_F(ChestTabTest, AFreeChestComesTwiceToASubscriberAndAfterTheFirstFewForAnAdvert) {
  ChestData& free = *tab->freeChestWidget->slotChestData();
  ASSERT_TRUE(ChestController::Instance()->TryAddChest(Iron()));
  const ChestData& found = *FirstSlot().slotChestData();
  struct Case {
    bool subscribed;
    int32_t prestige;
    ChestDoubling freeSlot;
  };
  for (const Case& c : {Case{false, 0, ChestDoubling::None}, Case{false, 1, ChestDoubling::AskAdvert},
                        Case{true, 0, ChestDoubling::Twin}, Case{true, 1, ChestDoubling::Twin}}) {
    EliteSubController::SetSubscribed(c.subscribed);
    SaveData::Instance().prestigeLevel = c.prestige;
    EXPECT_EQ(free.Doubling(), c.freeSlot) << c.subscribed << " " << c.prestige;
    // Checked in every case, so neither subscription nor prestige may leak into the slots of found
    // chests.
    EXPECT_EQ(found.Doubling(), ChestDoubling::None) << "a found chest never comes twice";
  }
  // Ready, the free slot tells a subscriber that it gives two, and anyone else only that it opens.
  free.ForceToOpen();
  // The order matters: ending on true leaves the subscription on for the tap below. With it off,
  // prestige 1 from the last case would mean an advert offer instead of a twin.
  for (const bool subscribed : {false, true}) {
    EliteSubController::SetSubscribed(subscribed);
    tab->freeChestWidget->UpdateView();
    EXPECT_EQ(tab->freeChestWidget->timerText->Text(),
              Terms::Get(subscribed ? "CHEST_OPEN/CHEST_OPEN_TWICE" : "CHEST_OPEN/CHEST_OPEN"));
  }
  // A subscriber's tap opens the free chest and queues its twin behind it.
  tab->freeChestWidget->OnChestTap();
  EXPECT_TRUE(ChestController::Instance()->IsChestInProgress());
  ASSERT_EQ(SaveData::Instance().pendingChestIds.size(), 1u);
  EXPECT_EQ(SaveData::Instance().pendingChestIds.front(), free.GetChestSize()->id);
  // The twin's scene, following the first, is named as the second of its kind.
  ChestController::Instance()->CurrentChestAnimation()->EndChestAnimation();
  Frames::Step();
  const ChestAnimationNew* twin = ChestController::Instance()->CurrentChestAnimation();
  ASSERT_NE(twin, nullptr);
  std::string named;
  // Searches from the root of the scene and includes inactive labels, so the name is found even
  // before it is revealed. If there is none, named stays empty and the comparison fails.
  for (const Label* label : twin->Object().Root().GetComponentsInChildren<Label>(true)) {
    if (label->Object().Name() == "ChestName") named = label->Text();
  }
  EXPECT_EQ(named, Terms::Get("CHEST_OPEN/TWIN_NAME", {{"NAME", free.GetChestSize()->NameLocalized()}}));
  EliteSubController::SetSubscribed(false);
}

// The cases fit one dust for each 720 seconds. 7200 gives 10; 3960 gives 5.5 and 4680 gives 6.5,
// which both go to the even 6; 100 gives about 0.14, which would round to 0 and is raised to 1.
// Rounding halves up would turn 4680 into 7.
TEST(ChestInfoPopupPrice, TimeLeftIsPricedAtHalvesToEvenAndAtLeastOne) {
  struct Case {
    int32_t seconds, dust;
  };
  for (const Case& c : {Case{7200, 10}, Case{3960, 6}, Case{4680, 6}, Case{100, 1}}) {
    EXPECT_EQ(ChestData::RunicCostFor(c.seconds), c.dust) << c.seconds;
  }
}

TEST_F(ChestTabTest, OpeningNowAChestThatBecameReadyMeanwhileIsFree) {
  RunicDust::CreateSingleton();
  RunicDust::SetBalance(50);
  ASSERT_TRUE(ChestController::Instance()->TryAddChest(Iron()));
  ChestData& slot = *FirstSlot().slotChestData();
  slot.StartChestTimer();
  // The popup is added to a plain object and given its slot by hand, since this fixture has no
  // screen manager to show it.
  auto& popup = GameObject::Create("ChestOpenPopup").AddComponent<UIChestInfoPopup>();
  popup.SetChestData(slot);
  // The chest becomes ready after the popup was bound to it. OpenEarly must look at the slot's
  // state at that moment; a price kept from when the timer started would take dust and break the
  // check for 50.
  slot.ForceToOpen();
  EXPECT_TRUE(popup.OpenEarly());
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 50);
  EXPECT_TRUE(ChestController::Instance()->IsChestInProgress());
}

TEST_F(ChestTabTest, UntilChestsCanBeFoundTheirCountGivesWayToWhatOpensIt) {
  // A path that leads nowhere reads as not shown. The first check expects Locked to be visible,
  // which proves the path is right before the later one relies on its absence.
  const auto shown = [this](const char* path) {
    GameObject* part = root->Find(std::string("ChestTab/Scroll/Content/NextChests/") + path);
    return part && part->ActiveInHierarchy();
  };
  GameObject& holder = tab->Object();
  // Switching the page off and on makes it look at the player's progress again, as on reopening.
  // The same is done after prestigeLevel changes, so both states are drawn from the save.
  holder.SetActive(false);
  holder.SetActive(true);
  EXPECT_TRUE(shown("Locked"));
  EXPECT_FALSE(tab->blockProgressCount->Object().ActiveInHierarchy());
  SaveData::Instance().prestigeLevel = 1;
  holder.SetActive(false);
  holder.SetActive(true);
  EXPECT_FALSE(shown("Locked"));
  EXPECT_TRUE(tab->blockProgressCount->Object().ActiveInHierarchy());
}

/// The page opens at its top with the free chest whole in view, upright and in the menus' short column sideways, its
/// name and countdown each on a line.
TEST(ChestTabLayout, ThePageOpensWithTheFreeChestWholeInViewBothWays) {
  MainGame game;
  // Loads the real texts, because their length decides whether a name or countdown breaks into a
  // second line.
  Terms::LoadFolder(Paths::Asset("data/text"));
  // The same screen held upright and sideways; each pass resizes the input first and gives the
  // game time to settle before the page is shown.
  for (const Vec2& size : {Vec2(540, 960), Vec2(960, 540)}) {
    Input::Resize(size);
    Input::NextFrame();
    Frames::RunFor(2);
    UIScreenManager::Instance()->Show("ChestScreen");
    Frames::Run(30);
    // Brings the layout up to date, so the corners read below belong to this size and not to the
    // pass before.
    Canvases::UpdateLayout();
    GameObject* free = GameObject::FindAnywhere("FreeChest");
    ASSERT_TRUE(free && free->ActiveInHierarchy());
    auto* scroll = free->GetComponentInParent<ScrollView>();
    ASSERT_TRUE(scroll);
    // The viewport is the part of the page that can be seen, so a card inside its top and foot
    // needs no scrolling.
    const auto view = scroll->Viewport().WorldCorners();
    const auto card = RectOf(*free).WorldCorners();
    // Corners run bottom left, top left, top right, bottom right; y runs up.
    EXPECT_GE(card[0].y, view[0].y - 0.5f) << size.x << "x" << size.y << ": its foot is in view";
    EXPECT_LE(card[1].y, view[1].y + 0.5f) << size.x << "x" << size.y;
    // The chest's name and its countdown each keep to a line inside the card.
    for (Label* text : free->GetComponentsInChildren<Label>()) {
      // Hidden or empty labels take no line on the card and would fail the count of exactly one.
      if (text->Text().empty() || !text->Object().ActiveInHierarchy()) continue;
      EXPECT_EQ(text->Laid().lines.size(), 1u) << size.x << "x" << size.y << ": " << text->Text();
      const auto words = RectOf(text->Object()).WorldCorners();
      EXPECT_GE(words[0].y, card[0].y - 0.5f) << text->Text();
      EXPECT_GE(words[0].x, card[0].x - 0.5f) << text->Text();
      // Corner 2 is the top right, so its x is the right edge. With the half unit of slack, text
      // ending at 200.4 still fits a card ending at 200.
      EXPECT_LE(words[2].x, card[2].x + 0.5f) << text->Text();
    }
    // Leaves the page, so that the next size shows it anew and measures where it opens rather than
    // where it was left.
    UIScreenManager::Instance()->BackToRoot();
    Frames::Run(2);
  }
}

}  // namespace
