#include "ui/kit/ListRow.h"

#include "ui/kit/Parts.h"

namespace kit {

void ListRow::Wire(Image& picture, Label& title, Label& subtitle, GameObject& trailing) {
  this->picture = &picture;
  this->title = &title;
  this->subtitle = &subtitle;
  this->trailing = &trailing;
}

void ListRow::SetPicture(std::string_view id) { picture->SetSprite(PictureOf(id)); }

}  // namespace kit
