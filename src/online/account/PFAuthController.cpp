/*
 * Sends the logins and links that decide which backend player this phone is, and hands the results
 * on through callbacks. Unless a login already stands, `PlayFabAuth` starts the guard timer, picks
 * the custom id or the device id, and ends in `OnLoginCallback` or `OnLoginFailCallback`, which
 * both stop that timer. The game-service calls and the stale-login helper go through it when a
 * login is needed. The `DeviceSync` functions write the save's `customID`, and so choose the
 * account that the next forced login reaches.
 */
#include "online/account/PFAuthController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SystemRandom.h"
#include "engine/data/JsonPointer.h"
#include "foundation/TimerController.h"
#include "game/GameData.h"
#include "online/account/EmailSyncManager.h"
#include "online/cloudsave/PFCloudSave.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"
#include "services/gameservice/GameService.h"
#include "services/phone/DeviceId.h"
#include "ui/UISimplePopup.h"

namespace {

DeviceIdentity ThisDevice() { return {DeviceId::Get(), "Linux", "desktop"}; }

}  // namespace

void PFAuthController::PlayFabAuth(bool forcedLogin, Callback<> success, Callback<> fail) {
  // Fetched without asking `IsInstalled`, so callers check that first, as the game-service methods
  // below do.
  Backend& backend = Backend::Get();
  const DeviceIdentity device = ThisDevice();
  if (backend.IsLoggedIn() && !forcedLogin) {
    success();
    return;
  }
  // Started before any request goes out, so that the answer finds a running guard to stop. It also
  // covers the case below where neither id is usable and nothing is sent.
  StartLoginProtection(fail);
  auto onResult = Backend::OnResult<LoginResult>::Unowned(
      [success](const LoginResult& result) { OnLoginCallback(result.playerId, success); });
  auto onError = Backend::OnError::Unowned([fail](const BackendError&) { OnLoginFailCallback(fail); });
  if (const std::string& customId = SaveData::Instance().customID; !customId.empty()) {
    // The `false` asks for no new account, so an unknown id comes back as `AccountNotFound` and
    // can be told apart from other errors. Those leave the custom id in the save for a later try.
    backend.LoginWithCustomId(customId, false, onResult,
                              Backend::OnError::Unowned([device, onResult, onError](const BackendError& error) {
                                if (error.code != BackendCode::AccountNotFound || !IsValidID(device.deviceId)) {
                                  onError(error);
                                  return;
                                }
                                // The account was deleted, or the backend's store was lost or set aside as
                                // damaged. Without an account the cloud save and its backups would stop for good,
                                // so this phone plays on as a new device account, and the cloud takes its save.
                                Log::Warning("the backend has no account for this phone's custom id; it logs in anew");
                                // Dropped first, so that later logins take the device id too and
                                // do not fail on the dead custom id again. The second request
                                // reuses `onResult` and `onError`, and the guard started above
                                // still covers it.
                                SaveData::Instance().customID.clear();
                                Backend::Get().LoginWithDevice(device, true, onResult, onError);
                              }));
  } else if (IsValidID(device.deviceId)) {
    backend.LoginWithDevice(device, true, onResult, onError);
  }
  // With neither, only the guard ends the attempt.
}

void PFAuthController::AuthRetryWithCallback(Callback<> callback, Callback<> fail) {
  PlayFabAuth(true, std::move(callback), std::move(fail));
}

void PFAuthController::LoginWithGoogleAccount(Callback<> success, Callback<> failure, Callback<> final,
                                              bool reAuthIfNeeded, bool retryCall) {
  if (!Backend::IsInstalled() || !GameService::IsInstalled()) return;
  if (!Backend::Get().IsLoggedIn()) {
    if (!retryCall) {
      // The repeated call passes `retryCall` as true, so a player still logged out after a
      // successful login ends here and does not loop.
      PlayFabAuth(true, Callback<>::Unowned([success, failure, final, reAuthIfNeeded] {
                    LoginWithGoogleAccount(success, failure, final, reAuthIfNeeded, true);
                  }));
    }
    return;
  }
  if (!GameService::Get().IsSignedIn()) {
    final();
    return;
  }
  const std::string code = GameService::Get().ServerAuthCode();
  if (!IsValidID(code)) {
    final();
    return;
  }
  Backend::Get().LoginWithGameService(
      code, false, Backend::OnResult<LoginResult>::Unowned([success, final](const LoginResult& result) {
        // Here the caller's callbacks run before `OnLoginCallback` stores the new player id and
        // raises `OnLoginEvent`; in `PlayFabAuth` the success callback comes after both. Code in
        // `success` or `final` can't count on `GameData::playfabID` being the new one.
        success();
        final();
        OnLoginCallback(result.playerId, nullptr);
      }),
      Backend::OnError::Unowned([failure, final](const BackendError&) {
        failure();
        final();
      }));
}

