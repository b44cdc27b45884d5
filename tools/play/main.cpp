/*
 * Reads the flags, then plays one script from a file or standard input and exits with the player's
 * result.
 */
#include <fmt/format.h>

#include <fstream>
#include <iostream>

#include "tools/play/Player.h"

int main(int argc, char** argv) {
  PlayOptions options;
  // Any exit code returned here, even 0, ends the program before a player exists.
  if (const auto exitCode = ReadPlayFlags(argc, argv, options, std::cout, std::cerr)) return *exitCode;
  try {
    Player player(options, std::cout, std::cerr);
    if (options.script.empty()) return player.Run(std::cin);
    std::ifstream script(options.script);
    return player.Run(script);
  } catch (const std::exception& error) {
    fmt::print(stderr, "tunnelmancer-play: {}\n", error.what());
    return 1;
  }
}
