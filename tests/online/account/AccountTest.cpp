#include <gtest/gtest.h>

#include <algorithm>

#include "economy/ads/AdsController.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/InputField.h"
#include "engine/core/Chance.h"
#include "engine/data/Preferences.h"
#include "engine/host/Application.h"
#include "engine/input/Input.h"
#include "game/GameData.h"
#include "online/account/AccountDeletion.h"
#include "online/account/PFAuthController.h"
#include "online/account/ui/UIAccountSettings.h"
#include "online/account/ui/UILoginScreen.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "services/backend/BackendStore.h"
#include "tests/online/GameOnBackend.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/gates/UIAgeGate.h"

namespace {

class AccountTest : public GameOnBackend {
 protected:
  void SetUp() override {
    GameOnBackend::SetUp();
    Launch();
    ASSERT_TRUE(RunUntilMainScene());
    ASSERT_TRUE(RunUntil([] { return Backend::Get().IsLoggedIn() && !SaveData::Instance().customID.empty(); }));
  }

  static UISimplePopup* Popup() {
    auto manager = UIScreenManager::Instance();
    return manager ? manager->GetActiveScreen<UISimplePopup>() : nullptr;
  }

  /// Whether the account still exists, asked as a phone logging in with its custom id would.
  bool AccountExists(const std::string& customId) {
    try {
      BackendStore(folder.Path() / "backend.sqlite").LoginWithCustomId(customId, false);
      return true;
    } catch (const BackendFailure&) {
      return false;
    }
  }

  static UILoginScreen& OpenLogin() { return *UIScreenManager::Instance()->Show<UILoginScreen>("LoginScreen"); }
  static void Type(const char* field, const std::string& text) {
    GameObject::FindAnywhere(field)->GetComponent<InputField>()->SetText(text);
  }
};

TEST_F(AccountTest, ADeletedAccountIsGoneAndTheBackKeyStillWipesThePhone) {
  const std::string customId = SaveData::Instance().customID;
  SaveData::Instance().prestigeLevel = 6;
  Preferences::Shared().SetInt("somethingKept", 1);
  AccountDeletion::Delete();
  ASSERT_TRUE(RunUntil([] { return Popup() && SaveSystem::saveLocked; }));
  EXPECT_FALSE(AccountExists(customId));
  EXPECT_FALSE(Preferences::Shared().Has("somethingKept"));
  EXPECT_FALSE(SaveSystem::Save(false)) << "nothing may rewrite the save before the wipe";
  EXPECT_FALSE(PlatformCloudSave::SaveToCloud(true)) << "nor the platform's slot";
  EXPECT_FALSE(AdsController::Instance()->IsAdReady(AdPlacements::AdBoost)) << "no more adverts for a deleted player";

  Input::PressKey("back");
  Input::NextFrame();
  Frames::Step();
  Input::ReleaseKey("back");
  ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }));
  // The wiped phone starts as a new installation, so the age is asked again.
  ASSERT_TRUE(RunUntil([] { return World::Get().FindFirst<UIAgeGate>() != nullptr; }));
  UIAgeGate& gate = *World::Get().FindFirst<UIAgeGate>();
  gate.ageSlider->SetValue(30);
  gate.Confirm();
  ASSERT_TRUE(RunUntilMainScene());
  EXPECT_EQ(SaveData::Instance().prestigeLevel, 0);
  EXPECT_FALSE(SaveSystem::saveLocked);
  EXPECT_NE(SaveData::Instance().customID, customId);
}

TEST_F(AccountTest, OfflineTheDeletionOnlySaysItFailed) {
  const std::string customId = SaveData::Instance().customID;
  Application::SetOffline(true);
  AccountDeletion::Delete();
  Application::SetOffline(false);
  ASSERT_TRUE(Popup());
  Frames::Run(30);
  EXPECT_TRUE(AccountExists(customId));
  EXPECT_FALSE(SaveSystem::saveLocked);
  EXPECT_EQ(SaveData::Instance().customID, customId);
}

// A custom id logs in to its account, so a new one must be one that no other phone can make, even one that plays
// with the same seed.
TEST_F(AccountTest, TheSameSeedStillMakesACustomIdNoOtherPhoneHas) {
  std::vector<std::string> made;
  for (int phone = 0; phone < 2; ++phone) {
    Chance::Seed(1);
    const std::string before = GameData::playfabID;
    DeviceSync::DeLinkToNewCustomID(true);
    ASSERT_TRUE(RunUntil([&] { return GameData::playfabID != before; })) << "phone " << phone;
    made.push_back(SaveData::Instance().customID);
  }
  EXPECT_NE(made[0], made[1]);
  EXPECT_EQ(Popup()->messageText().Term(), "UI_POPUP/DELINK_SUCCESS_BODY");
}

// A backend file that was lost, or set aside as damaged, no longer knows this phone's account: the phone logs in anew
// with its own custom id, and the cloud save and its backups go on rather than stopping for good.
TEST_F(AccountTest, APhoneWhoseAccountIsGoneFromTheBackendLogsInAnewAndSavesToTheCloudAgain) {
  const std::string customId = SaveData::Instance().customID;
  const std::string lost = GameData::playfabID;
  BackendStore(folder.Path() / "backend.sqlite").DeleteAccount(lost);
  PFAuthController::PlayFabAuth(true);
  ASSERT_TRUE(RunUntil([&] { return !GameData::playfabID.empty() && GameData::playfabID != lost; }));
  EXPECT_NE(SaveData::Instance().customID, customId) << "the lost account's id is not made again";

  bool done = false;
  PFCloudSave::AttemptSave(true, false, Callback<>::Unowned([&] { done = true; }));
  ASSERT_TRUE(RunUntil([&] { return done; }));
  const PlayerData cloud =
      BackendStore(folder.Path() / "backend.sqlite").GetPlayerData(GameData::playfabID, {PFCloudSave::SAVEKEY_V7});
  EXPECT_TRUE(cloud.contains(PFCloudSave::SAVEKEY_V7));
}

