/*
 * Tests the components that scene objects use to work on the main camera: shake, static, broken
 * glass, switching off and wipes, and also a pinch zoom. The fixture registers one camera as Main
 * and gives it the effect filters, while the helpers sit on objects of their own. Several tests
 * check that a helper's change is undone when its time is up or when the helper is destroyed. The
 * pinch cases do without the fixture and feed fingers to the input by hand.
 */
#include <gtest/gtest.h>

#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "presentation/camera/CameraEffect.h"
#include "presentation/camera/CameraHelpers.h"
#include "tests/support/Frames.h"

namespace {

/// A main camera registered as the scene's builder registers it.
class CameraHelpersTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    camera = GameObject::Create("MainCamera").AddComponent<CameraComponent>();
    camera->Object().GetTransform().SetPosition({0, 0, -10});
    auto& controller = camera->Object().AddComponent<CameraController>();
    controller.CameraDefinitions = {{CameraController::CameraType::Main, camera}};
    controller.Register();
    effect = CameraEffect::AddTo(camera->Object());
  }
  /// The filters the camera draws through now.
  int Filters() const { return static_cast<int>(camera->Settings().filters.size()); }
  Ref<CameraComponent> camera;
  Ref<CameraEffect> effect;
};

TEST_F(CameraHelpersTest, AShakeMovesTheCameraAndGivesBackOnlyWhatItAdded) {
  auto& helper = GameObject::Create("Shake").AddComponent<CameraShakeHelper>();
  helper.Magnitude = 2;
  helper.FadeInTime = 0.1f;
  helper.FadeOutTime = 0.4f;
  Frames::Run(10);
  Transform& transform = camera->Object().GetTransform();
  EXPECT_NE(transform.Position(), Vec3(0, 0, -10));
  // Something else moves the camera meanwhile: the shaker must not drag it back.
  transform.SetPosition(transform.Position() + Vec3(1, 0, 0));
  // One second covers the 0.1 of fading in and the 0.4 of fading out. The shaker has to take away
  // its own offset instead of restoring a saved position, so x ends at 1, where the outside move
  // left it.
  Frames::RunFor(1);
  EXPECT_EQ(CameraShaker::Default()->ActiveShakes(), 0);
  const Vec3 rest = transform.Position();
  EXPECT_NEAR(rest.x, 1, 1e-4f);
  EXPECT_NEAR(rest.y, 0, 1e-4f);
  EXPECT_NEAR(transform.LocalEulerAngles().z, 0, 1e-3f);
}

TEST_F(CameraHelpersTest, StaticEndsWithItsTimeOrWithItsHelperAndNeverComesBack) {
  auto& helper = GameObject::Create("Static").AddComponent<CameraEffectHelper>();
  helper.DoStaticEffect(2);
  EXPECT_EQ(Filters(), 1);
  EXPECT_TRUE(effect->cameraFilterStaticScript->IsShowing());
  Frames::RunFor(1);
  // Halfway through its two seconds, so the static ends here because its helper goes. The step
  // afterwards gives the destruction its frame.
  Destroy(helper.Object());
  Frames::Step();
  EXPECT_EQ(Filters(), 0);

  auto& again = GameObject::Create("Static").AddComponent<CameraEffectHelper>();
  again.DoStaticEffect(0.5f);
  Frames::RunFor(0.6);
  EXPECT_EQ(Filters(), 0);
}

TEST_F(CameraHelpersTest, BrokenGlassHoldsItsCracksThenFadesThemAndStaysOnAtNothing) {
  auto& helper = GameObject::Create("Glass").AddComponent<CameraGlassBreakHelper>();
  helper.ValueForBroken = 0.8f;
  helper.BreakForADuration(1);
  ASSERT_TRUE(helper.CameraFilterInstance);
  // Still inside the one second of holding; at the next check, 1.6 seconds in, the fade is over.
  Frames::RunFor(0.9);
  EXPECT_FLOAT_EQ(helper.CameraFilterInstance->Pass().GetFloat("bigCrack"), 0.8f);
  Frames::RunFor(0.7);
  EXPECT_FLOAT_EQ(helper.CameraFilterInstance->Pass().GetFloat("bigCrack"), 0);
  EXPECT_TRUE(helper.CameraFilterInstance->Enabled());
  // Copied out first, because the helper that holds this reference is about to go.
  const Ref<ScreenFilter> filter = helper.CameraFilterInstance;
  Destroy(helper.Object());
  Frames::Step();
  EXPECT_FALSE(filter->Enabled());
}

