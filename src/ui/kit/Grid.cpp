/*
 * Wraps a list of children into centred rows of equal cells. CalculateLayoutInputHorizontal
 * gathers the children that take part, and the sizing and placing methods work from that list, so
 * it has to run before them. The column count is worked out afresh from the current width, so the
 * preferred height is only right once the width is set.
 */
#include "ui/kit/Grid.h"

#include <algorithm>
#include <cmath>

namespace kit {

void Grid::SetCellSize(Vec2 size) {
  cell = size;
  Layout::MarkDirty(RectOf(Object()));
}

void Grid::SetSpacing(float spacing) {
  this->spacing = spacing;
  Layout::MarkDirty(RectOf(Object()));
}

// N cells need N - 1 gaps, so one spacing is added to the width before dividing: 350 wide with
// cells of 80 and gaps of 10 gives 360 / 90 = 4.
int Grid::Columns() const {
  const float width = RectOf(Object()).Size().x;
  return std::max(1, static_cast<int>(std::floor((width + spacing) / (cell.x + spacing))));
}

void Grid::CalculateLayoutInputHorizontal() {
  children.clear();
  for (GameObject* child : Object().Children()) {
    auto* rect = child->GetComponent<RectTransform>();
    const auto* element = child->GetComponent<LayoutElement>();
    if (rect && child->ActiveInHierarchy() && !(element && element->IgnoreLayout())) children.push_back(rect);
  }
}

float Grid::PreferredWidth() const {
  const auto count = static_cast<float>(children.size());
  return count == 0 ? 0 : count * cell.x + (count - 1) * spacing;
}

float Grid::PreferredHeight() const {
  const int count = static_cast<int>(children.size());
  if (count == 0) return 0;
  const int rows = (count + Columns() - 1) / Columns();
  return static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing;
}

void Grid::SetLayoutHorizontal() {
  const int columns = Columns();
  const float width = RectOf(Object()).Size().x;
  const int count = static_cast<int>(children.size());
  for (int at = 0; at < count; ++at) {
    // A last row that is not full is centred by its own count: of 6 cells in 4 columns, the one at
    // 5 is in a row of min(4, 6 - 4) = 2.
    const int inRow = std::min(columns, count - at / columns * columns);
    const float rowWidth = static_cast<float>(inRow) * cell.x + static_cast<float>(inRow - 1) * spacing;
    const float left = (width - rowWidth) / 2 + static_cast<float>(at % columns) * (cell.x + spacing);
    children[at]->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, left, cell.x);
  }
}

void Grid::SetLayoutVertical() {
  const int columns = Columns();
  for (size_t at = 0; at < children.size(); ++at) {
    const float top = static_cast<float>(static_cast<int>(at) / columns) * (cell.y + spacing);
    children[at]->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, top, cell.y);
  }
}

}  // namespace kit
