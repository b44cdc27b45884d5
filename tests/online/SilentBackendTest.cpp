/*
 * Runs the whole game against a backend told to stay silent and checks that it still reaches the
 * main scene and saves on the phone, while no cloud save starts.
 */
#include <gtest/gtest.h>

#include "online/cloudsave/PFCloudSave.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/online/GameOnBackend.h"

namespace {

class SilentBackendTest : public GameOnBackend {};

TEST_F(SilentBackendTest, ABackendThatNeverAnswersStillLetsTheGameStartAndSave) {
  // Set before the launch, so that the first login already meets the silence.
  backend->SetFaults({.silent = true});
  Launch();
  // The login's guard gives up within 50 s; the game then starts without the cloud.
  ASSERT_TRUE(RunUntil([] { return SceneController::IsMainScene(); }, 60 * 60));
  Frames::Run(3);
  EXPECT_FALSE(PFCloudSave::CloudReconciled);
  SaveData::Instance().prestigeLevel = 2;
  EXPECT_TRUE(SaveSystem::Save(false));
  PFCloudSave::AttemptSave(true, false, nullptr);
  EXPECT_FALSE(PFCloudSave::SaveInFlight()) << "nothing goes up before the cloud was settled";
}

}  // namespace
