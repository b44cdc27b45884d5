/*
 * Turns a tap's screen position into a link address, using the label that Awake finds on the same
 * object; without a label no tap finds a link.
 */
#include "ui/widgets/UITextClickHandler.h"

#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "ui/about/LinkSettings.h"

void UITextClickHandler::Awake() {
  if (Label* label = Object().GetComponent<Label>()) {
    text = *label;
    text->SetRaycastTarget(true);
  }
}

std::optional<std::string> UITextClickHandler::LinkAt(Vec2 screenPosition) const {
  if (!text) return std::nullopt;
  const RectTransform& rect = text->Rect();
  const Vec2 local = ScreenToLocal(rect, screenPosition);
  // With an area of x -50, y -20 and height 40, a local point (-40, 15) is looked up at (10, 5).
  const ::Rect area = rect.LocalRect();
  // The laid-out text measures its links down from its top left corner.
  return text->Laid().LinkAt(Vec2(local.x - area.x, area.y + area.height - local.y));
}

void UITextClickHandler::OnClick(Vec2 screenPosition) {
  if (const std::optional<std::string> link = LinkAt(screenPosition)) LinkSettings::ShowURLWithConfirmPrompt(*link);
}
