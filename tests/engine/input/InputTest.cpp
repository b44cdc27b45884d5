/*
 * Feeds raw finger, key, wheel, text and shake events into the static input state and checks what
 * each frame shows of them. Events are gathered as they come and become visible at the next
 * `NextFrame`, so the tests post first, step a frame, then look. A press and its release never
 * show in the same frame: what doesn't fit waits in line for a later one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Clock.h"
#include "engine/input/Input.h"

namespace {

// The input state is static and outlives a test, so it is cleared on both sides; a press left
// waiting would otherwise show up in the next test.
class InputTest : public testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

/// The pointer's state as one word a frame: "-" none, "B" began, "H" held, "E" ended.
std::string PointerPhases(int frames) {
  std::string phases;
  for (int i = 0; i < frames; ++i) {
    Input::NextFrame();
    const Touch* pointer = Input::Pointer();
    // The order of the questions matters: a pointer that was neither just pressed nor is held can
    // only be in its last frame, the one that shows the release.
    phases += !pointer ? '-' : pointer->WasPressed() ? 'B' : pointer->IsHeld() ? 'H' : 'E';
  }
  return phases;
}

TEST_F(InputTest, AFingerBeginsIsHeldMovesAndEnds) {
  Input::PressFinger(0, {10, 20});
  Input::NextFrame();
  ASSERT_TRUE(Input::WasPointerPressed());
  const int id = Input::Pointer()->id;

  Input::MoveFinger(0, {13, 20});
  Input::MoveFinger(0, {15, 24});
  Input::NextFrame();
  EXPECT_TRUE(Input::IsPointerHeld());
  EXPECT_FALSE(Input::WasPointerPressed());
  EXPECT_EQ(Input::PointerPosition(), Vec2(15, 24));
  // Both moves fall in one frame, so the delta spans them: (15, 24) less the (10, 20) of the frame
  // before.
  EXPECT_EQ(Input::Pointer()->delta, Vec2(5, 4));

  Input::NextFrame();
  EXPECT_EQ(Input::Pointer()->delta, Vec2(0, 0));

  Input::ReleaseFinger(0, {16, 24});
  Input::NextFrame();
  EXPECT_TRUE(Input::WasPointerReleased());
  EXPECT_FALSE(Input::IsPointerHeld());
  EXPECT_EQ(Input::Pointer()->id, id);

  Input::PressFinger(0, {1, 1});
  Input::NextFrame();
  EXPECT_NE(Input::Pointer()->id, id) << "a new press needs a new id";
}

TEST_F(InputTest, ATapBetweenTwoFramesIsSpreadOverTwoFrames) {
  Input::PressFinger(0, {5, 5});
  Input::ReleaseFinger(0, {5, 5});
  Input::PressFinger(0, {6, 6});
  Input::ReleaseFinger(0, {6, 6});
  // Two taps posted at once take four frames, and the finger is gone in the fifth.
  EXPECT_EQ(PointerPhases(5), "BEBE-");
}

/// Taps made `gap` seconds apart during one slow frame, then frames of a sixtieth: when each press begins.
std::vector<double> PressesAfterAStall(double gap, int taps) {
  // A virtual clock makes the frame times exact, so that gaps between presses can be measured.
  Clock::UseVirtual(1'800'000'000);
  const double start = Clock::RealTime();
  for (int i = 0; i < taps; ++i) {
    // The third argument is when the press was made. With a gap of 0.083 the four taps carry 0,
    // 0.083, 0.166 and 0.249 s after the start, though all are queued before any frame runs.
    Input::PressFinger(0, {5, 5}, start + i * gap);
    Input::ReleaseFinger(0, {5, 5});
  }
  // The slow frame: the clock passes the last tap by more than 0.2 s before input is read for the
  // first time.
  Clock::Advance(taps * gap + 0.2);
  std::vector<double> began;
  for (int frame = 0; frame < 200; ++frame) {
    Input::NextFrame();
    if (Input::WasPointerPressed()) began.push_back(Clock::RealTime());
    Clock::Advance(1.0 / 60);
  }
  Clock::UseReal();
  return began;
}

TEST_F(InputTest, TapsHeldUpByASlowFrameKeepTheirRhythm) {
  // Fast taps keep their own gaps, so that a limit on taps a second sees them as the player made them; slow ones are
  // not made to wait long, and taps made at once still take a frame each.
  for (const auto& [gap, kept] : {std::pair{0.083, 0.083}, {0.3, 0.1}, {0.0, 2.0 / 60}}) {
    const std::vector<double> began = PressesAfterAStall(gap, 4);
    ASSERT_EQ(began.size(), 4u) << "every tap goes through, made " << gap << " s apart";
    for (size_t i = 1; i < began.size(); ++i) {
      // A gap of 0.083 is kept whole, one of 0.3 is cut to 0.1, and one of 0 becomes two frames,
      // one for the press and one for the release.
      EXPECT_GE(began[i] - began[i - 1], kept - 1e-6) << "made " << gap << " s apart";
      // Presses can begin only on a frame, so two frames of slack are allowed above the gap kept.
      EXPECT_LT(began[i] - began[i - 1], kept + 2.0 / 60) << "made " << gap << " s apart";
    }
  }
  Input::Reset();
  // Once the queue is through, a new press goes at once.
  PressesAfterAStall(0.083, 3);
  // The helper leaves the real clock running, so the virtual one is set up again.
  Clock::UseVirtual(1'800'000'000);
  Clock::Advance(1);
  Input::PressFinger(0, {5, 5});
  Input::NextFrame();
  EXPECT_TRUE(Input::WasPointerPressed());
  Clock::UseReal();
}

TEST_F(InputTest, KeysArePressedHeldAndReleasedByName) {
  Input::PressKey("back");
  Input::PressKey("a");
  Input::ReleaseKey("a");
  Input::NextFrame();
  EXPECT_TRUE(Input::WasKeyPressed("back"));
  EXPECT_TRUE(Input::WasKeyPressed("a"));
  EXPECT_FALSE(Input::WasKeyReleased("a")) << "the release waits for the next frame";

  Input::PressKey("back");  // a repeat while held is no new press
  Input::NextFrame();
  EXPECT_FALSE(Input::WasKeyPressed("back"));
  EXPECT_TRUE(Input::IsKeyHeld("back"));
  EXPECT_TRUE(Input::WasKeyReleased("a"));
  EXPECT_FALSE(Input::IsKeyHeld("a"));

  Input::ReleaseKey("back");
  Input::NextFrame();
  EXPECT_TRUE(Input::WasKeyReleased("back"));
  Input::NextFrame();
  EXPECT_FALSE(Input::WasKeyReleased("back"));
}

TEST_F(InputTest, WheelAndTextGatherUntilTheNextFrameOnly) {
  Input::Scroll({0, 1});
  Input::Scroll({0, 2.5f});
  Input::Type("dig");
  Input::Type("ö");
  Input::NextFrame();
  EXPECT_EQ(Input::Wheel(), Vec2(0, 3.5f));
  EXPECT_EQ(Input::Text(), "digö");
  Input::NextFrame();
  EXPECT_EQ(Input::Wheel(), Vec2(0, 0));
  EXPECT_EQ(Input::Text(), "");
}

TEST_F(InputTest, TwoFingersAreFollowedApartAndThePointerIsTheFirst) {
  Input::PressFinger(1, {0, 0});
  Input::PressFinger(2, {100, 0});
  Input::NextFrame();
  Input::MoveFinger(2, {90, 0});
  Input::ReleaseFinger(1, {0, 0});
  Input::NextFrame();
  ASSERT_EQ(Input::Touches().size(), 2u);
  EXPECT_TRUE(Input::Touches()[0].WasReleased());
  // Finger 2 went from 100 to 90; the delta is its own, whatever finger 1 does in the same frame.
  EXPECT_EQ(Input::Touches()[1].delta, Vec2(-10, 0));
  Input::NextFrame();
  ASSERT_EQ(Input::Touches().size(), 1u);
  // With finger 1 gone from the list, the pointer passes to the next finger still down.
  EXPECT_EQ(Input::PointerPosition(), Vec2(90, 0));
}

TEST_F(InputTest, LettingGoOfEverythingEndsHeldFingersAndKeysOnce) {
  Input::PressFinger(0, {1, 1});
  Input::PressKey("left");
  Input::NextFrame();
  // Finger 3 goes down after the last frame was read, so its press has not been seen yet when
  // everything is let go.
  Input::PressFinger(3, {2, 2});
  Input::ReleaseAll();
  Input::ReleaseFinger(0, {1, 1});  // heard after all, and too late to matter
  Input::NextFrame();
  EXPECT_TRUE(Input::WasPointerReleased());
  EXPECT_TRUE(Input::WasKeyReleased("left"));
  ASSERT_EQ(Input::Touches().size(), 2u);
  EXPECT_TRUE(Input::Touches()[1].WasPressed()) << "what went down in this very frame ends in the next";
  Input::NextFrame();
  ASSERT_EQ(Input::Touches().size(), 1u);
  EXPECT_TRUE(Input::Touches()[0].WasReleased());
  Input::NextFrame();
  EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(InputTest, AShakeJoltsSidewaysForOneFrameThenTheDeviceRests) {
  Input::NextFrame();
  EXPECT_EQ(Input::Acceleration(), Vec3(0, -1, 0));
  EXPECT_FALSE(Input::WasShaken());

  for (const float side : {1.0f, -1.0f}) {
    Input::Shake();
    Input::NextFrame();
    EXPECT_TRUE(Input::WasShaken());
    const auto samples = Input::AccelerationSamples();
    // The jolt comes first and the rest position after it, so the plain `Acceleration` below
    // already reads as at rest; only the samples show the shake.
    ASSERT_EQ(samples.size(), 2u);
    // Well past the 1.5 g that counts as a swing, once the running average has taken its tenth.
    EXPECT_GT(samples[0].x * side * 0.9f, 1.5f);
    EXPECT_EQ(Input::Acceleration(), Vec3(0, -1, 0));
  }
  Input::NextFrame();
  EXPECT_FALSE(Input::WasShaken());
  EXPECT_EQ(Input::AccelerationSamples().size(), 1u);
}

TEST_F(InputTest, AWideScreenIsLandscape) {
  // A square screen is not landscape: the width must be greater than the height.
  for (const auto& [size, landscape] :
       {std::pair{Vec2i(540, 960), false}, {Vec2i(960, 540), true}, {Vec2i(700, 700), false}}) {
    Input::Resize(size);
    Input::NextFrame();
    EXPECT_EQ(Input::ScreenSize(), size);
    EXPECT_EQ(Input::IsLandscape(), landscape) << size.x << "x" << size.y;
  }
}

}  // namespace
