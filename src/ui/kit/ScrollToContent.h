#pragma once

#include "engine/canvas/Layout.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class GameObject;
class RectTransform;

namespace kit {

/// Whether rows `wanted` tall run past a view `view` tall, give or take half a unit of rounding.
inline bool RunsPast(float wanted, float view) { return wanted > view + 0.5f; }
/// Shows the slider down a view's edge while its rows run past it, and hides it while they all show: rows cut off at
/// the view's foot could read as whole, and the slider says that they go on. The rows make `room` for it beside them
/// while it shows. Narrower rows are only taller, so a slider once shown stays as long as it is needed. Whether it
/// changed.
bool ShowSliderWhile(bool overflows, GameObject& slider, RectTransform& rows, float room);

/// On the scrolling part of every list: the slider down its edge, shown by `ShowSliderWhile` while the rows run past
/// the view. While rows go on under the view's foot, they fade out into what the list stands on over the last few
/// units (`foot`), so that a line cut by the foot reads as going on below, not as running under what stands there
/// (a page's button).
class OverflowSlider : public Component {
 public:
  Ref<GameObject> slider;
  float room = 0;
  /// The fade over the view's foot, its bands from clear at the top to nearly solid at the foot; none for no fade.
  Ref<GameObject> foot;
  /// Whether rows are hidden under the view's foot (scrolled to the end, none are).
  static bool RowsGoOnBelow(const RectTransform& rows, float view);

 protected:
  void LateUpdate() override;
};

/// On the scrolling part of a column: asks for no more height than its rows fill, and no share of the room to
/// spare, so that what the column holds below the list stands just under its last row while there is room, and stays
/// in sight, the list scrolling, where there is not (a page turned sideways, its button under its card); its
/// `OverflowSlider` then says that the rows go on.
class ScrollToContent : public Component, public LayoutSource {
 public:
  /// The rows are measured in the same pass, before the list: its first frame already stands as it will.
  void CalculateLayoutInputVertical() override;
  float PreferredHeight() const override { return asked; }
  float FlexibleHeight() const override { return 0; }
  int LayoutPriority() const override { return 2; }

 protected:
  /// Rows that grow or shrink later (a text that changes) lay the column out again.
  void LateUpdate() override;

 private:
  const RectTransform* Rows() const;

  float asked = 0;
};

}  // namespace kit
