#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "engine/data/Files.h"
#include "engine/input/Input.h"
#include "services/gameservice/GameService.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

// The game service's file is written beside the game; what it was told last is on the disk once the quit is over,
// for the next launch to find whatever ends the process then.
TEST(GameQuitTest, TheGameServicesLastChangeIsOnTheDiskWhenTheQuitEnds) {
  const TemporaryDataDirectory folder;
  Frames::UseVirtualClock();
  Input::Resize({540, 960});
  Game game(GameOptions{.dataDirectory = folder.Path()});
  GameService& service = GameService::Get();
  std::optional<GameServiceStatus> signedIn;
  service.SignIn(Callback<GameServiceStatus>::Unowned([&](GameServiceStatus status) { signedIn = status; }));
  for (int frame = 0; frame < 100 && !signedIn; ++frame) {
    Clock::Advance(1.0 / 60);
    game.Loop().Frame();
  }
  ASSERT_EQ(signedIn, GameServiceStatus::Success);

  // A saved game of some size, so that its write is still going on as the quit begins.
  const std::string bytes(8 << 20, 'x');
  service.CommitSavedGame({.name = "backup"}, bytes, 60, "a late game",
                          Callback<GameServiceStatus>::Unowned([](auto) {}));
  service.ReportAchievementProgress("deep", 100, Callback<bool>::Unowned([](bool) {}));
  game.Loop().Quit();
  const auto kept = nlohmann::json::parse(ReadFile(folder.Path() / "game-service.json"));
  EXPECT_EQ(kept["achievements"].value("deep", 0.0), 100);
  EXPECT_EQ(kept["games"]["backup"]["bytes"].get<std::string>().size(), (bytes.size() + 2) / 3 * 4);
}

}  // namespace
