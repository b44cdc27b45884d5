/*
 * Brings an old EncryptPrefs record forward through a chain of in-place steps, one for each
 * release whose layout or content differed. NewVersionMigrationsForEncryptPrefs picks the steps by
 * the record's saved version and runs them in ascending order, and later steps read what earlier
 * ones wrote, such as the item list that V65 creates and V68 to V73 work on. Results go back into
 * the record, except for lifetime counters and owed chests, which go straight into the imported
 * SaveData. Arrays in the record are optional, so steps test for them first. An array that exists
 * but is shorter than a checked step needs ends the import with a DataError.
 */
#include "save/legacy/LegacyMigrations.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "economy/store/IAPController.h"
#include "engine/data/DataError.h"
#include "events/SeasonEntity.h"
#include "events/goals/SeasonalBadgeController.h"
#include "events/goals/SeasonalGoalData.h"
#include "foundation/FEntityManager.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/items/PPSItemManager.h"
#include "mining/BiomeData.h"
#include "save/SaveData.h"
#include "save/legacy/EncryptPrefs.h"

namespace {

/// The old pickaxe slots and the numbers they became.
constexpr int32_t OLD_PICKAXE_SLOTS[] = {0, 5, 6, 9, 10, 11, 12, 20, 21, 2, 22, 23, 24, 25, 26, 27, 28, 29};
constexpr int32_t GLASS_PICKAXE = 20;

/// For each block number 0 to 56, the old slot that held its count.
constexpr int32_t OLD_BLOCK_SLOTS[] = {2,  3,  4,  6,  7,  8,  12, 13, 14, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                       27, 34, 35, 36, 37, 38, 39, 40, 41, 44, 45, 49, 50, 51, 54, 55, 58, 59, 61,
                                       62, 63, 64, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 42, 80, 81, 82};

/// The entry, checked: an old array shorter than a step expects means the record is damaged.
template <class T>
decltype(auto) At(std::vector<T>& list, size_t index, std::string_view name) {
  // The caller passes the name so that the error tells which array of the record was short.
  if (index >= list.size()) throw DataError(std::string(name) + " is too short");
  // For a vector of bools the subscript is a proxy object, for other element types a plain
  // reference. decltype(auto) passes either through, so callers can assign to the result.
  return list[index];
}

// Only ever lengthens: a longer list keeps its extra entries, and new entries start as zero or
// false.
template <class T>
void GrowTo(std::vector<T>& list, size_t size) {
  if (list.size() < size) list.resize(size);
}

// The type of the counter picks the overload and with it the dictionary, so changing a counter
// field between int32_t and double moves its record. Zero and negative counters write nothing and
// leave a record that is already there as it was.
void SetRecord(SaveData& save, Record record, double value) {
  if (value > 0) save.recordDoubleDictionary.insert_or_assign(record, value);
}

void SetRecord(SaveData& save, Record record, int32_t value) {
  if (value > 0) save.recordIntDictionary.insert_or_assign(record, value);
}

// Both ends of the range are included. Containers of a withdrawn ability are erased, while an
// equipped slot is set to None instead, so that the number and order of the slots stay the same.
void RemoveAbilities(EncryptPrefs& record, int32_t from, int32_t to) {
  const auto withdrawn = [&](AbilityType type) {
    return static_cast<int32_t>(type) >= from && static_cast<int32_t>(type) <= to;
  };
  if (record.AbilityContainers)
    std::erase_if(*record.AbilityContainers, [&](const auto& container) { return withdrawn(container.abilityType); });
  if (record.AbilitiesEquipped) {
    for (AbilityType& equipped : *record.AbilitiesEquipped)
      if (withdrawn(equipped)) equipped = AbilityType::None;
  }
}

}  // namespace

