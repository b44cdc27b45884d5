/*
 * Holds one biome's running state: its two block tables, the block being mined and the mobs that
 * may appear. Init fills the tables and the mob list from the biome's definition, and RefreshBiome
 * builds them again while keeping the current block and the disabled marks. Block rolls first
 * choose a table by luck, then an entry by weight among those not disabled. BackgroundBlocks uses
 * the same tables to estimate what idle damage breaks over a stretch of time, without touching the
 * current block.
 */
#include "mining/biomes/Biome.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "chests_bosses/MobData.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/data/Terms.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/ResourceManager.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/IdleDamageController.h"
#include "progression/AchievementEntity.h"
#include "progression/ascension/AscensionController.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"

namespace {

constexpr const char* PICK_UP_SOUNDS[] = {"blockpickup1", "blockpickup2"};

// An empty list gives no clip, so callers must accept null.
AudioClipPtr AnyOf(const std::vector<AudioClipPtr>& clips) {
  if (clips.empty()) return nullptr;
  return clips[Chance::Range(0, static_cast<int>(clips.size()))];
}

// Marks every entry of that block, as a table may hold it more than once. Entries are read without
// a null test, so the tables must not hold null ones.
void SetDisabled(std::vector<BlockPtr>& table, const BlockData* blockData, bool disabled) {
  for (const BlockPtr& block : table) {
    if (block->blockData == blockData) block->isDisabled = disabled;
  }
}

}  // namespace

void BiomeBlockDrop::Setup(std::vector<BlockPtr> defaultBlocks, std::vector<BlockPtr> luckBlocks) {
  defaultBlocksDropTable = std::move(defaultBlocks);
  luckBlocksDropTable = std::move(luckBlocks);
}

std::vector<BlockPtr>& BiomeBlockDrop::GetBlocksToRoll(float luck) {
  const float draw = Chance::Value();
  // The luck table's chance grows with luck but never reaches certainty: luck 0 gives 0, 25 gives
  // 25 / 125 = 0.2 and 100 gives 0.5.
  return draw < luck / (luck + 100) ? luckBlocksDropTable : defaultBlocksDropTable;
}

void BiomeBlockDrop::DisableBlockData(const BlockData* blockData) {
  SetDisabled(defaultBlocksDropTable, blockData, true);
  SetDisabled(luckBlocksDropTable, blockData, true);
}

void BiomeBlockDrop::EnableBlockData(const BlockData* blockData) {
  SetDisabled(defaultBlocksDropTable, blockData, false);
  SetDisabled(luckBlocksDropTable, blockData, false);
}

std::vector<BlockPtr>& Biome::GetBlocksToRoll() {
  const float luck = StatController::Get(Stat::Luck);
  return biomeBlockDrop.GetBlocksToRoll(luck);
}

// Without a definition the block tables stay as they were, while InitMobs still empties the mob
// list.
void Biome::Init(const BiomeData* definition) {
  biomeLocation = definition;
  if (definition) biomeBlockDrop = definition->GetBiomeBlockDrop(definition->GetBiomeBlockDropConfig());
  InitMobs();
}

// The block's share of the default table's base weight, whatever the luck or the disabled marks: a
// weight of 30 in a table of 120 gives 0.25. A block the biome can't drop gives 0.
float Biome::GetBlockBaseRarityForBiome(const BlockData& block) {
  if (!biomeLocation) return 0;
  const std::vector<const BlockData*> droppable = biomeLocation->GetBlockDatasThatCanDropForBiome();
  if (std::ranges::find(droppable, &block) == droppable.end()) return 0;
  // May be asked before Init or InitBlockData has filled the tables, so they are fetched here when
  // empty.
  if (biomeBlockDrop.defaultBlocksDropTable.empty()) {
    biomeBlockDrop = biomeLocation->GetBiomeBlockDrop(biomeLocation->GetBiomeBlockDropConfig());
  }
  if (CurrentBaseBlockWeight == 0) {
    for (const BlockPtr& entry : biomeBlockDrop.defaultBlocksDropTable) {
      if (entry) CurrentBaseBlockWeight += entry->BlockBaseWeight;
    }
  }
  int32_t base = 0;
  for (const BlockPtr& entry : biomeBlockDrop.defaultBlocksDropTable) {
    if (entry && entry->blockData == &block) base = entry->BlockBaseWeight;
  }
  // A table with no weight would otherwise divide by zero.
  if (CurrentBaseBlockWeight == 0) return 0;
  return static_cast<float>(base) / static_cast<float>(CurrentBaseBlockWeight);
}

