#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/data/FileWriter.h"
#include "engine/data/Files.h"

namespace {

namespace fs = std::filesystem;

class FileWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("file-writer-" + std::to_string(getpid()));
    fs::remove_all(folder);
    file = folder / "kept.json";
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
  fs::path file;
};

// While one write is on its way, newer ones take each other's place: only the newest of them is written after it, and
// no older contents ever land after newer ones.
TEST_F(FileWriterTest, TheNewestContentsLandLastAndThoseSupersededWhileWaitingNeverLand) {
  std::mutex lock;
  std::condition_variable changed;
  bool firstStarted = false, released = false;
  std::vector<std::string> told;
  const auto outcome = [&](const std::string& name) {
    return [&, name](const std::string& failure) {
      EXPECT_EQ(failure, "") << name;
      EXPECT_EQ(ReadFile(file), name) << "as it is told, its own contents are the file's";
      const std::lock_guard guard(lock);
      told.push_back(name);
    };
  };
  {
    FileWriter writer(file);
    writer.Write(
        [&] {
          std::unique_lock guard(lock);
          firstStarted = true;
          changed.notify_all();
          changed.wait(guard, [&] { return released; });
          return std::string("first");
        },
        outcome("first"));
    {
      std::unique_lock guard(lock);
      changed.wait(guard, [&] { return firstStarted; });
    }
    for (const char* name : {"second", "third", "fourth"})
      writer.Write([name] { return std::string(name); }, outcome(name));
    EXPECT_TRUE(writer.IsBusy());
    {
      const std::lock_guard guard(lock);
      released = true;
    }
    changed.notify_all();
    writer.Finish();
    EXPECT_FALSE(writer.IsBusy());
    EXPECT_EQ(told, (std::vector<std::string>{"first", "fourth"}));

    // A write handed over just before the writer goes is written before it goes.
    writer.Write([] { return std::string("last"); });
  }
  EXPECT_EQ(ReadFile(file), "last");
  EXPECT_FALSE(fs::exists(file.string() + ".new"));
}

}  // namespace
