#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/Features.h"
#include "engine/data/Preferences.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "game/SceneController.h"
#include "online/account/PFAuthController.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/cloudsave/PFSaveMeta.h"
#include "online/conflicts/SaveConflictManager.h"
#include "online/servertime/PFServerTime.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "platform/AgeGate.h"
#include "save/SaveData.h"
#include "services/backend/BackendStore.h"
#include "services/backend/LocalBackend.h"
#include "tests/online/OnlineFixture.h"

namespace {

/// The whole game on the real local backend, from its loading scene.
class CloudSyncTest : public OnlineTest {
 protected:
  void SetUp() override {
    RegisterFeatures();
    auto local = std::make_unique<LocalBackend>(folder.Path() / "backend.sqlite", folder.Path() / "config");
    backend = local.get();
    Backend::Install(std::move(local));
  }
  /// The backend's worker must end inside the test, as on a phone it ends with the app.
  void TearDown() override { Backend::Install(nullptr); }

  void Launch() { World::Get().LoadScene("__Scenes/LoadingScene"); }

  /// Runs frames, letting the backend's worker answer, until `done` holds.
  template <class Done>
  static bool RunUntil(Done done, int frames = 3000) {
    for (int i = 0; i < frames && !done(); ++i) {
      Frames::Step();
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

  /// The cloud summary as the backend holds it.
  std::unique_ptr<PFSaveMeta> CloudSummary() {
    std::unique_ptr<PFSaveMeta> meta;
    bool answered = false;
    backend->GetPlayerData({PFCloudSave::SAVE_META_KEY},
                           Backend::OnResult<PlayerData>::Unowned([&](const PlayerData& data) {
                             if (data.contains(PFCloudSave::SAVE_META_KEY)) {
                               meta = PFSaveMeta::FromJson(data.at(PFCloudSave::SAVE_META_KEY).value);
                             }
                             answered = true;
                           }),
                           Backend::OnError::Unowned([&](const BackendError&) { answered = true; }));
    RunUntil([&] { return answered; });
    return meta;
  }

  LocalBackend* backend = nullptr;
};

TEST_F(CloudSyncTest, APausedGameUploadsAndTheNextStartsFindTheCloudInStep) {
  Launch();
  ASSERT_TRUE(RunUntilMainScene());
  ASSERT_TRUE(PFCloudSave::CloudReconciled);
  EXPECT_FALSE(GameData::playfabID.empty());
  SaveData::Instance().prestigeLevel = 3;

  World::Get().Pause();
  ASSERT_TRUE(RunUntil([] { return PFCloudSave::lastSyncedCloudSha.has_value(); }));
  World::Get().Resume();
  const auto cloud = CloudSummary();
  ASSERT_TRUE(cloud);
  EXPECT_EQ(cloud->prestigeLevel, 3);
  EXPECT_EQ(cloud->sha256, PFCloudSave::PersistedSyncedCloudSha()) << "the digest must be kept for the next start";

  for (int restart = 0; restart < 3; ++restart) {
    PFCloudSave::CloudReconciled = false;
    SceneController::Instance->ReloadWithLoadingScene();
    ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }));
    ASSERT_TRUE(RunUntilMainScene());
    EXPECT_TRUE(PFCloudSave::CloudReconciled);
    EXPECT_FALSE(SaveConflictManager::ResolutionInFlight) << "a false conflict at restart " << restart;
    EXPECT_EQ(SaveData::Instance().prestigeLevel, 3);
  }
}

TEST_F(CloudSyncTest, AMalformedVersionCheckStillOpensTheMainScene) {
  backend->SetFaults({.silent = true});
  Launch();
  Frames::Run(30);
  ASSERT_FALSE(SceneController::IsMainScene());
  PFVersionCheck::OnVersionCheckResult(false, R"({"rateDisabled":true,"unixtime":"soon"})");
  EXPECT_TRUE(RunUntil([] { return SceneController::IsMainScene(); }, 300));
  EXPECT_TRUE(SaveData::Instance().rateDisabled) << "what came before the fault is kept";
}

TEST_F(CloudSyncTest, AnOfflineGameIsPlayableAndNeverUploads) {
  backend->SetFaults({.failWith = BackendCode::Unreachable});
  Launch();
  ASSERT_TRUE(RunUntil([] { return SceneController::IsMainScene(); }));
  EXPECT_FALSE(PFCloudSave::CloudReconciled);
  bool done = false;
  PFCloudSave::AttemptSave(true, false, Callback<>::Unowned([&] { done = true; }));
  EXPECT_TRUE(RunUntil([&] { return done; }, 300));
  EXPECT_FALSE(PFCloudSave::lastSyncedCloudSha);
}

TEST_F(CloudSyncTest, AFailedDelinkKeepsTheAccountThePhoneHad) {
  Launch();
  ASSERT_TRUE(RunUntil([] { return SceneController::IsMainScene() && !SaveData::Instance().customID.empty(); }));
  SaveData::Instance().accountLinkedEmail = true;
  const std::string customId = SaveData::Instance().customID;
  backend->SetFaults({.failWith = BackendCode::Unreachable});
  DeviceSync::DeLinkToNewCustomID(false);
  Frames::Run(60);
  EXPECT_EQ(SaveData::Instance().customID, customId);
  EXPECT_TRUE(SaveData::Instance().accountLinkedEmail);

  backend->SetFaults({});
  DeviceSync::DeLinkToNewCustomID(false);
  EXPECT_TRUE(RunUntil([&] { return SaveData::Instance().customID != customId; }));
  EXPECT_FALSE(SaveData::Instance().accountLinkedEmail);
}

TEST_F(CloudSyncTest, ServerTimesFromTheLoadingSceneReachTheMainSceneOnceWithTheLatestTime) {
  backend->SetFaults({.silent = true});
  Launch();
  Frames::Run(5);
  std::vector<int64_t> seen;
  PFServerTime::OnServerTimeUpdated += Callback<int64_t>::Unowned([&](int64_t time) { seen.push_back(time); });
  PFServerTime::SetupServerTime(1000);
  PFServerTime::SetupServerTime(2000);
  EXPECT_EQ(seen, (std::vector<int64_t>{1000, 2000}));
  seen.clear();
  PFVersionCheck::LoadMainSceneIfNeeded();
  ASSERT_TRUE(RunUntilMainScene(300));
  EXPECT_EQ(seen, std::vector<int64_t>{2000});
  Clock::Advance(30);
  EXPECT_EQ(PFServerTime::CurrentEstimatedServerUnixTime(), 2030);
}

}  // namespace
