#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "abilities/AbilityEntity.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ui/ChestAnimationNew.h"
#include "chests_bosses/chests/ui/UIChestRewardItem.h"
#include "content/ContentLoader.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Pointer.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RenderImage.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/TimerController.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/RecordsController.h"
#include "mining/BlockData.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/BlockWall.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/particles/ParticleSystems.h"
#include "progression/artifacts/ArtifactData.h"
#include "tests/save/SaveTestFolder.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/FlybyPopup.h"
#include "ui/legacy/PopupViewController.h"

namespace {

/// Where an object stands on the screen, y up, from its world corners.
Rect ScreenRectOf(GameObject& object) {
  const auto corners = RectOf(object).WorldCorners();
  return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
}

class ChestAnimationTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    RegisterParticleTemplates();
    TimerController::CreateSingleton();
    ChestController::CreateSingleton();
  }
  static ChestController& Chests() { return *ChestController::Instance(); }
  static ChestEntity* Iron() { return ChestManagerData::Instance()->ironChestEntity.Get(); }

  /// Opens the iron chest and waits out the fall-in.
  static ChestAnimationNew& OpenIron() {
    ChestAnimationNew* scene = Chests().StartChestOpen(Iron(), false, false, {});
    EXPECT_NE(scene, nullptr);
    Frames::Step();
    Frames::Step(ChestAnimationNew::INTRO_SECONDS + 0.1);
    return *scene;
  }

  /// Gives the open scene `stacks` stacks of three of the chest's first block to reveal.
  static void RewardStacks(ChestAnimationNew& scene, size_t stacks) {
    ChestDrops& drops = GameBalance::ChestDef();
    ASSERT_FALSE(drops.generatedBlocks.empty());
    drops.generatedBlocks.assign(stacks, drops.generatedBlocks.front());
    drops.blockQuantity.assign(stacks, 3);
    scene.SetupWithChestData(drops);
  }

  SaveTestFolder folder;
};

TEST_F(ChestAnimationTest, TheSceneDrawsAboveTheClickBlockerAndIgnoresTapsUntilTheChestHasLanded) {
  ChestAnimationNew* scene = Chests().StartChestOpen(Iron(), false, false, {});
  ASSERT_NE(scene, nullptr);
  EXPECT_GT(scene->Object().GetComponent<Canvas>()->SortingOrder(), 1000);
  Frames::Step();
  GameObject& hint = *scene->Object().Find("RewardStage/TapToOpenChestTut");
  EXPECT_FALSE(hint.ActiveSelf()) << "no call to tap a chest still falling in";
  scene->OpenChest();
  Frames::Step(1.0);
  EXPECT_FALSE(scene->DropStarted);
  EXPECT_EQ(scene->Shown(), 0);
}

// A newcomer's hint breathes between the text's colour and the picks' gold, a second each way.
TEST_F(ChestAnimationTest, TheNewcomersTapHintBreathesFromTheTextsColourToGoldAndBack) {
  ChestAnimationNew& scene = OpenIron();
  GameObject& hint = *scene.Object().Find("RewardStage/TapToOpenChestTut");
  ASSERT_TRUE(hint.ActiveInHierarchy());
  const Label& text = *hint.GetComponent<Label>();
  // The colour at that point of the breath's two-second round, in game time.
  const auto at = [&text](double seconds) {
    while (std::abs(std::fmod(Time::Now(), 2.0) - seconds) > 0.01) Frames::Step(0.005);
    Frames::Step(0.001);
    return text.GetColor();
  };
  const Color gold = Theme::Of(Tone::Picks), plain = Theme::Of(Tone::Text);
  for (const auto& [seconds, colour] : {std::pair{0.02, plain}, {1.0, gold}, {1.98, plain}}) {
    const Color shown = at(seconds);
    EXPECT_NEAR(shown.g, colour.g, 0.03f) << seconds;
    EXPECT_NEAR(shown.b, colour.b, 0.03f) << seconds;
  }
}

TEST_F(ChestAnimationTest, EachTapPullsOneRewardAndTheTapAfterTheDimmingEndsTheScene) {
  ChestAnimationNew& scene = OpenIron();
  const int32_t rewards = GameBalance::ChestDef().numGenereatedItems();
  ASSERT_GE(rewards, 1);
  scene.OpenChest();
  scene.OpenChest();  // during the opening wait: nothing
  Frames::Step(1.0);
  EXPECT_EQ(scene.Shown(), 1);
  Ref<GameObject> root = &scene.Object();
  for (int32_t tap = 1; tap < rewards; ++tap) {
    scene.OpenChest();
    Frames::Step(1.1);
  }
  EXPECT_EQ(scene.Shown(), rewards);
  EXPECT_EQ(GameBalance::ChestDef().numGenereatedItems(), 0);
  Frames::Step(2.0);
  ASSERT_TRUE(scene.DropFinished);
  scene.OpenChest();
  Frames::Step();
  EXPECT_FALSE(root);
  EXPECT_FALSE(Chests().IsChestInProgress());
}

TEST_F(ChestAnimationTest, AFingerStillTappingAsAtTheWallLeavesTheResultOnShowUntilItPauses) {
  ChestAnimationNew& scene = OpenIron();
  RewardStacks(scene, 3);
  Ref<GameObject> root = &scene.Object();
  // Five taps a second through the opening, the rewards, the dimming and well past it.
  for (int tap = 0; tap < 40; ++tap) {
    scene.OpenChest();
    Frames::Step(0.2);
  }
  ASSERT_TRUE(scene.DropFinished);
  EXPECT_EQ(scene.Shown(), 3);
  EXPECT_TRUE(root) << "the steady taps must not close the result";
  EXPECT_EQ(scene.Object().Find("RewardStage/TapToOpenChestTut")->GetComponent<Label>()->Term(),
            "TUTORIAL/TAP_TO_GO_ON");
  // The first tap after a pause ends it.
  Frames::Step(ChestAnimationNew::LEAVING_PAUSE);
  scene.OpenChest();
  Frames::Step();
  EXPECT_FALSE(root);
}

// A boss's chest comes in under a finger still tapping at the boss as fast as it can: those taps neither throw the lid
// open nor pull a reward, however long they go on past the fall-in; the first tap after a pause opens it.
TEST_F(ChestAnimationTest, AFingerStillTappingAtWhatCameBeforeOpensTheChestOnlyAfterAPause) {
  ChestAnimationNew* scene = Chests().StartChestOpen(Iron(), false, false, {});
  ASSERT_NE(scene, nullptr);
  for (int tap = 0; tap < 30; ++tap) {
    scene->OpenChest();
    Frames::Step(0.1);
  }
  ASSERT_TRUE(scene->IntroComplete);
  EXPECT_FALSE(scene->LidOpen());
  EXPECT_EQ(scene->Shown(), 0);
  Frames::Step(ChestAnimationNew::LEAVING_PAUSE);
  scene->OpenChest();
  Frames::Step(1.0);
  EXPECT_TRUE(scene->LidOpen());
  EXPECT_EQ(scene->Shown(), 1);
}

