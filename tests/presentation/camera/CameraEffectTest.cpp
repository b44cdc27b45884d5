/*
 * Tests the full-screen looks of a camera: switches that each show one filter, and grey effects
 * that run over time. A switch that is on puts its filter's pass into the camera's list, which a
 * helper reads back as shader names. The switches are shared between cameras, and Instance moves
 * to a newer camera and back when that one goes. The grey effects change the floats of a grayscale
 * pass from frame to frame, and the tests slow the game to show that they follow real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "presentation/camera/CameraEffect.h"
#include "tests/support/Frames.h"

namespace {

using Phase = CameraEffect::GrayPhase;

/// A camera carrying the effect and its filters, as the main scene builds it.
CameraEffect& MakeCamera(const char* name) {
  auto& camera = GameObject::Create(name);
  camera.AddComponent<CameraComponent>();
  return CameraEffect::AddTo(camera);
}

/// The shaders of the filters that the effect's camera draws through now, in order.
std::vector<std::string> Drawn(const CameraEffect& effect) {
  std::vector<std::string> shaders;
  for (const MaterialPtr& pass : effect.Object().GetComponent<CameraComponent>()->Settings().filters) {
    shaders.emplace_back(pass->ShaderName());
  }
  return shaders;
}

// The time scale is global, so TearDown puts it back to 1 even when an assert ends a test early; a
// slowed game would otherwise reach the next test.
class CameraEffectTest : public testing::Test {
 protected:
  void SetUp() override { Frames::UseVirtualClock(); }
  void TearDown() override { Time::SetTimeScale(1); }

  static float Grey(const CameraEffect& effect, const char* property) {
    return effect.GrayScaleScript->Pass().GetFloat(property);
  }
};

TEST_F(CameraEffectTest, EachSwitchShowsItsOwnFilterAndNothingElse) {
  CameraEffect& effect = MakeCamera("MainCamera");
  EXPECT_TRUE(Drawn(effect).empty()) << "every look starts off";
  struct Case {
    // A pointer to a member function, so that one loop can call a different setter for each row.
    void (CameraEffect::*set)(bool);
    const char* shader;
  };
  const Case cases[] = {
      {&CameraEffect::SetGlitchEffect, "Filter/Glitch"},
      {&CameraEffect::SetPaperEffect, "Filter/Paper"},
      {&CameraEffect::SetVoidGlitchEffect, "Filter/TVStatic"},
      {&CameraEffect::SetVoidAmbianceEffect, "Filter/FilmNoise"},
      {&CameraEffect::SetSecondaryBeastEffect, "Filter/AuraVision"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.shader);
    (effect.*each.set)(true);
    // The whole list is compared, so a setter that also turned on another look would fail here.
    EXPECT_EQ(Drawn(effect), std::vector<std::string>{each.shader});
    (effect.*each.set)(false);
    EXPECT_TRUE(Drawn(effect).empty());
  }
}

TEST_F(CameraEffectTest, ALaterCameraShowsTheSwitchesAndGivingWayBringsTheFirstBack) {
  CameraEffect& first = MakeCamera("MainCamera");
  EXPECT_EQ(CameraEffect::Instance.Get(), &first);
  CameraEffect::Instance->SetVoidAmbianceEffect(true);
  EXPECT_TRUE(first.cameraFilterMovieNoiseScript->IsShowing());

  CameraEffect& second = MakeCamera("SecondCamera");
  EXPECT_EQ(CameraEffect::Instance.Get(), &second);
  EXPECT_TRUE(second.cameraFilterMovieNoiseScript->IsShowing()) << "the switches belong to the game";
  Frames::Step();

  // Changed behind the cameras' backs, the switch shows once a camera goes and the rest look again.
  CameraEffect::ShouldEnablePaperEffect = true;
  EXPECT_FALSE(first.PaperCameraScript->IsShowing());
  // This destroys within the call, so the checks can follow without running a frame.
  DestroyImmediate(second.Object());
  EXPECT_EQ(CameraEffect::Instance.Get(), &first);
  EXPECT_TRUE(first.PaperCameraScript->IsShowing());
  EXPECT_TRUE(first.cameraFilterMovieNoiseScript->IsShowing());

  DestroyImmediate(first.Object());
  EXPECT_FALSE(CameraEffect::Instance) << "with no camera left there is none to call";
}

TEST_F(CameraEffectTest, BlackAndWhiteSpreadsDownHoldsInRealTimeAndFadesOff) {
  CameraEffect& effect = MakeCamera("MainCamera");
  // Two seconds in, ten held and one out: counted from here, the picture is grey at 2, the hold
  // ends at 12 and the filter goes at 13.
  effect.BlackAndWhite(2, 10, 1, 1);
  EXPECT_EQ(effect.BlackAndWhitePhase(), Phase::FadingIn);
  EXPECT_TRUE(effect.GrayScaleScript->IsShowing());
  EXPECT_FLOAT_EQ(Grey(effect, "amount"), 1);
  EXPECT_FLOAT_EQ(Grey(effect, "rampOffset"), 1) << "nothing grey yet";

  Frames::RunFor(1);
  // The offset runs from 1 to 0 over two seconds, so it is 0.5 halfway.
  EXPECT_NEAR(Grey(effect, "rampOffset"), 0.5f, 0.02f);
  Frames::RunFor(1.05);
  EXPECT_EQ(effect.BlackAndWhitePhase(), Phase::Holding);
  EXPECT_LT(Grey(effect, "rampOffset"), 0.02f) << "grey all the way down";

  // A slowed game does not lengthen the hold.
  Time::SetTimeScale(0.25);
  // Ends about 11.85 real seconds in, just short of 12. In scaled time these 9.8 seconds would
  // count as 2.45, and the hold would still be going at the next check.
  Frames::RunFor(9.8);
  EXPECT_EQ(effect.BlackAndWhitePhase(), Phase::Holding);
  Time::SetTimeScale(1);
  Frames::RunFor(0.5);
  EXPECT_EQ(effect.BlackAndWhitePhase(), Phase::FadingOut);
  // About 0.35 seconds into the one-second fade, so the amount is near 0.65; the wide bounds leave
  // room for whole frames.
  EXPECT_GT(Grey(effect, "amount"), 0.2f);
  EXPECT_LT(Grey(effect, "amount"), 0.9f);
  Frames::RunFor(1);
  EXPECT_EQ(effect.BlackAndWhitePhase(), Phase::Idle);
  EXPECT_FALSE(effect.GrayScaleScript->IsShowing());
}

TEST_F(CameraEffectTest, ASecondBlackAndWhiteStartsOverAndTheFirstNoLongerSwitchesItOff) {
  CameraEffect& effect = MakeCamera("MainCamera");
  effect.BlackAndWhite(1, 2, 1, 1);
  Frames::RunFor(2);
  ASSERT_EQ(effect.BlackAndWhitePhase(), Phase::Holding);
  effect.BlackAndWhite(1, 5, 1, 1);
  EXPECT_EQ(effect.BlackAndWhitePhase(), Phase::FadingIn);
  EXPECT_FLOAT_EQ(Grey(effect, "rampOffset"), 1);
  // The first run would have switched the filter off 4 seconds after its start. This point is 4.5
  // seconds after that start, but only 2.5 into the second run, which holds until its sixth
  // second.
  Frames::RunFor(2.5);
  EXPECT_EQ(effect.BlackAndWhitePhase(), Phase::Holding);
  EXPECT_TRUE(effect.GrayScaleScript->IsShowing());
}

TEST_F(CameraEffectTest, AGreyFadeTakesItsSecondsInRealTimeAndSwitchesOffOnlyWhenAsked) {
  CameraEffect& effect = MakeCamera("MainCamera");
  Time::SetTimeScale(0.25);
  // Goes from 0 to 1 in two seconds; the last argument decides whether the filter is switched off
  // at the end.
  effect.FadeGrayScale(0, 1, 2, false);
  EXPECT_TRUE(effect.GrayScaleScript->IsShowing());
  Frames::RunFor(1);
  EXPECT_NEAR(Grey(effect, "amount"), 0.5f, 0.02f);
  Frames::RunFor(1.1);
  EXPECT_GT(Grey(effect, "amount"), 0.98f);
  EXPECT_TRUE(effect.GrayScaleScript->IsShowing()) << "kept at the end";

  effect.FadeGrayScale(1, 0, 1, true);
  Frames::RunFor(0.5);
  // The time scale is still 0.25: by scaled time the amount would be about 0.875 here.
  EXPECT_NEAR(Grey(effect, "amount"), 0.5f, 0.03f);
  Frames::RunFor(0.6);
  EXPECT_FALSE(effect.GrayScaleScript->IsShowing());
}

}  // namespace
