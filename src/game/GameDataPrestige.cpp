// The prestige, for GameData: the run put back to its start, and the pearls it pays.

#include "abilities/AbilityController.h"
#include "activities/furnace/FurnaceManager.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Damage.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "tutorials/PickaxeUpgradeTutorial.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/mainGUI.h"

// Puts the run back to its start in a fixed order: running work is cancelled and progress cleared,
// the pearls are paid, and then the starting block, pickaxe and biome are handed out. The steps
// that need a live scene object or a content entry are skipped when it is absent, so the data
// reset goes on without them. The interface returns to its root near the end, and the cooldowns
// are cleared last.
void GameData::ExecutePrestigeDataReset() {
  if (FurnaceManager::IsAlive()) FurnaceManager::Instance()->CancelAllFurnaces();
  PrestigeController::BlockArrayReset();
  if (BiomeController::IsAlive()) BiomeController::Instance()->ResetBiomes();
  AwardEnderPearlsForPrestige(1);
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  const BiomeData* home = biomes ? biomes->plainsBiome.Get() : nullptr;
  if (home) BiomeController::Record(*home);
  PickaxePowerController::ResetProgressionAndPower();
  updatePPS();
  const BlockManagerData* blocks = BlockManagerData::Instance();
  // Has to follow the block reset so that the new run begins with this one oak. It is neither
  // broken nor refunded, so it also counts towards the lifetime blocks.
  if (const BlockData* oak = blocks ? blocks->oak.Get() : nullptr) AddBlockToInventory(*oak, 1, false, 1, false);
  // True only for the first prestige before any ascension. The level is compared with 1, so it
  // must already have been raised when this runs.
  if (PrestigeController::Level() == 1 && AscensionController::Level() == 0)
    PickaxeUpgradeTutorial::CreateTutorial(false);
  if (PickaxeController::IsAlive()) PickaxeController::Instance()->OnPrestige();
  if (PickaxeData* wood = PickaxeController::WoodPickaxe())
    PickaxeGO_Controller::setActivePickaxe(*wood, true, true, false);
  // Repeated after the wooden pickaxe is set, since the refresh inside updatePPS ran before that.
  Damage::UpdateCurrentStats();
  if (home) {
    // The home biome is marked unlocked before the switch to it.
    BiomeController::Record(*home).unlocked = true;
    if (BiomeController::IsAlive()) BiomeController::Instance()->SetBiome(*home, false, true, true);
  }
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->BackToRoot();
  if (ResourceManager::mainGUI) ResourceManager::mainGUI->returnToDefaultGUI();
  ResetCooldowns();
}

int32_t GameData::EnderPearlsForPrestige(int32_t prestigeLevelAmount) const {
  return PrestigeController::Instance()->PearlsForLevels(prestigeLevelAmount);
}

void GameData::AwardEnderPearlsForPrestige(int32_t prestigeLevelAmount) {
  EnderPearls::Instance()->Award(EnderPearlsForPrestige(prestigeLevelAmount));
}

void GameData::ResetCooldowns() {
  // A running power is ended first, so that it does not go straight from active to a completed
  // cooldown.
  if (PickaxePowerController::IsActive()) PickaxePowerController::SetState(PowerState::End);
  PickaxePowerController::SetState(PowerState::CooldownComplete);
  // The prestige's pickaxe spin ignores state changes; an emptied cooldown still lets the meter fill once it ends.
  PickaxePowerController::SetCoolDown(0);
  if (AbilityController::IsAlive()) AbilityController::Instance()->RefreshAllCooldowns();
}
