#include <gtest/gtest.h>

#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "tests/support/CanvasFixture.h"

namespace {

using namespace CanvasFixture;

/// A column 300 high with two children that each want a height of 100.
struct Column {
  GameObject& root = MakeCanvas().Object();
  GameObject& object = GameObject::Create("Column", &root);
  VerticalLayoutGroup& group = object.AddComponent<VerticalLayoutGroup>();
  std::vector<RectTransform*> children;

  Column() {
    RectOf(object).Place(Vec2(0.5f), Vec2(200, 300));
    for (const char* name : {"A", "B"}) {
      GameObject& child = GameObject::Create(name, &object);
      auto& element = child.AddComponent<LayoutElement>();
      element.SetMinSize(Vec2(50, 100));
      element.SetPreferredSize(Vec2(80, 100));
      children.push_back(&RectOf(child));
    }
    group.SetSpacing(10);
  }

  /// Distances of a child's top and bottom edges from the column's top.
  std::pair<float, float> Span(int index) {
    const float top = RectOf(object).LocalRect().Max().y;
    RectTransform& child = *children[index];
    const float childTop = child.GetTransform().LocalPosition().y + child.LocalRect().Max().y;
    return {top - childTop, top - childTop + child.Size().y};
  }
};

TEST(LayoutTest, AColumnMeasuresItsChildrenAndSpacing) {
  Column column;
  Layout::ForceRebuild(RectOf(column.object));
  EXPECT_EQ(column.group.MinHeight(), 210);
  EXPECT_EQ(column.group.PreferredHeight(), 210);
  EXPECT_EQ(column.group.MinWidth(), 50);
  EXPECT_EQ(column.group.PreferredWidth(), 80);
}

TEST(LayoutTest, ChildrenAreAlignedAsABlockOrShareTheSpareRoomWhenForcedToExpand) {
  struct Case {
    bool expand;
    std::pair<float, float> first, second;
  };
  for (const Case& c : {Case{false, {45, 145}, {155, 255}}, Case{true, {0, 145}, {155, 300}}}) {
    Column column;
    column.group.SetChildAlignment(Alignment::MiddleCenter);
    column.group.SetChildForceExpand(false, c.expand);
    Layout::ForceRebuild(RectOf(column.object));
    EXPECT_EQ(column.Span(0), c.first) << "expand " << c.expand;
    EXPECT_EQ(column.Span(1), c.second) << "expand " << c.expand;
    Destroy(column.root);
    Frames::Step();
  }
}

TEST(LayoutTest, ChildrenAcrossFillTheWidthUpToTheirPreferredSizeUnlessFlexible) {
  Column column;
  column.group.SetChildForceExpand(false, false);
  column.children[1]->Object().GetComponent<LayoutElement>()->SetFlexibleWidth(1);
  Layout::ForceRebuild(RectOf(column.object));
  EXPECT_EQ(column.children[0]->Size().x, 80);
  EXPECT_EQ(column.children[1]->Size().x, 200);
}

TEST(LayoutTest, InactiveAndIgnoredChildrenTakeNoRoom) {
  Column column;
  GameObject& hidden = GameObject::Create("Hidden", &column.object);
  hidden.AddComponent<LayoutElement>().SetPreferredHeight(500);
  hidden.SetActive(false);
  GameObject& loose = GameObject::Create("Loose", &column.object);
  loose.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectOf(loose).SetSizeDelta(Vec2(7, 7));
  Layout::ForceRebuild(RectOf(column.object));
  EXPECT_EQ(column.group.PreferredHeight(), 210);
  EXPECT_EQ(column.group.LaidOutChildren().size(), 2u);
  EXPECT_EQ(RectOf(loose).Size(), Vec2(7, 7));
}

// A new order of children is seen only by the watch over each enabled group's children; it keeps watching a group
// switched off and on among dozens of others that come and go, as a screen's do, however often the list of watched
// groups is rid of the ones that went.
TEST(LayoutTest, AGroupSwitchedOffAndOnAmongManyOthersStillSeesItsChildrenReordered) {
  Column column;
  std::vector<GameObject*> others;
  for (int index = 0; index < 40; ++index) {
    GameObject& other = GameObject::Create("Other", &column.root);
    other.AddComponent<VerticalLayoutGroup>();
    others.push_back(&other);
  }
  Frames::Step();
  EXPECT_EQ(column.Span(0), std::pair(0.0f, 145.0f));
  for (int round = 0; round < 12; ++round) {
    for (GameObject* other : others) other->SetActive(round % 2 == 1);
    column.group.SetEnabled(false);
    column.group.SetEnabled(true);
    if (round == 5) {
      Destroy(*others.back());
      others.pop_back();
    }
    Frames::Step();
  }
  column.children[1]->Object().SetSiblingIndex(0);
  Frames::Step();
  EXPECT_EQ(column.Span(1), std::pair(0.0f, 145.0f));
  EXPECT_EQ(column.Span(0), std::pair(155.0f, 300.0f));
  Destroy(column.root);
  Frames::Step();
}

TEST(LayoutTest, ARowShrinksChildrenFromPreferredTowardsMinimumAndPadsItsEdges) {
  GameObject& root = MakeCanvas().Object();
  GameObject& row = GameObject::Create("Row", &root);
  auto& group = row.AddComponent<HorizontalLayoutGroup>();
  group.SetPadding({10, 10, 5, 5});
  group.SetChildForceExpand(false, false);
  RectOf(row).Place(Vec2(0.5f), Vec2(170, 60));
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 2; ++i) {
    GameObject& cell = GameObject::Create("Cell", &row);
    auto& element = cell.AddComponent<LayoutElement>();
    element.SetMinSize(Vec2(50, 20));
    element.SetPreferredSize(Vec2(100, 40));
    cells.push_back(&RectOf(cell));
  }
  Layout::ForceRebuild(RectOf(row));
  // 150 of room between the paddings, halfway from 2 x 50 to 2 x 100.
  EXPECT_EQ(cells[0]->Size(), Vec2(75, 40));
  EXPECT_EQ(cells[1]->GetTransform().LocalPosition().x - cells[0]->GetTransform().LocalPosition().x, 75);
  EXPECT_EQ(cells[0]->GetTransform().LocalPosition().x + cells[0]->LocalRect().x, -85 + 10);
}