// The version is held by reference and no step here changes it, so every test sees the version the
// record was saved with. Keep the order when adding a step: V3 reads the tutorial states that V2
// builds, and V55 copies block counts that V3 has renumbered.
void LegacyMigrations::NewVersionMigrationsForEncryptPrefs(EncryptPrefs& record, SaveData& imported) {
  const auto& version = record.SaveVersion;
  if (EncryptPrefs::IsOlderThanV2(version)) V2Migrations(record);
  if (EncryptPrefs::IsOlderThanV3(version)) V3Migrations(record);
  if (EncryptPrefs::IsOlderThanV34(version)) V34Migrations(record, imported);
  if (EncryptPrefs::IsOlderThanV35(version)) V35Migrations(record);
  if (EncryptPrefs::IsOlderThanV39(version)) V39Migrations(record);
  // An exact match, unlike the other tests: a record older than 3.9 skips this step just as a
  // newer one does.
  if (version == "3.9") V40Migrations(record);
  if (EncryptPrefs::IsOlderThanV46(version)) V46Migrations(record);
  if (EncryptPrefs::IsOlderThanV51(version)) V51Migrations(record);
  if (EncryptPrefs::IsOlderThanV52(version)) V52Migrations(record);
  if (EncryptPrefs::IsOlderThanV53(version)) V53Migrations(record);
  if (EncryptPrefs::IsOlderThanV55(version)) V55Migrations(record);
  if (EncryptPrefs::IsOlderThanV60(version)) V60Migrations(record);
  // V61 and V64 get only the list of pending chests and append to it, so chests owed by both steps
  // add up.
  if (EncryptPrefs::IsOlderThanV61(version)) V61Migrations(record, imported.pendingChestIds);
  if (EncryptPrefs::IsOlderThanV64(version)) V64Migrations(record, imported.pendingChestIds);
  if (EncryptPrefs::IsOlderThanV65(version)) V65Migrations(record);
  if (EncryptPrefs::IsOlderThanV68(version)) V68Migrations(record);
  if (EncryptPrefs::IsOlderThanV69(version)) V69Migrations(record);
  if (EncryptPrefs::IsOlderThanV70(version)) V70Migrations(record);
  if (EncryptPrefs::IsOlderThanV71(version)) V71Migrations(record);
  if (EncryptPrefs::IsOlderThanV73(version)) V73Migrations(record);
  if (EncryptPrefs::IsOlderThanV75(version)) V75Migrations(record);
  if (EncryptPrefs::IsOlderThanV76(version)) V76Migrations(record);
  if (EncryptPrefs::IsOlderThanV77(version)) V77Migrations(record);
  if (EncryptPrefs::IsOlderThanV78(version)) V78Migrations(record);
  if (EncryptPrefs::IsOlderThanV80(version)) V80Migrations(record);
  if (EncryptPrefs::IsOlderThanV81(version)) V81Migrations(record);
}

void LegacyMigrations::V2Migrations(EncryptPrefs& record) {
  // A missing or very short list is rebuilt from the four separate flags. The other entries are
  // true, which V3 reads as a tutorial not yet finished.
  if (!record.tutorialStates || record.tutorialStates->size() <= 3) {
    record.tutorialStates = std::vector<bool>(20, true);
    (*record.tutorialStates)[0] = record.tutorialEnabled;
    (*record.tutorialStates)[1] = record.ppsTutorialEnabled;
    (*record.tutorialStates)[2] = record.chestTutorialEnabled;
    (*record.tutorialStates)[5] = record.biomeMenuTutEnabled;
  }
  // The statuses are compared by number, so every status up to and including RateDisabled goes
  // back to Pending.
  if (static_cast<int32_t>(record.ratePopupStatus) <= static_cast<int32_t>(RatePopUp::RateDisabled)) {
    record.rateDisabled = false;
    record.ratePopupStatus = RatePopUp::Pending;
  }
  const size_t pickaxes = LegacyEnumerations::Count(LegacyEnumeration::Pickaxe);
  record.pickaxeLevels = std::vector<int32_t>(pickaxes);
  if (!record.pickAxesUnlocked) record.pickAxesUnlocked.emplace();
  std::vector<bool>& unlocked = *record.pickAxesUnlocked;
  // The slots are read from a copy because the old and new numbers overlap. Read in place, an
  // owned slot 1 would set number 5, slot 5 would then count as owned and set 11, and 11 would set
  // 23.
  const std::vector<bool> before = unlocked;
  // The old flags point at numbers up to 29: the array grows to the whole enumeration before any is set.
  GrowTo(unlocked, pickaxes);
  for (size_t slot = 0; slot < before.size() && slot < std::size(OLD_PICKAXE_SLOTS); ++slot)
    if (before[slot]) unlocked[static_cast<size_t>(OLD_PICKAXE_SLOTS[slot])] = true;
  // A broken glass pickaxe was owned: it comes with the imported save.
  if (record.glassPicksBroken > 0) unlocked[GLASS_PICKAXE] = true;
  // The levels were recreated as zeros above, so every owned pickaxe ends at level 1. An owned
  // flag beyond the enumeration's count has no level entry and throws.
  for (size_t i = 0; i < unlocked.size(); ++i)
    if (unlocked[i] && At(*record.pickaxeLevels, i, "pickaxeLevels") == 0) (*record.pickaxeLevels)[i] = 1;

  // Only a list of exactly eight is on the old scale. The two halves are stretched differently:
  // level 5 becomes 8 in the first four entries and 9 in the last four. Levels 0 and 1 stay as
  // they are, and the old top level, 8 or 7, becomes 12.
  if (record.ppsItemLevels && record.ppsItemLevels->size() == 8) {
    for (size_t i = 0; i < 8; ++i) {
      int32_t& level = (*record.ppsItemLevels)[i];
      if (i < 4) {
        level = level == 2 ? 3 : level >= 3 && level <= 7 ? level + 3 : level == 8 ? 12 : level;
      } else {
        level = level >= 2 && level <= 6 ? level + 4 : level == 7 ? 12 : level;
      }
    }
  }
  // The old list held companions first and seasonal items after them. With 10 companions, entry 9
  // goes to companion 9 and entry 12 to seasonal item 2. Entries beyond both lists are dropped.
  if (record.ppsUnlocksLevels && record.ppsCompanionLevels && record.seasonalItemLevels) {
    const size_t companions = record.ppsCompanionLevels->size();
    for (size_t i = 0; i < record.ppsUnlocksLevels->size(); ++i) {
      if (i < companions) {
        (*record.ppsCompanionLevels)[i] = (*record.ppsUnlocksLevels)[i];
      } else if (i - companions < record.seasonalItemLevels->size()) {
        (*record.seasonalItemLevels)[i - companions] = (*record.ppsUnlocksLevels)[i];
      }
    }
  }
  // The first nine flags are chest treasures and the next three seasonal ones. The size tests let
  // shorter old lists through, but entries 10 and 11 are taken only as a pair, so a list of eleven
  // gives up just entry 9.
  if (record.upgradeItemsUnlocked && record.upgradeItemsUnlocked->size() >= 9 && record.chestTreasures &&
      record.seasonalTreasures) {
    const std::vector<bool>& old = *record.upgradeItemsUnlocked;
    for (size_t i = 0; i < 9; ++i) At(*record.chestTreasures, i, "chestTreasures") = old[i];
    std::vector<bool>& seasonal = *record.seasonalTreasures;
    if (old.size() >= 10) At(seasonal, 0, "seasonalTreasures") = old[9];
    if (old.size() >= 12) {
      At(seasonal, 1, "seasonalTreasures") = old[10];
      At(seasonal, 2, "seasonalTreasures") = old[11];
    }
    if (record.magicCrumbs) At(seasonal, 3, "seasonalTreasures") = true;
  }
}

