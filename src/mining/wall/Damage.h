#pragma once

#include <string>

#include "engine/core/Event.h"

/// What one hit does: the block damage of a tap and of a swing of the phone, with and without a critical hit, the
/// picks each earns and their labels, and the critical rating. `UpdateCurrentStats` works it all out whenever anything
/// behind it changes, so that a hit only rolls the critical chance and reads.
class Damage {
 public:
  static constexpr double TRUE_SWING_PICK_MULTIPLIER = 2;
  static constexpr double TRUE_SWING_DAM_MULTIPLIER = 1.5;
  static constexpr double CRIT_DAMAGE_DEFAULT_MULTIPLIER = 2;
  static constexpr double CRIT_PICKS_DEFAULT_MULTIPLIER = 2;
  static constexpr double BASE_TAP_PERCENT_VALUE = 0.4;

  /// What the table is worked out from. Percent stats are as the player sees them (10 means 10 %).
  struct Inputs {
    /// The equipped pickaxe's damage, picks multiplier and critical rating.
    double pickaxeDamage = 0;
    int pickMultiplier = 1;
    float pickaxeCritChance = 0;
    bool rainbowPickaxe = false;
    /// Picks per second before any boost.
    double rawPPS = 0;
    float ActiveDamage = 0, CriticalDamage = 0, PicksFromSwingingOrTappingPercent = 0, CritcalPicksPercentAdder = 0;
    float CriticalChance = 0;
  };

  /// One tap's or swing's values.
  struct Hit {
    double blockDam = 0;
    double picks = 0;
    std::string pickString;
    bool critical = false;
  };

  /// A critical tap or swing, before its values are handed back.
  static inline Event<> CriticalHitEvent;

  /// Works the table out from the equipped pickaxe, the stats and the PPS as they are now.
  static void UpdateCurrentStats();
  /// The same, from given inputs.
  static void UpdateCurrentStats(const Inputs& inputs);

  static Hit GetTapHitStats();
  static Hit GetSwingStats();
  /// One critical roll; never critical until the critical-hit skill is unlocked.
  static bool IsCritHit();
  /// The roll itself: critical when `draw` (uniform in [0, 1)) is at most c / (c + 100).
  static bool IsCritical(double critRating, double draw) { return draw <= critRating / (critRating + 100); }
  /// Whole picks, rounded, with no grouping: the labels of the floating numbers.
  static std::string FormatPicks(double picks);

  static inline double currentCritChance = 0;
  static inline double currentBlockDamage = 0;
  static inline double currentBlockDamageCrit = 0;
  static inline double currentBlockDamageTrueSwing = 0;
  static inline double currentBlockDamageTrueSwingCrit = 0;
  static inline double currentPickHit = 1;
  static inline double currentPickHitCrit = 0;
  static inline double currentPickHitFire = 0;
  static inline double currentPickHitFireCrit = 0;
  static inline double currentPickHitSpecial = 0;
  static inline double currentPickHitTrueSwing = 0;
  static inline double currentPickHitTrueSwingCrit = 0;
  static inline std::string pickHitStr = "1", pickHitCritStr = "0", pickHitFireStr = "0", pickHitFireCritStr = "0",
                            pickHitSpecialStr = "0", pickHitTrueSwingStr = "0", pickHitTrueSwingCritStr = "0";

 private:
  static Hit Roll(double normalDamage, double critDamage, double normalPicks, const std::string& normalLabel,
                  double critPicks, const std::string& critLabel);
};
