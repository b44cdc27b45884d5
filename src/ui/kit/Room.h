#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class RectTransform;
struct PlacedGraphic;

namespace kit {

/// The screen rectangle, y up from the bottom left, of a part of a screen canvas.
Rect ScreenRectOf(const RectTransform& rect);
/// The screen rectangle, y up, round what a drawn graphic covers, turned or not.
Rect DrawnRect(const PlacedGraphic& placed);

/// A card that stands on the wall for the player to read as they play (the goal, the quest tracker, the status
/// cards): toasts and bubbles never stand over one while it shows.
class KeptInSight : public Component {
 public:
  /// The screen rectangles, y up, of every such card in sight now.
  static std::vector<Rect> Shown();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<const KeptInSight*> all;
};

/// `box` moved as little as keeps it within the margins of `area` (`margin` from each edge; all in the same units):
/// the rule for every bubble, toast or hint, that stands beside something. A box too wide or too tall for the room
/// between the margins stands in the middle of it that way. It keeps `margin` off each of `apart` too (the cards
/// kept in sight), where a shift within the margins clears it; where none does, it stays where the margins put it.
Rect KeepWithinMargins(Rect box, const Rect& area, float margin, const std::vector<Rect>& apart = {});

}  // namespace kit
