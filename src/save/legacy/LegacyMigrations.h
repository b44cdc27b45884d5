#pragma once

#include <string>
#include <vector>

class EncryptPrefs;
class SaveData;

/// The upgrades that bring an old save record, whatever release wrote it, to the layout of the last release that
/// used it. Each runs only for the releases its gate names, on the record in memory; what used to reach the running
/// game (the glass pickaxe, lifetime records) goes into the save being imported instead.
class LegacyMigrations {
 public:
  /// All of them, in order. Throws when a record is damaged beyond them.
  static void NewVersionMigrationsForEncryptPrefs(EncryptPrefs& record, SaveData& imported);

  static void V2Migrations(EncryptPrefs& record);
  static void V3Migrations(EncryptPrefs& record);
  static void V34Migrations(EncryptPrefs& record, SaveData& imported);
  static void V35Migrations(EncryptPrefs& record);
  static void V39Migrations(EncryptPrefs& record);
  static void V40Migrations(EncryptPrefs& record);
  static void V46Migrations(EncryptPrefs& record);
  static void V51Migrations(EncryptPrefs& record);
  static void V52Migrations(EncryptPrefs& record);
  static void V53Migrations(EncryptPrefs& record);
  static void V55Migrations(EncryptPrefs& record);
  static void V60Migrations(EncryptPrefs& record);
  /// Append the chests that the rududoze-party and winter badges of their releases still owed.
  static void V61Migrations(EncryptPrefs& record, std::vector<std::string>& pendingChestIds);
  static void V64Migrations(EncryptPrefs& record, std::vector<std::string>& pendingChestIds);
  static void V65Migrations(EncryptPrefs& record);
  static void V68Migrations(EncryptPrefs& record);
  static void V69Migrations(EncryptPrefs& record);
  static void V70Migrations(EncryptPrefs& record);
  static void V71Migrations(EncryptPrefs& record);
  static void V73Migrations(EncryptPrefs& record);
  static void V75Migrations(EncryptPrefs& record);
  static void V76Migrations(EncryptPrefs& record);
  static void V77Migrations(EncryptPrefs& record);
  static void V78Migrations(EncryptPrefs& record);
  static void V80Migrations(EncryptPrefs& record);
  static void V81Migrations(EncryptPrefs& record);
};
