#pragma once

#include <vector>

#include "engine/canvas/Layout.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class RectTransform;
namespace kit {
class Grid;
}

/// Spreads a changing number of cells over the rows that a template provides (each an ordinary horizontal layout
/// group), so that they look balanced: with `autoBalance`, cells that would need exactly two rows are split evenly
/// instead of leaving a lone cell below. The rows place their cells; empty rows are hidden.
///
/// Screens register every cell with `AddObject(cell, false)` while they spawn them and call `BalanceRows` once.
class UIGridLayout : public Component {
 public:
  /// The rows, top to bottom. Cells beyond the last row's share all join the last row.
  std::vector<Ref<LinearLayoutGroup>> layouts;
  /// Splits into two even rows when the cells need exactly two and there are more than
  /// `minElementsBeforeAutobalance`.
  bool autoBalance = false;
  int numElementsPerLine = 5;
  int minElementsBeforeAutobalance = 4;
  /// Takes the cells per row from the width that the first cell's parent offers instead.
  bool limitByWidth = false;

  /// Registers `obj` with the order key `siblingIndex` (-1: after all the others), or gives it that key when it is
  /// registered already. With `forceBalanceRows` the rows are rebuilt at once.
  void AddObject(RectTransform& obj, bool forceBalanceRows, int siblingIndex = -1);
  /// Forgets `obj`; the cell itself stays where it is for its owner to destroy or reuse.
  /// Nothing in the game calls it yet.
  void RemoveChild(RectTransform& obj, bool forceBalanceRows);
  /// Gives a registered cell a new order key; it shows at the next `BalanceRows`.
  void SetSiblingIndex(RectTransform& obj, int siblingIndex);
  /// Forgets every cell, for a screen that makes its cells afresh.
  void ClearObjects();
  /// Moves every registered cell into its row, in key order, renaming each to its key.
  void BalanceRows();
  /// Rows needed at `numElementsPerLine`.
  int GetNumLines() const;
  /// The cell at that place of the key order; none outside it. Flying rewards aim at it.
  RectTransform* GetTransformForIndex(int index);
  int Count() const { return static_cast<int>(children.size()); }

 private:
  struct LayoutOrder {
    int siblingIndex = 0;
    Ref<RectTransform> transform;
  };

  LayoutOrder* Find(const RectTransform& obj);
  void SortIfStale();
  int CellsPerRow() const;
  int CellsThatFitAcross() const;

  /// In registration order; ties of key keep that order when sorted.
  std::vector<LayoutOrder> children;
  std::vector<Ref<RectTransform>> sorted;
  bool dirty = true;
};

/// Shrinks the cells of a grid so that at least `minCols` columns fit across it, or sets them square.
class GridLayoutHelper : public Component {
 public:
  Ref<kit::Grid> target;
  int minCols = 3;
  /// Cell height = width × this.
  float aspectRatio = 1;

  void CheckLayoutSize();
  void SetCellSizeSquare(float size);
};
