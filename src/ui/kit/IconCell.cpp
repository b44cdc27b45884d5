#include "ui/kit/IconCell.h"

#include "ui/kit/Parts.h"

namespace kit {

void IconCell::Wire(Image& glow, Image& picture, Label& count, GameObject& lock, Image& ring, Button& button) {
  this->glow = &glow;
  this->picture = &picture;
  this->count = &count;
  this->lock = &lock;
  this->ring = &ring;
  this->button = &button;
  ClickSound(button);
  button.OnClick += Callback<>(this, [this] { OnClick(); });
  lock.SetActive(false);
  ring.Object().SetActive(false);
}

void IconCell::SetPicture(std::string_view id) {
  pictureId = id;
  ShowPicture(*picture, id);
}

void IconCell::SetGlow(std::optional<Color> color) { ShowGlow(*glow, pictureId, color); }

void IconCell::SetCount(const Words& words) {
  words.ShowOn(*count);
  count->Object().SetActive(!words.IsEmpty());
}

void IconCell::SetLocked(bool locked) {
  this->locked = locked;
  lock->SetActive(locked);
}

void IconCell::SetSelected(bool selected) {
  this->selected = selected;
  ring->Object().SetActive(selected);
}

}  // namespace kit