void Biome::InitBlockData() {
  if (biomeLocation) RebuildTables(biomeLocation->GetBiomeBlockDrop(biomeLocation->GetBiomeBlockDropConfig()));
}

void Biome::EnterBiome() {
  isActive = true;
  if (!biomeLocation) return;
  // Each entry is counted, including a return to a biome already visited.
  ++BiomeController::Record(*biomeLocation).amountEntered;
  ApplyBiomeOptions();
  if (biomeLocation->hasAchievementForDiscoveringBiome) {
    if (const AchievementEntity* discovery = biomeLocation->achievementForBiomeUnlock.Get()) {
      discovery->Unlock();
      // Checked after the unlock, so that the achievement just gained is counted.
      AscensionController::CheckAscensionAchievements();
    }
  }
}

void Biome::ApplyBiomeOptions() {
  // Cleared even when this biome disables nothing, or the stats disabled by the biome left behind
  // would stay off.
  StatController::ClearBlackLists();
  if (!biomeOptions.statsToDisable.empty()) StatController::AddToBlackList(biomeOptions.statsToDisable);
}

void Biome::ResetBiome() {
  if (!biomeLocation) return;
  auto& records = SaveData::Instance().biomeSaveDatas;
  // Looked up rather than indexed, so a biome without a record doesn't gain one. Only the unlocked
  // flag is taken back; the count of entries stays.
  if (const auto found = records.find(biomeLocation->id); found != records.end()) found->second.unlocked = false;
}

void Biome::RefreshBiome() {
  BlockPtr kept = currentBlock;
  InitBlockData();
  if (kept) currentBlock = std::move(kept);
  InitMobs();
}

void Biome::InitMobs() {
  mobConfigsToRoll.clear();
  const MobManagerData* config = MobManagerData::Instance();
  if (!biomeLocation || !config) return;
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  const auto ofSeason = [season](const MobData& mob) {
    return mob.AvailableDuringEventOnly && season &&
           std::ranges::any_of(mob.seasonEntities, [season](const auto& ref) { return ref.Get() == season; });
  };
  // Who stands in for whom while the season runs, in catalogue order.
  std::vector<std::pair<const MobData*, std::vector<const MobData*>>> replacers;
  std::vector<MobConfig> eventRows;
  const bool chestsOpen = TutorialController::ShouldOpenNormalChests();
  for (const ContentRef<MobData>& ref : config->mobDataList) {
    const MobData* mob = ref.Get();
    if (!mob || !ofSeason(*mob)) continue;
    if (mob->MobDatasReplaced.empty()) {
      // A seasonal mob that replaces nobody joins as an extra row of weight 1, unless it is barred
      // from this kind of spawn.
      if (!mob->disableMobControllerSpawn) eventRows.push_back({.mobData = ref, .mobWeight = 1, .mobLuckWeight = 1});
      continue;
    }
    if (!chestsOpen) continue;
    for (const ContentRef<MobData>& replaced : mob->MobDatasReplaced) {
      auto found = std::ranges::find(replacers, replaced.Get(), &decltype(replacers)::value_type::first);
      if (found == replacers.end()) found = replacers.insert(replacers.end(), {replaced.Get(), {}});
      found->second.push_back(mob);
    }
  }
  const BiomeMobDropConfig& table =
      biomeLocation->IsUpgraded() ? biomeLocation->biomeMobDropConfigForUpgrade : biomeLocation->biomeMobDropConfig;
  for (const MobConfig& row : table.defaultMobs) {
    const auto found = std::ranges::find(replacers, row.mobData.Get(), &decltype(replacers)::value_type::first);
    if (found == replacers.end()) {
      mobConfigsToRoll.push_back(row);
      continue;
    }
    for (const MobData* stand : found->second) {
      mobConfigsToRoll.push_back(
          {.mobData = ContentRef<MobData>(stand->id), .mobWeight = row.mobWeight, .mobLuckWeight = row.mobLuckWeight});
    }
  }
  mobConfigsToRoll.insert(mobConfigsToRoll.end(), eventRows.begin(), eventRows.end());
}

