#include "ui/kit/ListRow.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/Parts.h"

namespace kit {

void ListRow::Wire(Image& glow, Image& picture, Label& title, Label& subtitle, GameObject& trailing) {
  this->glow = &glow;
  this->picture = &picture;
  this->title = &title;
  this->subtitle = &subtitle;
  this->trailing = &trailing;
}

void ListRow::SetPicture(std::string_view id) {
  pictureId = id;
  picture->SetSprite(PictureOf(id));
}

void ListRow::SetGlow(std::optional<Color> color) { ShowGlow(*glow, pictureId, color); }

float RowTextsRoom::Room() const {
  const auto* words = Object().GetComponent<VerticalLayoutGroup>();
  const float longestWord = words ? words->MinWidth() : 0;
  GameObject* row = Object().Parent();
  const auto* line = row ? row->GetComponent<HorizontalLayoutGroup>() : nullptr;
  if (!line) return longestWord;
  // The room the list offers the row, not the row's own width: a row too narrow for its parts' least widths is made
  // as wide as they ask, and that width would keep the room it was measured from.
  float width = RectOf(*row).Size().x;
  if (GameObject* list = row->Parent()) {
    if (const auto* column = list->GetComponent<LinearLayoutGroup>()) {
      const Padding& edge = column->GetPadding();
      width = std::min(width, RectOf(*list).Size().x - static_cast<float>(edge.left + edge.right));
    }
  }
  float left = width - static_cast<float>(line->GetPadding().left + line->GetPadding().right);
  int parts = 0;
  for (const GameObject* part : row->Children()) {
    const auto* element = part->GetComponent<LayoutElement>();
    if (!part->ActiveSelf() || (element && element->IgnoreLayout())) continue;
    ++parts;
    if (part != &Object()) left -= Layout::Sizes(*part, 0).min;
  }
  left -= line->Spacing() * static_cast<float>(std::max(0, parts - 1));
  return std::max(longestWord, std::clamp(left, 0.0f, Least));
}

void RowTextsRoom::LateUpdate() {
  if (std::abs(Room() - room) > 0.5f) Layout::MarkDirty(RectOf(Object()));
}

}  // namespace kit
