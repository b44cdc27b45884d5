#pragma once

#include <limits>
#include <memory>
#include <string>

class SaveData;
struct SavedGame;

/// Keeps a copy of the save in the platform game service's saved games, which stay with the player's platform
/// account across reinstalls. Writes the main slot at most once every 600 s unless forced, backs the save up into a
/// second slot before a destructive reset, and once a run offers a newer slot save to a player whose phone holds a
/// fresh one. A restore always goes through the two-save conflict prompt. Main thread only; the state lasts for the
/// process, and every failure of the service is silent except those of a restore the player asked for.
class PlatformCloudSave {
 public:
  static inline const std::string cloudSavePath = "AutosaveV6";
  static inline const std::string backupCloudSavePath = "BackupSaveV6";
  static constexpr double MIN_SAVE_INTERVAL_SEC = 600;
  static constexpr double SAVE_IN_FLIGHT_TIMEOUT_SEC = 60;

  /// The once-a-run look at the main slot; a later call retries only when the last one could not settle.
  static void CheckForRestore();
  /// Writes this phone's save into the main slot. True when a write was started.
  static bool SaveToCloud(bool force);
  /// Copies this phone's save, as it is at the call, into the backup slot. The reset that follows may replace the
  /// save before the slot opens, so the bytes are taken here.
  static void BackupToCloud();
  /// Deletes the main slot.
  static void ResetCloud();
  /// Deletes both slots, for a deleted account.
  static void DeleteAllSlots();
  /// The restore the player asks for, through the service's picker.
  /// Nothing in the game calls it yet.
  static void DownloadPopup();
  /// Decides what to do with a slot's bytes: allow writes, offer the slot's save, or leave both alone.
  static void CloudLoadFromBytes(const std::string& cloudData, bool manualRestore);
  static void OnRestoreConflictResolved() { restoreAnswered = true; }

  static bool SaveInFlight();
  static bool SlotWriteAllowed() { return slotWriteAllowed; }
  static bool RestoreChecked() { return restoreChecked; }

 private:
  /// The service exists and the player allowed it for saved games.
  static bool Usable();
  static void WriteSlot(const std::string& slot, std::shared_ptr<const std::string> bytes, bool clearsInFlight);
  static void DeleteSlot(const std::string& slot, std::function<void()> then);
  static void OfferRestore(std::shared_ptr<SaveData> incoming, bool manualRestore);
  static std::string Description();

  static constexpr double NEVER = -std::numeric_limits<double>::infinity();
  static inline double nextSaveTimeUtc = NEVER;
  static inline double saveInFlightUntilUtc = NEVER;
  static inline bool restoreChecked = false;
  static inline bool slotWriteAllowed = false;
  static inline bool restoreAnswered = false;
};
