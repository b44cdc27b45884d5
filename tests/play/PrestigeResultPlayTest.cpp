#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// A player five prestiges in, holding 50 pearls, prestiges from the map's tab by taps in a fresh run: the pearls the
/// tab promises, the ones the result says were paid and the balance it counts up to are one and the same.
TEST(PrestigeResultPlayTest, TheTabsPearlsAreThoseTheResultPaysOntoTheHeldBalance) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("prestige-result-play-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  fs::copy_file(FIFTH_PRESTIGE_SAVE, folder / "data" / "quorvel-fifth.json");
  const auto prepare = [] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([] { SaveData::Instance().currentPicks = 1e12; });
  };
  // The confirmation's own Prestige button sits on the right of its pair, over the tab's.
  const std::string script = R"(wait 4
press Collect
wait 2
press MapButton
wait 1
press Tab2
until 2 Pays 10 ender pearls and takes you to level 6
press PrestigeButton
wait 1
tap 0.713 0.5546
until 20 +10 ender pearls
until 2 You hold 50 ender pearls
until 10 You hold 60 ender pearls
expect /enderPearls == 60
expect /prestigeLevel == 6
)";
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                       script, folder / "answers", folder / "errors", prepare);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
