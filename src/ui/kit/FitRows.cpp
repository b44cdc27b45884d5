#include "ui/kit/FitRows.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/Stack.h"
#include "ui/widgets/UIGridLayout.h"

namespace kit {

int FitRows::CellsAcross(float width, float cellWidth, float spacing) {
  if (cellWidth + spacing <= 0) return 1;
  return std::max(1, static_cast<int>(std::floor((width + spacing) / (cellWidth + spacing))));
}

void FitRows::Refit() {
  if (!grid) return;
  const float width = RectOf(Object()).Size().x;
  // Before its first layout the grid has no width yet; its rows are fitted once it has.
  if (width <= 0) return;
  fittedWidth = width;
  const int perLine = CellsAcross(width);
  grid->numElementsPerLine = perLine;
  const int needed = (grid->Count() + perLine - 1) / perLine;
  while (static_cast<int>(grid->layouts.size()) < needed) AddBalancedRow(*grid);
  grid->BalanceRows();
}

void FitRows::LateUpdate() {
  if (RectOf(Object()).Size().x != fittedWidth) Refit();
}

}  // namespace kit
