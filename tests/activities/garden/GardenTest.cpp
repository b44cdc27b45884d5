/*
 * Drives the garden at three depths: pot rules through GardenController, the save text through its
 * serializer, and the season's screen and full view through finger taps. Pots, held items and
 * screens live in singletons, so a pot changed through the controller is the same pot a screen
 * test taps. Helpers write the starting state straight into the save or the pot, and the tests
 * then let virtual frames or a direct PassTime move it. Screen tests depend on order: items are
 * given first, then the season's screen is shown, then the full view is opened, and only then can
 * a pot be tapped.
 */
#include <gtest/gtest.h>

#include "activities/garden/GardenArea.h"
#include "activities/garden/GardenController.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RenderImage.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/FEntityManager.h"
#include "game/GameLogic.h"
#include "game/SceneController.h"
#include "mining/BlockData.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"
#include "tutorials/TutorialController.h"
#include "tutorials/UITutorialManager.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"

namespace {

const BlockData& Walnut() { return *FEntityManager::Get<BlockData>("plantwalnut"); }
const BlockData& WalnutSeeds() { return *FEntityManager::Get<BlockData>("plantseedswalnut"); }

// Uses find rather than the index operator, so asking about an item never adds an entry to the
// save; an item without an entry counts as 0.
int64_t Held(const std::string& id) {
  const auto& blocks = SaveData::Instance().blockSaveDatas;
  const auto found = blocks.find(id);
  return found == blocks.end() ? 0 : found->second.amount.GetDecrypted();
}

// The index operator creates a missing entry, whose id must then be filled in. The amount is added
// to what is held, so two calls add up.
void Give(const std::string& id, int64_t amount) {
  auto& entry = SaveData::Instance().blockSaveDatas[id];
  entry.id = id;
  entry.amount = entry.amount + amount;
}

/// A planted pot growing in its first stage with `left` seconds to go.
GardenPotState& GrowingPot(int32_t id, int32_t left) {
  // Bound by reference: the assignments below change the controller's own pot, which CheckState
  // and the screens then see.
  GardenPotState& pot = GardenController::Instance()->GetGardenPotState(id);
  pot.isUnlocked = true;
  pot.isPlanted = true;
  GardenController::SetPlant(pot, &Walnut());
  pot.currentLevelState = 0;
  pot.secondsLeftOfLevel = left;
  pot.currentState = PotState::Growing;
  return pot;
}

// GoogleTest builds a new fixture for each test, so each gets its own MainGame. Garden() asks for
// the instance at every call instead of keeping it, so it stays right after a reload replaces the
// scene.
class GardenTest : public testing::Test {
 protected:
  GardenController& Garden() { return *GardenController::Instance(); }
  MainGame game;
};

TEST_F(GardenTest, GrowthTakesOneStageAtATimeAndWaitsForWater) {
  const int32_t stages = static_cast<int32_t>(Walnut().gardenPlantConfig.gardenGrowthLevels.size());
  // With a single stage, the first growth would end in ReadyToPick, and the NeedsWater checks
  // below would not apply.
  ASSERT_GE(stages, 2);
  GardenPotState* pot = &GrowingPot(0, 30);
  // Of the 7200 seconds only 30 are needed. The other 7170 are dropped rather than carried into
  // stage 1, because that stage cannot start before it is watered.
  Garden().PassTime(*pot, 7200);
  EXPECT_EQ(pot->currentState, PotState::NeedsWater) << "two hours away move one stage, no further";
  EXPECT_EQ(pot->currentLevelState, 1);

  pot = &GrowingPot(1, 1);
  Garden().CheckState();
  pot = &Garden().GetGardenPotState(1);
  EXPECT_EQ(pot->currentState, PotState::NeedsWater) << "a tick on the last second ends the stage";

  // Stage indexes run from 0, so this is the last one. Passing exactly the 5 seconds left tests
  // the boundary: reaching zero already ends the stage, and the index must not step past the end
  // of the growth levels.
  pot->currentLevelState = stages - 1;
  pot->secondsLeftOfLevel = 5;
  pot->currentState = PotState::Growing;
  Garden().PassTime(*pot, 5);
  EXPECT_EQ(pot->currentState, PotState::ReadyToPick);
  EXPECT_EQ(pot->currentLevelState, stages - 1) << "the last stage stays shown";
}

TEST_F(GardenTest, TheTickRunsAgainAfterTheGameStartsAnew) {
  GrowingPot(0, 600);
  // The reload starts from the save, so the growing pot has to be written before it.
  GameLogic::Instance()->Save(false);
  SceneController::Instance->ReloadWithLoadingScene();
  // Two waits are needed: the main scene is still current right after the request, so waiting only
  // for its return would end at once. Each wait stops after 600 frames, so a stuck load fails the
  // assertion below instead of hanging.
  for (int frame = 0; frame < 600 && SceneController::IsMainScene(); ++frame) Frames::Step();
  for (int frame = 0; frame < 600 && !SceneController::IsMainScene(); ++frame) Frames::Step();
  ASSERT_TRUE(SceneController::IsMainScene());
  Frames::Run(5);
  const int32_t before = Garden().GetGardenPotState(0).secondsLeftOfLevel;
  Frames::RunFor(10);
  // Ten seconds must take off at least nine; the spare second allows for where in a second the
  // measurement began.
  EXPECT_LE(Garden().GetGardenPotState(0).secondsLeftOfLevel, before - 9);
}

// Needs no running game, as the serializer works on the list it is given. Ids 0 to 2 show which
// pot was written: only potId 2 appears in the text.
TEST(GardenSaveText, OnlyTheLastPotEntersTheOldDigest) {
  EXPECT_EQ(GardenController::SerializeStringGardenPotStates({}), "");
  std::vector<GardenPotState> pots(3);
  for (int32_t id = 0; id < 3; ++id) pots[static_cast<size_t>(id)].potId = id;
  pots[2].currentState = PotState::Growing;
  pots[2].secondsLeftOfLevel = 40;
  // The digest depends on the exact text, so field order and number forms matter. Growing is
  // written as its number, 5, which means that reordering PotState would change the text. The pot
  // has no plant, hence the null blockDataID.
  EXPECT_EQ(GardenController::SerializeStringGardenPotStates(pots),
            "{\"potId\":2,\"isPlanted\":false,\"blockIndex\":0,\"blockDataID\":null,\"secondsLeftOfLevel\":40,"
            "\"currentLevelState\":0,\"currentState\":5,\"isUnlocked\":false}");
}

// Upright or sideways, the season's screen keeps its hint whole and its picture, counts and button inside its window.
TEST_F(GardenTest, TheSeasonScreenFitsItsWindowBothWays) {
  // The hint's height depends on its real words, so the texts are loaded before any screen is laid
  // out.
  Terms::LoadFolder(Paths::Asset("data/text"));
  for (const Vec2& size : {Vec2(540, 960), Vec2(1280, 720)}) {
    Canvases::SetScreenSize(size);
    Frames::Step();
    auto* screen = UIScreenManager::Instance()->Show<UIGardenEventScreen>(UIGardenEventScreen::ScreenName);
    ASSERT_TRUE(screen);
    Frames::Run(30);
    GameObject* window = screen->Object().Find("Window");
    ASSERT_NE(window, nullptr);
    // Corner 0 gives the lower edge and corner 2 the upper one. Only heights are compared, with
    // one unit of slack for rounding.
    const auto corners = RectOf(*window).WorldCorners();
    // The hint shows every line of its text: the picture gives way first.
    Label& hint = *screen->Object().Find("Window/Body/Text")->GetComponent<Label>();
    EXPECT_GE(RectOf(hint.Object()).Size().y + 0.5f, hint.Laid().extent.y) << size.x << "x" << size.y;
    EXPECT_FALSE(hint.Laid().overflowed) << size.x << "x" << size.y;
    for (const char* name : {"GardenPicture", "GardenTokensHeld", "PlantsPicked", "OpenGarden"}) {
      GameObject* part = GameObject::FindAnywhere(name);
      ASSERT_NE(part, nullptr) << name;
      const auto inner = RectOf(*part).WorldCorners();
      EXPECT_GE(inner[0].y, corners[0].y - 1) << name << " at " << size.x << "x" << size.y;
      EXPECT_LE(inner[2].y, corners[2].y + 1) << name << " at " << size.x << "x" << size.y;
    }
    // Removed and given frames to go, so that FindAnywhere at the next size finds the new screen's
    // parts and not these.
    screen->Remove();
    Frames::Run(30);
  }
}

/// The garden season's screen and its full view, on the main scene.
class GardenScreenTest : public GardenTest {
 protected:
  void SetUp() override {
    // Past the first tutorials, whose tap area would lie over everything.
    TutorialController::Instance()->_DebugMarkFTEComplete();
    UITutorialManager::Instance()->DestroyTutorials();
    // Given before the screen is shown, so its counts start from these amounts. The purchase test
    // relies on the 100: a price of 10 leaves 90.
    Give("gardentoken", 100);
    Give(WalnutSeeds().id, 6);
    auto* screen = UIScreenManager::Instance()->Show<UIGardenEventScreen>(UIGardenEventScreen::ScreenName);
    ASSERT_TRUE(screen);
    Frames::Run(2);
    screen->WhenGardenAreaClicked();
    Frames::Run(3);
    area = UIGardenEventScreen::gardenInstance.Get();
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests may use
    // area and toolScreen without checking them again.
    ASSERT_TRUE(area && area->toolScreen);
    // The first visit explains the garden; dismiss it.
    if (area->toolScreen->infoPopup) area->toolScreen->infoPopup->SetActive(false);
    Frames::Run(2);
  }

