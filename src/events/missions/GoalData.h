#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentRef.h"
#include "foundation/Localizer.h"
#include "foundation/ScriptableSingleton.h"

class AbilityEntity;
class Archive;
class BiomeData;
class BlockData;
class ChestEntity;
class SeasonEntity;
enum class Record : int32_t;

/// What a goal counts itself instead of a record.
ENUM(GoalType, int32_t, BlockBreak, BlockCollect, FurnaceCrafts, BiomeTimedUnlocked, SpecificChestsOpened,
     EventChestsOpened, UIEggsHidden, CollectionOfAbilities, EventMobsDefeated, ScrollCollects)

/// One difficulty of a goal: how far it goes and what an event's side mission pays for it.
struct GoalDifficultyData {
  int32_t _difficultyLevel = 0;
  int32_t _amountRequired = 5;
  int32_t _rewardAmount = 5;
  std::string _rewardType;

  double amountRequired() const { return _amountRequired; }
  double rewardAmount() const { return _rewardAmount; }
  void Describe(Archive& archive);
};

/// The thing a goal is about, written in content as ids: a block, an ability or several, a biome, a chest or a season.
struct GoalSubject {
  ContentRef<BlockData> block;
  ContentRef<AbilityEntity> ability;
  std::vector<ContentRef<AbilityEntity>> abilities;
  ContentRef<BiomeData> biome;
  ContentRef<ChestEntity> chest;
  ContentRef<SeasonEntity> season;

  void Describe(Archive& archive);
  /// The subject as the localiser names it.
  ItemLocalization Localization() const;
};

/// One goal definition: the record whose changes drive it, or the count of its subject, and its difficulties.
class GoalData {
 public:
  std::string goalId;
  GoalType goalType = GoalType::BlockBreak;
  GoalSubject itemLocalization;
  float _weight = 1;
  /// Never drawn as a repeatable goal.
  bool _appearOnce = false;
  Record _recordType{};
  std::string _localizationKey;
  std::vector<GoalDifficultyData> goalVariations;
  /// Counts the growth from where it stood when the goal was made, up to the target; otherwise shows the value itself.
  bool progressShouldAccumulate = true;
  /// Reads the count of `goalType` over its subject rather than the record.
  bool useCustomProgress = false;

  void Describe(Archive& archive);

  /// Its id: `goalId`, or the name of its record when that is empty.
  std::string goalTypeName() const;
  Record recordType() const { return _recordType; }
  float goalWeight() const { return _weight; }
  bool appearOnce() const { return _appearOnce; }
  std::string titleLocKey() const { return "GOALS/TITLE_" + _localizationKey; }
  std::string descLocKey() const { return "GOALS/DESC_" + _localizationKey; }
  std::string progressLocKey() const { return "GOALS/COUNT_" + _localizationKey; }
  int32_t minDifficulty() const { return 0; }
  int32_t maxDifficulty() const { return static_cast<int32_t>(goalVariations.size()) - 1; }

  /// The difficulty at `level`, clamped to those there are; none without any.
  const GoalDifficultyData* GetDifficultyData(int32_t level) const;
  int32_t GetRandomDifficultyIndex() const;
  /// The count of its subject; 0 when the subject is not the kind `goalType` counts.
  double GetCustomProgress() const;
  /// The subject's name, for the "ITEM" of the goal's title.
  std::string ItemName() const;
  /// A record's value as goals read it: its double, or its integer when the double is 0.
  static double RecordValue(Record record);
};

class MissionGoal;

/// One goal of a preset set: the goal named by `targetGoalId`, or else the one named after its record.
struct PresetGoalEntry {
  int32_t _difficultyIndex = 0;
  Record _recordHolder{};
  std::string targetGoalId;

  std::string enumID() const;
  void Describe(Archive& archive);
};

struct SerializedGoalSet {
  std::vector<PresetGoalEntry> entries;

  void Describe(Archive& archive);
};

/// Every goal definition, by id.
class GoalDataSO : public ScriptableSingleton<GoalDataSO> {
 public:
  std::vector<GoalData> goalData;
  std::vector<SerializedGoalSet> presetGoals;

  void Describe(Archive& archive);

  /// The definition with that id; logs and gives none when there is none.
  const GoalData* GetDataForName(const std::string& id) const;
  /// The definitions that may come round again, in registry order.
  std::vector<const GoalData*> GetRepeatableGoals() const;
  size_t numPresets() const { return presetGoals.size(); }
  /// New goals without an event, one for each entry of preset set `index`; none past the last set.
  /// Nothing in the game calls it yet.
  std::optional<std::vector<std::shared_ptr<MissionGoal>>> GetPresetGoals(size_t index) const;
  /// Changes whenever any set of definitions is indexed anew, so that what was looked up in an older index is known
  /// to be stale.
  static uint64_t IndexVersion() { return indexVersion; }

 protected:
  void OnInit() override;

 private:
  std::map<std::string, const GoalData*, std::less<>> byId;
  static inline uint64_t indexVersion = 0;
};
