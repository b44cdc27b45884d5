#include <gtest/gtest.h>

#include <array>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ui/ChestAnimationNew.h"
#include "chests_bosses/chests/ui/UIChestRewardItem.h"
#include "content/ContentLoader.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "foundation/TimerController.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "tests/save/SaveTestFolder.h"
#include "tests/support/Frames.h"
#include "ui/kit/Theme.h"

namespace {

class ChestAnimationTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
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
    drops.generatedBlocks.resize(stacks, drops.generatedBlocks.front());
    drops.blockQuantity.resize(stacks, 3);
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
  ChestAnimationNew& first = OpenIron();
  first.Callback.push_back(Callback<>::Unowned([&called] { ++called; }));
  GameData::QueueChest(*Iron());
  first.EndChestAnimation();
  ChestAnimationNew* second = Chests().CurrentChestAnimation();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, &first);
  EXPECT_EQ(called, 0);
  Frames::Step();
  second->EndChestAnimation();
  EXPECT_EQ(called, 1);
}

bool Encloses(const std::array<Vec3, 4>& outer, const std::array<Vec3, 4>& inner) {
  return inner[0].x >= outer[0].x && inner[0].y >= outer[0].y && inner[2].x <= outer[2].x && inner[2].y <= outer[2].y;
}

bool Overlaps(GameObject& a, GameObject& b) {
  const auto p = RectOf(a).WorldCorners(), q = RectOf(b).WorldCorners();
  constexpr float SLACK = 0.5f;
  return p[0].x + SLACK < q[2].x && q[0].x + SLACK < p[2].x && p[0].y + SLACK < q[2].y && q[0].y + SLACK < p[2].y;
}

// The scene stands on an opaque card that holds the chest's name, the chest and every reward where it lands, so
// that nothing of the screen below shows through and no card hangs over the card's edge.
TEST_F(ChestAnimationTest, EveryRewardLandsWithinTheOpaquePanelUprightAndSideways) {
  for (const Vec2i& screen : {Vec2i{540, 960}, Vec2i{960, 540}}) {
    Input::Resize(screen);
    Input::NextFrame();
    Canvases::SetScreenSize(Vec2(screen));
    ChestAnimationNew& scene = OpenIron();
    // Ten stacks fill both rows of the grid.
    RewardStacks(scene, 10);
    while (!scene.DropFinished) {
      scene.OpenChest();
      Frames::Step(1.6);
    }
    GameObject* panel = scene.Object().Find("ChestStage/ChestPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetComponent<Image>()->GetColor().a, 1.0f);
    const auto card = RectOf(*panel).WorldCorners();
    const Vec2 size(screen);
    const std::array<Vec3, 4> shown{Vec3(0), Vec3(0, size.y, 0), Vec3(size, 0), Vec3(size.x, 0, 0)};
    EXPECT_TRUE(Encloses(shown, card)) << screen.x << ": the card stays on the screen";
    EXPECT_TRUE(Encloses(card, RectOf(*scene.Object().Find("ChestStage/ChestName")).WorldCorners())) << screen.x;
    EXPECT_TRUE(Encloses(card, RectOf(*scene.Object().Find("ChestStage/Chest")).WorldCorners())) << screen.x;
    ASSERT_GE(scene.Shown(), 10);
    GameObject* previousName = nullptr;
    for (const auto& item : scene.ShownItems()) {
      // The star of something new stays a small mark inside its card.
      EXPECT_TRUE(Encloses(RectOf(*item->Object().Find("Card")).WorldCorners(),
                           RectOf(*item->Object().Find("Card/New/Picture")).WorldCorners()))
          << screen.x;
      EXPECT_TRUE(Encloses(card, RectOf(item->Object()).WorldCorners())) << screen.x << " " << item->NameText();
      // On each card the count, the picture and the name keep apart, and no name runs into the next card's.
      GameObject& count = *item->Object().Find("Card/Count");
      GameObject& picture = *item->Object().Find("Card/Picture");
      GameObject& name = *item->Object().Find("Card/Name");
      EXPECT_FALSE(Overlaps(count, picture)) << screen.x;
      EXPECT_FALSE(Overlaps(picture, name)) << screen.x;
      EXPECT_FALSE(Overlaps(count, name)) << screen.x;
      if (previousName) EXPECT_FALSE(Overlaps(*previousName, name)) << screen.x;
      previousName = &name;
      // A name reads at the floor either way: the scene is not shrunk to fit a short screen.
      const auto corners = RectOf(name).WorldCorners();
      const float pixelsPerUnit = (corners[1].y - corners[0].y) / RectOf(name).Size().y;
      EXPECT_GE(name.GetComponent<Label>()->Laid().size * pixelsPerUnit, Theme::SmallestText - 0.5f)
          << screen.x << " " << item->NameText();
    }
    scene.EndChestAnimation();
    Frames::Step();
  }
}

TEST_F(ChestAnimationTest, SidewaysTheChestStandsBesideItsRewardsAndUprightInTheMiddle) {
  for (const Vec2i& screen : {Vec2i{960, 540}, Vec2i{540, 960}}) {
    Input::Resize(screen);
    Input::NextFrame();
    Canvases::SetScreenSize(Vec2(screen));
    ChestAnimationNew& scene = OpenIron();
    Frames::Step();
    const auto chest = RectOf(*scene.Object().Find("ChestStage/Chest")).WorldCorners();
    const auto grid = RectOf(*scene.Object().Find("RewardStage/RewardGrid")).WorldCorners();
    if (screen.x > screen.y) {
      EXPECT_LE(chest[2].x, grid[0].x) << "the rewards land right of the chest";
      EXPECT_GE(chest[0].x, 0);
    } else {
      EXPECT_NEAR((chest[0].x + chest[2].x) / 2, static_cast<float>(screen.x) / 2, 2);
      EXPECT_LE(grid[1].y, chest[0].y) << "the rewards land under the chest";
    }
    scene.EndChestAnimation();
    Frames::Step();
  }
}

}  // namespace
