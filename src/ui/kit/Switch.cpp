/*
 * Keeps the toggle's state only in the lit track's active flag, and places the knob from it.
 */
#include "ui/kit/Switch.h"

#include "engine/scene/GameObject.h"

namespace kit {

void Switch::Wire(Label& captionLabel, Button& box, GameObject& mark, RectTransform& knobRect) {
  caption = captionLabel;
  button = box;
  highlight = mark;
  knob = knobRect;
  box.OnClick += Callback<>(this, &Switch::Clicked);
  PlaceKnob();
}

// Reads the mark's own flag, so hiding a parent changes nothing; false before `Wire`.
bool Switch::IsOn() const { return highlight && highlight->ActiveSelf(); }

void Switch::SetOn(bool on) {
  if (highlight && highlight->ActiveSelf() != on) highlight->SetActive(on);
  PlaceKnob();
}

void Switch::PlaceKnob() {
  if (!knob) return;
  const bool on = IsOn();
  const Vec2 end(on ? 1.0f : 0.0f, 0.5f);
  knob->SetAnchors(end, end);
  knob->SetPivot(end);
  // Anchor and pivot share one end, so the inset points inward: -5 when on, 5 when off.
  knob->SetAnchoredPosition({on ? -KnobInset : KnobInset, 0});
}

void Switch::Clicked() {
  SetOn(!IsOn());
  OnClick();
}

}  // namespace kit
