#include "online/account/AccountDeletion.h"

#include "economy/ads/AdsController.h"
#include "engine/data/Preferences.h"
#include "engine/host/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MainThread.h"
#include "game/GameData.h"
#include "online/account/EmailSyncManager.h"
#include "online/account/PFAuthController.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "services/backend/Backend.h"
#include "services/phone/DeviceId.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"

namespace {

/// Rides on the last popup of a deletion: whichever way the popup goes, the reset follows once.
class ResetWhenClosed : public Component {
 private:
  void OnDestroy() override {
    // In the next frame: the reset tears the scene down, which must not happen inside its destruction step.
    MainThread::Post([] { Reset(); });
  }

 public:
  static void Reset() {
    // The saves were held back until now, so that nothing rewrote what the deletion wiped.
    SaveSystem::saveLocked = false;
    SaveSystem::DeletedAccountReset();
  }
};

}  // namespace

void AccountDeletion::Confirm() {
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "UI_POPUP/DELETE_ACCOUNT_TITLE",
                                        .messageTerm = "UI_POPUP/DELETE_ACCOUNT_BODY",
                                        .ErrorSound = true,
                                        .CallbackFn = Callback<>::Unowned([] { Delete(); }),
                                        .yesTerm = "UI_POPUP/DELETE_ACCOUNT_CONFIRM",
                                        .noTerm = "UI_POPUP/RESPONSE_NO",
                                        .p_allowBGCancel = true});
}

void AccountDeletion::BlockTaps(bool block) {
  const auto screens = UIScreenManager::Instance();
  if (!screens) return;
  if (block) {
    screens->RegisterClickBlockSource(CLICK_BLOCK);
  } else {
    screens->UnregisterClickBlockSource(CLICK_BLOCK);
  }
}

void AccountDeletion::Delete() {
  if (Application::IsOffline() || !Backend::IsInstalled()) {
    ShowFailure();
    return;
  }
  BlockTaps(true);
  if (Backend::Get().IsLoggedIn()) {
    DeleteMainPlayer();
  } else {
    PFAuthController::PlayFabAuth(true, Callback<>::Unowned([] { DeleteMainPlayer(); }),
                                  Callback<>::Unowned([] { Fail(); }));
  }
}

void AccountDeletion::DeleteMainPlayer() {
  DeleteLoggedInPlayer(Callback<>::Unowned([] { DeleteDevicePlayer(); }), Callback<>::Unowned([] { Fail(); }));
}

void AccountDeletion::DeleteLoggedInPlayer(Callback<> onDeleted, Callback<> onFailed) {
  Backend::Get().RunCloudScript("DeleteMyAccount", "",
                                Backend::OnResult<ScriptResult>::Unowned([onDeleted, onFailed](const ScriptResult& r) {
                                  PFErrorHandler::LogCloudScriptResult("DeleteMyAccount", r);
                                  if (r.scriptError) {
                                    onFailed();
                                  } else {
                                    onDeleted();
                                  }
                                }),
                                Backend::OnError::Unowned([onFailed](const BackendError&) { onFailed(); }));
}

void AccountDeletion::DeleteDevicePlayer() {
  PFCloudSave::OnIdentityChanged();
  // The account is gone: a login on the way until the wipe must not make it again from this custom id.
  SaveData::Instance().customID.clear();
  auto wipe = Callback<>::Unowned([] { WipeAndRestart(); });
  LoginDevicePlayer(Callback<>::Unowned([wipe] { DeleteLoggedInPlayer(wipe, wipe); }), wipe);
}

void AccountDeletion::LoginDevicePlayer(Callback<> onLoggedIn, Callback<> onNoAccount) {
  const std::string deviceId = DeviceId::Get();
  if (!PFAuthController::IsValidID(deviceId)) {
    onNoAccount();
    return;
  }
  Backend::Get().LoginWithDevice(
      {.deviceId = deviceId}, false,
      Backend::OnResult<LoginResult>::Unowned([onLoggedIn](const LoginResult&) { onLoggedIn(); }),
      Backend::OnError::Unowned([onNoAccount](const BackendError&) { onNoAccount(); }));
}

void AccountDeletion::WipeAndRestart() {
  // Nothing may write the save or the slots again before the fresh start.
  SaveSystem::saveLocked = true;
  PFCloudSave::OnIdentityChanged();
  Backend::Get().ForgetCredentials();
  PlatformCloudSave::DeleteAllSlots();
  PlexaAnalyticsEvent::RequestDataDeletion();
  AdsController::enableAds = false;
  GameData::playfabID.clear();
  SaveData& save = SaveData::Instance();
  save.playfabID.clear();
  save.customID.clear();
  save.entitlementIAPs.clear();
  save.accountLinkedEmail = false;
  EmailSyncManager::EmailUpdated();
  Preferences::Shared().DeleteAll();
  Preferences::Shared().Save();
  // The saves name the deleted account: they go now, not when the popup is closed, so that a phone killed while the
  // popup is up does not start again on an account that no longer exists.
  SaveSystem::DeleteLocalSaveFiles();
  BlockTaps(false);
  UISimplePopup* done =
      UISimplePopup::CreatePopup("UI_POPUP/DELETE_ACCOUNT_DONE_TITLE", "UI_POPUP/DELETE_ACCOUNT_DONE_BODY");
  if (done) {
    done->Object().AddComponent<ResetWhenClosed>();
  } else {
    ResetWhenClosed::Reset();
  }
}

void AccountDeletion::Fail() {
  BlockTaps(false);
  ShowFailure();
}

void AccountDeletion::ShowFailure() {
  UISimplePopup::CreatePopup("UI_POPUP/DELETE_ACCOUNT_FAILED_TITLE", "UI_POPUP/DELETE_ACCOUNT_FAILED_BODY", true);
}
