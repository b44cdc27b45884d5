#pragma once

#include <cstdint>
#include <vector>

#include "chests_bosses/BossData.h"
#include "content/ContentRef.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class BlockData;
class SeasonEntity;

/// The authored goals of one season, in its long or its short form: what a new run of the season hands out at its
/// start and which bosses come round while it runs.
struct SeasonalGoalData {
  ContentRef<SeasonEntity> seasonEntity;
  bool isShortVersionOfEvent = false;
  /// Bosses in their order while the season runs; the usual rotation stays unless this is set.
  bool hasBossRotation = false;
  std::vector<BossType> bossRotation;
  /// Blocks put into the inventory when a new run of the season begins.
  bool hasStartingCurrencyToGift = false;
  ContentRef<BlockData> blockDataToAward;
  int32_t blockCount = 0;

  void Describe(Archive& archive);
  /// The new run's gift, when the season has one.
  void WhenSeasonalNewActivation() const;
};

/// Every season's goals.
class SeasonalGoalManagerData : public ScriptableSingleton<SeasonalGoalManagerData> {
 public:
  std::vector<SeasonalGoalData> seasonalGoals;

  void Describe(Archive& archive);
  /// The season's goals in the wanted form, else its first goals; none for a season without goals.
  static const SeasonalGoalData* GetData(const SeasonEntity* season, bool isShortVersionOfEvent);
};
