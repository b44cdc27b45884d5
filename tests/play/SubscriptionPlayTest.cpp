#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "economy/subscription/EliteSubController.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// A subscriber's save, as the purchase left it, starts a game in which the store has restored the subscription, so
/// that the day's reward is doubled and the subscription's screen says the player holds it. (An offline store restores
/// nothing.) It plays on a day between two seasons: a season's popup would come up over the welcome back.
TEST(SubscriptionPlayTest, ASubscriptionKeptInTheSaveIsRestoredByTheStoreAtTheNextStart) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("subscription-play-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  fs::copy_file(FIFTH_PRESTIGE_SAVE, folder / "data" / "quorvel-fifth.json");
  const auto prepare = [] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted +=
        Callback<>::Unowned([] { SaveData::Instance().entitlementIAPs = {EliteSubController::ProductId}; });
  };
  // The welcome back, then the day's reward, which a subscriber collects twice over, before the store.
  const std::string script = R"(wait 4
press Collect
wait 2
press Collect x2
wait 2
press RunicButton
wait 1
press SeeSubscription
until 5 You are a subscriber
)";
  const PlayOutcome run = PlayInOwnProcess(
      {"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--date", "2026-12-31T12:00:00Z"},
      script, folder / "answers", folder / "errors", prepare);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