void LegacyMigrations::V3Migrations(EncryptPrefs& record) {
  if (const AbilityManagerData* abilities = AbilityManagerData::Instance(); abilities && record.AbilityContainers) {
    // Each of the four abilities had a level field of its own. The level is copied into every
    // container of the matching type; a level of zero or an ability that does not resolve leaves
    // the containers alone, and no container is added.
    const std::pair<int32_t, const ContentRef<AbilityEntity>*> levels[] = {
        {record.tntLevel, &abilities->tntAbility},
        {record.enchantLevel, &abilities->enchantAbility},
        {record.drillLevel, &abilities->drillAbility},
        {record.potionLevel, &abilities->critChancePotionAbility}};
    for (const auto& [level, ability] : levels) {
      const AbilityEntity* entity = ability->Get();
      if (level <= 0 || !entity) continue;
      for (auto& container : *record.AbilityContainers)
        if (container.abilityType == entity->abilityType) container.level = level;
    }
  }
  if (record.tutorialStates && record.tutorialsCompleted && !record.tutorialStates->empty()) {
    const std::vector<bool>& states = *record.tutorialStates;
    std::vector<bool>& completed = *record.tutorialsCompleted;
    // A state of false means the tutorial is over, so it is the false ones that set a completed
    // flag. States missing from a short list are passed over, but a completed list that is too
    // short throws. Flags already set are never cleared.
    const auto mark = [&](size_t state, size_t tutorial) {
      if (states.size() > state && !states[state]) At(completed, tutorial, "tutorialsCompleted") = true;
    };
    mark(0, 0);
    mark(1, 1);
    mark(4, 5);
    mark(5, 6);
  }
  // Both lists are renumbered with the same table, and only when their lengths agree.
  if (record.activeBlockInventory && record.totalBlockInventory &&
      record.activeBlockInventory->size() == record.totalBlockInventory->size()) {
    for (auto* list : {&*record.activeBlockInventory, &*record.totalBlockInventory}) {
      // The copy matters for block 53, which reads slot 42: by then block 42 has already put the
      // count from slot 69 there. The other blocks read from slots above their own number.
      const std::vector<int32_t> before = *list;
      for (size_t block = 0; block < list->size(); ++block) {
        // Blocks numbered above 56, and blocks whose old slot lies past the end of the list, start
        // at zero. The list keeps its length.
        const bool hasSlot =
            block < std::size(OLD_BLOCK_SLOTS) && static_cast<size_t>(OLD_BLOCK_SLOTS[block]) < before.size();
        (*list)[block] = hasSlot ? before[static_cast<size_t>(OLD_BLOCK_SLOTS[block])] : 0;
      }
    }
  }
  // The relic list is always built anew, replacing whatever the record held, and a relic that was
  // not owned stays at 0.
  record.legacyRelicLevels = std::vector<int32_t>(4);
  std::vector<int32_t>& relics = *record.legacyRelicLevels;
  // An enabled doubler with a stored level of 0 still counts as level 1.
  if (record.blockDoublerEnabled || record.BlockDoublerLevel >= 1) relics[0] = std::max(1, record.BlockDoublerLevel);
  // Each full 0.1 of a multiplier is one level, rounded down and capped. A fuel multiplier of 0.25
  // gives level 2 and one of 3 gives 20; a lighter multiplier of 0.75 gives 5.
  if (record.FuelMultiplier > 0)
    relics[1] = std::min(static_cast<int32_t>(std::floor(record.FuelMultiplier / 0.1f)), 20);
  if (record.LighterMultiplier > 0)
    relics[2] = std::min(static_cast<int32_t>(std::floor(record.LighterMultiplier / 0.1f)), 5);
  if (record.HopperLevel >= 1) relics[3] = record.HopperLevel;
  // Biome item 38 turns into the first rare key entry and is then zeroed, so that it is not held
  // in both places.
  if (record.biomeItems && record.biomeItems->size() >= 39 && (*record.biomeItems)[38] >= 1 && record.rareKeyLevels &&
      !record.rareKeyLevels->empty()) {
    (*record.rareKeyLevels)[0] = true;
    (*record.biomeItems)[38] = 0;
  }
}

