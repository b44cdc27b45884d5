#include <gtest/gtest.h>

#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"

namespace {

/// Screen rectangles as (left, bottom, right, top).
struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
};

Box BoxOf(GameObject& object) {
  const auto corners = RectOf(object).WorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

TEST(BossBarsLayout, TheBarsLeaveTheBlockSyncPullTabInSightUprightAndSideways) {
  MainGame game;
  BossScript* fight = BossControllerNew::SummonBoss(BossType::BoleMole, true);
  ASSERT_TRUE(fight);
  // The bars grow in as the fight starts.
  Frames::RunFor(2);
  GameObject* pull = GameObject::FindAnywhere("BlockSyncPull");
  ASSERT_TRUE(pull);
  for (const Vec2i& size : {Vec2i(540, 960), Vec2i(390, 844), Vec2i(1280, 720)}) {
    SCOPED_TRACE(size.x);
    Input::Resize(size);
    Input::NextFrame();
    Frames::Run(3);
    Canvases::UpdateLayout();
    ASSERT_TRUE(pull->ActiveInHierarchy());
    EXPECT_FALSE(BoxOf(*fight->TimerWidget()->rootTransform).Overlaps(BoxOf(*pull)));
  }
}

}  // namespace
