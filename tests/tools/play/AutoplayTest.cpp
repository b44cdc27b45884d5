#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "tools/play/Player.h"

namespace fs = std::filesystem;

namespace {

// The shipped game from a fresh start: attentive play reaches the first gear in its first minutes, and the player
// fails the run on any error the game logs on the way.
TEST(Autoplay, AFreshGameReachesItsFirstGearWithoutAnError) {
  const fs::path data = fs::temp_directory_path() / fmt::format("tunnelmancer-autoplay-{}", getpid());
  fs::remove_all(data);
  PlayOptions options;
  options.dataDirectory = data;
  options.seed = 5;
  std::ostringstream answers, errors;
  int exitCode = -1;
  {
    Player player(options, answers, errors);
    std::istringstream script("autoplay 90\n");
    exitCode = player.Run(script);
  }
  fs::remove_all(data);
  EXPECT_EQ(exitCode, 0) << errors.str();
  EXPECT_NE(answers.str().find(" first gear\n"), std::string::npos) << answers.str();
  EXPECT_NE(answers.str().find(" tutorial fte1_swing done\n"), std::string::npos) << answers.str();
  EXPECT_NE(answers.str().find("longest stretch with nothing to buy or open"), std::string::npos) << answers.str();
}

}  // namespace
