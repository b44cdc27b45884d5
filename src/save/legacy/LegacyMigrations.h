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
  static void Run(EncryptPrefs& record, SaveData& imported);

  static void V2(EncryptPrefs& record);
  static void V3(EncryptPrefs& record);
  static void V34(EncryptPrefs& record, SaveData& imported);
  static void V35(EncryptPrefs& record);
  static void V39(EncryptPrefs& record);
  static void V40(EncryptPrefs& record);
  static void V46(EncryptPrefs& record);
  static void V51(EncryptPrefs& record);
  static void V52(EncryptPrefs& record);
  static void V53(EncryptPrefs& record);
  static void V55(EncryptPrefs& record);
  static void V60(EncryptPrefs& record);
  static void V65(EncryptPrefs& record);
  static void V68(EncryptPrefs& record);
  static void V69(EncryptPrefs& record);
  static void V71(EncryptPrefs& record);
  static void V73(EncryptPrefs& record);
  static void V75(EncryptPrefs& record);
  static void V76(EncryptPrefs& record);
  static void V77(EncryptPrefs& record);
  static void V78(EncryptPrefs& record);
  static void V80(EncryptPrefs& record);
};
