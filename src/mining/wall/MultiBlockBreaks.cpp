// Multi-block breaks, the kill feed and block trackers of the wall.

#include <algorithm>
#include <cmath>

#include "chests_bosses/chests/ChestController.h"
#include "engine/input/Input.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "ui/legacy/InventoryPop.h"

// Only starts the routine on the wall instance, which must exist; the breaks can go on long after
// this call returns.
void BlockLevelManager::BreakBlocks(int32_t quantity, float delay, bool shouldUseBlockKillFeed,
                                    const std::string& blockTag, bool shouldOptimize) {
  const Ref<BlockLevelManager> wall = Instance();
  wall->StartRoutine(wall->breakBlocksWithDelay(quantity, delay, shouldUseBlockKillFeed, blockTag, shouldOptimize));
}

// The tag is taken by value because the routine outlives its caller's string: a reference could
// dangle after the first wait. Small quantities are broken one by one with a delay, large ones
// mostly settled in bulk without any wait.
Routine BlockLevelManager::breakBlocksWithDelay(int32_t quantity, float delay, bool shouldUseBlockKillFeed,
                                                std::string blockTag, bool shouldOptimize) {
  if (shouldUseBlockKillFeed) StartBlockKillFeedTracking(blockTag);
  // With a quantity N above the limit M, N - M blocks are settled by calculation and the last M
  // are really hit on the wall.
  const bool optimised = shouldOptimize && quantity > MaxAnimatedBreaks;
  if (optimised) quantity -= MaxAnimatedBreaks;
  BlockCounts brokenGroups;
  if (!optimised) {
    for (int32_t i = 0; i < quantity; ++i) {
      // The biome is fetched anew on each pass because it may change during the wait. With no
      // block to hit the loop ends early, but the report and the closing of the tracking below
      // still run.
      Biome* biome = BiomeController::CurrentBiome();
      if (!biome || !biome->currentBlock) break;
      const BlockData* data = biome->currentBlock->blockData;
      // Counted before the hit, since afterwards this may no longer be the current block.
      brokenGroups[data] += CalculateBlockAdder(1, false, data);
      BlockLevelHit(-1, false, blockTag, true, false);
      co_await Wait::Seconds(delay);
    }
  } else {
    // From here `brokenGroups` holds only the settled blocks; the wall hits that follow are not
    // added to it.
    SettleByShares(quantity, brokenGroups);
    for (int32_t i = 0; i < MaxAnimatedBreaks; ++i) BlockLevelHit(-1, false, blockTag, true, false);
    TriggerKillFeed(brokenGroups);
    const SaveData& save = SaveData::Instance();
    const bool chestOpening = ChestController::IsAlive() && ChestController::Instance()->IsChestInProgress();
    Biome* biome = BiomeController::CurrentBiome();
    if (biome && !save.audioBlockBreakDisabled && !chestOpening) {
      AudioManager::PlayRepeated(biome->getBlockBreakAudio(), quantity);
      AudioManager::PlayRepeated(biome->getBlockPickUpAudio(), quantity);
    }
    if (save.vibrateEnabled) Input::Vibrate();
  }
  // In the bulk path `quantity` was reduced above, so the settled part is what meets the
  // threshold.
  if (quantity >= MultiBreakReportMin && OnMultiBlockBreak.HasHandlers()) OnMultiBlockBreak(brokenGroups);
  if (shouldUseBlockKillFeed) StopBlockKillFeedTracking(blockTag);
}

// Awards blocks without hitting them: first those already queued, then shares of the current
// biome's roll. `brokenGroups` holds the amounts after `CalculateBlockAdder`, `rawBrokenGroups`
// the plain number of blocks; the inventory is given both.
void BlockLevelManager::SettleByShares(int32_t quantity, BlockCounts& brokenGroups) {
  BlockCounts rawBrokenGroups;
  auto take = [&](std::vector<BlockPtr>& queue) {
    // Blocks leave from the back of the queue. `quantity` is captured by reference, so what the
    // first queue cannot supply passes to the second, and the remainder to the shares below.
    while (!queue.empty() && quantity > 0) {
      const BlockData* data = queue.back()->blockData;
      queue.pop_back();
      brokenGroups[data] += CalculateBlockAdder(1, false, data);
      rawBrokenGroups[data] += 1;
      --quantity;
    }
  };
  take(BlockStack);
  take(BlockTransformations);
  // The rest is shared out by the roll weights of the current biome's enabled blocks, each share cut to a whole.
  Biome* biome = BiomeController::CurrentBiome();
  // Gives the reference below something living to bind to when there is no biome; the loops then
  // do nothing.
  const std::vector<BlockPtr> noRoll;
  const std::vector<BlockPtr>& roll = biome ? biome->GetBlocksToRoll() : noRoll;
  float sum = 0;
  for (const BlockPtr& block : roll) {
    if (!block->isDisabled) sum += static_cast<float>(block->BlockCurrentWeight);
  }
  for (const BlockPtr& block : roll) {
    if (block->isDisabled || sum <= 0) continue;
    // Weights 50, 30 and 20 with 7 blocks left give 3.5, 2.1 and 1.4, cut to 3, 2 and 1, so the
    // shares can add up to less than `quantity`.
    const float share = static_cast<float>(block->BlockCurrentWeight) / sum * static_cast<float>(quantity);
    const auto whole = Saturate<int64_t>(std::trunc(share));
    const int64_t awarded = CalculateBlockAdder(whole, false, block->blockData);
    // A share below one block is cut to 0; if the adder adds nothing to it, the block gets no
    // entry in either table.
    if (awarded < 1) continue;
    brokenGroups[block->blockData] += awarded;
    rawBrokenGroups[block->blockData] += whole;
  }
  for (const auto& [data, count] : brokenGroups) {
    if (data) GameData::AddBlockToInventory(*data, count, true, rawBrokenGroups[data], false);
  }
}

