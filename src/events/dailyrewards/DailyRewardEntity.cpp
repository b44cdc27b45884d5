/*
 * Gives the kinds of daily reward their content and their payout, and names the authored fields
 * for the archive. GetDailyRewardContent picks a block or chest from the authored item, and the
 * manager stores its id in the saved day; AwardFromDailyReward later works from that saved day
 * instead of the item. Block and chest days pay from the saved quantity, while a rare block day
 * draws block and amount at payout and writes them back into the day.
 */
#include "events/dailyrewards/DailyRewardEntity.h"

#include "chests_bosses/ChestEntity.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/data/Archive.h"
#include "events/EventSaveData.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/wall/BlockLevelManager.h"
#include "progression/prestige/PrestigeController.h"
#include "ui/kit/Parts.h"
#include "ui/legacy/GUI_imagePulse.h"

namespace {

/// The definition a day names, when it is a `T`.
template <class T>
T* DayContent(const DailyRewardItemSaveData& day) {
  return day.contentID.empty() ? nullptr : FEntityManager::Get<T>(day.contentID);
}

/// A subscriber's daily rewards come twice over.
int64_t SubscriberFactor() { return EliteSubController::IsSubscribed() ? 2 : 1; }

}  // namespace

void DailyRewardConfigItem::Describe(Archive& archive) {
  archive("amount", amount);
  archive("dailyRewardEntity", dailyRewardEntity);
  archive("chestEntity", chestEntity);
  archive("blockData", blockData);
}

void DailyRewardConfig::Describe(Archive& archive) {
  archive("columnAmount", columnAmount);
  archive("rowAmount", rowAmount);
  archive("dailyRewardConfigItems", dailyRewardConfigItems);
}

const FEntity* DailyRewardEntity::GetDailyRewardContent(const DailyRewardConfigItem&) const { return nullptr; }

void DailyRewardEntity::AwardFromDailyReward(DailyRewardItemSaveData&) const {}

void DailyRewardEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("hasOverrideForDailyRewardDisplay", hasOverrideForDailyRewardDisplay);
  archive("isSeasonal", isSeasonal);
}

const FEntity* BlockDailyRewardEntity::GetDailyRewardContent(const DailyRewardConfigItem& item) const {
  return item.blockData.Get();
}

void BlockDailyRewardEntity::AwardFromDailyReward(DailyRewardItemSaveData& day) const {
  if (BlockData* block = DayContent<BlockData>(day)) block->Award(day.quantity * SubscriberFactor());
}

const FEntity* ChestDailyRewardEntity::GetDailyRewardContent(const DailyRewardConfigItem& item) const {
  return item.chestEntity.Get();
}

void ChestDailyRewardEntity::AwardFromDailyReward(DailyRewardItemSaveData& day) const {
  // A saved quantity of 0 still pays one chest, or two for a subscriber: max(1, 0) * 2. The day
  // keeps its undoubled quantity.
  if (ChestEntity* chest = DayContent<ChestEntity>(day))
    chest->Award(std::max<int64_t>(1, day.quantity) * SubscriberFactor());
}

const FEntity* RareBlockDailyRewardEntity::GetDailyRewardContent(const DailyRewardConfigItem& item) const {
  // A placeholder for the saved day: the payout below never reads it and replaces it once a block
  // is drawn.
  return item.chestEntity.Get();
}

void RareBlockDailyRewardEntity::AwardFromDailyReward(DailyRewardItemSaveData& day) const {
  const std::vector<const BlockData*> candidates = Candidates();
  // With no rare block to draw, nothing is paid and the day keeps its placeholder.
  if (candidates.empty()) return;
  StandardRandom& random = ResourceManager::rand();
  // At prestige level 7 a draw of 0.5 gives 3 + 17 = 20, and a draw of 0.1 gives 3 + 10 = 13,
  // since 35 * 0.1 falls below the floor of 10.
  const int64_t base = std::max(0, PrestigeController::Level() / 2) +
                       std::max<int64_t>(10, static_cast<int64_t>(35 * random.NextDouble()));
  const BlockData* block = candidates[static_cast<size_t>(random.Next(0, static_cast<int32_t>(candidates.size())))];
  const int64_t amount = BlockLevelManager::CalculateBlockAdder(base, false, block) * SubscriberFactor();
  // Candidates are const, so the block is fetched again by id to be paid.
  if (BlockData* paid = FEntityManager::Get<BlockData>(block->id)) paid->Award(amount);
  // Unlike the other kinds, the day now holds the final amount, subscriber factor included, for
  // the popup to show.
  day.contentID = block->id;
  day.quantity = amount;
}

std::vector<const BlockData*> RareBlockDailyRewardEntity::Candidates() {
  std::vector<const BlockData*> rare;
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  if (!biomes) return rare;
  for (const auto& ref : biomes->biomeDataCollection) {
    const BiomeData* biome = ref.Get();
    if (!biome || !biome->CanGetBlocksFromIt()) continue;
    for (const BlockData* block : biome->GetBlockDatasThatCanDropForBiome()) {
      // A block listed by two biomes is pushed twice, which doubles its odds in the draw.
      if (block->isRareBlock) rare.push_back(block);
    }
  }
  return rare;
}

void DailyRewardManagerData::Describe(Archive& archive) {
  archive("dailyRewardTypeChest", dailyRewardTypeChest);
  archive("dailyRewardTypeRandomRareBlock", dailyRewardTypeRandomRareBlock);
  archive("dailyRewardTypeBlock", dailyRewardTypeBlock);
  archive("defaultDailyRewardConfig", defaultDailyRewardConfig);
  archive("dailyRewardConfigsFromAscension", dailyRewardConfigsFromAscension);
}