void LegacyMigrations::V34Migrations(EncryptPrefs& record, SaveData& imported) {
  // The old counters become the imported save's lifetime records, not the running game's.
  SetRecord(imported, Record::LifetimePicks, record.totalPicks);
  SetRecord(imported, Record::LifetimeTouches, record.touchPicks);
  SetRecord(imported, Record::LifetimeCriticals, record.critStrikes);
  SetRecord(imported, Record::LifetimeTrueSwings, record.truePicks);
  SetRecord(imported, Record::LifetimeBlocks, record.totalBlocks);
  SetRecord(imported, Record::LifetimeBlocksBroken, record.totalBlocksBroken);
  SetRecord(imported, Record::PickaxePowerUses, record.onFireCount);
  SetRecord(imported, Record::ChestsOpened, record.chestsOpened);
  SetRecord(imported, Record::EnderChestsOpened, record.enderChestsOpened);
  SetRecord(imported, Record::AdViews, record.totalAdViews);
  SetRecord(imported, Record::GlassPicksBroken, record.glassPicksBroken);
  SetRecord(imported, Record::LifetimeRunic, record.totalRunicEarned);
  SetRecord(imported, Record::RunicFromOfferwall, record.totalRunicEarnedFromOfferwall);
  SetRecord(imported, Record::RunicFromOther, record.totalRunicFound);
  SetRecord(imported, Record::BunnyBossWins, record.bunnyDefeats);
  SetRecord(imported, Record::FestiveEggs, record.FestiveEggsOpened);
  SetRecord(imported, Record::GoldFestiveEggs, record.GoldFestiveEggsOpened);
  SetRecord(imported, Record::MobCreepWins, record.creepersExploded);
  SetRecord(imported, Record::MobOcelotWins, record.ocelotsPetted);
  SetRecord(imported, Record::MobTumbleweedWins, record.tumbleweedKilled);
  SetRecord(imported, Record::MobStarfishWins, record.starfishKilled);
  SetRecord(imported, Record::MobGuardianWins, record.guardianKilled);
  SetRecord(imported, Record::MobAsteroidWins, record.asteroidKilled);
  // Valid purchases count as awarded too, and a larger overall count then replaces the awarded
  // one: 2 valid out of 5 purchased gives 2 valid and 5 awarded. With no valid count but the
  // validated flag set, the valid record goes up by one, starting from 0 when there is none.
  const int32_t valid = record.validIAPsPurchased;
  if (valid > 0) {
    imported.recordIntDictionary.insert_or_assign(Record::IAPsPurchasedValid, valid);
    imported.recordIntDictionary.insert_or_assign(Record::IAPsAwarded, valid);
  }
  if (record.iAPsPurchased > 0 && valid < record.iAPsPurchased)
    imported.recordIntDictionary.insert_or_assign(Record::IAPsAwarded, record.iAPsPurchased);
  if (valid < 1 && record.validatedIAPpurchased) ++imported.recordIntDictionary[Record::IAPsPurchasedValid];
}

