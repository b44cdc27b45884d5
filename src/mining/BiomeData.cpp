/*
 * Answers what a biome yields, shows and allows right now, from its authored fields and the live
 * game state. Describe hands each field to the archive by name; the queries then weigh those
 * fields against the upgrade skill, the running season, the prestige level and the save. Nothing
 * is cached, so an answer holds only until that state changes. GetBiomeBlockDropConfig chooses
 * between the plain and the upgraded table, while GetBiomeBlockDrop builds blocks from whichever
 * table its caller passes. SetBiomeWithTimer is the one that acts on the game, through
 * BiomeController.
 */
#include "mining/BiomeData.h"

#include <algorithm>

#include "chests_bosses/MobData.h"
#include "engine/core/Math.h"
#include "engine/data/Archive.h"
#include "engine/data/Terms.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/FEntityManager.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "progression/AchievementEntity.h"
#include "progression/SkillEntity.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"

void BiomeBlockDropConfig::Describe(Archive& archive) { archive("defaultBlocks", defaultBlocks); }

void MobConfig::Describe(Archive& archive) {
  archive("mobData", mobData);
  archive("mobWeight", mobWeight);
  archive("mobLuckWeight", mobLuckWeight);
}

void BiomeOptions::Describe(Archive& archive) { archive("statsToDisable", statsToDisable); }

void BiomeMobDropConfig::Describe(Archive& archive) { archive("defaultMobs", defaultMobs); }

void BiomeSeasonalBlockConfig::Describe(Archive& archive) {
  archive("seasonEntity", seasonEntity);
  archive("blockConfigs", blockConfigs);
}

void ItemCostConfig::Describe(Archive& archive) {
  archive("blockData", blockData);
  archive("cost", cost);
}

// A value guarded by a `has...` flag is described whatever the flag says, so a filled field does
// not mean that the feature is on.
void BiomeData::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("shouldAlwaysBeUnlocked", shouldAlwaysBeUnlocked);
  archive("hasCustomPickaxeLockedInfoTerm", hasCustomPickaxeLockedInfoTerm);
  archive("customPickaxeLockedInfoTerm", customPickaxeLockedInfoTerm);
  archive("IsComingSoon", IsComingSoon);
  archive("IsBiomeDisabled", IsBiomeDisabled);
  archive("isDayNightEnabled", isDayNightEnabled);
  archive("biomeColor", biomeColor);
  archive("biomeIcon", biomeIcon);
  archive("buttonPrefabForUpgrade", buttonPrefabForUpgrade);
  archive("ShouldShowUI", ShouldShowUI);
  archive("hasBiomeTypeForBackwardsCompatibility", hasBiomeTypeForBackwardsCompatibility);
  archive("biomeType", biomeType);
  archive("isTeleportBiome", isTeleportBiome);
  archive("prestigeGateForTeleportBiome", prestigeGateForTeleportBiome);
  archive("IsSeasonalBiome", IsSeasonalBiome);
  archive("seasonEntity", seasonEntity);
  archive("IsPrestigeBiome", IsPrestigeBiome);
  archive("PrestigeRequiredToUnlock", PrestigeRequiredToUnlock);
  archive("IsAscensionBiome", IsAscensionBiome);
  archive("hasBiomeOptions", hasBiomeOptions);
  archive("biomeOptions", biomeOptions);
  archive("ascensionSkillEntityToUnlock", ascensionSkillEntityToUnlock);
  archive("biomeOrder", biomeOrder);
  archive("biomeBlockDropConfig", biomeBlockDropConfig);
  archive("biomeMobDropConfig", biomeMobDropConfig);
  archive("hasBiomeUpgrade", hasBiomeUpgrade);
  archive("skillEntityForBiomeUpgrade", skillEntityForBiomeUpgrade);
  archive("biomeNameTermUpgrade", biomeNameTermUpgrade);
  archive("biomeBlockDropConfigForUpgrade", biomeBlockDropConfigForUpgrade);
  archive("biomeMobDropConfigForUpgrade", biomeMobDropConfigForUpgrade);
  archive("hasSeasonalBlocksToAdd", hasSeasonalBlocksToAdd);
  archive("biomeSeasonalBlockConfig", biomeSeasonalBlockConfig);
  archive("hasBiomeCost", hasBiomeCost);
  archive("biomeUnlockCostConfig", biomeUnlockCostConfig);
  archive("hasAchievementForDiscoveringBiome", hasAchievementForDiscoveringBiome);
  archive("achievementForBiomeUnlock", achievementForBiomeUnlock);
  archive("pickaxeUsedToPrestige", pickaxeUsedToPrestige);
  archive("music", music);
  archive("witchChatBoxDatas", witchChatBoxDatas);
  archive("spookyWitchChatBoxDatas", spookyWitchChatBoxDatas);
}

