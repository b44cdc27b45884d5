/*
 * Runs the account lines of the settings list: e-mail login or linked account, cloud save,
 * leaderboards and reset. `BuildAccountSettings` makes the buttons and hands the two e-mail rows
 * to `Wire`; from then on `RefreshEmailSyncState` shows one or the other, on enabling and on each
 * `OnEmailUpdate`. A tap on the linked row fetches the address, shows it in a popup and, after a
 * second confirmation, logs out through `EmailSyncManager`. That logout raises the event again,
 * which switches the rows back.
 */
#include "online/account/ui/UIAccountSettings.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/host/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "online/account/EmailSyncManager.h"
#include "online/account/ui/UILoginScreen.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/leaderboards/ui/UILeaderboardScreen.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "platform/AgeGate.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/kit/Stack.h"

void UIAccountSettings::Wire(GameObject& login, GameObject& linked) {
  loginRow = login;
  linkedRow = linked;
  // The tint sits on the login row alone, so fading it for a child leaves the linked row as it is.
  loginTint = login.AddComponent<CanvasGroup>();
}

void UIAccountSettings::OnEnable() {
  // Removed before it is added, so enabling twice in a row still leaves a single subscription.
  EmailSyncManager::OnEmailUpdate -= {this, &UIAccountSettings::RefreshEmailSyncState};
  EmailSyncManager::OnEmailUpdate += {this, &UIAccountSettings::RefreshEmailSyncState};
  RefreshEmailSyncState();
}

void UIAccountSettings::OnDisable() {
  EmailSyncManager::OnEmailUpdate -= {this, &UIAccountSettings::RefreshEmailSyncState};
}

void UIAccountSettings::RefreshEmailSyncState() {
  // A list built before the save exists (a check of the templates) shows the lines of a phone that is not linked.
  const bool linked = SaveData::HasInstance() && SaveData::Instance().accountLinkedEmail;
  // Both rows follow the same flag in opposite ways, so exactly one is active. The null checks let
  // this run before `Wire` has set the rows.
  if (loginRow) loginRow->SetActive(!linked);
  if (linkedRow) linkedRow->SetActive(linked);
  // A child may not tie the game to an e-mail account: the line stays, faded, and says why when tapped.
  const bool child = SaveData::HasInstance() && AgeGate::IsKnownChild();
  if (loginTint) loginTint->SetAlpha(child ? CHILD_ALPHA : 1);
}

void UIAccountSettings::OpenLogin() {
  // The faded row still takes taps, so the age check has to be made here too, before the login
  // screen can open.
  if (AgeGate::IsKnownChild()) {
    UISimplePopup::CreatePopup("UI_MENUS/SETTINGS_EMAIL_SYNC", "UI_POPUP/EMAIL_SYNC_UNDER_13_BODY");
    return;
  }
  const auto screens = UIScreenManager::Instance();
  if (!screens) return;
  screens->ShowInPlaceOfMenu(UILoginScreen::ScreenName);
}

void UIAccountSettings::EmailSyncConnected() {
  if (emailFetchInFlight) return;
  // A negative `lastLinkedTap` counts as no earlier tap. The time is stamped only for accepted
  // taps, so ignored ones don't prolong the wait.
  if (lastLinkedTap >= 0 && Time::RealTime() - lastLinkedTap < LINKED_TAP_GUARD) return;
  lastLinkedTap = Time::RealTime();
  // Set before the fetch, because a kept address is answered within the call itself; set
  // afterwards, the flag would stay up and block every later tap.
  emailFetchInFlight = true;
  AudioManager::Play(AudioLabel::TabClick, 0);
  EmailSyncManager::FetchLinkedEmail({this, [this](std::optional<std::string> email) {
                                        // Cleared ahead of the early return, so a failed read or a
                                        // closed settings screen doesn't leave the row dead.
                                        emailFetchInFlight = false;
                                        if (!email || !IsActiveAndEnabled()) return;
                                        ShowEmailSyncPopup(*email);
                                      }});
}