TEST_F(AccountTest, ARegisteredAccountLogsInOnAnotherIdentityAndAFailedLinkLeavesThePhoneUnlinked) {
  auto& screen = OpenLogin();
  Type("NewUserEmail", "miner@example.org");
  Type("NewUserName", "Miner");
  Type("NewUserPassword", "tunnels1");
  Type("ConfirmNewUserPassword", "tunnels1");
  screen.RegisterNewUserButtonClick();
  ASSERT_TRUE(RunUntil([] { return SaveData::Instance().accountLinkedEmail; }));
  const std::string emailAccount = GameData::playfabID;

  // As another phone would be: on an account of its own.
  DeviceSync::DeLinkToNewCustomID(false);
  ASSERT_TRUE(RunUntil([&] { return GameData::playfabID != emailAccount; }));
  EXPECT_FALSE(SaveData::Instance().accountLinkedEmail);
  const std::string ownAccount = GameData::playfabID;

  auto& again = OpenLogin();
  Type("LoginEmail", "miner@example.org");
  Type("LoginPassword", "tunnels1");
  const std::string ownCustomId = SaveData::Instance().customID;
  PFCloudSave::CloudReconciled = true;
  again.LoginButtonClick();
  // The e-mail login went through and the link script is on its way; the login on the account's own custom id,
  // which comes next, fails.
  ASSERT_TRUE(RunUntil([] { return !PFCloudSave::CloudReconciled; }));
  backend->SetFaults({.failWith = BackendCode::Unreachable});
  // The fault stays until the attempt has ended in the link's error: lifted earlier, a slow answer would succeed.
  ASSERT_TRUE(RunUntil([] { return Popup() && Popup()->messageText().Term() == "UI_POPUP/SYNC_ERROR_BODY"; }));
  EXPECT_FALSE(SaveData::Instance().accountLinkedEmail) << "a failed link must not show as linked";
  EXPECT_EQ(SaveData::Instance().customID, ownCustomId);

  backend->SetFaults({});
  // A link the backend refuses, here for naming an earlier account that is not this phone's, must not leave the
  // phone logged in to the e-mail account while it plays its own save.
  GameData::playfabID = "0123456789ABCDEF";
  again.LoginButtonClick();
  ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }));
  ASSERT_TRUE(RunUntil([&] { return Backend::Get().IsLoggedIn() && Backend::Get().PlayerId() == ownAccount; }))
      << "the phone is left on " << Backend::Get().PlayerId() << ", the e-mail account is " << emailAccount;
  EXPECT_FALSE(SaveData::Instance().accountLinkedEmail);
  EXPECT_EQ(GameData::playfabID, ownAccount);

  again.LoginButtonClick();
  ASSERT_TRUE(RunUntil([] { return SaveData::Instance().accountLinkedEmail; }));
  ASSERT_TRUE(RunUntil([&] { return GameData::playfabID == emailAccount; }));
}

}  // namespace

// The settings' linked line names the account it plays on and offers the way out; a second tap that comes within
// half a second of the first is the same tap and asks nothing more.
TEST_F(AccountTest, TheLinkedLineNamesTheAccountOnceForTwoQuickTaps) {
  auto& screen = OpenLogin();
  Type("NewUserEmail", "miner@example.org");
  Type("NewUserName", "Miner");
  Type("NewUserPassword", "tunnels1");
  Type("ConfirmNewUserPassword", "tunnels1");
  screen.RegisterNewUserButtonClick();
  ASSERT_TRUE(RunUntil([] { return SaveData::Instance().accountLinkedEmail; }));
  // The registration says it went through; that message is answered first.
  ASSERT_TRUE(RunUntil([] {
    auto* said = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
    return said && said->messageText().Term() == "UI_POPUP/ACCOUNT_LINKED_EMAIL";
  }));
  UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>()->OnOkayButton();
  Frames::RunFor(1);
  UIScreenManager::Instance()->BackToRoot();
  Frames::RunFor(1);

  auto* menu = UIScreenManager::Instance()->Show<UITabbedWindow>("SocialScreen");
  ASSERT_TRUE(menu);
  menu->ShowTabIndex(2);
  Frames::Step();
  auto* line = menu->Object().GetComponentsInChildren<UIAccountSettings>(true).at(0);
  const auto popups = [] {
    return std::ranges::count_if(UIScreenManager::Instance()->ActiveScreens(), [](const Ref<UIScreen>& shown) {
      return shown && dynamic_cast<UISimplePopup*>(shown.Get());
    });
  };
  line->EmailSyncConnected();
  ASSERT_TRUE(RunUntil([&] { return popups() == 1; }));
  line->EmailSyncConnected();
  Frames::Step();
  EXPECT_EQ(popups(), 1);
  auto* popup = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->messageText().Term(), "UI_POPUP/EMAIL_SYNC_CONNECTED_BODY");
}
