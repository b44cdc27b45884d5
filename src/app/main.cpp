#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>

#include "app/Game.h"
#include "engine/audio/Audio.h"
#include "engine/core/Paths.h"
#include "engine/host/DataDirectoryClaim.h"
#include "engine/host/Host.h"
#include "services/phone/DeepLinks.h"

namespace {

/// What the player asked for on the command line.
struct Flags {
  /// Empty unless given.
  std::string dataDirectory;
  std::string backendFile;
  std::string size = "540x960";
  bool offline = false;
  bool freePurchases = false;
  /// A link of the game's own scheme that the desktop opened it with; empty when none.
  std::string link;
};

/// A path flag given as "" would otherwise read as not given, and the game would play on its usual folder.
const CLI::Validator NOT_EMPTY(
    [](const std::string& text) { return text.empty() ? std::string("needs a path") : std::string(); }, "");

/// The exit code when the flags do not let the game start, or nothing.
std::optional<int> ReadFlags(int argc, char** argv, Flags& flags) {
  CLI::App app("Tunnelmancer: tap the wall, break the blocks, dig deeper.", "tunnelmancer");
  app.set_version_flag("--version", "tunnelmancer " TUNNELMANCER_VERSION);
  app.add_option("--data-dir", flags.dataDirectory, "Folder for saves and the log (default: the XDG data folder)")
      ->check(NOT_EMPTY)
      ->type_name("DIR");
  app.add_option("--size", flags.size, "Window size in pixels, WxH; wider than tall is landscape")
      ->check(CLI::Validator(
          [](const std::string& text) {
            return ParseWindowSize(text)
                       ? std::string()
                       : fmt::format("expected WxH, each side from 1 to {}, such as 540x960", MAX_WINDOW_SIDE);
          },
          ""))
      ->type_name("WxH")
      ->capture_default_str();
  app.add_option("--backend", flags.backendFile, "The game backend's file (default: backend.sqlite in the data folder)")
      ->check(NOT_EMPTY)
      ->type_name("FILE");
  app.add_flag("--offline", flags.offline, "Play without the online services");
  app.add_flag("--free-purchases", flags.freePurchases,
               "Let the store give every purchase for free, to try it (nothing here takes money)");
  app.add_option("LINK", flags.link, "A link of the game's own scheme to open it with")->type_name("LINK");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    fmt::print(stderr, "tunnelmancer: {} (see --help)\n", error.what());
    return 2;
  }
  return std::nullopt;
}

int Play(const Flags& flags) {
  // The desktop's usual folder is named after the program, which the engine learns first.
  Paths::SetProgramName(std::string(PROGRAM_NAME));
  const std::filesystem::path dataDirectory =
      flags.dataDirectory.empty() ? Paths::DefaultDataDirectory() : std::filesystem::path(flags.dataDirectory);
  if (!flags.link.empty()) DeepLinks::SetLaunchLink(flags.link);
  std::optional<Game> game;
  std::optional<Host> host;
  try {
    game.emplace(GameOptions{.dataDirectory = dataDirectory,
                             .backendFile = flags.backendFile,
                             .offline = flags.offline,
                             .freePurchases = flags.freePurchases,
                             .desktopNotifications = true},
                 [&] {
                   // The window plays its sound through the machine's sound card; the scripted player renders none.
                   // Finding the card is slow, so it is done while the window opens.
                   host.emplace(WindowOptions{
                       .title = "Tunnelmancer", .size = *ParseWindowSize(flags.size), .alongside = &Audio::OpenDevice});
                 });
  } catch (const DataDirectoryHeld&) {
    // As on a phone, a link opened while the game runs goes to the game that runs.
    if (flags.link.empty()) throw;
    if (!DeepLinks::HandToRunningCopy(dataDirectory, flags.link)) throw;
    fmt::print("tunnelmancer: handed the link to the copy already running on {}\n", dataDirectory.string());
    return 0;
  }
  host->Run(game->Loop());
  Audio::CloseDevice();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Flags flags;
  if (const auto exitCode = ReadFlags(argc, argv, flags)) return *exitCode;
  try {
    return Play(flags);
  } catch (const std::exception& error) {
    fmt::print(stderr, "tunnelmancer: {}\n", error.what());
    return 1;
  }
}