TEST_F(ChestAnimationTest, TheSpaceBarTapsTheChestLikeAFinger) {
  ChestAnimationNew& scene = OpenIron();
  ASSERT_GE(GameBalance::ChestDef().numGenereatedItems(), 2);
  // A press and its release, each heard in a frame of its own.
  const auto press = [] {
    for (const bool down : {true, false}) {
      down ? Input::PressKey("space") : Input::ReleaseKey("space");
      Input::NextFrame();
      Frames::Step();
    }
    Input::NextFrame();
  };
  press();
  Frames::Step(1.0);
  EXPECT_EQ(scene.Shown(), 1) << "the first press throws the lid and pulls a reward";
  press();
  Frames::Step(1.1);
  EXPECT_EQ(scene.Shown(), 2);
}

TEST_F(ChestAnimationTest, QuickTapsStillLandEveryRewardAtItsSizeInTheGrid) {
  ChestAnimationNew& scene = OpenIron();
  RewardStacks(scene, 4);
  scene.OpenChest();
  Frames::Step(1.0);
  // Taps a tenth of a second apart, faster than a reward grows to its pause.
  while (scene.Shown() < 4) {
    scene.OpenChest();
    Frames::Step(0.1);
  }
  Frames::Run(180);
  for (const auto& item : scene.ShownItems()) {
    EXPECT_NEAR(item->Object().GetTransform().LocalScale().x, 1, 1e-3) << item->NameText();
    EXPECT_EQ(item->Object().GetComponent<CanvasGroup>()->Alpha(), 1.0f) << "and wholly faded in";
  }
  scene.EndChestAnimation();
  Frames::Step();
}

TEST_F(ChestAnimationTest, ANewcomersHintAsksForMoreTapsThenSaysHowToLeave) {
  ChestAnimationNew& scene = OpenIron();
  GameObject& hint = *scene.Object().Find("RewardStage/TapToOpenChestTut");
  ASSERT_TRUE(hint.ActiveSelf());
  EXPECT_EQ(hint.GetComponent<Label>()->Term(), "CHEST_OPEN/TAP_TO_OPEN");
  RewardStacks(scene, 2);
  scene.OpenChest();
  Frames::Step(1.0);
  ASSERT_EQ(scene.Shown(), 1);
  EXPECT_TRUE(hint.ActiveSelf());
  EXPECT_EQ(hint.GetComponent<Label>()->Term(), "CHEST_OPEN/TAP_FOR_MORE");
  scene.OpenChest();
  Frames::Step(0.2);
  EXPECT_FALSE(hint.ActiveSelf()) << "the last reward takes the hint away";
  Frames::Step(2.0);
  ASSERT_TRUE(scene.DropFinished);
  // Once all is out and dimmed, the hint comes back to say how to leave.
  EXPECT_TRUE(hint.ActiveSelf());
  EXPECT_EQ(hint.GetComponent<Label>()->Term(), "TUTORIAL/TAP_TO_GO_ON");
  scene.EndChestAnimation();
  Frames::Step();
}

// Past the first four chests the taps need no telling, but the result still says how to leave it.
TEST_F(ChestAnimationTest, AfterTheFirstChestsOnlyTheWayOutIsTold) {
  RecordsController::SetRecord(Record::ChestsOpened, 10);
  ChestAnimationNew& scene = OpenIron();
  GameObject& hint = *scene.Object().Find("RewardStage/TapToOpenChestTut");
  EXPECT_FALSE(hint.ActiveSelf()) << "no call to tap the chest";
  RewardStacks(scene, 2);
  scene.OpenChest();
  Frames::Step(1.0);
  EXPECT_FALSE(hint.ActiveSelf()) << "no call for more taps";
  scene.OpenChest();
  Frames::Step(2.2);
  ASSERT_TRUE(scene.DropFinished);
  EXPECT_TRUE(hint.ActiveSelf());
  EXPECT_EQ(hint.GetComponent<Label>()->Term(), "TUTORIAL/TAP_TO_GO_ON");
  scene.EndChestAnimation();
  Frames::Step();
}

TEST_F(ChestAnimationTest, OnlyARareRewardWearsAFrameAndItIsInItsRaritysColour) {
  GameObject& canvas = kit::MakeCanvas("Chest");
  UIChestRewardItem& item = BuildChestRewardItem(canvas);
  BlockData plain, rare;
  rare.isRareBlock = true;
  item.SetForBlockId(plain, 12, false);
  EXPECT_FALSE(item.GlowColor()) << "an ordinary block";
  item.SetForBlockId(rare, 3, false);
  ASSERT_TRUE(item.GlowColor());
  EXPECT_EQ(*item.GlowColor(), ResourceManager::GetColorForRarity(Rarity::Rare));
  ArtifactData epic;
  epic.rarity = static_cast<int32_t>(Rarity::Epic);
  epic.artifactIcon = "ui/star";
  item.SetForArtifact(epic);
  ASSERT_TRUE(item.GlowColor());
  EXPECT_EQ(*item.GlowColor(), ResourceManager::GetColorForRarity(Rarity::Epic));
  EXPECT_NE(*item.GlowColor(), Theme::Of(Tone::Picks)) << "the frame is the rarity's, not the picks' gold";
  Destroy(canvas);
}

TEST_F(ChestAnimationTest, AnEmptyBlockStackIsNeverShownAndHidesNothing) {
  ChestAnimationNew& scene = OpenIron();
  ChestDrops& drops = GameBalance::ChestDef();
  ASSERT_GE(drops.generatedBlocks.size(), 1u);
  const BlockData* second = drops.generatedBlocks[0];
  drops.generatedBlocks.insert(drops.generatedBlocks.begin(), second);
  drops.blockQuantity.insert(drops.blockQuantity.begin(), 0);
  scene.OpenChest();
  Frames::Step(1.0);
  ASSERT_EQ(scene.Shown(), 1);
  EXPECT_NE(scene.ShownItems()[0]->CountText(), "0");
}

TEST_F(ChestAnimationTest, EndingTheFirstOfTwoScenesOpensTheSecondAndTheCallbackWaitsForTheLast) {
  int called = 0;
  PickaxePowerController::ProgressDisabledOverride = false;
  ChestAnimationNew& first = OpenIron();
  EXPECT_TRUE(PickaxePowerController::ProgressDisabledOverride) << "the power meter waits while a chest is shown";
  first.Callback.push_back(Callback<>::Unowned([&called] { ++called; }));
  GameData::QueueChest(*Iron());
  first.EndChestAnimation();
  ChestAnimationNew* second = Chests().CurrentChestAnimation();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, &first);
  EXPECT_EQ(called, 0);
  Frames::Step();
  EXPECT_TRUE(PickaxePowerController::ProgressDisabledOverride) << "and through the whole chain";
  second->EndChestAnimation();
  EXPECT_EQ(called, 1);
  Frames::Step();
  EXPECT_FALSE(PickaxePowerController::ProgressDisabledOverride);
}

