#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/text/GlyphAtlas.h"

/// How heavy the letters are. The game's regular text is its family's medium weight.
enum class FontWeight { Regular, Bold };

/// A glyph rasterised at one pixel size and kept in the atlas that all fonts share.
struct Glyph {
  /// False for a glyph without pixels, such as a space.
  bool visible = false;
  /// True when the pixels carry their own colour (emoji); otherwise they are white, with the coverage in alpha.
  bool colored = false;
  int page = 0;
  PixelRect area;
  /// From the pen on the baseline to the picture's top left, in pixels, y-down.
  Vec2i offset;
};

/// One font file, with its glyphs cached by pixel size. Metrics are in em: multiply by the font size.
class Font {
 public:
  /// Throws when the file cannot be read as a font.
  explicit Font(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The glyph that draws `code`, or 0 when this font has none.
  uint32_t GlyphIndex(char32_t code) const;
  /// How far the pen moves after the glyph.
  float Advance(uint32_t glyph) const;
  /// The adjustment between two neighbouring glyphs, usually negative or 0.
  float Kerning(uint32_t left, uint32_t right) const;
  /// False when `Kerning` is 0 for every pair.
  bool HasKerning() const { return kerns; }
  /// The glyph of a character below 128 and its advance, as `GlyphIndex` and `Advance` give them: measuring a short
  /// plain text asks this for each of its letters, many times a frame.
  std::pair<uint32_t, float> AsciiGlyph(unsigned char code) const {
    if (!asciiKnown.test(code)) LearnAscii(code);
    return {asciiGlyphs[code], asciiAdvances[code]};
  }
  /// From the baseline up to the top of the tallest letters, and down (a positive number) to the lowest.
  float Ascent() const;
  float Descent() const;
  /// From one baseline to the next.
  float LineHeight() const;

  /// The glyph drawn at `pixelSize` pixels to the em. With an `outline` above 0 it is the glyph widened by that many
  /// pixels on every side, to be drawn under the plain glyph. Colour glyphs have no outline form.
  const Glyph& Raster(uint32_t glyph, int pixelSize, int outline = 0);
  /// The texture of a page of the glyphs' atlas. Every font at every size places its glyphs in the same atlas, so
  /// that a screen of texts in several sizes, emoji among them, draws from one texture.
  static const TexturePtr& Page(int page);

 private:
  struct Face;
  struct Cache {
    std::unordered_map<uint64_t, Glyph> glyphs;
  };

  Bitmap Render(uint32_t glyph, int pixelSize, int outline, Vec2i& offset);
  void LearnAscii(unsigned char code) const;

  std::unique_ptr<Face> face;
  bool kerns = false;
  static constexpr size_t ASCII = 128;
  mutable std::array<uint32_t, ASCII> asciiGlyphs{};
  mutable std::array<float, ASCII> asciiAdvances{};
  mutable std::bitset<ASCII> asciiKnown;
  /// The glyphs of the first code points, looked up as they are first asked for: every text measured goes through
  /// them, and the font's own table costs far more than an array.
  static constexpr char32_t CACHED_CODES = 256;
  mutable std::array<uint32_t, CACHED_CODES> commonGlyphs{};
  mutable std::bitset<CACHED_CODES> commonGlyphsKnown;
  mutable std::unordered_map<char32_t, uint32_t> otherGlyphs;
  /// The advances of the first glyphs likewise, the rest in a table.
  static constexpr uint32_t CACHED_ADVANCES = 1024;
  mutable std::array<float, CACHED_ADVANCES> commonAdvances{};
  mutable std::bitset<CACHED_ADVANCES> commonAdvancesKnown;
  mutable std::unordered_map<uint32_t, float> advances;
  std::map<int, Cache> caches;
};

/// The fonts of the game, by family and weight, and the font that stands in for a code point a family lacks.
namespace Fonts {

/// The family that the game's text uses unless told otherwise.
inline constexpr std::string_view Default = "League Spartan";

/// Makes `file` the font of `family` at `weight`; it is opened when first needed.
void Register(std::string_view family, FontWeight weight, std::filesystem::path file);
/// Goes up with every `Register`: what was measured before may have been measured in another font.
uint64_t Registrations();
/// Looks in the game's fonts when nothing has been registered. Throws for an unknown family.
Font& Get(std::string_view family, FontWeight weight);
/// The font of emoji and of any code point that a family lacks.
Font& Fallback();

}  // namespace Fonts
