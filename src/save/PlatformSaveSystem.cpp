/*
 * Passes a cloud save's text to the load listeners at once, or, when its hash fails, queues a
 * failure report and can fall back to the local saves.
 */
#include "save/PlatformSaveSystem.h"

#include "engine/scene/MainThread.h"
#include "save/QuorvelSaveData.h"
#include "save/SaveReading.h"

void PlatformSaveSystem::LoadFromCloudString(const std::string& jsonData, bool checkHash, bool loadLocalOnFailure) {
  if (!checkHash || SaveReading::CheckHashMatchForLoad(jsonData)) {
    RaiseLoadComplete(jsonData, SaveStatus::Success, checkHash);
    return;
  }
  // Only queued: the local load below reports through `OnLoadComplete` before this failure reaches
  // its listeners.
  QueueLoadFailure(SaveStatus::HashFailure, "");
  if (loadLocalOnFailure) Load();
}

void PlatformSaveSystem::QueueLoadFailure(SaveStatus status, const std::string& error) {
  // Captures a copy of the event, not `this`, so the task can outlive this object.
  MainThread::Post([failure = OnLoadFailure, status, error] { failure(status, error); });
}
