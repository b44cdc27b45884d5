#include <gtest/gtest.h>

#include "engine/canvas/CanvasSystem.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/scene/GameObject.h"
#include "mining/WallFraming.h"
#include "tests/support/Frames.h"
#include "ui/kit/Theme.h"

namespace {

/// Where the wall's middle and its edges at the height of the view's centre land on screen, in pixels.
struct Framed {
  float left, middle, right;
};

Framed FrameWall(Vec2 screen) {
  Canvases::SetScreenSize(screen);
  Frames::Run(2);
  const Camera camera = CameraComponent::Main()->Placed();
  // Nine tiles of 1.155 units across, centred on the origin.
  const float half = 1.155f * 9 / 2;
  return {camera.WorldToScreenPoint(Vec3(-half, 0, 0), screen).x, camera.WorldToScreenPoint(Vec3(0), screen).x,
          camera.WorldToScreenPoint(Vec3(half, 0, 0), screen).x};
}

TEST(WallFramingTest, TheWallFillsTheRightShareInLandscapeAndOverflowsTheScreenInPortrait) {
  Frames::UseVirtualClock();
  GameObject& object = GameObject::Create(std::string(CameraComponent::mainName));
  object.AddComponent<CameraComponent>();
  object.AddComponent<WallFraming>();

  const Framed wide = FrameWall({1280, 720});
  const float share = Theme::LandscapeMenuShare;
  EXPECT_NEAR(wide.middle, 1280 * (1 + share) / 2, 1);
  EXPECT_LT(wide.left, 1280 * share);
  EXPECT_GT(wide.right, 1280);

  // Turned back upright, the same camera shows the wall centred across the whole screen again.
  const Framed tall = FrameWall({540, 960});
  EXPECT_NEAR(tall.middle, 270, 1);
  EXPECT_LT(tall.left, 0);
  EXPECT_GT(tall.right, 540);
}

// Sideways the camera stands higher, so the wall and the pickaxe on it stand lower, clear of the quest tracker that
// hangs from the top; upright it stands where it was built, however often the screen turns.
TEST(WallFramingTest, SidewaysTheCameraStandsHigherAndTurnsNeverAddUp) {
  Frames::UseVirtualClock();
  GameObject& object = GameObject::Create(std::string(CameraComponent::mainName));
  object.AddComponent<CameraComponent>();
  object.AddComponent<WallFraming>();
  const auto height = [&object](Vec2 screen) {
    Canvases::SetScreenSize(screen);
    Frames::Run(2);
    return object.GetTransform().Position().y;
  };
  for (int turn = 0; turn < 3; ++turn) {
    EXPECT_FLOAT_EQ(height({960, 540}), WallFraming::LandscapeLift) << turn;
    EXPECT_FLOAT_EQ(height({540, 960}), 0) << turn;
  }
  // A move of the camera's own (a helper that nudges it) is kept through a turn.
  object.GetTransform().SetPosition(Vec3(0, 0.25f, object.GetTransform().Position().z));
  EXPECT_FLOAT_EQ(height({960, 540}), 0.25f + WallFraming::LandscapeLift);
  EXPECT_FLOAT_EQ(height({540, 960}), 0.25f);
}

}  // namespace
