/*
 * Describes a season's goal data to the archive and answers questions about it.
 * SeasonalGoalManagerData::GetData picks the entry for a season, and that entry then draws side
 * missions, looks up badge levels and colours, and hands out the starting gift. Rewards go through
 * GetValidRewardData, which swaps what the player already has for something else. The data is
 * shared and stays unchanged: goals are built as new objects and rewards are returned as copies.
 */
#include "events/goals/SeasonalGoalData.h"

#include <algorithm>
#include <optional>

#include "abilities/AbilityController.h"
#include "abilities/AbilityEntity.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "engine/data/Archive.h"
#include "events/SeasonEntity.h"
#include "events/missions/GoalData.h"
#include "events/missions/MissionGoal.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/Stat.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"

// The quoted names are the keys of the data, so renaming a field must leave its string as it is.
void SeasonalGoalData::SeasonalBadgeData::Describe(Archive& archive) {
  archive("PPSPercentBoost", PPSPercentBoost);
  archive("ShouldHaveStatBoost", ShouldHaveStatBoost);
  archive("statToBoost", statToBoost);
  archive("statBoostAmount", statBoostAmount);
  archive("badgeIcon", badgeIcon);
  archive("nameTerm", nameTerm);
  archive("descriptionTerm", descriptionTerm);
}

void SeasonalGoalData::GoalRequirement::Describe(Archive& archive) {
  archive("difficultyIndex", difficultyIndex);
  archive("goalId", goalId);
  archive("isBadgeLevel", isBadgeLevel);
  archive("allowAllDifficulties", allowAllDifficulties);
  archive("rewards", rewards);
}

namespace {

bool IsPickaxeChest(const RewardData& reward) {
  const ChestManagerData* chests = ChestManagerData::Instance();
  // The null test matters: without it, a reward with no chest would equal a pickaxe chest that is
  // not set.
  return reward.rewardType == RewardType::chest && chests && reward.chestEntityToAward() &&
         reward.chestEntityToAward() == chests->pickaxeChestEntity.Get();
}

}  // namespace

// Gives one reward for each stored one, in the same order. Replacements are made on copies, so the
// stored list can be evaluated again later with a different outcome.
std::vector<RewardData> SeasonalGoalData::GoalRequirement::GetValidRewardData() const {
  std::vector<RewardData> valid;
  for (const RewardData& reward : rewards) {
    std::optional<RewardData> replacement;
    if (reward.rewardType == RewardType::pickaxe) {
      const PickaxeData* pickaxe = FEntityManager::Get<PickaxeData>(reward.pickaxeDataId);
      // A pickaxe already unlocked turns into a chest. An id that finds no pickaxe leaves the
      // reward as it is.
      if (pickaxe && !pickaxe->IsLocked()) {
        replacement = reward;
        replacement->SetRewardToSmallMythicalChest();
      }
    }
    if (reward.rewardType == RewardType::abilityList && !reward.abilityList.empty()) {
      const AbilityEntity* locked = nullptr;
      // Takes the first ability in list order that is still locked: with A unlocked and B and C
      // locked, the reward becomes B. Without an ability controller each one counts as locked, so
      // the first is given.
      for (const AbilityEntity* entity : reward.GetAbilityEntities()) {
        if (!AbilityController::IsAlive() || !AbilityController::Instance()->IsAbilityUnlocked(entity)) {
          locked = entity;
          break;
        }
      }
      replacement = reward;
      if (locked) {
        replacement->SetRewardToAbility(*locked);
      } else {
        replacement->SetRewardToSmallMythicalChest();
      }
    }
    // Comes last because it also has to catch a pickaxe chest that a step above has just put in.
    if (PickaxeController::AllNormalChestPickaxesUnlocked() &&
        (IsPickaxeChest(reward) || (replacement && IsPickaxeChest(*replacement)))) {
      // Starts again from the stored reward, dropping the earlier replacement.
      replacement = reward;
      replacement->SetRewardToChest(ChestSize::supermagical);
    }
    valid.push_back(replacement.value_or(reward));
  }
  return valid;
}

void SeasonalGoalData::Describe(Archive& archive) {
  archive("seasonEntity", seasonEntity);
  archive("isShortVersionOfEvent", isShortVersionOfEvent);
  archive("badgeLevelData", badgeLevelData);
  archive("badgeGoals", badgeGoals);
  archive("eventGoals", eventGoals);
  archive("eventColor", eventColor);
  archive("eventImageIcon", eventImageIcon);
  archive("eventBadgeImageIcon", eventBadgeImageIcon);
  archive("individualMissionGoalColorBanner", individualMissionGoalColorBanner);
  archive("titleTextLoc", titleTextLoc);
  archive("hasBossRotation", hasBossRotation);
  archive("bossRotation", bossRotation);
  archive("hasStartingCurrencyToGift", hasStartingCurrencyToGift);
  archive("blockDataToAward", blockDataToAward);
  archive("blockCount", blockCount);
  archive("questCurrency", questCurrency);
  archive("questRecord", questRecord);
}

// Keeps no note of the gift, so each call adds blockCount blocks again.
void SeasonalGoalData::WhenSeasonalNewActivation() const {
  if (!hasStartingCurrencyToGift) return;
  if (const BlockData* block = blockDataToAward.Get()) GameData::AddBlockToInventory(*block, blockCount, false, 1);
}

