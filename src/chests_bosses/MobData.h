#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "engine/core/Tracked.h"
#include "engine/data/Enum.h"
#include "foundation/FEntity.h"
#include "mining/BlockData.h"

class AchievementEntity;
class Archive;
class PickaxeData;
class SeasonEntity;

/// How a mob crosses the screen.
ENUM(MobAnimationType, int32_t, FromSides = 0, FlyBy = 1, DefinedAnimation = 2, AnimationCurve = 3)

/// A creature that wanders over the wall, to be tapped away for a reward.
class MobData : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "MOBS/"; }
  bool GenerateEnumShortcuts() const override { return true; }

  Picture MobIcon;
  bool hasAchievementToCheck = false;
  int32_t amountForAchievement = 0;
  ContentRef<AchievementEntity> achievementEntity;
  bool hasMobChildren = false;
  std::vector<ContentRef<MobData>> mobChildrenData;
  MobAnimationType MobAnimation = MobAnimationType::FromSides;
  bool ShouldFlipBasedOnXOrigination = false;
  /// Seconds a wave lasts.
  float Duration = 8;
  bool disableDeathAtEndOfDuration = false;
  /// Degrees per second.
  float SpinSpeed = 0;
  SoundName HitEffect, DeathEffect;
  bool IsABossMob = false;
  float ScreenYRangePercent = 0;
  int32_t TapHealthPerWave = 1;
  int32_t TotalTapHealth = 1;
  bool ShouldAwardCurrency = false;
  std::vector<BlockIndexQuantityMap> BlockTypeAward;
  bool SummonableByAnything = true;
  bool ShouldRollUniqueDuringEvent = false;
  std::vector<BlockIndexQuantityMap> eventBlockTypeAward;
  int32_t BaseMobWeight = 0;
  bool AvailableDuringEventOnly = false;
  std::vector<ContentRef<SeasonEntity>> seasonEntities;
  std::vector<ContentRef<PickaxeData>> PickaxeDatasWeakAgainst;
  std::vector<ContentRef<MobData>> MobDatasReplaced;

  void Describe(Archive& archive);

  // The named accessors, one for each entry of the tables.
#include "content/MobDataAccessors.inc"
};
