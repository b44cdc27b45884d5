#pragma once

#include <string>

#include "ui/UIScreenManager.h"

class CanvasGroup;
class GameObject;
class UIPopupAnimation;

/// The players' chat server: a button that copies the line a subscriber gives the server's bot, and one that opens
/// the server. It fades in when it comes up.
class UIDiscordLinkPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "DiscordLinkPopup";

  Ref<CanvasGroup> fadeGroup;
  /// The fade of `fadeGroup` as it opens.
  Ref<UIPopupAnimation> popupAnimation;
  /// The copy button, beside which a note says the line went to the clipboard.
  Ref<GameObject> copyButton;

  /// Asks for a line once, and copies the one it has, with a note beside the button that it is on the clipboard; an
  /// empty one, without a login, copies nothing and is asked for again next time.
  void CopyCodeToClipboard();
  void OpenDiscord();
  const std::string& Link() const { return m_currDiscordLink; }

 protected:
  void Show() override;

 private:
  std::string m_currDiscordLink;
};

void BuildDiscordLinkPopup(GameObject& root);
