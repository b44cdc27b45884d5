#pragma once

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Font.h"

/// Laying text out in a box: wrapping, alignment, automatic sizing, outlines and rich text.
///
/// Everything is measured in the caller's units, y-down from the top left of the box. One unit is `scale` pixels on
/// screen: glyphs are drawn at that real size and placed on whole pixels, so text stays crisp at any window size.
/// Nothing here needs a graphics context.

/// No limit on the width or height of a box.
inline constexpr float Unbounded = std::numeric_limits<float>::infinity();

enum class TextAlign { Left, Center, Right };
enum class TextAnchor { Top, Middle, Bottom };

/// What happens to lines that do not fit the height of the box.
enum class TextOverflow {
  /// They are shown beyond it; clipping them is the renderer's business.
  Visible,
  /// They are dropped.
  Truncate,
  /// They are dropped, and the last line left ends in an ellipsis.
  Ellipsis,
};

/// How a label looks. Markup in the text overrides it for a stretch.
struct TextStyle {
  std::string family{Fonts::Default};
  FontWeight weight = FontWeight::Regular;
  /// The font size in units: the em, not the height of a capital.
  float size = 24;
  Color color;
  TextAlign align = TextAlign::Left;
  TextAnchor anchor = TextAnchor::Top;
  /// Multiplies the distance between baselines.
  float lineSpacing = 1;
  /// Added to each blank, in hundredths of the em; a negative value draws the words closer.
  float wordSpacing = 0;
  /// Off: a line ends only at a line feed.
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Visible;
  /// Reads markup; off shows every character as written.
  bool rich = true;
  /// On: the size is the largest between `minSize` and `maxSize` (in steps of a screen pixel) at which the text fits
  /// the box without breaking a word. When none fits it is `minSize`.
  bool autoSize = false;
  float minSize = 16;
  float maxSize = 72;
  /// A stroke this many units wide around each letter, drawn under them all; 0 for none.
  float outlineWidth = 0;
  Color outlineColor = Color::Black;

  bool operator==(const TextStyle&) const = default;
};

/// A part of an atlas texture drawn over four corners.
struct GlyphQuad {
  /// Top left, top right, bottom right, bottom left. Slanted text makes a parallelogram.
  std::array<Vec2, 4> corners;
  TexturePtr texture;
  /// The glyph's part of the texture in its pixels, y-down, which stays right as the atlas page grows.
  Rect texels;
  /// Multiplies the texture: the text's colour, or white for emoji.
  Color color;
  /// The code point it draws, as an index into the visible text (the text without markup); an ellipsis that ends a
  /// cut line takes the index after that line's last.
  size_t letter = 0;

  /// `texels` in 0..1 of the texture at its size now.
  Rect Uv() const {
    const Vec2 size(texture->Pixels().Width(), texture->Pixels().Height());
    return {texels.x / size.x, texels.y / size.y, texels.width / size.x, texels.height / size.y};
  }
};

/// One laid-out line.
struct TextLine {
  /// Where the line's visible text begins and ends across, and its top and baseline.
  float left = 0, width = 0, top = 0, baseline = 0, height = 0;
  /// The code points of the line, as indices into the visible text (the text without markup).
  size_t first = 0, end = 0;
};

/// The rectangles that a link covers, one per line it spans.
struct TextLink {
  std::string id;
  std::vector<Rect> rects;
};

/// The result of laying a text out.
struct TextLayout {
  /// Outlines first, then the letters, in the order they are drawn.
  std::vector<GlyphQuad> quads;
  std::vector<TextLine> lines;
  std::vector<TextLink> links;
  /// The font size used, which automatic sizing may have chosen.
  float size = 0;
  /// The size of the text: its widest line, and the height of the lines shown.
  Vec2 extent{0, 0};
  /// True when some text did not fit: a line was dropped, or a line is wider than the box.
  bool overflowed = false;

  /// The id of the link under `point`, if any.
  std::optional<std::string> LinkAt(Vec2 point) const;
};

/// Lays `text` out in a box of `box` units (either may be `Unbounded`), with `scale` pixels to the unit.
TextLayout LayoutText(std::string_view text, const TextStyle& style, Vec2 box, float scale = 1);

/// The size the text takes in a box `width` units wide, at `style.size` even when sized automatically, without drawing
/// anything. With an `Unbounded` width it is the width that the text would like: each line as long as its line feeds
/// let it be.
Vec2 MeasureText(std::string_view text, const TextStyle& style, float width = Unbounded, float scale = 1);

/// The width of the text's longest word, at the smallest size it may take (`SmallestSize` when sized automatically): a
/// box narrower than that breaks a word.
float WidestWord(std::string_view text, const TextStyle& style, float scale = 1);

/// The least size a text sized automatically takes with `scale` pixels to the unit: `minSize` in whole pixels, rounded
/// up so that it never falls under its floor. What a box must hold for the text to shrink into it is measured at this.
float SmallestSize(const TextStyle& style, float scale = 1);
