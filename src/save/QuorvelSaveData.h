#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/OrderedMap.h"

class Archive;
class SaveData;

/// What every save carries whatever the game, and the way a save becomes JSON and back. `SaveData` is the one
/// derived class; the loaded save is `SaveData::Instance()`.
///
/// Saves are written leaving out every member equal to its type's default and read with a missing member as its
/// type's zero, at every depth, whatever a constructor says: a save without `audioEnabled` loads with the sound off.
/// The field names are the file format, misspellings included.
class QuorvelSaveData {
 public:
  virtual ~QuorvelSaveData() = default;

  /// Set when `LoadData` begins; cleared only when it ends with a usable save.
  static inline bool LastLoadFailed = false;

  /// A save read from JSON, with its repairs and migrations run; none when the text is not a save.
  static std::unique_ptr<SaveData> CreateFromJson(std::string_view jsonSave);
  /// Loads the text into the instance: checks the hash when asked, migrates, and marks the load as failed (leaving
  /// no instance) when the text will not do.
  static void LoadData(std::string_view jsonData, bool checkHash);
  /// A save from a platform's saved-game bytes, repaired and migrated unless a newer version wrote it; none when
  /// the bytes are not a save.
  static std::unique_ptr<SaveData> CreateFromBytes(std::string_view bytes);
  /// Replaces the instance by a fresh save that keeps the backend id, the custom id, the first launch, the first
  /// app version and the owned entitlements.
  static void ResetSaveDataInstance();
  /// Wipes the game back to a fresh save and writes it at once; the game above the save takes its screens down first
  /// and starts again from the loading scene at the frame's end (`GameResetSteps`).
  static void DestructiveGameReset();

  /// Lower-case hex SHA-256 of the Base64 of the text followed by the salt.
  static std::string EncryptSalt(std::string_view saveDataString);
  /// True when the text is a save whose `finalHash` matches the text it is in. Never throws.
  static bool CheckHashMatch(std::string_view saveDataString);

  /// The save's JSON with its hash, stamped with the current version; none when it cannot be written.
  /// `isGameClosing` and `isCloud` are passed on to what derived classes need them for.
  virtual std::optional<std::string> PrepareSaveData(bool isGameClosing, bool isCloud);
  /// Sets `finalHash` for the current content.
  void SetHashAndVersion();
  /// The save as it stands, without a new hash, for a platform's saved game.
  std::string GetSaveDataByteArray() const;
  /// Seconds from the first launch to now by the game clock.
  /// Nothing in the game calls it yet.
  int64_t GetTimeSpanSinceFirstLaunch() const;

  /// Gives a blank player id a new one and repairs missing records. Derived classes add the version steps.
  virtual void CheckForSaveMigrations();
  /// Puts a fresh save's record in place of any that is missing.
  void CheckForSaveNullChecks();
  virtual void OnLoaded();
  virtual void OnBeforeGameReset() {}
  virtual void OnAfterGameReset() {}

  bool isBetaSave = false;
  int32_t SAVE_VERSION = 0;
  /// Written even while empty: the hash is taken over the text with this member empty.
  std::optional<std::string> finalHash;
  int32_t SavePriority = 0;
  std::string AppVersion;
  std::string firstAppVersion;
  bool updateRequired = false;
  bool showSaveResetModal = false;
  int32_t LastAppRating = 0;
  int32_t TotalAppRatingPrompts = 0;
  std::string LastAppVersionRated;
  int64_t LastRatingPromptedDate = 0;
  bool LastDidTakeAction = false;
  bool NeverShowRating = false;
  /// Unix seconds of the first launch; the start of the play time.
  int64_t firstLaunchDate = 0;
  int64_t lastSessionStartDate = 0;
  /// Unix seconds by the game clock, stamped before each local save; offline earnings count from it.
  int64_t lastSaveTime = 0;
  int64_t lastResumeTime = 0;
  int64_t lastPurchaseTime = 0;
  std::string InstallSource;
  std::string InstallAd;
  /// The player's own id, a GUID text.
  std::string quorvelID;
  std::string playfabID;
  std::string appleID;
  std::string androidID;
  std::string gamecenterID;
  bool accountLinkedEmail = false;
  bool googlePlayGamesLinked = false;
  int64_t segmentsChecked = 0;
  int64_t statsPushed = 0;
  int64_t pfAccountCreateDate = 0;
  bool pushTokenPFRegistered = false;
  bool SocialPlatformAuth = true;
  OrderedMap<std::string, int32_t> ItemBundleIAPPurchases;
  std::vector<std::string> entitlementIAPs;
  std::string pendingItemBundlePurchase;
  std::vector<std::string> tutorialsCompleted;

 protected:
  QuorvelSaveData();
  QuorvelSaveData(const QuorvelSaveData&) = default;
  QuorvelSaveData& operator=(const QuorvelSaveData&) = default;

  void DescribeBase(Archive& archive);
  static std::unique_ptr<SaveData>& InstanceSlot();
};
