#pragma once

#include <vector>

#include "engine/canvas/Layout.h"

namespace kit {

/// Lays its active children out as cells of one size, left to right in rows that wrap to its width, each row centred.
class Grid : public Component, public LayoutSource, public LayoutController {
 public:
  Vec2 CellSize() const { return cell; }
  void SetCellSize(Vec2 size);
  float Spacing() const { return spacing; }
  void SetSpacing(float spacing);
  /// How many cells fit across its current width; at least 1.
  int Columns() const;

  void CalculateLayoutInputHorizontal() override;
  float MinWidth() const override { return cell.x; }
  float PreferredWidth() const override;
  float FlexibleWidth() const override { return 1; }
  float MinHeight() const override { return PreferredHeight(); }
  float PreferredHeight() const override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  bool IsGroup() const override { return true; }

 protected:
  void OnEnable() override { Layout::MarkDirty(RectOf(Object())); }

 private:
  Vec2 cell{80};
  float spacing = 10;
  std::vector<RectTransform*> children;
};

}  // namespace kit
