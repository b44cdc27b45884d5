#pragma once

#include "engine/scene/Component.h"

class Button;
class GameObject;
namespace kit {
class Stack;
}

/// The account lines of the settings: log in or register while the phone is not linked to an e-mail account, the
/// linked address (with the way out) once it is, saving to the game service, the leaderboards and starting over.
class UIAccountSettings : public Component {
 public:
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

  Ref<GameObject> loginRow;
  Ref<GameObject> linkedRow;
  bool emailFetchInFlight = false;
};

/// Adds the account lines to a settings list.
void BuildAccountSettings(kit::Stack& list);
