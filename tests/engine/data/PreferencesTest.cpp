/*
 * Checks a preferences store that keeps integers, floats and strings in one JSON file. The first
 * test writes through one store and reads through a second, so the values must have come from
 * disk. The second starts from a damaged file and follows it through the warning, the empty start,
 * the next save and the copy set aside.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/Files.h"
#include "engine/data/Preferences.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("preferences-" + std::to_string(getpid()));
    fs::remove_all(folder);
    // The folder itself is not created here, so the first Save has to make it.
    file = folder / "preferences.json";
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
  fs::path file;
};

TEST_F(PreferencesTest, SurviveAReloadAndKeepOneKindAKey) {
  {
    Preferences store(file);
    store.SetInt("OS_UnbiasedTimeStamp", 1700000000);
    store.SetFloat("volume", 0.1f);
    store.SetString("name", "Ada");
    store.SetString("volume", "loud");  // the key changes its kind
    store.SetInt("gone", 1);
    store.Delete("gone");
    EXPECT_TRUE(store.Save());
  }
  const Preferences store(file);
  EXPECT_EQ(store.GetInt("OS_UnbiasedTimeStamp"), 1700000000);
  EXPECT_EQ(store.GetString("name"), "Ada");
  EXPECT_EQ(store.GetString("volume"), "loud");
  // The key now holds a string, so asking for a float gives the fallback, as does asking for
  // "name" as an integer below.
  EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
  EXPECT_FALSE(store.Has("gone"));
  EXPECT_EQ(store.GetInt("name", -1), -1);

  struct stat status{};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  // The mask drops the file type bits; what is left lets only the owner read and write.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_FALSE(fs::exists(file.string() + ".new"));
}

// A damaged file is kept beside the new one under another name, with whatever can still be read from it.
TEST_F(PreferencesTest, ADamagedFileIsAWarningIsKeptAsideAndTheStoreStartsEmpty) {
  fs::create_directories(folder);
  // The integers are complete and only the floats are cut off, yet "a" must not be loaded: a
  // damaged file counts for nothing.
  const std::string damaged = R"({"ints":{"a":1},"floats":)";
  std::ofstream(file) << damaged;
  std::vector<std::string> warnings;
  Log::SetListener([&](Log::Level level, std::string_view message) {
    if (level == Log::Level::Warning) warnings.emplace_back(message);
  });
  Preferences store(file);
  // The listener writes into a local vector, so it is taken off before that vector goes out of
  // scope.
  Log::SetListener(nullptr);
  EXPECT_FALSE(store.Has("a"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].starts_with("preferences start empty: preferences.json: parse error")) << warnings[0];
  store.SetInt("a", 2);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(Preferences(file).GetInt("a"), 2);

  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path() != file) kept.push_back(entry.path());
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].filename().string().starts_with("preferences-damaged-")) << kept[0];
  EXPECT_EQ(ReadFile(kept[0]), damaged);
  // The warning has to name the copy, so that whoever reads the log can find it.
  EXPECT_NE(warnings[0].find(kept[0].filename().string()), std::string::npos) << warnings[0];
}

}  // namespace
