#pragma once

#include "engine/core/Callback.h"

/// The parts of a destructive reset that belong to the game running above the save, which the save cannot see: the
/// platform's saved games, the screens, the scene and the cloud. Start-up installs them before a reset can come
/// (`GameInit::StartGame`); without them, as in a test of the save alone, a reset only wipes, replaces and writes the
/// save.
struct GameResetSteps {
  /// Before the local saves are wiped: the platform's saved games keep the old save as their backup and lose the
  /// main one.
  Callback<> setAsidePlatformSaves;
  /// Before the save is replaced by a fresh one: the screens go.
  Callback<> tearDownScreens;
  /// At the end of that frame, once the fresh save is written: the game starts again from the loading scene, and the
  /// fresh save goes to the cloud.
  Callback<> restartGame;

  /// The steps in force, for start-up to fill in.
  static GameResetSteps& Installed();
};
