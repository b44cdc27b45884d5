/*
 * Turns three forms into backend requests. Each button handler checks the fields, the connection
 * and the address format, may ask about a mistyped domain, and then runs a Do method that switches
 * the buttons off and sends the request. Logging in has a second stage: a cloud script links the
 * phone, and its answer decides whether the phone keeps its custom id or takes another one and
 * authenticates again; SucceedLink and SyncError are the two ends of that stage. Registering
 * shares the final success action but needs no link script.
 */
#include "online/account/ui/UILoginScreen.h"

#include "engine/canvas/Controls.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Label.h"
#include "engine/data/Archive.h"
#include "engine/data/JsonPointer.h"
#include "engine/data/Terms.h"
#include "engine/host/Application.h"
#include "engine/scene/Resources.h"
#include "foundation/CoroutineUtil.h"
#include "foundation/Extensions.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "online/account/EmailSyncManager.h"
#include "online/account/EmailValidation.h"
#include "online/account/PFAuthController.h"
#include "online/account/ui/UIDeleteAccountToggle.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/leaderboards/ui/UILeaderboardScreen.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "platform/cta/UICTAController.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

namespace {

/// The argument of the link script: the account this phone was on, and its custom id.
struct SyncLinkArgument {
  std::string previousPlayerId;
  std::string customId;

  // These strings become the member names in the JSON sent to the link script, so they can't be
  // renamed here alone.
  void Describe(Archive& archive) {
    archive("previousPlayFabId", previousPlayerId);
    archive("custom_id", customId);
  }
};

/// What a field holds, as the backend should see it.
std::string Read(const Ref<InputField>& field) {
  // A field that is not wired reads as empty, so the emptiness checks cover that case too.
  return field ? ExtensionMethods::FormatStringForPlayfab(field->Text()) : std::string();
}

/// The text member `key` of the script's answer; none when it is missing or the answer is not an object.
std::optional<std::string> Member(const std::string& json, const std::string& key) {
  try {
    // The empty path selects the whole document, so an array or a bare string is turned away
    // before any member is looked up.
    if (FindJsonValue(json, "").kind != JsonValue::Kind::Object) return std::nullopt;
    // The key becomes a JSON pointer, where "/" and "~" have a special meaning; the keys used in
    // this code contain neither.
    const JsonValue value = FindJsonValue(json, "/" + key);
    if (value.kind == JsonValue::Kind::Absent) return std::nullopt;
    // A member that is present but not text gives an empty string instead of none: {"custom_id":
    // 5} yields "", while {} yields nullopt. ApplyCustomIDFromResult treats the two differently.
    return value.kind == JsonValue::Kind::Text ? value.text : std::string();
  } catch (const std::exception&) {
    // An answer that can't be parsed counts as one without the member, so callers need no error
    // path of their own.
    return std::nullopt;
  }
}

// Gives nullptr for a code that has no text of its own; HandleErrorResponse then falls back to the
// backend's message.
const char* BodyForCode(int code) {
  switch (code) {
    case BackendCode::InvalidParams:
      return "UI_POPUP/INVALID_INPUT";
    case BackendCode::AccountNotFound:
      return "UI_POPUP/ACCOUNT_NOT_FOUND";
    case BackendCode::InvalidEmailAddress:
      return "UI_POPUP/INVALID_EMAIL_ADDRESS";
    case BackendCode::EmailAddressNotAvailable:
      return "UI_POPUP/EMAIL_ADDRESS_IN_USE";
    case BackendCode::InvalidPassword:
      return "UI_POPUP/INVALID_PASSWORD";
    case BackendCode::UsernameNotAvailable:
      return "UI_POPUP/USERNAME_ALREADY_EXISTS";
    case BackendCode::AccountAlreadyLinked:
      return "UI_POPUP/ALREADY_LINKED";
    case BackendCode::InvalidEmailOrPassword:
      return "UI_POPUP/INVALID_EMAIL_OR_PASSWORD";
    default:
      return nullptr;
  }
}

}  // namespace

void UILoginScreen::Wire(Button& login, Button& forgot, Button& registerUser) {
  loginButton = login;
  forgotPasswordButton = forgot;
  registerUserButton = registerUser;
}

// All seven parameters have the same type, so a swapped pair still compiles; keep the order equal
// to the call in BuildLoginScreen.
void UILoginScreen::WireFields(InputField& loginEmail, InputField& password, InputField& forgotEmail,
                               InputField& newUserEmail, InputField& newUserName, InputField& newUserPassword,
                               InputField& confirmNewUserPassword) {
  LoginEmail = loginEmail;
  PasswordInput = password;
  ForgotEmail = forgotEmail;
  NewUserEmail = newUserEmail;
  NewUserName = newUserName;
  NewUserPassword = newUserPassword;
  ConfirmNewUserPassword = confirmNewUserPassword;
}

