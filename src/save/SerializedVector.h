#pragma once

#include "engine/data/Archive.h"

/// Three floats saved as an object {x, y, z}, such as a scroll position.
struct SerializedVector {
  float x = 0;
  float y = 0;
  float z = 0;

  void Describe(Archive& archive) {
    archive("x", x);
    archive("y", y);
    archive("z", z);
  }
};
