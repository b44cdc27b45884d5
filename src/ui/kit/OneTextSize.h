#pragma once

#include <string>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class Label;

namespace kit {

/// Captions that stand side by side as one set, such as a row of choices, keep one text size: the smallest that any
/// of them shrinks to in its box, so that the longer word of the set ("Medium" between "Low" and "High") is not drawn
/// smaller than its neighbours. Given more room again, they all grow back up to the size they were built with.
class OneTextSize : public Component {
 public:
  /// Takes a caption into the set; only one that sizes itself to its box takes part.
  void Add(Label& caption);

 protected:
  void LateUpdate() override;

 private:
  std::string Key() const;

  struct Member {
    Ref<Label> caption;
    /// The largest size it was built to take.
    float builtMax = 0;
  };
  std::vector<Member> members;
  /// What the sizes were worked out from last: the captions' texts, boxes, scales and sizes.
  std::string measured;
};

}  // namespace kit
