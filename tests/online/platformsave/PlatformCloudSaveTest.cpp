/*
 * Runs the whole game against a test backend and checks the two remote copies of the save: the
 * slot kept by the platform's game service and the keys in the player's data on the backend. A
 * test fills the slot if it needs one, launches, waits for the main scene, and then pumps frames
 * until the work started in the background shows its result. The slot has to be filled before the
 * launch, because the start-up check reads it and decides whether the player is prompted and
 * whether the slot may be written. Much of what is checked is static state of the game, such as
 * the current save and the player's id, so it is read anew after a reset or restore.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "economy/redeem/ZellCodes.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "online/account/PFAuthController.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/cloudsave/PFSaveCodec.h"
#include "online/conflicts/SaveConflictManager.h"
#include "online/conflicts/ui/UISaveConflict.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "save/QuorvelSaveData.h"
#include "save/SaveData.h"
#include "services/backend/BackendStore.h"
#include "tests/online/GameOnBackend.h"
#include "ui/UIScreenManager.h"

namespace {

class PlatformCloudSaveTest : public GameOnBackend {
 protected:
  // Builds a save apart from the running one and returns it in the byte form that CreateFromBytes
  // reads, so a slot can be filled before the game exists.
  static std::string SaveWithPrestige(int level) {
    SaveData save;
    save.prestigeLevel = level;
    return save.GetSaveDataByteArray();
  }

  // Null both when no screen manager exists and when another screen is active, so it can be polled
  // at any point of the start-up or of a scene change.
  static UISaveConflict* ConflictScreen() {
    auto manager = UIScreenManager::Instance();
    return manager ? manager->GetActiveScreen<UISaveConflict>() : nullptr;
  }

  /// The save kept under `key` in the player's data on the backend, or none.
  std::unique_ptr<SaveData> CloudSave(const std::string& key) {
    std::optional<std::string> value;
    // Kept apart from the value because a missing key or an error is an answer too. Waiting for
    // the value alone would sit out the whole time limit in those cases.
    bool answered = false;
    backend->GetPlayerData({key}, Backend::OnResult<PlayerData>::Unowned([&](const PlayerData& data) {
                             if (data.contains(key)) value = data.at(key).value;
                             answered = true;
                           }),
                           Backend::OnError::Unowned([&](const BackendError&) { answered = true; }));
    RunUntil([&] { return answered; });
    // The backend holds the save compressed, with JSON inside. A missing key, an error and text
    // that does not decompress all end as null.
    const auto json = value ? PFSaveCodec::Decompress(*value) : std::nullopt;
    return json ? QuorvelSaveData::CreateFromJson(*json) : nullptr;
  }
};

TEST_F(PlatformCloudSaveTest, AReinstalledGameIsOfferedTheSlotSaveAndGetsItsProgressBack) {
  WriteSlot(PlatformCloudSave::cloudSavePath, SaveWithPrestige(5));
  Launch();
  ASSERT_TRUE(RunUntilMainScene());
  ASSERT_TRUE(RunUntil([] { return ConflictScreen() != nullptr; }));
  EXPECT_FALSE(PlatformCloudSave::SlotWriteAllowed()) << "nothing may overwrite the slot before the player chose";

  // Taken once the wait has seen the screen, as the lookup is null before that.
  UISaveConflict& screen = *ConflictScreen();
  screen.Widgets().at(0)->WhenTap();
  screen.Widgets().at(0)->WhenTap();
  // The scene has to be seen to go first. Otherwise the next wait would be met at once by the main
  // scene that is still standing, and the old save would be checked.
  ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }));
  ASSERT_TRUE(RunUntilMainScene());
  EXPECT_EQ(SaveData::Instance().prestigeLevel, 5);
  EXPECT_TRUE(PlatformCloudSave::SlotWriteAllowed()) << "a settled restore opens the slot again";
}

TEST_F(PlatformCloudSaveTest, AnEmptySlotIsWrittenAtMostOncePerWindowUnlessForced) {
  Launch();
  ASSERT_TRUE(RunUntilMainScene());
  // Writes are refused until the start-up check of the slot is over, so the first write must not
  // be tried earlier.
  ASSERT_TRUE(RunUntil([] { return PlatformCloudSave::SlotWriteAllowed(); }));
  SaveData::Instance().prestigeLevel = 3;

  EXPECT_TRUE(PlatformCloudSave::SaveToCloud(false));
  EXPECT_FALSE(PlatformCloudSave::SaveToCloud(true)) << "even a forced write waits for the one in flight";
  ASSERT_TRUE(RunUntil([] { return !PlatformCloudSave::SaveInFlight(); }));
  // Lets time pass after the first write has ended, but stays inside the window: the unforced
  // write is still refused and only the forced one goes through.
  Frames::Run(600);
  EXPECT_FALSE(PlatformCloudSave::SaveToCloud(false));
  EXPECT_TRUE(PlatformCloudSave::SaveToCloud(true));
  ASSERT_TRUE(RunUntil([] { return !PlatformCloudSave::SaveInFlight(); }));

  // Read back from the slot itself, so the 3 proves what was written and not merely what the
  // running save holds.
  const auto stored = SaveData::CreateFromBytes(SlotBytes(PlatformCloudSave::cloudSavePath));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->prestigeLevel, 3);
  EXPECT_FALSE(ConflictScreen()) << "a phone with progress of its own is never prompted";
}

TEST_F(PlatformCloudSaveTest, TheBackupBeforeAResetHoldsTheSaveAsItWasAtTheCall) {
  Launch();
  ASSERT_TRUE(RunUntilMainScene());
  SaveData::Instance().prestigeLevel = 4;
  PlatformCloudSave::BackupToCloud();
  // The reset follows in the same frame as the backup call. The slot can hold prestige 4 only if
  // the save was turned into bytes during that call; a copy made later would show the fresh save.
  QuorvelSaveData::ResetSaveDataInstance();
  // The backup slot starts empty, so the first bytes in it mean the write has arrived.
  ASSERT_TRUE(RunUntil([this] { return !SlotBytes(PlatformCloudSave::backupCloudSavePath).empty(); }, 300));

  const auto backup = SaveData::CreateFromBytes(SlotBytes(PlatformCloudSave::backupCloudSavePath));
  ASSERT_TRUE(backup);
  EXPECT_EQ(backup->prestigeLevel, 4);
}

TEST_F(PlatformCloudSaveTest, AnUnreadableSlotIsLeftAloneForTheRun) {
  WriteSlot(PlatformCloudSave::cloudSavePath, "not a save");
  Launch();
  ASSERT_TRUE(RunUntilMainScene());
  // The checks below are for things that must not happen, so the start-up work is waited for and
  // sixty more frames give a prompt the time to appear.
  ASSERT_TRUE(RunUntil([] { return PFCloudSave::CloudReconciled; }));
  Frames::Run(60);
  EXPECT_TRUE(PlatformCloudSave::RestoreChecked());
  EXPECT_FALSE(ConflictScreen());
  // Having checked the slot is not enough to open it: its content could not be read, so even a
  // forced write is refused and the bytes stay as they were.
  EXPECT_FALSE(PlatformCloudSave::SaveToCloud(true));
  EXPECT_EQ(SlotBytes(PlatformCloudSave::cloudSavePath), "not a save");
}

TEST_F(PlatformCloudSaveTest, TheGameServiceSignsInAfterTheStartupLoginAndTiesItselfToThatAccount) {
  Launch();
  ASSERT_TRUE(RunUntil([] { return Backend::Get().IsLoggedIn(); }));
  EXPECT_FALSE(gameService->IsSignedIn()) << "a sign-in before the start-up ended could tie it to another account";
  ASSERT_TRUE(RunUntilMainScene());
  ASSERT_TRUE(RunUntil([this] { return gameService->IsSignedIn(); }));
  // The link is made on the backend's worker after the sign-in, a few frames later or, on a busy machine, more.
  EXPECT_TRUE(RunUntil([] { return SaveData::Instance().googlePlayGamesLinked; })) << "the save remembers the link";
  // Opens the database file the game's backend uses and asks it directly which account the
  // service's code leads to. It must be the one the game is playing on.
  BackendStore store(folder.Path() / "backend.sqlite");
  EXPECT_EQ(store.LoginWithGameService(gameService->ServerAuthCode(), false).playerId, GameData::playfabID);

  // Both the flag and the login are cleared, so the flag can turn true again only through a new
  // link that logged in first.
  SaveData::Instance().googlePlayGamesLinked = false;
  Backend::Get().ForgetCredentials();
  PFAuthController::LinkWithGoogleAccount();
  EXPECT_TRUE(RunUntil([] { return SaveData::Instance().googlePlayGamesLinked; }))
      << "a link made while logged out logs in first";
  EXPECT_TRUE(Backend::Get().IsLoggedIn());
}

TEST_F(PlatformCloudSaveTest, TheRedeemFieldsGameServiceCommandLogsInAsTheLinkedAccount) {
  Launch();
  ASSERT_TRUE(RunUntilMainScene());
  ASSERT_TRUE(RunUntil([] { return SaveData::Instance().googlePlayGamesLinked; }));
  // Kept for comparison, because the id is cleared below and must come back the same.
  const std::string linked = GameData::playfabID;
  SaveData::Instance().biomeSaveDatas[BiomeData::Desert()->id].unlocked = true;

  Backend::Get().ForgetCredentials();
  // Emptied by hand so that a filled id can only come from the login the code sets off.
  GameData::playfabID.clear();
  EXPECT_EQ(ZellCodes::Redeem("Game Service"), ZellCodes::Result::Accepted);
  EXPECT_TRUE(RunUntil([] { return !GameData::playfabID.empty(); })) << "logged out, it logs in first";
  EXPECT_EQ(GameData::playfabID, linked);

  // Signed out of the service, only the final step runs.
  gameService->SignOut();
  int success = 0, failure = 0, final = 0;
  PFAuthController::LoginWithGoogleAccount(Callback<>::Unowned([&] { ++success; }),
                                           Callback<>::Unowned([&] { ++failure; }),
                                           Callback<>::Unowned([&] { ++final; }));
  Frames::Run(10);
  EXPECT_EQ(std::tuple(success, failure, final), std::tuple(0, 0, 1));
}

TEST_F(PlatformCloudSaveTest, AResetStartsAFreshGameFromTheLoadingSceneAndKeepsTheOldSaveInBothBackups) {
  Launch();
  ASSERT_TRUE(RunUntilMainScene());
  // Both start-up checks must be over, or the slot would refuse the backup that the reset writes.
  ASSERT_TRUE(RunUntil([] { return PFCloudSave::CloudReconciled && PlatformCloudSave::SlotWriteAllowed(); }));
  SaveData::Instance().prestigeLevel = 4;
  const std::string oldPlayer = SaveData::Instance().quorvelID;
  // This reference does not keep the screens alive. It turns false once they are destroyed, which
  // is how the test sees them go.
  const Ref<UIScreenManager> oldScreens = UIScreenManager::Instance();

  PFCloudSave::ResetPFCloudSave(false, false);
  // A fresh save has an id of its own, so the change of id marks the moment of the reset.
  ASSERT_TRUE(RunUntil([&] { return SaveData::Instance().quorvelID != oldPlayer; }));
  EXPECT_FALSE(oldScreens) << "the screens went with the old save";
  ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }));
  ASSERT_TRUE(RunUntilMainScene());
  EXPECT_EQ(SaveData::Instance().prestigeLevel, 0);
  EXPECT_TRUE(UIScreenManager::IsAlive());

  const auto backup = SaveData::CreateFromBytes(SlotBytes(PlatformCloudSave::backupCloudSavePath));
  ASSERT_TRUE(backup);
  EXPECT_EQ(backup->prestigeLevel, 4);
  // The second backup lies in the player's data on the backend and must hold the same prestige 4
  // as the one in the slot.
  const auto cloudBackup = CloudSave(PFCloudSave::SAVEKEY_BACKUP_FOR_RESET);
  ASSERT_TRUE(cloudBackup);
  EXPECT_EQ(cloudBackup->prestigeLevel, 4);
  const std::string freshPlayer = SaveData::Instance().quorvelID;
  EXPECT_TRUE(RunUntil(
      [&] {
        // Each poll reads the backend again. The id is compared because the old player's save may
        // already lie under this key, so finding a save there would prove nothing.
        const auto cloud = CloudSave(PFCloudSave::SAVEKEY_V7);
        return cloud && cloud->quorvelID == freshPlayer;
      },
      300))
      << "the fresh save went to the cloud";
}

}  // namespace
