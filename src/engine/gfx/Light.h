#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

/// The one light of a draw list, with the ambient light that reaches everything.
struct Lighting {
  enum class Kind { None, Directional, Point };

  Kind kind = Kind::Directional;
  /// The way the light travels; directional only.
  Vec3 direction{0, 0, 1};
  /// Point only.
  Vec3 position;
  /// A point light fades to nothing at this distance.
  float range = 10;
  Color color = Color::White;
  float intensity = 1;
  Color ambient{0.2f, 0.2f, 0.2f, 1};
};
