#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class Label;

namespace kit {

/// Captions that stand side by side as one set, such as a row of choices, keep one text size: the smallest that any
/// of them shrinks to in its box, so that the longer word of the set ("Medium" between "Low" and "High") is not drawn
/// smaller than its neighbours. Given more room again, they all grow back up to the size they were built with.
class OneTextSize : public Component {
 public:
  /// Takes a caption into the set, once; only one that sizes itself to its box takes part.
  void Add(Label& caption);
  /// For figures that change as they are watched, such as a price that follows a countdown: the set keeps the
  /// smallest size it has taken while the parts they stand in (their buttons) and the screen's scale stay as they
  /// were, rather than grow with each shorter value ("798 K" after "798.3 K") and shrink again with the next.
  void KeepSteady() {
    steady = true;
    measured.clear();
  }

 protected:
  void LateUpdate() override;

 private:
  /// What the sizes are worked out from, for one caption in sight: the size of the part it stands in and its scale,
  /// and, with texts, its text, box and size.
  struct Measure {
    std::string text;
    Vec2 box{0};
    float maxSize = 0;
    Vec2 room{0};
    float scale = 0;
  };
  /// The measures of the captions in sight, in order; `withTexts` adds their texts, boxes and sizes.
  std::vector<Measure> Measures(bool withTexts = true) const;
  /// Whether `Measures(withTexts)` would give `known`: asked every frame, so that it makes nothing.
  bool Still(const std::vector<Measure>& known, bool withTexts = true) const;

  struct Member {
    Ref<Label> caption;
    /// The largest size it was built to take.
    float builtMax = 0;
  };
  std::vector<Member> members;
  /// What the sizes were worked out from last: the captions' texts, boxes, scales and sizes.
  std::vector<Measure> measured;
  bool steady = false;
  /// Kept steady, the size the set has come to, and the parts' sizes and scales it holds for.
  float kept = 0;
  std::vector<Measure> keptFor;
};

}  // namespace kit
