/*
 * Keeps the player's lifetime counters in the save and announces changes to them. A record's
 * number decides whether it lives in the double or the int dictionary, and the writers store first
 * and fire OnRecordChange afterwards. Defeats per mob are kept separately by mob id and start from
 * an older shared counter where it can be tied to one mob. InitData must run after the save is
 * loaded and before defeats are counted, since it takes the snapshot of those old counters.
 */
#include "game/RecordsController.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "chests_bosses/MobData.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "engine/data/Numbers.h"
#include "save/SaveData.h"

namespace {

// The split rests on enum order: LifetimeBlocksBroken is number 5, so a member inserted before it
// would shift which records are doubles.
constexpr int32_t LAST_DOUBLE_RECORD = static_cast<int32_t>(Record::LifetimeBlocksBroken);

// Built on the first call and shared afterwards. Records without a row have no leaderboard.
const OrderedMap<Record, std::string>& Leaderboards() {
  static const OrderedMap<Record, std::string> names{
      {Record::BunnyBossWins, "totalBunnyBossKills"},       {Record::BossRududozeWins, "totalRududozeBossKills"},
      {Record::BossRiptideWins, "totalRiptideBossKills"},   {Record::BossWitchWins, "totalWitchBossKills"},
      {Record::BossVEZEWins, "totalVEZEBossKills"},         {Record::BossMoleWins, "totalMoleBossKills"},
      {Record::BossGorgWins, "totalGorgBossKills"},         {Record::BossLarkspinWins, "totalLarkspinBossKills"},
      {Record::BossPaperWins, "totalPaperBossKills"},       {Record::BossChronosWins, "totalChronosBossKills"},
      {Record::BossSonoWins, "totalSonoBossKills"},         {Record::BossFrankPieWins, "totalFrankPieKills"},
      {Record::BossRushElapsedTime, "bossRushElapsedTime"},
  };
  return names;
}

/// The old count each mob may take over, by lower-cased mob id; none until the save's records were read.
std::optional<std::map<std::string, int32_t>> migratableLegacyMobDefeats;

// The letter is taken as unsigned char because std::tolower is undefined for negative values other
// than EOF.
std::string Lowered(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
  return text;
}

/// The records that exactly one mob names, with that mob.
std::map<Record, const MobData*> FindUniqueLegacyMobRecordOwners(const std::vector<MobData*>& mobs) {
  // Holds, for each record, how many mobs name it and the last one seen. Only a count of 1 is used
  // below, where the last is also the sole one; a record shared by two mobs goes to neither, as
  // its total cannot be split between them.
  std::map<Record, std::pair<int, const MobData*>> named;
  for (const MobData* mob : mobs) {
    if (!mob || !mob->hasRecordForDefeat || mob->id.empty()) continue;
    auto& [count, last] = named[mob->recordForDefeat];
    ++count;
    last = mob;
  }
  std::map<Record, const MobData*> owners;
  for (const auto& [record, namedBy] : named) {
    if (namedBy.first == 1) owners.emplace(record, namedBy.second);
  }
  return owners;
}

// These return references into the save, so a write through them changes the saved data at once.
OrderedMap<Record, int32_t>& Ints() { return SaveData::Instance().recordIntDictionary; }
OrderedMap<Record, double>& Doubles() { return SaveData::Instance().recordDoubleDictionary; }

}  // namespace

bool RecordsController::IsDoubleRecord(Record record) { return static_cast<int32_t>(record) <= LAST_DOUBLE_RECORD; }

// try_emplace leaves stored values alone and only fills in missing records with zero, so running
// this on an old save loses nothing. The lookup is built last because it reads the int records.
void RecordsController::InitData() {
  for (const Record record : EnumMembers<Record>()) {
    if (IsDoubleRecord(record)) {
      Doubles().try_emplace(record, 0.0);
    } else {
      Ints().try_emplace(record, 0);
    }
  }
  BuildLegacyMobMigrationLookup();
}

void RecordsController::BuildLegacyMobMigrationLookup() {
  // Puts an empty map in place, dropping any earlier one, so that without mob data the lookup
  // still exists and simply finds nothing. The counts are copied: later changes to a record do not
  // reach the map.
  migratableLegacyMobDefeats.emplace();
  MobManagerData* config = MobManagerData::Instance();
  if (!config) return;
  for (const auto& [record, mob] : FindUniqueLegacyMobRecordOwners(config->GetAllMobData())) {
    (*migratableLegacyMobDefeats)[Lowered(mob->id)] = GetIntRecord(record);
  }
}

