// The balances the player spends, for GameData: picks, blocks, and prices paid in blocks or premium currencies.

#include <algorithm>

#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/items/ItemCost.h"
#include "mining/BlockData.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "progression/ascension/AscensionController.h"
#include "save/SaveData.h"

// Keeps the player's balances in the save and changes them in place, with no copy held in between.
// Gains also feed the lifetime records, and picks the ascension's own count, while refunded blocks
// raise what is held and leave the lifetime block records alone. A price in blocks runs from the
// holdings check through the inventory removal to an analytics event; a premium price leaves that
// path before the removal.
void GameData::EarnPicks(double newPicks) {
  // Also false for NaN.
  if (!(newPicks > 0)) return;
  SaveData& save = SaveData::Instance();
  AscensionController::SetPicksEarnedThisAscension(AscensionController::PicksEarnedThisAscension() + newPicks);
  save.currentPicks += newPicks;
  RecordsController::AddToRecord(Record::LifetimePicks, newPicks);
}

void GameData::SpendPicks(double cost) { SaveData::Instance().currentPicks -= cost; }

double GameData::currentPicks() const { return SaveData::Instance().currentPicks; }

void GameData::SetCurrentPicks(double picks) { SaveData::Instance().currentPicks = picks; }

// A block without a record counts as 0, and asking does not create one.
int64_t GameData::GetInventoryCount(const BlockData& block) {
  const auto& records = SaveData::Instance().blockSaveDatas;
  const auto found = records.find(block.id);
  return found == records.end() ? 0 : static_cast<int64_t>(found->second.amount);
}

void GameData::AddBlockToInventory(const BlockData& block, int64_t numOfBlocks, bool broken,
                                   int64_t rawAmountOfBlocksBroken, bool beingRefunded) {
  const int64_t n = std::max<int64_t>(0, numOfBlocks);
  // Creates the record on the block's first arrival and finds it afterwards, so even an addition
  // of 0 leaves a record behind.
  auto [entry, added] = SaveData::Instance().blockSaveDatas.try_emplace(block.id);
  BlockSaveData& record = entry->second;
  record.id = block.id;
  record.amount = record.amount + n;
  // A refund returns blocks that total has already counted. With 10 held and 10 in total, spending
  // 4 and getting them back ends at 10 and 10, not 10 and 14.
  if (!beingRefunded) record.total = record.total + n;
  if (IsAlive()) Instance()->BlockAddedEvent(block, n);
  if (broken) record.broken = record.broken + rawAmountOfBlocksBroken;
  if (beingRefunded) return;
  RecordsController::AddToRecord(Record::LifetimeBlocks, static_cast<double>(n));
  if (broken)
    RecordsController::AddToRecord(Record::LifetimeBlocksBroken, static_cast<double>(rawAmountOfBlocksBroken));
}

void GameData::RemoveBlockFromInventory(const BlockData& block, int64_t numOfBlocks) {
  auto& records = SaveData::Instance().blockSaveDatas;
  if (const auto found = records.find(block.id); found != records.end()) {
    BlockSaveData& record = found->second;
    // A removal never adds, and takes no more than is held.
    record.amount = std::max<int64_t>(0, static_cast<int64_t>(record.amount) - std::max<int64_t>(0, numOfBlocks));
  }
  // Goes out even when the block had no record or nothing was left to take.
  if (IsAlive()) Instance()->OnBlockSpentEvent();
}

bool GameData::AttemptToSpendCurrency(const ItemCost& iCost, const std::string& sink) {
  if (!iCost.currencyBlockData) return false;
  // Read once, so the check, the removal and the logged spend use the same figure.
  const int32_t price = iCost.cost();
  if (iCost.Holdings() < price) return false;
  // The premium currencies are paid from their own balances, which their blocks' records do not hold.
  if (iCost.IsPremium()) return iCost.AttemptPurchase(sink);
  RemoveBlockFromInventory(*iCost.currencyBlockData, price);
  PlexaAnalyticsEvent::LogBlockCurrencySpend(*iCost.currencyBlockData, sink, price);
  return true;
}
