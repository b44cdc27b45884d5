#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "services/backend/Backend.h"

class SaveData;

/// Keeps the cloud copy of the save up to date. Features that make notable progress, the save routine, the pause and
/// the quit ask for uploads; an upload runs at most once every 600 s unless forced, only once the start-up check has
/// accepted the cloud state, never beside another upload or a conflict resolution, and never over a cloud save that
/// a newer client wrote, that got further, or that changed since this phone last synced. The last two open the
/// conflict prompt instead. Main thread only; the state lasts for the process.
class PFCloudSave {
 public:
  static inline const std::string SAVEKEY_V7 = "saveDataV7";
  static inline const std::string SAVE_META_KEY = "save_meta";
  static inline const std::string SAVE_CONFLICT_BACKUP = "conflict_save_backup";
  static inline const std::string SAVEKEY_BACKUP_FOR_RESET = "saveData_backup_reset";
  static inline const std::string LINKED_PLAYFAB_KEY = "linked_playfab";
  /// Keys of older clients, removed by the first write that knows no synced digest, and by the reset.
  static inline const std::vector<std::string> LEGACY_KEYS = {"saveDatav6", "pending_save_v6", "pending_save_v6_mig",
                                                              "saveData", "pending_save"};
  static constexpr double MAX_SAVE_INTERVAL_SEC = 600;
  static constexpr double SAVE_IN_FLIGHT_TIMEOUT_SEC = 60;

  /// A fetched save, none when it could not be read, and the stored text as it came.
  using OnFetched = Callback<std::shared_ptr<SaveData>, std::optional<std::string>>;

  /// The start-up check accepted the cloud state; uploads and the reset need it.
  static inline bool CloudReconciled = false;
  /// The newer-client popup has been shown in this run.
  static inline bool shownDeviceSyncConflict = false;
  /// The digest of the cloud save this phone last wrote or accepted. None differs from every text.
  static inline std::optional<std::string> lastSyncedCloudSha;

  /// Asks for an upload. Inside the window after the last upload it only marks one as pending, unless `force`.
  /// `onDone` runs once the attempt has settled, whatever came of it.
  static void AttemptSave(bool force, bool isClosing, Callback<> onDone);
  /// The upload itself: reads the cloud summary, then writes or prompts.
  static void SaveToPlayFab(bool retryCall, bool onClose, Callback<> onDone);
  /// Opens a new 600 s window and drops the pending mark.
  static void StampSaveWindow();
  static bool SaveInFlight();
  /// An upload was asked for inside the window and has not been made.
  static bool SavePending() { return savePending; }
  /// Replies of attempts made before the pause are ignored, and the next save routine uploads.
  static void OnAppResume();
  /// The account changed: late replies are ignored, and nothing is uploaded before the next start-up check.
  static void OnIdentityChanged();
  /// One new login and upload for a stale login on a first try; otherwise just `onDone`.
  static void RetryAfterAuthError(const std::optional<BackendError>& error, bool retryCall, bool onClose,
                                  Callback<> onDone);

  /// The one write of the cloud record: the packed save and its summary, and `loserCompressedBlob` as the conflict
  /// backup when given, in one request. Records the digest on success. `callback` says whether it was written.
  static void WriteProtocolSave(SaveData* dataToSave, const std::optional<std::string>& loserCompressedBlob,
                                Callback<bool> callback, Backend::OnError onWriteError);
  /// Reads and unpacks the cloud save. No login check and no retry.
  static void FetchCloudSave(OnFetched callback);
  /// Writes an older client's save record, migrated, as the cloud save. The phone's save is not touched.
  static void PortOldSaveToV7(const std::string& jsonData, Callback<bool> callback);
  /// Writes `dataToSave`, or the current save when none is given, at once and unchecked.
  static void ForceSave(std::shared_ptr<SaveData> dataToSave, bool retryCall, Callback<bool> callback);
  /// Reloads the game so that the start-up check settles the save with the cloud again.
  static void ForceLoad(bool retryCall);
  /// Asks whether to reset the game, on the popup with the delete-account check box; ticked, it deletes the account.
  static void ResetSaveConfirm();
  /// The second question before a reset.
  static void ResetSaveConfirm2();
  /// Backs the save up in the cloud, clears the cloud save and resets the game. Refused before the start-up check.
  static void ResetPFCloudSave(bool skipTutorial, bool retryCall);

  static void RecordSyncedCloudSha(const std::optional<std::string>& sha);
  static void RecordSyncedCloudSha(const std::optional<std::string>& sha, const std::string& accountId);
  static std::string ShaKeyFor(const std::string& accountId) { return "pf_synced_cloud_sha_" + accountId; }
  /// The synced digest stored for the current account; none before a login or when none was stored.
  static std::optional<std::string> PersistedSyncedCloudSha();

  /// The first save has got further than the second.
  static bool IsFurtherInProgression(const SaveData& saveDataToVerify, const SaveData& saveDataToCompareTo);
  static bool IsSaveFurtherInProgression(const SaveData& saveDataToVerify);

 private:
  static void OnSummaryRead(const PlayerData& data, int generation, bool retryCall, bool onClose,
                            const Callback<>& onDone);
  static void WriteCurrentSave(int generation, bool retryCall, bool onClose, const Callback<>& onDone);
  static void ClearInFlight();

  static constexpr double NEVER = -std::numeric_limits<double>::infinity();
  static inline double pfSaveInFlightUntilUtc = NEVER;
  static inline int32_t saveGeneration = 0;
  /// Unset until the first window is stamped, so that the first upload of a run is never held back.
  static inline double saveThreshold = NEVER;
  static inline bool savePending = false;
};
