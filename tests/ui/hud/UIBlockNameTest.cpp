#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossScript.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "tests/support/MainGame.h"
#include "ui/UIScreenManager.h"
#include "ui/hud/UIBlockName.h"
#include "ui/hud/UINextGoal.h"

namespace {

struct Box {
  float left, bottom, right, top;
};

Box BoxOf(GameObject& object) {
  const auto corners = RectOf(object).WorldCorners();
  Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vec3& corner : corners) {
    box.left = std::min(box.left, corner.x);
    box.right = std::max(box.right, corner.x);
    box.bottom = std::min(box.bottom, corner.y);
    box.top = std::max(box.top, corner.y);
  }
  return box;
}

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

void Turn(Vec2 screen) {
  Canvases::SetScreenSize(screen);
  Input::Resize(screen);
  Input::NextFrame();
  Frames::RunFor(1);
}

class BlockNameTest : public testing::Test {
 protected:
  static const BlockData* OnTheWall() {
    const Biome* biome = BiomeController::CurrentBiome();
    return biome && biome->currentBlock ? biome->currentBlock->blockData : nullptr;
  }
  static bool Shown() {
    const Label* caption = UIBlockName::Caption();
    return caption && caption->Object().ActiveInHierarchy();
  }

  MainGame game;
};

TEST_F(BlockNameTest, TheWallNamesTheBlockOnItAndFollowsTheNextKind) {
  Frames::RunFor(0.5);
  const BlockData* first = OnTheWall();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(UIBlockName::Caption()->Text(), first->NameLocalized());
  // Blocks break until another kind comes to the wall.
  for (int hit = 0; hit < 400 && OnTheWall() == first; ++hit) {
    BlockLevelManager::Instance()->BlockLevelHit(-1, false, "", true, false);
    Frames::Step();
  }
  const BlockData* next = OnTheWall();
  ASSERT_NE(next, first);
  Frames::Step();
  EXPECT_EQ(UIBlockName::Caption()->Text(), next->NameLocalized());
  // A fight's arena takes the wall's place, and the name goes with the wall until the fight is over.
  BossScript* fight = BossControllerNew::SummonBoss(BossType::BoleMole, true);
  ASSERT_NE(fight, nullptr);
  Frames::RunFor(1);
  EXPECT_FALSE(Shown());
  fight->EndBossSuccess();
  Frames::RunFor(4);
  UIScreenManager::Instance()->BackToRoot();
  Frames::RunFor(1);
  EXPECT_TRUE(Shown());
}

TEST_F(BlockNameTest, ItStandsOnTheWallClearOfTheBarsAndPanelsBothWaysAndGoesUnderAMenuThatCoversTheWall) {
  for (const Vec2& screen : {Vec2(540, 960), Vec2(960, 540), Vec2(800, 1280), Vec2(1280, 800)}) {
    const std::string size =
        std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
    SCOPED_TRACE(size);
    Turn(screen);
    ASSERT_TRUE(Shown());
    Label& caption = *UIBlockName::Caption();
    EXPECT_FALSE(caption.Laid().overflowed) << "the whole name on its line";
    const Box name = BoxOf(caption.Object());
    // What stands near it on the wall: the ability bar's rows, the menu bar, the power meter and the goal.
    for (const char* path : {"AbilityBar/Slots", "AbilityBar/LandscapeSlots", "PowerMeter", "MenuBar"}) {
      GameObject* other = GameObject::FindAnywhere(path);
      if (!other || !other->ActiveInHierarchy()) continue;
      if (std::string_view(path) == "AbilityBar/Slots" && screen.x > screen.y) continue;
      if (std::string_view(path) == "AbilityBar/LandscapeSlots" && screen.x < screen.y) continue;
      EXPECT_FALSE(Overlap(name, BoxOf(*other))) << path;
    }
    if (GameObject* goal = UINextGoal::ShownCard()) EXPECT_FALSE(Overlap(name, BoxOf(*goal))) << "the goal";
    // On the wall: right of the menus' share sideways.
    const Box whole = BoxOf(caption.GetCanvas()->Object());
    const float wallLeft = whole.left + (screen.x > screen.y ? 0.4f : 0.0f) * (whole.right - whole.left);
    EXPECT_GE(name.left, wallLeft);
    EXPECT_LT(name.right, (wallLeft + whole.right) / 2 + (whole.right - wallLeft) * 0.1f) << "short of the middle";
  }
  // A menu covers the wall upright and hides the name; sideways the wall stays beside the menu, and so does its name.
  Turn({540, 960});
  UIScreenManager::Instance()->Show("InventoryMenu");
  Frames::RunFor(1);
  EXPECT_FALSE(Shown());
  Turn({960, 540});
  EXPECT_TRUE(Shown());
  UIScreenManager::Instance()->BackToRoot();
  Frames::RunFor(1);
}

// The open block-sync panel reaches down the wall; the name never stands over it, either way, and comes back once the
// panel closes.
TEST_F(BlockNameTest, TheNameKeepsClearOfTheOpenBlockSyncPanel) {
  ASSERT_TRUE(UIBlockSyncTab::IsAlive());
  UIBlockSyncTab& sync = *UIBlockSyncTab::Instance();
  for (const Vec2& screen : {Vec2(540, 960), Vec2(960, 540)}) {
    SCOPED_TRACE(screen.x);
    Turn(screen);
    sync.OpenMenu();
    Frames::RunFor(1);
    ASSERT_NE(sync.Card(), nullptr);
    if (Shown()) EXPECT_FALSE(Overlap(BoxOf(UIBlockName::Caption()->Object()), BoxOf(*sync.Card())));
    sync.CloseMenu();
    Frames::RunFor(1);
    EXPECT_TRUE(Shown());
  }
  Turn({540, 960});
}

}  // namespace
