/*
 * Checks how UIGridLayout deals cells out to its rows and how GridLayoutHelper fits the cell size
 * of a kit::Grid to its width. For the rows, GridFixture builds the scene, the cells are
 * registered with AddObject, and BalanceRows then places them; settings such as autoBalance are
 * made before that. The outcome is read from the scene itself, as the child count and active state
 * of each row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "tests/support/CanvasFixture.h"
#include "ui/kit/Grid.h"
#include "ui/widgets/UIGridLayout.h"

namespace {

/// A grid over `rows` row groups, each `rowWidth` wide, and a spawn area holding `cells` cells of `cellWidth`.
struct GridFixture {
  // Rows go into the grid's list from the first to the last, and RowCounts reports them in that
  // order. The cells start out under the spawn object, so a cell found in a row was put there by
  // the grid.
  GridFixture(int rows, int cells, float rowWidth = 500, float cellWidth = 40) {
    Frames::UseVirtualClock();
    GameObject& canvas = CanvasFixture::MakeCanvas().Object();
    GameObject& root = GameObject::Create("Grid", &canvas);
    grid = &root.AddComponent<UIGridLayout>();
    for (int row = 0; row < rows; ++row) {
      GameObject& line = GameObject::Create("Row" + std::to_string(row), &root);
      RectOf(line).SetSizeDelta(Vec2(rowWidth, 50));
      grid->layouts.push_back(line.AddComponent<HorizontalLayoutGroup>());
    }
    spawn = &GameObject::Create("Spawn", &root);
    RectOf(*spawn).SetSizeDelta(Vec2(rowWidth, 50));
    for (int cell = 0; cell < cells; ++cell) {
      GameObject& object = GameObject::Create("Cell", spawn);
      RectOf(object).SetSizeDelta(Vec2(cellWidth, 40));
      // The parameter of the same name hides the member, so the member needs this.
      this->cells.push_back(&RectOf(object));
    }
  }

  // Without a key of its own a cell gets the count so far, so the cells keep the order in which
  // they were made.
  void AddAll() {
    for (RectTransform* cell : cells) grid->AddObject(*cell, false);
  }

  /// Cells in each row, -1 for a hidden row.
  std::vector<int> RowCounts() const {
    // A hidden row is told apart from an active one that holds nothing, which would count as 0.
    std::vector<int> counts;
    for (const auto& row : grid->layouts) {
      counts.push_back(row->Object().ActiveSelf() ? row->Object().ChildCount() : -1);
    }
    return counts;
  }

  UIGridLayout* grid = nullptr;
  GameObject* spawn = nullptr;
  std::vector<RectTransform*> cells;
};

// One grid to balance; expected has an entry for each row, in the form RowCounts returns.
struct BalanceCase {
  int rows;
  int cells;
  bool autoBalance;
  std::vector<int> expected;
};

class UIGridLayoutBalanceTest : public testing::TestWithParam<BalanceCase> {};

TEST_P(UIGridLayoutBalanceTest, SpreadsCellsOverTheRows) {
  const BalanceCase& example = GetParam();
  GridFixture fixture(example.rows, example.cells);
  fixture.grid->autoBalance = example.autoBalance;
  fixture.AddAll();
  fixture.grid->BalanceRows();
  EXPECT_EQ(fixture.RowCounts(), example.expected);
}

// Unbalanced, a row is filled with five cells before the next one starts, so 6 cells go 5 and 1.
// Balanced, 6 cells still need two rows but share them 3 and 3, while 4 cells need just one. With
// 11 cells in two rows, the last row takes the one beyond ten. Rows left without cells are hidden.
INSTANTIATE_TEST_SUITE_P(Cases, UIGridLayoutBalanceTest,
                         testing::Values(BalanceCase{3, 6, true, {3, 3, -1}}, BalanceCase{3, 6, false, {5, 1, -1}},
                                         BalanceCase{3, 4, true, {4, -1, -1}}, BalanceCase{3, 11, true, {5, 5, 1}},
                                         BalanceCase{2, 11, true, {5, 6}}, BalanceCase{3, 0, true, {-1, -1, -1}}));

TEST(UIGridLayoutTest, LimitsARowToTheCellsThatFitItsWidth) {
  struct Case {
    float cellWidth;
    float spacing;
    float parentWidth;
    std::vector<int> expected;
  };
  // Three cells of 30 with two gaps of 5 take exactly 100, so seven cells go 3, 3 and 1. A width
  // of 25 does not hold even one cell, and then all seven share the first row.
  const Case cases[] = {
      {30, 5, 100, {3, 3, 1}},
      {30, 5, 25, {7, -1, -1}},
      // Cells that take no room cannot be counted off the width: they all share one row.
      {0, 0, 100, {7, -1, -1}},
  };
  for (const Case& example : cases) {
    GridFixture fixture(3, 7, example.parentWidth, example.cellWidth);
    fixture.grid->limitByWidth = true;
    fixture.grid->layouts[0]->SetSpacing(example.spacing);
    fixture.AddAll();
    fixture.grid->BalanceRows();
    EXPECT_EQ(fixture.RowCounts(), example.expected) << example.cellWidth << " in " << example.parentWidth;
  }
}

TEST(UIGridLayoutTest, OrdersCellsByKeyAndKeepsRegistrationOrderOnTies) {
  GridFixture fixture(2, 4);
  UIGridLayout& grid = *fixture.grid;
  // The keys 7, 2, 2 and 0 put the cells in the order 3, 1, 2, 0.
  grid.AddObject(*fixture.cells[0], false, 7);
  grid.AddObject(*fixture.cells[1], false, 2);
  grid.AddObject(*fixture.cells[2], false);  // key 2, the count so far: ties with cells[1]
  grid.AddObject(*fixture.cells[3], false, 0);
  EXPECT_EQ(grid.GetTransformForIndex(0), fixture.cells[3]);
  EXPECT_EQ(grid.GetTransformForIndex(1), fixture.cells[1]);
  EXPECT_EQ(grid.GetTransformForIndex(2), fixture.cells[2]);
  EXPECT_EQ(grid.GetTransformForIndex(3), fixture.cells[0]);
  // An index outside the list gives null, on either side.
  EXPECT_EQ(grid.GetTransformForIndex(-1), nullptr);
  EXPECT_EQ(grid.GetTransformForIndex(4), nullptr);

  // A key may be negative: -5 goes before 0, so the cell that was last becomes the first.
  grid.SetSiblingIndex(*fixture.cells[0], -5);
  grid.BalanceRows();
  GameObject& row = grid.layouts[0]->Object();
  ASSERT_EQ(row.ChildCount(), 4);
  EXPECT_EQ(&row.Child(0), &fixture.cells[0]->Object());
  // BalanceRows names each placed cell after its key, not after its position in the row.
  EXPECT_EQ(row.Child(0).Name(), "-5");
  EXPECT_EQ(row.Child(1).Name(), "0");
  EXPECT_EQ(&row.Child(3), &fixture.cells[2]->Object());

  // The order closes up at once, without another BalanceRows.
  grid.RemoveChild(*fixture.cells[0], true);
  EXPECT_EQ(grid.Count(), 3);
  EXPECT_EQ(grid.GetTransformForIndex(0), fixture.cells[3]);
  // A forgotten cell is left where it was.
  EXPECT_EQ(fixture.cells[0]->Object().Parent(), &row);
}

TEST(GridLayoutHelperTest, ShrinksCellsUntilTheMinimumColumnsFit) {
  Frames::UseVirtualClock();
  GameObject& canvas = CanvasFixture::MakeCanvas().Object();
  GameObject& object = GameObject::Create("Cells", &canvas);
  RectOf(object).SetSizeDelta(Vec2(300, 400));
  auto& target = object.AddComponent<kit::Grid>();
  target.SetSpacing(10);
  auto& helper = object.AddComponent<GridLayoutHelper>();
  helper.target = target;

  target.SetCellSize(Vec2(120));
  helper.CheckLayoutSize();
  // Three columns with two gaps of 10 leave 280 of the 300 for cells; a third of that less 1 is
  // about 92.33. The height follows the width.
  EXPECT_NEAR(target.CellSize().x, 280.0f / 3 - 1, 1e-3);
  EXPECT_NEAR(target.CellSize().y, 280.0f / 3 - 1, 1e-3);

  // Three cells of 80 and two gaps of 10 take 260, which fits in 300, so the size must stay as it
  // is.
  target.SetCellSize(Vec2(80));
  helper.CheckLayoutSize();
  EXPECT_EQ(target.CellSize(), Vec2(80));

  // A cell and gap of no width: it ends, and gives the cells a size that fits.
  target.SetCellSize(Vec2(0));
  target.SetSpacing(0);
  helper.aspectRatio = 2;
  helper.CheckLayoutSize();
  // With no gaps a third of 300 less 1 is 99, and the ratio of 2 makes the height twice the width.
  EXPECT_NEAR(target.CellSize().x, 99, 1e-3);
  EXPECT_NEAR(target.CellSize().y, 198, 1e-3);
}

}  // namespace