void UIAccountSettings::ShowEmailSyncPopup(const std::string& email) {
  // The link may have ended while the address was being fetched, and then there is nothing left to
  // log out of.
  if (!SaveData::Instance().accountLinkedEmail) return;
  UISimplePopup::CreatePopup_TwoButton(
      {.titleTerm = "UI_MENUS/SETTINGS_EMAIL_SYNC",
       .messageTerm = email.empty() ? "UI_MENUS/SETTINGS_SYNC_ON" : "UI_POPUP/EMAIL_SYNC_CONNECTED_BODY",
       .CallbackFn = {this, &UIAccountSettings::ConfirmEmailSyncLogout},
       .yesTerm = "UI_POPUP/LOGOUT",
       .noTerm = "UI_POPUP/RESPONSE_CANCEL",
       .showInstantly = true,
       .p_allowBGCancel = true,
       .paramTerm = email.empty() ? "" : "EMAIL",
       .paramValue = email});
}

void UIAccountSettings::ConfirmEmailSyncLogout() {
  // Logging out forgets the credentials and then needs the backend for the device login, so it
  // isn't offered offline.
  if (Application::IsOffline()) {
    UISimplePopup::CreatePopup("UI_POPUP/ERROR_GENERIC_TITLE", "UI_POPUP/NO_INTERNET_CONNECTION", true);
    return;
  }
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "UI_POPUP/LOGOUT",
                                        .messageTerm = "UI_POPUP/LOGOUT_CONFIRM_BODY",
                                        .CallbackFn = Callback<>::Unowned([] { EmailSyncManager::Logout(); }),
                                        .yesTerm = "UI_POPUP/LOGOUT",
                                        .noTerm = "UI_POPUP/RESPONSE_CANCEL",
                                        .showInstantly = true});
}

void UIAccountSettings::CloudSave() {
  if (PlatformCloudSave::SaveToCloud(true)) {
    UISimplePopup::CreatePopup("UI_MENUS/SETTINGS_SAVE_GAME_CLOUD_TITLE", "UI_MENUS/SETTINGS_SAVE_GAME_SUCCESS");
  } else {
    UISimplePopup::CreatePopup("UI_MENUS/SETTINGS_SAVE_GAME_CLOUD_TITLE",
                               "UI_MENUS/SETTINGS_SAVE_GAME_CLOUD_UNAVAILABLE", true);
  }
}

void UIAccountSettings::OpenLeaderboards() {
  if (const auto screens = UIScreenManager::Instance()) screens->Show(UILeaderboardScreen::ScreenName);
}

void BuildAccountSettings(kit::Stack& list) {
  // Added to the list's object before the buttons, since their handlers are bound to this
  // component.
  auto& lines = list.Object().AddComponent<UIAccountSettings>();
  Button& login = list.Button("UI_MENUS/SETTINGS_ACCOUNT", {lines, &UIAccountSettings::OpenLogin}, Tone::Energy);
  login.Object().SetName("AccountButton");
  Button& linked = list.Button("UI_MENUS/SETTINGS_LINKED", {lines, &UIAccountSettings::EmailSyncConnected}, Tone::Card);
  linked.Object().SetName("LinkedAccountButton");
  list.Button("UI_MENUS/SETTINGS_SAVE_GAME_CLOUD", {lines, &UIAccountSettings::CloudSave}, Tone::Card)
      .Object()
      .SetName("CloudSaveButton");
  list.Button("UI_MENUS/SETTINGS_LEADERBOARDS", {lines, &UIAccountSettings::OpenLeaderboards}, Tone::Card)
      .Object()
      .SetName("LeaderboardsButton");
  // Made without a handler, because the reset action is a component on the button's own object and
  // can be attached only once the button exists.
  Button& reset = list.Button("UI_MENUS/SETTINGS_RESET", nullptr, Tone::Warning);
  reset.Object().SetName("ResetGameButton");
  auto& resetAction = reset.Object().AddComponent<UIResetGameButton>();
  reset.OnClick += {resetAction, &UIResetGameButton::ResetGame};
  // Comes last, as it needs both rows to be built.
  lines.Wire(login.Object(), linked.Object());
}
