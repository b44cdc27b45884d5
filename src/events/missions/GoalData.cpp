/*
 * Reads goal definitions from content, indexes them by id and answers what a goal needs to know:
 * its difficulty, its subject's name and its present count. Counts come either from a record or,
 * for custom progress, straight from the save data and the abilities. The index holds pointers
 * into the list of definitions, so it has to be rebuilt whenever that list changes. Preset sets
 * refer to definitions by the same id rule and are turned into mission goals on request.
 */
#include "events/missions/GoalData.h"

#include <algorithm>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityEntity.h"
#include "chests_bosses/ChestEntity.h"
#include "engine/core/Log.h"
#include "engine/data/Archive.h"
#include "events/SeasonEntity.h"
#include "events/missions/MissionGoal.h"
#include "foundation/ResourceManager.h"
#include "game/Record.h"
#include "game/RecordsController.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "save/SaveData.h"

void GoalDifficultyData::Describe(Archive& archive) {
  archive("_difficultyLevel", _difficultyLevel);
  archive("_amountRequired", _amountRequired);
  archive("_rewardAmount", _rewardAmount);
  archive("_rewardType", _rewardType);
}

void GoalSubject::Describe(Archive& archive) {
  archive("block", block);
  archive("ability", ability);
  archive("abilities", abilities);
  archive("biome", biome);
  archive("chest", chest);
  archive("season", season);
}

// Each flag follows from whether its reference resolves, so a subject left out or not found leaves
// its flag false. Abilities that do not resolve are dropped, and the collection flag needs at
// least one that does.
ItemLocalization GoalSubject::Localization() const {
  ItemLocalization names;
  names.blockData = block.Get();
  names.IsBlock = names.blockData != nullptr;
  names.abilityEntity = ability.Get();
  names.IsAbility = names.abilityEntity != nullptr;
  for (const auto& each : abilities) {
    if (const AbilityEntity* entity = each.Get()) names.abilityEntities.push_back(entity);
  }
  names.IsCollectionOfAbilities = !names.abilityEntities.empty();
  names.biomeData = biome.Get();
  names.IsBiome = names.biomeData != nullptr;
  names.chestEntity = chest.Get();
  names.IsChest = names.chestEntity != nullptr;
  names.seasonEntity = season.Get();
  names.IsEvent = names.seasonEntity != nullptr;
  return names;
}

void GoalData::Describe(Archive& archive) {
  archive("goalId", goalId);
  archive("goalType", goalType);
  archive("itemLocalization", itemLocalization);
  archive("_weight", _weight);
  archive("_appearOnce", _appearOnce);
  archive("_recordType", _recordType);
  archive("_localizationKey", _localizationKey);
  archive("goalVariations", goalVariations);
  archive("progressShouldAccumulate", progressShouldAccumulate);
  archive("useCustomProgress", useCustomProgress);
}

// This is also the key of the index, so two goals on the same record need a `goalId` on at least
// one of them to be told apart.
std::string GoalData::goalTypeName() const { return goalId.empty() ? std::string(EnumName(_recordType)) : goalId; }

// The empty case must leave first, because the highest difficulty would then be -1 and std::clamp
// needs its bounds in order. With three variations, level 7 gives index 2 and level -1 gives index
// 0.
const GoalDifficultyData* GoalData::GetDifficultyData(int32_t level) const {
  if (goalVariations.empty()) return nullptr;
  return &goalVariations[static_cast<size_t>(std::clamp(level, minDifficulty(), maxDifficulty()))];
}

// Without variations the index is 0, for which GetDifficultyData gives null, so callers still have
// to check its result.
int32_t GoalData::GetRandomDifficultyIndex() const {
  return goalVariations.empty() ? 0 : ResourceManager::rand().Next(0, static_cast<int32_t>(goalVariations.size()));
}

// The two values are never added: a double of 2.5 hides an integer of 7, while a double of 0 lets
// the 7 through.
double GoalData::RecordValue(Record record) {
  const double value = RecordsController::GetDoubleRecord(record);
  return value != 0 ? value : RecordsController::GetIntRecord(record);
}

std::string GoalData::ItemName() const { return itemLocalization.Localization().GetItemName(); }

namespace {

// Looks the block up without creating an entry, so asking for progress leaves the save data
// unchanged. Null means no block or nothing saved for it.
const BlockSaveData* BlockRecord(const BlockData* block) {
  if (!block) return nullptr;
  const auto& blocks = SaveData::Instance().blockSaveDatas;
  const auto found = blocks.find(block->id);
  return found == blocks.end() ? nullptr : &found->second;
}

}  // namespace

