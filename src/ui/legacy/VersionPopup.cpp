/*
 * Builds and draws the update notice of the immediate-mode layer. The constructor does the work
 * once: it fetches the texts, breaks the message into short lines, derives the rectangles from the
 * background's and fits the font sizes to them. DrawView paints from those results and reads the
 * buttons; it works out no layout itself. Whether the update is required decides both the layout
 * and which buttons are drawn.
 */
#include "ui/legacy/VersionPopup.h"

#include <sstream>

#include "economy/returns/ui/UIReturnRewardScreen.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Gui.h"
#include "engine/data/Terms.h"
#include "ui/GUIextensions.h"
#include "ui/about/LinkSettings.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/GUIStyle.h"

namespace {

constexpr int WORDS_PER_LINE = 4;

// An empty text gives no parts and a separator at the end adds none, but two separators in a row
// give an empty part between them.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream stream(text);
  while (std::getline(stream, part, separator)) parts.push_back(part);
  return parts;
}

}  // namespace

// `written` counts the words since the last break made in the word loop. With "New: a b c d e",
// "New:" ends its line and sets the count to 0, a to d bring it to 4, and e opens a new line with
// the count at 1.
std::string VersionPopup::Rewrap(const std::string& message) {
  std::string out;
  int written = 0;
  for (const std::string& line : Split(message, '\n')) {
    for (const std::string& word : Split(line, ' ')) {
      if (written == WORDS_PER_LINE) {
        out += "\n" + word + " ";
        written = 1;
      } else if (word.find(':') != std::string::npos) {
        out += word + "\n";
        written = 0;
      } else {
        out += word + " ";
        ++written;
      }
    }
    out += "\n";
  }
  return out;
}

VersionPopup::VersionPopup(std::string newVersion, const std::string& newMessage, bool isRequired)
    : title(Terms::Get("UI_POPUP/UPDATE_TITLE", {{"VERSION", std::move(newVersion)}})),
      message(Rewrap(newMessage.empty() ? Terms::Get("UI_POPUP/UPDATE_BODY") : newMessage)),
      dismissText(Terms::Get("UI_POPUP/RESPONSE_DISMISS")),
      updateText(Terms::Get("UI_POPUP/RESPONSE_UPDATE")),
      required(isRequired) {
  popupJingle = AudioLabel::CheerfulPopup;
  blocksCanvasTaps = true;
  const Vec2 screen = Canvases::ScreenSize();
  backgroundRect = GUIextensions::IsLandscape()
                       ? TweenRect({0.25f * screen.x, 0.18f * screen.y, 0.5f * screen.x, 0.66f * screen.y}, 0)
                       : TweenRect({0.1f * screen.x, 0.18f * screen.y, 0.8f * screen.x, 0.66f * screen.y}, 0);
  // Each rectangle below is a share of the background and starts under the one before it, so
  // changing one height shifts what follows. A required notice ends at 0.0125 + 0.08 + 0.025 +
  // 0.71 + 0.025 + 0.12 = 0.9725 of the panel's height, an optional one, with its two buttons, at
  // 0.9675.
  const Rect& bg = backgroundRect.rect;
  const float gap = 0.025f * bg.height, pad = 0.05f * bg.width;
  titleRect = TweenRect({bg.x, bg.y + 0.5f * gap, bg.width, 0.08f * bg.height}, 0);
  const float titleBottom = titleRect.rect.y + titleRect.rect.height;
  if (required) {
    messageRect = TweenRect({bg.x + pad, titleBottom + gap, bg.width - 2 * pad, 0.71f * bg.height}, 0);
    const float messageBottom = messageRect.rect.y + messageRect.rect.height;
    bottomButton = TweenRect({bg.x + 0.3f * bg.width, messageBottom + gap, 0.4f * bg.width, 0.12f * bg.height}, 0);
  } else {
    messageRect = TweenRect({bg.x + pad, titleBottom + gap, bg.width - 2 * pad, 0.6f * bg.height}, 0);
    const float messageBottom = messageRect.rect.y + messageRect.rect.height;
    topButton = TweenRect({bg.x + 5 * pad, messageBottom + gap, bg.width - 10 * pad, 0.1f * bg.height}, 0);
    const float topBottom = topButton.rect.y + topButton.rect.height;
    bottomButton = TweenRect({bg.x + 3 * pad, topBottom + gap, bg.width - 6 * pad, 0.1f * bg.height}, 0);
  }
  titleStyle = GUIUtil::baseTextStyle();
  titleStyle.align = TextAlign::Center;
  titleStyle.anchor = TextAnchor::Middle;
  titleStyle.wrap = false;
  titleStyle.weight = Theme::Text(TextRole::Title).weight;
  titleStyle.color = Theme::Of(Tone::Picks);
  const Rect& t = titleRect.rect;
  GUIUtil::FontSizeCalc(titleStyle, title, {0.7f * t.width, 0.7f * t.height});
  buttonStyle = titleStyle;
  buttonStyle.color = Theme::Of(Theme::TextOn(Tone::Go));
  // One style serves both buttons. An optional notice fits it to the dismiss text in the upper
  // button, the narrower of the two (0.5 of the panel's width against 0.7).
  const Rect& b = (required ? bottomButton : topButton).rect;
  GUIUtil::FontSizeCalc(buttonStyle, required ? updateText : dismissText, {0.6f * b.width, 0.6f * b.height});
  // Copied from the title's style, so wrapping is off here too and the message relies on the
  // breaks Rewrap put in.
  messageStyle = titleStyle;
  messageStyle.weight = GUIUtil::baseTextStyle().weight;
  messageStyle.color = Theme::Of(Tone::Text);
  messageStyle.anchor = TextAnchor::Top;
  const Rect& m = messageRect.rect;
  GUIUtil::FontSizeCalc(messageStyle, message, {0.9f * m.width, m.height});
  messageStyle.size = std::max(Theme::SmallestText, messageStyle.size);
  // These point at members of this object, so it must stay at its address while they are in use.
  animationRects = {&backgroundRect, &titleRect, &messageRect, &topButton, &bottomButton};
  animationSpeed = 0.4f;
}

void VersionPopup::DrawView() {
  // The welcome back comes first; the notice waits under it.
  if (UIReturnRewardScreen::RewardGUIActive) return;
  DrawPanel(backgroundRect);
  Gui::Label(titleRect.rect, title, titleStyle, titleRect.alpha);
  Gui::Label(messageRect.rect, message, messageStyle, messageRect.alpha);
  const bool ready = messageRect.alpha == 1;
  // DrawButton comes before `ready` because the call also paints: the other way round, the button
  // would be missing until the message has faded in.
  if (!required && DrawButton(topButton, dismissText, buttonStyle) && ready) {
    popUpComplete = true;
  }
  if (DrawButton(bottomButton, updateText, buttonStyle) && ready) LinkSettings::OpenURL(LinkSettings::Get().UpdateURL);
}
