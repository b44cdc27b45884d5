#pragma once

#include <cstdint>
#include <string>

class Archive;

/// An inclusive range of whole numbers that content carries, such as a drop count.
/// Nothing in the game uses it yet.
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
