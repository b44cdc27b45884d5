#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Event.h"
#include "engine/data/Enum.h"

/// How a load attempt ended.
ENUM(SaveStatus, int32_t,
     Success,       // a save passed the hash check and is offered for loading
     HashFailure,   // one file failed the check; the load goes on with older files
     TimeTraveler,  // not reported by any load
     ParseError,    // only files that do not read as saves passed the check, or the load could not run
     NoValidSaves)  // nothing passed the check

/// Where saves are kept. The facade, `SaveSystem`, wires its events and calls it.
class PlatformSaveSystem {
 public:
  virtual ~PlatformSaveSystem() = default;

  /// A write ended: true when the save is on the disk.
  Event<bool> OnSaveComplete;
  /// A load attempt ended with this text and status.
  Event<std::string, SaveStatus, bool> OnLoadComplete;
  /// A file failed the hash check.
  Event<SaveStatus, std::string> OnLoadFailure;

  /// The routine save, with its gates and the purge of old files. False when nothing was written.
  virtual bool Save(const std::filesystem::path& folder, bool isClosing, const std::string& jsonSaveData) = 0;
  /// Writes at once, with no gates and no purge. False when nothing was written.
  virtual bool ForceSave(const std::filesystem::path& folder, bool isClosing, const std::string& jsonSaveData) = 0;
  /// The routine save, with the same gates and purge, written when it suits the storage; its outcome is reported
  /// through `OnSaveComplete` once it is known. False when it was refused. Writes at once unless overridden.
  virtual bool SaveInBackground(const std::filesystem::path& folder, const std::string& jsonSaveData) {
    return Save(folder, false, jsonSaveData);
  }
  /// Blocks until every save handed over so far is on the disk or has failed.
  virtual void FinishWrites() {}
  /// The whole load; it reports through `OnLoadComplete` before it returns.
  virtual void Load() = 0;
  /// The text offered last did not load as a save: goes on with older files.
  virtual void LoadNextAfterParseFailure() { RaiseLoadComplete("", SaveStatus::ParseError, true); }
  /// Sets aside the files that passed the check but did not load, once a later one has.
  virtual void MoveParseFailedFilesAside() {}
  /// Wipes the saves, for the resets. Throws on the first file that cannot go.
  virtual void DeleteLocalFiles() = 0;
  /// Deletes the legacy saves.
  virtual void ResetGame() {}

  /// Offers a text that came from the cloud, checking its hash when asked; a failure loads the local saves when
  /// `loadLocalOnFailure`.
  /// Nothing in the game calls it yet.
  void LoadFromCloudString(const std::string& jsonData, bool checkHash, bool loadLocalOnFailure);

 protected:
  void RaiseSaveComplete(bool success) { OnSaveComplete(success); }
  void RaiseLoadComplete(const std::string& saveData, SaveStatus status, bool checkHash) {
    OnLoadComplete(saveData, status, checkHash);
  }
  /// On the main thread, in a later frame, as the load's other reports.
  void QueueLoadFailure(SaveStatus status, const std::string& error);
};
