/*
 * Turns presses, drags and typed hex digits into one colour and shows it on the picker's parts.
 * Pointer events go through `Pick`, typed text through `SetCurrentColor`; both end in `Apply`,
 * which stores the colour and its shades, refreshes the parts and then notifies if the colour
 * changed. The shades are held beside the colour because a grey or black cannot give its hue back.
 * The gradient sprites are built on first use and shared between pickers.
 */
#include "engine/canvas/ColorPicker.h"

#include <algorithm>
#include <cctype>

#include "engine/canvas/Controls.h"

namespace {

/// Texels along a gradient; the filter blends between them.
constexpr int SHADES = 64;

SpritePtr Gradient(int width, int height, Pixel (*at)(float t)) {
  Bitmap pixels(width, height);
  const int steps = std::max(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Left to right, or bottom to top for a tall one; bitmap rows go down.
      const int step = width > 1 ? x : height - 1 - y;
      // Samples at the middle of each texel: 64 steps run from 0.5/64, about 0.008, to 63.5/64,
      // about 0.992.
      pixels.At(x, y) = at((static_cast<float>(step) + 0.5f) / static_cast<float>(steps));
    }
  }
  auto texture = std::make_shared<Texture>(std::move(pixels), Texture::Filter::Linear);
  return std::make_shared<Sprite>(Sprite{texture, {0, 0, width, height}});
}

uint8_t Byte(float share) { return static_cast<uint8_t>(std::clamp(share, 0.0f, 1.0f) * 255 + 0.5f); }

/// The shades of `color`, keeping what the colour itself cannot tell from `previous`: black has no hue or saturation,
/// a grey no hue.
Hsv ShadesOf(Color color, Hsv previous) {
  Hsv shades = color.ToHsv();
  if (shades.v <= 0) {
    shades.h = previous.h;
    shades.s = previous.s;
  } else if (shades.s <= 0) {
    shades.h = previous.h;
  }
  return shades;
}

