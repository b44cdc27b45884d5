#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/art/Ramp.h"
#include "engine/core/Bitmap.h"

/// The pictures of a colour emoji font, at the size the font stores them.
class EmojiFont {
 public:
  /// Throws when the file cannot be read as a colour font.
  explicit EmojiFont(const std::filesystem::path& file);
  ~EmojiFont();

  /// The font the game ships with, opened on first use.
  static const EmojiFont& Shipped();

  /// Whether the font has a picture for `emoji`, one character written in UTF-8 (a trailing variation selector is
  /// allowed).
  bool Has(std::string_view emoji) const;
  /// The picture, with straight alpha. Throws std::invalid_argument when the font has none.
  Bitmap Render(std::string_view emoji) const;

 private:
  struct Face;
  std::unique_ptr<Face> face;
};

/// A second, smaller emoji in the bottom right corner of a glyph, outlined so that it stands off the first.
struct GlyphBadge {
  std::string emoji;
  int size = 14;
  std::optional<Ramp> tint;
};

/// A colour emoji made into a small sprite: fitted into a `size` square, its soft edge cut hard, and optionally
/// recoloured into a ramp, lightest parts to lightest shade.
struct GlyphRecipe {
  std::string emoji;
  int size = 30;
  std::optional<Ramp> tint;
  std::optional<GlyphBadge> badge;
};

/// Without outline. Throws std::invalid_argument when the font lacks an emoji.
Bitmap DrawGlyph(const GlyphRecipe& recipe, const EmojiFont& font = EmojiFont::Shipped());
