/*
 * Fades in a popup that opens the chat link and copies a code made for the player.
 * RegisterTemplate builds it and hands it the CanvasGroup that Show animates; the code is made at
 * the first copy, not on showing, and kept in link.
 */
#include "ui/social/UIDiscordLinkPopup.h"

#include "economy/subscription/EliteSubController.h"
#include "engine/anim/Ease.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/data/Terms.h"
#include "engine/host/Clipboard.h"
#include "engine/scene/Resources.h"
#include "ui/about/LinkSettings.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/popups/UITextInfoModal.h"

void UIDiscordLinkPopup::Show() {
  UIScreen::Show();
  if (!group) return;
  // A fade still running from an earlier Show would go on writing its own alpha, so it is stopped
  // before the new one starts from 0.
  Tweens::Cancel(fade);
  Ref<CanvasGroup> faded = group;
  faded->SetAlpha(0);
  fade = Tweens::Number(*this, 0.0f, 1.0f, FADE_SECONDS, [faded](float alpha) {
           faded->SetAlpha(alpha);
         }).Ease(Ease::InCirc);
}

void UIDiscordLinkPopup::CopyCodeToClipboard() {
  if (link.empty()) link = EliteSubController::GenerateDiscordLink();
  // Copied again at every tap, since the player may have copied something else meanwhile.
  Clipboard::SetText(link);
  // The note appears only when there is a code.
  if (!link.empty()) UITextInfoModal::CreateModal(Terms::Get("SOCIAL/ChatCodeCopied"), true);
}

void UIDiscordLinkPopup::OpenDiscord() { LinkSettings::OpenURL(LinkSettings::Get().DiscordURL); }

void UIDiscordLinkPopup::RegisterTemplate() {
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + ScreenName, [](GameObject& root) {
    auto& popup = kit::Popup<UIDiscordLinkPopup>(root, "SOCIAL/ChatTitle");
    // Show skips the fade while group is empty, so it is set here.
    popup.group = root.AddComponent<CanvasGroup>();
    auto body = kit::Column(popup.Body());
    body.Body("SOCIAL/ChatBody", Tone::Text);
    body.Button("SOCIAL/JoinChat", {popup, &UIDiscordLinkPopup::OpenDiscord}, Tone::Energy)
        .Object()
        .SetName("OpenChat");
    body.Body("SOCIAL/ChatCodeBody");
    body.Button("SOCIAL/CopyChatCode", {popup, &UIDiscordLinkPopup::CopyCodeToClipboard}, Tone::Edge, "ui/creator_copy")
        .Object()
        .SetName("CopyChatCode");
  });
}