// Returns a reference into this biome, not a copy. It is the choice of the moment: a caller that
// keeps it across the unlocking of the upgrade skill goes on reading the plain table.
const BiomeBlockDropConfig& BiomeData::GetBiomeBlockDropConfig() const {
  // An upgrade without rows of its own leaves the biome as it is.
  const SkillEntity* upgrade = skillEntityForBiomeUpgrade.Get();
  if (upgrade && upgrade->IsUnlocked() && !biomeBlockDropConfigForUpgrade.defaultBlocks.empty())
    return biomeBlockDropConfigForUpgrade;
  return biomeBlockDropConfig;
}

// Looks at the skill alone, so it can be true while GetBiomeBlockDropConfig still returns the
// plain table, namely when the upgraded one has no rows. A biome without an upgrade skill is never
// upgraded.
bool BiomeData::IsUpgraded() const {
  const SkillEntity* upgrade = skillEntityForBiomeUpgrade.Get();
  return upgrade && upgrade->IsUnlocked();
}

// Compares the two tables in both directions. With plain rows A, B, C and upgraded rows B, C, D
// the result is A, D: what the upgrade takes away comes first, then what it brings.
std::vector<const BlockData*> BiomeData::GetOnlyUpgradedBlocks() const {
  std::vector<const BlockData*> only;
  if (!hasBiomeUpgrade) return only;
  const auto listed = [](const BiomeBlockDropConfig& table, const BlockData* block) {
    return std::ranges::any_of(table.defaultBlocks,
                               [block](const BlockConfig& row) { return row.blockData.Get() == block; });
  };
  for (const auto* table : {&biomeBlockDropConfig, &biomeBlockDropConfigForUpgrade}) {
    const BiomeBlockDropConfig& other =
        table == &biomeBlockDropConfig ? biomeBlockDropConfigForUpgrade : biomeBlockDropConfig;
    for (const BlockConfig& row : table->defaultBlocks) {
      const BlockData* block = row.blockData.Get();
      // A table may list one block in several rows, so the result is searched before adding; rows
      // whose block does not resolve are skipped.
      if (block && !listed(other, block) && std::ranges::find(only, block) == only.end()) only.push_back(block);
    }
  }
  return only;
}

std::vector<const BlockData*> BiomeData::GetBlockDatasAffiliatedWithBiome() const {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (!blocks) return {};
  const auto found = blocks->allBiomeBlockDictionary.find(this);
  if (found == blocks->allBiomeBlockDictionary.end()) return {};
  // A copy, because the erase below must not remove blocks from the dictionary that the manager
  // shares with its other readers.
  std::vector<const BlockData*> affiliated = found->second;
  if (hasBiomeUpgrade && !IsUpgraded()) {
    const std::vector<const BlockData*> upgradedOnly = GetOnlyUpgradedBlocks();
    std::erase_if(affiliated,
                  [&](const BlockData* block) { return std::ranges::find(upgradedOnly, block) != upgradedOnly.end(); });
  }
  return affiliated;
}

// Starts from every block in the game and filters by affinity, so a block needs no row in the
// biome's tables to come out of a chest.
std::vector<const BlockData*> BiomeData::ChestBlocks() const {
  std::vector<const BlockData*> blocks;
  const auto* all = FEntityManager::GetAllItemsOfType<BlockData>();
  if (!all) return blocks;
  // Stays null without a living event controller or a running season; the test below then turns
  // away every seasonal block, even one whose season reference is itself null.
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  for (const FEntity* entity : *all) {
    const auto* block = static_cast<const BlockData*>(entity);
    if (!block->DropsInChest || block->biomeDataAffinity.Get() != this) continue;
    if (block->IsSeasonal && !std::ranges::any_of(block->seasonEntities,
                                                  [season](const auto& ref) { return season && ref.Get() == season; }))
      continue;
    if (block->isUpgradedBiomeBlock && !IsUpgraded()) continue;
    blocks.push_back(block);
  }
  return blocks;
}

