#include "ui/kit/Switch.h"

#include "engine/scene/GameObject.h"

namespace kit {

void Switch::Wire(Label& captionLabel, Button& box, GameObject& mark) {
  caption = captionLabel;
  button = box;
  highlight = mark;
  box.OnClick += Callback<>(this, &Switch::Clicked);
}

bool Switch::IsOn() const { return highlight && highlight->ActiveSelf(); }

void Switch::SetOn(bool on) {
  if (highlight && highlight->ActiveSelf() != on) highlight->SetActive(on);
}

void Switch::Clicked() {
  SetOn(!IsOn());
  OnClick();
}

}  // namespace kit
