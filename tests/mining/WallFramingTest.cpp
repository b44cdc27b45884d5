#include <gtest/gtest.h>

#include <algorithm>

#include "abilities/ui/UIAbilityScreen.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/scene/GameObject.h"
#include "mining/MainSceneObjects.h"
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
  const float half = MainSceneObjects::TileSize * MainSceneObjects::WallColumns / 2;
  return {camera.WorldToScreenPoint(Vec3(-half, 0, 0), screen).x, camera.WorldToScreenPoint(Vec3(0), screen).x,
          camera.WorldToScreenPoint(Vec3(half, 0, 0), screen).x};
}

TEST(WallFramingTest, TheWallFillsTheRightShareInLandscapeAndOverflowsTheScreenInPortrait) {
  Frames::UseVirtualClock();
  GameObject& object = GameObject::Create(std::string(CameraComponent::mainName));
  object.AddComponent<CameraComponent>();
  object.AddComponent<WallFraming>();

  // Sideways the wall fills the share right of the menus, its middle right of the share's, where the camera stands
  // left of it.
  const Framed wide = FrameWall({1280, 720});
  const float share = Theme::LandscapeMenuShare;
  EXPECT_GT(wide.middle, 1280 * (1 + share) / 2 + 1);
  EXPECT_LT(wide.left, 1280 * share);
  EXPECT_GT(wide.right, 1280);
  // A wider screen shows a wider view, and the camera goes only as far as the wall's left side.
  const Framed wider = FrameWall({2400, 1080});
  EXPECT_NEAR(wider.left, 2400 * share, 1);
  EXPECT_GT(wider.right, 2400);

  // Turned back upright, the same camera shows the wall centred across the whole screen again.
  const Framed tall = FrameWall({540, 960});
  EXPECT_NEAR(tall.middle, 270, 1);
  EXPECT_LT(tall.left, 0);
  EXPECT_GT(tall.right, 540);
}

// Sideways the camera stands higher, so the wall and the pickaxe on it stand lower, clear of the quest tracker that
// hangs from the top, and left of the wall's middle, so the pickaxe stands right of the ability bar; upright it stands
// lower, so the pickaxe stands above the bar, however often the screen turns.
TEST(WallFramingTest, SidewaysTheCameraStandsHigherAndLeftUprightLowerAndTurnsNeverAddUp) {
  Frames::UseVirtualClock();
  GameObject& object = GameObject::Create(std::string(CameraComponent::mainName));
  object.AddComponent<CameraComponent>();
  object.AddComponent<WallFraming>();
  const auto place = [&object](Vec2 screen) {
    Canvases::SetScreenSize(screen);
    Frames::Run(2);
    return Vec2(object.GetTransform().Position());
  };
  const float lift = place({960, 540}).y;
  EXPECT_GT(lift, 0);
  EXPECT_LE(lift, WallFraming::LandscapeLift);
  const float drop = place({540, 960}).y;
  EXPECT_LT(drop, 0);
  for (int turn = 0; turn < 3; ++turn) {
    const Vec2 sideways = place({960, 540});
    EXPECT_FLOAT_EQ(sideways.y, lift) << turn;
    EXPECT_FLOAT_EQ(sideways.x, -WallFraming::LandscapeShift) << turn;
    const Vec2 upright = place({540, 960});
    EXPECT_NEAR(upright.x, 0, 1e-5f) << turn;
    EXPECT_NEAR(upright.y, drop, 1e-5f) << turn;
  }
  // A move of the camera's own (a helper that nudges it) is kept through a turn.
  object.GetTransform().SetPosition(Vec3(0.1f, 0.25f + drop, object.GetTransform().Position().z));
  const Vec2 sideways = place({960, 540});
  EXPECT_FLOAT_EQ(sideways.y, 0.25f + lift);
  EXPECT_FLOAT_EQ(sideways.x, 0.1f - WallFraming::LandscapeShift);
  const Vec2 upright = place({540, 960});
  EXPECT_NEAR(upright.x, 0.1f, 1e-5f);
  EXPECT_NEAR(upright.y, 0.25f + drop, 1e-5f);
}

