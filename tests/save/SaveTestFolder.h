#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/scene/MainThread.h"
#include "save/MobileSaveSystem.h"
#include "save/SaveData.h"
#include "save/SaveFiles.h"
#include "save/SaveSystem.h"

/// A fresh data folder for one test, removed afterwards, with the save facade set up over it.
class SaveTestFolder {
 public:
  explicit SaveTestFolder(std::shared_ptr<SaveFiles> files = nullptr)
      : folder(std::filesystem::temp_directory_path() / ("save-test-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Paths::SetDataDirectory(folder);
    SaveSystem::Init(std::move(files));
    SaveSystem::InitPath();
    SaveSystem::OnLoadSuccess += &QuorvelSaveData::LoadData;
  }
  ~SaveTestFolder() {
    SaveSystem::WaitForPurges();
    std::filesystem::remove_all(folder);
  }

  /// Loads as start-up does and runs the queued reports.
  static void Load() {
    SaveSystem::Load();
    while (MainThread::Pending() > 0) MainThread::Drain();
  }

  /// The save files, oldest first by name.
  std::vector<std::filesystem::path> Saves() const {
    auto saves = SaveFiles().List(folder, "quorvel", ".json");
    std::ranges::sort(saves);
    return saves;
  }

  std::filesystem::path folder;
};