// A popup that comes while a chest is open (a trophy, a thank-you) waits in the queue until the last chest of the chain
// has been shown, both ways up: under the scene it would go unseen, and a tap meant for the chest would reach it. The
// taps all go to the chest, and the popup comes up as the scene goes.
TEST_F(ChestAnimationTest, APopupQueuedDuringTheOpeningWaitsForTheChainToEnd) {
  PrepareScreens();
  for (const Vec2i& screen : {Vec2i{960, 540}, Vec2i{540, 960}}) {
    SCOPED_TRACE(screen.x);
    Input::Resize(screen);
    Input::NextFrame();
    Canvases::SetScreenSize(Vec2(screen));
    UIScreenManager& screens = *UIScreenManager::Instance();
    GameObject& legacy = GameObject::Create("GUI_popup");
    PopupViewController& notes = legacy.AddComponent<PopupViewController>();
    ChestAnimationNew& first = OpenIron();
    GameData::QueueChest(*Iron());
    screens.QueueModal(UIPopupQueueData(UISimplePopup::DefaultScreen), false);
    notes.ShowPopup(std::make_shared<FlybyPopup>("Note", "A note of the older kind", 2.0f));
    EXPECT_EQ(screens.QueuedCount(), 1u) << "held while the chest is shown";
    EXPECT_FALSE(notes.PopupActive()) << "and the older kind of popup waits too";
    EXPECT_EQ(screens.GetActiveScreen(), nullptr);
    // A tap in the middle of the screen opens the chest.
    const Vec2 middle = Vec2(screen) / 2.0f;
    for (const bool down : {true, false}) {
      down ? Input::PressFinger(0, middle) : Input::ReleaseFinger(0, middle);
      Input::NextFrame();
      Frames::Step();
    }
    Input::NextFrame();
    Frames::Step(1.0);
    EXPECT_TRUE(first.LidOpen());
    first.EndChestAnimation();
    ChestAnimationNew* second = Chests().CurrentChestAnimation();
    ASSERT_NE(second, nullptr);
    Frames::Step();
    EXPECT_EQ(screens.QueuedCount(), 1u) << "and while the next chest of the chain is";
    second->EndChestAnimation();
    Frames::Step();
    EXPECT_EQ(screens.QueuedCount(), 0u);
    EXPECT_EQ(screens.GetActiveScreenName(), UISimplePopup::DefaultScreen);
    Frames::Step();
    EXPECT_TRUE(notes.PopupActive()) << "nor does the older kind";
    screens.ClearToRoot();
    Frames::RunFor(3);
    Destroy(legacy);
    Frames::Step();
  }
}

bool Encloses(const std::array<Vec3, 4>& outer, const std::array<Vec3, 4>& inner) {
  constexpr float SLACK = 0.5f;
  return inner[0].x >= outer[0].x - SLACK && inner[0].y >= outer[0].y - SLACK && inner[2].x <= outer[2].x + SLACK &&
         inner[2].y <= outer[2].y + SLACK;
}

bool Overlaps(const std::array<Vec3, 4>& p, const std::array<Vec3, 4>& q) {
  constexpr float SLACK = 0.5f;
  return p[0].x + SLACK < q[2].x && q[0].x + SLACK < p[2].x && p[0].y + SLACK < q[2].y && q[0].y + SLACK < p[2].y;
}

bool Overlaps(GameObject& a, GameObject& b) { return Overlaps(RectOf(a).WorldCorners(), RectOf(b).WorldCorners()); }

Vec3 Centre(GameObject& object) {
  const auto corners = RectOf(object).WorldCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

void Show(Vec2i screen) {
  Input::Resize(screen);
  Input::NextFrame();
  Canvases::SetScreenSize(Vec2(screen));
}

// A chest that opens by itself, as a boss's does after the win, comes up under a finger that may still be tapping the
// fight: a press begun in its first moment opens nothing, even when the finger lifts after the chest has landed, and
// the next tap does. A chest a tap opened, the player is looking at: it settles for nothing.
TEST_F(ChestAnimationTest, AChestThatOpensByItselfTakesNoPressForAMomentButOneATapOpenedTakesItAtOnce) {
  PrepareScreens();
  Show({540, 960});
  const Vec2 middle(270, 480);
  const auto finger = [&middle](bool down) {
    down ? Input::PressFinger(0, middle) : Input::ReleaseFinger(0, middle);
    Input::NextFrame();
    Frames::Step();
    Input::NextFrame();
  };
  ChestAnimationNew* byItself = Chests().StartChestOpen(Iron(), false, false, {});
  ASSERT_NE(byItself, nullptr);
  Frames::Step();
  EXPECT_TRUE(Pointers::HeldOff(middle));
  Frames::RunFor(PressSettle::Seconds / 2);
  finger(true);
  Frames::RunFor(ChestAnimationNew::INTRO_SECONDS);
  ASSERT_TRUE(byItself->IntroComplete);
  finger(false);
  Frames::Step(1.0);
  EXPECT_FALSE(byItself->LidOpen()) << "the press began while the chest was settling";
  finger(true);
  finger(false);
  Frames::Step(1.0);
  EXPECT_TRUE(byItself->LidOpen());
  byItself->EndChestAnimation();
  Frames::Step();

  GameObject& base = kit::MakeCanvas("Base", 0);
  GameObject& opener = kit::MakePart(base, "Opener");
  RectOf(opener).Fill();
  opener.AddComponent<Image>();
  opener.AddComponent<Button>().OnClick +=
      Callback<>::Unowned([] { Chests().StartChestOpen(Iron(), false, false, {}); });
  Frames::Step();  // laid out
  finger(true);
  finger(false);
  ASSERT_TRUE(Chests().IsChestInProgress());
  EXPECT_FALSE(Pointers::HeldOff(middle)) << "opened by the tap";
}

// The next chest of a chain (the twin a doubling brings) goes on from the taps of the one before: a finger tapping
// steadily on, a little slower than the chest takes to settle, opens it only after a pause, its presses kept away while
// it settled counting as taps; and a newcomer told how to open the first is told again, though the count has moved on.
TEST_F(ChestAnimationTest, TheNextChestOfAChainWaitsForAPauseAndTellsANewcomerHowToOpenIt) {
  PrepareScreens();
  Show({540, 960});
  const Vec2 middle(270, 480);
  const auto tap = [&middle] {
    for (const bool down : {true, false}) {
      down ? Input::PressFinger(0, middle) : Input::ReleaseFinger(0, middle);
      Input::NextFrame();
      Frames::Step();
      Input::NextFrame();
    }
  };
  RecordsController::SetRecord(Record::ChestsOpened, 3);
  ChestAnimationNew& first = OpenIron();
  ASSERT_TRUE(first.Object().Find("RewardStage/TapToOpenChestTut")->ActiveSelf());
  RecordsController::SetRecord(Record::ChestsOpened, 5);
  GameData::QueueChest(*Iron());
  first.EndChestAnimation();
  ChestAnimationNew* next = Chests().CurrentChestAnimation();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, &first);
  // Faster than both the scene's hold and the pause that counts as a look.
  for (int taps = 0; taps < 8; ++taps) {
    Frames::RunFor(std::min(PressSettle::Seconds, ChestAnimationNew::LEAVING_PAUSE) - 0.1);
    tap();
  }
  ASSERT_TRUE(next->IntroComplete);
  EXPECT_FALSE(next->LidOpen()) << "the steady taps opened the chest unseen";
  GameObject& hint = *next->Object().Find("RewardStage/TapToOpenChestTut");
  EXPECT_TRUE(hint.ActiveSelf());
  EXPECT_EQ(hint.GetComponent<Label>()->Term(), "CHEST_OPEN/TAP_TO_OPEN");
  Frames::RunFor(ChestAnimationNew::LEAVING_PAUSE);
  tap();
  Frames::Step(1.0);
  EXPECT_TRUE(next->LidOpen());
  next->EndChestAnimation();
  Frames::Step();
}

