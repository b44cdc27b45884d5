/*
 * Drives a lifecycle by hand and reads back which pauses and resumes reached the hosted game.
 * Minimising and machine sleep both end in the same two calls, and the tests check that neither
 * repeats nor doubles them.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/host/Lifecycle.h"

namespace {

/// Writes down what the host told it: "P" pause, "R" resume.
struct Recorder : HostedGame {
  void Frame() override {}
  void Pause() override { heard += 'P'; }
  void Resume() override { heard += 'R'; }
  void Idle() override {}
  void Focus(bool) override {}
  bool Quit() override { return true; }

  std::string heard;
};

TEST(Lifecycle, MinimisingPausesOnceAndSilencesTheGameAndRestoringResumesOnce) {
  Recorder game;
  Lifecycle lifecycle(game);
  lifecycle.SetMinimized(false);
  EXPECT_FALSE(Audio::IsSuspended());
  lifecycle.SetMinimized(true);
  lifecycle.SetMinimized(true);
  EXPECT_TRUE(lifecycle.IsPaused());
  EXPECT_TRUE(Audio::IsSuspended());
  lifecycle.SetMinimized(false);
  lifecycle.SetMinimized(false);
  EXPECT_FALSE(lifecycle.IsPaused());
  EXPECT_FALSE(Audio::IsSuspended());
  EXPECT_EQ(game.heard, "PR");
}

TEST(Lifecycle, ASleepOfTheMachinePausesAndResumesAroundItUnlessInTheBackground) {
  Recorder game;
  Lifecycle lifecycle(game);
  // Readings are running totals, so the first only sets the base. The next adds 0.2 s, too little
  // to count, and 3630 adds an hour.
  lifecycle.NoteTimeAsleep(30);  // asleep before the game started
  lifecycle.NoteTimeAsleep(30.2);
  EXPECT_EQ(game.heard, "");
  lifecycle.NoteTimeAsleep(3630);
  EXPECT_EQ(game.heard, "PR");

  lifecycle.SetMinimized(true);
  // This hour falls inside a pause already told, so it adds no second "PR".
  lifecycle.NoteTimeAsleep(7230);
  lifecycle.SetMinimized(false);
  lifecycle.NoteTimeAsleep(7230);
  EXPECT_EQ(game.heard, "PRPR");
}

}  // namespace
