#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

class SkillEntity;

/// The skill trees. Skill points are bought with picks, at a price that climbs with every point, or granted by
/// purchases; skills of the five trees cost points, ascension skills cost ascension crystals. A skill's level lives in
/// its save record. Main thread only.
class SkillController : public SingletonBehaviour<SkillController> {
 public:
  /// Raised with the skill whose level changed, then once its effects were applied.
  static inline Event<const SkillEntity&> SkillLevelChanged;
  static inline Event<const SkillEntity&> SkillLevelChangedComplete;
  /// Raised after the unspent skill points changed.
  static inline Event<> SkillPointsChanged;

  /// Sets the stats of every saved skill again; the start of the game calls it before the time away is paid.
  void InitSkillControllerData();
  /// Sets each stat of `skill` to its value at the saved level, under the skill's id.
  static void ApplySkillStats(const SkillEntity& skill, bool updatePPS);

  static bool IsSkillUnlocked(const SkillEntity& skill);

  /// Picks that the next skill point costs; it climbs with the points bought so far.
  static double NextSkillPointCost();
  /// The picks price of the point after `pointsEarned` points.
  static double SkillPointCost(int32_t pointsEarned);
  /// Points that are neither spent nor lost.
  static int32_t AvailableSkillPoints();
  /// Spends the picks for one point. False, with nothing spent, when the picks held are short.
  bool BuySkillPoint();
  /// Points bought with real money; negative counts give nothing.
  void AwardPremiumSkillPoints(int32_t count);

  /// Whether `skill` can take another level now: not maxed, its prerequisites unlocked and its price affordable.
  static bool CanBuySkill(const SkillEntity& skill);
  /// Pays and raises the skill's level by one. False, with nothing paid, when `CanBuySkill` is false.
  bool BuySkill(const SkillEntity& skill);
};
