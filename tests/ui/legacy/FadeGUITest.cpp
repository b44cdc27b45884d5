/*
 * Runs a main canvas's background fade on a virtual clock and samples its alpha and colour between
 * the ends of its phases: rise, hold, fall and rest. The last test shows that building a second
 * canvas leaves the first as the shared instance.
 */
#include <gtest/gtest.h>

#include "engine/canvas/CanvasSystem.h"
#include "tests/support/Frames.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/UIMainCanvas.h"

namespace {

class FadeGUITest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    Canvases::SetScreenSize({540, 960});
    canvas = UIMainCanvas::Build();
    Frames::Step();
  }

  FadeGUI& Fade() { return *canvas->backgroundFadeGUI; }

  Ref<UIMainCanvas> canvas;
};

TEST_F(FadeGUITest, AFlashRisesHoldsAndFallsThenRestsClearAndBlack) {
  Fade().FadeInWithHold(0.25f, 0.75f, Color::White);
  // Samples are taken at 0.3, 0.9, 1.2 and 1.4 s. With a rise of 0.25 s and a hold of 0.75 s the
  // fall starts at 1.0 s, so the third lands inside it.
  Frames::RunFor(0.3);
  EXPECT_FLOAT_EQ(Fade().Alpha(), 1);
  EXPECT_EQ(Fade().CurrentColor(), Color::White);
  Frames::RunFor(0.6);
  EXPECT_FLOAT_EQ(Fade().Alpha(), 1) << "held";
  Frames::RunFor(0.3);
  EXPECT_LT(Fade().Alpha(), 1) << "falling";
  Frames::RunFor(0.2);
  EXPECT_FLOAT_EQ(Fade().Alpha(), 0);
  EXPECT_EQ(Fade().CurrentColor(), Color::Black);
  EXPECT_FALSE(Fade().IsFading());
}

TEST_F(FadeGUITest, AFadeOutCompletesARunningFadeInWithoutItsEndAndALaterFlashIsBlack) {
  Fade().FadeIn(0.1f, Color::White);
  Frames::RunFor(0.05);
  ASSERT_LT(Fade().Alpha(), 1);
  Fade().FadeOut(0.5f);
  EXPECT_FLOAT_EQ(Fade().Alpha(), 1) << "the fade in jumps to its end";
  EXPECT_TRUE(Fade().IsFading()) << "without what it would do at its end";
  // At 0.3 s the 0.5 s fall is still under way; at 0.6 s it is over.
  Frames::RunFor(0.3);
  EXPECT_GT(Fade().Alpha(), 0);
  Frames::RunFor(0.3);
  EXPECT_FLOAT_EQ(Fade().Alpha(), 0);

  Fade().FadeInWithHold(0.1f, 0.1f);
  EXPECT_EQ(Fade().CurrentColor(), Color::Black) << "the reset brought back black";
}

TEST_F(FadeGUITest, TheFirstMainCanvasStaysTheInstance) {
  const Ref<UIMainCanvas> second = UIMainCanvas::Build();
  Frames::Step();
  EXPECT_EQ(UIMainCanvas::instance(), canvas.Get());
  EXPECT_FALSE(second) << "a later one destroys itself";
}

}  // namespace
