#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/AgeGate.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// A fresh phone is asked the player's age by the scripted player's taps; the next start finds the answer on disk.
class AgeGatePlayTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / fmt::format("age-gate-play-{}", getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  /// Plays `script` with the question left to be asked; the answers end with the stored age.
  PlayOutcome Play(const std::string& script) {
    return PlayInOwnProcess(
        {"tunnelmancer-play", "--data-dir", (folder / "phone").string(), "--seed", "1", "--age", "0", "--offline"},
        script, folder / "answers", folder / "errors", {},
        [](int, std::ostream& answers) { answers << "stored age " << AgeGate::DeclaredAgeAtCapture() << "\n"; });
  }

  fs::path folder;
};

TEST_F(AgeGatePlayTest, TheFirstStartAsksOnceAndTheNextGoesStraightToTheWall) {
  // The confirm button does nothing until the slider leaves 0; a tap on the track past its middle picks an age.
  const PlayOutcome first = Play(
      "wait 2\nuntil 1 How old are you\ntap 0.62 0.489\nwait 0.3\n"
      "press That's me\nwait 4\nui\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.errors << first.answers;
  EXPECT_NE(first.answers.find(R"("scene":"DefaultScene")"), std::string::npos) << first.answers;
  EXPECT_EQ(first.answers.find("How old are you"), std::string::npos) << "the question is gone once answered";
  EXPECT_EQ(first.answers.find("stored age 0"), std::string::npos) << first.answers;

  const PlayOutcome second = Play("wait 4\nui\nquit\n");
  ASSERT_EQ(second.exitCode, 0) << second.errors << second.answers;
  EXPECT_NE(second.answers.find(R"("scene":"DefaultScene")"), std::string::npos) << second.answers;
  EXPECT_EQ(second.answers.find("How old are you"), std::string::npos) << "asked again";
  EXPECT_EQ(first.answers.substr(first.answers.find("stored age")),
            second.answers.substr(second.answers.find("stored age")));
}

}  // namespace
