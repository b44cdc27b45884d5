#pragma once

#include "content/ContentRef.h"

class Archive;

/// A number and the picture that goes with it, such as a threshold of an effect and the icon it shows from there.
struct ValueIcon {
  float value = 0;
  Picture icon;

  void Describe(Archive& archive);
};