// Checks

void UILoginScreen::Fail(const std::string& messageTerm, bool raiseError) {
  UISimplePopup::CreatePopup("UI_POPUP/ERROR_GENERIC_TITLE", messageTerm, true);
  // Registering passes false for empty fields and unequal passwords, but the connection and
  // address checks it shares with the other forms do raise OnError.
  if (raiseError) OnError();
}

bool UILoginScreen::CheckTextFields() {
  // The password is formatted here only to test for emptiness; DoLogin sends it as typed.
  if (!Read(LoginEmail).empty() && !Read(PasswordInput).empty()) return true;
  Fail("UI_POPUP/FIELDS_NOT_FILLED_OUT");
  return false;
}

bool UILoginScreen::CheckConnection() {
  if (!Application::IsOffline()) return true;
  Fail("UI_POPUP/NO_INTERNET_CONNECTION");
  return false;
}

bool UILoginScreen::CheckEmailFormat(InputField& field) {
  // Judges the same formatted text that Read later hands to the backend, not the raw input.
  if (EmailValidation::IsValidFormat(ExtensionMethods::FormatStringForPlayfab(field.Text()))) return true;
  Fail("UI_POPUP/INVALID_EMAIL_ADDRESS");
  return false;
}

// Both answers go on with the request. Accepting writes the suggestion into the field first, and
// since the Do methods read the field again, that is how the corrected address gets sent;
// declining leaves the typed address in place.
void UILoginScreen::CheckEmailTypo(InputField& field, void (UILoginScreen::*proceed)()) {
  const auto suggestion = EmailValidation::SuggestCorrection(ExtensionMethods::FormatStringForPlayfab(field.Text()));
  if (!suggestion) {
    (this->*proceed)();
    return;
  }
  // The callback runs later, when the field may be gone, so it holds a Ref it can test instead of
  // the plain reference.
  Ref<InputField> owner = field;
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "UI_POPUP/EMAIL_SUGGESTION_TITLE",
                                        .messageTerm = "UI_POPUP/EMAIL_SUGGESTION_BODY",
                                        .CallbackFn = {this,
                                                       [this, owner, suggestion = *suggestion, proceed] {
                                                         if (owner) owner->SetText(suggestion);
                                                         Proceed(proceed);
                                                       }},
                                        .cancelCallbackFn = {this, [this, proceed] { Proceed(proceed); }},
                                        .yesTerm = "UI_POPUP/EMAIL_SUGGESTION_USE",
                                        .noTerm = "UI_POPUP/EMAIL_SUGGESTION_KEEP",
                                        .showInstantly = true,
                                        .paramTerm = "EMAIL",
                                        .paramValue = *suggestion});
}

void UILoginScreen::Proceed(void (UILoginScreen::*proceed)()) {
  // The screen may have been closed while the question was open; in that case nothing is sent.
  if (!Object().ActiveInHierarchy()) return;
  // A frame later, once the suggestion popup has gone.
  CoroutineUtil::SimpleWaitFrame({this, [this, proceed] { (this->*proceed)(); }});
}

// Logging in

void UILoginScreen::LoginButtonClick() {
  // Evaluation stops at the first check that fails, so the player gets one error popup at a time.
  if (!CheckTextFields() || !CheckConnection() || !CheckEmailFormat(*LoginEmail)) return;
  CheckEmailTypo(*LoginEmail, &UILoginScreen::DoLogin);
}

void UILoginScreen::DoLogin() {
  DisableButtons();
  // The address is formatted but the password goes out exactly as typed. Registering does the
  // same, so both requests carry the same password text.
  Backend::Get().LoginWithEmail(Read(LoginEmail), PasswordInput->Text(),
                                Backend::OnResult<LoginResult>{this, [this](const LoginResult&) { OnLoggedIn(); }},
                                Backend::OnError{this, [this](const BackendError& error) {
                                                   // Turns the buttons on and shows the message first,
                                                   // so listeners of OnError find the screen usable
                                                   // again.
                                                   HandleErrorResponse(error);
                                                   OnError();
                                                 }});
}

