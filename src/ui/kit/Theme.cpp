#include "ui/kit/Theme.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/Clip.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/core/Math.h"
#include "engine/text/SharedGlyphAtlas.h"
#include "ui/kit/Words.h"

namespace {

constexpr std::array<uint32_t, 11> TONES = {
    0x14121f,  // ink
    0x232038,  // panel
    0x322e4f,  // card
    0x4a4572,  // edge
    0xf6f1e4,  // text
    0xbcb6da,  // muted
    0xffc83d,  // picks
    0x3fb96b,  // go
    0xc58fff,  // runic
    0xff8077,  // warning
    0x4db8ff,  // energy
};

struct RoleLook {
  float size;
  FontWeight weight;
};

constexpr RoleLook LookOf(TextRole role) {
  switch (role) {
    case TextRole::Title:
      return {32, FontWeight::Bold};
    case TextRole::Heading:
      return {22, FontWeight::Bold};
    case TextRole::Body:
      return {20, FontWeight::Regular};
    case TextRole::Caption:
      return {18, FontWeight::Regular};
    case TextRole::Number:
      return {22, FontWeight::Bold};
    case TextRole::Hero:
      return {38, FontWeight::Bold};
  }
  return {Theme::SmallestText, FontWeight::Regular};
}

// The frames are drawn at twice the size they are shown at and sliced with half their border, so corners stay
// smooth on large screens.
constexpr int SUPERSAMPLE = 2;
constexpr int RADIUS = static_cast<int>(Theme::Corner) * SUPERSAMPLE;
constexpr int LIP = static_cast<int>(Theme::Lip) * SUPERSAMPLE;
constexpr int SIDE = RADIUS * 2 + 4;

/// Coverage of a pixel by a rounded rectangle of `width` x `height` pixels, sampled 4x4 for soft edges.
float RoundedCoverage(int x, int y, int width, int height, float radius) {
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      const float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
      const float cx = std::clamp(px, radius, width - radius), cy = std::clamp(py, radius, height - radius);
      const float dx = px - cx, dy = py - cy;
      if (dx * dx + dy * dy <= radius * radius) ++inside;
    }
  }
  return inside / 16.0f;
}

Pixel Grey(float level, float alpha) {
  const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); };
  return {byte(level), byte(level), byte(level), byte(alpha)};
}

Bitmap DrawRounded(bool lip) {
  const int height = SIDE + (lip ? LIP : 0);
  Bitmap pixels(SIDE, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < SIDE; ++x) {
      const float coverage = RoundedCoverage(x, y, SIDE, height, RADIUS);
      // The lip is the bottom band of a taller shape, showing below a face of the usual shape.
      const bool onFace = !lip || RoundedCoverage(x, y, SIDE, SIDE, RADIUS) > 0.5f;
      pixels.At(x, y) = Grey(onFace ? 1.0f : 0.62f, coverage);
    }
  }
  return pixels;
}

Bitmap DrawRing() {
  Bitmap pixels(SIDE, SIDE);
  constexpr float WIDTH = 3 * SUPERSAMPLE;
  for (int y = 0; y < SIDE; ++y) {
    for (int x = 0; x < SIDE; ++x) {
      const float outer = RoundedCoverage(x, y, SIDE, SIDE, RADIUS);
      const float inner =
          RoundedCoverage(static_cast<int>(x - WIDTH), static_cast<int>(y - WIDTH), static_cast<int>(SIDE - 2 * WIDTH),
                          static_cast<int>(SIDE - 2 * WIDTH), RADIUS - WIDTH);
      pixels.At(x, y) = Grey(1, std::max(0.0f, outer - inner));
    }
  }
  return pixels;
}

Bitmap DrawDisc() {
  // A clear pixel all round: stretched with smooth sampling, an edge pixel that the circle touches would be drawn
  // as a long flat band, and a large disc would come out with four straight sides.
  constexpr int SIZE = 24 * SUPERSAMPLE, MARGIN = 1, SIDE_WITH_MARGIN = SIZE + 2 * MARGIN;
  Bitmap pixels(SIDE_WITH_MARGIN, SIDE_WITH_MARGIN);
  for (int y = 0; y < SIDE_WITH_MARGIN; ++y) {
    for (int x = 0; x < SIDE_WITH_MARGIN; ++x) {
      pixels.At(x, y) = Grey(1, RoundedCoverage(x - MARGIN, y - MARGIN, SIZE, SIZE, SIZE / 2.0f));
    }
  }
  return pixels;
}

/// The frames join the texts' atlas, so that the panels, buttons and rings of a screen draw with its texts. Each goes
/// in inside a copy of its own edge pixels: sampled smoothly at its edge, a frame then reads what it would read from a
/// texture of its own clamped there, and never its neighbour.
SpritePtr Place(const Bitmap& picture) {
  Bitmap bordered(picture.Width() + 2, picture.Height() + 2);
  for (int y = -1; y <= picture.Height(); ++y) {
    for (int x = -1; x <= picture.Width(); ++x) {
      bordered.At(x + 1, y + 1) =
          picture.At(std::clamp(x, 0, picture.Width() - 1), std::clamp(y, 0, picture.Height() - 1));
    }
  }
  const SpritePtr placed = SharedGlyphAtlas::Add(bordered);
  const PixelRect& area = placed->area;
  return std::make_shared<const Sprite>(
      Sprite{placed->texture, {area.x + 1, area.y + 1, picture.Width(), picture.Height()}});
}

}  // namespace

