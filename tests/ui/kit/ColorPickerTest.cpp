/*
 * Drives the kit's colour picker by finger and key on a virtual clock and checks that its colour,
 * its hex text and its two notices agree. A fixture builds the picker, records the notices in the
 * order they come and turns a part's name into a window point. The tests act through it, let
 * frames pass, then compare, clearing the record where only later notices matter.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/ColorPicker.h"
#include "engine/input/Input.h"
#include "tests/support/Frames.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

namespace {

constexpr Color GOLD = Color::Hex(0xffc83d);

// The tolerance of 0.02 is about five of a channel's 255 steps, since a picked colour depends on
// where the finger lands; alpha must match exactly.
void ExpectNear(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 0.02f);
  EXPECT_NEAR(actual.g, expected.g, 0.02f);
  EXPECT_NEAR(actual.b, expected.b, 0.02f);
  EXPECT_EQ(actual.a, expected.a);
}

/// The kit's picker on a phone screen, with every notice it gives: 'p' for the picker's, 't' for the text's.
struct Picker {
  // Order matters here: MakeScreen sets the clock and screen size before the canvas exists, and
  // the picker is built on that canvas.
  GameObject& canvas = MakeScreen();
  ColorPicker& picker = kit::Column(canvas).ColorPicker();
  std::vector<std::pair<char, Color>> notices;

  Picker() {
    // Subscribed before the first frames run, so that the starting notices are recorded too. Both
    // callbacks hold `this`, so the fixture must stay where it was built.
    picker.OnColorChanged += Callback<Color>::Unowned([this](Color color) { notices.emplace_back('p', color); });
    picker.OnHexChanged += Callback<Color>::Unowned([this](Color color) { notices.emplace_back('t', color); });
    Frames::Run(2);
  }

  static GameObject& MakeScreen() {
    Frames::UseVirtualClock();
    Canvases::SetScreenSize({540, 960});
    Input::Resize({540, 960});
    return kit::MakeCanvas("Screen");
  }

  /// The window point (y down) at `share` across and up the part named `name`.
  Vec2 At(const char* name, Vec2 share) const {
    const auto corners = RectOf(*picker.Object().Find(name)).WorldCorners();
    const Vec2 screen = Vec2(corners[0]) + (Vec2(corners[2]) - Vec2(corners[0])) * share;
    // World corners have y up, so the height set in MakeScreen turns them over: 200 becomes 760.
    return {screen.x, 960 - screen.y};
  }

  void Frame() {
    Input::NextFrame();
    Frames::Step();
  }
  void Drag(Vec2 from, Vec2 to) {
    Input::PressFinger(0, from);
    Frame();
    for (int step = 1; step <= 4; ++step) {
      // The divisor is a float because step / 4 in integers would stay 0 until the last step.
      Input::MoveFinger(0, from + (to - from) * (step / 4.0f));
      Frame();
    }
    Input::ReleaseFinger(0, to);
    Frame();
  }
  void Tap(Vec2 at) { Drag(at, at); }
  void Key(std::string_view key) {
    Input::PressKey(key);
    Frame();
    Input::ReleaseKey(key);
    Frame();
  }
  const InputField& Text() const { return *picker.Object().GetComponentInChildren<InputField>(); }
};

TEST(ColorPickerTest, BothNoticesComeAtStartAndAfterEachChangeButNotForTheSameColour) {
  Picker picker;
  using Notices = std::vector<std::pair<char, Color>>;
  EXPECT_EQ(picker.notices, (Notices{{'p', Color::White}, {'t', Color::White}}));
  picker.notices.clear();
  picker.picker.SetCurrentColor(GOLD);
  EXPECT_EQ(picker.notices, (Notices{{'p', GOLD}, {'t', GOLD}}));
  picker.picker.SetCurrentColor(GOLD);
  picker.Frame();
  EXPECT_EQ(picker.notices.size(), 2u);
  EXPECT_EQ(picker.Text().Text(), "#FFC83D");
}

TEST(ColorPickerTest, TappingTheSquarePicksShadesAndDraggingTheStripTurnsTheHue) {
  Picker picker;
  picker.picker.SetCurrentColor(Color::Hex(0xff0000));
  picker.Tap(picker.At("Shades", {0.75f, 0.5f}));
  ExpectNear(picker.picker.CurrentColor(), Color::FromHsv({0, 0.75f, 0.5f}));
  EXPECT_EQ(picker.Text().Text(), "#" + picker.picker.CurrentColor().ToHexRgb());

  picker.notices.clear();
  // The moves pass 0.2, 0.3 and 0.4 of the strip's height and end at 0.5, the hue expected; the
  // saturation and value tapped before must survive.
  picker.Drag(picker.At("Hues", {0.5f, 0.1f}), picker.At("Hues", {0.5f, 0.5f}));
  ExpectNear(picker.picker.CurrentColor(), Color::FromHsv({0.5f, 0.75f, 0.5f}));
  ExpectNear(picker.picker.Object().Find("Shades")->GetComponent<Image>()->GetColor(), Color::Hex(0x00ffff));
  EXPECT_FALSE(picker.notices.empty());
  EXPECT_EQ(picker.notices.back().second, picker.picker.CurrentColor());

  // Black has no hue of its own: the strip keeps the one picked.
  picker.picker.SetCurrentColor(Color::Black);
  ExpectNear(picker.picker.Object().Find("Shades")->GetComponent<Image>()->GetColor(), Color::Hex(0x00ffff));
}

TEST(ColorPickerTest, AColourTypedInFullTakesEffectAndTextThatIsNoColourIsPutBack) {
  Picker picker;
  picker.Tap(picker.At("Line/Field", {0.5f, 0.5f}));
  ASSERT_TRUE(picker.Text().IsFocused());
  // Seven presses clear the '#' and its six digits.
  for (int erase = 0; erase < 7; ++erase) picker.Key("backspace");
  picker.notices.clear();
  Input::Type("#3FB");
  picker.Frame();
  EXPECT_TRUE(picker.notices.empty()) << "three digits read as a colour, but the player is still typing";
  Input::Type("96B");
  picker.Frame();
  EXPECT_EQ(picker.picker.CurrentColor(), Color::Hex(0x3fb96b));
  EXPECT_EQ(picker.notices.size(), 2u);

  for (int erase = 0; erase < 7; ++erase) picker.Key("backspace");
  Input::Type("mud");
  picker.Frame();
  // Return ends the edit, after which the last good colour's text must be back.
  picker.Key("return");
  EXPECT_EQ(picker.picker.CurrentColor(), Color::Hex(0x3fb96b));
  EXPECT_EQ(picker.Text().Text(), "#3FB96B");
}

}  // namespace