void UILoginScreen::OnLoggedIn() {
  // The session now belongs to the e-mail account, whose cloud save has not been compared with
  // this phone's. While the flag is down SaveToPlayFab returns early, which keeps the phone's save
  // from replacing that account's save.
  PFCloudSave::CloudReconciled = false;
  const SyncLinkArgument argument{.previousPlayerId = GameData::playfabID, .customId = SaveData::Instance().customID};
  Backend::Get().RunCloudScript("SyncAccountLinkV2", ToJson(argument),
                                Backend::OnResult<ScriptResult>{this, &UILoginScreen::OnSyncResult},
                                Backend::OnError{this, [this](const BackendError&) { SyncError("001"); }});
}

// Decides from the script's message and the id beside it. With own id "A", "linked" and custom_id
// "B" lead to Reidentify("B"), while "linked" with "A", an empty id or no id keeps the current
// session. "need_customID_reauth" follows the same comparison but can't do without an id.
void UILoginScreen::OnSyncResult(const ScriptResult& result) {
  PFErrorHandler::LogCloudScriptResult("SyncAccountLinkV2", result);
  const auto message = Member(result.functionResult, "resultMessage");
  if (!message) {
    SyncError("007");
    return;
  }
  // A reference to the live field, not a copy: Reidentify overwrites it, so it must not be read
  // after that call.
  const std::string& ownId = SaveData::Instance().customID;
  if (*message == "linked") {
    const auto customId = Member(result.functionResult, "custom_id");
    if (customId && !customId->empty() && *customId != ownId) {
      Reidentify(*customId);
    } else {
      // Reached when the answer holds no id, an empty one or the phone's own; a missing id can
      // still make the phone link its own.
      ApplyCustomIDFromResult(result.functionResult);
      SucceedLink(false);
    }
  } else if (*message == "need_customID_reauth") {
    const auto customId = Member(result.functionResult, "linked_customID_reauth");
    // Here a missing id is an error, unlike under "linked": the script asks for a new sign-in, and
    // there is nothing to sign in with.
    if (!customId || customId->empty()) {
      SyncError("005");
    } else if (*customId != ownId) {
      Reidentify(*customId);
    } else {
      // The phone already carries the requested id, so no second authentication is needed.
      SucceedLink(false);
    }
  } else {
    SyncError("005");
  }
}

// Moves the phone to another custom id and signs in with it. PlayFabAuth is passed no id, so the
// new one is put into the save before the call, and a failure has to put the old one back.
void UILoginScreen::Reidentify(const std::string& customId) {
  // Copied before the overwrite; a reference would show the new id by the time the failure
  // callback runs.
  const std::string previous = SaveData::Instance().customID;
  SaveData::Instance().customID = customId;
  PFAuthController::PlayFabAuth(true, {this, [this] { SucceedLink(true); }}, {this, [this, previous] {
                                                                                SaveData::Instance().customID =
                                                                                    previous;
                                                                                // Comes after the old id is restored, because
                                                                                // SyncError authenticates again.
                                                                                SyncError("005");
                                                                              }});
}

// Three outcomes: a different, non-empty id is stored and signed in with; an empty one changes
// nothing; a missing member makes the phone create and link its own id, provided the save has one.
void UILoginScreen::ApplyCustomIDFromResult(const std::string& functionResult) {
  const auto customId = Member(functionResult, "custom_id");
  SaveData& save = SaveData::Instance();
  if (customId) {
    if (!customId->empty() && *customId != save.customID) {
      save.customID = *customId;
      PFAuthController::PlayFabAuth(true);
    }
  } else if (!save.customID.empty()) {
    DeviceSync::CreateAndLinkCustomID();
  }
}

void UILoginScreen::SucceedLink(bool reauthed) {
  // Only now is the phone on the e-mail account; every failure before this leaves it as it was.
  SaveData::Instance().accountLinkedEmail = true;
  // Follows the flag, so whatever reacts to the update already finds the phone marked as linked.
  EmailSyncManager::EmailUpdated();
  OnSuccessAction();
  UISimplePopup::CreatePopup("UI_POPUP/DEVICE_SYNC_SUCCESS_TITLE", "UI_POPUP/DEVICE_SYNC_SUCCESS_BODY");
  // Asked for before the check is started, at once or a second later, so that the check finds the
  // request.
  PFVersionCheck::PromptConflictOnNextReconcile();
  if (!reauthed) {
    PFVersionCheck::ExecuteCheck(false);
  } else if (GameLogic::IsAlive()) {
    // After a new sign-in the check waits one second. It runs on GameLogic and is unowned because
    // OnSuccessAction has already sent the screens back to the root, so it must not depend on this
    // one.
    GameLogic::Instance()->StartCoroutineWithDelay(Callback<>::Unowned([] { PFVersionCheck::ExecuteCheck(false); }), 1);
  }
}

