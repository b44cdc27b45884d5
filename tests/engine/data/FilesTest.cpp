#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/data/DataError.h"
#include "engine/data/Files.h"

namespace fs = std::filesystem;

namespace {

TEST(Files, AWriteThatCannotTakeItsNameLeavesNoPartBehind) {
  const fs::path folder = fs::temp_directory_path() / ("files-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  // A folder that is not empty cannot be replaced by a file, so the last step of the write fails.
  fs::create_directories(folder / "save.json/inside");

  EXPECT_THROW(WriteFileAtomically(folder / "save.json", "{}"), DataError);
  EXPECT_FALSE(fs::exists(folder / "save.json.new"));
  EXPECT_TRUE(fs::is_directory(folder / "save.json/inside"));

  WriteFileAtomically(folder / "other.json", "{\"a\":1}");
  EXPECT_EQ(ReadFile(folder / "other.json"), "{\"a\":1}");
  EXPECT_FALSE(fs::exists(folder / "other.json.new"));
  fs::remove_all(folder);
}

}  // namespace
