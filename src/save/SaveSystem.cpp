/*
 * Connects the game's requests to load, save and wipe with one platform storage object, which does
 * the disk work. Init wires and installs that storage, so it must run first; until then Platform()
 * is null and the calls refuse or do nothing. A load reports through OnLoadComplete, possibly on
 * another thread, and its events are raised later from the main-thread queue. Saving depends on
 * the shared flags loadSucceeded and saveLocked and writes to StoragePath, which InitPath sets.
 */
#include "save/SaveSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/MainThread.h"
#include "save/GameResetSteps.h"
#include "save/MobileSaveSystem.h"
#include "save/SaveClock.h"
#include "save/SaveData.h"
#include "save/SaveFiles.h"
#include "save/legacy/EncryptPrefs.h"

// Returned by reference so that Init can replace the storage; the pointer is null until then.
std::unique_ptr<PlatformSaveSystem>& SaveSystem::PlatformSlot() {
  // Destroyed at the process's end, which waits for running purges.
  static std::unique_ptr<PlatformSaveSystem> platform;
  return platform;
}

void SaveSystem::Init(std::shared_ptr<SaveFiles> files) {
  auto platform = std::make_unique<MobileSaveSystem>(std::move(files));
  platform->OnSaveComplete += [](bool) {};
  platform->OnLoadComplete += &SaveSystem::OnLoadComplete;
  // A copy: handlers subscribed later hear nothing of this storage's failures.
  platform->OnLoadFailure = OnLoadFailure;
  ResetGameEvent += &SaveSystem::ResetLegacyFiles;
  PlatformSlot() = std::move(platform);
}

void SaveSystem::ResetLegacyFiles() {
  if (PlatformSaveSystem* platform = Platform()) platform->ResetGame();
}

void SaveSystem::InitPath() {
  // A phone offers its app folders beside the engine's data folder; here the data folder is the only one.
  SaveFiles files;
  StoragePath = ChooseStoragePath({Paths::DataDirectory().string()}, files);
}

namespace {

/// The lifetime picks of the newest old save in `folder` that reads and passes its check.
std::optional<double> NewestValidLegacyPicks(const std::string& folder, SaveFiles& files) {
  std::vector<std::pair<double, std::filesystem::path>> dated;
  // Only the listing and the times come from `files`; the record itself is read from the disk by
  // path.
  for (const auto& file : files.List(folder, "tm", "")) dated.emplace_back(files.LastWriteTime(file), file);
  // Newest first; files of one time by name, so that the order is total.
  std::ranges::sort(dated, [](const auto& a, const auto& b) {
    // Times 100, 200 and 200 for tm9, tm1 and tm2 give tm2, tm1, tm9.
    return a.first != b.first ? a.first > b.first : a.second.filename() > b.second.filename();
  });
  for (const auto& [time, file] : dated) {
    // A file that is unreadable or fails its hash gives null, so the next older one is tried.
    if (const auto record = EncryptPrefs::LoadSingleFileFromDisk(file.string())) return record->totalPicks;
  }
  return std::nullopt;
}

}  // namespace

std::string SaveSystem::ChooseStoragePath(const std::vector<std::string>& candidates, SaveFiles& files) {
  std::vector<std::string> folders;
  // Repeats are dropped by exact text, so {A, A} becomes one candidate and returns below without
  // touching the disk.
  for (const std::string& candidate : candidates)
    if (std::ranges::find(folders, candidate) == folders.end()) folders.push_back(candidate);
  if (folders.empty()) return Paths::DataDirectory().string();
  try {
    if (folders.size() == 1) return folders.front();
    if (folders.size() == 2) {
      const bool first = !files.List(folders[0], "tm", "").empty();
      const bool second = !files.List(folders[1], "tm", "").empty();
      // With old saves in just one of two folders, that folder wins without its files being parsed
      // or any being deleted.
      if (first != second) return first ? folders[0] : folders[1];
    }
    std::optional<std::pair<std::string, double>> best;
    for (const std::string& folder : folders) {
      const auto picks = NewestValidLegacyPicks(folder, files);
      // Strictly greater, so on a tie the earlier candidate stays. Picks of 500, 900 and 900
      // choose the second folder.
      if (picks && (!best || *picks > best->second)) best = {folder, *picks};
    }
    // Without a valid save there is nothing to compare, so nothing is deleted either.
    if (!best) return folders.front();
    for (const std::string& folder : folders) {
      if (folder == best->first) continue;
      // Only old saves go: other files of the same prefix, such as temporary ones, are not ours to delete.
      for (const auto& file : files.List(folder, "tm", ".xml")) files.Delete(file);
    }
    return best->first;
  } catch (const std::exception& error) {
    Log::Warning("The folder of the old saves could not be chosen: {}", error.what());
    return folders.front();
  }
}