void UILoginScreen::OnSuccessAction() {
  // Listeners hear of the success before BackToRoot leaves this screen.
  OnSuccess();
  if (const auto screens = UIScreenManager::Instance()) screens->BackToRoot();
  if (UICTAController::IsAlive()) UICTAController::Instance()->RunEmailLinkAction();
}

// The code shown to the player tells which step failed: "001" is the script call itself, "007" an
// answer without resultMessage, "005" an unknown message, a missing id or a failed sign-in under
// the new id.
void UILoginScreen::SyncError(const std::string& code) {
  EnableButtons();
  // The e-mail login went through before the link failed: go back to the account this phone plays on.
  PFAuthController::PlayFabAuth(true);
  UISimplePopup::CreatePopupWithParam("UI_POPUP/SYNC_ERROR_TITLE", "UI_POPUP/SYNC_ERROR_BODY", "NUM", code, true);
}

void UILoginScreen::HandleErrorResponse(const BackendError& error) {
  EnableButtons();
  if (const char* body = BodyForCode(error.code)) {
    UISimplePopup::CreatePopup("UI_POPUP/ERROR_GENERIC_TITLE", body, true);
  } else {
    // This variant takes finished text and not term keys, so the title is looked up here and the
    // backend's message is shown as it came.
    UISimplePopup::CreatePopup_directText(Terms::Get("UI_POPUP/ERROR_GENERIC_TITLE"), error.message, true);
  }
}

// Registering

void UILoginScreen::RegisterNewUserButtonClick() {
  // The passwords are tested as typed, since that is how they are sent; address and name are
  // tested in their formatted form.
  if (Read(NewUserEmail).empty() || NewUserPassword->Text().empty() || ConfirmNewUserPassword->Text().empty() ||
      Read(NewUserName).empty()) {
    Fail("UI_POPUP/FIELDS_NOT_FILLED_OUT", false);
    return;
  }
  // Compares the raw texts, so a difference in case or spaces counts as a mismatch.
  if (NewUserPassword->Text() != ConfirmNewUserPassword->Text()) {
    Fail("UI_POPUP/NEWUSER_PASSWORD_NOT_MATCH", false);
    return;
  }
  if (!CheckConnection() || !CheckEmailFormat(*NewUserEmail)) return;
  CheckEmailTypo(*NewUserEmail, &UILoginScreen::DoRegisterNewUser);
}

void UILoginScreen::DoRegisterNewUser() {
  DisableButtons();
  Backend::Get().AddUsernamePassword(Read(NewUserName), Read(NewUserEmail), NewUserPassword->Text(),
                                     Backend::OnResult<Done>{this,
                                                             [this](const Done&) {
                                                               // Reads the address field, so it has to run before
                                                               // OnSuccessAction leaves the screen. The account
                                                               // counts as linked without waiting for this second
                                                               // request.
                                                               UpdateContactEmail();
                                                               SaveData::Instance().accountLinkedEmail = true;
                                                               EmailSyncManager::EmailUpdated();
                                                               OnSuccessAction();
                                                             }},
                                     Backend::OnError{this, [this](const BackendError& error) {
                                                        HandleErrorResponse(error);
                                                        OnError();
                                                      }});
}

void UILoginScreen::UpdateContactEmail() {
  // The screen is being left when this answer arrives, so the success popup is not tied to it; the
  // callback uses no member.
  Backend::Get().SetContactEmail(Read(NewUserEmail), Backend::OnResult<Done>::Unowned([](const Done&) {
                                   UISimplePopup::CreatePopup("UI_POPUP/SUCCESS", "UI_POPUP/ACCOUNT_LINKED_EMAIL");
                                 }),
                                 Backend::OnError{this, [this](const BackendError& error) {
                                                    HandleErrorResponse(error);
                                                    OnError();
                                                  }});
}

// Recovering

void UILoginScreen::ForgotPasswordButtonClick() {
  if (Read(ForgotEmail).empty()) {
    Fail("UI_POPUP/FIELDS_NOT_FILLED_OUT");
    return;
  }
  if (!CheckConnection() || !CheckEmailFormat(*ForgotEmail)) return;
  CheckEmailTypo(*ForgotEmail, &UILoginScreen::DoForgotPassword);
}

