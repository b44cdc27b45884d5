/*
 * Sells blocks for picks from a limited stock and refills that stock by waiting, for picks or for
 * runic dust. Prices grow from income sums: TotalAccumulatedPPSForBiome adds up a biome's items,
 * and TotalPPSForPrestige does so for the biome a prestige requires. BuyBlock draws down the saved
 * stock and closes the store when it runs out, which stamps the time that the timed refill and
 * both reset prices count from. The ways to refill all end in ResetPickStore.
 */
#include "activities/picksync/PickSyncController.h"

#include <algorithm>
#include <cmath>

#include "activities/ActivitySaveData.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/store/ui/UISpendRunicPopup.h"
#include "engine/core/Clock.h"
#include "engine/host/Application.h"
#include "foundation/FEntityManager.h"
#include "foundation/QuorvelTime.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "presentation/audio/AudioManager.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"

namespace {

const GameBalance& Balance() { return GameBalance::gameBalance(); }

/// Items of a biome that only an upgraded biome sells count only once it is upgraded.
bool CountsForBiome(const PPSItem& item) {
  // An item without a price block counts regardless of upgrades; one priced in an upgraded block
  // whose biome does not resolve is left out.
  const BlockData* price = item.blockDataCost.Get();
  if (!price || !price->isUpgradedBiomeBlock) return true;
  const BiomeData* biome = item.biomeData.Get();
  return biome && biome->IsUpgraded();
}

/// The biomes in unlock order; none while the content is not there, as in a game without its tables.
const std::vector<ContentRef<BiomeData>>& BiomesInOrder() {
  static const std::vector<ContentRef<BiomeData>> none;
  const auto* data = BiomeManagerData::Instance();
  return data ? data->biomeDataCollection : none;
}

int32_t SavedLevel(const PPSItem& item) {
  // Looks the item up without adding a record, so pricing leaves the save as it was.
  const auto& owned = SaveData::Instance().ppsItems;
  const auto found = owned.find(item.id);
  return found == owned.end() ? 0 : found->second.level;
}

}  // namespace

PickSyncSaveData& PickSyncController::pickSyncSaveData() const {
  auto& record = SaveData::Instance().pickSyncSaveData;
  // The record is made on first access, so callers can use the reference without a check.
  if (!record) record = std::make_unique<PickSyncSaveData>();
  return *record;
}

int64_t PickSyncController::Now() { return QuorvelTime::ToUnixTime(Clock::UnbiasedUtc()); }

double PickSyncController::BuyableBlocks() {
  switch (s_spendRate) {
    case PickSpendRate::Single:
      return 1;
    case PickSpendRate::Five:
      return 5;
    case PickSpendRate::TwentyFive:
      return 25;
    default: {
      // Takes the smallest of 25, the whole blocks left and what the picks can pay for. With 12
      // left, a cost of 100 and 750 picks that is 7. With 30 picks it would be 0 and is raised to
      // 1, which BuyBlock then refuses as too dear.
      double most = std::min(25.0, std::floor(pickSyncSaveData().pickSinkBlocksLeft));
      const double cost = GetBlockCost();
      if (cost > 0 && GameData::IsAlive())
        most = std::min(most, std::floor(GameData::Instance()->currentPicks() / cost));
      return std::max(1.0, most);
    }
  }
}

double PickSyncController::GetBlockCost() {
  const Biome* here = BiomeController::CurrentBiome();
  if (!here || !here->biomeLocation) return Balance().tutPickCountBuyBlock;
  return GetBlockCost(*here->biomeLocation, PrestigeController::Level());
}

double PickSyncController::GetBlockCost(const BiomeData& biome, int32_t prestigeLevel) {
  // The first biome before any prestige has a fixed price; elsewhere the price follows the two
  // income sums.
  if (prestigeLevel == 0 && &biome == BiomeManagerData::Instance()->plainsBiome.Get()) {
    return Balance().tutPickCountBuyBlock;
  }
  return (TotalPPSForPrestige(prestigeLevel) + TotalAccumulatedPPSForBiome(biome)) * COST_MULT_A /
         (COST_DIVISOR * PRESTIGE_SCALING_FACTOR);
}

int32_t PickSyncController::GetPickSinkBlocksForChest() const {
  const Biome* here = BiomeController::CurrentBiome();
  // A null location makes the cast give null, so it simply does not count as plains.
  const bool plains = here && dynamic_cast<const PlainBiomeData*>(here->biomeLocation);
  const TutorialManagerData* tutorials = TutorialManagerData::Instance();
  const bool tutorial = tutorials && TutorialController::IsTutorialEnabled(tutorials->FTE6_pickstore.Get());
  if (plains && PrestigeController::Level() == 0 && tutorial) return Balance().tutBlocksRequiredForChest;
  return Balance().pickSyncBlocksPerChest;
}