/// Six or eight hex digits, with or without '#': a colour typed out in full.
bool IsWholeHex(std::string_view typed) {
  if (typed.starts_with('#')) typed.remove_prefix(1);
  return (typed.size() == 6 || typed.size() == 8) &&
         std::all_of(typed.begin(), typed.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

std::optional<Color> ParseTyped(const std::string& typed) {
  if (auto color = Color::Parse(typed)) return color;
  return Color::Parse("#" + typed);
}

// Where the pointer lies in `rect` as shares of its size, from its low corner: 50 units into a
// width of 200 is 0.25. Points outside clamp to the nearest edge, and the tiny least size avoids
// dividing by zero.
Vec2 Share(const RectTransform& rect, const PointerEvent& event) {
  const ::Rect area = rect.LocalRect();
  const Vec2 local = ScreenToLocal(rect, event.ScreenPosition());
  return glm::clamp((local - area.Min()) / glm::max(area.Size(), Vec2(1e-6f)), Vec2(0), Vec2(1));
}

bool Inside(const RectTransform& rect, const PointerEvent& event) {
  return rect.LocalRect().Contains(ScreenToLocal(rect, event.ScreenPosition()));
}

}  // namespace

SpritePtr ColorPicker::HueSprite() {
  static const SpritePtr sprite = Gradient(1, SHADES, [](float t) { return Color::FromHsv({t, 1, 1}).ToPixel(); });
  return sprite;
}

SpritePtr ColorPicker::SaturationShade() {
  static const SpritePtr sprite = Gradient(SHADES, 1, [](float t) { return Pixel{255, 255, 255, Byte(1 - t)}; });
  return sprite;
}

SpritePtr ColorPicker::ValueShade() {
  static const SpritePtr sprite = Gradient(1, SHADES, [](float t) { return Pixel{0, 0, 0, Byte(1 - t)}; });
  return sprite;
}

void ColorPicker::SetParts(const Parts& parts) {
  field = parts.field;
  fieldMarker = parts.fieldMarker;
  hueStrip = parts.hueStrip;
  hueMarker = parts.hueMarker;
  swatch = parts.swatch;
  text = parts.text;
  if (text) {
    text->OnChanged += Callback<const std::string&>(*this, &ColorPicker::TextChanged);
    text->OnSubmit += Callback<const std::string&>(*this, &ColorPicker::TextSubmitted);
  }
  // Brings the new parts up to date without raising a notification.
  Show();
}

void ColorPicker::SetCurrentColor(Color next) {
  if (next != color) Apply(next, ShadesOf(next, hsv));
}

void ColorPicker::Apply(Color next, Hsv shades) {
  hsv = shades;
  const bool changed = next != color;
  color = next;
  // Runs even for an unchanged colour: at value 0 every hue is black, yet the hue marker must
  // still move. It comes before `Notify`, so listeners find the parts up to date.
  Show();
  if (changed) Notify();
}

void ColorPicker::Notify() {
  OnColorChanged(color);
  OnHexChanged(color);
}

void ColorPicker::Show() {
  shownText = "#" + color.ToHexRgb();
  if (field) field->SetColor(Color::FromHsv({hsv.h, 1, 1}));
  if (fieldMarker) {
    // Equal anchors pin the marker to one point: saturation 0.25 and value 0.5 put it a quarter
    // across and halfway up.
    fieldMarker->SetAnchors(Vec2(hsv.s, hsv.v), Vec2(hsv.s, hsv.v));
    fieldMarker->SetAnchoredPosition(Vec2(0));
  }
  if (hueMarker) {
    hueMarker->SetAnchors(Vec2(0, hsv.h), Vec2(1, hsv.h));
    hueMarker->SetAnchoredPosition(Vec2(0));
  }
  if (swatch) swatch->SetColor(color);
  // The player's typing is left alone until the field lets go.
  if (text && !text->IsFocused()) text->SetText(shownText);
}

void ColorPicker::Start() {
  Show();
  Notify();
}

void ColorPicker::LateUpdate() {
  // `Show` passes over a focused field, so this catches up once focus is gone, and also replaces
  // typing that was left unfinished.
  if (text && !text->IsFocused() && text->Text() != shownText) text->SetText(shownText);
}

void ColorPicker::Pick(const PointerEvent& event) {
  Hsv shades = hsv;
  if (dragging == Dragging::Field && field) {
    const Vec2 share = Share(field->Rect(), event);
    shades.s = share.x;
    shades.v = share.y;
  } else if (dragging == Dragging::Hue && hueStrip) {
    shades.h = Share(*hueStrip, event).y;
  } else {
    return;
  }
  // The picked shades are handed over as they are; working them out from the colour would, for
  // black or grey, bring back the old hue in place of the new one.
  Apply(Color::FromHsv(shades, color.a), shades);
}

void ColorPicker::OnPointerDown(PointerEvent& event) {
  // The part is chosen once, at the press, so a drag that leaves the square goes on picking from
  // its edge and does not jump to the strip.
  dragging = field && Inside(field->Rect(), event)  ? Dragging::Field
             : hueStrip && Inside(*hueStrip, event) ? Dragging::Hue
                                                    : Dragging::Nothing;
  Pick(event);
}

void ColorPicker::OnPointerUp(PointerEvent&) { dragging = Dragging::Nothing; }

void ColorPicker::OnDrag(PointerEvent& event) { Pick(event); }

void ColorPicker::TextChanged(const std::string& typed) {
  // Shorter forms wait for submission, so typing "#FFF" on the way to "#FFF000" does not change
  // the colour early.
  if (!IsWholeHex(typed)) return;
  if (const auto typedColor = ParseTyped(typed)) SetCurrentColor(*typedColor);
}

void ColorPicker::TextSubmitted(const std::string& typed) {
  if (const auto typedColor = ParseTyped(typed)) SetCurrentColor(*typedColor);
  // Rewrites the field even when the text could not be read, putting the current colour back.
  if (text) text->SetText(shownText);
}
