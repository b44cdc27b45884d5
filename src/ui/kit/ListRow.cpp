#include "ui/kit/ListRow.h"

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

}  // namespace kit
