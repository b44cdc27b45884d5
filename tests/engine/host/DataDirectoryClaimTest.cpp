#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Paths.h"
#include "engine/host/DataDirectoryClaim.h"
#include "engine/host/HostError.h"

namespace fs = std::filesystem;

namespace {

class DataDirectoryClaimTest : public testing::Test {
 protected:
  void SetUp() override {
    Paths::SetProgramName("claim-test");
    root = fs::temp_directory_path() / ("claim-" + std::to_string(::getpid()));
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root;
};

TEST_F(DataDirectoryClaimTest, MakesTheMissingFoldersForTheOwnerOnly) {
  const DataDirectoryClaim claim(root / "a/b");
  EXPECT_EQ(claim.Directory(), root / "a/b");
  for (const fs::path& made : {root, root / "a", root / "a/b"}) {
    EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
  }
}

TEST_F(DataDirectoryClaimTest, HoldsOutASecondClaimUntilTheFirstEnds) {
  auto first = std::make_unique<DataDirectoryClaim>(root);
  try {
    DataDirectoryClaim second(root);
    FAIL() << "claimed twice";
  } catch (const HostError& error) {
    EXPECT_EQ(error.what(), "another copy is already running on " + root.string());
  }
  first.reset();
  EXPECT_NO_THROW(DataDirectoryClaim again(root));
}

// A folder the player named that exists already is theirs, shared or not: the game uses it as it is or refuses it,
// and never changes who may read or write it.
TEST_F(DataDirectoryClaimTest, UsesAFolderThatExistsAsItIsOrRefusesIt) {
  const struct {
    fs::perms mode;
    bool usable;
  } cases[] = {
      {fs::perms::all | fs::perms::sticky_bit, true},
      {fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec, true},
      // Refused by the superuser too, whom the mode does not bind: the folder was made read-only on purpose.
      {fs::perms::owner_read | fs::perms::owner_exec, false},
      {fs::perms::owner_write | fs::perms::owner_exec, false},
  };
  for (const auto& [mode, usable] : cases) {
    fs::remove_all(root);
    fs::create_directories(root);
    fs::permissions(root, mode);
    try {
      DataDirectoryClaim claim(root);
      EXPECT_TRUE(usable) << "claimed a folder it cannot write to";
    } catch (const HostError& error) {
      EXPECT_FALSE(usable) << error.what();
      EXPECT_EQ(std::string(error.what()), "cannot write to " + root.string() + ": Permission denied");
    }
    EXPECT_EQ(fs::status(root).permissions(), mode);
    fs::permissions(root, fs::perms::owner_all);
  }
}

TEST_F(DataDirectoryClaimTest, RefusesWhatIsNoFolderOrCannotBeOne) {
  fs::create_directories(root);
  const fs::path file = root / "file";
  std::ofstream(file) << "in the way";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::pair<fs::path, std::string> cases[] = {
      {"", "the data folder's name is empty"},
      {file, "cannot use " + file.string() + " as the data folder: it is not a folder"},
      {file / "data", "cannot write to " + (file / "data").string() + ": Not a directory"},
  };
  for (const auto& [path, says] : cases) {
    try {
      DataDirectoryClaim claim(path);
      ADD_FAILURE() << "claimed " << path;
    } catch (const HostError& error) {
      EXPECT_EQ(error.what(), says);
    }
  }
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Tidying up the folder's files, the lock's among them, must not let a second copy in.
TEST_F(DataDirectoryClaimTest, TheLockHoldsWhateverIsDeletedInsideTheFolder) {
  const DataDirectoryClaim first(root);
  for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
  EXPECT_THROW(DataDirectoryClaim second(root), HostError);
}

}  // namespace
