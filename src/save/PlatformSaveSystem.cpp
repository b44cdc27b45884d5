#include "save/PlatformSaveSystem.h"

#include "engine/scene/MainThread.h"
#include "save/QuorvelSaveData.h"

void PlatformSaveSystem::LoadFromCloudString(const std::string& jsonData, bool checkHash, bool loadLocalOnFailure) {
  if (!checkHash || QuorvelSaveData::CheckHashMatch(jsonData)) {
    RaiseLoadComplete(jsonData, SaveStatus::Success, checkHash);
    return;
  }
  QueueLoadFailure(SaveStatus::HashFailure, "");
  if (loadLocalOnFailure) Load();
}

void PlatformSaveSystem::QueueLoadFailure(SaveStatus status, const std::string& error) {
  MainThread::Post([failure = OnLoadFailure, status, error] { failure(status, error); });
}