// Gives 0 when the mob names no record, the lookup is not built yet, or the mob shares its record
// with another.
int32_t RecordsController::GetMigratableLegacyMobDefeats(const MobData& mob) {
  if (!mob.hasRecordForDefeat || !migratableLegacyMobDefeats) return 0;
  const auto found = migratableLegacyMobDefeats->find(Lowered(mob.id));
  return found == migratableLegacyMobDefeats->end() ? 0 : found->second;
}

// The old count is taken over only when the entry is created, so it cannot be added twice: an old
// count of 12 makes the first new defeat 13, the next 14. Before InitData the entry would start
// from 0 and never pick up the old count. No record change is fired.
void RecordsController::IncrementMobDefeatRecord(const MobData* mob) {
  if (!mob || mob->id.empty()) return;
  auto& defeats = SaveData::Instance().mobDefeatRecords;
  auto [entry, fresh] = defeats.try_emplace(mob->id, 0);
  if (fresh) entry->second = GetMigratableLegacyMobDefeats(*mob);
  entry->second = static_cast<int32_t>(static_cast<uint32_t>(entry->second) + 1u);
}

// Reads without creating an entry. In the example of 12 old defeats it gives 12 before the first
// new one and 13 after, so the shown count does not jump.
int32_t RecordsController::GetMobDefeatRecord(const MobData* mob) {
  if (!mob || mob->id.empty()) return 0;
  const auto& defeats = SaveData::Instance().mobDefeatRecords;
  if (const auto found = defeats.find(mob->id); found != defeats.end()) return found->second;
  return GetMigratableLegacyMobDefeats(*mob);
}

// A missing entry is created at zero by the [] access, so this works even for a record that was
// never initialised.
void RecordsController::IncrementRecord(Record record) {
  if (IsDoubleRecord(record)) {
    Doubles()[record] += 1.0;
  } else {
    // Unsigned, so that a counter at its top wraps instead of overflowing.
    int32_t& value = Ints()[record];
    value = static_cast<int32_t>(static_cast<uint32_t>(value) + 1u);
  }
  FireRecordChange(record);
}

// Meant for int records: for records 0 to 5 the value is ignored though the change still fires, so
// those need a double argument, 5.0 rather than 5. A negative value subtracts despite the unsigned
// sum: 10 plus -3 gives 7.
void RecordsController::AddToRecord(Record record, int32_t value) {
  if (!IsDoubleRecord(record)) {
    int32_t& stored = Ints()[record];
    stored = static_cast<int32_t>(static_cast<uint32_t>(stored) + static_cast<uint32_t>(value));
  }
  FireRecordChange(record);
}

// The counterpart for records 0 to 5; an int record keeps its value here.
void RecordsController::AddToRecord(Record record, double value) {
  if (IsDoubleRecord(record)) Doubles()[record] += value;
  FireRecordChange(record);
}

// Overwrites without comparing, so setting the same value again still fires the change. The
// overload must match the record's kind, as with AddToRecord.
void RecordsController::SetRecord(Record record, int32_t value) {
  if (!IsDoubleRecord(record)) Ints()[record] = value;
  FireRecordChange(record);
}

void RecordsController::SetRecord(Record record, double value) {
  if (IsDoubleRecord(record)) Doubles()[record] = value;
  FireRecordChange(record);
}

void RecordsController::SetRecord(Record record, const std::string& /*value*/) { FireRecordChange(record); }

// Uses find, not [], so that reading adds no entry to the save. A double record is not converted;
// it gives 0 unless the int dictionary holds it.
int32_t RecordsController::GetIntRecord(Record record) {
  const auto found = Ints().find(record);
  return found == Ints().end() ? 0 : found->second;
}

double RecordsController::GetDoubleRecord(Record record) {
  const auto found = Doubles().find(record);
  return found == Doubles().end() ? 0.0 : found->second;
}

// The dictionaries are asked in the order int, double, string, and the first that has the record
// answers. A stored zero gives the text of a number, while an empty string means no entry
// anywhere.
std::string RecordsController::GetRecordAsString(Record record) {
  if (const auto found = Ints().find(record); found != Ints().end()) return std::to_string(found->second);
  if (const auto found = Doubles().find(record); found != Doubles().end()) return NumberText(found->second);
  const auto& strings = SaveData::Instance().recordStringDictionary;
  if (const auto found = strings.find(record); found != strings.end()) return found->second;
  return "";
}

// An empty result means the record has no leaderboard, which callers should test for.
std::string RecordsController::GetLeaderboardForRecord(Record record) {
  const auto found = Leaderboards().find(record);
  return found == Leaderboards().end() ? "" : found->second;
}

// Listeners are told only which record changed and must read the value back through a getter,
// which is why the writers store before they call this.
void RecordsController::FireRecordChange(Record record) { OnRecordChange(record); }
