#include "platform/social/UIDiscordLinkPopup.h"

#include "economy/subscription/EliteSubController.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/host/Clipboard.h"
#include "engine/scene/GameObject.h"
#include "ui/about/LinkSettings.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {
constexpr double FADE_SECONDS = 0.2;
}  // namespace

void UIDiscordLinkPopup::Show() {
  UIScreen::Show();
  if (!fadeGroup) return;
  Tweens::Number(*this, 0, 1, FADE_SECONDS, [group = fadeGroup](float alpha) {
    if (group) group->SetAlpha(alpha);
  }).Ease(Ease::InCirc);
}

void UIDiscordLinkPopup::CopyCodeToClipboard() {
  if (m_currDiscordLink.empty()) m_currDiscordLink = EliteSubController::GenerateDiscordLink(true, false);
  Clipboard::SetText(m_currDiscordLink);
}

void UIDiscordLinkPopup::OpenDiscord() { LinkSettings::ShowURLWithConfirmPrompt(LinkSettings::Get().DiscordURL); }

void BuildDiscordLinkPopup(GameObject& root) {
  auto& popup = kit::Popup<UIDiscordLinkPopup>(root, "SOCIAL/DiscordTitle");
  popup.fadeGroup = root.Find("Window")->AddComponent<CanvasGroup>();
  auto body = kit::Column(popup.Body());
  body.Body("SOCIAL/DiscordBody", Tone::Text);
  body.Button("SOCIAL/DiscordCopyCode", {popup, &UIDiscordLinkPopup::CopyCodeToClipboard}, Tone::Card)
      .Object()
      .SetName("CopyCode");
  body.Button("SOCIAL/JoinChat", {popup, &UIDiscordLinkPopup::OpenDiscord}, Tone::Energy).Object().SetName("OpenChat");
}
