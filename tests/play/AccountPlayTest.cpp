/*
 * Launches the game on scripts against one SQLite backend per test, then opens that same backend
 * from the test to see what the games left in it. The fixture's script builders return pieces of
 * text that a test joins and hands to Play together with a phone's name. That name picks a data
 * directory: the same name again is a restart of that phone, and a new name is a phone with
 * nothing on it. The steps of a test depend on each other, since later launches work on the saves
 * and accounts left by earlier ones, so a failed preparation ends the test through an ASSERT.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "online/cloudsave/PFCloudSave.h"
#include "online/cloudsave/PFSaveCodec.h"
#include "online/cloudsave/PFSaveMeta.h"
#include "save/QuorvelSaveData.h"
#include "save/SaveData.h"
#include "services/backend/BackendStore.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// Whole games played from scripts, each in a process of its own as the program runs, phones sharing one backend.
class AccountPlayTest : public testing::Test {
 protected:
  using Outcome = PlayOutcome;

  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files; clearing the folder first covers leftovers of an earlier process with the same id.
    folder = fs::temp_directory_path() / fmt::format("account-play-{}-{}", getpid(), Name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  // Runs after a failed test too, so the answers and error files do not outlive it; that is why
  // the assertions print the errors.
  void TearDown() override { fs::remove_all(folder); }

  // Works only while a test runs, as current_test_info() is null outside one.
  static std::string Name() { return testing::UnitTest::GetInstance()->current_test_info()->name(); }
  // Lies beside the phones' directories and not in one of them, so a phone with a new directory
  // still meets the accounts of the others.
  fs::path Backend() const { return folder / "backend.sqlite"; }

  /// Plays `script` on the phone whose data lives in `phone`.
  Outcome Play(const std::string& phone, const std::string& script, std::vector<std::string> flags = {}) {
    // The program's name has to come first in the argument list, so the common arguments go in
    // front of the caller's flags.
    flags.insert(flags.begin(), {"tunnelmancer-play", "--data-dir", (folder / phone).string(), "--seed", "1",
                                 "--backend", Backend().string()});
    // Both files are named after the phone and not the launch, so a restart gets the same two
    // paths; take what a run said from its Outcome.
    return PlayInOwnProcess(flags, script, folder / ("answers-" + phone), folder / ("errors-" + phone),
                            SkipTutorialsOnLoad);
  }

  /// The picks of the save stored under `key` in the e-mail account's player data; -1 when there is none.
  double CloudPicks(const std::string& key) const {
    BackendStore store(Backend());
    // Has to match the address and password that Register and LogIn type.
    const std::string account = store.LoginWithEmail("miner@example.org", "tunnels1").playerId;
    const PlayerData data = store.GetPlayerData(account, {key});
    if (!data.contains(key)) return -1;
    // A value that does not decompress or parse gives -1 as well, so a result of 0 or more proves
    // a readable save, even one without picks.
    const auto json = PFSaveCodec::Decompress(data.at(key).value);
    const auto save = json ? QuorvelSaveData::CreateFromJson(*json) : nullptr;
    return save ? save->currentPicks : -1;
  }

  static std::string Read(const fs::path& file) { return ReadWholeFile(file); }

  /// Waits for the main view, then digs. (A new player meets the daily reward only later, past the first biome.)
  static std::string Dig(int taps) {
    // The waits alone of Dig(150) come to 8 + 150 × 0.1 = 23 seconds. Pieces are joined as they
    // are, so each has to end in a line break.
    std::string script = "wait 8\n";
    for (int tap = 0; tap < taps; ++tap) script += "tap 0.5 0.45\nwait 0.1\n";
    return script;
  }

  /// From the main screen to the account lines at the foot of the settings.
  static std::string ToAccountSettings() {
    // Starts without a wait for the main view, so something like Dig has to come before it.
    std::string script = "press More\nwait 1\npress Tab2\nwait 1\n";
    for (int swipe = 0; swipe < 3; ++swipe) script += "down 0.5 0.8\nmove 0.5 0.5\nmove 0.5 0.2\nup\nwait 0.4\n";
    return script;
  }

  /// From the main screen through the reset popup's deletion, up to its "Account deleted".
  static std::string DeleteTheAccount() {
    // Brings its own first wait, so it can open a script. It stops with the message still up,
    // leaving the caller to close it or to kill the game there.
    return "wait 8\n" + ToAccountSettings() + R"(press ResetGameButton
wait 1
press DeleteAccountToggle
press Start over
wait 1
press Delete
until 15 Account deleted
)";
  }

  static std::string Register() {
    return ToAccountSettings() + R"(press AccountButton
wait 1
press NewUserEmail
type miner@example.org
press NewUserName
type Miner
press NewUserPassword
type tunnels1
press ConfirmNewUserPassword
type tunnels1
down 0.5 0.8
move 0.5 0.5
move 0.5 0.2
up
wait 1
press RegisterButton
until 10 Your progress is now kept
expect /accountLinkedEmail == true
)";
  }

  // Needs an account that Register made on the same backend, and ends at the question, so the
  // caller's script has to answer it.
  static std::string LogIn() {
    return ToAccountSettings() + R"(press AccountButton
wait 1
press LoginEmail
type miner@example.org
press LoginPassword
type tunnels1
press LoginButton
until 15 Choose a save
)";
  }

  fs::path folder;
};

TEST_F(AccountPlayTest, ThreeRestartsShowNoFalseConflictAndAReinstallGetsItsProgressBack) {
  const Outcome first = Play("phone", Dig(150) + "wait 35\nexpect /currentPicks >= 150\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  for (int restart = 0; restart < 3; ++restart) {
    // The search below reads the answers to this script, and the 12 seconds give a conflict time
    // to come up before ui is asked.
    const Outcome again = Play("phone", "wait 12\nui\nexpect /currentPicks >= 150\nquit\n");
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_EQ(again.answers.find("UISaveConflict"), std::string::npos) << "a false conflict at restart " << restart;
  }

  // The first press only arms the choice: the picks are still 0 after it and the button asks for a
  // second tap, which brings the 150 back.
  const Outcome reinstalled = Play("reinstalled", R"(until 15 Choose a save
press Use cloud save
wait 0.5
expect /currentPicks == 0
press Tap again to use the cloud save
wait 8
expect /currentPicks >= 150
)");
  EXPECT_EQ(reinstalled.exitCode, 0) << reinstalled.errors;
}

TEST_F(AccountPlayTest, TwoPhonesOnOneEmailAccountConflictAndResolveEitherWayKeepingTheLoser) {
  const Outcome first = Play("first", Dig(150) + Register() + "wait 2\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.errors;

  const Outcome takesTheCloud = Play("second", Dig(20) + LogIn() + R"(press Use cloud save
wait 0.5
press Tap again to use the cloud save
wait 8
expect /currentPicks >= 150
expect /accountLinkedEmail == true
quit
)");
  EXPECT_EQ(takesTheCloud.exitCode, 0) << takesTheCloud.errors;
  // Read before the third phone plays, because its conflict stores another loser under the same
  // key. The bounds tell the saves apart: this phone dug 20 times, the first one 150.
  const double lost = CloudPicks(PFCloudSave::SAVE_CONFLICT_BACKUP);
  EXPECT_GE(lost, 0) << "the phone's own save, which lost, is kept";
  EXPECT_LT(lost, 150);

  // Keeping the phone's save takes one more confirmation than taking the cloud's. Of 50 taps at
  // least 45 must count, which leaves room for a few lost ones and stays well below the cloud's
  // 150.
  const Outcome keepsItsOwn = Play("third", Dig(50) + LogIn() + R"(press Use this phone's save
wait 0.5
press Tap again to keep this save
until 5 Are you sure?
press Yes
wait 8
expect /currentPicks >= 45
expect /currentPicks < 150
quit
)");
  EXPECT_EQ(keepsItsOwn.exitCode, 0) << keepsItsOwn.errors;

  const double kept = CloudPicks(PFCloudSave::SAVEKEY_V7);
  EXPECT_GE(kept, 45) << "the cloud holds the save this phone kept";
  EXPECT_LT(kept, 150);
  // The second phone's smaller save was under this key until now, so 150 or more shows that the
  // third phone's choice replaced it.
  EXPECT_GE(CloudPicks(PFCloudSave::SAVE_CONFLICT_BACKUP), 150) << "and the cloud's save, which lost, is kept";
}

TEST_F(AccountPlayTest, AnOfflineCorruptOrNewerBackendLeavesTheGamePlayableAndTheSaveWhole) {
  const Outcome offline = Play("offline", Dig(30) + "expect /currentPicks >= 25\nquit\n", {"--offline"});
  EXPECT_EQ(offline.exitCode, 0) << offline.errors;

  const Outcome played = Play("newer", Dig(120) + "wait 35\nquit\n");
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  // Opens the store anew on each call and lets go of it on return, so no handle stays open while a
  // game plays. A missing summary makes at() throw, which fails the test.
  const auto cloudSummary = [&] {
    BackendStore store(Backend());
    const std::string account =
        store.LoginWithDevice({.deviceId = Read(folder / "newer" / "device-id").substr(0, 16)}, false).playerId;
    return std::pair(account,
                     store.GetPlayerData(account, {PFCloudSave::SAVE_META_KEY}).at(PFCloudSave::SAVE_META_KEY).value);
  };
  {
    const auto [account, text] = cloudSummary();
    auto meta = PFSaveMeta::FromJson(text);
    ASSERT_TRUE(meta);
    // Only the summary changes and the stored save stays as it was; the summary's version is
    // enough to bring up the update message.
    meta->saveVersion = 99;
    BackendStore(Backend()).UpdatePlayerData(account, {{PFCloudSave::SAVE_META_KEY, meta->ToJson()}}, {},
                                             DataPermission::Private);
  }
  // Taken after the edit, so the comparison below is with the text as the backend holds it.
  const std::string newerSummary = cloudSummary().second;
  const Outcome newer =
      Play("newer", "until 15 Update needed\npress OK\n" + Dig(10) + "wait 35\nexpect /currentPicks >= 120\nquit\n");
  EXPECT_EQ(newer.exitCode, 0) << newer.errors;
  EXPECT_EQ(cloudSummary().second, newerSummary) << "a newer client's cloud save is never overwritten";

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // game starts. This has to be the last step, as the accounts are gone with the old contents.
  std::ofstream(Backend(), std::ios::trunc) << "this is no database";
  const Outcome corrupt = Play("newer", "wait 12\n" + Dig(10) + "expect /currentPicks >= 120\nquit\n");
  EXPECT_EQ(corrupt.exitCode, 0) << corrupt.errors;
}

TEST_F(AccountPlayTest, ADeletedAccountIsGone) {
  const Outcome played = Play("phone", Dig(150) + "wait 35\nquit\n");
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  const std::string deviceId = Read(folder / "phone" / "device-id").substr(0, 16);
  // The account's id is looked up while the device still leads to it; after the deletion it is
  // needed to ask for the account directly.
  const std::string account = BackendStore(Backend()).LoginWithDevice({.deviceId = deviceId}, false).playerId;

  // Back closes the message, and fewer than 50 picks after 150 taps show that a new game has
  // begun.
  const Outcome deleted = Play("phone", DeleteTheAccount() + R"(key back
wait 10
expect /currentPicks < 50
quit
)");
  ASSERT_EQ(deleted.exitCode, 0) << deleted.errors;
  EXPECT_THROW(BackendStore(Backend()).GetAccountInfo(account), BackendFailure);
}

// A phone killed while "Account deleted" was up kept the save and the id of the deleted account, so every later login
// failed and the game could not start over.
TEST_F(AccountPlayTest, APhoneKilledAfterItsAccountWasDeletedStartsAfreshOnANewAccount) {
  ASSERT_EQ(Play("phone", Dig(150) + "wait 35\nquit\n").exitCode, 0);
  const Outcome killed = Play("phone", DeleteTheAccount() + "kill\n");
  // A killed process does not end with 0, so here only exit code 1 counts as a failure.
  ASSERT_NE(killed.exitCode, 1) << killed.errors;

  const Outcome again = Play("phone", "wait 40\nexpect /currentPicks < 50\nquit\n");
  ASSERT_EQ(again.exitCode, 0) << again.errors;
  std::optional<fs::path> newest;
  for (const auto& entry : fs::directory_iterator(folder / "phone")) {
    const std::string name = entry.path().filename().string();
    // Directory entries come in no set order, so the name that sorts last is taken as the newest,
    // whatever the files' times say.
    if (name.starts_with("quorvel") && name.ends_with(".json") && (!newest || entry.path() > *newest)) {
      newest = entry.path();
    }
  }
  ASSERT_TRUE(newest) << "the fresh game saved";
  const auto save = QuorvelSaveData::CreateFromJson(Read(*newest));
  ASSERT_TRUE(save);
  ASSERT_FALSE(save->customID.empty()) << "the fresh game logged in";
  // Ties the new save to the backend: the id it carries has to open an account there.
  EXPECT_NO_THROW(BackendStore(Backend()).LoginWithCustomId(save->customID, false));
}

// A save whose account is gone (deleted from another phone) still logs in: as this device, keeping its progress.
TEST_F(AccountPlayTest, ASaveWhoseAccountIsGoneLogsInAsThisDevice) {
  ASSERT_EQ(Play("phone", Dig(150) + "wait 35\nquit\n").exitCode, 0);
  const std::string deviceId = Read(folder / "phone" / "device-id").substr(0, 16);
  BackendStore store(Backend());
  const std::string account = store.LoginWithDevice({.deviceId = deviceId}, false).playerId;
  // Deleted straight in the store while the game is closed, so the phone still holds its save and
  // learns of the loss only at its next login.
  store.DeleteAccount(account);

  const Outcome again = Play("phone", "wait 40\nexpect /currentPicks > 0\nquit\n");
  ASSERT_EQ(again.exitCode, 0) << again.errors;
  EXPECT_NO_THROW(BackendStore(Backend()).LoginWithDevice({.deviceId = deviceId}, false)) << "a new device account";
}

}  // namespace