TEST(LayoutTest, EachSizeComesFromTheHighestPriorityWithAnOpinionAndTheLargestWithinIt) {
  GameObject& object = GameObject::Create("Sources");
  auto& low = object.AddComponent<LayoutElement>();
  auto& high = object.AddComponent<LayoutElement>();
  auto& alsoHigh = object.AddComponent<LayoutElement>();
  low.SetLayoutPriority(1);
  high.SetLayoutPriority(2);
  alsoHigh.SetLayoutPriority(2);
  low.SetMinSize(Vec2(40, 30));
  low.SetPreferredSize(Vec2(90, 80));
  low.SetFlexibleSize(Vec2(3, 4));
  high.SetMinSize(Vec2(10, 5));
  alsoHigh.SetMinSize(Vec2(20, -1));
  high.SetPreferredSize(Vec2(-1, 15));
  const LayoutSizes across = Layout::Sizes(object, 0), up = Layout::Sizes(object, 1);
  EXPECT_EQ(across.min, 20) << "the larger of the two at the higher priority";
  EXPECT_EQ(up.min, 5) << "no opinion is not an answer";
  EXPECT_EQ(across.preferred, 90) << "only the lower priority has an opinion";
  EXPECT_EQ(up.preferred, 15);
  EXPECT_EQ(across.flexible, 3);
  EXPECT_EQ(up.flexible, 4);
  high.SetPreferredSize(Vec2(-1, 2));
  EXPECT_EQ(Layout::Sizes(object, 1).preferred, 5) << "never below the minimum";
}

