/*
 * Checks the account side of the local backend: logging in, linking identifiers, adding an email
 * and password, recovery mail, and how the file itself is protected and replaced when damaged.
 * Several tests issue a row of requests and wait only for the last, so they count on answers
 * coming in the order of the calls. A phone acts for the account it logged in to last, which is
 * why the tests log in again to switch accounts. The later tests look past the replies at the log,
 * the mail file, the file modes and the raw bytes on disk.
 */
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/Files.h"
#include "tests/services/backend/BackendFixture.h"

namespace {

using AccountsTest = BackendTest;

const DeviceIdentity PHONE_A{"a1b2c3d4e5f60708", "Android OS 14", "Pixel 8"};

TEST_F(AccountsTest, EachKindOfLoginFindsTheAccountItMade) {
  const auto phone = Phone();
  Reply<LoginResult> missing, made, again, device, deviceAgain, service, serviceAgain;
  // Must come before the creating call with the same id: with creation off and no such account
  // yet, the answer has to be an error rather than a new account.
  phone->LoginWithCustomId("7f1c0d3e-0000-4000-8000-00000000abcd", false, missing.OnResult(), missing.OnError());
  phone->LoginWithCustomId("7f1c0d3e-0000-4000-8000-00000000abcd", true, made.OnResult(), made.OnError());
  phone->LoginWithCustomId("7f1c0d3e-0000-4000-8000-00000000abcd", false, again.OnResult(), again.OnError());
  phone->LoginWithDevice(PHONE_A, true, device.OnResult(), device.OnError());
  phone->LoginWithDevice(PHONE_A, false, deviceAgain.OnResult(), deviceAgain.OnError());
  phone->LoginWithGameService("game-service-player-9", true, service.OnResult(), service.OnError());
  phone->LoginWithGameService("game-service-player-9", false, serviceAgain.OnResult(), serviceAgain.OnError());
  // Only the last reply is waited for; the ASSERT below catches an earlier one that has no result
  // before it is dereferenced.
  Wait(serviceAgain);

  EXPECT_EQ(missing.Code(), BackendCode::AccountNotFound);
  ASSERT_TRUE(made.result && again.result && device.result && deviceAgain.result && service.result &&
              serviceAgain.result);
  EXPECT_TRUE(made.result->newlyCreated);
  EXPECT_FALSE(again.result->newlyCreated);
  EXPECT_EQ(again.result->playerId, made.result->playerId);
  EXPECT_TRUE(device.result->newlyCreated);
  EXPECT_EQ(deviceAgain.result->playerId, device.result->playerId);
  EXPECT_EQ(serviceAgain.result->playerId, service.result->playerId);
  EXPECT_NE(device.result->playerId, made.result->playerId);
  EXPECT_NE(service.result->playerId, device.result->playerId);
  // Three accounts were used in turn, and the phone ends up on that of the last login.
  EXPECT_EQ(phone->PlayerId(), service.result->playerId);
}

TEST_F(AccountsTest, AnEmailLoginNeedsTheRightPasswordAndAFreeAddress) {
  const auto phone = Phone();
  const std::string player = Login(*phone, "first-custom-id").playerId;
  Reply<Done> added;
  // Registered with capitals and used in lower case below, which shows that the case of an address
  // does not matter at login.
  phone->AddUsernamePassword("digger", "Ada@Example.com", "hunter22", added.OnResult(), added.OnError());
  ASSERT_TRUE(Wait(added).result) << added.Code();

  const auto other = Phone();
  Reply<LoginResult> right, wrong, unknown;
  other->LoginWithEmail("ada@example.com", "hunter22", right.OnResult(), right.OnError());
  other->LoginWithEmail("ada@example.com", "hunter23", wrong.OnResult(), wrong.OnError());
  other->LoginWithEmail("bob@example.com", "hunter22", unknown.OnResult(), unknown.OnError());
  Wait(unknown);
  ASSERT_TRUE(right.result);
  EXPECT_EQ(right.result->playerId, player);
  EXPECT_EQ(wrong.Code(), BackendCode::InvalidEmailOrPassword);
  EXPECT_EQ(unknown.Code(), BackendCode::AccountNotFound);

  // The email login above put this phone on the first account, which already has a password. On an
  // account of its own, each case below is refused for its own reason instead of
  // AccountAlreadyLinked.
  Login(*other, "second-custom-id");
  struct Case {
    const char* username;
    const char* email;
    const char* password;
    int code;
  };
  for (const Case& c : {Case{"miner", "ADA@example.com", "secret99", BackendCode::EmailAddressNotAvailable},
                        Case{"digger", "bob@example.com", "secret99", BackendCode::UsernameNotAvailable},
                        Case{"miner", "bob@example", "secret99", BackendCode::InvalidEmailAddress},
                        Case{"miner", "bob@example.com", "short", BackendCode::InvalidPassword},
                        Case{"miner", "", "secret99", BackendCode::InvalidParams}}) {
    Reply<Done> refused;
    other->AddUsernamePassword(c.username, c.email, c.password, refused.OnResult(), refused.OnError());
    EXPECT_EQ(Wait(refused).Code(), c.code) << c.email << " " << c.username;
  }
  Reply<Done> again;
  // Name and address are both new here, so the refusal can come only from the account, which
  // already has its credentials.
  phone->AddUsernamePassword("digger2", "ada2@example.com", "hunter22", again.OnResult(), again.OnError());
  EXPECT_EQ(Wait(again).Code(), BackendCode::AccountAlreadyLinked);
}

TEST_F(AccountsTest, PasswordsAreStoredOnlyAsSaltedHashes) {
  auto phone = Phone();
  Login(*phone, "custom");
  Reply<Done> added;
  phone->AddUsernamePassword("digger", "ada@example.com", "correct horse battery", added.OnResult(), added.OnError());
  ASSERT_TRUE(Wait(added).result);
  phone.reset();  // closes the file, so that everything is in it

  std::stringstream bytes;
  // The journal is read second on purpose: inserting a missing or empty file sets the stream's
  // fail bit, and anything inserted after that would be dropped. What was read before it stays in
  // str().
  for (const char* suffix : {"", "-wal"}) {
    std::ifstream in(file.string() + suffix, std::ios::binary);
    bytes << in.rdbuf();
  }
  EXPECT_EQ(bytes.str().find("correct horse battery"), std::string::npos);
  // Shows that the stored credentials really are among the bytes read; without it, the check above
  // would also pass on an empty read.
  EXPECT_NE(bytes.str().find("scrypt$"), std::string::npos);
}

TEST_F(AccountsTest, LinkingRefusesAnIdentifierThatAnotherAccountHoldsUnlessForced) {
  const auto phone = Phone();
  const std::string first = Login(*phone, "id-one").playerId;
  // Leaves the phone on the second account, so "id-one" below belongs to somebody else, while the
  // device is still free and gets linked to this account.
  const std::string second = Login(*phone, "id-two").playerId;

  Reply<Done> taken, linkedDevice, forced;
  phone->LinkCustomId("id-one", false, taken.OnResult(), taken.OnError());
  phone->LinkDevice(PHONE_A, false, linkedDevice.OnResult(), linkedDevice.OnError());
  Wait(linkedDevice);
  EXPECT_EQ(taken.Code(), BackendCode::IdentifierClaimed);
  EXPECT_TRUE(linkedDevice.result);

  // Back to the first account, which now takes the device from the second by force.
  Login(*phone, "id-one");
  phone->LinkDevice(PHONE_A, true, forced.OnResult(), forced.OnError());
  ASSERT_TRUE(Wait(forced).result);
  Reply<LoginResult> byDevice;
  // Creation is off, so a result means the device was found, and its player id tells which account
  // holds it now.
  phone->LoginWithDevice(PHONE_A, false, byDevice.OnResult(), byDevice.OnError());
  ASSERT_TRUE(Wait(byDevice).result);
  EXPECT_EQ(byDevice.result->playerId, first);
  EXPECT_NE(first, second);
}

TEST_F(AccountsTest, ALoginReachesOnlyItsOwnAccount) {
  const auto phoneA = Phone();
  const auto phoneB = Phone();
  Reply<PlayerData> beforeLogin;
  phoneA->GetPlayerData({}, beforeLogin.OnResult(), beforeLogin.OnError());
  EXPECT_EQ(Wait(beforeLogin).Code(), BackendCode::NotAuthenticated);

  Login(*phoneA, "player-a");
  Login(*phoneB, "player-b");
  Write(*phoneA, {{"saveDataV7", "A's save"}});
  // The key to remove was never written on this new account; the write must succeed all the same.
  Write(*phoneB, {{"saveDataV7", "B's save"}}, {"save_meta"});
  EXPECT_EQ(Read(*phoneA).at("saveDataV7").value, "A's save");
  EXPECT_EQ(Read(*phoneB).at("saveDataV7").value, "B's save");

  // A request keeps the login it was made under, even when another login follows before it is answered.
  Reply<PlayerData> underA;
  // No wait between this read and the login after it: the read has to be still open when the phone
  // changes accounts.
  phoneA->GetPlayerData({}, underA.OnResult(), underA.OnError());
  Reply<LoginResult> toB;
  phoneA->LoginWithCustomId("player-b", false, toB.OnResult(), toB.OnError());
  Wait(toB);
  ASSERT_TRUE(underA.result);
  EXPECT_EQ(underA.result->at("saveDataV7").value, "A's save");
  EXPECT_EQ(Read(*phoneA).at("saveDataV7").value, "B's save");
}

TEST_F(AccountsTest, NoPasswordOrCustomIdReachesTheLog) {
  std::string log;
  // The listener writes to a local string, so it is taken off again before the checks, some of
  // which can leave the test early.
  Log::SetListener([&](Log::Level, std::string_view line) { (log += line) += '\n'; });
  const auto phone = Phone();
  Reply<LoginResult> unknownId;
  phone->LoginWithCustomId("secret-custom-id-1", false, unknownId.OnResult(), unknownId.OnError());
  Wait(unknownId);
  Login(*phone, "secret-custom-id-2");
  Reply<Done> added, linked;
  phone->AddUsernamePassword("digger", "ada@example.com", "secret-password", added.OnResult(), added.OnError());
  phone->LinkCustomId("secret-custom-id-1", false, linked.OnResult(), linked.OnError());
  Wait(linked);
  Reply<LoginResult> wrong, right;
  // Differs from the right password in its last letter only, so the prefix "secret-passw" searched
  // for below finds either one. "secret-custom-id" covers both ids in the same way.
  phone->LoginWithEmail("ada@example.com", "secret-passworx", wrong.OnResult(), wrong.OnError());
  phone->LoginWithEmail("ada@example.com", "secret-password", right.OnResult(), right.OnError());
  Wait(right);
  Log::SetListener(nullptr);

  EXPECT_TRUE(right.result);
  EXPECT_NE(log.find("backend:"), std::string::npos) << "the test must see the backend's lines";
  for (const char* secret : {"secret-custom-id", "secret-passw"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << log;
    // The messages handed to the caller are held to the same rule as the log, for an unknown id
    // and for a wrong password.
    for (const auto* error : {&unknownId.error, &wrong.error}) {
      ASSERT_TRUE(error->has_value());
      EXPECT_EQ((*error)->message.find(secret), std::string::npos);
    }
  }
}

TEST_F(AccountsTest, RecoveryMailGoesToAFileForAKnownAddressOnly) {
  const auto phone = Phone();
  Login(*phone, "custom");
  Reply<Done> added, sent, unknown;
  phone->AddUsernamePassword("digger", "ada@example.com", "hunter22", added.OnResult(), added.OnError());
  phone->SendAccountRecoveryEmail("ADA@example.com", sent.OnResult(), sent.OnError());
  phone->SendAccountRecoveryEmail("bob@example.com", unknown.OnResult(), unknown.OnError());
  Wait(unknown);
  EXPECT_TRUE(sent.result);
  EXPECT_EQ(unknown.Code(), BackendCode::AccountNotFound);

  std::ifstream mail(LocalBackend::MailFile(file));
  std::stringstream text;
  text << mail.rdbuf();
  // The account was registered in lower case; the mail is addressed as the request spelled it.
  EXPECT_NE(text.str().find("To: ADA@example.com"), std::string::npos);
  EXPECT_EQ(text.str().find("bob@"), std::string::npos);
  EXPECT_EQ(text.str().find("hunter22"), std::string::npos);
}

// Permission bits without the file type. A file that can't be examined gives 0, so a missing
// journal fails the comparison with 0600 instead of passing unnoticed.
mode_t ModeOf(const std::filesystem::path& file) {
  struct stat status{};
  return ::stat(file.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// The file holds every account on it, so it is its owner's alone, as the saves are; one that an older version made
// readable by everyone is made private too.
TEST_F(AccountsTest, TheBackendFileAndItsJournalAreReadableByTheirOwnerOnly) {
  // The first pass creates the file; the second loosens that same file to 0644 while no phone has
  // it open, then opens it again.
  for (const bool older : {false, true}) {
    if (older)
      std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    const auto phone = Phone();
    Login(*phone, "custom");
    // Checked while the phone is still alive, because SQLite normally deletes both side files when
    // the last connection closes.
    for (const char* journal : {"", "-wal", "-shm"}) {
      EXPECT_EQ(ModeOf(file.string() + journal), 0600u) << journal << (older ? " of an older file" : "");
    }
  }
}

// A file that is no database, or one cut short, is kept aside for whatever can be rescued from it, and the phones
// start again on a fresh one, rather than failing every request for good.
TEST_F(AccountsTest, ADamagedFileIsKeptAsideAndAFreshOneTakesItsPlace) {
  {
    // Enough accounts for many pages, so that half the file is a damaged database rather than none.
    BackendStore store(file);
    for (int i = 0; i < 300; ++i) store.LoginWithCustomId("player-" + std::to_string(i), true);
  }
  // Read after the store's scope has ended, so that the file is closed and complete.
  const std::string whole = ReadFile(file);
  const std::pair<const char*, std::string> damages[] = {{"not a database", "these bytes were never a database"},
                                                         {"cut short", whole.substr(0, whole.size() / 2)}};
  for (const auto& [what, bytes] : damages) {
    // Clears what the previous damage left behind, so that exactly one kept file can be expected
    // in each pass.
    std::filesystem::remove_all(folder / ".corrupt");
    // The temporary stream closes at the end of this statement, so the damaged bytes are on disk
    // before a phone opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    std::string warnings;
    Log::SetListener([&](Log::Level level, std::string_view line) {
      if (level == Log::Level::Warning) (warnings += line) += '\n';
    });
    const auto phone = Phone();
    Reply<LoginResult> login;
    // "player-1" was among the 300 accounts of the intact file, so its being newly created proves
    // that the phone works on a fresh one.
    phone->LoginWithCustomId("player-1", true, login.OnResult(), login.OnError());
    Wait(login);
    Log::SetListener(nullptr);

    ASSERT_TRUE(login.result) << what << ": " << login.Code();
    EXPECT_TRUE(login.result->newlyCreated) << what;
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder / ".corrupt")) {
      // Other files may lie beside the database in this folder; only the database itself is
      // counted.
      if (entry.path().extension() == ".sqlite") kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u) << what;
    EXPECT_EQ(ReadFile(kept[0]), bytes) << what;
    EXPECT_NE(warnings.find("backend.sqlite is damaged"), std::string::npos) << what << ": " << warnings;
  }
}

}  // namespace
