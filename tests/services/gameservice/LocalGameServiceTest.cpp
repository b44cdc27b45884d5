#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Files.h"
#include "services/gameservice/LocalGameService.h"
#include "tests/support/Frames.h"

namespace {

namespace fs = std::filesystem;

class LocalGameServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock(1'800'000'000);
    folder = fs::temp_directory_path() / ("game-service-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    file = folder / "game-service.json";
  }
  void TearDown() override { fs::remove_all(folder); }

  /// Runs frames until `done` holds, or for a while.
  template <class Done>
  static void Await(Done done) {
    for (int frame = 0; frame < 100 && !done(); ++frame) Frames::Step();
  }

  fs::path folder;
  fs::path file;
};

// The file may hold the only copy of a save in its backup slot, so a damaged one, whether it does not parse or holds
// a member of the wrong type, is kept beside it; sign-in then completes on a fresh file rather than failing each time.
TEST_F(LocalGameServiceTest, ADamagedFileIsKeptAsideAndSignInStillCompletes) {
  const char* damages[] = {
      R"({"account":"ab12","games":{"backup":{"bytes":)",     R"({"account":5})",
      R"({"account":"ab12","games":{"backup":{"bytes":7}}})", R"({"account":"ab12","games":{"backup":"eA=="}})",
      R"({"account":"ab12","scores":{"depth":[900]}})",       R"(["not", "an", "object"])",
  };
  for (const char* damaged : damages) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(file) << damaged;
    LocalGameService service(file);
    std::optional<GameServiceStatus> signedIn;
    service.SignIn(Callback<GameServiceStatus>::Unowned([&](GameServiceStatus status) { signedIn = status; }));
    Await([&] { return signedIn.has_value(); });
    ASSERT_EQ(signedIn, GameServiceStatus::Success) << damaged;
    EXPECT_FALSE(service.ServerAuthCode().empty()) << damaged;
    service.ReportScore("depth", 10, "m");
    EXPECT_EQ(service.ScoresOf("depth"), std::vector<std::string>{"10 m"}) << damaged;
    service.FinishWrites();

    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with("game-service-damaged-")) kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u) << damaged;
    EXPECT_EQ(ReadFile(kept[0]), damaged);
    EXPECT_TRUE(nlohmann::json::parse(ReadFile(file)).is_object()) << damaged;
  }
}

// Each copy keeps what it last read, yet copies sharing the file see one another's changes, as a player's phones do.
TEST_F(LocalGameServiceTest, CopiesSharingTheFileSeeEachOthersChanges) {
  LocalGameService phone(file), tablet(file);
  int answered = 0;
  const auto count = Callback<GameServiceStatus>::Unowned([&](GameServiceStatus) { ++answered; });
  phone.SignIn(count);
  phone.FinishWrites();
  tablet.SignIn(count);
  Await([&] { return answered == 2; });
  ASSERT_FALSE(phone.ServerAuthCode().empty());
  EXPECT_EQ(tablet.ServerAuthCode(), phone.ServerAuthCode());
  EXPECT_FALSE(tablet.IsAchievementUnlocked("deep"));

  // Each change reaches the file a moment after it is made; the copy that made it sees it at once.
  phone.ReportAchievementProgress("deep", 100, Callback<bool>::Unowned([](bool) {}));
  EXPECT_TRUE(phone.IsAchievementUnlocked("deep"));
  phone.FinishWrites();
  tablet.ReportScore("depth", 10, "m");
  EXPECT_TRUE(tablet.IsAchievementUnlocked("deep"));
  tablet.FinishWrites();
  EXPECT_EQ(phone.ScoresOf("depth"), std::vector<std::string>{"10 m"});

  // A hand edit is read too, and one that damages the file is kept aside.
  std::ofstream(file) << R"({"account":"cd34","achievements":{"deep":50}})";
  EXPECT_EQ(phone.ServerAuthCode(), "cd34");
  EXPECT_FALSE(tablet.IsAchievementUnlocked("deep"));
  std::ofstream(file) << R"({"account":7})";
  EXPECT_EQ(phone.ServerAuthCode(), "");
}

// A write that fails, here for a folder in the way of its temporary file, is a warning; the service then answers from
// what the file holds rather than from a change it never took, and a later write that lands keeps the lot.
TEST_F(LocalGameServiceTest, AWriteThatFailsIsAWarningAndTheFileIsReadAgain) {
  std::ofstream(file) << R"({"account":"ab12"})";
  LocalGameService service(file);
  std::optional<GameServiceStatus> signedIn;
  service.SignIn(Callback<GameServiceStatus>::Unowned([&](GameServiceStatus status) { signedIn = status; }));
  Await([&] { return signedIn.has_value(); });
  ASSERT_EQ(signedIn, GameServiceStatus::Success);

  fs::create_directories(file.string() + ".new");
  std::vector<std::string> warnings;
  Log::SetListener([&](Log::Level level, std::string_view message) {
    if (level == Log::Level::Warning) warnings.emplace_back(message);
  });
  service.ReportAchievementProgress("deep", 100, Callback<bool>::Unowned([](bool) {}));
  service.FinishWrites();
  Log::SetListener(nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].starts_with("the game service could not keep its file")) << warnings[0];
  EXPECT_FALSE(service.IsAchievementUnlocked("deep"));
  EXPECT_EQ(service.ServerAuthCode(), "ab12");

  fs::remove(file.string() + ".new");
  service.ReportAchievementProgress("deep", 100, Callback<bool>::Unowned([](bool) {}));
  service.ReportScore("depth", 10, "m");
  service.FinishWrites();
  const LocalGameService next(file);
  EXPECT_TRUE(next.IsAchievementUnlocked("deep"));
  EXPECT_EQ(next.ScoresOf("depth"), std::vector<std::string>{"10 m"});
}

}  // namespace
