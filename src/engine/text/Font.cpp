/*
 * Reads fonts through FreeType and provides two things: metrics in em, which do not depend on a
 * pixel size, and glyph pictures placed in one atlas. Metrics are looked up on the face and then
 * remembered by the font. Raster remembers glyphs by pixel size and outline, and on a miss draws
 * with Render and adds the picture to the shared atlas. The registry at the end opens a font file
 * at the first Get for its family and weight.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_ADVANCES_H

#include <stdexcept>

#include "engine/core/Paths.h"
#include "engine/text/FontFile.h"
#include "engine/text/SharedGlyphAtlas.h"

namespace {

// Made on the first call and kept from then on. A failed start throws and leaves the static unset,
// so the next call tries again.
FT_Library Library() {
  static const FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made)) throw std::runtime_error("cannot start the font rasteriser");
    return made;
  }();
  return library;
}

// A glyph's coverage as white pixels whose alpha is the coverage.
Bitmap FromCoverage(const FT_Bitmap& coverage) {
  Bitmap picture(static_cast<int>(coverage.width), static_cast<int>(coverage.rows));
  for (int y = 0; y < picture.Height(); ++y) {
    const unsigned char* row = coverage.buffer + static_cast<ptrdiff_t>(y) * coverage.pitch;
    for (int x = 0; x < picture.Width(); ++x) picture.At(x, y) = {255, 255, 255, row[x]};
  }
  return picture;
}

// Shrinks a premultiplied BGRA picture by `scale` with a box filter, so that a large colour strike reads well at text
// size, and returns it with straight alpha.
Bitmap ScaleColor(const FT_Bitmap& source, float scale) {
  const int width = std::max(1, ToInt(std::ceil(source.width * scale)));
  const int height = std::max(1, ToInt(std::ceil(source.rows * scale)));
  // The source pixels, from first up to but not including the end, that one target pixel averages.
  // At scale 0.25 a side of 10 gives 3 targets, and the last covers 8 to 10, not 12. The lower
  // bound of first + 1 keeps one pixel in the range when a picture is enlarged.
  const auto span = [scale](int target, int limit) {
    const int first = std::min(ToInt(target / scale), limit - 1);
    return std::pair(first, std::clamp(ToInt((target + 1) / scale), first + 1, limit));
  };
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    const auto [top, bottom] = span(y, static_cast<int>(source.rows));
    for (int x = 0; x < width; ++x) {
      const auto [left, right] = span(x, static_cast<int>(source.width));
      float sum[4] = {};
      for (int sy = top; sy < bottom; ++sy) {
        const unsigned char* row = source.buffer + static_cast<ptrdiff_t>(sy) * source.pitch;
        for (int sx = left; sx < right; ++sx) {
          for (int c = 0; c < 4; ++c) sum[c] += row[sx * 4 + c];
        }
      }
      const float count = static_cast<float>((bottom - top) * (right - left));
      const float alpha = sum[3] / count;
      // Undoes the premultiplying: an average of 64 under an alpha of 128 becomes 64 * 255 / 128 +
      // 0.5 = 128. A fully transparent pixel has no colour to recover and would divide by 0.
      const auto straight = [&](float premultiplied) {
        return alpha > 0 ? Saturate<uint8_t>(premultiplied / count * 255 / alpha + 0.5f) : uint8_t(0);
      };
      picture.At(x, y) = {straight(sum[2]), straight(sum[1]), straight(sum[0]), Saturate<uint8_t>(alpha + 0.5f)};
    }
  }
  return picture;
}

}  // namespace

struct Font::Face {
  explicit Face(const std::filesystem::path& file) {
    if (OpenFontFile(Library(), file, &face)) throw std::runtime_error("cannot read the font " + file.string());
    if (!FT_IS_SCALABLE(face)) SelectLargestStrike();
  }
  ~Face() {
    if (stroker) FT_Stroker_Done(stroker);
    FT_Done_Face(face);
  }

  bool Scalable() const { return FT_IS_SCALABLE(face); }
  float Em() const { return static_cast<float>(face->units_per_EM); }

  // Colour fonts come as fixed strikes; the largest one shrinks best to any text size.
  void SelectLargestStrike() {
    if (face->num_fixed_sizes == 0) throw std::runtime_error("a font with neither outlines nor bitmaps");
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
      if (face->available_sizes[i].y_ppem > face->available_sizes[best].y_ppem) best = i;
    }
    FT_Select_Size(face, best);
    // y_ppem counts 64ths of a pixel: 6976 is 109 pixels.
    strikePixels = static_cast<float>(face->available_sizes[best].y_ppem) / 64;
  }

  void SetPixelSize(int pixels) {
    if (pixels == pixelSize) return;
    if (FT_Set_Pixel_Sizes(face, 0, pixels)) throw std::runtime_error("cannot set the font size");
    pixelSize = pixels;
  }

  FT_Stroker Stroker() {
    if (!stroker && FT_Stroker_New(Library(), &stroker)) throw std::runtime_error("cannot outline glyphs");
    return stroker;
  }

  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  int pixelSize = 0;
  float strikePixels = 0;
};

// Reading the face here relies on face being declared before kerns in the class, since members are
// initialised in that order.
Font::Font(const std::filesystem::path& file) : face(std::make_unique<Face>(file)), kerns(FT_HAS_KERNING(face->face)) {}

void Font::LearnAscii(unsigned char code) const {
  asciiGlyphs[code] = GlyphIndex(code);
  asciiAdvances[code] = Advance(asciiGlyphs[code]);
  asciiKnown.set(code);
}

Font::~Font() = default;

// Index 0 is itself an answer, for a code that the font lacks, so a separate bit tells a known 0
// from a code not yet asked for.
uint32_t Font::GlyphIndex(char32_t code) const {
  if (code < CACHED_CODES) {
    if (!commonGlyphsKnown.test(code)) {
      commonGlyphs[code] = FT_Get_Char_Index(face->face, code);
      commonGlyphsKnown.set(code);
    }
    return commonGlyphs[code];
  }
  if (const auto found = otherGlyphs.find(code); found != otherGlyphs.end()) return found->second;
  return otherGlyphs[code] = FT_Get_Char_Index(face->face, code);
}

// Outline fonts give font units: 500 at 1000 units to the em is 0.5. Strike fonts give 64ths of a
// pixel, divided by the strike's size. A glyph that fails to load counts as 0 wide, and that 0 is
// remembered too.
float Font::Advance(uint32_t glyph) const {
  if (glyph < CACHED_ADVANCES && commonAdvancesKnown.test(glyph)) return commonAdvances[glyph];
  if (auto found = advances.find(glyph); found != advances.end()) return found->second;
  float advance = 0;
  if (face->Scalable()) {
    FT_Fixed units = 0;
    if (!FT_Get_Advance(face->face, glyph, FT_LOAD_NO_SCALE, &units)) advance = static_cast<float>(units) / face->Em();
  } else if (!FT_Load_Glyph(face->face, glyph, FT_LOAD_COLOR)) {
    advance = static_cast<float>(face->face->glyph->advance.x) / 64 / face->strikePixels;
  }
  if (glyph < CACHED_ADVANCES) {
    commonAdvances[glyph] = advance;
    commonAdvancesKnown.set(glyph);
    return advance;
  }
  return advances[glyph] = advance;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
  FT_Vector kerning{};
  if (!FT_HAS_KERNING(face->face) || FT_Get_Kerning(face->face, left, right, FT_KERNING_UNSCALED, &kerning)) return 0;
  return static_cast<float>(kerning.x) / face->Em();
}

// Outline fonts are read in the face's own units and not from the size metrics, which change with
// the last pixel size set. A strike font keeps the one size selected when it was opened.
float Font::Ascent() const {
  if (!face->Scalable()) return static_cast<float>(face->face->size->metrics.ascender) / 64 / face->strikePixels;
  return face->face->ascender / face->Em();
}

// FreeType counts upwards, so a descender below the baseline is negative: -200 of 1000 units
// becomes 0.2.
float Font::Descent() const {
  if (!face->Scalable()) return static_cast<float>(-face->face->size->metrics.descender) / 64 / face->strikePixels;
  return -face->face->descender / face->Em();
}

float Font::LineHeight() const {
  if (!face->Scalable()) return static_cast<float>(face->face->size->metrics.height) / 64 / face->strikePixels;
  return face->face->height / face->Em();
}

// The returned reference stays valid while more glyphs are added, since neither map moves its
// elements.
const Glyph& Font::Raster(uint32_t glyph, int pixelSize, int outline) {
  // Dropped before the key is built, so a colour glyph asked for with and without an outline is
  // one entry.
  if (!face->Scalable()) outline = 0;
  Cache& cache = caches.try_emplace(pixelSize).first->second;
  const uint64_t key = glyph | static_cast<uint64_t>(outline) << 32;
  if (auto found = cache.glyphs.find(key); found != cache.glyphs.end()) return found->second;
  Glyph made{.colored = !face->Scalable()};
  const Bitmap picture = Render(glyph, pixelSize, outline, made.offset);
  if (picture.Width() > 0 && picture.Height() > 0) {
    const GlyphAtlas::Place place = SharedGlyphAtlas::Get().Add(picture);
    made.visible = true;
    made.page = place.page;
    made.area = place.area;
  }
  // A glyph without a picture, be it blank or failed, is kept as invisible and not rendered again.
  // When the atlas throws, no glyph is stored.
  return cache.glyphs[key] = made;
}

const TexturePtr& Font::Page(int page) { return SharedGlyphAtlas::Get().Page(page); }

Bitmap Font::Render(uint32_t glyph, int pixelSize, int outline, Vec2i& offset) {
  FT_Face ft = face->face;
  if (!face->Scalable()) {
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_COLOR) || ft->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return {};
    const float scale = static_cast<float>(pixelSize) / face->strikePixels;
    // bitmap_top is measured upwards and the offset downwards, hence the minus. With a strike of
    // 128 pixels drawn at 32, a left of 8 and a top of 100 become 2 and -25.
    offset = {ToInt(RoundAway(ft->glyph->bitmap_left * scale)), -ToInt(RoundAway(ft->glyph->bitmap_top * scale))};
    return ScaleColor(ft->glyph->bitmap, scale);
  }
  face->SetPixelSize(pixelSize);
  // Light hinting snaps only vertically, so the unhinted advances that layout measures with still hold.
  if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)) return {};
  if (outline == 0) {
    if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL)) return {};
    offset = {ft->glyph->bitmap_left, -ft->glyph->bitmap_top};
    return FromCoverage(ft->glyph->bitmap);
  }
  FT_Glyph shape = nullptr;
  if (FT_Get_Glyph(ft->glyph, &shape)) return {};
  // The radius is in 64ths of a pixel: an outline of 3 passes 192.
  FT_Stroker_Set(face->Stroker(), outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  Bitmap picture;
  // Takes the outside border alone, which fills to a widened glyph and not a ring. Each call frees
  // the old shape only when it succeeds in replacing it, so the single FT_Done_Glyph below fits
  // both outcomes.
  if (!FT_Glyph_StrokeBorder(&shape, face->Stroker(), false, true) &&
      !FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true)) {
    const auto* drawn = reinterpret_cast<FT_BitmapGlyph>(shape);
    offset = {drawn->left, -drawn->top};
    picture = FromCoverage(drawn->bitmap);
  }
  FT_Done_Glyph(shape);
  return picture;
}

namespace {

struct Entry {
  std::filesystem::path file;
  std::unique_ptr<Font> font;
};

using Registry = std::map<std::pair<std::string, FontWeight>, Entry>;

Registry& Known() {
  static Registry fonts = [] {
    Registry game;
    game[{std::string(Fonts::Default), FontWeight::Regular}].file = Paths::Asset("fonts/LeagueSpartan-Medium.otf");
    game[{std::string(Fonts::Default), FontWeight::Bold}].file = Paths::Asset("fonts/LeagueSpartan-Bold.otf");
    return game;
  }();
  return fonts;
}

}  // namespace

namespace {

uint64_t registrations = 0;

}  // namespace

// Replacing an entry destroys its font, so a reference got earlier for the same family and weight
// ends here. Raising the count makes Get look up its remembered font again.
void Fonts::Register(std::string_view family, FontWeight weight, std::filesystem::path file) {
  Known()[{std::string(family), weight}] = {std::move(file), nullptr};
  ++registrations;
}

uint64_t Fonts::Registrations() { return registrations; }

Font& Fonts::Get(std::string_view family, FontWeight weight) {
  // Every text measured asks for its font, and most ask for the one the last asked for.
  struct Last {
    std::string family;
    FontWeight weight{};
    uint64_t registrations = 0;
    Font* font = nullptr;
  };
  thread_local Last last;
  if (last.font && last.registrations == registrations && last.weight == weight && last.family == family)
    return *last.font;
  auto found = Known().find({std::string(family), weight});
  if (found == Known().end()) throw std::out_of_range("no font " + std::string(family));
  Entry& entry = found->second;
  // When the file cannot be opened, the throw leaves this empty and the last lookup unchanged, so
  // the next Get tries again.
  if (!entry.font) entry.font = std::make_unique<Font>(entry.file);
  last = {std::string(family), weight, registrations, entry.font.get()};
  return *entry.font;
}

Font& Fonts::Fallback() {
  static Font emoji(Paths::Asset("fonts/NotoColorEmoji.ttf"));
  return emoji;
}

GlyphAtlas& SharedGlyphAtlas::Get() {
  // Large enough from the start for the texts of a few screens, so that it seldom grows: each growth has every
  // graphic that shows it build its quads again.
  static GlyphAtlas atlas(512, 2048);
  return atlas;
}

// Takes new room in the atlas at every call, even for a picture added before.
SpritePtr SharedGlyphAtlas::Add(const Bitmap& picture) {
  const GlyphAtlas::Place place = Get().Add(picture);
  return std::make_shared<const Sprite>(Sprite{Get().Page(place.page), place.area});
}