TEST(LayoutTest, WhatAnObjectAsksFollowsItsSourcesAsTheyComeSwitchOnAndOffAndGo) {
  GameObject& object = GameObject::Create("Sources");
  object.AddComponent<LayoutElement>().SetPreferredHeight(10);
  EXPECT_EQ(Layout::Sizes(object, 1).preferred, 10);
  auto& added = object.AddComponent<LayoutElement>();
  added.SetLayoutPriority(2);
  added.SetPreferredHeight(30);
  EXPECT_EQ(Layout::Sizes(object, 1).preferred, 30) << "a source added after the object was measured";
  added.SetEnabled(false);
  EXPECT_EQ(Layout::Sizes(object, 1).preferred, 10) << "switched off";
  added.SetEnabled(true);
  EXPECT_EQ(Layout::Sizes(object, 1).preferred, 30) << "switched on again";
  Destroy(added);
  EXPECT_EQ(Layout::Sizes(object, 1).preferred, 10) << "doomed, before it is gone";
  Frames::Step();
  EXPECT_EQ(Layout::Sizes(object, 1).preferred, 10) << "gone";
  object.AddComponent<LayoutElement>().SetPreferredHeight(20);
  EXPECT_EQ(Layout::Sizes(object, 1).preferred, 20) << "another in its place";
}

TEST(LayoutTest, ChangesAreLaidOutInTheFramesPassAndAFitterFollowsItsContent) {
  GameObject& root = MakeCanvas().Object();
  GameObject& list = GameObject::Create("List", &root);
  list.AddComponent<VerticalLayoutGroup>();
  list.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Unconstrained,
                                                ContentSizeFitter::Fit::PreferredSize);
  auto add = [&] { GameObject::Create("Row", &list).AddComponent<LayoutElement>().SetPreferredHeight(30); };
  add();
  add();
  Frames::Step();
  EXPECT_EQ(RectOf(list).Size().y, 60);
  add();
  EXPECT_EQ(RectOf(list).Size().y, 60) << "not before the pass";
  Frames::Step();
  EXPECT_EQ(RectOf(list).Size().y, 90);
  list.Child(0).SetActive(false);
  Frames::Step();
  EXPECT_EQ(RectOf(list).Size().y, 60);
  // Moving a child in from elsewhere is noticed too.
  GameObject& stray = GameObject::Create("Stray", &root);
  stray.AddComponent<LayoutElement>().SetPreferredHeight(40);
  stray.SetParent(&list, false);
  Frames::Step();
  EXPECT_EQ(RectOf(list).Size().y, 100);
  // A row added while the list was hidden is laid out when it shows again.
  list.SetActive(false);
  Frames::Step();
  add();
  list.SetActive(true);
  Frames::Step();
  EXPECT_EQ(RectOf(list).Size().y, 130);
}

/// A group that lays nothing out and counts how often a pass reaches it.
class CountingGroup : public Component, public LayoutController {
 public:
  void SetLayoutHorizontal() override { ++passes; }
  void SetLayoutVertical() override {}
  bool IsGroup() const override { return true; }
  int passes = 0;
};

TEST(LayoutTest, AChangeThatItsGroupAbsorbsLaysOutThatGroupAloneAndOneThatItCannotGoesUp) {
  // A column of a bar holding a counter, and a part beside it that only counts the passes that reach it.
  GameObject& root = MakeCanvas().Object();
  GameObject& column = GameObject::Create("Column", &root);
  RectOf(column).Place(Vec2(0.5f), Vec2(300, 400));
  column.AddComponent<VerticalLayoutGroup>().SetChildForceExpand(true, false);
  GameObject& bar = GameObject::Create("Bar", &column);
  bar.AddComponent<VerticalLayoutGroup>();
  auto& barSize = bar.AddComponent<LayoutElement>();
  barSize.SetPreferredHeight(60);
  barSize.SetMinHeight(60);
  auto& counter = GameObject::Create("Counter", &bar).AddComponent<Label>();
  counter.SetText("1 picks");
  auto& beside = GameObject::Create("Beside", &column).AddComponent<CountingGroup>();
  Frames::Step();
  const int passes = beside.passes;
  ASSERT_GT(passes, 0);

  // The bar's width is the column's whatever the counter measures: only the bar is laid out again.
  barSize.SetPreferredWidth(0);
  barSize.SetMinWidth(0);
  Frames::Step();
  const int pinned = beside.passes;
  counter.SetText("1,000,000 picks");
  Frames::Step();
  EXPECT_EQ(beside.passes, pinned);
  EXPECT_EQ(RectOf(counter.Object()).Size().x, 300) << "the counter still fills the bar";

  // A bar that asks for its counter's width tells the column of a longer counter.
  barSize.SetPreferredWidth(-1);
  barSize.SetMinWidth(-1);
  Frames::Step();
  const float before = column.GetComponent<VerticalLayoutGroup>()->PreferredWidth();
  const int asking = beside.passes;
  counter.SetText("1,000,000,000,000 picks");
  Frames::Step();
  EXPECT_GT(beside.passes, asking);
  EXPECT_GT(column.GetComponent<VerticalLayoutGroup>()->PreferredWidth(), before);
}