TEST_F(ChestAnimationTest, TheFirstTapThrowsTheLidOpenInAFlash) {
  ChestAnimationNew& scene = OpenIron();
  GameObject& lid = *scene.Object().Find("ChestStage/Chest/Body/Lid");
  GameObject& base = *scene.Object().Find("ChestStage/Chest/Body/Base");
  Image& flash = *scene.Object().Find("Flash")->GetComponent<Image>();
  const float closedLid = Centre(lid).y;
  EXPECT_FALSE(scene.LidOpen());
  scene.OpenChest();
  Frames::Step(0.05);
  EXPECT_TRUE(scene.LidOpen());
  EXPECT_GT(flash.GetColor().a, 0.3f) << "a flash of light";
  ASSERT_TRUE(psChest::Instance);
  const float& stageView = psChest::Instance->chestCamera->Settings().fieldOfView;
  EXPECT_GT(stageView, psChest::OPEN_FIELD_OF_VIEW) << "the block stage eases in rather than jumping";
  Frames::Step(ChestAnimationNew::LID_SECONDS + 0.1);
  EXPECT_LT(stageView, psChest::REST_FIELD_OF_VIEW);
  EXPECT_GT(Centre(lid).y, closedLid + 20) << "the lid stands open above the base";
  EXPECT_NEAR(Centre(base).y, Centre(*scene.Object().Find("ChestStage/Chest")).y, 1) << "the base stays put";
  Frames::Step(1.5);
  EXPECT_EQ(flash.GetColor().a, 0.0f) << "the flash has passed";
  scene.EndChestAnimation();
  Frames::Step();
}

// Upright and sideways, the lid that springs up and tips back keeps below the chest's name.
TEST_F(ChestAnimationTest, TheOpenLidKeepsClearOfTheName) {
  for (const Vec2i& screen : {Vec2i{540, 960}, Vec2i{1280, 720}, Vec2i{1280, 800}}) {
    SCOPED_TRACE(screen.x);
    Show(screen);
    ChestAnimationNew& scene = OpenIron();
    GameObject& lid = *scene.Object().Find("ChestStage/Chest/Body/Lid");
    const float closedLid = Centre(lid).y;
    scene.OpenChest();
    Frames::Step(ChestAnimationNew::LID_SECONDS + 0.1);
    float top = -1e9f;
    for (const Vec3& corner : RectOf(lid).WorldCorners()) top = std::max(top, corner.y);
    EXPECT_LT(top, RectOf(*scene.Object().Find("RewardStage/ChestName")).WorldCorners()[0].y);
    EXPECT_GT(Centre(lid).y, closedLid + 10) << "and still stands open";
    scene.EndChestAnimation();
    Frames::Step();
  }
}

// The cubes bursting out of an open chest keep to the chest's part of the card: under its name, which stays whole
// (they once flew over it, and sideways over the grid beside the chest), and sideways short of the grid's rewards.
// The name is drawn over them besides.
TEST_F(ChestAnimationTest, TheBurstOfBlocksKeepsToTheChestsPartOfTheCard) {
  for (const Vec2i& screen : {Vec2i{540, 960}, Vec2i{1280, 720}}) {
    SCOPED_TRACE(screen.x);
    Show(screen);
    ChestAnimationNew& scene = OpenIron();
    RewardStacks(scene, 15);
    const std::vector<Graphic*> drawn = scene.Object().GetComponentsInChildren<Graphic>(true);
    const auto at = [&drawn](const Graphic* graphic) { return std::ranges::find(drawn, graphic) - drawn.begin(); };
    auto* blocks = scene.Object().Find("RewardStage/Blocks")->GetComponent<RenderImage>();
    const auto* name = scene.Object().Find("RewardStage/ChestName")->GetComponent<Label>();
    ASSERT_TRUE(blocks && name);
    EXPECT_LT(at(blocks), at(name));
    while (!scene.DropFinished) {
      scene.OpenChest();
      Frames::Step(1.6);
    }
    Frames::Step(1.6);
    const auto burst = RectOf(blocks->Object()).WorldCorners();
    EXPECT_LE(burst[2].y, RectOf(name->Object()).WorldCorners()[0].y + 0.5f);
    EXPECT_TRUE(Encloses(RectOf(*scene.Object().Find("ChestStage/ChestPanel")).WorldCorners(), burst));
    EXPECT_TRUE(Encloses(burst, RectOf(*scene.Object().Find("ChestStage/Chest")).WorldCorners()));
    for (const auto& item : scene.ShownItems()) EXPECT_FALSE(Overlaps(burst, RectOf(item->Object()).WorldCorners()));
    // Nor do they tumble across the words or the button under the chest.
    for (const char* under : {"RewardStage/TapToOpenChestTut", "RewardStage/RevealAll"}) {
      EXPECT_GE(burst[0].y + 0.5f, RectOf(*scene.Object().Find(under)).WorldCorners()[2].y) << under;
    }
    scene.EndChestAnimation();
    Frames::Step();
  }
}

int CubesOut(const psChest& stage) {
  int out = 0;
  for (const Ref<ParticleEmitter>& emitter : stage.ChestParticleSystems) out += emitter->System().Count();
  return out;
}

