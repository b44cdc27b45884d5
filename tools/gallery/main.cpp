#include <fmt/format.h>

#include <fstream>
#include <iostream>

#include "tools/gallery/Gallery.h"
#include "tools/play/Player.h"

/// The scripted player, opening the gallery unless another scene is asked for.
int main(int argc, char** argv) {
  PlayOptions options;
  if (const auto exitCode = ReadPlayFlags(argc, argv, options, std::cout, std::cerr)) return *exitCode;
  if (options.scene.empty()) options.scene = Gallery::PATH;
  try {
    Gallery::Register();
    Player player(options, std::cout, std::cerr);
    if (options.script.empty()) return player.Run(std::cin);
    std::ifstream script(options.script);
    return player.Run(script);
  } catch (const std::exception& error) {
    fmt::print(stderr, "tunnelmancer-gallery: {}\n", error.what());
    return 1;
  }
}