MobData* Biome::GetNextMob() {
  int32_t total = 0;
  for (const MobConfig& row : mobConfigsToRoll) total += row.mobWeight;
  if (total <= 0) return nullptr;
  int32_t draw = ResourceManager::rand().Next(0, total);
  for (const MobConfig& row : mobConfigsToRoll) {
    // The draw runs from 0 to one below the total. With weights 3 and 1, draws 0 to 2 take the
    // first row; 3 fails there, becomes 0 and takes the second.
    if (draw < row.mobWeight) return row.mobData.Get();
    draw -= row.mobWeight;
  }
  return nullptr;
}

std::string Biome::GetBiomeNameTranslated() const {
  return biomeLocation ? Terms::Get(biomeLocation->NameKey()) : std::string();
}

Picture Biome::GetBiomeButtonPrefab() const {
  if (!biomeLocation) return {};
  if (biomeLocation->IsUpgraded() && biomeLocation->buttonPrefabForUpgrade.IsSet())
    return biomeLocation->buttonPrefabForUpgrade;
  return biomeLocation->biomeIcon;
}

const ChatBoxData* Biome::GetWitchQuote() {
  if (!biomeLocation) return nullptr;
  const bool spooky =
      EventController::IsAlive() && EventController::Instance()->ACTIVE_SEASON == SeasonEntity::SpookySeasonEntity();
  return PickChatLine(spooky ? biomeLocation->spookyWitchChatBoxDatas : biomeLocation->witchChatBoxDatas);
}

const ChatBoxData* PickChatLine(const std::vector<ChatBoxData>& lines) {
  if (lines.empty()) return nullptr;
  // The pointer leads into the caller's list, so it holds only as long as that list stays
  // unchanged.
  return &lines[ResourceManager::rand().Next(0, static_cast<int32_t>(lines.size()))];
}

// One entry a row, in roll order, so a mob standing in for several rows appears several times.
std::vector<MobData*> Biome::GetMobDatas() const {
  std::vector<MobData*> mobs;
  for (const MobConfig& row : mobConfigsToRoll) mobs.push_back(row.mobData.Get());
  return mobs;
}

int32_t Biome::EnabledWeight(const std::vector<BlockPtr>& table) {
  int32_t total = 0;
  for (const BlockPtr& block : table) {
    // Must leave out the same entries as PickByWeight, or a draw could run past the last enabled
    // one.
    if (!block->isDisabled) total += block->BlockCurrentWeight;
  }
  return total;
}

BlockPtr Biome::PickByWeight(const std::vector<BlockPtr>& table, int32_t draw) {
  for (const BlockPtr& block : table) {
    if (block->isDisabled) continue;
    if (draw <= block->BlockCurrentWeight) return block;
    draw -= block->BlockCurrentWeight;
  }
  return nullptr;
}

BlockPtr Biome::GetNextLevel() {
  const std::vector<BlockPtr>& table = GetBlocksToRoll();
  CurrentTotalBlockWeight = EnabledWeight(table);
  const int32_t draw = ResourceManager::rand().Next(0, CurrentTotalBlockWeight);
  BlockPtr next = PickByWeight(table, draw);
  // With every entry disabled nothing is picked, and the current block comes again.
  return next ? next : currentBlock;
}

// Swaps in new tables without losing which blocks were disabled. The marks sit on the old entries,
// so they are gathered by block before the swap and set again after it; a block disabled in either
// old table ends up disabled in both new ones.
void Biome::RebuildTables(BiomeBlockDrop fresh) {
  std::unordered_set<const BlockData*> disabled;
  for (const auto* table : {&biomeBlockDrop.defaultBlocksDropTable, &biomeBlockDrop.luckBlocksDropTable}) {
    for (const BlockPtr& block : *table) {
      if (block->isDisabled) disabled.insert(block->blockData);
    }
  }
  biomeBlockDrop = std::move(fresh);
  for (const BlockData* blockData : disabled) biomeBlockDrop.DisableBlockData(blockData);
  for (const auto* table : {&biomeBlockDrop.defaultBlocksDropTable, &biomeBlockDrop.luckBlocksDropTable}) {
    for (const BlockPtr& block : *table) block->UpdateStats();
  }
  // Only a biome with no current block takes the first entry, so a rebuild doesn't replace a block
  // being mined.
  if (!currentBlock && !biomeBlockDrop.defaultBlocksDropTable.empty()) {
    currentBlock = biomeBlockDrop.defaultBlocksDropTable.front();
  }
}

