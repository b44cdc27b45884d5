#pragma once

#include <optional>

#include "engine/scene/Component.h"

namespace kit {

/// On the scrolling part of a list made by `Stack::Scroll`: when its rows go, come or change height while the
/// player is not dragging it (a reward collected from a row part way down), the list comes to rest on whole rows
/// once it has settled, rather than stay where the old rows left it with the top row cut. The line at the view's top
/// edge (the deepest line of a column that holds the edge) is shown whole, or given up for the next where less than
/// half of it showed. A list scrolled by the player alone is left where the player left it.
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
