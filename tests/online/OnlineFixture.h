#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/ContentLoader.h"
#include "engine/scene/World.h"
#include "game/SceneController.h"
#include "platform/AgeGate.h"
#include "services/backend/Backend.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

/// A data directory of its own, the virtual clock and the content, which saves and their summaries look up.
class OnlineTest : public testing::Test {
 protected:
  struct Content {
    Content() {
      Frames::UseVirtualClock(1'800'000'000);
      ContentLoader::RegisterContent();
    }
  };

  /// Starts the whole game from its loading scene, on a phone whose player has told the game their age.
  static void Launch() {
    if (!AgeGate::IsResolved()) AgeGate::Record(30);
    World::Get().LoadScene("__Scenes/LoadingScene");
  }

  /// Runs frames until `done` holds, at most `frames` of them, or on a busy machine for up to a minute of the real
  /// clock, which some of the backend's own waits run on. After each frame the backend's worker finishes what it was
  /// given, as the scripted player has it: the virtual clock never runs ahead of the backend, and what the test
  /// changes in the backend meanwhile cannot overtake a request the game already sent.
  template <class Done>
  static bool RunUntil(Done done, int frames = 3000) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (int i = 0; !done() && (i < frames || std::chrono::steady_clock::now() < giveUp); ++i) {
      Frames::Step();
      if (Backend::IsInstalled()) Backend::Get().WaitForWork();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done();
  }

  /// Until the main scene has started, which is a frame or two after it became the active scene.
  static bool RunUntilMainScene(int frames = 3000) {
    const bool active = RunUntil([] { return SceneController::IsMainScene(); }, frames);
    Frames::Run(3);
    return active;
  }

  TemporaryDataDirectory folder;
  Content content;
};
