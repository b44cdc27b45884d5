#pragma once

#include "engine/scene/Component.h"
#include "foundation/SingletonBehaviour.h"
#include "save/PlatformSaveSystem.h"

/// The first thing the loading scene runs: the age gate when no age was declared, the store's age signal and the
/// consent prompt, and then the lifecycle and the local load.
class StartupScreen : public Component {
 public:
  /// Set while the age gate waits for an answer.
  bool ageGateBlocked = false;

 protected:
  void Awake() override;

 private:
  Routine StartGame();
};

/// Starts the platform services and loads the local save. Made afresh by every start of the loading scene, so a
/// reload reads the save anew.
class GameInit : public SingletonBehaviour<GameInit> {
 public:
  /// Set by the lifecycle once it has started the backend login; the game clock waits for it before it asks the
  /// backend for the time. Never cleared.
  static inline bool initComplete = false;
  /// Set once the save facade reported a completed load; a second `LoadLocalSave` then does nothing.
  bool saveLoaded = false;

  Routine LoadLocalSave();
  void OnLoadComplete();
  void OnLoadFailure(SaveStatus status, std::string error);
  void OnDestructiveGameReset();
  void StartGame();

 protected:
  void Awake() override;
};
