#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "engine/host/Host.h"
#include "engine/scene/World.h"
#include "tools/gallery/Gallery.h"
#include "tools/play/Player.h"

namespace {

/// The gallery in a real window, to be looked at and tried by hand.
int ShowInWindow(const PlayOptions& options) {
  Game game({.dataDirectory = options.dataDirectory, .backendFile = options.backendFile, .offline = true});
  Host host({.title = "Tunnelmancer gallery", .size = options.size});
  World::Get().LoadScene(options.scene);
  host.Run(game.Loop());
  return 0;
}

}  // namespace

/// The scripted player, opening the gallery unless another scene is asked for; with `--window` first, the same scene
/// in a window instead of a script.
int main(int argc, char** argv) {
  const bool window = argc > 1 && std::string_view(argv[1]) == "--window";
  std::vector<char*> flags(argv, argv + argc);
  if (window) flags.erase(flags.begin() + 1);
  PlayOptions options;
  if (const auto exitCode =
          ReadPlayFlags(static_cast<int>(flags.size()), flags.data(), options, std::cout, std::cerr)) {
    return *exitCode;
  }
  if (options.scene.empty()) options.scene = Gallery::PATH;
  try {
    Gallery::Register();
    if (window) return ShowInWindow(options);
    Player player(options, std::cout, std::cerr);
    if (options.script.empty()) return player.Run(std::cin);
    std::ifstream script(options.script);
    return player.Run(script);
  } catch (const std::exception& error) {
    fmt::print(stderr, "tunnelmancer-gallery: {}\n", error.what());
    return 1;
  }
}
