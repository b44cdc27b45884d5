#include "save/SaveSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/MainThread.h"
#include "save/GameResetSteps.h"
#include "save/MobileSaveSystem.h"
#include "save/SaveClock.h"
#include "save/SaveData.h"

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
  // Of the phone's folders only the engine's data folder exists here, so there is nothing to choose between.
  StoragePath = Paths::DataDirectory().string();
}

void SaveSystem::Load() {
  InitPath();
  if (PlatformSaveSystem* platform = Platform()) {
    platform->Load();
  } else {
    Log::Error("The saves were loaded before SaveSystem::Init");
    OnLoadComplete("", SaveStatus::ParseError, true);
  }
}

bool SaveSystem::Save(bool isClosing) {
  if (!loadSucceeded) return false;
  SaveData& save = SaveData::Instance();
  save.lastSaveTime = SaveClock::GameUnixTime();
  const auto text = save.PrepareSaveData(isClosing, false);
  return text && Save(*text, isClosing);
}

bool SaveSystem::Save(const std::string& dataToSave, bool isClosing) {
  if (saveLocked || !Platform()) return false;
  return Platform()->Save(StoragePath, isClosing, dataToSave);
}

bool SaveSystem::ForceSave(const std::string& dataToSave, bool isClosing) {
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
    MainThread::Post([jsonData, checkHash] { OnLoadSuccess(jsonData, checkHash); });
  }
  // Queued whether or not anyone listens: the retry after a save that did not load depends on it.
  MainThread::Post([status] { EndLoad(status); });
}

void SaveSystem::EndLoad(SaveStatus status) {
  if (status == SaveStatus::Success && Platform()) {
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
  GameResetSteps::Installed().setAsidePlatformSaves();
  DeletedAccountReset();
}

void SaveSystem::DeletedAccountReset() {
  DeleteLocalSaveFiles();
  loadSucceeded = false;
  OnDestructiveGameReset();
}

void SaveSystem::WaitForPurges() {
  if (auto* platform = dynamic_cast<MobileSaveSystem*>(Platform())) platform->WaitForPurges();
}
