#pragma once

#include <string>
#include <string_view>

#include "content/ContentRef.h"
#include "engine/core/Tracked.h"
#include "foundation/FEntity.h"

class AchievementEntity;
class Archive;

/// A seasonal event: its code in the schedule, its icon and its items' achievement.
class SeasonEntity : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "EVENTS/"; }
  bool GenerateEnumShortcuts() const override { return true; }

  /// How the schedule names the season, in any letter case.
  std::string serverCode;
  bool hasAchievementForUnlockingAllItems = false;
  ContentRef<AchievementEntity> achievementEntityForUnlockingItems;
  bool onlyCountPPSItemsForAchievement = false;
  Picture seasonIcon;
  TermKey lockedInfoForPickaxe, pickaxeInfoForPickaxeFromChests;

  void Describe(Archive& archive);

  // The named accessors, one for each entry of the tables.
#include "content/SeasonEntityAccessors.inc"
};
