#include "engine/art/Glyph.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fmt/format.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/art/Outline.h"
#include "engine/core/Paths.h"
#include "engine/text/FontFile.h"

namespace {

constexpr char32_t VARIATION_SELECTOR = 0xFE0F;

/// The one character that `text` holds, or none when it holds no character, more than one, or broken UTF-8.
std::optional<char32_t> SingleCharacter(std::string_view text) {
  std::u32string characters;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if (c != VARIATION_SELECTOR) characters += c;
    i += length;
  }
  if (characters.size() != 1) return std::nullopt;
  return characters.front();
}

/// A premultiplied channel `c` at alpha `a` as a straight one: `UnpremultiplyTable()[a][c]`. A picture has some ten
/// thousand pixels, and a division for each channel of each was half the cost of drawing one.
const std::array<std::array<uint8_t, 256>, 256>& UnpremultiplyTable() {
  static const auto table = [] {
    auto values = std::make_unique<std::array<std::array<uint8_t, 256>, 256>>();
    for (int a = 0; a < 256; ++a) {
      for (int c = 0; c < 256; ++c) (*values)[a][c] = static_cast<uint8_t>(a ? std::min(255, c * 255 / a) : 0);
    }
    return values;
  }();
  return *table;
}

}  // namespace

struct EmojiFont::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  FT_UInt Index(std::string_view emoji) const {
    const auto character = SingleCharacter(emoji);
    return character ? FT_Get_Char_Index(face, *character) : 0;
  }
};

EmojiFont::EmojiFont(const std::filesystem::path& file) : face(std::make_unique<Face>()) {
  if (FT_Init_FreeType(&face->library) || OpenFontFile(face->library, file, &face->face)) {
    throw std::runtime_error("cannot open the emoji font " + file.filename().string());
  }
  // Colour emoji fonts keep their pictures as bitmaps of one or a few fixed sizes; the first is the one there is.
  const bool selected = face->face->num_fixed_sizes > 0 ? FT_Select_Size(face->face, 0) == 0
                                                        : FT_Set_Pixel_Sizes(face->face, 0, 128) == 0;
  if (!selected) throw std::runtime_error("the emoji font " + file.filename().string() + " has no usable size");
}

EmojiFont::~EmojiFont() = default;

const EmojiFont& EmojiFont::Shipped() {
  static const EmojiFont font(Paths::Asset("fonts/NotoColorEmoji.ttf"));
  return font;
}

bool EmojiFont::Has(std::string_view emoji) const { return face->Index(emoji) != 0; }

Bitmap EmojiFont::Render(std::string_view emoji) const {
  const FT_UInt index = face->Index(emoji);
  if (index == 0) throw std::invalid_argument(fmt::format("the emoji font has no \"{}\"", emoji));
  FT_GlyphSlot slot = face->face->glyph;
  if (FT_Load_Glyph(face->face, index, FT_LOAD_COLOR) || FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) {
    throw std::invalid_argument(fmt::format("the emoji font cannot draw \"{}\"", emoji));
  }
  const FT_Bitmap& source = slot->bitmap;
  Bitmap picture(static_cast<int>(source.width), static_cast<int>(source.rows));
  for (int y = 0; y < picture.Height(); ++y) {
    const unsigned char* row = source.buffer + static_cast<ptrdiff_t>(y) * source.pitch;
    if (source.pixel_mode == FT_PIXEL_MODE_BGRA) {
      for (int x = 0; x < picture.Width(); ++x) {
        // Premultiplied blue, green, red, alpha.
        const unsigned char* p = row + 4 * x;
        const uint8_t* straight = UnpremultiplyTable()[p[3]].data();
        picture.At(x, y) = {straight[p[2]], straight[p[1]], straight[p[0]], p[3]};
      }
    } else if (source.pixel_mode == FT_PIXEL_MODE_GRAY) {
      for (int x = 0; x < picture.Width(); ++x) picture.At(x, y) = {255, 255, 255, row[x]};
    }
  }
  return picture;
}

namespace {

/// Shrinks `picture` to fit a `size` square by averaging, then cuts its alpha hard at one half.
Bitmap Fitted(const Bitmap& picture, int size) {
  const float scale = static_cast<float>(size) / std::max(picture.Width(), picture.Height());
  const int width = std::max(1, ToInt(RoundAway(picture.Width() * scale)));
  const int height = std::max(1, ToInt(RoundAway(picture.Height() * scale)));
  constexpr int SAMPLES = 6;  // per side of each output pixel
  // Where each sample falls depends on its row or its column alone, so both are worked out once.
  const auto sampled = [scale](int count, int limit) {
    std::vector<int> at(static_cast<size_t>(count) * SAMPLES);
    for (int v = 0; v < count; ++v) {
      for (int k = 0; k < SAMPLES; ++k) {
        at[static_cast<size_t>(v) * SAMPLES + k] = std::min(limit - 1, ToInt((v + (k + 0.5f) / SAMPLES) / scale));
      }
    }
    return at;
  };
  const std::vector<int> columns = sampled(width, picture.Width()), rows = sampled(height, picture.Height());
  Bitmap result(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Color sum{0, 0, 0, 0};
      for (int j = 0; j < SAMPLES; ++j) {
        const int sy = rows[static_cast<size_t>(y) * SAMPLES + j];
        for (int i = 0; i < SAMPLES; ++i) {
          const Color c = Color::FromPixel(picture.At(columns[static_cast<size_t>(x) * SAMPLES + i], sy));
          sum = sum + Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        }
      }
      const float alpha = sum.a / (SAMPLES * SAMPLES);
      if (alpha >= 0.5f) result.At(x, y) = Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1}.ToPixel();
    }
  }
  return result;
}

float Luminance(Pixel p) { return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b; }

/// Repaints the drawn pixels in `ramp`, the glyph's darkest part in the darkest shade and its lightest in the lightest.
void Tint(Bitmap& picture, const Ramp& ramp) {
  float darkest = 255, lightest = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (!IsFilled(picture.At(x, y))) continue;
      darkest = std::min(darkest, Luminance(picture.At(x, y)));
      lightest = std::max(lightest, Luminance(picture.At(x, y)));
    }
  }
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      Pixel& p = picture.At(x, y);
      if (!IsFilled(p)) continue;
      const float t = InverseLerp(darkest, lightest, Luminance(p));
      p = ramp[ToInt(RoundAway(t * (Ramp::SIZE - 1)))];
    }
  }
}

Bitmap DrawOne(const EmojiFont& font, std::string_view emoji, int size, const std::optional<Ramp>& tint) {
  Bitmap picture = Fitted(font.Render(emoji), size);
  if (tint) Tint(picture, *tint);
  return picture;
}

}  // namespace

Bitmap DrawGlyph(const GlyphRecipe& recipe, const EmojiFont& font) {
  const Bitmap main = DrawOne(font, recipe.emoji, recipe.size, recipe.tint);
  Bitmap picture(recipe.size, recipe.size);
  picture.Paste(main, (recipe.size - main.Width()) / 2, (recipe.size - main.Height()) / 2);
  if (recipe.badge) {
    const Bitmap badge = Outlined(DrawOne(font, recipe.badge->emoji, recipe.badge->size, recipe.badge->tint));
    const int x = recipe.size - badge.Width() + 1, y = recipe.size - badge.Height() + 1;
    for (int j = 0; j < badge.Height(); ++j) {
      for (int i = 0; i < badge.Width(); ++i) {
        if (IsFilled(badge.At(i, j)) && picture.Contains(x + i, y + j)) picture.At(x + i, y + j) = badge.At(i, j);
      }
    }
  }
  return picture;
}
