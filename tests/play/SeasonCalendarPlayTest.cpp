#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "events/EventController.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// Launches the game at `date` against the local backend and answers with the run that the shipped calendar made
/// active, or "none".
PlayOutcome PlayAt(const std::string& date, const std::string& script = "wait 5\n") {
  const fs::path folder = fs::temp_directory_path() / fmt::format("season-calendar-{}-{}", getpid(), date);
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const std::vector<std::string> flags = {
      "tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--date", date};
  PlayOutcome run = PlayInOwnProcess(
      flags, script, folder / "answers", folder / "errors", SkipTutorialsOnLoad, [](int, std::ostream& answers) {
        const EventPayload* active = EventController::Instance()->ActiveSeasonPayload();
        const SeasonEntity* season = EventController::Instance()->ACTIVE_SEASON;
        answers << "active " << (active && season ? EventPayloads::GetUniqueID(*active) : std::string("none")) << "\n";
      });
  fs::remove_all(folder);
  return run;
}

// Every run of the shipped calendar starts for a player who launches inside it, in the year it was written and the
// years after, each later year's run with a number of its own; between runs no season is on.
TEST(SeasonCalendar, EachShippedRunIsActiveInsideItsDatesAndNoneBetween) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2026-01-05T12:00:00Z", "newyear-126"},
      {"2027-01-05T12:00:00Z", "newyear-127"},
      {"2026-03-10T12:00:00Z", "bossrush-326"},
      {"2026-05-06T12:00:00Z", "garden-526"},
      {"2026-05-20T12:00:00Z", "rududozeparty-526"},
      {"2026-07-04T12:00:00Z", "firework-726"},
      {"2026-08-10T12:00:00Z", "aquatic-826"},
      {"2026-10-31T23:00:00Z", "spooky-1026"},
      {"2026-11-15T12:00:00Z", "harvest-1126"},
      {"2026-12-24T12:00:00Z", "winter-1226"},
      {"2028-12-20T12:00:00Z", "winter-1228"},
      {"2026-02-10T12:00:00Z", "heartseeker-226"},
      {"2026-04-10T12:00:00Z", "egghunt-426"},
      {"2026-06-15T12:00:00Z", "lucky-626"},
      {"2026-07-20T12:00:00Z", "buff-726"},
      {"2026-09-15T12:00:00Z", "scroll-926"},
      {"2026-02-25T12:00:00Z", "none"},
      {"2026-09-30T12:00:00Z", "netheraquatic-926"},
      {"2026-09-23T12:00:00Z", "none"},
      {"2026-10-09T12:00:00Z", "none"},
      // The last days of the year leave winter's re-opening to the player.
      {"2026-12-30T12:00:00Z", "none"},
  };
  for (const auto& [date, expected] : cases) {
    const PlayOutcome run = PlayAt(date);
    EXPECT_EQ(run.exitCode, 0) << date << ": " << run.errors;
    EXPECT_NE(run.answers.find("active " + expected + "\n"), std::string::npos) << date << ": " << run.answers;
  }
}

}  // namespace
