/*
 * Drives a scroll view and its recycling variant with simulated fingers and wheel, and checks
 * offsets, velocities and visible rows on a virtual clock. Scroller builds the scene for either
 * view type, and its Offset is 0 at the top and grows as the content moves up. Rows feeds the
 * recycling list and counts the views it had to create, which shows whether scrolling reuses them.
 */
#include <gtest/gtest.h>

#include "engine/canvas/RecyclingList.h"
#include "engine/canvas/ScrollView.h"
#include "tests/support/CanvasFixture.h"

namespace {

using namespace CanvasFixture;

/// A viewport 400 high at the bottom of the screen, and content of `height` hung from its top.
template <class View = ScrollView>
struct Scroller {
  GameObject& root = MakeCanvas().Object();
  Image& viewport = Box(root, "View", {0, 0}, {540, 400});
  View& scroll = viewport.Object().AddComponent<View>();
  GameObject& content = GameObject::Create("Content", &viewport.Object());

  explicit Scroller(float height) {
    Frames::UseVirtualClock();
    viewport.Object().AddComponent<RectClip>();
    // Anchored to the viewport's top edge and stretched over its width, so the size delta's y is
    // the content's full height and its x adds nothing.
    RectOf(content).SetAnchors(Vec2(0, 1), Vec2(1, 1));
    RectOf(content).SetPivot(Vec2(0.5f, 1));
    RectOf(content).SetSizeDelta(Vec2(0, height));
    scroll.SetContent(&RectOf(content));
  }

  float Offset() const { return RectOf(content).AnchoredPosition().y; }

  /// A quick upward flick of `distance` pixels over three frames.
  void Flick(float distance) {
    Press(Window({100, 100}));
    for (int step = 1; step <= 3; ++step) {
      Move(Window({100, 100 + distance * step / 3}));
      Frames::Step();
    }
    // No frame is stepped after the release, so a caller that wants to see the coasting has to
    // step one itself.
    Release(Window({100, 100 + distance}));
  }
};

TEST(ScrollViewTest, AFlickCoastsAndSlowsToAStop) {
  Scroller scroller(5000);
  scroller.Flick(150);
  const float released = scroller.Offset();
  Frames::Step();
  const float speed = scroller.scroll.Velocity().y;
  EXPECT_GT(speed, 500);
  Frames::RunFor(1);
  EXPECT_LT(scroller.scroll.Velocity().y, speed * 0.2f);
  Frames::RunFor(5);
  // An exact zero: the slowing has to end in a stop and not just shrink towards one.
  EXPECT_EQ(scroller.scroll.Velocity().y, 0);
  EXPECT_GT(scroller.Offset(), released + 200) << "it went on after the finger left";
}

TEST(ScrollViewTest, ContentPulledPastItsEdgeResistsAndSpringsBack) {
  Scroller scroller(1000);
  Press(Window({100, 300}));
  Move(Window({100, 100}));  // down by 200, past the top
  EXPECT_LT(scroller.Offset(), 0);
  EXPECT_GT(scroller.Offset(), -200) << "less than the finger moved";
  Release(Window({100, 100}));
  Frames::RunFor(1);
  EXPECT_NEAR(scroller.Offset(), 0, 0.5f);

  // The same drag again, but now the content may not leave its edge even while the finger holds
  // it.
  scroller.scroll.SetMovement(ScrollView::Movement::Clamped);
  Press(Window({100, 300}));
  Move(Window({100, 100}));
  EXPECT_NEAR(scroller.Offset(), 0, 0.01f);
  Release(Window({100, 100}));
}

TEST(ScrollViewTest, TheWheelAndTheNormalizedPositionMoveTheContent) {
  Scroller scroller(1400);
  scroller.scroll.SetMovement(ScrollView::Movement::Clamped);
  EXPECT_EQ(scroller.scroll.NormalizedPosition().y, 1) << "at the top";
  Pointers::FeedWheel(Window({100, 100}), Vec2(0, -2));
  Frames::Step();
  // Two notches of the wheel give 80, so one notch moves the content by 40.
  EXPECT_EQ(scroller.Offset(), 80);
  scroller.scroll.SetNormalizedPosition(Vec2(0, 0));
  // Normalized 0 is the bottom: 1400 of content less 400 of viewport leaves 1000 to scroll.
  EXPECT_EQ(scroller.Offset(), 1000);
}

/// Rows of two heights, counting the views it makes.
class Rows : public RecyclingListSource {
 public:
  int count = 2000;
  int made = 0;
  std::vector<int> shown;

  int CellCount() override { return count; }
  float CellHeight(int index) override { return index % 10 == 0 ? 80 : 40; }
  GameObject& CellView(RecyclingList& list, int index) override {
    // Null when no view of this kind is free. SetKind below gives a new view the same kind, which
    // lets a later Dequeue find it.
    GameObject* view = list.Dequeue("row");
    if (!view) {
      view = &GameObject::Create("Row", list.Content() ? &list.Content()->Object() : nullptr);
      view->AddComponent<Image>();
      list.SetKind(*view, "row");
      ++made;
    }
    shown.push_back(index);
    return *view;
  }
};

TEST(ScrollViewTest, ARecyclingListKeepsViewsOnlyForTheRowsInView) {
  Scroller<RecyclingList> scroller(0);
  Rows rows;
  scroller.scroll.SetSource(&rows);
  // 400 of view: row 0 (80) and rows 1..8 (320) fill it exactly.
  EXPECT_EQ(scroller.scroll.VisibleRange(), std::pair(0, 9));
  EXPECT_EQ(RectOf(scroller.content).Size().y, 200 * 80 + 1800 * 40);
  const int made = rows.made;

  scroller.scroll.ScrollTo(1000);
  EXPECT_EQ(scroller.scroll.VisibleRange().first, 1000);
  GameObject* cell = scroller.scroll.VisibleCell(1000);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(RectOf(*cell).Size().y, 80);
  EXPECT_EQ(RectOf(*cell).AnchoredPosition().y, -scroller.scroll.CellTop(1000));
  // A negative distance drags downwards, so these flicks travel from row 1000 back towards the
  // top.
  for (int i = 0; i < 50; ++i) {
    scroller.Flick(-120);
    Frames::Run(5);
  }
  // The view touches at most 11 rows, two more than at the start: 20 of row 0, 360 for rows 1 to 9
  // and 20 of row 10.
  EXPECT_LE(rows.made, made + 2) << "views are reused, not made";
  EXPECT_LE(scroller.content.ChildCount(), 13);

  // Three rows are 80 + 40 + 40 = 160 high, less than the viewport, so the whole list ends up in
  // view.
  rows.count = 3;
  scroller.scroll.Reload();
  Frames::RunFor(1);  // the offset is kept, and springs back into the shorter content
  EXPECT_EQ(scroller.scroll.VisibleRange(), std::pair(0, 3));
}

}  // namespace
