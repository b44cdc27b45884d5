#include "ui/kit/TimeUnderLead.h"

#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"

namespace kit {

void TimeUnderLead::LateUpdate() {
  GameObject* column = Object().Parent();
  if (!lead || !time || !column) return;
  // The room is the column's, which the line may take all of; the line itself is only as wide as what it holds.
  const float room = RectOf(*column).Size().x;
  if (room <= 0) return;
  const float needed = lead->PreferredWidth() + spacing + time->PreferredWidth();
  const bool wanted = needed > room + 0.5f;
  if (wanted == under) return;
  under = wanted;
  if (under) {
    time->Object().SetParent(column, false);
    time->Object().SetSiblingIndex(Object().SiblingIndex() + 1);
  } else {
    time->Object().SetParent(&Object(), false);
    time->Object().SetSiblingIndex(lead->Object().SiblingIndex() + 1);
  }
  Layout::MarkDirty(RectOf(Object()));
  Layout::MarkDirty(RectOf(*column));
}

}  // namespace kit
