#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "services/phone/AnalyticsSink.h"
#include "services/phone/DeviceId.h"
#include "services/phone/Links.h"

namespace {

namespace fs = std::filesystem;

class PhoneBridgesTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("phone-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    Paths::SetDataDirectory(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

TEST_F(PhoneBridgesTest, TheDeviceIdIsRandomAndKeptInItsOwnFile) {
  const std::string id = DeviceId::Get();
  EXPECT_EQ(id.size(), 16u);
  EXPECT_NE(id, std::string(16, '0'));
  std::ifstream stored(DeviceId::File());
  std::string line;
  std::getline(stored, line);
  EXPECT_EQ(line, id);
  EXPECT_EQ(DeviceId::Get(), id);
}

TEST_F(PhoneBridgesTest, AnalyticsIsABoundedFileOfJsonLines) {
  AnalyticsSink sink(folder / "analytics.jsonl", 400);
  sink.Record("runicSpend", {{"contentType", std::string("chestOpen")}, {"fFlags", int64_t{64}}, {"amountLog", 3.0}});
  sink.Flush();
  std::ifstream first(folder / "analytics.jsonl");
  std::string line;
  std::getline(first, line);
  const auto event = nlohmann::json::parse(line);
  EXPECT_EQ(event["event"], "runicSpend");
  EXPECT_EQ(event["parameters"]["contentType"], "chestOpen");
  EXPECT_EQ(event["parameters"]["fFlags"], 64);

  for (int i = 0; i < 50; ++i) sink.Record("fteStep", {{"content", std::string("tap_" + std::to_string(i))}});
  sink.Flush();
  EXPECT_LE(fs::file_size(folder / "analytics.jsonl"), 400u);
  EXPECT_LE(fs::file_size(folder / "analytics.jsonl.old"), 400u);
  sink.RequestDataDeletion();
  EXPECT_FALSE(fs::exists(folder / "analytics.jsonl"));
  EXPECT_FALSE(fs::exists(folder / "analytics.jsonl.old"));
  // What comes after the deletion starts a new file.
  sink.Record("fteStep", {{"content", std::string("again")}});
  sink.Flush();
  std::ifstream again(folder / "analytics.jsonl");
  std::getline(again, line);
  EXPECT_EQ(nlohmann::json::parse(line)["parameters"]["content"], "again");
}

TEST_F(PhoneBridgesTest, AnalyticsKeepsEveryLineInOrderAcrossFilesAndTheSinksEnd) {
  // Written behind the game's back, a burst of events still lands whole and in order: read flushed while the sink
  // records on, and once the sink has gone without a flush, as at the program's end.
  constexpr int EVENTS = 300;
  {
    AnalyticsSink sink(folder / "analytics.jsonl", 8000);
    for (int i = 0; i < EVENTS; ++i) {
      sink.Record("fteStep", {{"content", std::to_string(i)}});
      if (i == EVENTS / 2) sink.Flush();
    }
  }
  std::vector<int> order;
  for (const char* name : {"analytics.jsonl.old", "analytics.jsonl"}) {
    std::ifstream file(folder / name);
    for (std::string line; std::getline(file, line);) {
      order.push_back(std::stoi(nlohmann::json::parse(line)["parameters"]["content"].get<std::string>()));
    }
  }
  // The older lines went to the ".old" file, replaced once more on the way: what is left are the last ones, none
  // missing between them.
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.back(), EVENTS - 1);
  for (size_t at = 1; at < order.size(); ++at) EXPECT_EQ(order[at], order[at - 1] + 1) << at;
  EXPECT_LE(fs::file_size(folder / "analytics.jsonl"), 8000u);
}

// A copy of the process made by forking, as a launch played in a process of its own, has no writer of its own: it
// writes its lines itself, and leaves the parent's sink to the parent.
TEST_F(PhoneBridgesTest, AForkedCopyOfTheProcessWritesItsOwnAnalyticsLines) {
  AnalyticsSink sink(folder / "analytics.jsonl");
  sink.Record("fteStep", {{"content", std::string("parent")}});
  sink.Flush();
  const pid_t child = fork();
  if (child == 0) {
    sink.Record("fteStep", {{"content", std::string("child")}});
    sink.Flush();
    _exit(0);
  }
  int status = 1;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
  sink.Record("fteStep", {{"content", std::string("parent again")}});
  sink.Flush();
  std::ifstream file(folder / "analytics.jsonl");
  std::vector<std::string> contents;
  for (std::string line; std::getline(file, line);) {
    contents.push_back(nlohmann::json::parse(line)["parameters"]["content"].get<std::string>());
  }
  EXPECT_EQ(contents, (std::vector<std::string>{"parent", "child", "parent again"}));
}

TEST_F(PhoneBridgesTest, AnalyticsLinesAreJsonWhateverTheValues) {
  AnalyticsSink sink(folder / "analytics.jsonl");
  // Quotes, backslashes, control characters, text that is not UTF-8, numbers JSON has no word for, and a name given
  // twice, which keeps its first place and its last value.
  sink.Record("odd \"name\"", {{"text", std::string("a\"b\\c\n\t\x01 caf\xc3\xa9")},
                               {"broken", std::string("x\xff\xc3y")},
                               {"big", 1e300},
                               {"small", 2.5e-7},
                               {"none", std::nan("")},
                               {"endless", -HUGE_VAL},
                               {"text", std::string("again")},
                               {"count", int64_t{-9'007'199'254'740'993}},
                               {"whole", 1800000000.0}});
  sink.Flush();
  std::ifstream file(folder / "analytics.jsonl");
  std::string line;
  std::getline(file, line);
  const auto event = nlohmann::ordered_json::parse(line);
  EXPECT_EQ(event["event"], "odd \"name\"");
  const auto& values = event["parameters"];
  EXPECT_EQ(values.begin().key(), "text");
  EXPECT_EQ(values["text"], "again");
  EXPECT_EQ(values["broken"], "x\xef\xbf\xbd\xef\xbf\xbdy");
  EXPECT_EQ(values["big"], 1e300);
  EXPECT_EQ(values["small"], 2.5e-7);
  EXPECT_TRUE(values["none"].is_null());
  EXPECT_TRUE(values["endless"].is_null());
  EXPECT_EQ(values["count"], int64_t{-9'007'199'254'740'993});
  // A whole number given as a fraction stays one.
  EXPECT_TRUE(values["whole"].is_number_float()) << line;
  EXPECT_EQ(values.size(), 8u);
  sink.Record("plain", {{"text", std::string("a\"b\\c\n\t\x01 caf\xc3\xa9")}});
  sink.Flush();
  std::getline(file, line);
  EXPECT_EQ(nlohmann::json::parse(line)["parameters"]["text"], "a\"b\\c\n\t\x01 caf\xc3\xa9");
}

TEST_F(PhoneBridgesTest, OnlyLinksWithASchemeAreOpened) {
  std::string log;
  Log::SetListener([&](Log::Level, std::string_view message) { (log += message) += '\n'; });
  Links::SetLogOnly(true);
  EXPECT_TRUE(Links::Open("https://example.com/privacy?a=1&b=2"));
  EXPECT_FALSE(Links::Open("--help"));
  EXPECT_FALSE(Links::Open("://nothing"));
  Log::SetListener(nullptr);
  EXPECT_NE(log.find("opening link https://example.com/privacy?a=1&b=2"), std::string::npos);
  EXPECT_EQ(log.find("opening link --help"), std::string::npos);
}

}  // namespace
