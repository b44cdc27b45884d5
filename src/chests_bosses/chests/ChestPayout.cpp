/*
 * Turns the rolled contents of one chest into owned rewards, in a single pass over the drops. Each
 * kind of reward goes to its own controller or currency, and the pickaxe streak is reset or moved
 * on according to what was rolled. Totals, the opening record and achievements follow once the
 * rewards are in, and the save comes after them.
 */
#include "chests_bosses/chests/ChestPayout.h"

#include <algorithm>

#include "abilities/Ability.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/chests/ChestMemory.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/inbox/TunnelmancerInventoryHandler.h"
#include "events/SeasonManager.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/RecordsController.h"
#include "game/items/PPSItemManager.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "online/cloudsave/PFCloudSave.h"
#include "pickaxes/PickaxeController.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/artifacts/ArtifactController.h"
#include "progression/skills/SkillController.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "services/backend/Backend.h"

namespace ChestPayout {

// Must run before the opening scene takes its rewards: `TakeNextReward` erases each drop as it
// shows it, and an emptied drop would pay nothing. Needs a live `GameData`, and a `blockQuantity`
// entry for each generated block.
void Pay(const ChestDrops& drops) {
  GameData& game = *GameData::Instance();
  for (size_t index = 0; index < drops.generatedBlocks.size(); ++index) {
    const BlockData& block = *drops.generatedBlocks[index];
    const int64_t quantity = drops.blockQuantity[index];
    const BlockManagerData* blocks = BlockManagerData::Instance();
    // Runic ore pays twice: its quantity as runic dust, and the blocks themselves below. 40 blocks
    // give 40 to the dust award and 40 to the inventory.
    if (blocks && &block == blocks->Runic.Get() && RunicDust::IsAlive()) {
      RunicDust::Instance()->Award(static_cast<int32_t>(quantity), RunicRewardOrigins::VorOre);
    }
    GameData::AddBlockToInventory(block, quantity, false, 0, false);
  }
  if (drops.companionPPSItem) {
    // An amount of 0 or less still pays one companion item.
    PPSItemManager::IncrementItem(*drops.companionPPSItem, std::max(1, drops.companionAmount), false);
  } else if (drops.genSeasonalItem) {
    // Reached only without a companion item: the two share one branch, so a chest pays one or the
    // other.
    PPSItemManager::IncrementItem(*drops.genSeasonalItem, 1, false);
    SeasonManager::CheckForAchievements();
  }
  if (drops.genChestTreasure) {
    PPSItemManager::IncrementItem(*drops.genChestTreasure, 1, false);
    if (AchievementManager::IsAlive())
      AchievementManager::Instance()->CheckChestTreasureAchievement(*drops.genChestTreasure);
  }
  if (drops.genSeasonalTreasure) {
    PPSItemManager::IncrementItem(*drops.genSeasonalTreasure, 1, false);
    SeasonManager::CheckForAchievements();
  }
  // The streak belongs to a chest kind, so both the pickaxe and its counter are handled only when
  // the drops name one.
  if (drops.chestEntity) {
    if (drops.genPickaxe) {
      PickaxeController::Instance()->UnlockPickaxe(*drops.genPickaxe, true);
      ChestMemory::ResetPickaxeMemForChest(*drops.chestEntity);
    } else {
      // A miss for a chest without a counter, or with its pool of pickaxes already empty, changes
      // nothing.
      ChestMemory::IncrementPickaxeMemForChest(*drops.chestEntity);
    }
  }
  if (drops.runicDrop) RunicDust::Instance()->Award(*drops.runicDrop, RunicRewardOrigins::FreeChest);
  for (size_t index = 0; index < drops.generatedAbilityEntities.size(); ++index) {
    Ability& ability = *drops.generatedAbilityEntities[index];
    // `SetQuantity` takes the new total, so the drop is added to what is held: 3 held and 2
    // dropped make 5.
    ability.SetQuantity(ability.Quantity() + drops.abilityQuantity[index]);
  }
  for (const ChestSeasonalGearDropData* gear : drops.specificSeasonalGearDrops) {
    // Gear whose item does not resolve is passed over, and the rest still pay.
    if (const PPSItem* item = gear->itemEnum.Get()) {
      PPSItemManager::IncrementItem(*item, 1, false);
      SeasonManager::CheckForAchievements();
    }
  }
  if (drops.resetPapaDovuzTimer) {
    VororeDropData::canWatchSnowAd = true;
    SaveData::Instance().snowmonVisitTimer = 0;
  }
  if (drops.skillPointsDrop) SkillController::Instance()->AwardPremiumSkillPoints(*drops.skillPointsDrop);
  if (drops.enderPearlDrop) EnderPearls::Instance()->Award(*drops.enderPearlDrop);
  for (const ArtifactData& artifact : drops.generatedArtifacts)
    ArtifactController::Instance()->AddNewArtifact(artifact);
  // Bundles are only added to the pending count here, on top of those still waiting.
  if (drops.genEggBundleCount > 0) game.eggBundlesPending += drops.genEggBundleCount;
  for (GiftPicksItem* gift : drops.itemDefinitions) gift->Award(1);
  // After the rewards above, so that one recomputation covers them all.
  game.updatePPS();
  // Counted before the scene starts, which reads this record to choose its hint: the fourth chest
  // reads 4 and still gets it, the fifth reads 5.
  RecordsController::IncrementRecord(Record::ChestsOpened);
  ChestController::CheckOpeningAchievements();
  // The count, the slot or queue entry and the payout reach the disk together.
  SaveSystem::Save(false);
  // Whatever the chest held is progress worth keeping in the cloud: uploaded now, or with the next save round.
  if (Backend::IsInstalled()) PFCloudSave::AttemptSave(false, false, nullptr);
}

}  // namespace ChestPayout
