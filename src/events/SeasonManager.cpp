/*
 * Checks whether the player owns a season's items and, if so, unlocks that season's achievement.
 * Start hooks Check to item changes and opened chests, and OnDestroy takes the hooks back.
 * OwnsAllItemsOf searches for a counterexample, so the first missing item or pickaxe ends it.
 */
#include "events/SeasonManager.h"

#include <algorithm>

#include "chests_bosses/chests/ChestController.h"
#include "events/SeasonEntity.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "progression/AchievementEntity.h"

namespace {

/// The idle-income items that belong to the season's own store, treasures and boss prizes aside.
bool IsSeasonalItemOf(const PPSItem& item, const SeasonEntity& season) {
  return item.IsSeasonal && item.isSeasonalItem && !item.isSeasonalTreasure && !item.isBossItem &&
         !item.isStorePowerUp && item.seasonEntity.Get() == &season;
}

}  // namespace

void SeasonManager::Start() {
  if (GameData::IsAlive()) {
    // Removing before adding leaves one subscription even when Start runs again.
    GameData::Instance()->PPSChangeEvent -= {this, &SeasonManager::Check};
    GameData::Instance()->PPSChangeEvent += {this, &SeasonManager::Check};
  }
  if (ChestController::IsAlive()) {
    ChestController::Instance()->OnChestOpenEvent -= {this, &SeasonManager::Check};
    ChestController::Instance()->OnChestOpenEvent += {this, &SeasonManager::Check};
  }
  // Items owned before the hooks existed raise no event, so one check runs right away.
  CheckForAchievements();
}

void SeasonManager::Check() { CheckForAchievements(); }

void SeasonManager::OnDestroy() {
  // The other singletons may already be gone at teardown, hence the IsAlive checks.
  if (GameData::IsAlive()) GameData::Instance()->PPSChangeEvent -= {this, &SeasonManager::Check};
  if (ChestController::IsAlive()) {
    ChestController::Instance()->OnChestOpenEvent -= {this, &SeasonManager::Check};
  }
}

bool SeasonManager::OwnsAllItemsOf(const SeasonEntity& season) {
  for (const auto& ref : PPSItemManagerData::Instance()->ppsItemCollection) {
    const PPSItem* item = ref.Get();
    // Level 0 means not owned; a reference that resolves to nothing is skipped.
    if (item && IsSeasonalItemOf(*item, season) && item->GetLevel() == 0) return false;
  }
  // From here on only pickaxes could fail the season, so a season that counts items only is done.
  if (season.onlyCountPPSItemsForAchievement) return true;
  if (const auto* pickaxes = FEntityManager::GetAllItemsOfType<PickaxeData>()) {
    for (const FEntity* entity : *pickaxes) {
      const auto& pickaxe = static_cast<const PickaxeData&>(*entity);
      if (pickaxe.seasonEntity.Get() == &season && PickaxeController::IsLocked(pickaxe)) return false;
    }
  }
  return true;
}

void SeasonManager::CheckForAchievements() {
  for (const SeasonEntity* season : SeasonManagerData::seasonEntities()) {
    if (!season->hasAchievementForUnlockingAllItems) continue;
    const AchievementEntity* achievement = season->achievementEntityForUnlockingItems.Get();
    // IsUnlocked comes before the ownership walk, so a season already rewarded costs no search.
    if (achievement && !achievement->IsUnlocked() && OwnsAllItemsOf(*season)) achievement->Unlock();
  }
}