// Levels outside the list take the nearest entry: with 5 entries, level 7 gives index 4 and level
// -1 gives index 0. Null only when the list is empty.
const SeasonalGoalData::SeasonalBadgeData* SeasonalGoalData::GetLevelData(int32_t level) const {
  if (badgeLevelData.empty()) return nullptr;
  return &badgeLevelData[static_cast<size_t>(std::clamp(level, 0, static_cast<int32_t>(badgeLevelData.size()) - 1))];
}

// Text that does not parse as a colour gives white.
Color SeasonalGoalData::EventColor() const { return Color::Parse(eventColor).value_or(Color::White); }

Color SeasonalGoalData::BannerColor() const {
  return Color::Parse(individualMissionGoalColorBanner).value_or(Color::White);
}

namespace {

/// Whether a pool goal can be worked on now: one that counts a block of a locked biome, or abilities not yet
/// unlocked, waits.
bool CanBeDone(const SeasonalGoalData::GoalRequirement& entry) {
  const GoalData* data = GoalDataSO::Instance() ? GoalDataSO::Instance()->GetDataForName(entry.goalId) : nullptr;
  // A goal without data, or without custom progress, is not held back.
  if (!data || !data->useCustomProgress) return true;
  const GoalSubject& subject = data->itemLocalization;
  // A block decides alone; abilities are looked at only when the subject has none. A block without
  // a biome is free to use.
  if (const BlockData* block = subject.block.Get()) {
    const BiomeData* biome = block->biomeDataAffinity.Get();
    return !biome || biome->HasBiomeUnlockedBefore();
  }
  const auto unlocked = [](const AbilityEntity* entity) {
    return AbilityController::IsAlive() && AbilityController::Instance()->IsAbilityUnlocked(entity);
  };
  if (const AbilityEntity* ability = subject.ability.Get()) return unlocked(ability);
  // An empty list passes, so a goal that names neither block nor ability can be drawn.
  return std::ranges::all_of(subject.abilities, [&](const auto& each) { return unlocked(each.Get()); });
}

}  // namespace

// Draws without putting back, so no entry comes twice. The result can be shorter than count: with
// 2 workable entries and a count of 3, it holds 2 goals.
std::vector<std::shared_ptr<MissionGoal>> SeasonalGoalData::GetRandomEventGoalList(int32_t count,
                                                                                   const SeasonEntity* season) const {
  std::vector<const GoalRequirement*> left;
  for (const GoalRequirement& entry : eventGoals) {
    if (CanBeDone(entry)) left.push_back(&entry);
  }
  std::vector<std::shared_ptr<MissionGoal>> drawn;
  while (static_cast<int32_t>(drawn.size()) < count && !left.empty()) {
    const auto picked = left.begin() + ResourceManager::rand().Next(0, static_cast<int32_t>(left.size()));
    // Refers to the entry in eventGoals, not to the slot in left, so it stays valid after the
    // erase.
    const GoalRequirement& entry = **picked;
    left.erase(picked);
    int32_t difficulty = entry.difficultyIndex;
    // Draws a difficulty at random; when the goal's data is not found, the entry's own index
    // stands.
    if (entry.allowAllDifficulties) {
      const GoalData* data = GoalDataSO::Instance() ? GoalDataSO::Instance()->GetDataForName(entry.goalId) : nullptr;
      if (data) difficulty = data->GetRandomDifficultyIndex();
    }
    drawn.push_back(std::make_shared<MissionGoal>(entry.goalId, difficulty, MissionGoalSource::EventGoal, season));
  }
  return drawn;
}

// The loop runs to the end, so the last of several entries with the same id wins. Unlike the
// random draw, it uses the entry's own difficulty and does not ask whether the goal can be worked
// on now.
std::shared_ptr<MissionGoal> SeasonalGoalData::GetEventMissionGoal(const SeasonEntity* season,
                                                                   const std::string& goalId) const {
  const GoalRequirement* found = nullptr;
  for (const GoalRequirement& entry : eventGoals) {
    if (entry.goalId == goalId) found = &entry;
  }
  if (!found) return nullptr;
  return std::make_shared<MissionGoal>(found->goalId, found->difficultyIndex, MissionGoalSource::EventGoal, season);
}

void SeasonalGoalManagerData::Describe(Archive& archive) { archive("seasonalGoals", seasonalGoals); }

// Prefers the entry of the asked length and otherwise falls back to the season's first one: asking
// for the short version when only the long one exists gives the long one. Null means no season was
// given or it has no entry. The pointer leads into the manager's own list, so callers must not
// delete it.
const SeasonalGoalData* SeasonalGoalManagerData::GetData(const SeasonEntity* season, bool isShortVersionOfEvent) {
  const SeasonalGoalManagerData* data = season ? Instance() : nullptr;
  if (!data) return nullptr;
  const SeasonalGoalData* first = nullptr;
  for (const SeasonalGoalData& goals : data->seasonalGoals) {
    if (goals.seasonEntity.Get() != season) continue;
    if (goals.isShortVersionOfEvent == isShortVersionOfEvent) return &goals;
    if (!first) first = &goals;
  }
  return first;
}