void UILoginScreen::DoForgotPassword() {
  DisableButtons();
  Backend::Get().SendAccountRecoveryEmail(
      Read(ForgotEmail),
      Backend::OnResult<Done>{this,
                              [this](const Done&) {
                                // The player returns to the root only on closing this popup, not
                                // as soon as the mail is sent.
                                UISimplePopup::CreatePopup("UI_POPUP/EMAIL_SENT", "UI_POPUP/EMAIL_SENT_DESCRIPTION",
                                                           true, Callback<>::Unowned([] {
                                                             // Looked up when the popup closes, not when it
                                                             // opens, as the manager may be gone by then.
                                                             if (const auto screens = UIScreenManager::Instance()) {
                                                               screens->BackToRoot();
                                                             }
                                                           }));
                                OnForgotPasswordSuccess();
                              }},
      Backend::OnError{this, [this](const BackendError& error) {
                         // Recovery has its own failure event, raised before the buttons come
                         // back; logging in and registering handle the response first and raise
                         // OnError afterwards.
                         OnForgotPasswordError();
                         HandleErrorResponse(error);
                       }});
}

void UILoginScreen::DisableButtons() {
  for (const Ref<Button>& button : {loginButton, forgotPasswordButton, registerUserButton}) {
    if (button) button->SetInteractable(false);
  }
}

void UILoginScreen::EnableButtons() {
  // The login button stands for the whole set, as Wire fills all three together.
  if (!loginButton) return;
  for (const Ref<Button>& button : {loginButton, forgotPasswordButton, registerUserButton}) {
    if (button) button->SetInteractable(true);
  }
}

// Template

namespace {

// The object name is set apart from the placeholder because the three address fields share one
// placeholder term and could not be told apart by it.
InputField& NamedField(kit::Stack& form, const char* placeholder, const char* name, bool password = false) {
  InputField& field = form.Field(placeholder, password);
  field.Object().SetName(name);
  return field;
}

// Builds one scrolling column with a card for each form, binds the buttons to the screen's click
// handlers and finally hands the created controls to the screen.
void BuildLoginScreen(GameObject& root) {
  auto& screen = kit::Page<UILoginScreen>(root, "UI_LOGIN/TITLE");
  // Over the ability bar, which stays up beside any page but the six menus.
  screen.canvasLayer = UIScreenManager::ScreenLayer::DefaultLayer;
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto list = kit::Column(screen.Body()).Scroll();

  auto login = list.Card();
  login.Heading("UI_LOGIN/LOGIN_HEADING");
  login.Caption("UI_LOGIN/LOGIN_HINT");
  InputField& loginEmail = NamedField(login, "UI_LOGIN/EMAIL", "LoginEmail");
  InputField& password = NamedField(login, "UI_LOGIN/PASSWORD", "LoginPassword", true);
  Button& loginButton = login.Button("UI_LOGIN/LOGIN", {screen, &UILoginScreen::LoginButtonClick});
  loginButton.Object().SetName("LoginButton");

  auto join = list.Card();
  join.Heading("UI_LOGIN/REGISTER_HEADING");
  join.Caption("UI_LOGIN/REGISTER_HINT");
  InputField& newEmail = NamedField(join, "UI_LOGIN/EMAIL", "NewUserEmail");
  InputField& newName = NamedField(join, "UI_LOGIN/NAME", "NewUserName");
  InputField& newPassword = NamedField(join, "UI_LOGIN/PASSWORD", "NewUserPassword", true);
  InputField& confirm = NamedField(join, "UI_LOGIN/CONFIRM_PASSWORD", "ConfirmNewUserPassword", true);
  Button& registerButton = join.Button("UI_LOGIN/REGISTER", {screen, &UILoginScreen::RegisterNewUserButtonClick});
  registerButton.Object().SetName("RegisterButton");
  join.Caption(kit::Words("UI_LOGIN/TOS", {{"0", "tapping"}, {"1", Terms::Get("UI_POPUP/REGISTER")}}));

  auto forgot = list.Card();
  forgot.Heading("UI_LOGIN/FORGOT_HEADING");
  InputField& forgotEmail = NamedField(forgot, "UI_LOGIN/EMAIL", "ForgotEmail");
  Button& forgotButton =
      forgot.Button("UI_LOGIN/FORGOT", {screen, &UILoginScreen::ForgotPasswordButtonClick}, Tone::Card);
  forgotButton.Object().SetName("ForgotButton");

  // Both Wire calls come last, when every control exists. Until then the screen's Refs are empty.
  screen.Wire(loginButton, forgotButton, registerButton);
  // The recovery address goes third, although its card is built last.
  screen.WireFields(loginEmail, password, forgotEmail, newEmail, newName, newPassword, confirm);
}

}  // namespace

// The screens and the popup are looked up by these paths, so this has to run before the first of
// them is opened. ResetSaveConfirm, for one, asks for "ResetGamePopup" by name.
void RegisterAccountScreens() {
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UILoginScreen::ScreenName, BuildLoginScreen);
  RegisterResetGamePopup();
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UILeaderboardScreen::ScreenName,
                              BuildLeaderboardScreen);
}