  /// A real tap on the full view over the pot.
  void TapPot(int32_t id) {
    const std::optional<Vec2> at = area->WindowPointOf(*area->potGardenDictionary.at(id));
    ASSERT_TRUE(at);
    // Lower on the pot's body than its label.
    Tap(Vec2(at->x, at->y + 60));
  }
  /// At a window point, y down.
  static void Tap(Vec2 window) {
    // Press and release fall in separate input frames, so one frame sees the finger down and the
    // next sees it lifted.
    Input::PressFinger(1, window);
    Input::NextFrame();
    Frames::Step();
    Input::ReleaseFinger(1, window);
    Input::NextFrame();
    Frames::Step();
  }
  GardenPotState& Pot(int32_t id) { return Garden().GetGardenPotState(id); }
  /// The count the season's screen shows on the named label.
  static std::string HeldOnScreen(const char* name) {
    // A missing label gives "(none)", which makes the comparison fail with a readable message
    // instead of dereferencing null.
    const GameObject* label = GameObject::FindAnywhere(name);
    return label ? label->GetComponent<Label>()->Text() : "(none)";
  }

  // Not owned: SetUp takes it from the season screen's static handle.
  GardenAreaScript* area = nullptr;
};

// Walks one pot through its whole cycle: ForSale, bought, tilled to ReadyToPlant, planted to
// NeedsWater, Growing once per stage, ReadyToPick, and back to NeedsTilling. Each step needs the
// state left by the one before it.
TEST_F(GardenScreenTest, APlayerBuysTillsPlantsWatersAndPicks) {
  ASSERT_EQ(Pot(0).currentState, PotState::ForSale) << "the cheapest pot is offered first";
  TapPot(0);
  auto* popup = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
  ASSERT_TRUE(popup);
  popup->OkButton().OnClick();
  Frames::Run(30);
  EXPECT_TRUE(Pot(0).isUnlocked);
  EXPECT_EQ(Held("gardentoken"), 90);
  EXPECT_EQ(HeldOnScreen("GardenTokensHeld"), "90") << "the season's screen counts the tokens spent";
  EXPECT_EQ(Pot(1).currentState, PotState::ForSale) << "the next pot goes on sale";

  // What a tap does depends on the chosen tool and the pot's state: this tap tills, while the next
  // one, on a pot ready to plant, opens the seed menu.
  area->WhenTillMode();
  TapPot(0);
  EXPECT_EQ(Pot(0).currentState, PotState::ReadyToPlant);
  TapPot(0);
  ASSERT_TRUE(area->SeedMenuOpen());
  area->toolScreen->seedInventory->WhenPlant(WalnutSeeds());
  EXPECT_EQ(Pot(0).currentState, PotState::NeedsWater);
  EXPECT_EQ(Held(WalnutSeeds().id), 6 - WalnutSeeds().amountOfSeedsRequiredToPlant) << "the seeds are paid";

  const int32_t stages = static_cast<int32_t>(Walnut().gardenPlantConfig.gardenGrowthLevels.size());
  // Each stage wants its own watering, so the water tool is chosen and the pot tapped every round.
  // The extra second makes sure the tick that ends the stage has come.
  for (int32_t stage = 0; stage < stages; ++stage) {
    area->WhenWaterMode();
    TapPot(0);
    ASSERT_EQ(Pot(0).currentState, PotState::Growing) << stage;
    Frames::RunFor(Walnut().gardenPlantConfig.gardenGrowthLevels[static_cast<size_t>(stage)].timeInState + 1);
  }
  ASSERT_EQ(Pot(0).currentState, PotState::ReadyToPick);
  // Read before the pick, so the check measures only what the pick adds.
  const int64_t cash = Held("gardencash");
  TapPot(0);
  EXPECT_EQ(Held("gardencash"), cash + Walnut().gardenPlantConfig.CashValue);
  EXPECT_EQ(HeldOnScreen("GardenCashHeld"), std::to_string(Held("gardencash"))) << "and the cash earned";
  EXPECT_EQ(Held(Walnut().id), 1);
  EXPECT_EQ(Pot(0).currentState, PotState::NeedsTilling);
  // The pick's cash shows over the garden for a moment, and the season's screen counts the plant.
  GameObject& shown = *area->toolScreen->cashAnimation;
  EXPECT_TRUE(shown.ActiveSelf());
  EXPECT_EQ(area->toolScreen->cashDisplayText->Text(), "+" + std::to_string(Walnut().gardenPlantConfig.CashValue));
  Frames::RunFor(1.6);
  EXPECT_FALSE(shown.ActiveSelf());
  const GameObject* picked = GameObject::FindAnywhere("PlantsPicked");
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->GetComponent<Label>()->Text(), Terms::Get("SEASONAL_GARDEN_EVENT/PLANTS_PICKED") + " 1");
}

