/*
 * Checks how labels measure their text, how layout groups size them, and how the immediate layer
 * orders its drawing and taps. Sizes are mostly compared with a fresh measure or with each other,
 * so that few expectations depend on the widths of a font. Layout is done in the frame's pass, so
 * a test steps a frame before it reads a laid out size, while a label's own measures are read
 * straight after a change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Gui.h"
#include "engine/canvas/Label.h"
#include "engine/data/Terms.h"
#include "engine/text/TextLayout.h"
#include "tests/support/CanvasFixture.h"

namespace {

using namespace CanvasFixture;

TEST(LabelTest, ATermLabelFillsItsParametersAndGrowsItsRowWithItsText) {
  // Every place that names a given parameter is filled, and one with no value stays as written.
  EXPECT_EQ(FillParameters("{[N]} of {[N]} for {[WHO]}", {{"N", "2"}}), "2 of 2 for {[WHO]}");
  GameObject& root = MakeCanvas().Object();
  GameObject& row = GameObject::Create("Row", &root);
  row.AddComponent<HorizontalLayoutGroup>().SetChildForceExpand(false, false);
  row.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::PreferredSize,
                                               ContentSizeFitter::Fit::PreferredSize);
  auto& label = GameObject::Create("Price", &row).AddComponent<Label>();
  label.SetTerm("TEST/Missing", {});
  EXPECT_EQ(label.Text(), "TEST/Missing") << "a missing term shows its key";
  label.SetText("12");
  Frames::Step();
  const float narrow = RectOf(row).Size().x;
  label.SetText("1,284,905");
  Frames::Step();
  // Nine characters against two: more than three times the width even though the commas are
  // narrow.
  EXPECT_GT(RectOf(row).Size().x, narrow * 3);
  EXPECT_GT(RectOf(row).Size().y, 0);
  EXPECT_FALSE(Canvases::BuildDrawList().quads.empty());
}

TEST(LabelTest, AOneLineLabelIsAsTallAsItsOwnTextMeasures) {
  GameObject& root = MakeCanvas().Object();
  auto& label = GameObject::Create("Counter", &root).AddComponent<Label>();
  TextStyle style = label.Style();
  style.wrap = false;
  style.rich = true;
  label.SetStyle(style);
  // The box must not matter here: with wrapping off, the expected height is measured in an
  // unbounded width.
  RectOf(label.Object()).SetSizeDelta({300, 40});
  // Plain lines of any letters stand alike; line feeds, sizes in markup and an empty text do not.
  for (const std::string& text :
       std::vector<std::string>{"1,284,905", "Wyg", "\u2728 12", "", "two\nlines", "<size=40>big</size> 3"}) {
    label.SetText(text);
    EXPECT_EQ(label.PreferredHeight(), MeasureText(text, label.Style(), Unbounded, label.GetCanvas()->ScaleFactor()).y)
        << text;
  }
}

// The kept measure in a width answers as measuring anew does after each change that can move the words.
TEST(LabelTest, AKeptMeasureFollowsTheTextTheStyleAndTheWidth) {
  GameObject& root = MakeCanvas().Object();
  auto& label = GameObject::Create("Note", &root).AddComponent<Label>();
  // Reads the label's text and style at the time of each call, so it follows the changes made
  // below.
  const auto fresh = [&label](float width) { return MeasureText(label.Text(), label.Style(), width); };
  label.SetText("a few words to wrap");
  EXPECT_EQ(label.MeasuredIn(400), fresh(400));
  EXPECT_EQ(label.MeasuredIn(60), fresh(60)) << "a narrower width";
  label.SetText("one");
  // The width stays at 60 from here on, so a measure kept by width alone would now give the old
  // answer.
  EXPECT_EQ(label.MeasuredIn(60), fresh(60)) << "a new text";
  label.SetTerm("TEST/Missing", {});
  EXPECT_EQ(label.MeasuredIn(60), fresh(60)) << "a term's text";
  TextStyle bigger = label.Style();
  bigger.size *= 2;
  label.SetStyle(bigger);
  EXPECT_EQ(label.MeasuredIn(60), fresh(60)) << "a new style";
  // Two empty measures would also be equal, so this makes sure that there was something to
  // measure.
  EXPECT_GT(label.MeasuredIn(60).x, 0);
}

// A turned screen changes the canvas scale and so the pixel sizes that fonts snap to: a label sized by its row must be
// measured again, or its one line breaks in a box measured at the old scale.
TEST(LabelTest, ALabelInARowKeepsItsOneLineWhenTheScreenTurns) {
  Canvas& canvas = MakeCanvas();
  canvas.Object().AddComponent<CanvasScaler>().SetReferenceSize({540, 960});
  GameObject& row = GameObject::Create("Row", &canvas.Object());
  row.AddComponent<HorizontalLayoutGroup>().SetChildForceExpand(false, false);
  row.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::PreferredSize,
                                               ContentSizeFitter::Fit::PreferredSize);
  auto& label = GameObject::Create("Rate", &row).AddComponent<Label>();
  for (const float size : {13.0f, 17.0f, 22.0f}) {
    TextStyle style;
    style.size = size;
    label.SetStyle(style);
    label.SetText("0 pps");
    // Each size starts at the reference size. The screens that follow change the scale and then
    // come back to it, so the return is checked as well.
    Canvases::SetScreenSize({540, 960});
    Frames::Step();
    for (const Vec2& screen : {Vec2(960, 540), Vec2(1280, 720), Vec2(540, 960)}) {
      Canvases::SetScreenSize(screen);
      Frames::Step();
      EXPECT_EQ(label.Laid().lines.size(), 1u) << size << " at " << screen.x << "x" << screen.y;
    }
  }
}

// A column too short for all it holds squeezes its other parts before a label of fixed size, which keeps every line;
// a label that sizes its letters to its box gives way, and shrinks them instead.
TEST(LabelTest, ACrowdedColumnSqueezesItsOtherPartsBeforeALabelsLines) {
  for (const bool autoSize : {false, true}) {
    GameObject& root = MakeCanvas().Object();
    GameObject& column = GameObject::Create("Column", &root);
    // The picture alone would like 100 of these 120, which leaves 20 for a text of several lines
    // at size 20. Something has to give way, and the picture can go down to 20.
    RectOf(column).SetSizeDelta({200, 120});
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    // The group must control its children's sizes, or it could not squeeze either of them.
    group.SetChildControlSize(true, true);
    group.SetChildForceExpand(true, false);
    auto& label = GameObject::Create("Hint", &column).AddComponent<Label>();
    TextStyle style;
    style.size = 20;
    style.autoSize = autoSize;
    style.minSize = 8;
    style.maxSize = 20;
    label.SetStyle(style);
    label.SetText("A hint long enough to wrap onto three or four lines in a narrow column.");
    GameObject& picture = GameObject::Create("Picture", &column);
    auto& element = picture.AddComponent<LayoutElement>();
    element.SetMinHeight(20);
    element.SetPreferredHeight(100);
    Frames::Step();
    const float height = RectOf(label.Object()).Size().y;
    if (autoSize) {
      EXPECT_LT(height, label.PreferredHeight()) << "squeezed";
      EXPECT_LT(label.Laid().size, 20) << "in smaller letters";
    } else {
      // Half a unit of slack allows for rounding between the box and the text.
      EXPECT_GE(height + 0.5f, label.Laid().extent.y) << "every line shows";
      EXPECT_GT(label.Laid().lines.size(), 2u);
      EXPECT_FALSE(label.Laid().overflowed);
      EXPECT_LT(RectOf(picture).Size().y, 100) << "the picture gives way";
    }
    Destroy(root);
    // Lets the destroyed canvas go before the next round builds its own.
    Frames::Step();
  }
}

TEST(LabelTest, TheImmediateLayerDrawsByDepthAndTheLowestDepthTakesTheTap) {
  Frames::UseVirtualClock();
  MakeCanvas();
  struct Panel : Component {
    int below = 0, above = 0;
    // The depths are set in the order 7, 2, 5, so neither order of calls gives the expected list:
    // only sorting by depth puts the white box, drawn second, at the end.
    void OnGUI() override {
      Gui::SetDepth(7);
      Gui::Box({0, 0, 100, 100}, Color::Black);
      if (Gui::Button({0, 0, 100, 100})) ++below;
      Gui::SetDepth(2);
      Gui::Box({50, 50, 100, 100}, Color::White);
      if (Gui::Button({50, 50, 100, 100})) ++above;
      Gui::SetDepth(5);
      Gui::Label({0, 200, 300, 50}, "+12", {});
    }
  };
  auto& panel = GameObject::Create("GUI").AddComponent<Panel>();
  Frames::Step();
  const auto& list = Gui::DrawList();
  // Guards the reads of the first and last quads below, which need a list that is not empty.
  ASSERT_GE(list.quads.size(), 3u);
  EXPECT_EQ(list.quads.front().color, Color::Black) << "the deepest first";
  EXPECT_EQ(list.quads.back().color, Color::White) << "the lowest depth on top";
  EXPECT_GT(Gui::MeasureText("+12", {}).x, 0);

  // This point lies in both buttons, which overlap from 50 to 100, and only the one at depth 2 may
  // count it. The next tap, at (25, 25), lies in the deeper button alone, so each ends with one.
  Pointers::Feed({1, PointerInput::Phase::Began, {75, 75}});
  Pointers::Feed({1, PointerInput::Phase::Ended, {75, 75}});
  Frames::Step();
  Pointers::Feed({1, PointerInput::Phase::Began, {25, 25}});
  Pointers::Feed({1, PointerInput::Phase::Ended, {25, 25}});
  Frames::Step();
  EXPECT_EQ(panel.above, 1);
  EXPECT_EQ(panel.below, 1);
}

}  // namespace
