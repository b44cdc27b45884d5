#pragma once

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Pointer.h"
#include "engine/core/Event.h"

/// Chooses a colour: a square of saturation (across) and value (up) at the current hue, a strip of hues beside it (red
/// at the bottom), and a text field that shows the colour as "#RRGGBB" and takes one typed in any form `Color::Parse`
/// reads. Pressing or dragging on the square or the strip picks; the colour's alpha stays as it was set, unless typed.
///
/// Whatever changes the colour, the player or `SetCurrentColor`, both notifications are raised after it, the picker's
/// first; they are also raised once when the picker starts. Setting the colour it already has raises nothing.
class ColorPicker : public Component, public PressHandler, public DragHandler {
 public:
  /// The picker's notification of the new colour.
  Event<Color> OnColorChanged;
  /// The text's notification of the new colour.
  Event<Color> OnHexChanged;

  Color CurrentColor() const { return color; }
  void SetCurrentColor(Color color);

  /// The square's image, which shows the pure hue under the two shades laid over it (`SaturationShade` and
  /// `ValueShade`); the marker that sits at the picked point; the strip of hues (`HueSprite`) with its marker; and,
  /// if any, the graphic that shows the colour and the field that shows it as text.
  struct Parts {
    Image& field;
    RectTransform& fieldMarker;
    RectTransform& hueStrip;
    RectTransform& hueMarker;
    Graphic* swatch = nullptr;
    InputField* text = nullptr;
  };
  void SetParts(const Parts& parts);

  /// Every hue from the bottom up, for the strip.
  static SpritePtr HueSprite();
  /// White fading out to the right: laid over the hue, less of it is more saturated.
  static SpritePtr SaturationShade();
  /// Black fading out to the top: laid over the rest, less of it is brighter.
  static SpritePtr ValueShade();

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  enum class Dragging { Nothing, Field, Hue };

  void Pick(const PointerEvent& event);
  void TextChanged(const std::string& typed);
  void TextSubmitted(const std::string& typed);
  /// Takes `next` as the colour, showing and telling it when it differs.
  void Apply(Color next, Hsv shades);
  void Show();
  void Notify();

  Color color = Color::White;
  /// Kept apart from the colour, so that the hue survives a pick at no saturation or no value.
  Hsv hsv{0, 0, 1};
  Dragging dragging = Dragging::Nothing;
  std::string shownText;
  Ref<Image> field;
  Ref<RectTransform> fieldMarker;
  Ref<RectTransform> hueStrip;
  Ref<RectTransform> hueMarker;
  Ref<Graphic> swatch;
  Ref<InputField> text;
};