void PFAuthController::LinkWithGoogleAccount(bool retryCall) {
  if (!Backend::IsInstalled() || !GameService::IsInstalled()) return;
  if (!Backend::Get().IsLoggedIn()) {
    // Logged out since the start: log in again, once, and link then.
    if (!retryCall) PlayFabAuth(true, Callback<>::Unowned([] { LinkWithGoogleAccount(true); }));
    return;
  }
  if (!GameService::Get().IsSignedIn()) return;
  const std::string code = GameService::Get().ServerAuthCode();
  if (!IsValidID(code)) return;
  // An account of the service that another player holds stays theirs.
  Backend::Get().LinkGameService(
      code, false,
      Backend::OnResult<Done>::Unowned([](const Done&) { SaveData::Instance().googlePlayGamesLinked = true; }),
      Backend::OnError::Unowned(
          [](const BackendError& error) { Log::Info("the game-service account was not linked ({})", error.code); }));
}

bool PFAuthController::IsValidID(const std::string& id) {
  // "0000" is refused and "00a0" passes: a single character other than '0' is enough.
  return !id.empty() && !std::all_of(id.begin(), id.end(), [](char c) { return c == '0'; });
}

std::string PFAuthController::ExtractCloudScriptValue(const std::string& key, const std::string& webResponse) {
  try {
    // The key is appended to a JSON pointer as it is, so it has to be a plain member name; a '/'
    // in it would step one level down. A member that is not text gives an empty string, just like
    // an absent one.
    const JsonValue value = FindJsonValue(webResponse, "/" + key);
    return value.kind == JsonValue::Kind::Text ? value.text : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

void PFAuthController::StartLoginProtection(Callback<> fail) {
  // All attempts share one timer name, so the previous handler has to go before `loginProtection`
  // is overwritten; afterwards there would be no handle left to unsubscribe it. The earlier
  // attempt's `fail` then no longer hangs on the guard.
  TimerController::UnsubscribeToTimer(PROTECTION_TIMER, loginProtection);
  loginProtection = Callback<>::Unowned([fail] { OnLoginFailCallback(fail); });
  TimerController::TimerClass& timer =
      TimerController::AddTimer(PROTECTION_TIMER, PROTECTION_SECONDS, true, PROTECTION_SECONDS);
  timer.lastRanTime = TimerController::Now();
  TimerController::SubscribeToTimer(PROTECTION_TIMER, loginProtection);
  TimerController::StartTimer(PROTECTION_TIMER);
}

void PFAuthController::OnLoginFailCallback(const Callback<>& fail) {
  // Reached from a backend error and from the guard itself. Stopping the timer first keeps the
  // guard from reporting the same attempt a second time.
  TimerController::Stop(PROTECTION_TIMER);
  fail();
}

void PFAuthController::OnLoginCallback(const std::string& playerId, const Callback<>& success) {
  TimerController::Stop(PROTECTION_TIMER);
  // The id is stored before the event and the event comes before `success`, so listeners and the
  // caller both see the new player.
  GameData::playfabID = playerId;
  OnLoginEvent();
  success();
}

namespace PFErrorHandler {

bool IsKnownAuthError(const BackendError& error) {
  return error.code == BackendCode::NotAuthenticated || error.code == BackendCode::InvalidLoginTicket ||
         error.code == BackendCode::ExpiredLoginTicket;
}

void LogCloudScriptResult(const std::string& script, const ScriptResult& result) {
  for (const std::string& line : result.logs) Log::Info("cloud script {}: {}", script, line);
  if (result.scriptError) Log::Warning("cloud script {} failed: {}", script, result.errorMessage);
}

bool OnPlayFabError_withAuthRetry(const BackendError* error, Callback<> callback, bool isRetry, Callback<> fail) {
  // False means that neither callback has been taken or will run, so the caller must finish the
  // failure itself. The `isRetry` test limits a call to one new login, even if the backend keeps
  // refusing it.
  if (!error || isRetry || !IsKnownAuthError(*error)) return false;
  PFAuthController::AuthRetryWithCallback(std::move(callback), std::move(fail));
  return true;
}

}  // namespace PFErrorHandler

namespace DeviceSync {

namespace {

void LinkNewCustomId() {
  const std::string customId = SystemRandom::Guid();
  // The save takes the id only after the backend has linked it, so a failed link leaves no unknown
  // id behind. If the id is claimed, `CreateAndLinkCustomID` starts over: it reads the account
  // again and, if that still has no custom id, comes back here for a fresh one.
  Backend::Get().LinkCustomId(customId, false, Backend::OnResult<Done>::Unowned([customId](const Done&) {
                                SaveData::Instance().customID = customId;
                              }),
                              Backend::OnError::Unowned([](const BackendError& error) {
                                if (error.code == BackendCode::IdentifierClaimed) CreateAndLinkCustomID();
                              }));
}

void AdoptNewAccount(const std::string& customId, const LoginResult& result) {
  SaveData& save = SaveData::Instance();
  // The flag is cleared before `EmailUpdated`, because listeners such as the settings lines read
  // it during the event.
  save.accountLinkedEmail = false;
  EmailSyncManager::EmailUpdated();
  save.customID = customId;
  PFCloudSave::OnIdentityChanged();
  GameData::playfabID = result.playerId;
  // The save is forced up only once the device is linked to the new account. The popup below
  // doesn't wait for that, since the new account already exists.
  Backend::Get().LinkDevice(
      ThisDevice(), true,
      Backend::OnResult<Done>::Unowned([](const Done&) { PFCloudSave::ForceSave(nullptr, false, nullptr); }), nullptr);
  UISimplePopup::CreatePopup("UI_POPUP/DELINK_SUCCESS_TITLE", "UI_POPUP/DELINK_SUCCESS_BODY");
}

}  // namespace

void CreateAndLinkCustomID() {
  Backend::Get().GetAccountInfo(Backend::OnResult<AccountInfo>::Unowned([](const AccountInfo& info) {
                                  if (!info.customId.empty()) {
                                    SaveData::Instance().customID = info.customId;
                                    // With the adopted id in the save, this forced login goes by
                                    // custom id and no longer by device id.
                                    PFAuthController::PlayFabAuth(true);
                                  } else {
                                    LinkNewCustomId();
                                  }
                                }),
                                nullptr);
}

void DeLinkToNewCustomID(bool retry) {
  if (!retry && !SaveData::Instance().accountLinkedEmail) {
    UISimplePopup::CreatePopup("UI_POPUP/SYNC_ERROR_INACTIVE_TITLE", "UI_POPUP/SYNC_ERROR_INACTIVE_BODY", true);
    return;
  }
  const std::string customId = SystemRandom::Guid();
  Backend::Get().LoginWithCustomId(
      customId, true, Backend::OnResult<LoginResult>::Unowned([customId, retry](const LoginResult& result) {
        // Only an account made by this very login is adopted. If the fresh id meets an existing
        // account, one more try is made with another id, and a second such result shows the
        // failure popup. The retry also skips the link check above.
        if (result.newlyCreated) {
          AdoptNewAccount(customId, result);
        } else if (!retry) {
          DeLinkToNewCustomID(true);
        } else {
          UISimplePopup::CreatePopup("UI_POPUP/DELINK_FAILURE_TITLE", "UI_POPUP/DELINK_FAILURE_BODY", true);
        }
      }),
      Backend::OnError::Unowned(
          [](const BackendError& error) { Log::Warning("the de-link's login failed: {}", error.message); }));
}

}  // namespace DeviceSync
