/*
 * Fills a kill-feed line and passes its opacity to the group, skipping any part that is not set.
 */
#include "ui/widgets/UIKillfeedWidget.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "ui/GUIUtil.h"

void UIKillfeedWidget::Show(const SpritePtr& blockIcon, int64_t amount) {
  if (icon) {
    icon->SetSprite(blockIcon);
    icon->SetColor(Color::White);
  }
  const std::string text = "+" + GUIUtil::Amount(static_cast<double>(amount));
  for (const Ref<Label>& label : textComponent) {
    if (label) label->SetText(text);
  }
}

void UIKillfeedWidget::SetAlpha(float alpha) {
  if (fadeGroup) fadeGroup->SetAlpha(alpha);
}

// Without a group nothing can fade the line, so it counts as fully opaque.
float UIKillfeedWidget::Alpha() const { return fadeGroup ? fadeGroup->Alpha() : 1.0f; }
