#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/save/SaveTestFolder.h"

namespace {

/// Loads as the game starts, then saves in a loop, telling `report` of every save that completed.
[[noreturn]] void SaveForEver(int report) {
  SaveSystem::Init();
  SaveTestFolder::Load();
  auto picks = static_cast<int64_t>(SaveData::Instance().currentPicks);
  for (;;) {
    SaveData::Instance().currentPicks = static_cast<double>(++picks);
    if (SaveSystem::Save(false) && ::write(report, &picks, sizeof picks) != sizeof picks) ::_exit(2);
  }
}

TEST(SaveCrash, KillingASavingProcessAlwaysLeavesTheLastCompletedSave) {
  SaveTestFolder test;
  std::mt19937 random(std::random_device{}());
  int64_t lastCompleted = 0;
  for (int round = 0; round < 25; ++round) {
    SaveSystem::WaitForPurges();
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe[0]);
      SaveForEver(pipe[1]);
    }
    ::close(pipe[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(2'000, 60'000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";
    for (int64_t picks = 0; ::read(pipe[0], &picks, sizeof picks) == sizeof picks;) lastCompleted = picks;
    ::close(pipe[0]);

    QuorvelSaveData::ResetSaveDataInstance();
    SaveSystem::Init();
    SaveTestFolder::Load();
    ASSERT_TRUE(SaveSystem::loadSucceeded) << "round " << round;
    if (lastCompleted > 0) ASSERT_FALSE(SaveSystem::IsFreshLaunch) << "round " << round;
    ASSERT_GE(SaveData::Instance().currentPicks, static_cast<double>(lastCompleted)) << "round " << round;
    ASSERT_FALSE(std::filesystem::exists(test.folder / ".corrupt")) << "round " << round;
  }
  EXPECT_GT(lastCompleted, 0);
}

}  // namespace