// The blocks the chest holds pour out of its mouth as the lid flies open, a few more with each reward, and stop once
// it is empty: each emitter throws one kind's cubes in that kind's break material, the kinds shared out in turn, so
// that a chest of one kind throws only that kind. The card shows them where the chest stands, upright and sideways.
TEST_F(ChestAnimationTest, TheChestsOwnBlocksPourOutOfItsMouthUntilItIsEmpty) {
  BlockLevelManager& wall = *BlockLevelManager::Instance();
  for (const bool oneKind : {false, true}) {
    Show(oneKind ? Vec2i(1280, 720) : Vec2i(720, 1280));
    ChestAnimationNew& scene = OpenIron();
    if (oneKind) RewardStacks(scene, 3);
    const ChestDrops& drops = GameBalance::ChestDef();
    std::set<const BlockData*> held(drops.generatedBlocks.begin(), drops.generatedBlocks.end());
    ASSERT_EQ(held.size() == 1, oneKind);
    const int32_t rewards = drops.numGenereatedItems();
    Ref<GameObject> root = &scene.Object();
    EXPECT_FALSE(psChest::Instance) << "no stage before the chest opens";

    scene.OpenChest();
    Frames::Step(0.05);
    psChest* stage = psChest::Instance.Get();
    ASSERT_NE(stage, nullptr);
    EXPECT_GE(CubesOut(*stage), static_cast<int>(stage->ChestParticleSystems.size())) << "a cube from each at once";
    std::set<const BlockData*> painted;
    for (const Ref<ParticleEmitter>& emitter : stage->ChestParticleSystems) {
      const auto kind = std::ranges::find_if(held, [&](const BlockData* block) {
        return wall.GetBlockWallResource(block)->blockWallConfigs.front().blockBreakMaterial.front() ==
               emitter->SharedMaterial();
      });
      ASSERT_NE(kind, held.end()) << "every emitter throws a block of the chest";
      painted.insert(*kind);
      EXPECT_NE(emitter->System().settings.mesh, nullptr) << "as cubes";
    }
    EXPECT_EQ(painted.size(), std::min(held.size(), stage->ChestParticleSystems.size())) << "every kind is shown";

    // The picture on the card is what the stage's camera films, and the cubes leave from where the chest stands.
    auto& view = *scene.Object().Find("RewardStage/Blocks")->GetComponent<RenderImage>();
    const Camera camera = stage->chestCamera->Placed();
    ASSERT_NE(camera.target, nullptr);
    EXPECT_EQ(view.Picture(), camera.target);
    const auto card = RectOf(view.Object()).WorldCorners();
    const Vec3 chest = Centre(*scene.Object().Find("ChestStage/Chest"));
    const Vec2 chestOnCard = (Vec2(chest) - Vec2(card[0])) / (Vec2(card[2]) - Vec2(card[0]));
    const Vec2 surface(camera.target->Size());
    // Wherever the camera's view stands as it eases in, the mouth is drawn on the chest.
    const auto mouthOnCard = [&] {
      return stage->chestCamera->Placed().WorldToViewportPoint(stage->mouth->GetTransform().Position(), surface);
    };
    const Vec3 mouth = mouthOnCard();
    EXPECT_NEAR(mouth.x, chestOnCard.x, 0.01f) << "sideways " << oneKind;
    EXPECT_NEAR(mouth.y, chestOnCard.y, 0.01f) << "sideways " << oneKind;
    const ParticleSystem& first = stage->ChestParticleSystems.front()->System();
    ASSERT_GT(first.Count(), 0);
    const Vec3 seen = camera.WorldToViewportPoint(first.WorldPosition(first.Particles().front()), surface);
    EXPECT_NEAR(seen.x, chestOnCard.x, 0.25f) << "sideways " << oneKind;
    EXPECT_NEAR(seen.y, chestOnCard.y, 0.25f) << "sideways " << oneKind;

    Frames::Step(1.0);
    EXPECT_FLOAT_EQ(stage->chestCamera->Settings().fieldOfView, psChest::OPEN_FIELD_OF_VIEW);
    EXPECT_NEAR(mouthOnCard().x, chestOnCard.x, 0.01f) << "sideways " << oneKind;
    EXPECT_NEAR(mouthOnCard().y, chestOnCard.y, 0.01f) << "sideways " << oneKind;
    const int afterOpening = CubesOut(*stage);
    EXPECT_GE(afterOpening, 20) << "the opening throws a good handful";
    Frames::Step(2.5);
    EXPECT_EQ(CubesOut(*stage), 0) << "they have fallen away";
    for (int32_t tap = 1; tap < rewards; ++tap) {
      scene.OpenChest();
      Frames::Step(0.05);
      EXPECT_GT(CubesOut(*stage), 0) << "a few with reward " << tap + 1;
      Frames::Step(1.1);
    }
    ASSERT_EQ(scene.Shown(), rewards);
    Frames::Step(2.0);
    ASSERT_TRUE(scene.DropFinished);
    for (const Ref<ParticleEmitter>& emitter : stage->ChestParticleSystems) {
      EXPECT_FALSE(emitter->IsEmitting()) << "none once the chest is empty";
    }
    scene.EndChestAnimation();
    Frames::Step();
    EXPECT_FALSE(root);
    EXPECT_FALSE(psChest::Instance) << "the stage goes with the scene";
  }
}

TEST_F(ChestAnimationTest, OneTapOnOpenAllBringsOutTheRestAndAPickaxeStillHasItsMoment) {
  ChestAnimationNew& scene = OpenIron();
  ChestDrops& drops = GameBalance::ChestDef();
  RewardStacks(scene, 3);
  const auto* pickaxes = FEntityManager::GetAllItemsOfType<PickaxeData>();
  ASSERT_TRUE(pickaxes && !pickaxes->empty());
  drops.genPickaxe = static_cast<PickaxeData*>(pickaxes->front());
  drops.runicDrop = 5;
  scene.SetupWithChestData(drops);
  GameObject& reveal = *scene.Object().Find("RewardStage/RevealAll");
  EXPECT_FALSE(reveal.ActiveSelf()) << "nothing to open all of while the chest is shut";
  scene.OpenChest();
  Frames::Step(1.0);
  ASSERT_EQ(scene.Shown(), 1);
  ASSERT_TRUE(reveal.ActiveSelf());
  scene.RevealAll();
  EXPECT_FALSE(reveal.ActiveSelf());
  // Two more stacks, then the pickaxe, which holds the last reward back as long as a tap would wait.
  while (scene.Shown() < 4) Frames::Step(0.05);
  EXPECT_EQ(scene.ShownItems().back()->audioLabel, AudioLabel::ChestItemPickaxe);
  Frames::Step(ChestAnimationNew::ANIM_HIGHLIGHT_WAIT * 0.8);
  EXPECT_EQ(scene.Shown(), 4) << "the pickaxe keeps its moment";
  Frames::Step(1.0);
  EXPECT_EQ(scene.Shown(), 5);
  EXPECT_EQ(drops.numGenereatedItems(), 0);
  Frames::Step(2.0);
  EXPECT_TRUE(scene.DropFinished);
  EXPECT_FALSE(reveal.ActiveSelf());
  scene.EndChestAnimation();
  Frames::Step();
}

