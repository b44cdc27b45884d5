/*
 * Builds the chat server popup and answers its two buttons. BuildDiscordLinkPopup attaches the
 * fade to the window and stores the references that Show and CopyCodeToClipboard use later. The
 * copied line stays in the popup, so further taps on the same popup copy the same text.
 */
#include "platform/social/UIDiscordLinkPopup.h"

#include "economy/subscription/EliteSubController.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/host/Clipboard.h"
#include "engine/scene/GameObject.h"
#include "ui/about/LinkSettings.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"

namespace {
constexpr float FADE_SECONDS = 0.2f;
}  // namespace

void UIDiscordLinkPopup::Show() {
  UIScreen::Show();
  if (popupAnimation) popupAnimation->DoAnimation();
}

void UIDiscordLinkPopup::CopyCodeToClipboard() {
  // A line already held is reused; the generator is asked again only while the held one is empty.
  if (m_currDiscordLink.empty()) m_currDiscordLink = EliteSubController::GenerateDiscordLink(true, false);
  if (m_currDiscordLink.empty()) return;
  Clipboard::SetText(m_currDiscordLink);
  if (copyButton) kit::ShowToastBeside(copyButton->Root(), "SOCIAL/CodeCopied", RectOf(*copyButton));
}

void UIDiscordLinkPopup::OpenDiscord() { LinkSettings::ShowURLWithConfirmPrompt(LinkSettings::Get().DiscordURL); }

void BuildDiscordLinkPopup(GameObject& root) {
  auto& popup = kit::Popup<UIDiscordLinkPopup>(root, "SOCIAL/DiscordTitle");
  // kit::Popup has to come first: it provides the "Window" child, which is dereferenced here
  // without a check.
  GameObject& window = *root.Find("Window");
  popup.fadeGroup = window.AddComponent<CanvasGroup>();
  auto& opening = window.AddComponent<UIPopupAnimation>();
  // The animation and the popup share this one group on the window, so the title and body fade
  // together.
  opening.RootCanvasGroup = popup.fadeGroup;
  opening.animationSpeed = FADE_SECONDS;
  opening.animationTween = Ease::InCirc;
  popup.popupAnimation = opening;
  auto body = kit::Column(popup.Body());
  body.Body("SOCIAL/DiscordBody", Tone::Text);
  GameObject& copy =
      body.Button("SOCIAL/DiscordCopyCode", {popup, &UIDiscordLinkPopup::CopyCodeToClipboard}, Tone::Card).Object();
  copy.SetName("CopyCode");
  popup.copyButton = copy;
  body.Button("SOCIAL/JoinChat", {popup, &UIDiscordLinkPopup::OpenDiscord}, Tone::Energy).Object().SetName("OpenChat");
}