TEST_F(CameraHelpersTest, ACameraSwitchedOffByAHelperComesBackOnWhenTheHelperGoes) {
  auto& helper = GameObject::Create("Switch").AddComponent<CameraHelper>();
  Frames::Step();
  helper.SetStateOfCamera(false);
  EXPECT_FALSE(camera->Enabled());
  Destroy(helper.Object());
  Frames::Step();
  EXPECT_TRUE(camera->Enabled());
}

TEST_F(CameraHelpersTest, AWipeHandsTheScreenToTheSceneCameraAndADelayedOneBringsTheMainCameraBack) {
  auto& scene = GameObject::Create("SceneCamera").AddComponent<CameraComponent>();
  // Off from the start, so that finding it on later proves the wipe did it.
  scene.SetEnabled(false);
  auto& helper = GameObject::Create("Transition").AddComponent<CameraTransitionHelper>();
  helper.SceneCameraToTransitionTo = scene;
  Frames::Step();

  helper.TransitionToNewCamera();
  Frames::Step();
  EXPECT_TRUE(helper.IsWiping());
  EXPECT_TRUE(scene.Enabled());
  EXPECT_NE(scene.Settings().target, nullptr) << "the new picture is drawn apart while the edge sweeps";
  EXPECT_EQ(Filters(), 1);
  // Once the edge has crossed, the scene camera draws to the screen itself, which its null target
  // shows, and the main camera can go off.
  Frames::RunFor(CameraTransitionHelper::WipeSeconds);
  EXPECT_FALSE(helper.IsWiping());
  EXPECT_FALSE(camera->Enabled());
  EXPECT_EQ(scene.Settings().target, nullptr);
  EXPECT_EQ(Filters(), 0);

  helper.TransitionToMainCameraWithDelayAndWipe(1);
  // The delay runs first: at 0.9 seconds nothing has changed, at 1.1 the wipe is under way, and a
  // further WipeSeconds takes it past its end.
  Frames::RunFor(0.9);
  EXPECT_FALSE(camera->Enabled());
  Frames::RunFor(0.2);
  EXPECT_TRUE(camera->Enabled()) << "the main camera is on before its picture sweeps in";
  EXPECT_TRUE(helper.IsWiping());
  Frames::RunFor(CameraTransitionHelper::WipeSeconds);
  EXPECT_FALSE(scene.Enabled());
  EXPECT_EQ(camera->Settings().target, nullptr);
}

struct PinchCase {
  int fingers;
  // Change of the gap between the first two fingers. The gap starts at 100, so -100 brings them
  // together.
  float spread;
  float expected;
};

class PinchZoom : public testing::TestWithParam<PinchCase> {};

TEST_P(PinchZoom, SpreadingEnlargesPinchingShrinksWithinBoundsAndOnlyWithTwoFingers) {
  const PinchCase& c = GetParam();
  Frames::UseVirtualClock();
  GameObject& tree = GameObject::Create("Tree");
  auto& zoom = GameObject::Create("Zoom").AddComponent<PinchZoomTransform>();
  zoom.transformToScale = tree;
  zoom.scaleMin = 0.5f;
  zoom.scaleMax = 60;
  int updates = 0;
  zoom.OnZoomUpdate += {zoom, [&updates] { ++updates; }};
  // The frame after the press gives the zoom a gap of 100 to measure from; the scale can change in
  // the frame after the move.
  for (int finger = 0; finger < c.fingers; ++finger) Input::PressFinger(finger, {200.0f + finger * 100, 400});
  Input::NextFrame();
  Frames::Step();
  // Finger 0 stays at 200 and finger 1 goes from 300 to 300 + spread. A third finger keeps still,
  // and in the one-finger case finger 1 was never pressed.
  for (int finger = 0; finger < 2; ++finger) Input::MoveFinger(finger, {200.0f + finger * (100 + c.spread), 400});
  Input::NextFrame();
  Frames::Step();
  EXPECT_FLOAT_EQ(tree.GetTransform().LocalScale().x, c.expected);
  EXPECT_EQ(updates > 0, c.fingers == 2);
  // Input is shared between tests, so fingers left down would reach the next case.
  Input::ReleaseAll();
}

// Spreading by 100 adds 50 to the scale of 1, half a unit for each unit of spread. Pinching by 100
// would give 1 - 50 = -49 and stops at scaleMin, 0.5. With one or three fingers the scale stays at
// 1.
INSTANTIATE_TEST_SUITE_P(Table, PinchZoom,
                         testing::Values(PinchCase{2, 100, 51}, PinchCase{2, -100, 0.5f}, PinchCase{3, 100, 1},
                                         PinchCase{1, 100, 1}));

}  // namespace
