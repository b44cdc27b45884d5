#pragma once

#include <cstdint>

/// The parts of the last PPS computation, for the statistics screens. Sums are picks per second; percentages are
/// fractions (0.25 for 25 %).
struct PPSBreakdown {
  /// Each sum after its own percentage stat.
  double Armor = 0;
  double Weapons = 0;
  double BiomeItems = 0;
  double MythicalItems = 0;
  double Companions = 0;
  double SeasonalItems = 0;
  double BossItems = 0;
  /// The seven sums together.
  double BasePPS = 0;
  /// Before the temporary boost.
  double RawPPS = 0;
  /// In force, temporary boost included.
  double CurrentPPS = 0;

  /// The percent items that are not ascension items.
  float ItemPercent = 0;
  float BadgePercent = 0;
  float TreasurePercent = 0;
  float OverallStatPercent = 0;
  float AscensionPercent = 0;
  /// The multiplier stat itself, not divided by 100.
  float OverallMultiplier = 0;
  float TemporaryPercent = 0;
};
