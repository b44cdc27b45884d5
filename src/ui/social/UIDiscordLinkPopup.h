#pragma once

#include <string>

#include "engine/anim/Tween.h"
#include "ui/UIScreenManager.h"

class CanvasGroup;

/// "DiscordLinkPopup", from the social tab: the way to the players' chat server, and the code a player pastes there
/// to be known as this player (subscribers get their role by it). The code is made once a popup and copied at every
/// tap; without a login none is made, and the next tap asks again.
class UIDiscordLinkPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "DiscordLinkPopup";
  static constexpr float FADE_SECONDS = 0.2f;

  Ref<CanvasGroup> group;

  void Show() override;
  void CopyCodeToClipboard();
  void OpenDiscord();
  const std::string& Link() const { return link; }

  static void RegisterTemplate();

 private:
  std::string link;
  TweenId fade = -1;
};
