/*
 * Drives the furnace page of the items menu as a player would and checks what the screen shows
 * against the furnace controller and the save. The fixture builds the managers, opens the menu and
 * shows the furnace tab; the tests then put blocks straight into the save, click or tap, step the
 * frames and read colours, labels, rectangles and counts. Screens open, close and animate over
 * several frames, so nearly every action is followed by a run of frames before anything is read.
 * Stats, prestige and subscription are shared state, which tests put back when they are done.
 */
#include <gtest/gtest.h>

#include "activities/ActivitiesFeature.h"
#include "activities/FurnaceEntity.h"
#include "activities/furnace/FurnaceController.h"
#include "activities/furnace/FurnaceManager.h"
#include "activities/furnace/ui/UIFurnaceBlockSelectScreen.h"
#include "activities/furnace/ui/UIFurnaceTab.h"
#include "activities/furnace/ui/UIFurnaceTutorial.h"
#include "activities/furnace/ui/UIHUDFurnaceIndicator.h"
#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/ScrollView.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/inventory/CommonData.h"
#include "save/SaveData.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/ProgressionMenus.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/UIFTEFinger.h"
#include "ui/kit/FoldOnScroll.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Room.h"
#include "ui/kit/RoomUnderList.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"

namespace {

TEST(FurancePrettyTimeSpan, ShowsTenthsOnlyWhenTheyCount) {
  // Below a tenth the text is empty. Tenths are cut, not rounded: 59.95 reads 59.9s, so it never
  // shows 60s. A whole second after a minute has two digits, a broken one does not (1m 1.5s). From
  // an hour on the seconds go, and hours are not turned into days, so 90000 reads 25h 00m.
  const std::pair<double, const char*> cases[] = {
      {0.05, ""},     {0.1, "0.1s"},     {5, "5s"},         {59.95, "59.9s"}, {60, "1m 00s"},
      {61, "1m 01s"}, {61.5, "1m 1.5s"}, {3599, "59m 59s"}, {3725, "1h 02m"}, {90000, "25h 00m"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(FurancePrettyTimeSpan(seconds), text) << seconds;
}

/// Opens every group the picker shows and lets their cells come.
void OpenAll(UIFurnaceBlockSelectScreen& picker) {
  // The list may hold empty entries and groups that are switched off; neither can be unfolded.
  for (const auto& group : picker.Groups()) {
    if (group && group->Object().ActiveSelf()) group->ExpandView();
  }
  Frames::Run(3);
}

// Writes to the save directly, adding to what is there. A block not held before gets a new record,
// which needs its id set.
void Give(const char* id, int64_t amount) {
  auto& entry = SaveData::Instance().blockSaveDatas[id];
  entry.id = id;
  entry.amount = entry.amount + amount;
}

/// The items menu on its first furnace's tab, over the real furnaces and the plains.
class UIFurnaceTabTest : public testing::Test {
 protected:
  // The managers are set up before the menu opens, so that the tab finds its furnace controller
  // when it is first shown.
  void SetUp() override {
    PrepareProgressionMenus();
    RegisterActivityTemplates();
    // The pickers' groups get their cells through a queue that runs on the game's logic.
    GameLogic::CreateSingleton();
    BiomeController::CreateSingleton();
    FurnaceManager::CreateSingleton();
    FurnaceManager::Instance()->Setup();
    Frames::Step();
    menu = &OpenMenu("InventoryMenu");
    strip = menu->GetComponentInChildren<kit::TabStrip>(true);
    // Index 3 is the first furnace's tab and 4 the blast furnace's. Show goes there even for a new
    // player, to whom the tab is otherwise shut.
    strip->Show(3);
    Frames::Step();
    tab = menu->GetComponentInChildren<UIFurnaceTab>();
  }

  // Goes through the tab's own controller, so `tab` must have been found and its menu must still
  // exist.
  FurnaceController& Furnace() { return *tab->furnaceController; }

  /// Back to the main view, then the items menu again, on its furnace tab.
  void ReopenOnTheFurnace() {
    // The frames let the closing menu finish before it is opened again.
    UIScreenManager::Instance()->BackToRoot();
    Frames::Run(30);
    // Only `menu` is looked up anew. `strip` and `tab` still point at what SetUp found, so a test
    // that may have got another tab has to fetch it itself.
    menu = &OpenMenu("InventoryMenu");
    menu->GetComponentInChildren<kit::TabStrip>(true)->Show(3);
    Frames::Step();
  }

  // As a member it is made before SetUp runs and outlives the whole test body.
  TemporaryDataDirectory folder;
  // This pointer and the two below are borrowed from the scene, not owned; destroying the menu's
  // screen leaves them dangling.
  GameObject* menu = nullptr;
  kit::TabStrip* strip = nullptr;
  UIFurnaceTab* tab = nullptr;
};

TEST_F(UIFurnaceTabTest, TheFurnaceTabOrdersAndTheGatedFurnaceWaitsForItsSkill) {
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->furnaceEntityToSelect->id, "furnace");
  EXPECT_FALSE(strip->Tab(4).Object().ActiveSelf());  // the blast furnace's skill is not learnt

  // A clay takes 4 dirt, so 12 dirt allow exactly 3.
  Give("dirt", 12);
  Furnace().SetSelectedBlock(FEntityManager::Get<BlockData>("clay"));
  tab->SetCraftSizeMax();
  EXPECT_EQ(tab->Quantity(), 3);
  const Image& craftFace = *tab->CraftButton().GetComponent<Image>();
  EXPECT_EQ(craftFace.GetColor(), Theme::Of(Tone::Go)) << "a craft that can start is lit in its own tone";
  // Four clay would need 16 dirt. The quantity is still accepted, and only the button's colour
  // tells that the order cannot start.
  tab->SetCraftSize(4);
  EXPECT_EQ(craftFace.GetColor(), Theme::Of(Tone::Edge));
  tab->SetCraftSizeMax();
  tab->CraftClicked();
  EXPECT_TRUE(Furnace().FurnaceActive());
  // The ingredients are taken when the order starts, not as each clay is finished: 3 x 4 = 12
  // leaves none.
  EXPECT_EQ(SaveData::Instance().blockSaveDatas.at("dirt").amount.GetDecrypted(), 0);

  // Nothing affordable: the largest order still reads 1.
  tab->CancelClicked();
  // The cancelled order has just given its 12 dirt back, so the stock is emptied by hand.
  SaveData::Instance().blockSaveDatas.at("dirt").amount = 0;
  tab->SetCraftSizeMax();
  EXPECT_EQ(tab->Quantity(), 1);
}

TEST_F(UIFurnaceTabTest, TheChosenQuantityIsTintedAndTheOthersKeepTheirThemedFace) {
  const auto button = [&](std::string_view name) -> GameObject& {
    // Takes buttons by object name, inactive ones too. A wrong name throws, which fails the test
    // with that name in the message.
    for (Button* each : tab->Object().GetComponentsInChildren<Button>(true)) {
      if (each->Object().Name() == name) return each->Object();
    }
    throw std::runtime_error("no button " + std::string(name));
  };
  const auto face = [&](const char* name) { return button(name).GetComponent<Image>()->GetColor(); };
  // OnClick runs the button's action directly, so neither its place on the screen nor anything
  // lying over it matters here.
  button("Quantity-5").GetComponent<Button>()->OnClick();
  EXPECT_EQ(tab->Quantity(), 5);
  EXPECT_EQ(face("Quantity-5"), Theme::Of(Tone::Picks));
  button("Quantity-max").GetComponent<Button>()->OnClick();
  EXPECT_EQ(face("Quantity-max"), Theme::Of(Tone::Picks));
  // Quantity-5 was tinted a moment ago, so it shows that the tint is taken off again, not merely
  // never put on.
  for (const char* other : {"Quantity-1", "Quantity-5", "Quantity-10"}) {
    EXPECT_EQ(face(other), Theme::Of(Tone::Card)) << other << " is back on its card, not white";
  }
  // The style's colour and the label's own colour are multiplied, so neither alone tells what the
  // player sees.
  const Label& caption = *button("Quantity-5").Find("Caption")->GetComponent<Label>();
  EXPECT_EQ(caption.Style().color * caption.GetColor(), Theme::Of(Tone::Text)) << "as drawn";
  tab->SetCustomCraftSize(7);
  EXPECT_EQ(face("Quantity-max"), Theme::Of(Tone::Card)) << "a typed quantity selects no button";
}

TEST_F(UIFurnaceTabTest, ATypedAmountIsTheOrderAsTypedAndStaysUntilAButtonPicksAnother) {
  // 71 dirt are enough for 17 clay, so the typed 12 is neither the largest order nor the amount of
  // any button.
  Give("dirt", 71);
  Furnace().SetSelectedBlock(FEntityManager::Get<BlockData>("clay"));
  Frames::Step();
  InputField& field = *tab->Object().GetComponentInChildren<InputField>(true);
  const auto button = [&](std::string_view name) -> Button& {
    for (Button* each : tab->Object().GetComponentsInChildren<Button>(true)) {
      if (each->Object().Name() == name) return *each;
    }
    throw std::runtime_error("no button " + std::string(name));
  };
  // Input moves on before the scene steps, so each step sees the keys and text of its own frame.
  const auto frame = [] {
    Input::NextFrame();
    Frames::Step();
  };
  // The key is held for one frame and let go in the next, so the field sees both the press and the
  // release.
  const auto press = [&](std::string_view key) {
    Input::PressKey(key);
    frame();
    Input::ReleaseKey(key);
    frame();
  };
  const auto tinted = [&](const char* name) {
    return button(name).Object().GetComponent<Image>()->GetColor() == Theme::Of(Tone::Picks);
  };
  // Typed text goes to the field that has the focus, so this comes before Type.
  field.Focus();
  Input::Type("12");
  frame();
  EXPECT_EQ(tab->Quantity(), 12) << "Craft without return orders what the field shows";
  EXPECT_FALSE(tinted("Quantity-1"));
  // Return confirms the field; it must neither empty it nor change the order the typing has
  // already set.
  press("return");
  EXPECT_EQ(field.Text(), "12");
  EXPECT_EQ(tab->Quantity(), 12);

  tab->CraftClicked();
  EXPECT_EQ(Furnace().CraftQueueSize(), 12);
  // 12 clay at 4 dirt each take 48, which leaves 23.
  EXPECT_EQ(SaveData::Instance().blockSaveDatas.at("dirt").amount.GetDecrypted(), 71 - 48);
  Frames::Step();
  std::vector<std::string> texts;
  // Gathers the text of the whole tab, because the test cares that the line is shown, not which
  // label carries it.
  for (const Label* label : tab->Object().GetComponentsInChildren<Label>()) texts.push_back(label->Text());
  EXPECT_NE(std::ranges::find(texts, "12 Clay to go"), texts.end()) << "the bar alone tells the craft's time";

  tab->CancelClicked();
  button("Quantity-5").OnClick();
  EXPECT_EQ(tab->Quantity(), 5);
  EXPECT_EQ(field.Text(), "") << "the field shows no amount that is not the order";
  EXPECT_TRUE(tinted("Quantity-5"));
}

// Both ways the page opens with the whole order in sight: the furnace's head, the recipe, every quantity, the amount
// to type, Craft and Boost. Sideways the column is too short for them on lines of their own (the amount ran under the
// page's foot, the head folded and Boost was cut): the amount stands beside Craft there, and upright on its own line
// over it. The page is turned back and forth, so that each way is laid out again after the other.
TEST_F(UIFurnaceTabTest, TheHeadTheRecipeTheQuantitiesTheAmountCraftAndBoostShowWholeAtRestBothWays) {
  // The first size comes again at the end, so sideways is also laid out after upright.
  for (const Vec2& size : {Vec2(960, 540), Vec2(540, 960), Vec2(960, 540)}) {
    SCOPED_TRACE(size.x);
    Canvases::SetScreenSize(size);
    // A freshly opened page is at rest: nothing has been scrolled and the head has had no reason
    // to fold.
    ReopenOnTheFurnace();
    tab = menu->GetComponentInChildren<UIFurnaceTab>();
    Frames::Run(4);
    Canvases::UpdateLayout();
    // The output's button is one of the list's rows, so the list is found by climbing from it.
    ScrollView& list = *tab->SwapButton().GetComponentInParent<ScrollView>();
    const Rect view = kit::ScreenRectOf(list.Viewport());
    const Rect page = kit::ScreenRectOf(RectOf(tab->Object()));
    // Among the rows it shows in the list's view; pinned under the list, on the page.
    const auto whole = [&](GameObject& object) {
      const Rect shown = kit::ScreenRectOf(RectOf(object));
      const Rect within = object.GetComponentInParent<ScrollView>() ? view : page;
      // Only the height is compared, with half a unit allowed for rounding: a button 40 high
      // passes with 39.5 of it in view.
      return shown.Intersection(within).height >= shown.height - 0.5f;
    };
    EXPECT_TRUE(whole(tab->SwapButton()));
    for (const Button* button : tab->Object().GetComponentsInChildren<Button>()) {
      if (button->Object().Name().starts_with("Quantity-"))
        EXPECT_TRUE(whole(button->Object())) << button->Object().Name();
    }
    GameObject& amount = tab->Object().GetComponentInChildren<InputField>()->Object();
    EXPECT_TRUE(whole(amount)) << "the amount to type";
    EXPECT_TRUE(whole(tab->CraftButton()));
    // Stays null if no active button has the name, which the assertion below reports before it is
    // used.
    GameObject* boost = nullptr;
    for (Button* button : tab->Object().GetComponentsInChildren<Button>()) {
      if (button->Object().Name() == "FurnaceBoost") boost = &button->Object();
    }
    ASSERT_NE(boost, nullptr);
    EXPECT_TRUE(whole(*boost)) << "Boost";
    const auto* fold = tab->Object().GetComponentInChildren<kit::FoldOnScroll>();
    ASSERT_NE(fold, nullptr);
    EXPECT_FALSE(fold->Folded()) << "the furnace's head stands over the list";
    const Rect field = kit::ScreenRectOf(RectOf(amount)), craft = kit::ScreenRectOf(RectOf(tab->CraftButton()));
    const bool sideways = size.x > size.y;
    // The two overlap in height when each ends above the other's start. A field from 10 to 50 and
    // a button from 20 to 60 do, so they stand side by side; a field from 70 to 110 does not and
    // stands over it.
    EXPECT_EQ(field.y + field.height > craft.y && craft.y + craft.height > field.y, sideways)
        << "beside Craft sideways, over it upright";
  }
}

TEST_F(UIFurnaceTabTest, TheFurnaceTabStaysShutToANewPlayerUntilTheTutorialsOpenIt) {
  // SetUp left the strip on the furnace tab, so it first goes to the neighbour from which one step
  // leads there.
  strip->Show(2);
  Frames::Step();
  EXPECT_FALSE(strip->IsTabOpen(3));
  strip->Step(1);
  EXPECT_EQ(strip->Current(), 2) << "a swipe must not slip past the gate";
  strip->Tab(3).OnClick();
  Frames::Step();
  EXPECT_EQ(strip->Current(), 2) << "nor a tap";
  // Searched from the root, because the toast need not lie under the strip itself.
  const kit::Toast* toast = strip->Object().Root().GetComponentInChildren<kit::Toast>();
  ASSERT_NE(toast, nullptr) << "a tap on the shut tab says what opens it";
  EXPECT_NE(toast->Object().GetComponentInChildren<Label>()->Text().find("Desert"), std::string::npos);
  // One prestige opens the furnace without any tutorial being played, and the strip notices it
  // with the next frame.
  SaveData::Instance().prestigeLevel = 1;
  Frames::Step();
  EXPECT_TRUE(strip->IsTabOpen(3));
  strip->Step(1);
  EXPECT_EQ(strip->Current(), 3);
}

TEST_F(UIFurnaceTabTest, SwitchingAutoSmeltRefundsTheRunningOrder) {
  // The slot is added under the origin "test", and the removal at the end keeps it out of the
  // tests that follow.
  StatController::UpdatePlayerStat(Stat::FurnaceAutoSlots, "test", 1, false);
  Give("dirt", 8);
  // Two clay take all 8 dirt. No frame runs before the switch, so nothing is crafted and the
  // refund must be the full 8.
  ASSERT_TRUE(Furnace().ConvertNum(FEntityManager::Get<BlockData>("clay"), 2));
  tab->WhenToggleAutoSmelt(true);
  EXPECT_FALSE(Furnace().FurnaceActive());
  EXPECT_EQ(SaveData::Instance().blockSaveDatas.at("dirt").amount.GetDecrypted(), 8);
  EXPECT_TRUE(Furnace().furnaceSaveData().autoSmelt);
  StatController::RemoveAllOriginsForStat(Stat::FurnaceAutoSlots);
}

TEST_F(UIFurnaceTabTest, APickOnTheOutputListChangesTheOutputAndOneOnTheSlotListOnlyTheSlot) {
  const BlockData& clay = *FEntityManager::Get<BlockData>("clay");
  tab->ShowFurnaceBlockSelect();
  Frames::Step();
  auto* picker = UIScreenManager::Instance()->GetActiveScreen<UIFurnaceBlockSelectScreen>();
  ASSERT_NE(picker, nullptr);
  OpenAll(*picker);
  ASSERT_NE(picker->CellOf(clay), nullptr);
  // The cell's button is clicked here, while the slot's picker below is driven through the cell's
  // own OnSelectBlock.
  picker->CellOf(clay)->cell->Object().GetComponent<Button>()->OnClick();
  EXPECT_EQ(Furnace().SelectedBlock(), &clay);
  picker->Remove();
  // Lets the first picker go, so that the next one asked for is not confused with it.
  Frames::Run(30);

  // An output other than clay, so that a slot pick that wrongly changed it would show at the end.
  Furnace().SetSelectedBlock(FEntityManager::Get<BlockData>("oakwood"));
  StatController::UpdatePlayerStat(Stat::FurnaceAutoSlots, "test", 1, false);
  StatController::UpdatePlayerStat(Stat::FurnaceSpecificAmount, "test", 1, false);
  UIFurnaceAutoSlot* slot = menu->GetComponentInChildren<UIFurnaceAutoSlot>(true);
  ASSERT_NE(slot, nullptr);
  tab->ShowFurnaceBlockSelectForPrioritySlot(*slot);
  Frames::Step();
  auto* slotPicker = UIScreenManager::Instance()->GetActiveScreen<UIPriorityFurnaceBlockSelectScreen>();
  ASSERT_NE(slotPicker, nullptr);
  OpenAll(*slotPicker);
  // The valid 30 comes last. The three texts that are no positive number must each read 1, and no
  // good amount was stored before them that could hide a mistake.
  for (const auto& [typed, kept] :
       std::vector<std::pair<std::string, int32_t>>{{"0", 1}, {"-4", 1}, {"lots", 1}, {"30", 30}}) {
    // The text has to be in the field before the block is picked, as the pick stores both in the
    // slot's record.
    slotPicker->Object().GetComponentInChildren<InputField>(true)->SetText(typed);
    slotPicker->CellOf(clay)->OnSelectBlock();
    EXPECT_EQ(slot->Record()->amount, kept) << typed;
  }
  EXPECT_EQ(slot->Record()->blockID, "clay");
  EXPECT_EQ(Furnace().SelectedBlock()->id, "oakwood");
  StatController::RemoveAllOriginsForStat(Stat::FurnaceAutoSlots);
  StatController::RemoveAllOriginsForStat(Stat::FurnaceSpecificAmount);
}

TEST_F(UIFurnaceTabTest, ASubscriberCraftsAtTopSpeedWithoutAnAdBoostToWatch) {
  const auto shown = [this](std::string_view name) {
    // Finds a label first and climbs to the ancestor with the wanted name, which may itself be
    // hidden. Inactive labels are searched too, so a hidden control is told apart from a missing
    // one.
    for (const Label* label : menu->GetComponentsInChildren<Label>(true)) {
      for (const GameObject* at = &label->Object(); at; at = at->Parent()) {
        if (at->Name() == name) return at->ActiveInHierarchy();
      }
    }
    // Without this failure a misspelt name would return false and satisfy the checks that expect
    // something hidden.
    ADD_FAILURE() << name << " is missing";
    return false;
  };
  EXPECT_TRUE(shown("FurnaceBoost"));
  EXPECT_FALSE(shown("SubscriberBoost"));

  EliteSubController::SetSubscribed(true);
  EXPECT_FALSE(shown("FurnaceBoost"));
  EXPECT_TRUE(shown("SubscriberBoost"));
  // A 5 s clay takes a tenth of it, and a slower boost of the subscriber's own changes nothing.
  Furnace().ActivateBoost(3600, FurnaceBoostLevel::x2);
  Give("dirt", 4);
  ASSERT_TRUE(Furnace().ConvertNum(FEntityManager::Get<BlockData>("clay"), 1));
  // A tenth of 5 s is 0.5 s; had the x2 boost won, it would read 2.5 s.
  EXPECT_FLOAT_EQ(Furnace().furnaceOperationSaveData()->RemainingCraftTime, 0.5f);

  EliteSubController::SetSubscribed(false);
  EXPECT_TRUE(shown("FurnaceBoost"));
  EXPECT_FALSE(shown("SubscriberBoost"));
  // With the subscription over, x2 halves the 5 s again. The state is global, so ending it also
  // matters to the tests that follow.
  EXPECT_FLOAT_EQ(FurnaceController::CraftDuration(5, FurnaceBoostLevel::x2, 0, 0), 2.5f);
}

TEST_F(UIFurnaceTabTest, ALockedPrestigeBiomeOffersARecipeShownOnAnOpenBiome) {
  // Not const, because the test moves the recipe to another biome. This is the shared content, so
  // the change is undone at the end.
  BlockData& obsidian = *FEntityManager::Get<BlockData>("obsidian");
  const auto pickerOffers = [this, &obsidian] {
    tab->ShowFurnaceBlockSelect();
    Frames::Step();
    // The picker may not be there at all; that counts as not offered, and every later use checks
    // for null.
    auto* picker = UIScreenManager::Instance()->GetActiveScreen<UIFurnaceBlockSelectScreen>();
    if (picker) OpenAll(*picker);
    const bool offered = picker && picker->CellOf(obsidian);
    if (picker) picker->Remove();
    Frames::Run(30);
    return offered;
  };
  // Its biome is reached by prestige but not yet bought.
  SaveData::Instance().prestigeLevel = FEntityManager::Get<BiomeData>("lavafields")->PrestigeRequiredToUnlock;
  EXPECT_FALSE(pickerOffers()) << "its recipe is shown on its own biome, still locked";
  // Only the biome the recipe is shown on changes; the block's own biome stays locked as before.
  obsidian.BiomeDataToShowRecipeOn = ContentRef<BiomeData>(BiomeManagerData::Instance()->plainsBiome->id);
  EXPECT_TRUE(pickerOffers());
  // The recipe still stands on the open plains here, so only the missing prestige can take it
  // away.
  SaveData::Instance().prestigeLevel = 0;
  EXPECT_FALSE(pickerOffers()) << "a prestige biome out of reach offers nothing";
  obsidian.BiomeDataToShowRecipeOn = {};
}

TEST_F(UIFurnaceTabTest, TheMainScreensFurnaceLightShowsOnlyWhileAFurnaceCrafts) {
  // The light belongs to this panel, which the items menu does not contain, so the test makes one
  // itself.
  Resources::Instantiate(UIBlockSyncTab::TEMPLATE);
  Frames::Run(3);
  auto* light = UIBlockSyncTab::Instance()->Object().GetComponentInChildren<UIHUDFurnaceIndicator>();
  ASSERT_NE(light, nullptr);
  EXPECT_FALSE(light->IsShowing());
  EXPECT_EQ(light->cg->Alpha(), 0);
  // 4 dirt make a single clay of 5 s.
  Give("dirt", 4);
  ASSERT_TRUE(Furnace().ConvertNum(FEntityManager::Get<BlockData>("clay"), 1));
  Frames::RunFor(1);
  EXPECT_TRUE(light->IsShowing());
  EXPECT_EQ(light->cg->Alpha(), 1);
  // Six seconds have passed since the order began, more than its 5 s, so the light has to be out.
  Frames::RunFor(5);
  EXPECT_FALSE(light->IsShowing());
  EXPECT_EQ(light->cg->Alpha(), 0);
}

/// Taps the middle of `object` through the hit test.
void TapOn(const GameObject& object) {
  // Corners 0 and 2 lie across from each other, so half their sum is the middle: (10, 20) and (50,
  // 40) give (30, 30).
  const auto corners = object.GetComponent<RectTransform>()->WorldCorners();
  const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  CanvasFixture::Tap(CanvasFixture::Window({centre.x, centre.y}));
}

/// A tap on what the tutorial's finger points at, which its blocker takes as the step.
void TapWhereTheFingerPoints(const UIFTEFinger* finger) {
  // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
  ASSERT_NE(finger, nullptr);
  ASSERT_NE(finger->Target(), nullptr);
  TapOn(*finger->Target());
}

// Asks afresh each time, since every opening may bring another screen. Null means that no such
// picker is the active screen.
UIFurnaceBlockSelectScreen* Picker() {
  return UIScreenManager::Instance()->GetActiveScreen<UIFurnaceBlockSelectScreen>();
}

TEST_F(UIFurnaceTabTest, TheFurnaceTutorialGivesDirtThenLeadsThroughPickingAndCraftingClayOnce) {
  // Fetched before the menu is closed and used after it: the menu is kept, so the pointer stays
  // good.
  auto* tutorial = tab->Object().GetComponent<UIFurnaceTutorial>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(tutorial->InProgress()) << "the furnace is still shut to a new player";
  // The furnace opens while the menu is kept; its next opening starts the tutorial.
  SaveData::Instance().prestigeLevel = 1;
  ReopenOnTheFurnace();
  ASSERT_TRUE(tutorial->InProgress());
  ASSERT_TRUE(tutorial->tutorialLayout->ActiveInHierarchy());

  // Tapped through the hit test, not by OnClick, so the tutorial's layers must really let the tap
  // through.
  for (const Button* button : menu->GetComponentsInChildren<Button>(true)) {
    if (button->Object().Name() == "FTELetsCraft") TapOn(button->Object());
  }
  // The dirt is given only after an animation, so its count is read when that has run.
  Frames::RunFor(1.5);
  EXPECT_EQ(GameData::GetInventoryCount(*FEntityManager::Get<BlockData>("dirt")), 5);
  // State 1 points at the output, 2 at the clay in the picker and 3 at the craft button.
  EXPECT_EQ(tutorial->FingerState(), 1);
  EXPECT_EQ(tutorial->finger->Target(), &tab->SwapButton());
  EXPECT_GT(tutorial->finger->rootCG->Alpha(), 0.9f);

  // The back key closing the picker under the finger leads back to the output.
  TapWhereTheFingerPoints(tutorial->finger.Get());
  Frames::RunFor(1.5);
  ASSERT_NE(Picker(), nullptr);
  // While the picker is open a second finger does the pointing there; it is gone again once the
  // picker closes.
  ASSERT_NE(tutorial->OverlayFinger(), nullptr);
  EXPECT_EQ(tutorial->OverlayFinger()->Target(), Picker()->GetClayRect());
  const Vec3 tip = tutorial->OverlayFinger()->RootTransform->GetTransform().Position();
  const auto clay = Picker()->GetClayRect()->GetComponent<RectTransform>()->WorldCorners();
  const bool inside = tip.x > clay[0].x && tip.x < clay[2].x && tip.y > clay[0].y && tip.y < clay[2].y;
  // The tip may lie up to 4 units outside the clay's cell but not in it. With the left edge at
  // 100, and the height fitting, 98 passes, 101 is inside and 95 is too far.
  const bool near = tip.x > clay[0].x - 4 && tip.x < clay[2].x + 4 && tip.y > clay[0].y - 4 && tip.y < clay[2].y + 4;
  EXPECT_TRUE(near && !inside) << "the finger's tip stops at the clay's edge";
  // This test never unfolds a group itself, so the entry was made on the way to showing the clay.
  EXPECT_TRUE(SaveData::Instance().furnaceBiomeTabsExpanded.at("plain")) << "the plains are found open next time";
  PressBack();
  Frames::RunFor(1.5);
  EXPECT_EQ(Picker(), nullptr);
  EXPECT_EQ(tutorial->OverlayFinger(), nullptr);
  EXPECT_EQ(tutorial->FingerState(), 1);

  TapWhereTheFingerPoints(tutorial->finger.Get());
  Frames::RunFor(1.5);
  // Asserted, because the next tap relies on the overlay finger that belongs to this state.
  ASSERT_EQ(tutorial->FingerState(), 2);
  TapWhereTheFingerPoints(tutorial->OverlayFinger());
  Frames::RunFor(1.5);
  EXPECT_EQ(Picker(), nullptr);
  EXPECT_EQ(Furnace().SelectedBlock()->id, "clay");
  EXPECT_EQ(tutorial->finger->Target(), &tab->CraftButton());
  ASSERT_EQ(tutorial->FingerState(), 3);
  // Its finger stands on the tab it points into, and still keeps off the tab's other controls (the quantities, the
  // field for another amount) round the craft button: the whole hand is taller than the button it rests on, between
  // two buttons as wide as the tab, so at most its rim grazes the edge of one.
  Canvases::UpdateLayout();
  // Measured by the finger's picture, so the whole hand counts and not just its tip.
  const Rect hand = kit::ScreenRectOf(RectOf(tutorial->finger->FingerImg->Object()));
  for (const Selectable* control : tab->Object().GetComponentsInChildren<Selectable>()) {
    const GameObject& object = control->Object();
    // Hidden controls cannot be covered, the craft button is meant to be, and the finger's own
    // parts always overlap it.
    if (!object.ActiveInHierarchy() || &object == &tab->CraftButton() ||
        object.IsDescendantOf(tutorial->finger->Object()))
      continue;
    const Rect over = hand.Intersection(kit::ScreenRectOf(*object.GetComponent<RectTransform>()));
    // An eighth of the hand's height is the limit: a hand 80 high may cover less than 10 of a
    // control.
    EXPECT_TRUE(over.IsEmpty() || over.height < hand.height / 8) << "the hand on " << object.Name();
  }
  TapWhereTheFingerPoints(tutorial->finger.Get());
  Frames::Step();
  EXPECT_TRUE(Furnace().FurnaceActive());
  // Of the 5 dirt given, one clay takes 4.
  EXPECT_EQ(GameData::GetInventoryCount(*FEntityManager::Get<BlockData>("dirt")), 1);
  EXPECT_FALSE(TutorialController::IsTutorialEnabled(TutorialType::FurnaceFTE));
  EXPECT_FALSE(tutorial->tutorialLayout->ActiveInHierarchy());

  // A finished tutorial must not start again when the tab is opened once more.
  ReopenOnTheFurnace();
  EXPECT_FALSE(tutorial->InProgress());
  EXPECT_FALSE(tutorial->tutorialLayout->ActiveInHierarchy());
  SaveData::Instance().prestigeLevel = 0;
}

TEST_F(UIFurnaceTabTest, AFurnaceTutorialLeftAfterItsDirtLeadsOnFromThePickerWithoutGivingMore) {
  SaveData::Instance().prestigeLevel = 1;
  UIScreenManager::Instance()->BackToRoot();
  Frames::Run(30);
  menu = &OpenMenu("InventoryMenu");
  menu->GetComponentInChildren<kit::TabStrip>(true)->Show(3);
  Frames::Step();
  for (const Button* button : menu->GetComponentsInChildren<Button>(true)) {
    if (button->Object().Name() == "FTELetsCraft") TapOn(button->Object());
  }
  Frames::RunFor(1.5);
  // Belongs to the content and not to the menu, so the reference is still good after the screen is
  // destroyed.
  const BlockData& dirt = *FEntityManager::Get<BlockData>("dirt");
  ASSERT_EQ(GameData::GetInventoryCount(dirt), 5);

  // A restart builds the menu and its tutorial anew over the same save.
  UIScreenManager::Instance()->DestroyScreen(*UIScreenManager::Instance()->GetActiveScreen("InventoryMenu"));
  // `menu` and `tab` now point into the destroyed screen; both are looked up again before their
  // next use.
  Frames::Run(30);
  menu = &OpenMenu("InventoryMenu");
  menu->GetComponentInChildren<kit::TabStrip>(true)->Show(3);
  Frames::Step();
  tab = menu->GetComponentInChildren<UIFurnaceTab>();
  auto* tutorial = tab->Object().GetComponent<UIFurnaceTutorial>();
  ASSERT_TRUE(tutorial->InProgress());
  // The first step, which gives the dirt, is skipped because the save already remembers it.
  EXPECT_FALSE(tutorial->step1->Object().ActiveInHierarchy());
  // Far longer than the gift took above, so a second one would have arrived and the count would
  // read 10.
  Frames::RunFor(7);
  EXPECT_EQ(GameData::GetInventoryCount(dirt), 5);
  EXPECT_EQ(tutorial->finger->Target(), &tab->SwapButton());
  EXPECT_EQ(tutorial->FingerState(), 1);
  SaveData::Instance().prestigeLevel = 0;
}

TEST_F(UIFurnaceTabTest, AFurnaceTutorialWhoseMenuShutAsItsDirtCameLeadsOnWhenTheTabIsBack) {
  SaveData::Instance().prestigeLevel = 1;
  ReopenOnTheFurnace();
  auto* tutorial = tab->Object().GetComponent<UIFurnaceTutorial>();
  ASSERT_TRUE(tutorial->InProgress());
  std::vector<std::string> warnings;
  // The listener writes into a local vector, so it is taken off again before the test ends.
  Log::SetListener([&warnings](Log::Level level, std::string_view line) {
    if (level != Log::Level::Info) warnings.emplace_back(line);
  });
  // The menu shuts while the dirt is still swelling, before it is given.
  for (const Button* button : menu->GetComponentsInChildren<Button>(true)) {
    if (button->Object().Name() == "FTELetsCraft") TapOn(button->Object());
  }
  // No frame runs between the tap and this key, so the gift cannot have been finished.
  PressBack();
  Frames::RunFor(6);
  Log::SetListener(nullptr);
  EXPECT_EQ(warnings, std::vector<std::string>{});
  // The dirt arrives although the menu is shut, and exactly once.
  EXPECT_EQ(GameData::GetInventoryCount(*FEntityManager::Get<BlockData>("dirt")), 5);

  ReopenOnTheFurnace();
  Frames::RunFor(1.5);
  EXPECT_EQ(tutorial->finger->Target(), &tab->SwapButton());
  EXPECT_EQ(tutorial->FingerState(), 1);
  SaveData::Instance().prestigeLevel = 0;
}

// Step two's words stand by the output they speak of, in room the tab's list makes under the output's line, so that
// they lie over none of its controls (the quantities, the field, the craft button kept in sight under the list), and
// the list has its room back once the tab is left.
TEST_F(UIFurnaceTabTest, TheFurnaceTutorialsSecondWordsLieOverNoneOfTheTabsControls) {
  SaveData::Instance().prestigeLevel = 1;
  for (const Vec2i& size : {Vec2i(540, 960), Vec2i(960, 540)}) {
    SCOPED_TRACE(size.x > size.y ? "sideways" : "upright");
    Canvases::SetScreenSize(size);
    ReopenOnTheFurnace();
    tab = menu->GetComponentInChildren<UIFurnaceTab>();
    auto* tutorial = tab->Object().GetComponent<UIFurnaceTutorial>();
    ASSERT_TRUE(tutorial->InProgress());
    for (const Button* button : menu->GetComponentsInChildren<Button>(true)) {
      if (button->Object().Name() == "FTELetsCraft") TapOn(button->Object());
    }
    Frames::RunFor(1.5);
    ASSERT_EQ(tutorial->FingerState(), 1);
    // Frames alone may leave the rectangles a step behind, so the layout is brought up to date
    // before they are read.
    Canvases::UpdateLayout();
    ScrollView& list = *tab->SwapButton().GetComponentInParent<ScrollView>();
    const Rect view = kit::ScreenRectOf(list.Viewport());
    const Rect words = kit::ScreenRectOf(RectOf(tutorial->step2->Object()));
    const Rect output = kit::ScreenRectOf(RectOf(tab->SwapButton()));
    EXPECT_FALSE(output.Intersection(view).IsEmpty()) << "the output in sight";
    EXPECT_GT(tutorial->step2->Alpha(), 0.5f);
    // The gap runs from the top of the words to the foot of the output. With the output at 300 and
    // words 50 high at 240 it is 10; below 0 they would overlap.
    EXPECT_LE(output.y - (words.y + words.height), Theme::IconSize) << "the words stand just under the output";
    EXPECT_GE(output.y - (words.y + words.height), 0);
    int inSight = 0;
    bool craftInSight = false;
    for (const Selectable* control : tab->Object().GetComponentsInChildren<Selectable>()) {
      const GameObject& object = control->Object();
      // The tutorial's own controls belong with its words and are not what they might cover.
      if (object.IsDescendantOf(*tutorial->tutorialLayout)) continue;
      Rect shown = kit::ScreenRectOf(*object.GetComponent<RectTransform>());
      // A row of the list counts only as far as the view shows it; one scrolled out of sight
      // becomes empty and is skipped.
      if (object.IsDescendantOf(list.Object())) shown = shown.Intersection(view);
      if (shown.IsEmpty()) continue;
      ++inSight;
      craftInSight = craftInSight || &object == &tab->CraftButton();
      EXPECT_TRUE(shown.Intersection(words).IsEmpty()) << "the words over " << object.Name();
    }
    // Keeps the loop above from passing because it found next to nothing to compare.
    EXPECT_GE(inSight, 2);
    EXPECT_TRUE(craftInSight);
    menu->GetComponentInChildren<kit::TabStrip>(true)->Show(0);
    Frames::Run(3);
    // Climbs from the output to the row that lies directly in the list's content, since the extra
    // room is made under a whole row.
    GameObject* line = &tab->SwapButton();
    while (line->Parent() && line->Parent() != &list.Content()->Object()) line = line->Parent();
    EXPECT_EQ(kit::RoomUnderList::Under(*line), nullptr) << "left, the tab's list has its room back";
  }
  SaveData::Instance().prestigeLevel = 0;
}

}  // namespace

namespace {

TEST_F(UIFurnaceTabTest, MythicalBlocksGetTheirGroupOnceOneIsHeldOrWithinReach) {
  BiomeController::Instance()->AssignBiomeAffiliations();
  const BlockData& strength = *FEntityManager::Get<BlockData>("strengthofiron");
  const auto offered = [this, &strength] {
    tab->ShowFurnaceBlockSelect();
    Frames::Step();
    auto* picker = UIScreenManager::Instance()->GetActiveScreen<UIFurnaceBlockSelectScreen>();
    if (picker) OpenAll(*picker);
    // OpenAll comes before this, because a folded group has no cells yet and its blocks would seem
    // not to be offered.
    const bool shown = picker && picker->CellOf(strength);
    if (picker) picker->Remove();
    Frames::Run(30);
    return shown;
  };
  EXPECT_FALSE(offered()) << "no mythical block and none of their fragments";
  Give("fragmentsofiron", 1);
  EXPECT_TRUE(offered()) << "every ingredient of one is at hand";
  // Taken away again, so that the next check rests on the held block alone.
  SaveData::Instance().blockSaveDatas.erase("fragmentsofiron");
  Give("tearsoffrost", 1);
  EXPECT_TRUE(offered()) << "one mythical block is held";

  // The group goes by the entry the block groups' configuration names: a save that left it open under that entry's id
  // finds it open.
  const FEntity& group = *CommonData::Instance()->mythicalBlocksTabGroup.Get();
  EXPECT_EQ(group.NameKey(), "FURNACE_UI/MYTHICAL_BLOCKS");
  SaveData::Instance().furnaceBiomeTabsExpanded[group.id] = true;
  tab->ShowFurnaceBlockSelect();
  // OpenAll is left out on purpose here: the cell can be visible only if the saved entry unfolded
  // the group.
  Frames::Run(3);
  auto* picker = UIScreenManager::Instance()->GetActiveScreen<UIFurnaceBlockSelectScreen>();
  ASSERT_NE(picker, nullptr);
  ASSERT_NE(picker->CellOf(strength), nullptr);
  EXPECT_TRUE(picker->CellOf(strength)->Object().ActiveInHierarchy());
}

}  // namespace

namespace {

// Looks at the object itself, then goes down each child in turn, so the first match in that order
// wins; null if there is none.
GameObject* Named(GameObject& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (GameObject* child : root.Children()) {
    if (GameObject* found = Named(*child, name)) return found;
  }
  return nullptr;
}

TEST_F(UIFurnaceTabTest, ThePickerScrollsToTheGroupOfTheBiomeBeingMined) {
  // Every biome open, every group of the list unfolded, and the player in the last biome the list shows.
  std::vector<const BiomeData*> open;
  // Prestige biomes stay as they are, and an entry that leads to no biome is passed over.
  for (const auto& ref : BiomeManagerData::Instance()->biomeDataCollection) {
    if (const BiomeData* biome = ref.Get(); biome && !biome->IsPrestigeBiome) {
      BiomeController::Record(*biome).unlocked = true;
      SaveData::Instance().furnaceBiomeTabsExpanded[biome->id] = true;
      open.push_back(biome);
    }
  }
  // This first opening only serves to learn which groups the picker really shows.
  tab->ShowFurnaceBlockSelect();
  Frames::Step();
  const BiomeData* last = nullptr;
  // Runs to the end without a break, so the last shown biome is kept: the one that needs the most
  // scrolling.
  for (const BiomeData* biome : open) {
    // A biome with nothing to offer has its group hidden.
    if (const GameObject* group = Named(Picker()->Object(), "Group-" + biome->id); group && group->ActiveSelf()) {
      last = biome;
    }
  }
  ASSERT_NE(last, nullptr);
  Picker()->Remove();
  Frames::Run(30);
  // Set between the two openings, so that the second picker opens with this biome as the one being
  // mined.
  BiomeController::SetActiveBiomeData(last);
  // Sideways the list is taller than its view.
  Canvases::SetScreenSize({960, 540});
  Frames::Step();
  tab->ShowFurnaceBlockSelect();
  // Long enough for the cells to come and the scrolling to settle.
  Frames::Run(40);
  UIFurnaceBlockSelectScreen* picker = Picker();
  ASSERT_NE(picker, nullptr);
  GameObject* group = Named(picker->Object(), "Group-" + last->id);
  ASSERT_TRUE(group && group->ActiveSelf()) << "the biome being mined offers a recipe";
  // The group's parent is the list's content, and the parent of that is the view which cuts it
  // off.
  const RectTransform& view = RectOf(*group->Parent()->Parent());
  // Corner 1 is the upper left and corner 0 the lower left, with y growing upwards.
  const auto top = [](const RectTransform& rect) { return rect.WorldCorners()[1].y; };
  const auto bottom = [](const RectTransform& rect) { return rect.WorldCorners()[0].y; };
  // A list that fits its view would pass the two checks below without any scrolling.
  ASSERT_GT(RectOf(*group->Parent()).Size().y, view.Size().y) << "a list longer than its view";
  // With one unit of tolerance, a view from 0 to 400 accepts a group from 20 to 120, while one
  // from 350 to 450 fails here.
  EXPECT_LE(top(RectOf(*group)), top(view) + 1) << "the group's header is not scrolled past";
  EXPECT_GE(bottom(RectOf(*group)), bottom(view) - 1) << "the whole group is in view";
}

}  // namespace
