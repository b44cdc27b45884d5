#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/Record.h"

class MobData;

/// The lifetime records, kept in the save in one map per kind: records 0 to 5 hold doubles, the rest whole numbers.
/// A write of the other kind changes nothing, so mind the overloads: `AddToRecord(ChestsOpened, 2.5)` is dropped.
/// `OnRecordChange` follows every write, kept or dropped. Main thread only.
class RecordsController {
 public:
  /// Raised after every write.
  static inline Event<Record> OnRecordChange;

  /// Whether the record holds a double; otherwise an int.
  static bool IsDoubleRecord(Record record);

  /// Enters the zero of every absent record. The game start calls it after the save is loaded.
  static void InitData();
  /// By 1 of its kind, creating the entry at 0 first.
  static void IncrementRecord(Record record);
  static void AddToRecord(Record record, int32_t value);
  static void AddToRecord(Record record, double value);
  static void SetRecord(Record record, int32_t value);
  static void SetRecord(Record record, double value);
  /// No record holds text, so this is always dropped.
  static void SetRecord(Record record, const std::string& value);
  /// 0 when absent or of the other kind.
  static int32_t GetIntRecord(Record record);
  static double GetDoubleRecord(Record record);
  static std::string GetRecordAsString(Record record);
  /// The backend statistic of a boss or boss-rush record; empty for the rest.
  static std::string GetLeaderboardForRecord(Record record);
  static void FireRecordChange(Record record);

  /// Defeats are counted per mob. Older saves counted them only in the record a mob names, which several mobs may
  /// share: a mob's first defeat takes that old count over, but only when the record was the mob's alone.
  static void IncrementMobDefeatRecord(const MobData* mob);
  /// Nothing in the game calls it yet.
  static int32_t GetMobDefeatRecord(const MobData* mob);

 private:
  static int32_t GetMigratableLegacyMobDefeats(const MobData& mob);
  /// Reads the old counts that can be carried over; `InitData` runs it once the save is loaded.
  static void BuildLegacyMobMigrationLookup();
};
