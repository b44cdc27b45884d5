#pragma once

#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/core/Event.h"

namespace kit {

/// A line of a settings list: a caption, and at its right end a box whose mark is lit while the setting holds. A tap
/// flips the mark and reports the tap; the screen behind it decides what the setting is, and may set the mark again.
class Switch : public Component {
 public:
  /// Raised on every tap, after the mark has flipped.
  Event<> OnClick;

  bool IsOn() const;
  /// Lights or clears the mark without reporting a tap.
  void SetOn(bool on);
  /// The mark's object, shown while on.
  GameObject& Highlight() const { return *highlight; }
  Label& Caption() const { return *caption; }
  Button& GetButton() const { return *button; }

  /// Wires a switch built by the kit.
  void Wire(Label& caption, Button& button, GameObject& highlight);

 private:
  void Clicked();

  Ref<Label> caption;
  Ref<Button> button;
  Ref<GameObject> highlight;
};

}  // namespace kit
