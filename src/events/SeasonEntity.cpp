/*
 * Describes a season's content fields to the archive, finds or makes its counters in the save, and
 * looks seasons up by server code or old number. Both lookups walk the list that seasonEntities()
 * refills from the entity manager, and stop at the first match. The counters stay in the save's
 * map under the season's id, so callers get a pointer to the saved record and not a copy.
 */
#include "events/SeasonEntity.h"

#include <cctype>

#include "engine/data/Archive.h"
#include "foundation/FEntityManager.h"
#include "progression/AchievementEntity.h"
#include "save/SaveData.h"

void SeasonEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("serverCode", serverCode);
  archive("activityScreen", activityScreen);
  archive("activityButtonTerm", activityButtonTerm);
  archive("hasAchievementForUnlockingAllItems", hasAchievementForUnlockingAllItems);
  archive("achievementEntityForUnlockingItems", achievementEntityForUnlockingItems);
  archive("onlyCountPPSItemsForAchievement", onlyCountPPSItemsForAchievement);
  archive("seasonIcon", seasonIcon);
  archive("lockedInfoForPickaxe", lockedInfoForPickaxe);
  archive("pickaxeInfoForPickaxeFromChests", pickaxeInfoForPickaxeFromChests);
  archive("hasEnumForCompability", hasEnumForCompability);
  archive("eventEnum", eventEnum);
}

SeasonSaveData* SeasonEntity::GetSeasonSaveData(bool createIfNotFound) const {
  auto& records = SaveData::Instance().eventSaveDatas;
  if (auto found = records.find(id); found != records.end()) return &found->second;
  if (!createIfNotFound) return nullptr;
  // The index operator inserts a record with both counters at 0.
  SeasonSaveData& made = records[id];
  made.seasonID = id;
  return &made;
}

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // A signed char above 127 would be negative, which tolower does not accept; hence the cast.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

namespace SeasonManagerData {

const std::vector<const SeasonEntity*>& seasonEntities() {
  // One shared list is refilled on each call, so a loop over it must not call this function or the
  // lookups again.
  static std::vector<const SeasonEntity*> seasons;
  seasons.clear();
  if (const auto* all = FEntityManager::GetAllItemsOfType<SeasonEntity>()) {
    for (const FEntity* entity : *all) seasons.push_back(static_cast<const SeasonEntity*>(entity));
  }
  return seasons;
}

const SeasonEntity* GetSeasonEntityForServerCode(std::string_view serverCode) {
  const std::string wanted = Lower(serverCode);
  for (const SeasonEntity* season : seasonEntities()) {
    if (Lower(season->serverCode) == wanted) return season;
  }
  return nullptr;
}

const SeasonEntity* GetSeasonEntityForOldEnum(SpecialEvent value) {
  for (const SeasonEntity* season : seasonEntities()) {
    // The flag is needed because eventEnum starts as None: without it, a search for None would
    // return a season that had no number.
    if (season->hasEnumForCompability && season->eventEnum == value) return season;
  }
  return nullptr;
}

}  // namespace SeasonManagerData
