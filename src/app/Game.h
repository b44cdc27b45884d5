#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/host/DataDirectoryClaim.h"
#include "engine/host/GameLoop.h"

/// The program's name as its files are called: its data folder, its lock, its log, its installed files.
inline constexpr std::string_view PROGRAM_NAME = "tunnelmancer";

/// How the game is started, whoever runs its frames.
struct GameOptions {
  /// Where saves and the log are kept (`Paths::DefaultDataDirectory` for the desktop's usual place); an empty path is
  /// refused, so that no mistyped flag plays on a folder the player did not name.
  std::filesystem::path dataDirectory;
  /// The local backend's file; empty for the one in the data folder. A folder is refused.
  std::filesystem::path backendFile;
  bool offline = false;
  /// The store gives every purchase for free, to try it; without this it sells nothing, for nothing takes money here.
  bool freePurchases = false;
  /// Due notifications show on the desktop while the game is in the background, where the desktop offers them.
  bool desktopNotifications = false;
};

/// The whole game, ready for its first frame: the data folder held, the log open, every feature registered and the
/// loading scene on its way. The window and the scripted player both run it, so they play the very same game.
class Game {
 public:
  /// Throws `HostError` when the data folder cannot be written or another copy holds it, or when the backend's file
  /// names a folder. `alongside`, when given, runs on this thread once the folder is held and the log open, while
  /// the texts and the features' content are read on another: the window opens meanwhile. What it throws comes out
  /// here, once the reading is over.
  explicit Game(const GameOptions& options, const std::function<void()>& alongside = {});

  GameLoop& Loop() { return *loop; }

 private:
  DataDirectoryClaim data;
  /// The loading screen's first pictures need the whole book of recipes, and the main view's first sounds all of
  /// theirs: both read meanwhile.
  Art::ReadingAhead pictures;
  Sounds::ReadingAhead sounds;
  std::unique_ptr<GameLoop> loop;
};
