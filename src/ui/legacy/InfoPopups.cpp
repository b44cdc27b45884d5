/*
 * Builds and draws two small explanation panels, one closed by its button and the other by a tap
 * anywhere on the screen. The constructors fetch the texts and lay the parts out once, so a panel
 * keeps the size it was made with. The parts are handed to the base class through animationRects,
 * and DrawView draws them at whatever alpha they have reached. A tap that comes late enough in the
 * fade sets popUpComplete.
 */
#include "ui/legacy/InfoPopups.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Gui.h"
#include "engine/data/Terms.h"
#include "foundation/Localizer.h"
#include "mining/BlockSaveData.h"
#include "ui/GUIextensions.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/GUIStyle.h"
#include "ui/legacy/mainGUI.h"

namespace {

TextStyle TitleStyle() {
  TextStyle style = GUIUtil::baseTextStyle();
  style.align = TextAlign::Center;
  style.anchor = TextAnchor::Middle;
  style.wrap = false;
  style.weight = Theme::Text(TextRole::Title).weight;
  style.color = Theme::Of(Tone::Picks);
  return style;
}

// Wrapping stays as the base style has it, and text too long for its rect spills over rather than
// being cut.
TextStyle BodyStyle() {
  TextStyle style = GUIUtil::baseTextStyle();
  style.align = TextAlign::Center;
  style.anchor = TextAnchor::Middle;
  style.overflow = TextOverflow::Visible;
  return style;
}

float Bottom(const TweenRect& area) { return area.rect.y + area.rect.height; }

}  // namespace

OfferwallInfoPopup::OfferwallInfoPopup()
    : title(Terms::Get("UI_POPUP/OFFERINFO_TITLE")),
      body(Terms::Get("UI_POPUP/OFFERINFO_BODY")),
      okay(Terms::Get("UI_POPUP/RESPONSE_OKAY")) {
  popupJingle = AudioLabel::DetailPopup;
  blocksCanvasTaps = true;
  const Vec2 screen = Canvases::ScreenSize();
  backgroundRect = GUIextensions::IsLandscape()
                       ? TweenRect({0.25f * screen.x, 0.35f * screen.y, 0.5f * screen.x, 0.4f * screen.y}, 0)
                       : TweenRect({0.1f * screen.x, 0.35f * screen.y, 0.8f * screen.x, 0.35f * screen.y}, 0);
  // The parts hang one below the other. In shares of the panel's height the title takes 0.06 to
  // 0.16, the body 0.21 to 0.74 and the button 0.79 to 0.94, which leaves 0.06 free at the bottom.
  const Rect& bg = backgroundRect.rect;
  titleRect = TweenRect({bg.x, bg.y + 0.06f * bg.height, bg.width, 0.1f * bg.height}, 0);
  bodyRect = TweenRect(
      {bg.x + 0.05f * bg.width, Bottom(titleRect) + 0.05f * bg.height, 0.9f * bg.width, 0.53f * bg.height}, 0);
  buttonRect =
      TweenRect({bg.x + 0.2f * bg.width, Bottom(bodyRect) + 0.05f * bg.height, 0.6f * bg.width, 0.15f * bg.height}, 0);
  titleStyle = TitleStyle();
  bodyStyle = BodyStyle();
  // A copy, so the new colour below leaves the title alone.
  buttonStyle = titleStyle;
  buttonStyle.color = Theme::Of(Theme::TextOn(Tone::Go));
  buttonShadowStyle = buttonStyle;
  buttonShadowStyle.color = Color::Black;
  // These point into this object, so they hold only as long as it is not moved or copied
  // elsewhere.
  animationRects = {&backgroundRect, &titleRect, &bodyRect, &buttonRect};
}

void OfferwallInfoPopup::DrawView() {
  DrawPanel(backgroundRect);
  Gui::Label(titleRect.rect, title, titleStyle, titleRect.alpha);
  Gui::Label(bodyRect.rect, body, bodyStyle, bodyRect.alpha);
  // The face is drawn without a caption, since the caption goes on top in two passes.
  const bool tapped = DrawButton(buttonRect, {}, buttonStyle);
  // The caption is drawn over a dark copy of itself, a little lower, so it reads on the bright face.
  Rect shadow = buttonRect.rect;
  shadow.y += 0.01f * shadow.height;
  Gui::Label(shadow, okay, buttonShadowStyle, buttonRect.alpha);
  Gui::Label(buttonRect.rect, okay, buttonStyle, buttonRect.alpha);
  // A tap during the fade-in is dropped: the panel has to be fully opaque.
  if (tapped && backgroundRect.alpha == 1) popUpComplete = true;
}

RunicInfoPopup::RunicInfoPopup()
    : title(Localizer::GetLocalString(BlockIndex::Runic)), info(Terms::Get("UI_POPUP/RUNIC_INFO")) {
  popupJingle = AudioLabel::DetailPopup;
  blocksCanvasTaps = true;
  const Rect& area = mainGUI::MainGUIArea;
  const Vec2 size(0.8f * area.width, 0.3f * area.height);
  backgroundRect =
      TweenRect({area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2, size.x, size.y}, 0);
  const Rect& bg = backgroundRect.rect;
  titleRect = TweenRect({bg.x, bg.y + 0.05f * bg.height, bg.width, 0.1f * bg.height}, 0);
  // The text gets the rest of the panel: the title ends at 0.15 of its height, so 0.85 is left.
  infoRect =
      TweenRect({bg.x + 0.05f * bg.width, Bottom(titleRect), 0.9f * bg.width, bg.y + bg.height - Bottom(titleRect)}, 0);
  titleStyle = TitleStyle();
  infoStyle = BodyStyle();
  animationRects = {&backgroundRect, &titleRect, &infoRect};
  animationDirectionUP = false;
  // A tenth of the panel, which is itself 0.3 of the area's height: 0.03 of that area.
  animationDistance = 0.1f * bg.height;
}

void RunicInfoPopup::DrawView() {
  DrawPanel(backgroundRect);
  Gui::Label(titleRect.rect, title, titleStyle, titleRect.alpha);
  Gui::Label(infoRect.rect, info, infoStyle, infoRect.alpha);
  // A tap anywhere: one invisible button over the whole screen, under the panel's own parts.
  const Vec2 screen = Canvases::ScreenSize();
  // The comparison is strict, so an alpha of exactly CLOSABLE_ALPHA does not close it yet.
  if (Gui::Button({0, 0, screen.x, screen.y}) && backgroundRect.alpha > CLOSABLE_ALPHA) popUpComplete = true;
}
