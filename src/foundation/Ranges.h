#pragma once

#include <cstdint>
#include <string>

#include "foundation/IntRange.h"

class Archive;

/// An inclusive range of single-precision numbers that content carries.
struct FloatRange {
  float Min = 0;
  float Max = 0;

  FloatRange() = default;
  FloatRange(float min, float max) : Min(min), Max(max) {}

  bool WithinRange(float val) const { return Min <= val && val <= Max; }
  /// A roll of the shared gameplay randomness from `Min` to `Max`, both included.
  /// Nothing in the game calls it yet.
  float GetRandomWithinRange() const;
  /// "(0.5, 2)".
  /// Nothing in the game calls it yet.
  std::string ToString() const;

  void Describe(Archive& archive);
};
