#pragma once

#include "engine/core/Color.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class GameObject;
class Image;
class PickaxeCreatorArea;

/// One swatch of the creator's recent colours: a colour to pick again, or the button that adds the current colour.
class PreviousColorComponent : public Component {
 public:
  /// Clear while the swatch is empty.
  Color colorSet{0, 0, 0, 0};
  Ref<Image> colorDisplay;
  Ref<GameObject> colorOutline;
  Ref<PickaxeCreatorArea> pickaxeCreatorArea;
  Ref<GameObject> addColorButton;
  Ref<GameObject> previousColorButton;

  /// Shows an opaque colour; any other leaves the swatch empty.
  void SetColor(Color color);
  void SetupEmpty();
  void SetupAddColorMode();
  void SetupSelected(bool selected);

  /// The swatch's tap: its colour goes to the picker, and the picker's changes come back to it.
  void WhenColorSelected();
  /// The add button's tap: the current colour goes into this swatch.
  void WhenNewColorAdd();
};
