#pragma once

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class UIGridLayout;

namespace kit {

/// Keeps a balanced grid as wide as its room: whenever its width changes (the window turns, the menu opens beside the
/// wall), each row takes as many cells as fit, rows are added when more are needed, and the cells are balanced again,
/// so that cells that need exactly two rows split evenly instead of leaving one alone below.
class FitRows : public Component {
 public:
  Ref<UIGridLayout> grid;
  /// The size of every cell; the rows fit their cells by its width.
  Vec2 cellSize{0};
  float spacing = 0;

  /// Takes the cells a row from the width the grid has now and balances the rows again.
  void Refit();
  /// Cells of `cellSize`'s width that fit across `width` with `spacing` between them; at least 1.
  int CellsAcross(float width) const { return CellsAcross(width, cellSize.x, spacing); }
  /// Cells `cellWidth` wide that fit across `width` with `spacing` between them; at least 1. A list that must know a
  /// fitted grid's rows before it is laid out counts them with this.
  static int CellsAcross(float width, float cellWidth, float spacing);

 protected:
  void LateUpdate() override;

 private:
  float fittedWidth = -1;
};

}  // namespace kit
