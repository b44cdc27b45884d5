/*
 * Checks how Tab, Shift+Tab and Return move among a window's controls and press them, and how
 * taps, hidden controls and covers affect that. Screen builds the controls and logs presses by
 * name. The tests feed keys or a finger through Input, run frames so that the input is handled,
 * and then compare the log or the name of the shown choice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Controls.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/TabNavigation.h"
#include "engine/input/Input.h"
#include "tests/support/CanvasFixture.h"

namespace {

using namespace CanvasFixture;

/// A window of two buttons side by side over a field and a third button, a button beside the window, and a cover
/// that a popup would be. Every press of a button is recorded by its name.
struct Screen {
  GameObject& root = MakeCanvas().Object();
  GameObject& window = Box(root, "Window", {0, 0}, {540, 800}).Object();
  Button& left = MakeButton(window, "Left", {40, 600});
  // Sits 10 higher than Left yet is expected after it, so a small difference in height must not
  // split a row.
  Button& right = MakeButton(window, "Right", {300, 610});
  InputField& field = Box(window, "Field", {40, 400}, {400, 60}).Object().AddComponent<InputField>();
  Button& below = MakeButton(window, "Below", {40, 200});
  Button& outside = MakeButton(root, "Outside", {40, 850});
  TabNavigation& navigation = window.AddComponent<TabNavigation>();
  std::vector<std::string> pressed;

  Screen() {
    Frames::UseVirtualClock();
    Frame();
  }

  // Runs while the members are still being initialised, before pressed exists. That works because
  // the handler only stores this and touches pressed on a later click. Since it holds the address,
  // a Screen must not be copied or moved.
  Button& MakeButton(GameObject& parent, const std::string& name, Vec2 at) {
    Button& button = Box(parent, name, at, {200, 80}).Object().AddComponent<Button>();
    button.OnClick += Callback<>::Unowned([this, name] { pressed.push_back(name); });
    return button;
  }

  void Frame() {
    Input::NextFrame();
    Frames::Step();
  }
  // Takes two frames, one with the key down and one after its release. Shift goes down before the
  // key and comes up after it, so it is held throughout the press.
  void Key(const std::string& key, bool shift = false) {
    if (shift) Input::PressKey("left shift");
    Input::PressKey(key);
    Frame();
    Input::ReleaseKey(key);
    if (shift) Input::ReleaseKey("left shift");
    Frame();
  }
  // Gives "(none)" both when nothing is selected and when a selection exists but is not shown, so
  // a hidden selection can still be the point Tab continues from.
  std::string Chosen() const {
    Selectable* chosen = Selectable::Selected();
    return chosen && Selectable::SelectionShown() ? chosen->Object().Name() : "(none)";
  }
};

TEST(TabNavigationTest, TabWalksTheWindowsControlsInReadingOrderAndShiftTabWalksBack) {
  Screen w;
  std::vector<std::string> walked;
  for (int step = 0; step < 5; ++step) {
    w.Key("tab");
    walked.push_back(w.Chosen());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"Left", "Right", "Field", "Below", "Left"}))
      << "rows from the top, each from the left, wrapping round; nothing outside the window";
  w.Key("tab", true);
  EXPECT_EQ(w.Chosen(), "Below");
  w.Key("tab", true);
  EXPECT_EQ(w.Chosen(), "Field");
  EXPECT_TRUE(w.field.IsFocused()) << "a field chosen by the keyboard takes the typing";
  Input::Type("ab");
  w.Frame();
  EXPECT_EQ(w.field.Text(), "ab");
  w.Key("tab");
  EXPECT_EQ(w.Chosen(), "Below");
  EXPECT_FALSE(w.field.IsFocused()) << "and lets it go when the keyboard moves on";
}

TEST(TabNavigationTest, ReturnPressesTheChosenControlUntilATapHidesTheChoice) {
  Screen w;
  w.Key("return");
  EXPECT_TRUE(w.pressed.empty()) << "nothing is chosen yet";
  w.Key("tab");
  w.Key("tab");
  w.Key("return");
  EXPECT_EQ(w.pressed, std::vector<std::string>{"Right"});

  // Lands inside Below, which spans x 40 to 240 and y 200 to 280.
  Input::PressFinger(0, CanvasFixture::Window(Vec2(60, 220)));
  w.Frame();
  Input::ReleaseFinger(0, CanvasFixture::Window(Vec2(60, 220)));
  w.Frame();
  EXPECT_EQ(w.pressed, (std::vector<std::string>{"Right", "Below"}));
  EXPECT_EQ(w.Chosen(), "(none)") << "a tap hides the choice";
  w.Key("return");
  EXPECT_EQ(w.pressed.size(), 2u) << "so Return presses nothing";
  w.Key("tab");
  // The tap left Below selected though hidden, and the step after Below wraps round to Left.
  EXPECT_EQ(w.Chosen(), "Left") << "Tab goes on from the control last tapped";
}

TEST(TabNavigationTest, HiddenCoveredAndShutControlsAreSkipped) {
  Screen w;
  w.right.Object().SetActive(false);
  w.left.SetInteractable(false);
  // A cover over the field, as a popup would lie over a window.
  Box(w.root, "Cover", {0, 350}, {540, 150});
  w.Frame();
  w.Key("tab");
  EXPECT_EQ(w.Chosen(), "Below");
  w.Key("tab");
  EXPECT_EQ(w.Chosen(), "Below") << "the only control left";
  // Below was the shown choice until now, so Return has to notice that it went inactive.
  w.below.Object().SetActive(false);
  w.Frame();
  w.Key("tab");
  w.Key("return");
  EXPECT_TRUE(w.pressed.empty()) << "a choice that can no longer be reached is not pressed";
}

}  // namespace
