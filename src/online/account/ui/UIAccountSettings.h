#pragma once

#include <string>

#include "engine/scene/Component.h"

class Button;
class CanvasGroup;
class GameObject;
namespace kit {
class Stack;
}

/// The account lines of the settings: log in or register while the phone is not linked to an e-mail account, the
/// linked address (with the way out) once it is, saving to the game service, the leaderboards and starting over.
class UIAccountSettings : public Component {
 public:
  /// How faint the login line is for a child, who may not use it.
  static constexpr float CHILD_ALPHA = 0.4f;
  static constexpr double LINKED_TAP_GUARD = 0.5;

  /// Opens the login screen, or tells a child that linking an e-mail account is not for them.
  void OpenLogin();
  /// Shows the linked address, offering to log out.
  void EmailSyncConnected();
  void ConfirmEmailSyncLogout();
  void CloudSave();
  void OpenLeaderboards();

  void Wire(GameObject& loginRow, GameObject& linkedRow);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void RefreshEmailSyncState();
  void ShowEmailSyncPopup(const std::string& email);

  Ref<GameObject> loginRow;
  Ref<GameObject> linkedRow;
  Ref<CanvasGroup> loginTint;
  bool emailFetchInFlight = false;
  /// Real time of the last tap on the linked line: a second tap within half a second is the same tap.
  double lastLinkedTap = -1;
};

/// Adds the account lines to a settings list.
void BuildAccountSettings(kit::Stack& list);
