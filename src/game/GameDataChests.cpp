// Chests, for GameData: its names for the chest queue and the payout, which the chest controller runs, and what
// follows the last opening of a chain.

#include <algorithm>

#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestPayout.h"
#include "economy/feature/PickaxeFeatureController.h"
#include "economy/feature/ui/UIPickaxeFeaturePopup.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/offers/ui/UISpecialofferUpsell.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "events/egghunt/UIFestiveEggPopup.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"

void GameData::QueueChest(const ChestEntity& chest) { ChestController::QueuePendingChest(chest); }

int32_t GameData::PendingChestCount() { return ChestController::PendingChestCount(); }

ChestAnimationNew* GameData::OpenNextPendingChest(bool repeatChest) {
  return ChestController::OpenNextPendingChest(repeatChest);
}

void GameData::ProcessChestPendingQueue(Callback<> callback) { ChestController::ProcessPendingQueue(callback); }

bool GameData::AwardIAPChest(const ChestEntity& chest) {
  // Through the queue, so that a chest bought while another opens waits for it instead of vanishing.
  QueueChest(chest);
  ProcessChestPendingQueue({});
  return true;
}

void GameData::handleChestDrops(const ChestDrops& drops) { ChestPayout::Pay(drops); }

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
