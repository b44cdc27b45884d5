#pragma once

#include "engine/canvas/Layout.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class RectTransform;

namespace kit {

/// On the scrolling part of a column: asks for no more height than its rows fill, and no share of the room to
/// spare, so that what the column holds below the list stands just under its last row while there is room, and stays
/// in sight, the list scrolling, where there is not (a page turned sideways, its button under its card).
class ScrollToContent : public Component, public LayoutSource {
 public:
  /// The rows are measured in the same pass, before the list: its first frame already stands as it will.
  void CalculateLayoutInputVertical() override;
  float PreferredHeight() const override { return asked; }
  float FlexibleHeight() const override { return 0; }
  int LayoutPriority() const override { return 2; }

  /// Shown while the rows are taller than the view the column leaves them, hidden while they all show; the rows make
  /// `sliderRoom` of room for it beside them while it shows.
  Ref<GameObject> overflowSlider;
  float sliderRoom = 0;

 protected:
  /// Rows that grow or shrink later (a text that changes) lay the column out again.
  void LateUpdate() override;

 private:
  const RectTransform* Rows() const;

  float asked = 0;
};

}  // namespace kit
