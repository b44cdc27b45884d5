#pragma once

#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Event.h"

namespace kit {

/// A line of a settings list: a caption, and at its right end a toggle, a rounded track with a knob that sits at its
/// left end, on a dark track, while the setting is off and slides to its right end, on a lit track, while it holds. A
/// tap flips it and reports the tap; the screen behind it decides what the setting is, and may set it again.
class Switch : public Component {
 public:
  /// Between the knob and the end of the track it stands at.
  static constexpr float KnobInset = 5;

  /// Raised on every tap, after the mark has flipped.
  Event<> OnClick;

  bool IsOn() const;
  /// Lights or clears the mark without reporting a tap.
  void SetOn(bool on);
  /// The lit track's object, shown while on.
  GameObject& Highlight() const { return *highlight; }
  /// The knob, at the track's left end while off and at its right end while on.
  RectTransform& Knob() const { return *knob; }
  Label& Caption() const { return *caption; }
  Button& GetButton() const { return *button; }

  /// Wires a switch built by the kit: the lit track and the knob lie in one track.
  void Wire(Label& caption, Button& button, GameObject& highlight, RectTransform& knob);

 private:
  void Clicked();
  void PlaceKnob();

  Ref<Label> caption;
  Ref<Button> button;
  Ref<GameObject> highlight;
  Ref<RectTransform> knob;
};

}  // namespace kit