TEST_F(GardenScreenTest, TapsReachThePotsOnlyThroughTheOpenFullViewWithNothingOverIt) {
  ASSERT_EQ(Pot(0).currentState, PotState::ForSale);
  // A popup over the garden takes the tap.
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "SEASONAL_GARDEN_EVENT/GARDEN_CONFIRM_TITLE",
                                        .messageTerm = "SEASONAL_GARDEN_EVENT/GARDEN_CONFIRM_DESC",
                                        .showInstantly = true});
  Frames::Run(30);
  TapPot(0);
  EXPECT_FALSE(area->PurchasePopupOpen()) << "no purchase question under a popup";
  if (auto* popup = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>()) popup->Remove();
  Frames::Run(30);
  TapPot(0);
  EXPECT_TRUE(area->PurchasePopupOpen()) << "with the popup gone the same tap asks";
  UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>()->Remove();
  Frames::Run(30);

  // Closed, the garden hears no tap at all, even where a pot used to be.
  const std::optional<Vec2> at = area->WindowPointOf(*area->potGardenDictionary.at(0));
  // The point is taken while the full view is still open. TapPot cannot serve after the removal,
  // since it asks the area for the point.
  ASSERT_TRUE(at);
  area->toolScreen->Remove();
  Frames::Run(30);
  ASSERT_FALSE(area->toolScreen);
  Tap(Vec2(at->x, at->y + 60));
  // Searches the whole world and not just the active screen, so a popup waiting behind another
  // would be caught too.
  EXPECT_TRUE(World::Get().FindAll<UISimplePopup>().empty());
  EXPECT_FALSE(Pot(0).isUnlocked);
}

TEST_F(GardenScreenTest, AFailedPurchaseLeavesThePotForSale) {
  // The entry is removed, not set to zero, so the purchase meets a save that has never held a
  // token.
  SaveData::Instance().blockSaveDatas.erase("gardentoken");
  // Called directly, past the question popup, so the refusal must come from the purchase itself.
  area->potGardenDictionary.at(0)->Purchase();
  EXPECT_FALSE(Pot(0).isUnlocked);
  EXPECT_EQ(Pot(0).currentState, PotState::ForSale);
}

}  // namespace