bool PickSyncController::BuyBlock(const BlockData& block) {
  // Read once before spending, because the count can depend on the current picks.
  const double n = BuyableBlocks();
  const double cost = GetBlockCost() * n;
  PickSyncSaveData& save = pickSyncSaveData();
  GameData& game = *GameData::Instance();
  // A fixed rate is not cut down to the stock: five blocks with three left are refused, and
  // nothing has changed by then.
  if (game.currentPicks() < cost || n > save.pickSinkBlocksLeft) return false;
  game.SpendPicks(cost);
  GameData::AddBlockToInventory(block, static_cast<int64_t>(n), false);
  const Biome* here = BiomeController::CurrentBiome();
  if (here && here->biomeLocation == BiomeController::TopBiomeUnlocked()) {
    // Purchases in the highest unlocked biome also fill the chest progress, which stops at the
    // target: 18 plus 5 with a target of 20 gives 20.
    const float filled = static_cast<float>(n) + static_cast<float>(save.pickSyncPicks);
    save.pickSyncPicks = std::clamp(filled, 0.0f, static_cast<float>(GetPickSinkBlocksForChest()));
  }
  // Listeners run before the stock is reduced, so they still see the old number of blocks left.
  OnBlockBuyEvent();
  save.pickSinkBlocksLeft -= n;
  if (save.pickSinkBlocksLeft <= 0) ClosePickStore();
  return true;
}

void PickSyncController::ClosePickStore() {
  m_pickStoreClosed = true;
  pickSyncSaveData().pickSinkLastBlockEmpty = Now();
  OnPickStoreClosed();
}

void PickSyncController::UpdateController() {
  const PickSyncSaveData& save = pickSyncSaveData();
  // Derives the flag from the saved stock, so a store that was emptied before a load counts as
  // closed again.
  if (save.pickSinkBlocksLeft <= 0) m_pickStoreClosed = true;
  // Without the test for a stamp above 0, an unset time would look like a very long wait and
  // refill the store at once.
  if (m_pickStoreClosed && save.pickSinkLastBlockEmpty > 0 &&
      Now() - save.pickSinkLastBlockEmpty >= Balance().pickSinkRefillTime) {
    ResetPickStore(false);
  }
}

void PickSyncController::ResetPickStore(bool fromButton) {
  pickSyncSaveData().pickSinkBlocksLeft = Balance().pickSinkBlocksLeft;
  // The old stamp stays in the save; clearing this flag is what stops UpdateController from
  // refilling again.
  m_pickStoreClosed = false;
  OnPickStoreReset(fromButton);
}

double PickSyncController::GetPickResetCost() {
  const PickSyncSaveData& save = pickSyncSaveData();
  const BiomeData* top = BiomeController::TopBiomeUnlocked();
  const double refill = static_cast<double>(Balance().pickSinkRefillTime);
  const double left = static_cast<double>(save.pickSinkLastBlockEmpty) + refill - static_cast<double>(Now());
  // The full price shrinks in proportion to the time left: 8000 with a quarter of the wait to go
  // gives 2000. Once the wait is over this turns negative, and the minimum of 3600 times picksPS
  // takes over.
  const double falling = top ? GetPickResetCost(*top, PrestigeController::Level()) * left / refill : 0;
  return std::max(GameData::Instance()->picksPS * 3600, falling);
}

double PickSyncController::GetPickResetCost(const BiomeData& biome, int32_t prestigeLevel) {
  return (TotalPPSForPrestige(prestigeLevel) + TotalAccumulatedPPSForBiome(biome)) * COST_MULT_A /
         (RESET_COST_DIVISOR * PRESTIGE_SCALING_FACTOR);
}

bool PickSyncController::ResetWithPicks() {
  GameData& game = *GameData::Instance();
  if (game.currentPicks() < GetPickResetCost()) return false;
  game.SpendPicks(GetPickResetCost());
  ResetPickStore(true);
  return true;
}

int32_t PickSyncController::FreeRefillsLeft() const {
  // The balance holds the allowance and the save the number used; the result stays at 0 if more
  // were used than are now allowed.
  return std::max(0, Balance().pickSinkFreeRefills - pickSyncSaveData().pickSinkFreeRefills);
}