// Upright, from a 9:16 phone to a 9:21 one and a squarer screen, the pickaxe's pivot at the handle's end stands above
// the ability bar's row, while the wall still reaches past the view's foot.
TEST(WallFramingTest, UprightThePickaxeStandsAboveTheAbilityBarAndTheWallFillsTheView) {
  Frames::UseVirtualClock();
  GameObject& object = GameObject::Create(std::string(CameraComponent::mainName));
  object.AddComponent<CameraComponent>();
  object.AddComponent<WallFraming>();
  for (const Vec2& screen : {Vec2(540, 960), Vec2(540, 1260), Vec2(1080, 2400), Vec2(768, 1024)}) {
    Canvases::SetScreenSize(screen);
    Frames::Run(2);
    const Camera camera = CameraComponent::Main()->Placed();
    const Vec3 pivot(MainSceneObjects::PickaxePivot[0], MainSceneObjects::PickaxePivot[1],
                     MainSceneObjects::PickaxePivot[2]);
    // The HUD's units to the screen's pixels: its canvas follows the width, or the height on a screen wider than 9:16.
    const float scale = std::min(screen.x / 540, screen.y / 960);
    // Screen points count from the foot.
    const float barTop = UIAbilityScreen::RowTop(false) * scale;
    EXPECT_GT(camera.WorldToScreenPoint(pivot, screen).y, barTop) << screen.x << "x" << screen.y;
    const float foot = -MainSceneObjects::WallRows * MainSceneObjects::TileSize / 2;
    EXPECT_LE(camera.WorldToScreenPoint(Vec3(0, foot, 0), screen).y, 0) << screen.x << "x" << screen.y;
  }
}

// Upright, from a 9:16 phone to a 9:21 one and a squarer screen, the pickaxe takes the room between the lowest panel
// hung from the header and the ability bar: below a tall tracker (a boss's wait with its skips) it stands lower and
// smaller, its head whole beneath the tracker and its drawn handle's end above the bar, however near the pivot that
// end is drawn; with room to spare it keeps its size and its place.
TEST(WallFramingTest, UprightThePickaxeFitsBetweenATallTrackerAndTheAbilityBar) {
  Frames::UseVirtualClock();
  GameObject& object = GameObject::Create(std::string(CameraComponent::mainName));
  object.AddComponent<CameraComponent>();
  object.AddComponent<WallFraming>();
  // A head that reaches the picture's top and a handle that ends a little above its corner, and a lower head on a
  // handle drawn out to the corner, whose end a pickaxe made smaller about its pivot would take under the bar.
  const Vec2 spans[] = {{0.7f, MainSceneObjects::PickaxeHeight}, {0.1f, 2.9f}};
  const Vec3 pivot(MainSceneObjects::PickaxePivot[0], MainSceneObjects::PickaxePivot[1],
                   MainSceneObjects::PickaxePivot[2]);
  // The tracker's foot in the HUD's units from the screen's top: none, and a boss's wait with its skips under the
  // chest quest.
  constexpr float NO_TRACKER = 0, TALL_TRACKER = 440;
  for (const Vec2& screen : {Vec2(540, 960), Vec2(540, 1260), Vec2(1080, 2400), Vec2(768, 1024)}) {
    Canvases::SetScreenSize(screen);
    Frames::Run(2);
    const float scale = std::min(screen.x / 540, screen.y / 960);
    const float barTop = (UIAbilityScreen::RowTop(false) + WallFraming::PickaxeRoomGap) * scale;
    const Camera camera = CameraComponent::Main()->Placed();
    for (const float tracker : {NO_TRACKER, TALL_TRACKER})
      for (const Vec2& span : spans) {
        const float roomTop = screen.y - tracker * scale;
        const WallFraming::PickaxeFit fit = WallFraming::FitBetween(camera, screen, span, barTop, roomTop);
        const auto height = [&](float above) {
          return camera.WorldToScreenPoint(pivot + Vec3(0, fit.rise + above * fit.scale, 0), screen).y;
        };
        const std::string at = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + " tracker " +
                               std::to_string(int(tracker)) + " span " + std::to_string(span.x);
        EXPECT_LE(height(span.y), roomTop + 0.5f) << at;
        EXPECT_GE(height(span.x), barTop - 0.5f) << at;
        EXPECT_GE(fit.scale, WallFraming::PickaxeLeastScale) << at;
        // With room to spare it keeps its size and its place.
        if (tracker == NO_TRACKER) EXPECT_FLOAT_EQ(fit.scale, 1) << at;
        if (tracker == NO_TRACKER) EXPECT_NEAR(fit.rise, 0, 1e-4f) << at;
        // A 9:16 phone has no room for the whole pickaxe below such a tracker; a taller one may.
        if (tracker == TALL_TRACKER && screen == Vec2(540, 960)) EXPECT_LT(fit.scale, 1) << at;
      }
  }
}