// Entry 1 stops being a levelled item and becomes seasonal treasure 16, which V70 later turns into
// an item.
void LegacyMigrations::V35Migrations(EncryptPrefs& record) {
  if (!record.seasonalItemLevels) return;
  std::vector<int32_t>& levels = *record.seasonalItemLevels;
  // This has to come before the shift below, which overwrites entry 1.
  if (levels.size() >= 2 && levels[1] >= 1) {
    if (!record.seasonalTreasures) record.seasonalTreasures.emplace();
    GrowTo(*record.seasonalTreasures, LegacyEnumerations::Count(LegacyEnumeration::SeasonalTreasure));
    (*record.seasonalTreasures)[16] = true;
  }
  // The later items move down one number whether or not entry 1 was owned: levels starting 4, 2,
  // 7, 9 then start 4, 7, 9.
  for (size_t k = 2; k < levels.size(); ++k) levels[k - 1] = levels[k];
}

// Tutorials 5 to 8 are not in the list and keep their state, including what V3 may have set for 5
// and 6. Numbers beyond a shorter list are skipped, not added.
void LegacyMigrations::V39Migrations(EncryptPrefs& record) {
  if (!record.tutorialsCompleted || record.tutorialsCompleted->empty()) return;
  for (const size_t tutorial : {0, 1, 2, 3, 4, 9, 10, 11, 12, 13, 14})
    if (tutorial < record.tutorialsCompleted->size()) (*record.tutorialsCompleted)[tutorial] = true;
}

void LegacyMigrations::V40Migrations(EncryptPrefs& record) {
  if (!record.mythicalItems || record.mythicalItems->empty() || !record.totalBlockInventory) return;
  // Each machine is capped by the blocks it is made of. Entries that need no cap stay as they are.
  std::vector<EncryptPrefs::MythicalEntry> kept;
  for (const EncryptPrefs::MythicalEntry& entry : *record.mythicalItems) {
    // As an unsigned number a negative type becomes huge, so the one test below drops entries on
    // both sides of the range 0 to 4.
    const auto type = static_cast<size_t>(entry.Type);
    if (type > 4) continue;
    // The five machine types use the totals at 131 to 135. A list that ends before the needed one
    // throws instead of leaving the level unchecked.
    const int32_t total = At(*record.totalBlockInventory, 131 + type, "totalBlockInventory");
    kept.push_back(total < entry.Level ? EncryptPrefs::MythicalEntry{total / 25, entry.Type} : entry);
  }
  record.mythicalItems = std::move(kept);
}

void LegacyMigrations::V46Migrations(EncryptPrefs& record) {
  record.audioVolume = 1.0f;
  // The running game's listener is left alone: the import may run before any sound does, and the imported save's
  // audio settings take effect when it is loaded.
}

void LegacyMigrations::V51Migrations(EncryptPrefs& record) {
  if (record.vororeUnlocked && record.vororeUnlocked->size() > 12) (*record.vororeUnlocked)[12] = false;
}

// The full rounds of 16 days come from the longest streak and the place within the round from the
// current one. A longest streak of 37 and a current one of 21 give 32 + 5 = 37; 50 and 5 give 48 +
// 5 = 53, which is above the longest streak.
void LegacyMigrations::V52Migrations(EncryptPrefs& record) {
  record.daysRewardedStreak = record.maxRewardStreak / 16 * 16 + record.daysRewardedStreak % 16;
}

void LegacyMigrations::V53Migrations(EncryptPrefs& record) {
  if (!record.specialOfferClaimed) return;
  if (!record.offersPurchased) record.offersPurchased.emplace();
  record.offersPurchased->push_back(IAPController::IAPIDs().at(IAP::SpecialOffer));
}

// Copies the 32-bit totals into the 64-bit list, overwriting counts already there. A missing or
// shorter long list is replaced by a new one of the same length, while a longer one keeps its
// entries past the old totals.
void LegacyMigrations::V55Migrations(EncryptPrefs& record) {
  if (!record.totalBlockInventory) return;
  const std::vector<int32_t>& totals = *record.totalBlockInventory;
  if (!record.totalBlockInventoryLong || record.totalBlockInventoryLong->size() < totals.size())
    record.totalBlockInventoryLong = std::vector<int64_t>(totals.size());
  for (size_t i = 0; i < totals.size(); ++i) (*record.totalBlockInventoryLong)[i] = totals[i];
}