void SaveSystem::Load() {
  InitPath();
  if (PlatformSaveSystem* platform = Platform()) {
    platform->Load();
  } else {
    Log::Error("The saves were loaded before SaveSystem::Init");
    // Reported as a failed load so that OnLoadCompleted is still raised and start-up does not wait
    // for it forever.
    OnLoadComplete("", SaveStatus::ParseError, true);
  }
}

bool SaveSystem::Save(bool isClosing) {
  if (!loadSucceeded) return false;
  SaveData& save = SaveData::Instance();
  // Stamped before the text is made, so that the text can carry this time.
  save.lastSaveTime = SaveClock::GameUnixTime();
  const auto text = save.PrepareSaveData(isClosing, false);
  return text && Save(*text, isClosing);
}

bool SaveSystem::Save(const std::string& dataToSave, bool isClosing) {
  if (saveLocked || !Platform()) return false;
  return Platform()->Save(StoragePath, isClosing, dataToSave);
}

bool SaveSystem::SaveInBackground() {
  if (!loadSucceeded) return false;
  SaveData& save = SaveData::Instance();
  save.lastSaveTime = SaveClock::GameUnixTime();
  const auto text = save.PrepareSaveData(false, false);
  if (!text || saveLocked || !Platform()) return false;
  return Platform()->SaveInBackground(StoragePath, *text);
}

void SaveSystem::FinishWrites() {
  if (PlatformSaveSystem* platform = Platform()) platform->FinishWrites();
}

bool SaveSystem::ForceSave(const std::string& dataToSave, bool isClosing) {
  // Unlike Save(bool), this does not ask for loadSucceeded, but the lock still holds.
  if (saveLocked || !Platform()) return false;
  return Platform()->ForceSave(StoragePath, isClosing, dataToSave);
}

void SaveSystem::OnLoadComplete(const std::string& jsonData, SaveStatus status, bool checkHash) {
  IsFreshLaunch = status == SaveStatus::NoValidSaves;
  if (status == SaveStatus::Success) {
    isLoading = false;
    loadSucceeded = true;
  }
  const bool offers = status == SaveStatus::Success || status == SaveStatus::NoValidSaves;
  if (offers && !jsonData.empty()) {
    // The text is captured by value, since the caller's string may be gone when the task runs. It
    // is queued ahead of EndLoad, which needs the outcome of parsing it.
    MainThread::Post([jsonData, checkHash] { OnLoadSuccess(jsonData, checkHash); });
  }
  // Queued whether or not anyone listens: the retry after a save that did not load depends on it.
  MainThread::Post([status] { EndLoad(status); });
}

void SaveSystem::EndLoad(SaveStatus status) {
  if (status == SaveStatus::Success && Platform()) {
    // The text was offered but did not parse, so the storage goes on to another file. Returning
    // here keeps the completion events back until a later round ends.
    if (QuorvelSaveData::LastLoadFailed) {
      Platform()->LoadNextAfterParseFailure();
      return;
    }
    Platform()->MoveParseFailedFilesAside();
  }
  OnLoadCompleted();
  OnAfterLoadCompleted();
}

void SaveSystem::ResetGame() { ResetGameEvent(); }

void SaveSystem::DeleteLocalSaveFiles() {
  if (PlatformSaveSystem* platform = Platform()) platform->DeleteLocalFiles();
}

void SaveSystem::DestructiveGameReset(bool) {
  // Must come before the wipe, which would otherwise leave nothing to set aside.
  GameResetSteps::Installed().setAsidePlatformSaves();
  DeletedAccountReset();
}

void SaveSystem::DeletedAccountReset() {
  DeleteLocalSaveFiles();
  // Cleared before the event, so that a handler calling Save(bool) is refused until another load
  // succeeds.
  loadSucceeded = false;
  OnDestructiveGameReset();
}

void SaveSystem::WaitForPurges() {
  FinishWrites();
  // Only MobileSaveSystem has purge workers; the cast gives null for another storage or for none.
  if (auto* platform = dynamic_cast<MobileSaveSystem*>(Platform())) platform->WaitForPurges();
}
