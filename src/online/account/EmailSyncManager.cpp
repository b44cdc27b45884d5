/*
 * Serves the linked address from a copy kept in memory, asking the backend only when there is
 * none, and ends the link by clearing the identity in the save before a forced login.
 */
#include "online/account/EmailSyncManager.h"

#include "engine/host/Application.h"
#include "online/account/PFAuthController.h"
#include "online/cloudsave/PFCloudSave.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"

void EmailSyncManager::EmailUpdated() {
  cachedEmail.reset();
  OnEmailUpdate();
}

void EmailSyncManager::FetchLinkedEmail(Callback<std::optional<std::string>> onDone) {
  if (cachedEmail && !cachedEmail->empty()) {
    onDone(cachedEmail);
    return;
  }
  if (!Backend::IsInstalled() || !Backend::Get().IsLoggedIn() || Application::IsOffline()) {
    onDone(std::nullopt);
    return;
  }
  Backend::Get().GetAccountInfo(Backend::OnResult<AccountInfo>::Unowned([onDone](const AccountInfo& info) {
                                  // An account without an address leaves the copy unset, so the
                                  // caller gets none and the next call asks the backend again.
                                  if (!info.email.empty()) cachedEmail = info.email;
                                  onDone(cachedEmail);
                                }),
                                Backend::OnError::Unowned([onDone](const BackendError&) { onDone(std::nullopt); }));
}

void EmailSyncManager::Logout() {
  PFCloudSave::OnIdentityChanged();
  if (Backend::IsInstalled()) Backend::Get().ForgetCredentials();
  SaveData& save = SaveData::Instance();
  // Must be cleared before `PlayFabAuth`, which prefers a custom id over the device id and would
  // log in with the old one.
  save.customID.clear();
  save.accountLinkedEmail = false;
  EmailUpdated();
  if (Backend::IsInstalled()) PFAuthController::PlayFabAuth(true);
}