void LegacyMigrations::V60Migrations(EncryptPrefs& record) { record.googlecloudEnabled = true; }

namespace {

/// The badge track of a season's long form, for badges of the releases before seasons had a short form.
const SeasonalGoalData* FullGoals(SpecialEvent event) {
  return SeasonalBadgeController::GetData(SeasonManagerData::GetSeasonEntityForOldEnum(event), false);
}

// A chest reference that does not resolve gives an empty id here, so callers need no null check of
// their own.
std::string ChestId(const ChestEntity* chest) { return chest ? chest->id : std::string(); }

}  // namespace

void LegacyMigrations::V61Migrations(EncryptPrefs& record, std::vector<std::string>& pendingChestIds) {
  if (!record.eventBadges) return;
  const SeasonalGoalData* goals = FullGoals(SpecialEvent::RududozeParty);
  if (!goals) return;
  // The party badge once gave one chest where its goals promised several: the rest are owed.
  for (const EventBadgeSaveData& badge : *record.eventBadges) {
    if (badge.specialEvent != SpecialEvent::RududozeParty || badge.uniqueId != 819) continue;
    // The goals done are the first missionsCompleted of the track. The index is compared as a
    // signed number so that a negative count means no goals rather than a very large number of
    // them.
    for (size_t j = 0; j < goals->badgeGoals.size() && static_cast<int64_t>(j) < badge.missionsCompleted; ++j) {
      for (const RewardData& reward : goals->badgeGoals[j].rewards) {
        // One chest was already given, so an amount of 1 or less owes nothing.
        if (reward.rewardType != RewardType::chest || reward.amount <= 1) continue;
        const std::string id = ChestId(reward.chestEntityToAward());
        // Fractions are rounded up: an amount of 3 owes 2 chests, and 2.5 also owes 2. The id is
        // queued once for each chest owed.
        for (int owed = static_cast<int>(std::ceil(reward.amount - 1)); owed > 0; --owed) pendingChestIds.push_back(id);
      }
    }
  }
}

void LegacyMigrations::V64Migrations(EncryptPrefs& record, std::vector<std::string>& pendingChestIds) {
  if (!record.eventBadges) return;
  const SeasonalGoalData* goals = FullGoals(SpecialEvent::Winter);
  const ChestManagerData* chests = ChestManagerData::Instance();
  // A chest found here implies that chests is not null, which is why the loop below can use chests
  // without a test of its own.
  const ChestEntity* pickaxeChest = chests ? chests->pickaxeChestEntity.Get() : nullptr;
  if (!goals || !pickaxeChest) return;
  // The winter badge's pickaxe chests came without the silver chest that went with them.
  for (const EventBadgeSaveData& badge : *record.eventBadges) {
    if (badge.specialEvent != SpecialEvent::Winter || badge.uniqueId != 1219) continue;
    for (size_t j = 0; j < goals->badgeGoals.size() && static_cast<int64_t>(j) < badge.missionsCompleted; ++j) {
      for (const RewardData& reward : goals->badgeGoals[j].rewards) {
        // The reward is matched by the identity of the chest entity, not by its id.
        if (reward.rewardType != RewardType::chest || reward.chestEntityToAward() != pickaxeChest) continue;
        pendingChestIds.push_back(ChestId(reward.chestEntityToAward()));
        pendingChestIds.push_back(ChestId(chests->silverChestEntity.Get()));
        // A goal queues at most one pair, a pickaxe chest and a silver chest, however many pickaxe
        // chests it lists.
        break;
      }
    }
  }
}

// The flags and the id list share their numbering, and an empty id marks a treasure without an
// item. The item list must already exist; V65 is the step that creates it. Since V68 and V69 run
// earlier, the items added here meet only the later limits.
void LegacyMigrations::V70Migrations(EncryptPrefs& record) {
  if (!record.seasonalTreasures || !record.ppsItems) return;
  const std::vector<std::string>& ids = LegacyContent::PPSItemIds(LegacyItemFamily::SeasonalTreasure);
  for (size_t k = 0; k < record.seasonalTreasures->size() && k < ids.size(); ++k) {
    if ((*record.seasonalTreasures)[k] && !ids[k].empty())
      record.ppsItems->push_back(PPSItemSaveData{.itemId = ids[k], .level = 1});
  }
}