// Needs a current block. Health may fall below zero here; breaking the block is left to the
// caller, who gets the block itself back. A passive hit leaves the interaction mark as it was, so
// one earlier hit by the player still counts.
Block& Biome::hitCurrentBlockHealth(double hit, bool isPassiveHit, const std::string& blockTag) {
  Block& block = *currentBlock;
  block.BlockCurrentHealth -= hit;
  if (!isPassiveHit) block.hasPlayerInteracted = true;
  block.blockTag = blockTag;
  return block;
}

// The current block is normally a table entry that can be rolled again, so its health and mark are
// restored for its next turn.
void Biome::CleanUpBlock() {
  if (!currentBlock) return;
  currentBlock->hasPlayerInteracted = false;
  currentBlock->BlockCurrentHealth = currentBlock->BlockBaseHealth;
}

void Biome::ResetBlockTag() {
  if (currentBlock) currentBlock->blockTag.clear();
}

AudioClipPtr Biome::getBlockDigAudio() const {
  if (!currentBlock || !currentBlock->blockWallConfig) return nullptr;
  return AnyOf(currentBlock->blockWallConfig->blockDigAudio);
}

AudioClipPtr Biome::getBlockBreakAudio() const {
  if (!currentBlock || !currentBlock->blockWallConfig) return nullptr;
  return AnyOf(currentBlock->blockWallConfig->blockBreakAudio);
}

AudioClipPtr Biome::getBlockPickUpAudio() {
  // Filled on first use with the sounds that exist; if none do, the list stays empty and the next
  // call looks again.
  if (currentBlockPickUpAudio.empty()) {
    for (const char* name : PICK_UP_SOUNDS) {
      if (Sounds::Has(name)) currentBlockPickUpAudio.push_back(Sounds::Clip(name));
    }
  }
  return AnyOf(currentBlockPickUpAudio);
}

// Estimates the blocks idle damage breaks in `seconds` from the average hits a block takes, rather
// than playing out each hit. Say weights 3 and 1 need 2 and 6 hits: the average is (2 * 3 + 6 * 1)
// / 4 = 3, so 300 idle hits break 100 blocks, shared as 75 and 25.
OrderedMap<const BlockData*, int64_t> Biome::BackgroundBlocks(int32_t seconds) {
  OrderedMap<const BlockData*, int64_t> counts;
  if (!IdleDamageController::IsAlive()) return counts;
  const IdleDamageController& idle = *IdleDamageController::Instance();
  // Luck picks one table for the whole span; only the leftover blocks rolled further down choose a
  // table anew.
  const std::vector<BlockPtr>& table = GetBlocksToRoll();
  double weightSum = 0, hitSum = 0;
  for (const BlockPtr& block : table) {
    if (block->isDisabled) continue;
    const double hit = idle.HitFor(block->BlockBaseHealth);
    // One enabled block that idle hits can't hurt ends the estimate with nothing, before the
    // division by `hit`. Written this way round, the test catches a NaN too.
    if (!(hit > 0)) return counts;
    weightSum += block->BlockCurrentWeight;
    // Rounded up, since a block's last hit counts whole even when little health is left.
    hitSum += std::ceil(block->BlockBaseHealth / hit) * block->BlockCurrentWeight;
  }
  // An empty or wholly disabled table stops here, before the divisions by these sums.
  if (!(weightSum > 0) || !(hitSum > 0)) return counts;
  const double idleHits = static_cast<double>(IdleDamageController::IDLE_BLOCK_CLICK_RATE()) * seconds *
                          IdleDamageController::IDLE_TICKS_PER_BLOCK_CLICK;
  const int64_t broken = ToLong(idleHits / (hitSum / weightSum));
  if (broken <= 0) return counts;
  int64_t shared = 0;
  for (const BlockPtr& block : table) {
    if (block->isDisabled) continue;
    const int64_t share = ToLong(static_cast<double>(broken) * block->BlockCurrentWeight / weightSum);
    counts[block->blockData] += share;
    shared += share;
  }
  // What the shares left over is rolled a block at a time.
  for (; shared < broken; ++shared) {
    if (const BlockPtr rolled = GetNextLevel()) counts[rolled->blockData] += 1;
  }
  const float hopper = StatController::Get(Stat::HopperEfficiency);
  // The share of broken blocks that is kept: 10 / 110, about 9%, at hopper 0, and 100 / 200, a
  // half, at 90. It nears 1 without reaching it.
  const float keep = (hopper + 10) / (hopper + 110);
  for (auto& [block, count] : counts) {
    count = ToLong(keep * BlockLevelManager::CalculateFractionalBlockAdder(count, false, block));
  }
  return counts;
}
