#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Selectable;

/// Walks the keyboard's selection over the controls of its object and everything below it: Tab moves to the next one
/// in reading order (rows from the top, each from the left), Shift+Tab to the one before, both wrapping around, and
/// Return presses the chosen one as a tap would (a field takes its own Return). Only controls that a tap could reach
/// at their centre now take part, so nothing hidden, covered or scrolled out of view is chosen. Without a selection
/// here, Tab chooses the first.
class TabNavigation : public Component {
 public:
  /// The controls that take part now, in the order Tab walks them.
  std::vector<Selectable*> Reachable() const;

 protected:
  void Update() override;

 private:
  void Step(bool backwards);
  void Submit();
};