void LegacyMigrations::V81Migrations(EncryptPrefs& record) {
  if (!record.eventBadges || !record.AbilityContainers) return;
  const auto badge = std::ranges::find_if(*record.eventBadges, [](const EventBadgeSaveData& b) {
    return b.uniqueId == 821 && b.specialEvent == SpecialEvent::Scroll;
  });
  // Only a badge at exactly level 4 qualifies.
  if (badge == record.eventBadges->end() || badge->level != 4) return;
  // A stored season id takes precedence, and the old event number is used only when there is none.
  const SeasonEntity* season = !badge->_seasonEntityID.empty()
                                   ? FEntityManager::Get<SeasonEntity>(badge->_seasonEntityID)
                                   : SeasonManagerData::GetSeasonEntityForOldEnum(badge->specialEvent);
  const SeasonalGoalData* goals = SeasonalBadgeController::GetData(season, badge->isShortVersionOfEvent);
  if (!goals || goals->badgeGoals.empty()) return;
  // The scroll badge's last goal promised ability cards that its release never gave.
  for (const RewardData& reward : goals->badgeGoals.back().GetValidRewardData()) {
    if (reward.rewardType != RewardType::ability) continue;
    for (auto& container : *record.AbilityContainers) {
      // An ability named by several rewards gains one card for each. An ability without a
      // container gets nothing, as none is created.
      if (container.abilityType == reward.ability) container.quantity += 1;
    }
  }
}

void LegacyMigrations::V65Migrations(EncryptPrefs& record) {
  const PPSEquipmentManagerData* chains = PPSEquipmentManagerData::Instance();
  if (!chains || !record.ppsEquipmentLevels) return;
  if (!record.ppsItems) record.ppsItems.emplace();
  for (const auto& ref : chains->ppsEquipmentDataCollection) {
    const PPSEquipmentData* chain = ref.Get();
    // Chains without an old number have no entry in the old level list, so the number must not be
    // read for them.
    if (!chain || !chain->hasOldEnumForCompatibility) continue;
    const auto number = static_cast<size_t>(chain->ppsEquipment);
    if (number >= record.ppsEquipmentLevels->size()) continue;
    // One old level for a whole chain is dealt out over its pieces outside the prestige biomes, a level at a time.
    std::vector<const PPSItem*> eligible;
    for (const auto& piece : chain->ppsEquipments) {
      const PPSItem* item = piece.Get();
      const BiomeData* biome = item ? item->biomeData.Get() : nullptr;
      // A piece without a biome counts as outside the prestige biomes here, whereas V68 leaves
      // such pieces out.
      if (item && !(biome && biome->IsPrestigeBiome)) eligible.push_back(item);
    }
    std::vector<int32_t> given(eligible.size());
    // Level 7 over three pieces becomes 3, 2 and 2, so the sum stays the old level. The test for
    // an empty list is needed because nothing would lower left without pieces and the loop would
    // not end.
    for (int32_t left = (*record.ppsEquipmentLevels)[number]; left > 0 && !eligible.empty();) {
      for (size_t i = 0; i < eligible.size() && left > 0; ++i, --left) ++given[i];
    }
    for (size_t i = 0; i < eligible.size(); ++i) {
      // Pieces that got no level are not saved: level 2 over three pieces adds two items.
      if (given[i] > 0) record.ppsItems->push_back(PPSItemSaveData{.itemId = eligible[i]->id, .level = given[i]});
    }
  }
}

void LegacyMigrations::V68Migrations(EncryptPrefs& record) {
  if (record.prestigeLevel < 6 || !record.ppsItems) return;
  // The Sun's items start where the lowest item of their chain outside the prestige biomes stood, five levels down.
  std::map<const PPSEquipmentData*, int32_t> lowest;
  for (const PPSItemSaveData& saved : *record.ppsItems) {
    const PPSItem* item = PPSItemManager::GetPPSItemForId(saved.itemId);
    const BiomeData* biome = item ? item->biomeData.Get() : nullptr;
    const PPSEquipmentData* chain = item ? item->parentPPSEquipment.Get() : nullptr;
    if (!biome || biome->IsPrestigeBiome || !chain) continue;
    const auto [entry, added] = lowest.try_emplace(chain, saved.level);
    if (!added) entry->second = std::min(entry->second, saved.level);
  }
  for (PPSItemSaveData& saved : *record.ppsItems) {
    const PPSItem* item = PPSItemManager::GetPPSItemForId(saved.itemId);
    const BiomeData* biome = item ? item->biomeData.Get() : nullptr;
    if (!biome || biome->biomeType != Biomes::Sun) continue;
    // Lowest levels of 9 and 7 give the Sun item 2, and a lowest of 3 gives 0. A chain with no
    // saved item outside the prestige biomes is not in the map, nor is a null chain, and the Sun
    // item then keeps its level.
    if (const auto chain = lowest.find(item->parentPPSEquipment.Get()); chain != lowest.end())
      saved.level = std::max(0, chain->second - 5);
  }
}

