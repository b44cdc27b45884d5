/*
 * Checks that an image on the canvas shows what a second camera draws into a shared render target.
 * Stage wires it up: the camera's target and the image hold the same picture, and layer masks keep
 * the stage out of the main camera's view. The first test reads the image's recorded view without
 * attaching Graphics, while the second renders through an offscreen context and samples pixels of
 * the captured frame.
 */
#include <gtest/gtest.h>

#include "engine/canvas/RenderImage.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "tests/support/CanvasFixture.h"

namespace {

using namespace CanvasFixture;

constexpr int STAGE_LAYER = 9;
const Color LOW = Color::Hex(0xf0594f), HIGH = Color::Hex(0x3fb96b), SCREEN = Color::Hex(0x14121f);

/// A camera of its own looking at a stage, green above and red below, whose picture an image on the canvas shows.
struct Stage {
  CameraComponent& screen = MakeCamera("MainCamera", {0, 0, -10}, SCREEN);
  CameraComponent& own = MakeCamera("StageCamera", {100, 0, -10}, LOW);
  RenderTargetPtr picture = std::make_shared<RenderTarget>(Vec2i(64, 64), Texture::Filter::Nearest);
  // Has to stay below picture, since members are initialised in the order they are declared and
  // AddImage is handed that pointer.
  RenderImage& image = AddImage(picture);

  Stage() {
    Frames::UseVirtualClock();
    own.Settings().projection = Camera::Projection::Orthographic;
    // Half the height of the view, so the camera sees y from -1 to 1. The High sprite, 1 tall and
    // centred on 0.5, fills the upper half, and the LOW clear colour is left in the lower.
    own.Settings().orthographicSize = 1;
    own.Settings().layerMask = 1u << STAGE_LAYER;
    own.Settings().target = picture;
    // The complement of the stage camera's mask, so the green sprite can reach the screen only
    // through the image.
    screen.Settings().layerMask = ~(1u << STAGE_LAYER);
    auto& high = GameObject::Create("High").AddComponent<SpriteRenderer>();
    high.Object().SetLayer(STAGE_LAYER);
    high.GetTransform().SetPosition({100, 0.5f, 0});
    high.SetSize({2, 1});
    high.SetTint(HIGH);
  }

  static CameraComponent& MakeCamera(const std::string& name, Vec3 position, Color clear) {
    auto& camera = GameObject::Create(name).AddComponent<CameraComponent>();
    camera.GetTransform().SetPosition(position);
    camera.Settings().clearColor = clear;
    return camera;
  }

  static RenderImage& AddImage(const RenderTargetPtr& picture) {
    GameObject& canvas = MakeCanvas().Object();
    GameObject& object = GameObject::Create("Picture", &canvas);
    RectOf(object).SetAnchors(Vec2(0), Vec2(0));
    RectOf(object).SetPivot(Vec2(0));
    RectOf(object).SetSizeDelta({200, 200});
    RectOf(object).SetAnchoredPosition({100, 300});
    auto& image = object.AddComponent<RenderImage>();
    image.SetPicture(picture);
    return image;
  }
};

TEST(RenderImageTest, TellsTheViewOfTheCameraThatDrawsIntoItsPicture) {
  Input::Resize({540, 960});
  Input::NextFrame();
  Stage stage;
  Frames::Run(2);
  const View* shown = stage.image.ShownView();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->camera->position, Vec3(100, 0, -10));
  ASSERT_EQ(shown->list->sprites.size(), 1u);
  EXPECT_EQ(shown->list->sprites[0].tint, HIGH);

  // A camera turned back to the screen, or switched off, no longer draws what the image shows.
  stage.own.Settings().target = nullptr;
  Frames::Step();
  EXPECT_EQ(stage.image.ShownView(), nullptr);
  // The target is restored before the camera is disabled, so the second null comes from the
  // disabling alone.
  stage.own.Settings().target = stage.picture;
  stage.own.SetEnabled(false);
  Frames::Step();
  EXPECT_EQ(stage.image.ShownView(), nullptr);
}

TEST(RenderImageTest, DrawsTheCamerasPictureUprightOverItsRectangle) {
  const Vec2i size{540, 960};
  auto context = OffscreenContext::Create(size);
  if (!context) GTEST_SKIP() << "no GL context: " << OffscreenContext::Failure();
  Input::Resize(size);
  Input::NextFrame();
  Graphics::Attach();
  {
    // The block ends the stage, and with it the stage's own reference to the picture, before
    // Graphics::Detach, while the context still exists.
    Stage stage;
    Frames::Run(2);
    const Bitmap frame = Graphics::Capture();
    // The image spans window rows 460 to 660 (y down) and columns 100 to 300.
    EXPECT_EQ(frame.At(200, 510), HIGH.ToPixel()) << "the top of the stage at the top of the image";
    // Row 610 lies in the lower half of the image, 560 to 660, where the clear colour shows. An
    // upside-down picture would swap this with the row 510 check.
    EXPECT_EQ(frame.At(200, 610), LOW.ToPixel());
    EXPECT_EQ(frame.At(50, 560), SCREEN.ToPixel()) << "nothing beside it";
    EXPECT_EQ(frame.At(200, 400), SCREEN.ToPixel());
  }
  Graphics::Detach();
}

}  // namespace