int32_t PickSyncController::GetRunicResetCost() const {
  const PickSyncSaveData& save = pickSyncSaveData();
  if (save.pickSinkFreeRefills < Balance().pickSinkFreeRefills) return 0;
  const auto left = static_cast<float>(save.pickSinkLastBlockEmpty + Balance().pickSinkRefillTime - Now());
  const float perDust = left / 1440;
  // With 14400 left the price is 10, with 700 it rounds to 0 and is raised to 1, both subject to
  // the upper limit. The minimum of 1 matters because ResetWithRunic takes 0 to mean a free
  // refill.
  return std::clamp(static_cast<int32_t>(std::nearbyint(perDust)), 1, MAX_RUNIC_COST);
}

void PickSyncController::ResetWithRunic() {
  const int32_t cost = GetRunicResetCost();
  if (cost == 0) {
    ++pickSyncSaveData().pickSinkFreeRefills;
    ResetPickStore(true);
    return;
  }
  if (!RunicDust::IsAlive() || RunicDust::Instance()->GetCount() < cost) {
    // More runic dust can only be bought online; offline the tap just fails.
    if (Application::IsOffline()) {
      AudioManager::Play(AudioLabel::GenericError, 0);
    } else {
      UISpendRunicPopup::CreateBuyMorePopup(cost, false);
    }
    return;
  }
  UISpendRunicPopup::CreateModal(
      "UI_POPUP/SPENDRUNIC_RESET_PICK_STORE_TITLE", "UI_POPUP/SPENDRUNIC_RESET_PICK_STORE_BODY", cost,
      Callback<>(*this, [this] { ResetPickStore(true); }), "pickStoreReset", "", true, false);
}

double PickSyncController::TotalPPSForPrestige(int32_t prestigeLevel) {
  if (prestigeLevel == 0) return 0;
  const auto cached = PrestigePPSDict.find(prestigeLevel);
  if (cached != PrestigePPSDict.end()) return cached->second;
  const BiomeData* biome = BiomeController::GetPrestigeRequirement(prestigeLevel);
  const double sum = biome ? TotalAccumulatedPPSForBiome(*biome) : 0;
  // The sum is kept per prestige level, also when it is 0 for want of a required biome, and later
  // calls return the entry found without adding up again.
  PrestigePPSDict[prestigeLevel] = sum;
  return sum;
}

const PickSyncController::BiomeItems& PickSyncController::ItemsFor(const BiomeData& biome) {
  // The sum is asked for on every broken block; which items it reads changes only with the content.
  if (const uint64_t content = internal::Generation(); content != biomeItemsContent) {
    biomeItems.clear();
    biomeItemsContent = content;
  }
  if (const auto kept = biomeItems.find(&biome); kept != biomeItems.end()) return kept->second;
  BiomeItems items;
  for (const auto& chainRef : PPSEquipmentManagerData::Instance()->ppsEquipmentDataCollection) {
    const PPSEquipmentData* chain = chainRef.Get();
    if (!chain) continue;
    for (const auto& itemRef : chain->ppsEquipments) {
      const PPSItem* item = itemRef.Get();
      // Gear is taken from this biome alone, whereas the loop below gathers block-priced items
      // from the first biome up to this one. Saved levels and biome upgrades are left out of the
      // cached lists because they change during play.
      if (item && item->biomeData.Get() == &biome) items.gear.push_back(item);
    }
  }
  for (const auto& biomeRef : BiomesInOrder()) {
    const BiomeData* each = biomeRef.Get();
    if (!each) continue;
    for (const auto& itemRef : PPSItemManagerData::Instance()->biomeItems) {
      const PPSItem* item = itemRef.Get();
      if (item && item->biomeData.Get() == each && item->isNormalBlockBasedItem) items.blockPriced.push_back(item);
    }
    // Breaking after the inner loop keeps this biome's own items in; a biome missing from the
    // order would gather those of all biomes.
    if (each == &biome) break;
  }
  return biomeItems.emplace(&biome, std::move(items)).first->second;
}

double PickSyncController::TotalAccumulatedPPSForBiome(const BiomeData& biome) {
  const BiomeItems& items = ItemsFor(biome);
  double sum = 0;
  for (const PPSItem* item : items.gear) {
    if (!CountsForBiome(*item)) continue;
    const int32_t level = SavedLevel(*item);
    // Gear counts at its saved level and adds nothing when unowned.
    if (level > 0) sum += item->GetPPSItemValueForLevel(level);
  }
  for (const PPSItem* item : items.blockPriced) {
    // Block-priced items count at level 1 whether owned or not. Gear worth 40 at its level plus
    // two such items worth 5 and 7 gives 52.
    if (CountsForBiome(*item)) sum += item->GetPPSItemValueForLevel(1);
  }
  return sum;
}