// Makes two separate blocks of each row, equal in health but not in weight: a row with blockWeight
// 10 and blockLuckWeight 30 weighs 10 in the default roll and 30 in the luck roll. An upgrade is
// not looked at here; the caller has already chosen the table.
BiomeBlockDrop BiomeData::GetBiomeBlockDrop(const BiomeBlockDropConfig& config) const {
  std::vector<BlockPtr> defaults, luck;
  for (const BlockConfig& row : config.defaultBlocks) {
    defaults.push_back(std::make_shared<Block>(row.blockData.Get(), row.blockHealth, row.blockWeight));
  }
  for (const BlockConfig& row : config.defaultBlocks) {
    luck.push_back(std::make_shared<Block>(row.blockData.Get(), row.blockHealth, row.blockLuckWeight));
  }
  // While its season runs, the biome adds that season's blocks to both rolls, each row one block in both.
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  const BiomeSeasonalBlockConfig& seasonal = biomeSeasonalBlockConfig;
  // The null test on the season matters: without it, a biome with no season reference would match
  // the state in which no season runs.
  if (hasSeasonalBlocksToAdd && season && seasonal.seasonEntity.Get() == season) {
    for (const BlockConfig& row : seasonal.blockConfigs) {
      // One shared block goes into both lists, so a change made to it through one roll shows in
      // the other. It carries blockWeight in the luck roll too; blockLuckWeight is not read for
      // seasonal rows.
      auto block = std::make_shared<Block>(row.blockData.Get(), row.blockHealth, row.blockWeight);
      defaults.push_back(block);
      luck.push_back(block);
    }
  }
  BiomeBlockDrop drop;
  drop.Setup(std::move(defaults), std::move(luck));
  return drop;
}

// The base call brings in all the fields shared by every biome; without it only the five below
// would be described.
void BlightedBiomeData::Describe(Archive& archive) {
  BiomeData::Describe(archive);
  archive("postPurityBiomeNameTerm", postPurityBiomeNameTerm);
  archive("postPurityUpgradeBiomeNameTerm", postPurityUpgradeBiomeNameTerm);
  archive("postPurityGameObject", postPurityGameObject);
  archive("postPurityUpgradedGameObject", postPurityUpgradedGameObject);
  archive("postPurificationWitchChatBoxDatas", postPurificationWitchChatBoxDatas);
}

// GetBiomeBlockDropConfig never returns these two tables, so code that wants the overheated wall
// has to pick one itself and pass it to GetBiomeBlockDrop.
void SunBiomeData::Describe(Archive& archive) {
  BiomeData::Describe(archive);
  archive("overHeatedBiomeBlockDropConfigForUpgrade", overHeatedBiomeBlockDropConfigForUpgrade);
  archive("overHeatedTritiumBlockDropConfig", overHeatedTritiumBlockDropConfig);
}

// Rows for stone, dirt and stone again give stone, dirt. Seasonal additions are not included,
// since they stand outside the table and join only in GetBiomeBlockDrop.
std::vector<const BlockData*> BiomeData::GetBlockDatasThatCanDropForBiome() const {
  std::vector<const BlockData*> blocks;
  for (const BlockConfig& row : GetBiomeBlockDropConfig().defaultBlocks) {
    const BlockData* block = row.blockData.Get();
    if (block && std::ranges::find(blocks, block) == blocks.end()) blocks.push_back(block);
  }
  return blocks;
}

// The order of the tests decides for a biome with several flags. The teleport gate can only
// refuse: with a gate of 3, level 2 ends here and level 3 goes on to the later tests. The prestige
// test returns either way, so a biome that is both prestige and seasonal is judged by level alone.
bool BiomeData::CanGetBlocksFromIt() const {
  if (IsBiomeDisabled || IsComingSoon) return false;
  if (isTeleportBiome && PrestigeController::Level() < prestigeGateForTeleportBiome) return false;
  if (IsPrestigeBiome) return PrestigeController::Level() >= PrestigeRequiredToUnlock;
  if (IsSeasonalBiome) {
    // A missing season reference has to fail here, or it would equal the null ACTIVE_SEASON and
    // open the biome whenever no season runs.
    return EventController::IsAlive() && seasonEntity.Get() &&
           EventController::Instance()->ACTIVE_SEASON == seasonEntity.Get();
  }
  return true;
}

