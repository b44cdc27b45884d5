#pragma once

#include "engine/core/Color.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class Button;
class Image;
class Label;

namespace kit {

/// Keeps a kit button quiet while it takes no taps, so that a button that cannot be pressed never reads as one to
/// press. Once it takes taps again it gets back the colours it had, unless its screen painted it meanwhile.
class ButtonLook : public Component {
 public:
  /// Wires a button built by the kit: its face and its caption.
  void Wire(Button& button, Image& face, Label& caption);

 protected:
  void LateUpdate() override;

 private:
  Ref<Button> button;
  Ref<Image> face;
  Ref<Label> caption;
  bool quiet = false;
  Color faceColor, captionColor;
};

}  // namespace kit