// A highlighted reward, a pickaxe here, grows larger than the others and springs past its size on the way: through
// all of its growth its halo keeps clear of the rewards already in the grid, upright under it and sideways beside it.
TEST_F(ChestAnimationTest, AHighlightedRewardGrowingAtItsPauseKeepsClearOfTheGrid) {
  for (const Vec2i& screen : {Vec2i{540, 960}, Vec2i{960, 540}, Vec2i{390, 844}}) {
    SCOPED_TRACE(screen.x);
    Show(screen);
    ChestAnimationNew& scene = OpenIron();
    ChestDrops& drops = GameBalance::ChestDef();
    RewardStacks(scene, 10);
    const auto* pickaxes = FEntityManager::GetAllItemsOfType<PickaxeData>();
    ASSERT_TRUE(pickaxes && !pickaxes->empty());
    drops.genPickaxe = static_cast<PickaxeData*>(pickaxes->front());
    drops.runicDrop = 5;
    scene.SetupWithChestData(drops);
    while (scene.Shown() < 10) {
      scene.OpenChest();
      Frames::Step(1.6);
    }
    scene.OpenChest();
    Frames::Step();
    ASSERT_EQ(scene.Shown(), 11);
    ASSERT_EQ(scene.ShownItems().back()->audioLabel, AudioLabel::ChestItemPickaxe);
    GameObject& pickaxe = scene.ShownItems().back()->Object();
    for (int32_t frame = 0; frame < 60; ++frame) {
      Frames::Step(0.02);
      GameObject& halo = *pickaxe.Find("Glow");
      for (int32_t index = 0; index + 1 < scene.Shown(); ++index) {
        ASSERT_FALSE(Overlaps(halo, scene.ShownItems()[index]->Object())) << "frame " << frame << ", over " << index;
      }
    }
    scene.EndChestAnimation();
    Frames::Step();
  }
}

// At the end every reward flies from its cell to the counter of where it is kept.
TEST_F(ChestAnimationTest, TheRewardsFlyToWhereTheyAreKeptWhenTheSceneEnds) {
  GameObject& canvas = kit::MakeCanvas("Hud");
  GameObject& items = kit::MakePart(canvas, "ItemsButton");
  RectOf(items).Place(Vec2(0), Vec2(60), Vec2(40));
  items.AddComponent<kit::Counter>().name = kit::Counter::Items;
  GameObject& runic = kit::MakePart(canvas, "RunicText");
  RectOf(runic).Place(Vec2(1), Vec2(60), Vec2(-40));
  runic.AddComponent<kit::Counter>().name = kit::Counter::Runic;
  Frames::Step();
  ChestAnimationNew& scene = OpenIron();
  ChestDrops& drops = GameBalance::ChestDef();
  RewardStacks(scene, 2);
  drops.runicDrop = 7;
  scene.SetupWithChestData(drops);
  scene.OpenChest();
  Frames::Step(1.0);
  scene.RevealAll();
  Frames::Step(3.0);
  ASSERT_EQ(scene.Shown(), 3);
  ASSERT_EQ(scene.ShownItems()[0]->keptIn, kit::Counter::Items);
  ASSERT_EQ(scene.ShownItems()[2]->keptIn, kit::Counter::Runic);
  scene.EndChestAnimation();
  Frames::Step();
  GameObject* flights = GameObject::FindAnywhere("RewardFlights");
  ASSERT_NE(flights, nullptr);
  ASSERT_EQ(flights->ChildCount(), 3);
  EXPECT_GT(flights->GetComponent<Canvas>()->SortingOrder(), ChestAnimationNew::CanvasOrder)
      << "seen over the next chest's opening";
  const auto away = [&](int flight, GameObject& counter) {
    const Vec3 between = Centre(flights->Child(flight)) - Centre(counter);
    return std::hypot(between.x, between.y);
  };
  const float blocksAway = away(0, items), dustAway = away(2, runic);
  // Each flies by its own way round the scene's words; the last that is seen of each is by its counter.
  const Ref<GameObject> blocks = flights->Child(0), dust = flights->Child(2);
  float blocksLast = blocksAway, dustLast = dustAway;
  const auto between = [](GameObject& piece, GameObject& counter) {
    const Vec3 apart = Centre(piece) - Centre(counter);
    return std::hypot(apart.x, apart.y);
  };
  for (int frame = 0; frame < 90 && (blocks || dust); ++frame) {
    if (blocks) blocksLast = between(*blocks, items);
    if (dust) dustLast = between(*dust, runic);
    Frames::Step();
  }
  EXPECT_LT(blocksLast, blocksAway * 0.3f) << "the blocks went to the items' button";
  EXPECT_LT(dustLast, dustAway * 0.3f) << "and the dust to the runic counter";
  EXPECT_EQ(flights->ChildCount(), 0) << "each has landed";
  Destroy(canvas);
  Frames::Step();
}

// What the fight or the wall sent flying before the chest came up goes under the scene, and nothing leaves the wall
// across it while it is up: only the chest's own rewards are seen over it.
TEST_F(ChestAnimationTest, RewardsFromTheWallNeverCrossTheScene) {
  GameObject& canvas = kit::MakeCanvas("Hud");
  GameObject& items = kit::MakePart(canvas, "ItemsButton");
  RectOf(items).Place(Vec2(0), Vec2(60), Vec2(40));
  items.AddComponent<kit::Counter>().name = kit::Counter::Items;
  GameObject& gain = kit::MakePart(canvas, "WallGain");
  RectOf(gain).Place(Vec2(0.5f), Vec2(60), Vec2(0));
  Frames::Step();
  ASSERT_GT(kit::FlyToCounter(RectOf(gain), kit::Counter::Items, "ui/picks"), 0);
  GameObject* flights = GameObject::FindAnywhere("RewardFlights");
  ASSERT_NE(flights, nullptr);
  const auto order = [flights] { return flights->GetComponent<Canvas>()->SortingOrder(); };
  ASSERT_GT(order(), ChestAnimationNew::CanvasOrder);
  ChestAnimationNew& scene = OpenIron();
  EXPECT_LT(order(), ChestAnimationNew::CanvasOrder) << "the flight under way goes under the scene";
  EXPECT_EQ(kit::FlyToCounter(RectOf(gain), kit::Counter::Items, "ui/picks"), 0) << "and no new one leaves the wall";
  EXPECT_LT(order(), ChestAnimationNew::CanvasOrder);
  RewardStacks(scene, 1);
  scene.OpenChest();
  Frames::Step(1.0);
  scene.RevealAll();
  Frames::Step(3.0);
  scene.EndChestAnimation();
  Frames::Step();
  EXPECT_GT(order(), ChestAnimationNew::CanvasOrder) << "the chest's own reward is seen over it";
  Frames::RunFor(2);
  Destroy(canvas);
  Frames::Step();
}

