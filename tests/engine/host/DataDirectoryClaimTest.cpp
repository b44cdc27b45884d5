#include "engine/host/DataDirectoryClaim.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Paths.h"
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
  EXPECT_TRUE(fs::exists(root / "claim-test.lock"));
  try {
    DataDirectoryClaim second(root);
    FAIL() << "claimed twice";
  } catch (const HostError& error) {
    EXPECT_EQ(error.what(), "another copy is already running on " + root.string());
  }
  first.reset();
  EXPECT_NO_THROW(DataDirectoryClaim again(root));
}

TEST_F(DataDirectoryClaimTest, RefusesAFolderThatCannotBeMade) {
  fs::create_directories(root);
  std::ofstream(root / "file") << "in the way";
  EXPECT_THROW(DataDirectoryClaim(root / "file/data"), HostError);
}

}  // namespace
