#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Callback.h"
#include "ui/UIScreenManager.h"

class GameObject;
class Image;
class Label;
namespace kit {
class Bar;
}

/// The pickaxe earned by inviting friends: its picture, how many invitations are counted, a button that opens the
/// share sheet and, once five are counted, one that collects the pickaxe. An invitation counts only when the game
/// went away and came back more than 5 s after the tap, as a real share leaves the game.
class UIFriendInvitePickaxePopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "FriendInvitePickaxePopup";
  static inline const std::string ClickBlockSource = "FriendShare";

  /// Shows the popup; `completeAction` runs once the pickaxe is collected.
  static void ShowPrompt(Callback<> completeAction);

  void OnInviteButton();
  void OnCollectPickaxe();
  void OnDismissButton();
  void ShareCallback(bool confirmed);

  Ref<GameObject> collectPickaxeRoot;
  Ref<Image> pickaxeIcon;
  Ref<Label> body;
  Ref<Label> progressText;
  Ref<kit::Bar> inviteProgressBar;
  Callback<> questCompleteAction;

  void Show() override;
  void Remove() override;

 protected:
  void Update() override;
  void OnApplicationPause(bool pausing) override;
  /// On a desktop the share sheet keeps the game running: the player leaves its window to pass the invitation on,
  /// which counts as going to the background and back.
  void OnApplicationFocus(bool focused) override;

 private:
  void CheckForLongWait();

  bool waitingForResume = false;
  bool waitingForShareCallback = false;
  int64_t shareTimeSeconds = -1;
  int32_t lastProgressInt = -1;
};

void BuildFriendInvitePickaxePopup(GameObject& root);