// The scene stands on an opaque card that holds the chest's name, the chest and every reward where it lands, so that
// nothing of the screen below shows through and no card hangs over the card's edge; upright the chest stands above
// the grid, sideways beside it. The reward at its pause covers no reward in the grid, and a turn of the screen takes
// the landed rewards along with their cells.
TEST_F(ChestAnimationTest, EveryRewardLandsInItsOwnPlaceOnTheCardUprightAndSideways) {
  for (const Vec2i& screen : {Vec2i{540, 960}, Vec2i{960, 540}, Vec2i{390, 844}, Vec2i{1280, 720}}) {
    SCOPED_TRACE(screen.x);
    Show(screen);
    ChestAnimationNew& scene = OpenIron();
    // Ten stacks fill two rows of the grid.
    RewardStacks(scene, 10);
    GameObject& panel = *scene.Object().Find("ChestStage/ChestPanel");
    GameObject& chest = *scene.Object().Find("ChestStage/Chest");
    EXPECT_EQ(panel.GetComponent<Image>()->GetColor().a, 1.0f);
    const auto card = RectOf(panel).WorldCorners();
    const Vec2 size(screen);
    const std::array<Vec3, 4> shown{Vec3(0), Vec3(0, size.y, 0), Vec3(size, 0), Vec3(size.x, 0, 0)};
    EXPECT_TRUE(Encloses(shown, card)) << "the card stays on the screen";
    EXPECT_GT(card[2].x - card[0].x, 0.9f * std::min(size.x, size.y * 920 / 540)) << "and fills it";
    if (size.x > size.y) EXPECT_GE(card[1].y, size.y - 1) << "sideways from top to foot, over the header";
    EXPECT_TRUE(Encloses(card, RectOf(*scene.Object().Find("RewardStage/ChestName")).WorldCorners()));
    EXPECT_TRUE(Encloses(card, RectOf(chest).WorldCorners()));
    while (scene.Shown() < 9) {
      scene.OpenChest();
      Frames::Step(1.6);
      // The newest waits at its pause, clear of every reward already in the grid.
      const auto& rewards = scene.ShownItems();
      for (size_t index = 0; index + 1 < rewards.size(); ++index) {
        EXPECT_FALSE(Overlaps(rewards.back()->Object(), rewards[index]->Object())) << index;
      }
    }
    while (!scene.DropFinished) {
      scene.OpenChest();
      Frames::Step(1.6);
    }
    const auto check = [&] {
      const auto& rewards = scene.ShownItems();
      const auto place = RectOf(chest).WorldCorners();
      for (size_t index = 0; index < rewards.size(); ++index) {
        GameObject& item = rewards[index]->Object();
        const auto box = RectOf(item).WorldCorners();
        EXPECT_TRUE(Encloses(RectOf(panel).WorldCorners(), box)) << index;
        EXPECT_FALSE(Overlaps(box, place)) << index << " lies clear of the chest";
        for (size_t other = 0; other < index; ++other) {
          EXPECT_FALSE(Overlaps(item, rewards[other]->Object())) << index << " over " << other;
        }
        // On each card the count, the picture and the name keep apart.
        GameObject& count = *item.Find("Card/Count");
        GameObject& picture = *item.Find("Card/Picture");
        GameObject& name = *item.Find("Card/Name");
        EXPECT_FALSE(Overlaps(count, picture));
        EXPECT_FALSE(Overlaps(picture, name));
        EXPECT_FALSE(Overlaps(count, name));
        EXPECT_TRUE(
            Encloses(RectOf(*item.Find("Card")).WorldCorners(), RectOf(*item.Find("Card/New/Picture")).WorldCorners()));
      }
    };
    check();
    const float chestX = Centre(chest).x, gridX = Centre(scene.ShownItems().front()->Object()).x;
    if (screen.x > screen.y) {
      EXPECT_LT(chestX, gridX - 100) << "sideways the chest stands beside the grid";
    } else {
      EXPECT_GT(Centre(chest).y, Centre(scene.ShownItems().front()->Object()).y) << "upright above it";
      EXPECT_NEAR(chestX, size.x / 2, 2);
    }
    // Turned the other way mid-scene, the card is laid out afresh and the rewards keep to their cells.
    Show({screen.y, screen.x});
    Frames::Step();
    Frames::Step();
    EXPECT_EQ(scene.Sideways(), screen.y > screen.x);
    check();
    scene.EndChestAnimation();
    Frames::Step();
  }
}

// A chest of few rewards keeps no room for rows it will never fill: upright it stands in the middle of the card,
// sideways its one row of rewards stands level with it and the two draw together towards the middle. Sideways, the
// chest waits in the middle of the card until its first reward goes to the grid, then moves aside for it; upright,
// its hint waits just under it until then.
TEST_F(ChestAnimationTest, AChestOfFewRewardsStandsInTheMiddleOfItsCard) {
  const auto firstToGrid = [](ChestAnimationNew& scene) {
    scene.OpenChest();
    Frames::Step(1.6);
    scene.OpenChest();
    Frames::Step(1.6);
  };
  for (const Vec2i& screen : {Vec2i{540, 960}, Vec2i{960, 540}, Vec2i{720, 1280}, Vec2i{1280, 720}}) {
    SCOPED_TRACE(screen.x);
    Show(screen);
    ChestAnimationNew& filled = OpenIron();
    RewardStacks(filled, 15);
    firstToGrid(filled);
    const Vec2 full(Centre(*filled.Object().Find("ChestStage/Chest")));
    filled.EndChestAnimation();
    Frames::Step();
    ChestAnimationNew& scene = OpenIron();
    GameObject& chest = *scene.Object().Find("ChestStage/Chest");
    GameObject& name = *scene.Object().Find("RewardStage/ChestName");
    RewardStacks(scene, 3);
    const Vec2 few(Centre(chest));
    const Vec2 middle = Vec2(screen) / 2.0f;
    EXPECT_NEAR(few.x, middle.x, 2) << "the chest stands in the middle";
    EXPECT_NEAR(Centre(name).x, middle.x, 2) << "under its name";
    GameObject& hint = *scene.Object().Find("RewardStage/TapToOpenChestTut");
    if (screen.x < screen.y) {
      EXPECT_NEAR(few.y, middle.y, 2) << "upright the chest stands in the middle";
      EXPECT_LT(few.y, full.y - 100) << "lower than where a full grid leaves it";
      const float under = RectOf(chest).WorldCorners()[0].y - RectOf(hint).WorldCorners()[1].y;
      EXPECT_GT(under, 0) << "its hint stands under it";
      EXPECT_LT(under, 60) << "and close by, not under the grid's empty rows";
    }
    firstToGrid(scene);
    // The first reward has gone to the grid, which stands clear of the chest and under the name.
    GameObject& first = scene.ShownItems().front()->Object();
    EXPECT_FALSE(Overlaps(first, chest));
    EXPECT_LT(RectOf(first).WorldCorners()[1].y, RectOf(name).WorldCorners()[0].y);
    if (screen.x > screen.y) {
      const Vec2 beside(Centre(chest));
      EXPECT_LT(beside.x, middle.x - 50) << "sideways the chest has moved aside for the grid";
      EXPECT_GT(beside.x, full.x + 50) << "less far than for a full grid";
      EXPECT_NEAR(Centre(name).x, beside.x, 2) << "its name with it";
      EXPECT_NEAR(Centre(first).y, few.y, UIChestRewardItem::CardSize.y / 2);
    } else {
      EXPECT_NEAR(Centre(chest).x, few.x, 2) << "upright the chest stays where it stands";
      EXPECT_LT(RectOf(hint).WorldCorners()[1].y, RectOf(first).WorldCorners()[0].y)
          << "and its hint goes under the grid, out of the rewards' way";
    }
    scene.EndChestAnimation();
    Frames::Step();
  }
}

