#include <gtest/gtest.h>

#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossScript.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"

namespace {

TEST(BossBarsLayout, TheBlockSyncPullTabMakesWayForAFightUprightAndSidewaysAndComesBackAfterIt) {
  MainGame game;
  GameObject* pull = GameObject::FindAnywhere("BlockSyncPull");
  ASSERT_TRUE(pull);
  BossScript* fight = BossControllerNew::SummonBoss(BossType::BoleMole, true);
  ASSERT_TRUE(fight);
  // The bars grow in as the fight starts.
  Frames::RunFor(2);
  for (const Vec2i& size : {Vec2i(540, 960), Vec2i(390, 844), Vec2i(1280, 720)}) {
    SCOPED_TRACE(size.x);
    Input::Resize(size);
    Input::NextFrame();
    Frames::Run(3);
    Canvases::UpdateLayout();
    EXPECT_FALSE(pull->ActiveInHierarchy()) << "the fight has the wall to itself";
  }
  fight->EndBossFailure();
  fight->CleanUpBoss();
  Frames::Run(3);
  EXPECT_TRUE(pull->ActiveInHierarchy());
}

}  // namespace