Color Theme::Of(Tone tone) { return Color::Hex(TONES.at(static_cast<size_t>(tone))); }

Color Theme::Shade(Tone tone, float amount) {
  const Color color = Of(tone);
  return {color.r * (1 - amount), color.g * (1 - amount), color.b * (1 - amount), 1};
}

float Theme::Contrast(Color a, Color b) {
  // Relative luminance of the screen's colours, each channel taken out of its gamma first.
  const auto luminance = [](Color c) {
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
  };
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Theme::ReadableOn(Color color, Tone background) {
  const Color face = Of(background), light = Of(Tone::Text);
  Color mixed = color;
  for (int step = 1; step <= 20 && Contrast(mixed, face) < LeastTextContrast; ++step) {
    const float share = step / 20.0f;
    mixed = {color.r + (light.r - color.r) * share, color.g + (light.g - color.g) * share,
             color.b + (light.b - color.b) * share, color.a};
  }
  return mixed;
}

Color Theme::Unaffordable(Tone face) { return ReadableOn(Of(Tone::Warning), face); }

Color Theme::Dimmed(Tone text, Tone background) {
  const Color full = Of(text), face = Of(background);
  Color dimmed = full;
  for (int step = 1; step <= 20; ++step) {
    const float share = step / 20.0f;
    const Color mixed{full.r + (face.r - full.r) * share, full.g + (face.g - full.g) * share,
                      full.b + (face.b - full.b) * share, full.a};
    if (Contrast(mixed, face) < LeastTextContrast) break;
    dimmed = mixed;
  }
  return dimmed;
}

float Theme::FadedContrast(Color text, std::initializer_list<Color> layers, Color backdrop, float alpha) {
  const auto over = [alpha](Color under, Color color) {
    return Color{under.r + (color.r - under.r) * alpha, under.g + (color.g - under.g) * alpha,
                 under.b + (color.b - under.b) * alpha, 1};
  };
  Color shown = backdrop.WithAlpha(1);
  for (const Color layer : layers) shown = over(shown, layer);
  return Contrast(over(shown, text), shown);
}

Tone Theme::TextOn(Tone background) {
  const Color face = Of(background);
  return Contrast(Of(Tone::Ink), face) > Contrast(Of(Tone::Text), face) ? Tone::Ink : Tone::Text;
}

TextStyle Theme::Text(TextRole role, Tone tone) {
  const RoleLook look = LookOf(role);
  TextStyle style;
  style.size = std::max(look.size, SmallestText);
  style.weight = look.weight;
  style.color = Of(tone);
  style.align = TextAlign::Center;
  style.anchor = TextAnchor::Middle;
  style.minSize = SmallestText;
  return style;
}

TextStyle Theme::OnWorld(TextRole role, Tone tone) {
  TextStyle style = Text(role, tone);
  style.outlineWidth = 2;
  style.outlineColor = Of(Tone::Ink);
  return style;
}

TextStyle Theme::Message(bool large) {
  TextStyle style = OnWorld(large ? TextRole::Title : TextRole::Heading);
  style.align = TextAlign::Center;
  return style;
}

Color Theme::MessageBackdrop() { return Of(Tone::Ink).WithAlpha(0.82f); }

SpritePtr Theme::Rounded() {
  static const SpritePtr sprite = Place(DrawRounded(false));
  return sprite;
}

SpritePtr Theme::RoundedWithLip() {
  static const SpritePtr sprite = Place(DrawRounded(true));
  return sprite;
}

SpritePtr Theme::Ring() {
  static const SpritePtr sprite = Place(DrawRing());
  return sprite;
}

SpritePtr Theme::Disc() {
  static const SpritePtr sprite = Place(DrawDisc());
  return sprite;
}

Vec4 Theme::BorderOf(const SpritePtr& sprite) {
  const float corner = RADIUS + 1;
  if (sprite == RoundedWithLip()) return {corner, corner + LIP, corner, corner};
  if (sprite == Disc()) return Vec4(sprite->Size().x / 2 - 1);
  return Vec4(corner);
}

void Theme::Paint(Image& image, const SpritePtr& sprite, Color color) {
  image.SetSprite(sprite);
  image.SetType(Image::Type::Sliced);
  image.SetBorder(BorderOf(sprite));
  image.SetBorderScale(1.0f / SUPERSAMPLE);
  image.SetColor(color);
}

void Theme::RegisterAnimatedProperties() {
  Clip::RegisterProperty(
      "alpha", [](GameObject& object, float value) { object.GetOrAddComponent<CanvasGroup>().SetAlpha(value); });
  // The opacity of the object's own picture alone, such as a popup's dimmer, leaving its children as they are.
  Clip::RegisterProperty("dimmer", [](GameObject& object, float value) {
    if (auto* image = object.GetComponent<Image>()) image->SetColor(image->GetColor().WithAlpha(value));
  });
}

void kit::Words::ShowOn(Label& label) const {
  if (literal) {
    label.SetText(value);
  } else {
    label.SetTerm(value, parameters);
  }
}
