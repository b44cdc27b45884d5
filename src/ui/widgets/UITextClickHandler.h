#pragma once

#include <optional>
#include <string>

#include "engine/canvas/Pointer.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Label;

/// Makes the links of a marked-up label tappable: a tap on a link asks the player before opening its address, and a
/// tap anywhere else on the text does nothing. It works on the label of its own object, which must take taps.
class UITextClickHandler : public Component, public PressHandler {
 public:
  /// The address of the link under a screen position (y up), if any.
  std::optional<std::string> LinkAt(Vec2 screenPosition) const;
  /// A tap at a screen position (y up): asks to open the link under it, if any.
  void OnClick(Vec2 screenPosition);

  void OnPointerClick(PointerEvent& event) override { OnClick(event.ScreenPosition()); }

 protected:
  void Awake() override;

 private:
  Ref<Label> text;
};