TEST(LayoutTest, ANewTextLaysNothingOutWhereAnElementOfItsObjectFixesWhatTheTextWouldChange) {
  // A column holding a counter, and a part beside it that counts the passes that lay out the column.
  GameObject& root = MakeCanvas().Object();
  GameObject& column = GameObject::Create("Column", &root);
  RectOf(column).Place(Vec2(0.5f), Vec2(300, 400));
  column.AddComponent<VerticalLayoutGroup>().SetChildForceExpand(true, false);
  GameObject& object = GameObject::Create("Counter", &column);
  auto& counter = object.AddComponent<Label>();
  counter.SetText("1 picks");
  auto& beside = GameObject::Create("Beside", &column).AddComponent<CountingGroup>();
  Frames::Step();
  int passes = beside.passes;
  counter.SetText("1,000,000 picks");
  Frames::Step();
  EXPECT_GT(beside.passes, passes) << "a longer text asks the column for more room";

  auto& element = object.AddComponent<LayoutElement>();
  element.SetMinWidth(0);
  element.SetPreferredWidth(0);
  element.SetFlexibleWidth(1);
  Frames::Step();
  passes = beside.passes;
  counter.SetText("1,000,000 gems");
  Frames::Step();
  EXPECT_EQ(beside.passes, passes) << "the element answers for its width, and its height stays";
  EXPECT_EQ(RectOf(object).Size().x, 300) << "the counter still fills the column";
  counter.SetText("1,000,000\ngems");
  Frames::Step();
  EXPECT_GT(beside.passes, passes) << "a second line asks for more height, which the element leaves to the text";
}

// A list's rows lie two plain parts below its view (the viewport, then the content the list places them in itself),
// stretched across each: when the view is made narrower or wider, as when the phone turns, each row lays itself out
// again in the width it now has.
TEST(LayoutTest, ARowStretchedUnderPlainPartsIsLaidOutAgainWhenTheRoomAboveThemChanges) {
  GameObject& root = MakeCanvas().Object();
  GameObject& view = GameObject::Create("View", &root);
  RectOf(view).Place(Vec2(0.5f), Vec2(400, 300));
  GameObject& viewport = GameObject::Create("Viewport", &view);
  RectOf(viewport).Fill();
  GameObject& content = GameObject::Create("Content", &viewport);
  GameObject& row = GameObject::Create("Row", &content);
  for (GameObject* across : {&content, &row}) {
    RectOf(*across).SetAnchors(Vec2(0, 1), Vec2(1, 1));
    RectOf(*across).SetSizeDelta(Vec2(0, 100));
  }
  row.AddComponent<HorizontalLayoutGroup>().SetChildForceExpand(false, false);
  GameObject& button = GameObject::Create("Button", &row);
  button.AddComponent<LayoutElement>().SetFlexibleWidth(1);
  Frames::Step();
  ASSERT_EQ(RectOf(button).Size().x, 400);
  for (const float width : {250.0f, 600.0f}) {
    RectOf(view).SetSizeDelta(Vec2(width, 300));
    Frames::Step();
    EXPECT_EQ(RectOf(button).Size().x, width) << "the row's parts fill the width the view now has";
  }
}

}  // namespace