// Narrower than CanGetBlocksFromIt: being disabled, coming soon, out of season or behind a
// teleport gate does not count here.
bool BiomeData::IsValidForPrestige() const {
  return !IsPrestigeBiome || PrestigeController::Level() >= PrestigeRequiredToUnlock;
}

// A custom flag whose term is unset falls through to the general text, and without a general term
// the result is an empty string.
std::string BiomeData::pickaxeLockedInfoTranslated() const {
  if (hasCustomPickaxeLockedInfoTerm && customPickaxeLockedInfoTerm.IsSet())
    return Terms::Get(customPickaxeLockedInfoTerm.Name());
  const PickaxeControllerData* pickaxes = PickaxeControllerData::Instance();
  if (!pickaxes || !pickaxes->pickaxeInfoTermForBiome.IsSet()) return {};
  return Terms::Get(pickaxes->pickaxeInfoTermForBiome.Name(), {{"NAME", NameLocalized()}});
}

namespace {

/// The biome `step` places from `biome` in the collection; none past either end or for a biome outside it.
const BiomeData* Neighbour(const BiomeData& biome, int step) {
  const BiomeManagerData* config = BiomeManagerData::Instance();
  if (!config) return nullptr;
  const auto& collection = config->biomeDataCollection;
  // Matches by address, so the biome must be the very object that the collection refers to, not a
  // copy of it.
  const auto found = std::ranges::find_if(collection, [&biome](const auto& ref) { return ref.Get() == &biome; });
  if (found == collection.end()) return nullptr;
  // Signed on purpose: one step back from the first biome gives -1, which the range test catches
  // before the cast to size_t could turn it into a huge index.
  const auto index = (found - collection.begin()) + step;
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(collection.size())) return nullptr;
  // May still be null when that entry does not resolve; the search does not move on to the next
  // one.
  return collection[static_cast<size_t>(index)].Get();
}

}  // namespace

const BiomeData* BiomeData::GetPreviousBiomeData() const { return Neighbour(*this, -1); }

const BiomeData* BiomeData::GetNextBiomeData() const { return Neighbour(*this, 1); }

// Asks the skill about the given save, where IsUpgraded asks about the current game, so the two
// can differ for the same biome.
Picture BiomeData::GetBiomeButtonPrefabForSave(const SaveData& save) const {
  const SkillEntity* upgrade = skillEntityForBiomeUpgrade.Get();
  const bool upgraded = hasBiomeUpgrade && upgrade && upgrade->IsUnlocked(save);
  return upgraded && buttonPrefabForUpgrade.IsSet() ? buttonPrefabForUpgrade : biomeIcon;
}

// A record alone is not enough, as its count may still be zero.
bool BiomeData::HasBiomeUnlockedBefore() const {
  if (IsBiomeDisabled) return false;
  const auto& records = SaveData::Instance().biomeSaveDatas;
  const auto found = records.find(id);
  return found != records.end() && found->second.unlockedAmount > 0;
}

// Held blocks and the biome's kind are settled first: a main-chain biome needs to be unlocked or
// to have blocks held, any other needs blocks held. A seasonal biome is refused after that even if
// its blocks are held.
bool BiomeData::CanShowSectionInUI() const {
  const bool has = BiomeController::HasBlocksFromBiome(*this);
  const bool mainChain = !BiomeController::IsBiomeSpecialNonCannon(*this);
  if (mainChain && !BiomeController::IsBiomeUnlocked(*this) && !has) return false;
  if (!mainChain && !has) return false;
  if (IsSeasonalBiome) return false;
  // Without held blocks, only an unlocked main-chain biome gets this far, and it must then also be
  // able to yield blocks now.
  if (IsPrestigeBiome) return has || CanGetBlocksFromIt();
  return true;
}

void BiomeData::SetBiomeWithTimer(float seconds) const {
  if (!BiomeController::IsAlive()) return;
  BiomeController& biomes = *BiomeController::Instance();
  // The time limit is set up before the travel, so the biome is already a timed one when SetBiome
  // runs. Saturate keeps a very long span within int32_t.
  biomes.SetupTimeLimitedBiome(*this, Saturate<int32_t>(seconds));
  biomes.SetBiome(*this, true, true, false, nullptr);
}
