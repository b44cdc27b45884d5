// Chests, for GameData: the queue of those waiting to be opened, and the payout of an opened one.

#include "game/GameData.h"

#include <algorithm>

#include "abilities/Ability.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/chests/ChestMemory.h"
#include "chests_bosses/chests/ui/ChestAnimationNew.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/feature/PickaxeFeatureController.h"
#include "economy/feature/ui/UIPickaxeFeaturePopup.h"
#include "economy/inbox/TunnelmancerInventoryHandler.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/offers/ui/UISpecialofferUpsell.h"
#include "engine/scene/MainThread.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "events/SeasonManager.h"
#include "events/egghunt/UIFestiveEggPopup.h"
#include "game/PPSItem.h"
#include "game/RecordsController.h"
#include "game/items/PPSItemManager.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "pickaxes/PickaxeController.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/achievements/AchievementManagerData.h"
#include "progression/artifacts/ArtifactController.h"
#include "progression/skills/SkillController.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tutorials/TutorialController.h"

void GameData::QueueChest(const ChestEntity& chest) { ChestController::QueuePendingChest(chest); }

int32_t GameData::PendingChestCount() { return ChestController::PendingChestCount(); }

ChestAnimationNew* GameData::OpenNextPendingChest(bool repeatChest) {
  return ChestController::OpenNextPendingChest(repeatChest);
}

void GameData::ProcessChestPendingQueue(Callback<> callback) {
  if (SaveData::Instance().pendingChestIds.empty()) return;
  MainThread::Post([callback] {
    if (!ChestController::IsAlive() || !IsAlive()) return;
    ChestAnimationNew* animation = ChestController::Instance()->CurrentChestAnimation();
    if (!animation) animation = Instance()->OpenNextPendingChest(false);
    if (animation && callback) animation->Callback.push_back(callback);
  });
}

bool GameData::AwardIAPChest(const ChestEntity& chest) {
  // Through the queue, so that a chest bought while another opens waits for it instead of vanishing.
  QueueChest(chest);
  ProcessChestPendingQueue({});
  return true;
}

void GameData::handleChestDrops(const ChestDrops& drops) {
  for (size_t index = 0; index < drops.generatedBlocks.size(); ++index) {
    const BlockData& block = *drops.generatedBlocks[index];
    const int64_t quantity = drops.blockQuantity[index];
    const BlockManagerData* blocks = BlockManagerData::Instance();
    if (blocks && &block == blocks->Runic.Get() && RunicDust::IsAlive()) {
      RunicDust::Instance()->Award(static_cast<int32_t>(quantity), RunicRewardOrigins::VorOre);
    }
    AddBlockToInventory(block, quantity, false, 0, false);
  }
  if (drops.companionPPSItem) {
    PPSItemManager::IncrementItem(*drops.companionPPSItem, std::max(1, drops.companionAmount), false);
  } else if (drops.genSeasonalItem) {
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
  if (drops.chestEntity) {
    if (drops.genPickaxe) {
      PickaxeController::Instance()->UnlockPickaxe(*drops.genPickaxe, true);
      ChestMemory::ResetPickaxeMemForChest(*drops.chestEntity);
    } else {
      ChestMemory::IncrementPickaxeMemForChest(*drops.chestEntity);
    }
  }
  if (drops.runicDrop) RunicDust::Instance()->Award(*drops.runicDrop, RunicRewardOrigins::FreeChest);
  for (size_t index = 0; index < drops.generatedAbilityEntities.size(); ++index) {
    Ability& ability = *drops.generatedAbilityEntities[index];
    ability.SetQuantity(ability.Quantity() + drops.abilityQuantity[index]);
  }
  for (const ChestSeasonalGearDropData* gear : drops.specificSeasonalGearDrops) {
    if (const PPSItem* item = gear->itemEnum.Get()) {
      PPSItemManager::IncrementItem(*item, 1, false);
      SeasonManager::CheckForAchievements();
    }
  }
  if (drops.skillPointsDrop) SkillController::Instance()->AwardPremiumSkillPoints(*drops.skillPointsDrop);
  if (drops.enderPearlDrop) EnderPearls::Instance()->Award(*drops.enderPearlDrop);
  for (const ArtifactData& artifact : drops.generatedArtifacts)
    ArtifactController::Instance()->AddNewArtifact(artifact);
  if (drops.genEggBundleCount > 0) eggBundlesPending += drops.genEggBundleCount;
  for (GiftPicksItem* gift : drops.itemDefinitions) gift->Award(1);
  updatePPS();
  RecordsController::IncrementRecord(Record::ChestsOpened);
  CheckChestAchievements();
  // The count, the slot or queue entry and the payout reach the disk together.
  SaveSystem::Save(false);
}

void GameData::CheckChestAchievements() { ChestController::CheckOpeningAchievements(); }

void GameData::ReturningFromChestAnimation() {
  // Egg bundles the chests held come first; the offers wait for a later chest.
  if (CheckForPendingEggBundlesToShow()) return;
  SaveData& save = SaveData::Instance();
  const int64_t opened = RecordsController::GetIntRecord(Record::ChestsOpened);
  if (opened >= save.specialOfferNextPrompt && !SpecialOfferController::GenericSpecialOfferClaimed()) {
    save.specialOfferNextPrompt = Saturate<int32_t>(opened + opened / 10 + 7);
    UISpecialofferUpsell::ShowOffer();
  } else if (PickaxeFeatureController::FeatureActive() && opened >= save.pickFeatureHighlightNextPrompt) {
    save.pickFeatureHighlightNextPrompt = Saturate<int32_t>(opened + opened / 20 + 4);
    UIPickaxeFeaturePopup::ShowOffer();
  }
}

bool GameData::CheckForPendingEggBundlesToShow() {
  if (eggBundlesPending <= 0) return false;
  --eggBundlesPending;
  if (!UIFestiveEggPopup::CreateFestiveEgg()) return false;
  return true;
}

bool GameData::IsEasterEggLocationEnabled(EasterEggUILocations loc) {
  const bool season =
      EventController::IsAlive() && EventController::Instance()->ACTIVE_SEASON == SeasonEntity::EggHuntSeasonEntity();
  const auto& found = SaveData::Instance().easterUIEggsCollected;
  return season && TutorialController::ShouldOpenNormalChests() && std::ranges::find(found, loc) == found.end();
}