void LegacyMigrations::V69Migrations(EncryptPrefs& record) {
  if (record.prestigeLevel < 6 || !record.ppsItems) return;
  for (PPSItemSaveData& item : *record.ppsItems) {
    // The lookup serves only as a test that the item is known; unknown ids keep their level. As
    // prestige is at least 6 here, the new level is never below 5.
    if (PPSItemManager::GetPPSItemForId(item.itemId) && item.level > record.prestigeLevel)
      item.level = record.prestigeLevel - 1;
  }
}

void LegacyMigrations::V71Migrations(EncryptPrefs& record) {
  const int32_t prestige = record.prestigeLevel;
  if (prestige < 6 || !record.ppsItems) return;
  for (PPSItemSaveData& saved : *record.ppsItems) {
    const PPSItem* item = PPSItemManager::GetPPSItemForId(saved.itemId);
    const BiomeData* biome = item ? item->biomeData.Get() : nullptr;
    if (!biome) continue;
    // Both limits only lower a level. The floor at 0 matters for the second one, which is negative
    // up to prestige 14: at prestige 12 a Sun item may have at most 7, and a ChronosLair item gets
    // 0.
    if (biome->biomeType == Biomes::Sun) saved.level = std::max(0, std::min(saved.level, prestige - 5));
    if (biome->biomeType == Biomes::ChronosLair) saved.level = std::max(0, std::min(saved.level, prestige - 15));
  }
}

// Flag 10 survives only if the matching item is in the list. A record without an item list loses
// the flag too.
void LegacyMigrations::V73Migrations(EncryptPrefs& record) {
  if (!record.vororeUnlocked || record.vororeUnlocked->size() <= 10 || !(*record.vororeUnlocked)[10]) return;
  const bool hasItem = record.ppsItems && std::ranges::any_of(*record.ppsItems, [](const PPSItemSaveData& item) {
                         return item.itemId == "vororerizoreppsitem";
                       });
  if (!hasItem) (*record.vororeUnlocked)[10] = false;
}

void LegacyMigrations::V75Migrations(EncryptPrefs& record) { RemoveAbilities(record, 24, 29); }

// V75 already covers 27, so this step matters for records new enough to skip that one.
void LegacyMigrations::V76Migrations(EncryptPrefs& record) { RemoveAbilities(record, 27, 27); }

void LegacyMigrations::V77Migrations(EncryptPrefs& record) {
  if (!record.eventBadges) return;
  std::erase_if(*record.eventBadges, [](const EventBadgeSaveData& badge) {
    // Either condition is enough: badge 521 goes whatever its event, and a NetherAquatic badge
    // whatever its id.
    return badge.uniqueId == 521 || badge.specialEvent == SpecialEvent::NetherAquatic;
  });
}

void LegacyMigrations::V78Migrations(EncryptPrefs& record) {
  if (!record.eventBadges) return;
  for (EventBadgeSaveData& badge : *record.eventBadges) {
    // The key joins the event's name and the badge number, so Scroll with 121 gives Scroll121. The
    // comparisons below therefore depend on the text EnumName returns.
    const std::string saveDataId = std::string(EnumName(badge.specialEvent)) + std::to_string(badge.uniqueId);
    if (!badge.collected) continue;
    // The two named badges are reopened with a new start date whatever their earn date. Other
    // collected badges are reopened only when no earn date was stored, and keep their start date.
    if (saveDataId == "Scroll121") {
      badge.collected = false;
      badge.eStartDate = 1612476000;
    } else if (saveDataId == "Heart221") {
      badge.collected = false;
      badge.eStartDate = 1612972800;
    } else if (badge.earnDate == 0) {
      badge.collected = false;
    }
  }
}

void LegacyMigrations::V80Migrations(EncryptPrefs& record) {
  if (!record.eventBadges) return;
  auto& badges = *record.eventBadges;
  const auto first =
      std::ranges::find_if(badges, [](const EventBadgeSaveData& badge) { return badge.uniqueId == 621; });
  // Only the first badge with this id goes, unlike in V77, which removes every match. The test is
  // needed because erasing at the end iterator is undefined.
  if (first != badges.end()) badges.erase(first);
}
