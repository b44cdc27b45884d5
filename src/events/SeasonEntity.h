#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "engine/core/Tracked.h"
#include "events/EventSaveData.h"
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
  /// The season's number in old saves, when it had one.
  bool hasEnumForCompability = false;
  SpecialEvent eventEnum = SpecialEvent::None;
  /// The screen of the season's side activity, opened from its event screen while it runs; empty for none.
  std::string activityScreen;
  /// The caption of the button that opens it.
  TermKey activityButtonTerm;

  void Describe(Archive& archive);
  /// The season's counters in the save; made when missing and `createIfNotFound`, else none.
  SeasonSaveData* GetSeasonSaveData(bool createIfNotFound) const;

  // The named accessors, one for each entry of the tables.
#include "content/SeasonEntityAccessors.inc"
};

/// The seasons in content order, and the lookups that the schedule and old saves need.
namespace SeasonManagerData {
const std::vector<const SeasonEntity*>& seasonEntities();
/// The first season whose server code matches `serverCode` in any letter case; none when no code does.
const SeasonEntity* GetSeasonEntityForServerCode(std::string_view serverCode);
/// The first season that had this number in old saves.
const SeasonEntity* GetSeasonEntityForOldEnum(SpecialEvent value);
}  // namespace SeasonManagerData
