#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "save/PlatformSaveSystem.h"

class SaveFiles;

/// The entry point of persistence: loads at start-up, saves on request, and wipes the saves for the resets. Its
/// flags keep saving and loading apart: nothing is written before a load has ended well, nothing while one runs, and
/// nothing while `saveLocked` is held. Main thread only, unless a member says otherwise.
///
/// A load reads on the calling thread and reports a frame later through the main-thread queue: `OnLoadSuccess`
/// with the text (for each file offered), then `OnLoadCompleted` once, whatever the result.
class SaveSystem {
 public:
  /// Raised with each text that passed the hash check; start-up loads it into `SaveData`.
  static inline Event<std::string, bool> OnLoadSuccess;
  /// Raised once when a load has ended, well or not.
  static inline Event<> OnLoadCompleted;
  static inline Event<> OnAfterLoadCompleted;
  /// For screens that redraw after a load; raised by nothing here.
  static inline Event<> LoadCompletedEvent;
  /// Raised after a reset wiped the saves.
  static inline Event<> OnDestructiveGameReset;
  /// Raised by `ResetGame`.
  static inline Event<> ResetGameEvent;
  /// Files that failed the hash check, for the handlers subscribed before `Init`.
  static inline Event<SaveStatus, std::string> OnLoadFailure;
  /// Raised when the second routine save in a row could not be written, so that the player hears that progress is
  /// not being kept; raised again only after a save has been written since.
  static inline Event<> OnSavesFailing;

  /// While true, no save is written. Held by the resolution of save conflicts.
  static inline bool saveLocked = false;
  /// True once a load has ended with a usable save or with no saves at all. Read by the purge worker too.
  static inline std::atomic<bool> loadSucceeded = false;
  /// True while the saves are read.
  static inline std::atomic<bool> isLoading = false;
  /// True when the last load found no valid save.
  static inline bool IsFreshLaunch = false;
  /// The folder of the saves, chosen by `Load`.
  static inline std::string StoragePath;

  /// Makes the storage over the disk, or over `files` when given. Call before every load.
  static void Init(std::shared_ptr<SaveFiles> files = nullptr);
  /// Chooses the folder and loads.
  static void Load();
  /// Chooses the folder of the saves.
  static void InitPath();
  /// Of the candidate folders, in order, the one whose newest valid old save has the most lifetime picks, deleting
  /// the old saves of the others; the first when none holds one. On the desktop the data folder is the only candidate.
  static std::string ChooseStoragePath(const std::vector<std::string>& candidates, SaveFiles& files);
  /// Saves the current `SaveData` once a load has succeeded. False when nothing was written, so that the caller can
  /// say so; the saves already on the disk are then untouched.
  static bool Save(bool isClosing);
  /// Hands a prepared text to the routine save.
  static bool Save(const std::string& dataToSave, bool isClosing);
  /// As `Save(false)`, but the text is only made here: the storage writes it on a thread of its own and reports the
  /// outcome later, so that the frame does not wait for the disk. A later save takes the place of one not yet
  /// written. False when nothing was handed over.
  static bool SaveInBackground();
  /// Blocks until the saves handed over so far are on the disk or have failed.
  static void FinishWrites();
  /// Writes a prepared text at once, even before a load has succeeded.
  static bool ForceSave(const std::string& dataToSave, bool isClosing);
  /// The storage's load report; any thread.
  static void OnLoadComplete(const std::string& jsonData, SaveStatus status, bool checkHash);

  static void ResetGame();
  static void DeleteLocalSaveFiles();
  /// Sets the platform's saved games aside (`GameResetSteps`), wipes the saves and raises `OnDestructiveGameReset`.
  /// `skipTutorial` changes nothing.
  static void DestructiveGameReset(bool skipTutorial);
  /// The same, for a deleted account.
  static void DeletedAccountReset();
  /// Blocks until the saves handed over are written and the workers that purge old saves have ended; the quit calls
  /// it.
  static void WaitForPurges();

  static PlatformSaveSystem* Platform() { return PlatformSlot().get(); }

 private:
  static std::unique_ptr<PlatformSaveSystem>& PlatformSlot();
  static void EndLoad(SaveStatus status);
  static void ResetLegacyFiles();
};
