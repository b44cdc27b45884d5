#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"
#include "ui/UIScreenManager.h"

class Button;
class InputField;
class Label;
struct BackendError;
struct ScriptResult;

/// The account screen, opened from the settings: log in to an e-mail account and move this phone onto it, register
/// this phone's account under an e-mail address, or ask for a password-recovery mail. Addresses are checked, and a
/// mistyped mail domain offered a correction, before anything is sent. While a request runs the three buttons are
/// off; every failure turns them on again. The phone counts as linked only once a link has fully succeeded.
class UILoginScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "LoginScreen";

  Event<> OnError;
  Event<> OnSuccess;
  Event<> OnForgotPasswordSuccess;
  Event<> OnForgotPasswordError;

  void LoginButtonClick();
  void RegisterNewUserButtonClick();
  void ForgotPasswordButtonClick();

  void Wire(Button& login, Button& forgot, Button& registerUser);
  void WireFields(InputField& loginEmail, InputField& password, InputField& forgotEmail, InputField& newUserEmail,
                  InputField& newUserName, InputField& newUserPassword, InputField& confirmNewUserPassword);

 private:
  bool CheckTextFields();
  bool CheckConnection();
  bool CheckEmailFormat(InputField& field);
  /// Runs `proceed` now, or after the player answered the suggestion popup.
  void CheckEmailTypo(InputField& field, void (UILoginScreen::*proceed)());
  void Proceed(void (UILoginScreen::*proceed)());
  void DoLogin();
  void DoRegisterNewUser();
  void DoForgotPassword();
  void OnLoggedIn();
  void OnSyncResult(const ScriptResult& result);
  void Reidentify(const std::string& customId);
  void UpdateContactEmail();
  void ApplyCustomIDFromResult(const std::string& functionResult);
  void SucceedLink(bool reauthed);
  void OnSuccessAction();
  void SyncError(const std::string& code);
  void HandleErrorResponse(const BackendError& error);
  void EnableButtons();
  void DisableButtons();
  void Fail(const std::string& messageTerm, bool raiseError = true);

  Ref<Button> loginButton;
  Ref<Button> forgotPasswordButton;
  Ref<Button> registerUserButton;
  Ref<InputField> LoginEmail;
  Ref<InputField> PasswordInput;
  Ref<InputField> ForgotEmail;
  Ref<InputField> NewUserEmail;
  Ref<InputField> NewUserName;
  Ref<InputField> NewUserPassword;
  Ref<InputField> ConfirmNewUserPassword;
};

/// Registers "LoginScreen", "ResetGamePopup" and "LeaderboardScreen".
void RegisterAccountScreens();
