/*
 * Tests two weather filters that lie over the camera picture, frost and rain. Frost is spawned
 * from a registered template with a camera of its own; it grows, holds, melts, then destroys its
 * object and releases its textures. Rain is added to an existing camera and keeps layers of drops
 * that land, run down and dry. The timing is checked on a virtual clock through the floats handed
 * to the filter pass, while one test renders real pixels and is skipped without a GL context.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "presentation/camera/FrostEffect.h"
#include "presentation/camera/RainEffect.h"
#include "tests/support/Frames.h"

namespace {

class FrostAndRainTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    // Instantiate finds the frost by its template name, so the template has to be registered
    // first.
    FrostEffect::RegisterTemplate();
  }
};

TEST_F(FrostAndRainTest, FrostGrowsForASecondHoldsMeltsOverFiveAndTakesItsObjectAndPicturesAway) {
  GameObject* spawned = Resources::Instantiate(FrostEffect::TEMPLATE);
  ASSERT_NE(spawned, nullptr);
  // The raw pointer dangles once the frost destroys itself, while this reference turns false; the
  // weak pointers below do the same service for the textures.
  const Ref<GameObject> object = *spawned;
  FrostEffect& frost = *spawned->GetComponent<FrostEffect>();
  const std::weak_ptr<Texture> ice = frost.Frost, normals = frost.FrostNormals;
  // The pixels are copied now, because the textures are gone by the time the next frost is
  // compared with them.
  const Bitmap icePixels = frost.Frost->Pixels(), normalPixels = frost.FrostNormals->Pixels();
  EXPECT_TRUE(frost.IsShowing()) << "on the camera of its own object";
  EXPECT_TRUE(std::holds_alternative<TexturePtr>(frost.Pass().GetTexture("_BlendTex")));
  EXPECT_TRUE(std::holds_alternative<TexturePtr>(frost.Pass().GetTexture("_BumpMap")));
  const auto blend = [&] { return frost.Pass().GetFloat("_BlendAmount"); };

  Frames::RunFor(0.5);
  EXPECT_GT(blend(), 0.2f);
  EXPECT_LT(blend(), 0.9f);
  Frames::RunFor(1);
  EXPECT_FLOAT_EQ(blend(), 1);
  Frames::RunFor(1.4);
  EXPECT_FLOAT_EQ(blend(), 1) << "held until three seconds in";
  // Now 5.5 seconds in: the melt began at 3 and is halfway through its five seconds.
  Frames::RunFor(2.6);
  EXPECT_GT(blend(), 0.1f);
  EXPECT_LT(blend(), 0.8f);
  // Now 8.1 seconds in, just after the melt ends at 3 + 5 = 8.
  Frames::RunFor(2.6);
  EXPECT_FALSE(object);
  EXPECT_TRUE(ice.expired() && normals.expired()) << "a megabyte of pictures kept for a frost that may never come";

  const FrostEffect& next = *Resources::Instantiate(FrostEffect::TEMPLATE)->GetComponent<FrostEffect>();
  EXPECT_TRUE(next.Frost->Pixels() == icePixels) << "the next frost looks the same";
  EXPECT_TRUE(next.FrostNormals->Pixels() == normalPixels);
}

TEST_F(FrostAndRainTest, FrostKeepsWithinItsBoundsAndPassesItsLookToTheFilter) {
  FrostEffect& frost = *Resources::Instantiate(FrostEffect::TEMPLATE)->GetComponent<FrostEffect>();
  frost.minFrost = 0.2f;
  frost.maxFrost = 0.6f;
  frost.seethroughness = 0.5f;
  frost.distortion = 0.3f;
  frost.EdgeSharpness = 2;
  Frames::Step();
  // The frost grows by a tween; left running, it would overwrite the amount set on the next line.
  Tweens::CancelAll(frost);
  frost.FrostAmount = 1.5f;
  Frames::Step();
  // 1.5 lies above maxFrost, so the filter is given 0.6.
  EXPECT_FLOAT_EQ(frost.Pass().GetFloat("_BlendAmount"), 0.6f);
  EXPECT_FLOAT_EQ(frost.Pass().GetFloat("_SeeThroughness"), 0.5f);
  EXPECT_FLOAT_EQ(frost.Pass().GetFloat("_Distortion"), 0.3f);
  EXPECT_FLOAT_EQ(frost.Pass().GetFloat("_EdgeSharpness"), 2);
}

TEST_F(FrostAndRainTest, FrostCoversWhatTheWorldsCamerasDrewAndIcesTheCornersFirst) {
  const Vec2i phone(540, 960);
  const auto context = OffscreenContext::Create(phone);
  if (!context) GTEST_SKIP() << "no GL context: " << OffscreenContext::Failure();
  Input::Resize(phone);
  Input::NextFrame();
  Graphics::Attach();
  GameObject::Create("MainCamera").AddComponent<CameraComponent>().Settings().clearColor = Color::Hex(0x7a3b2e);
  Frames::Step();
  const Bitmap plain = Graphics::Capture();
  Resources::Instantiate(FrostEffect::TEMPLATE);
  Frames::RunFor(0.6);
  const Bitmap frozen = Graphics::Capture();
  frozen.SavePng(testing::TempDir() + "frost-over-camera.png");
  const auto blueGain = [&](int x, int y) { return frozen.At(x, y).b - plain.At(x, y).b; };
  // The clear colour has a blue of 0x2e, or 46, so a gain of over 60 means a corner blue above
  // 106.
  EXPECT_GT(blueGain(8, 8), 60) << "the corner is iced";
  EXPECT_LT(std::abs(blueGain(phone.x / 2, phone.y / 2)), 8) << "the middle is still clear";
  // Detached here because the context is a local and goes when the test returns.
  Graphics::Detach();
}

TEST_F(FrostAndRainTest, RainDropsLandRunDownAndDryAndSettingsTheWrongWayRoundAreSwapped) {
  auto& camera = GameObject::Create("MainCamera");
  camera.AddComponent<CameraComponent>();
  auto& rain = camera.AddComponent<RainEffect>();
  rain.IntervalMin = 1.2f;
  rain.IntervalMax = 0.8f;
  rain.AccelerationMin = 0.2f;
  rain.AccelerationMax = 0.1f;
  rain.rainType = RainEffect::RainType::Quadruple;
  Frames::RunFor(1.5);
  EXPECT_FLOAT_EQ(rain.IntervalMin, 0.8f);
  EXPECT_FLOAT_EQ(rain.IntervalMax, 1.2f);
  EXPECT_FLOAT_EQ(rain.AccelerationMin, 0.1f);

  // Follow one drop from the frame it lands.
  const RainEffect::Drop* landed = nullptr;
  // The bound makes a rain that lands no drop fail the assert below instead of looping for ever.
  for (int frame = 0; frame < 120 && !landed; ++frame) {
    Frames::Step();
    for (const RainEffect::Drop& drop : rain.Layers()) {
      // The pointer goes on showing the live drop, while the copy taken below keeps its state at
      // landing.
      if (drop.t < 0.02f) landed = &drop;
    }
  }
  ASSERT_NE(landed, nullptr);
  const RainEffect::Drop start = *landed;
  // The drop may be caught up to 0.02 seconds after it landed, so its time left may be that much
  // under the minimum.
  EXPECT_GE(start.timeLeft, 0.8f - 0.02f);
  EXPECT_LE(start.timeLeft, 1.2f);
  EXPECT_GE(start.acceleration, 0.1f);
  EXPECT_LE(start.acceleration, 0.2f);
  // Shorter than the smallest interval of 0.8, so the drop has not landed afresh when it is
  // compared with its start.
  Frames::RunFor(0.5);
  EXPECT_GT(landed->y, start.y) << "it runs down";
  EXPECT_LT(landed->intensity, start.intensity) << "and dries";
  // The pass number is one less than the number of layers: four layers give 3.
  EXPECT_FLOAT_EQ(rain.Pass().GetFloat("_Pass"), 3);
  EXPECT_FLOAT_EQ(rain.Pass().GetFloat("_Distortion"), -0.6f);
}

}  // namespace
