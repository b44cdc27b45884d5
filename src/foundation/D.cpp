/*
 * Builds the texts that the header's logging templates write. Keeping them here lets the header
 * only forward-declare the scene types.
 */
#include "foundation/D.h"

#include "engine/canvas/RectTransform.h"
#include "engine/data/Numbers.h"
#include "foundation/Extensions.h"

std::string D::internal::WithContext(std::string text, const GameObject* context) {
  // With a context, "no light here" becomes "no light here (at <path>)"; a null one leaves the
  // text unchanged.
  if (context) text += " (at " + GameObjectExtensions::GetGameObjectPath(*context) + ")";
  return text;
}

std::string D::internal::RectLayout(const RectTransform& rect) {
  return "offsetMin=" + NumberText(rect.OffsetMin().x) + ":" + NumberText(rect.OffsetMin().y) +
         "  offsetMax=" + NumberText(rect.OffsetMax().x) + ":" + NumberText(rect.OffsetMax().y);
}

std::string D::internal::RectPosition(const RectTransform& rect) {
  return "aPos=" + NumberText(rect.AnchoredPosition().x) + ":" + NumberText(rect.AnchoredPosition().y);
}
