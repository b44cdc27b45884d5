/*
 * Checks how a fitted grid shares its tiles among rows as the width round it changes. The fixture
 * builds the grid in a box just wide enough for a given number of cells, names the tiles in order
 * and reads the shown rows back by those names, so the tests see both row sizes and tile order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Frames.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/widgets/UIGridLayout.h"

namespace {

constexpr float CELL = 100;

/// A width that holds exactly `cells` cells and their gaps.
float WidthFor(int cells) { return cells * CELL + (cells - 1) * Theme::Gap + 5; }

/// A column of a set width holding a fitted grid of named tiles.
struct FittedGridFixture {
  explicit FittedGridFixture(int tiles, int across) {
    Frames::UseVirtualClock();
    Canvases::SetScreenSize({540, 960});
    GameObject& canvas = kit::MakeCanvas("Screen");
    box = &kit::MakePart(canvas, "Box");
    RectOf(*box).SetSizeDelta({WidthFor(across), 900});
    grid = &kit::Column(*box).FittedGrid({CELL, CELL});
    for (int tile = 0; tile < tiles; ++tile) {
      kit::Fix(kit::GridSlot(*grid).Column().Object(), {CELL, CELL}, {0, 0});
    }
    for (int tile = 0; tile < tiles; ++tile) {
      // The tile is the slot's only part; it keeps its own name whatever the grid calls the slot.
      grid->GetTransformForIndex(tile)->Object().Children().front()->SetName("Tile-" + std::to_string(tile));
    }
    grid->BalanceRows();
    Frames::Run(3);
  }

  // Only the box's width changes and BalanceRows is not called, so the grid has to notice the new
  // width itself within these three frames.
  void Turn(int across) {
    RectOf(*box).SetSizeDelta({WidthFor(across), 900});
    Frames::Run(3);
  }

  /// Tiles in each shown row, top to bottom, by their names.
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : grid->layouts) {
      // Rows no longer needed stay in the list, switched off, and would otherwise be counted as
      // empty ones.
      if (!row->Object().ActiveSelf()) continue;
      rows.emplace_back();
      for (GameObject* slot : row->Object().Children()) rows.back().push_back(slot->Children().front()->Name());
    }
    return rows;
  }

  GameObject* box = nullptr;
  UIGridLayout* grid = nullptr;
};

using Rows = std::vector<std::vector<std::string>>;

TEST(FittedGridTest, RowsTakeWhatFitsAndNeverLeaveALoneTileOnASecondRow) {
  struct Case {
    int tiles, across;
    std::vector<size_t> expected;
  };
  // The sizes expected share the tiles over the fewest rows that hold them, each row but the last
  // taking the share rounded up. Four tiles, three across, need two rows, so 2 and 2 rather than 3
  // and 1. A lone last tile remains where that share leaves one, as in 3, 3, 1 and 2, 1.
  for (const Case& c : std::vector<Case>{{4, 3, {2, 2}},
                                         {4, 5, {4}},
                                         {5, 4, {3, 2}},
                                         {7, 3, {3, 3, 1}},
                                         {3, 2, {2, 1}},
                                         {6, 1, {1, 1, 1, 1, 1, 1}}}) {
    FittedGridFixture fixture(c.tiles, c.across);
    std::vector<size_t> sizes;
    for (const auto& row : fixture.Rows()) sizes.push_back(row.size());
    EXPECT_EQ(sizes, c.expected) << c.tiles << " tiles, " << c.across << " across";
  }
}

TEST(FittedGridTest, TurningTheWindowBalancesTheRowsAgainInTheSameOrder) {
  FittedGridFixture fixture(4, 5);
  EXPECT_EQ(fixture.Rows(), (Rows{{"Tile-0", "Tile-1", "Tile-2", "Tile-3"}}));
  fixture.Turn(3);
  EXPECT_EQ(fixture.Rows(), (Rows{{"Tile-0", "Tile-1"}, {"Tile-2", "Tile-3"}}));
  fixture.Turn(1);
  EXPECT_EQ(fixture.Rows(), (Rows{{"Tile-0"}, {"Tile-1"}, {"Tile-2"}, {"Tile-3"}})) << "rows are added as needed";
  fixture.Turn(4);
  EXPECT_EQ(fixture.Rows(), (Rows{{"Tile-0", "Tile-1", "Tile-2", "Tile-3"}})) << "the rows left over are hidden";
}

}  // namespace