// Only the subject field that belongs to `goalType` is read; the others are ignored. A subject
// without a save entry counts as 0.
double GoalData::GetCustomProgress() const {
  const GoalSubject& subject = itemLocalization;
  SaveData& save = SaveData::Instance();
  switch (goalType) {
    case GoalType::BlockBreak: {
      const BlockSaveData* record = BlockRecord(subject.block.Get());
      return record ? static_cast<double>(static_cast<int64_t>(record->broken)) : 0;
    }
    // Both types read the same saved total, so a furnace goal also advances with whatever else
    // raises that block's total.
    case GoalType::BlockCollect:
    case GoalType::FurnaceCrafts: {
      const BlockSaveData* record = BlockRecord(subject.block.Get());
      return record ? static_cast<double>(static_cast<int64_t>(record->total)) : 0;
    }
    case GoalType::BiomeTimedUnlocked: {
      const BiomeData* biome = subject.biome.Get();
      if (!biome) return 0;
      const auto found = save.biomeSaveDatas.find(biome->id);
      return found == save.biomeSaveDatas.end() ? 0 : found->second.unlockedAmount;
    }
    case GoalType::SpecificChestsOpened: {
      const ChestEntity* chest = subject.chest.Get();
      if (!chest) return 0;
      const auto found = save.chestSaveDatas.find(chest->id);
      return found == save.chestSaveDatas.end() ? 0 : found->second.amountOpened;
    }
    case GoalType::EventChestsOpened: {
      const SeasonEntity* season = subject.season.Get();
      return season ? season->GetSeasonSaveData(true)->seasonChestsOpened : 0;
    }
    case GoalType::EventMobsDefeated: {
      const SeasonEntity* season = subject.season.Get();
      return season ? season->GetSeasonSaveData(true)->seasonMobsDefeated : 0;
    }
    // Eggs and scrolls need no subject: the size of the saved collection is the count.
    case GoalType::UIEggsHidden:
      return static_cast<double>(save.easterUIEggsCollected.size());
    case GoalType::ScrollCollects:
      return static_cast<double>(save.scrollsFound.size());
    // Sums the usages of the listed abilities, so 12 and 30 give 42. Abilities the controller does
    // not find add nothing, and one listed twice is counted twice.
    case GoalType::CollectionOfAbilities: {
      if (!AbilityController::IsAlive()) return 0;
      double usages = 0;
      for (const auto& each : subject.abilities) {
        if (const Ability* ability = AbilityController::Instance()->GetAbilityForEntity(each.Get())) {
          usages += ability->Usages();
        }
      }
      return usages;
    }
  }
  return 0;
}

// Follows the same rule as GoalData::goalTypeName, so an entry without a target id finds the goal
// that is keyed by its record.
std::string PresetGoalEntry::enumID() const {
  return targetGoalId.empty() ? std::string(EnumName(_recordHolder)) : targetGoalId;
}

void PresetGoalEntry::Describe(Archive& archive) {
  archive("_difficultyIndex", _difficultyIndex);
  archive("_recordHolder", _recordHolder);
  archive("targetGoalId", targetGoalId);
}

void SerializedGoalSet::Describe(Archive& archive) { archive("entries", entries); }

void GoalDataSO::Describe(Archive& archive) {
  archive("goalData", goalData);
  archive("presetGoals", presetGoals);
}

// Clearing is needed when this runs again, since try_emplace would keep the old entries and their
// pointers into the former list. The raised version tells holders of earlier lookups to look
// again.
void GoalDataSO::OnInit() {
  ++indexVersion;
  byId.clear();
  // The first definition of an id wins.
  for (const GoalData& goal : goalData) byId.try_emplace(goal.goalTypeName(), &goal);
}

const GoalData* GoalDataSO::GetDataForName(const std::string& id) const {
  const auto found = byId.find(id);
  if (found != byId.end()) return found->second;
  Log::Warning("Did not have data for goal: {}", id);
  return nullptr;
}

// An index past the end gives no value, while an existing set without entries gives an empty list.
// The ids are not looked up here.
std::optional<std::vector<std::shared_ptr<MissionGoal>>> GoalDataSO::GetPresetGoals(size_t index) const {
  if (index >= presetGoals.size()) return std::nullopt;
  std::vector<std::shared_ptr<MissionGoal>> goals;
  const SerializedGoalSet& preset = presetGoals[index];
  for (const PresetGoalEntry& entry : preset.entries) {
    goals.push_back(
        std::make_shared<MissionGoal>(entry.enumID(), entry._difficultyIndex, MissionGoalSource::NoEvent, nullptr));
  }
  return goals;
}

std::vector<const GoalData*> GoalDataSO::GetRepeatableGoals() const {
  std::vector<const GoalData*> goals;
  for (const GoalData& goal : goalData) {
    // The pointer comparison drops later definitions of an id already taken. If the first one
    // appears only once and a second with the same id does not, neither is listed. `at` throws for
    // an id that is not indexed, so OnInit must have run over the present list.
    if (!goal.appearOnce() && byId.at(goal.goalTypeName()) == &goal) goals.push_back(&goal);
  }
  return goals;
}
