/*
 * Turns block breaks into found chests. `Awake` sets the goal and subscribes to the wall's break
 * event; the handler drops breaks that do not count, raises the saved progress, and at the goal
 * moves a chest from `ChestController`'s order into a slot. The goal lives in memory and is worked
 * out again after a find, while the progress is in the save.
 */
#include "chests_bosses/chests/ChestDiscoverController.h"

#include <algorithm>
#include <cmath>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "game/GameBalance.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"

void ChestDiscoverController::Awake() {
  SingletonBehaviour::Awake();
  UpdateWallGoal();
  if (BlockLevelManager::IsAlive()) {
    BlockLevelManager::Instance()->OnBlockBreak +=
        {this, &ChestDiscoverController::BlockLevelManager_instance_OnBlockBreak};
  }
}

int32_t ChestDiscoverController::wallBrokenProgress() { return SaveData::Instance().chestDiscoverProgress; }

void ChestDiscoverController::SetWallBrokenProgress(int32_t value) {
  SaveData::Instance().chestDiscoverProgress = value;
}

void ChestDiscoverController::UpdateWallGoal() {
  if (TempWallGoalSet) return;
  required = GameBalance::gameBalance().chestDiscoveryBlockCounter;
  const float find = StatController::Get(Stat::ChestFindCount);
  // A stat of 150.7 takes 150 off the goal; 950 off a goal of 1,000 is held at 100.
  if (find > 0) required = std::max(100, required - static_cast<int32_t>(std::floor(find)));
}

void ChestDiscoverController::SetTempWallGoal(int32_t wallGoal) {
  required = wallGoal;
  TempWallGoalSet = true;
}

void ChestDiscoverController::BlockLevelManager_instance_OnBlockBreak(const BlockData*) {
  if (!TutorialController::ChestDiscoveryEnabled()) return;
  if (const Biome* current = BiomeController::CurrentBiome(); current && current->biomeLocation) {
    const BiomeData& biome = *current->biomeLocation;
    if (&biome != BiomeController::TopBiomeUnlocked() && !BiomeController::IsBiomeSpecialNonCannon(biome)) {
      OnDiscoverProgressWrongBiome();
      return;
    }
  }
  SetWallBrokenProgress(wallBrokenProgress() + 1);
  ChestController& chests = *ChestController::Instance();
  // A free slot is checked before `DiscoverNextChest`, which uses up a place in the order; the
  // other way round a full bar would lose that chest.
  if (wallBrokenProgress() >= required && chests.CanAddChest()) {
    ChestDiscoveryItem item = chests.DiscoverNextChest();
    // The chest hunt of the tutorials always finds its own chest.
    if (TutorialController::IsTutorialEnabled(TutorialType::FTE4_questchest))
      item.chestEntity = ChestManagerData::Instance()->tutorialChestEntity.Get();
    if (item.chestEntity && chests.TryAddChest(item.chestEntity)) {
      // The surplus is worked out with the old goal, and the flag is cleared before
      // `UpdateWallGoal`, which does nothing while it is set.
      SetWallBrokenProgress(std::max(0, wallBrokenProgress() - required));
      OnChestDiscovered(item);
      TempWallGoalSet = false;
      UpdateWallGoal();
    }
  }
  SetWallBrokenProgress(std::clamp(wallBrokenProgress(), 0, required));
  OnDiscoverProgress();
}
