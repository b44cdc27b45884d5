#include "ui/kit/ButtonLook.h"

#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "ui/kit/Theme.h"

namespace kit {

namespace {

void Recolor(Label& label, Color color) {
  TextStyle style = label.Style();
  style.color = color;
  label.SetStyle(style);
}

}  // namespace

void ButtonLook::Wire(Button& wiredButton, Image& wiredFace, Label& wiredCaption) {
  button = wiredButton;
  face = wiredFace;
  caption = wiredCaption;
}

void ButtonLook::LateUpdate() {
  if (!button || !face || !caption) return;
  // Only the button's own switch counts: a canvas group that holds taps back for a moment greys nothing.
  const bool off = !button->Interactable();
  if (off == quiet) return;
  quiet = off;
  if (off) {
    faceColor = face->GetColor();
    captionColor = caption->Style().color;
    face->SetColor(Theme::Of(Tone::Card));
    Recolor(*caption, Theme::Of(Tone::Muted));
  } else {
    // What the screen painted meanwhile stays.
    if (face->GetColor() == Theme::Of(Tone::Card)) face->SetColor(faceColor);
    if (caption->Style().color == Theme::Of(Tone::Muted)) Recolor(*caption, captionColor);
  }
}

}  // namespace kit
