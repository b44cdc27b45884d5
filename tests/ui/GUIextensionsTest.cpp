/*
 * Checks how a window size is matched to an aspect ratio, first by direct calls and then through
 * the running singleton, which takes up a new screen size as frames are run and raises its
 * callbacks.
 */
#include <gtest/gtest.h>

#include "engine/canvas/CanvasSystem.h"
#include "tests/support/Frames.h"
#include "ui/GUIextensions.h"

namespace {

using Ratio = GUIextensions::AspectRatio;

TEST(GUIextensionsTest, EachWindowShapeFindsTheNearestRatioOfItsOwnSide) {
  // A square counts as portrait, so 600 by 600 goes to 3:4, while 1024 by 768, at about 1.33, lies
  // nearer to 5:4 than to 16:10.
  const struct {
    Vec2 size;
    Ratio ratio;
  } cases[] = {
      {{540, 960}, Ratio::PORT_9_16},  {{390, 844}, Ratio::PORT_9_19p5}, {{768, 1024}, Ratio::PORT_3_4},
      {{1280, 720}, Ratio::LAND_16_9}, {{1024, 768}, Ratio::LAND_5_4},   {{1280, 800}, Ratio::LAND_16_10},
      {{2000, 500}, Ratio::LAND_16_9}, {{600, 600}, Ratio::PORT_3_4},    {{0, 0}, Ratio::PORT_9_16},
  };
  for (const auto& [size, ratio] : cases) {
    EXPECT_EQ(GUIextensions::ClosestAspectRatio(size), ratio) << size.x << "x" << size.y;
  }
  EXPECT_EQ(GUIextensions::CamXOffset(Ratio::LAND_16_10), -2.25f);
  EXPECT_EQ(GUIextensions::CamXOffset(Ratio::PORT_9_19p5), 0.0f);
}

TEST(GUIextensionsTest, TurningTheScreenMeasuresItsShapeAndAnnouncesTheSwapOnce) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GUIextensions::instance();
  // The portrait shape is measured before the counters are attached, so they count just the two
  // changes of size below.
  Frames::Run(2);
  EXPECT_EQ(GUIextensions::CurrentAspectRatio, Ratio::PORT_9_16);
  int swaps = 0, rescales = 0;
  GUIextensions::ScreenLandscapeSwap += Callback<>::Unowned([&swaps] { ++swaps; });
  GUIextensions::ScreenRescaled += Callback<>::Unowned([&rescales] { ++rescales; });

  Canvases::SetScreenSize({960, 540});
  Frames::Run(90);
  EXPECT_EQ(GUIextensions::CurrentAspectRatio, Ratio::LAND_16_9);
  EXPECT_TRUE(GUIextensions::HasAutoAspectRatio);
  EXPECT_EQ(swaps, 1);
  Canvases::SetScreenSize({1024, 768});
  Frames::Run(90);
  EXPECT_EQ(GUIextensions::CurrentAspectRatio, Ratio::LAND_5_4);
  EXPECT_EQ(swaps, 1) << "a wider or narrower window on the same side is no swap";
  EXPECT_EQ(rescales, 2);
}

}  // namespace