// Sideways, from a 16:9 phone to a wider one and a 4:3 tablet, the pickaxe takes the room right of the ability slots,
// under the panels hung from the header and above the window's foot: its handle's end, drawn past the foot as it is
// built to hang, comes up into the window, and where the panels leave too little room, or its head would reach over
// the slots, it stands smaller.
TEST(WallFramingTest, SidewaysThePickaxeFitsRightOfTheSlotsUnderThePanelsAndAboveTheFoot) {
  Frames::UseVirtualClock();
  GameObject& object = GameObject::Create(std::string(CameraComponent::mainName));
  object.AddComponent<CameraComponent>();
  object.AddComponent<WallFraming>();
  const Vec2 spans[] = {{0.1f, MainSceneObjects::PickaxeHeight}, {0.4f, 2.9f}};
  const Vec3 pivot(MainSceneObjects::PickaxePivot[0], MainSceneObjects::PickaxePivot[1],
                   MainSceneObjects::PickaxePivot[2]);
  struct Room {
    float panels, slots;  // The panels' foot from the top and the slots' right side from the menus, in HUD units.
  };
  // No panel and one slot; the goal down the right side beside three slots; a status card under it, or a boss's tall
  // wait.
  const Room rooms[] = {{0, 110}, {220, 300}, {320, 300}};
  for (const Vec2& screen : {Vec2(960, 540), Vec2(1280, 720), Vec2(2400, 1080), Vec2(1024, 768)}) {
    Canvases::SetScreenSize(screen);
    Frames::Run(2);
    const float hud = UIAbilityScreen::HudScale(screen);
    const float gap = WallFraming::PickaxeRoomGap * hud;
    const Camera camera = CameraComponent::Main()->Placed();
    for (const Room& room : rooms)
      for (const Vec2& span : spans) {
        const float roomTop = screen.y - room.panels * hud - gap;
        const float roomLeft = screen.x * Theme::LandscapeMenuShare + room.slots * hud + gap;
        const float reach = MainSceneObjects::PickaxeHeight;
        const WallFraming::PickaxeFit fit =
            WallFraming::FitBetween(camera, screen, span, gap, roomTop, reach, roomLeft);
        const auto at = [&](float across, float above) {
          return Vec2(camera.WorldToScreenPoint(pivot + Vec3(across, fit.rise + above * fit.scale, 0), screen));
        };
        const std::string where = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + " panels " +
                                  std::to_string(int(room.panels)) + " span " + std::to_string(span.x);
        EXPECT_GE(fit.scale, WallFraming::PickaxeLeastScale) << where;
        EXPECT_LE(fit.scale, 1) << where;
        EXPECT_GE(at(0, span.x).y, gap - 0.5f) << where;
        EXPECT_LE(at(0, span.y).y, roomTop + 0.5f) << where;
        EXPECT_GE(at(-reach * fit.scale, 0).x, roomLeft - 0.5f) << where;
        // As built the handle's end hangs below the window's foot: the fit lifts it.
        if (span.x < 0.2f) EXPECT_GT(fit.rise, 0) << where;
      }
  }
}

}  // namespace
