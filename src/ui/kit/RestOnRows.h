#pragma once

#include <optional>

#include "engine/scene/Component.h"

class RectTransform;

namespace kit {

/// The line of a list's rows that the view's top edge cuts when the list stands `at` canvas units down from its top:
/// its top and bottom in the same units, the deepest line of a column holding the edge. None where the edge falls on
/// a line's top or between lines.
struct CutLine {
  float top = 0, bottom = 0;
};
std::optional<CutLine> LineCutAt(RectTransform& content, float at);

/// On the scrolling part of a list made by `Stack::Scroll`: when its rows go or shrink while the player is not
/// dragging it (missions collected from the foot of the list), the list comes to rest on whole rows once it has
/// settled, rather than stay where the old rows left it with the top row cut. The line at the view's top edge (the
/// deepest line of a column that holds the edge) is shown whole, or given up for the next where less than half of it
/// showed. Rows that grow (a part opened under the player's finger) and a list scrolled by the player alone are left
/// where they are.
class RestOnRows : public Component {
 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  /// The content's height last frame; none before the list has been seen.
  std::optional<float> height;
  /// The rows changed height: the list rests on whole rows as soon as it stands still.
  bool pending = false;
};

}  // namespace kit
