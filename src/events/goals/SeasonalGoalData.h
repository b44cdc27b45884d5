#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chests_bosses/BossData.h"
#include "content/ContentRef.h"
#include "economy/RewardData.h"
#include "engine/core/Color.h"
#include "foundation/ScriptableSingleton.h"
#include "game/Record.h"

class Archive;
class BlockData;
class MissionGoal;
class SeasonEntity;
enum class Stat : int32_t;
enum class Record : int32_t;

/// The authored goals of one season, in its long or its short form: the badge track worked through one goal at a
/// time, the pool its three side missions are drawn from, the badge levels with their lasting bonuses, the look of
/// its screens, what a new run hands out at its start and which bosses come round while it runs.
struct SeasonalGoalData {
  /// One badge level: its picture, names and the bonus it keeps giving once earned.
  struct SeasonalBadgeData {
    /// A fraction: 0.05 is +5 % PPS.
    float PPSPercentBoost = 0;
    bool ShouldHaveStatBoost = false;
    Stat statToBoost{};
    double statBoostAmount = 0;
    Picture badgeIcon;
    std::string nameTerm, descriptionTerm;

    void Describe(Archive& archive);
    std::string GetNameTerm() const { return "EVENT_BADGE/" + nameTerm; }
    std::string GetDescTerm() const { return "EVENT_BADGE/" + descriptionTerm; }
  };

  /// One goal of the track or the pool, and what collecting it grants.
  struct GoalRequirement {
    int32_t difficultyIndex = 0;
    std::string goalId;
    /// Finishing it raises the run's badge level by one.
    bool isBadgeLevel = false;
    /// A side mission drawn from the pool takes any of its goal's difficulties.
    bool allowAllDifficulties = false;
    std::vector<RewardData> rewards;

    void Describe(Archive& archive);
    /// The rewards as they would be granted now: a pickaxe already owned, or abilities all unlocked, become a
    /// supermagical chest, and so does a pickaxe chest once every pickaxe it holds is owned.
    std::vector<RewardData> GetValidRewardData() const;
  };

  ContentRef<SeasonEntity> seasonEntity;
  bool isShortVersionOfEvent = false;
  std::vector<SeasonalBadgeData> badgeLevelData;
  std::vector<GoalRequirement> badgeGoals;
  std::vector<GoalRequirement> eventGoals;
  std::string eventColor = "#4db8ff";
  Picture eventImageIcon, eventBadgeImageIcon;
  std::string individualMissionGoalColorBanner = "#322e4f";
  std::string titleTextLoc;
  /// Bosses in their order while the season runs; the usual rotation stays unless this is set.
  bool hasBossRotation = false;
  std::vector<BossType> bossRotation;
  /// Blocks put into the inventory when a new run of the season begins.
  bool hasStartingCurrencyToGift = false;
  ContentRef<BlockData> blockDataToAward;
  int32_t blockCount = 0;
  /// The block currency its side missions pay, and the record that counts each one paid.
  ContentRef<BlockData> questCurrency;
  Record questRecord = Record::MissionsCompleted;

  void Describe(Archive& archive);
  /// The new run's gift, when the season has one.
  void WhenSeasonalNewActivation() const;
  /// The badge level at `level`, clamped to those there are; none without any.
  const SeasonalBadgeData* GetLevelData(int32_t level) const;
  Color EventColor() const;
  Color BannerColor() const;
  /// Up to `count` side missions of season `season`, drawn without repeats from the pool goals that can be done now.
  std::vector<std::shared_ptr<MissionGoal>> GetRandomEventGoalList(int32_t count, const SeasonEntity* season) const;
  /// The side mission of the pool entry `goalId` (its last entry when several share it); none when it has none.
  std::shared_ptr<MissionGoal> GetEventMissionGoal(const SeasonEntity* season, const std::string& goalId) const;
};

/// Every season's goals.
class SeasonalGoalManagerData : public ScriptableSingleton<SeasonalGoalManagerData> {
 public:
  std::vector<SeasonalGoalData> seasonalGoals;

  void Describe(Archive& archive);
  /// The season's goals in the wanted form, else its first goals; none for a season without goals.
  static const SeasonalGoalData* GetData(const SeasonEntity* season, bool isShortVersionOfEvent);
};
