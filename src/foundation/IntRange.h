#pragma once

#include <cstdint>
#include <string>

class Archive;

/// A range of whole numbers that content carries, such as how many blocks a visitor pays or a band of heat.
struct IntRange {
  int32_t Min = 0;
  int32_t Max = 0;

  IntRange() = default;
  IntRange(int32_t min, int32_t max) : Min(min), Max(max) {}

  bool WithinRange(int32_t val) const { return Min <= val && val <= Max; }
  /// A roll of the shared gameplay randomness from `Min` up to but excluding `Max`: unlike `WithinRange`, the top is
  /// never drawn. Authored ranges rely on this.
  int32_t GetRandomWithinRange() const;
  /// "(2, 5)".
  std::string ToString() const;

  void Describe(Archive& archive);
};