// A row of the grid stands centred on the rewards sent to it so far, however many it will hold: the first stands in
// its middle rather than alone at its left end, and each that follows spreads those before it apart.
TEST_F(ChestAnimationTest, TheRewardsOfARowStandCentredAsTheyArrive) {
  for (const Vec2i& screen : {Vec2i{540, 960}, Vec2i{960, 540}}) {
    SCOPED_TRACE(screen.x);
    Show(screen);
    ChestAnimationNew& scene = OpenIron();
    RewardStacks(scene, 10);
    const float middle = Centre(*scene.Object().Find("RewardStage/RewardGrid")).x;
    for (int32_t sent = 1; sent <= 3; ++sent) {
      // The reward before the newest, at its pause, has gone to the grid.
      while (scene.Shown() < sent + 1) {
        scene.OpenChest();
        Frames::Step(1.6);
      }
      float left = 1e9f, right = -1e9f;
      for (int32_t index = 0; index < sent; ++index) {
        const Vec2 at = Centre(scene.ShownItems()[index]->Object());
        left = std::min(left, at.x);
        right = std::max(right, at.x);
      }
      EXPECT_NEAR((left + right) / 2, middle, 2) << sent << " in the row";
      if (sent > 1) EXPECT_GT(right - left, UIChestRewardItem::CardSize.x * 0.9f * static_cast<float>(sent - 1));
    }
    scene.EndChestAnimation();
    Frames::Step();
  }
}

// Sideways, from the chest's left edge to the last reward of the grid, a chest stands in the middle of its card
// whether its rewards fill one short row or three full ones, on a wide phone and on a squarer screen.
TEST_F(ChestAnimationTest, SidewaysTheChestAndItsRewardsStandInTheMiddleOfTheCard) {
  for (const Vec2i& screen : {Vec2i{1280, 720}, Vec2i{1280, 800}}) {
    for (const size_t stacks : {4U, 8U, 12U, 15U}) {
      SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << ", " << stacks << " rewards");
      Show(screen);
      ChestAnimationNew& scene = OpenIron();
      RewardStacks(scene, stacks);
      while (!scene.DropFinished) {
        scene.OpenChest();
        Frames::Step(1.6);
      }
      Frames::Step(1.6);
      const auto card = RectOf(*scene.Object().Find("ChestStage/ChestPanel")).WorldCorners();
      float left = RectOf(*scene.Object().Find("ChestStage/Chest")).WorldCorners()[0].x, right = left;
      for (const auto& item : scene.ShownItems()) right = std::max(right, RectOf(item->Object()).WorldCorners()[2].x);
      EXPECT_NEAR(left - card[0].x, card[2].x - right, 4) << "as much room on the left as on the right";
      EXPECT_TRUE(Encloses(card, RectOf(*scene.Object().Find("RewardStage/ChestName")).WorldCorners()));
      scene.EndChestAnimation();
      Frames::Step();
    }
  }
}

// A long name wraps and shrinks as far as the smallest text, but never runs out of its card nor over its picture:
// every block, pickaxe, ability and piece of gear a chest can give, upright and sideways, at the window's sizes.
TEST_F(ChestAnimationTest, EveryRewardsNameFitsItsCard) {
  std::vector<std::string> terms;
  const auto collect = [&terms]<class T>(const T*) {
    if (const auto* all = FEntityManager::GetAllItemsOfType<T>()) {
      for (FEntity* entry : *all) terms.push_back(entry->NameKey());
    }
  };
  collect(static_cast<const BlockData*>(nullptr));
  collect(static_cast<const PickaxeData*>(nullptr));
  collect(static_cast<const AbilityEntity*>(nullptr));
  collect(static_cast<const PPSItem*>(nullptr));
  ASSERT_GT(terms.size(), 300u);
  Terms::LoadFolder(Paths::Asset("data/text"));
  for (const Vec2i& screen : {Vec2i{540, 960}, Vec2i{960, 540}}) {
    Show(screen);
    ChestAnimationNew& scene = OpenIron();
    RewardStacks(scene, 1);
    scene.OpenChest();
    Frames::Step(3.0);
    ASSERT_EQ(scene.Shown(), 1);
    UIChestRewardItem& item = *scene.ShownItems().front();
    Label& name = *item.Object().Find("Card/Name")->GetComponent<Label>();
    GameObject& card = *item.Object().Find("Card");
    std::vector<std::string> spilt;
    for (const std::string& term : terms) {
      name.SetTerm(term);
      item.FitName();
      const Rect box = ScreenRectOf(name.Object());
      const Rect picture = ScreenRectOf(*item.Object().Find("Card/Picture"));
      const TextLayout& laid = name.Laid();
      if (laid.overflowed || laid.extent.x > RectOf(name.Object()).Size().x + 0.5f ||
          laid.extent.y > RectOf(name.Object()).Size().y + 0.5f || laid.size < Theme::SmallestText - 0.01f ||
          box.y < ScreenRectOf(card).y - 0.5f || box.y + box.height > picture.y + 0.5f) {
        spilt.push_back(name.Text());
      }
    }
    EXPECT_TRUE(spilt.empty()) << screen.x << ": " << testing::PrintToString(spilt);
    scene.EndChestAnimation();
    Frames::Step();
  }
}

}  // namespace
