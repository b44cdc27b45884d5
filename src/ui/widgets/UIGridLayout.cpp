/*
 * Cells are kept in registration order with a key each, and a sorted copy is rebuilt only when
 * something has marked it dirty. BalanceRows sorts, settles the cells per row, then reparents the
 * cells row by row and hides the rows left over. The helper at the end works on a separate grid,
 * shrinking its cells when too few columns fit.
 */
#include "ui/widgets/UIGridLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/Grid.h"

// The pointer goes into `children`, so it holds only until an entry is added or erased.
UIGridLayout::LayoutOrder* UIGridLayout::Find(const RectTransform& obj) {
  for (LayoutOrder& entry : children) {
    if (entry.transform.Get() == &obj) return &entry;
  }
  return nullptr;
}

void UIGridLayout::AddObject(RectTransform& obj, bool forceBalanceRows, int siblingIndex) {
  // With keys 0, 1 and 2 taken, Count() is 3, the next key in line.
  const int key = siblingIndex == -1 ? Count() : siblingIndex;
  if (LayoutOrder* entry = Find(obj)) {
    entry->siblingIndex = key;
  } else {
    children.push_back({key, obj});
  }
  dirty = true;
  if (forceBalanceRows) BalanceRows();
}

void UIGridLayout::RemoveChild(RectTransform& obj, bool forceBalanceRows) {
  std::erase_if(children, [&obj](const LayoutOrder& entry) { return entry.transform.Get() == &obj; });
  dirty = true;
  if (forceBalanceRows) BalanceRows();
}

void UIGridLayout::SetSiblingIndex(RectTransform& obj, int siblingIndex) {
  if (LayoutOrder* entry = Find(obj)) entry->siblingIndex = siblingIndex;
  dirty = true;
}

void UIGridLayout::ClearObjects() {
  children.clear();
  dirty = true;
}

int UIGridLayout::GetNumLines() const {
  if (numElementsPerLine <= 0) return children.empty() ? 0 : 1;
  // Division rounded up: 11 cells at 5 a line give (11 + 4) / 5 = 3 rows.
  return (Count() + numElementsPerLine - 1) / numElementsPerLine;
}

void UIGridLayout::SortIfStale() {
  if (!dirty && !sorted.empty()) return;
  // Cells destroyed by their owners drop out; equal keys keep the order in which the cells were registered.
  std::erase_if(children, [](const LayoutOrder& entry) { return !entry.transform; });
  std::vector<size_t> order(children.size());
  for (size_t index = 0; index < order.size(); ++index) order[index] = index;
  std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
    const int keyA = children[a].siblingIndex, keyB = children[b].siblingIndex;
    // std::sort does not keep equal elements in order, so the index breaks ties. Keys 2, 1, 1 give
    // the order 1, 2, 0.
    return keyA != keyB ? keyA < keyB : a < b;
  });
  sorted.clear();
  for (size_t index : order) sorted.push_back(children[index].transform);
  dirty = false;
}

RectTransform* UIGridLayout::GetTransformForIndex(int index) {
  SortIfStale();
  if (index < 0 || index >= static_cast<int>(sorted.size())) return nullptr;
  return sorted[index].Get();
}

// Reads `sorted`, so SortIfStale has to run first. Seven cells at 5 a line need two rows, and
// balancing gives 4 and 3. A width limit overrides that result.
int UIGridLayout::CellsPerRow() const {
  int perRow = numElementsPerLine;
  if (autoBalance && GetNumLines() == 2 && Count() > minElementsBeforeAutobalance) {
    perRow = static_cast<int>(std::ceil(Count() * 0.5));
  }
  if (limitByWidth && !sorted.empty() && !layouts.empty()) perRow = CellsThatFitAcross();
  return perRow;
}

int UIGridLayout::CellsThatFitAcross() const {
  const RectTransform& first = *sorted.front();
  const auto* element = first.Object().GetComponent<LayoutElement>();
  const float width = element ? element->PreferredWidth() : first.Size().x;
  const float spacing = layouts.front() ? layouts.front()->Spacing() : 0;
  const RectTransform* parent = first.ParentRect();
  float available = parent ? parent->Size().x : 0;
  // Cells that take no room all fit in one row; counting them off the width would never end.
  if (width + spacing <= 0) return Count();
  // With 330 available, width 100 and spacing 10, the rest goes 230, 120, 10 and three cells fit.
  // If none fits the result is 0, and BalanceRows then keeps every cell in the first row.
  int fit = 0;
  while (available > width) {
    available -= width;
    if (fit > 0) available -= spacing;
    ++fit;
  }
  return fit;
}

void UIGridLayout::BalanceRows() {
  dirty = true;
  SortIfStale();
  if (layouts.empty()) return;
  const int perRow = CellsPerRow();
  const int lastRow = static_cast<int>(layouts.size()) - 1;
  int row = 0;
  for (size_t placed = 0; placed < sorted.size(); ++placed) {
    RectTransform& cell = *sorted[placed];
    GameObject& rowObject = layouts.at(row)->Object();
    if (cell.Object().Parent() != &rowObject) {
      cell.Object().SetParent(&rowObject, false);
      cell.Object().SetName(std::to_string(Find(cell)->siblingIndex));
    }
    // Cells are visited in key order, so moving each one to the end leaves every row's children in
    // that order, including cells that were already there.
    cell.Object().SetAsLastSibling();
    const int count = static_cast<int>(placed) + 1;
    // Advances only while another cell is waiting. Six cells at 3 a row thus end on row 1 and do
    // not open an empty third row.
    if (perRow > 0 && count % perRow == 0 && placed + 1 < sorted.size() && row < lastRow) ++row;
  }
  for (int index = 0; index <= lastRow; ++index) {
    if (layouts[index]) layouts[index]->Object().SetActive(!sorted.empty() && index <= row);
  }
}

void GridLayoutHelper::CheckLayoutSize() {
  if (!target) return;
  const float width = RectOf(target->Object()).Size().x;
  const float cell = target->CellSize().x;
  const float spacing = target->Spacing();
  int columns = 0;
  // A step of no width would count for ever; such cells are resized below like any that do not fit.
  if (width > cell && cell + spacing > 0) {
    float left = width;
    do {
      left -= cell + spacing;
      ++columns;
    } while (left > cell);
  }
  if (columns >= minCols) return;
  // At width 500, spacing 10 and three columns this gives 480 / 3 - 1 = 159. The spare unit
  // matters because the count above needs strictly more room than a cell: at 160 the third column
  // would find exactly 160 left and not be counted.
  const float cellWidth = (width - 2 * spacing) / static_cast<float>(minCols) - 1;
  target->SetCellSize(Vec2(cellWidth, aspectRatio * cellWidth));
}

void GridLayoutHelper::SetCellSizeSquare(float size) {
  if (target) target->SetCellSize(Vec2(size));
}