void BlockLevelManager::StartBlockKillFeedTracking(const std::string& blockTag) {
  // Removing before adding keeps the handler attached just once while several tags are open;
  // attached twice, it would count each break twice.
  OnBlockBreakWithTag -= {this, &BlockLevelManager::TrackBlockBreaks};
  OnBlockBreakWithTag += {this, &BlockLevelManager::TrackBlockBreaks};
  // Creates the tag's entry if it has none, so that `KillFeedCounts` finds a table even before the
  // first break.
  m_blocksBroken[blockTag];
  // The same tag may be listed more than once; each stop takes out one listing.
  trackedTags.push_back(blockTag);
}

void BlockLevelManager::StopBlockKillFeedTracking(const std::string& blockTag) {
  // The handler is shared by every tag: it goes only when the last open tracking closes, so that the other tags
  // go on counting.
  if (const auto open = std::find(trackedTags.begin(), trackedTags.end(), blockTag); open != trackedTags.end()) {
    trackedTags.erase(open);
  }
  if (trackedTags.empty()) OnBlockBreakWithTag -= {this, &BlockLevelManager::TrackBlockBreaks};
  BlockCounts& counts = m_blocksBroken[blockTag];
  TriggerKillFeed(counts);
  // The entry stays, only emptied. If the same tag is still open elsewhere, that tracking goes on
  // from zero, as both share these counts.
  counts.clear();
}

void BlockLevelManager::TriggerKillFeed(const BlockCounts& blocksBroken) {
  if (!ResourceManager::inventoryPop) return;
  for (const auto& [block, count] : blocksBroken) {
    if (block) ResourceManager::inventoryPop->TweenKillFeedPopCanvas(*block, count);
  }
}

void BlockLevelManager::TrackBlockBreaks(const BlockData* blockData, const std::string& blockTag) {
  const int64_t awarded = CalculateBlockAdder(1, false, blockData);
  if (blockTag.empty()) return;
  m_blocksBroken[blockTag][blockData] += awarded;
}

const BlockCounts* BlockLevelManager::KillFeedCounts(const std::string& blockTag) const {
  // Uses `find` so that asking about a tag never tracked returns null instead of adding an entry.
  const auto found = m_blocksBroken.find(blockTag);
  return found == m_blocksBroken.end() ? nullptr : &found->second;
}

// Does nothing when the controller has no biome for this data; the disabling counterpart behaves
// the same.
void BlockLevelManager::EnableBlockFromBiome(const BiomeData* biomeData, const BlockData* blockDataToEnable) {
  if (Biome* biome = BiomeController::Instance()->GetBiome(biomeData)) biome->EnableBlockData(blockDataToEnable);
}

void BlockLevelManager::DisableBlockFromBiome(const BiomeData* biomeData, const BlockData* blockDataToRemove) {
  if (Biome* biome = BiomeController::Instance()->GetBiome(biomeData)) biome->DisableBlockData(blockDataToRemove);
}

void BlockLevelManager::RemoveBlockFromBiomeForBlockTracker(const BiomeData* biomeData, const BlockData* blockToRemove,
                                                            int32_t amountOfBlockBreaks) {
  if (!biomeData || !blockToRemove) return;
  // Whether the block may fall here at all is the definition's word (its current table, upgraded or not); the
  // run-time table decides only whether there is a row to take out now.
  const std::vector<BlockConfig>& rows = biomeData->GetBiomeBlockDropConfig().defaultBlocks;
  const bool canDrop = std::any_of(rows.begin(), rows.end(), [blockToRemove](const BlockConfig& row) {
    return row.blockData.Get() == blockToRemove;
  });
  if (!canDrop) return;
  if (const Biome* biome = BiomeController::Instance()->GetBiome(biomeData)) {
    const std::vector<BlockPtr>& table = biome->biomeBlockDrop.defaultBlocksDropTable;
    const bool inTable = std::any_of(table.begin(), table.end(), [blockToRemove](const BlockPtr& block) {
      return block->blockData == blockToRemove;
    });
    if (inTable) DisableBlockFromBiome(biomeData, blockToRemove);
  }
  // Added even when the run-time table had no such row, so the block is still enabled once the
  // breaks are done. The final `true` asks for that.
  BlockTrackers.push_back({amountOfBlockBreaks, 0, blockToRemove, biomeData, true});
}

void BlockLevelManager::IncrementBlockTrackers() {
  // A finished tracker leaves the list in the same walk; the rest keep their order.
  for (auto tracker = BlockTrackers.begin(); tracker != BlockTrackers.end();) {
    // The count goes up before the test: a tracker needing 3 breaks stays for two calls and
    // finishes on the third, and one needing 0 or 1 finishes on its first.
    tracker->CurrentBlockBreaks += 1;
    if (tracker->CurrentBlockBreaks < tracker->BlockBreaksRequired) {
      ++tracker;
      continue;
    }
    // Copied because `erase` destroys the element, and its data is still needed to switch the
    // block on or off.
    const BlockTracker done = *tracker;
    tracker = BlockTrackers.erase(tracker);
    if (done.ShouldRestoreBackInBiome) {
      EnableBlockFromBiome(done.biomeData, done.blockData);
    } else {
      DisableBlockFromBiome(done.biomeData, done.blockData);
    }
  }
}
