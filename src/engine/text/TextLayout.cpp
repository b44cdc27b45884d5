#include "engine/text/TextLayout.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/text/LineFit.h"
#include "engine/text/Markup.h"

namespace {

// How far slanted text leans: across per unit up.
constexpr float SLANT = 0.2f;
// Room for rounding when a line is compared with its box.
constexpr float SLACK = 1e-3f;
constexpr char32_t ELLIPSIS = U'\u2026';
// The least distance between the baselines of two lines of a text, in ems. The font's own is too tight for its
// descenders to clear the ascenders of the line below.
constexpr float LEAST_LINE_PITCH = 1.15f;
// Letters are rasterised at most this many pixels tall and stretched beyond: a glyph's picture grows with the square
// of its size and stays in the atlas for good, and a size given in markup has no bound of its own.
constexpr int LARGEST_RASTER = 256;
/// The widest a word may ask a wrapping box to be, in ems: wider ones are cut across lines.
constexpr float LONGEST_WHOLE_WORD_EMS = 14;

bool IsSpace(char32_t code) { return code == ' ' || code == '\t' || code == 0x200b; }

bool IsDigit(char32_t code) { return code >= '0' && code <= '9'; }

// Code points with no width and no picture: a carriage return, the zero-width space (where a line may break),
// joiners and the selectors that ask for an emoji's colour or text form.
bool IsInvisible(char32_t code) {
  return code == '\r' || code == 0x200b || code == 0x200c || code == 0x200d || code == 0xfe0e || code == 0xfe0f;
}

// What a markup style means for this label.
struct Look {
  Font* font = nullptr;
  Color color;
  bool italic = false;
};

// A code point with what layout needs of it; sizes are in units.
struct Item {
  char32_t code = 0;
  const Markup::Style* markup = nullptr;
  const Look* look = nullptr;
  Font* font = nullptr;
  uint32_t glyph = 0;
  float size = 0;
  float advance = 0;
  float indent = 0;
};

// A text parsed and matched to fonts, ready to be arranged at any size.
struct Prepared {
  Markup::Text marked;
  std::vector<Look> looks;
  Font* primary = nullptr;
  std::vector<Item> items;
};

Font& FontFor(const TextStyle& style, bool bold) {
  return Fonts::Get(style.family, bold ? FontWeight::Bold : style.weight);
}

// Picks the font that can draw each code point, falling back to the emoji font.
Prepared Prepare(std::string_view text, const TextStyle& style) {
  Prepared prepared{Markup::Parse(text, style.rich)};
  prepared.primary = &FontFor(style, false);
  for (const Markup::Style& markup : prepared.marked.styles) {
    Color color = markup.color.value_or(style.color);
    color.a *= markup.alpha;
    prepared.looks.push_back({&FontFor(style, markup.bold), color, markup.italic});
  }
  const std::u32string& codes = prepared.marked.codes;
  prepared.items.resize(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    Item& item = prepared.items[i];
    const int style = prepared.marked.styleOf[i];
    item.code = codes[i];
    item.markup = &prepared.marked.styles[style];
    item.look = &prepared.looks[style];
    if (IsInvisible(item.code) || item.code == '\n') continue;
    const char32_t shown = item.code == '\t' ? U' ' : item.code;
    item.font = item.look->font;
    item.glyph = item.font->GlyphIndex(shown);
    if (item.glyph == 0) {
      Font& fallback = Fonts::Fallback();
      if (const uint32_t glyph = fallback.GlyphIndex(shown)) item.font = &fallback, item.glyph = glyph;
    }
  }
  return prepared;
}

// Sizes snap to whole screen pixels, so that what is measured is what gets drawn.
float SnapSize(float size, float scale) { return std::max(1.0f, std::round(size * scale)) / scale; }

// The advance of a blank of the font's `advance` at `size`: widened by `wordSpacing` hundredths of its em, or
// narrowed by a negative one, never below nothing. An outline grows every letter on both sides, and at the small
// sizes of counters the font's own blank is hardly wider than the two outlines around it, so that "1 / 1 Oakwood"
// would read as "1/1Oakwood": an outlined blank is one outline wider, which leaves a clear gap between the two
// outlines without spreading the words as far apart again.
float Blank(float advance, float size, float wordSpacing, float outline) {
  if (wordSpacing != 0) advance = std::max(0.0f, advance + wordSpacing / 100 * size);
  return advance + std::max(0.0f, outline);
}

/// The longest plain text measured without preparing it for drawing.
constexpr size_t LONGEST_PLAIN = 128;

// The advances that `Size` gives the letters of a short plain text of one style at `baseSize`, worked out without
// preparing it for drawing; false, for any other text, which is measured in full.
bool PlainAdvances(std::string_view text, const TextStyle& style, float baseSize, float scale,
                   std::array<float, LONGEST_PLAIN>& advances) {
  if (text.empty() || text.size() > LONGEST_PLAIN || (style.rich && text.find('<') != std::string_view::npos))
    return false;
  Font& primary = FontFor(style, false);
  const float size = SnapSize(baseSize, scale);
  Font* previousFont = nullptr;
  uint32_t previousGlyph = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    if (code >= 0x80 || code == '\n') return false;
    advances[i] = 0;
    if (IsInvisible(code)) {
      previousFont = nullptr;
      continue;
    }
    const char32_t shown = code == '\t' ? U' ' : code;
    Font* font = &primary;
    auto [glyph, advance] = primary.AsciiGlyph(static_cast<unsigned char>(shown));
    if (glyph == 0) {
      Font& fallback = Fonts::Fallback();
      if (const uint32_t other = fallback.GlyphIndex(shown)) {
        font = &fallback, glyph = other;
        advance = font->Advance(glyph);
      }
    }
    advances[i] = advance * size;
    if (code == ' ') advances[i] = Blank(advances[i], size, style.wordSpacing, style.outlineWidth);
    // A font without kerning would add nothing.
    if (previousFont == font && font->HasKerning()) advances[i - 1] += font->Kerning(previousGlyph, glyph) * size;
    previousFont = font;
    previousGlyph = glyph;
  }
  return true;
}

// The line breaker's test on a plain text's advances: a letter after the first that ends past `width` breaks the
// line. Blanks never break it themselves, and nothing here is skipped for them, so an answer of true is one the
// breaker agrees with.
bool PlainFits(std::string_view text, const std::array<float, LONGEST_PLAIN>& advances, float width) {
  float x = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && !IsSpace(static_cast<unsigned char>(text[i])) && x + advances[i] > width + SLACK) return false;
    x += advances[i];
  }
  return true;
}

// One line of plain text in a box that does not break it: its advances placed and summed as `Arrange` does, to the
// very same answer. A wrapping box that the line fits breaks nothing either, which is most of the words on show.
std::optional<Vec2> MeasurePlainLine(std::string_view text, const TextStyle& style, float width, float scale) {
  const float baseSize = SnapSize(style.size, scale);
  std::array<float, LONGEST_PLAIN> advances;
  if (!PlainAdvances(text, style, baseSize, scale, advances)) return std::nullopt;
  if (style.wrap && width != Unbounded && !PlainFits(text, advances, width)) return std::nullopt;
  // Trailing blanks take no room.
  size_t end = text.size();
  while (end > 0 && IsSpace(static_cast<unsigned char>(text[end - 1]))) --end;
  float pen = 0;
  for (size_t i = 0; i + 1 < end; ++i) pen += advances[i];
  const float right = end > 0 ? pen + advances[end - 1] : 0;
  return Vec2(std::max(0.0f, right),
              FontFor(style, false).LineHeight() * SnapSize(baseSize, scale) * style.lineSpacing);
}

// Gives every item its size, advance and indent for a label of `baseSize`; a blank is sized by `Blank`.
void Size(Prepared& prepared, float baseSize, float boxWidth, float scale, float wordSpacing, float outline) {
  Item* previous = nullptr;
  for (Item& item : prepared.items) {
    item.size = SnapSize(item.markup->size.value_or(baseSize * item.markup->sizeRatio), scale);
    item.indent = item.markup->indent.Resolve(boxWidth, item.size);
    item.advance = item.font ? item.font->Advance(item.glyph) * item.size : 0;
    if (item.code == ' ') item.advance = Blank(item.advance, item.size, wordSpacing, outline);
    if (previous && previous->font == item.font && previous->size == item.size && item.font) {
      previous->advance += item.font->Kerning(previous->glyph, item.glyph) * item.size;
    }
    previous = item.font ? &item : nullptr;
  }
}

struct Arranged {
  std::vector<TextLine> lines;
  // The pen's position across for each item, from the line's left end.
  std::vector<float> pen;
  Vec2 extent{0, 0};
  bool brokeWord = false;
};

// Where the last letter before `end` ends; trailing spaces take no room.
float LineRight(const std::vector<Item>& items, const std::vector<float>& pen, size_t first, size_t end) {
  while (end > first && IsSpace(items[end - 1].code)) --end;
  return end > first ? pen[end - 1] + items[end - 1].advance : 0;
}

// A single blank between a number and the word after it holds them together, so that "35.9 K" or "3 picks" never
// loses its suffix or unit to the next line.
bool Binds(const std::vector<Item>& items, size_t i) {
  return items[i].code == ' ' && i > 0 && IsDigit(items[i - 1].code) && i + 1 < items.size() &&
         !IsSpace(items[i + 1].code) && items[i + 1].code != '\n';
}

// Where a line may break: at a blank that holds nothing together.
bool BreaksAt(const std::vector<Item>& items, size_t i) { return IsSpace(items[i].code) && !Binds(items, i); }

// Finds where the line that begins at `first` ends, and where the next one begins.
std::pair<size_t, size_t> BreakLine(const Prepared& prepared, size_t first, float width, Arranged& arranged) {
  const std::vector<Item>& items = prepared.items;
  float x = items[first].indent;
  size_t lastSpace = 0;
  // A bound blank since the line's last break: the word in hand is a number with its suffix.
  bool bound = false;
  for (size_t i = first; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.code == '\n') return {i, i + 1};
    if (i > first && item.indent != items[i - 1].indent) x = std::max(x, item.indent);
    if (BreaksAt(items, i)) {
      lastSpace = i;
      bound = false;
    } else if (IsSpace(item.code)) {
      bound = true;
    } else if (i > first && x + item.advance > width + SLACK) {
      if (lastSpace > first) {
        size_t next = lastSpace + 1;
        while (next < items.size() && IsSpace(items[next].code)) ++next;
        return {lastSpace, next};
      }
      arranged.brokeWord = true;
      // A number and its suffix stay whole even where they are wider than the box; any other word is cut.
      if (!bound) return {i, i};
    }
    arranged.pen[i] = x;
    x += item.advance;
  }
  return {items.size(), items.size()};
}

// Breaks the text into lines and stacks them from the top of the box.
Arranged Arrange(const Prepared& prepared, const TextStyle& style, float baseSize, float boxWidth) {
  const std::vector<Item>& items = prepared.items;
  const Font& metrics = *prepared.primary;
  const float width = style.wrap ? boxWidth : Unbounded;
  Arranged arranged;
  arranged.pen.resize(items.size());
  float top = 0;
  size_t first = 0;
  while (first < items.size() || (first > 0 && items[first - 1].code == '\n')) {
    const auto [end, next] =
        first < items.size() ? BreakLine(prepared, first, width, arranged) : std::pair(first, first);
    float size = first < items.size() ? 0 : items.back().size;
    for (size_t i = first; i < std::max(end, std::min(next, items.size())); ++i) size = std::max(size, items[i].size);
    if (size == 0) size = baseSize;
    // A line under another stands at least a set share of the em below it, whatever the font's own line height, so
    // that descenders above clear the ascenders below; a single line keeps the font's height.
    const float natural = metrics.LineHeight() * size * style.lineSpacing;
    const float pitch =
        arranged.lines.empty() ? natural : std::max(natural, LEAST_LINE_PITCH * size * style.lineSpacing);
    TextLine line{.top = top, .height = pitch, .first = first, .end = end};
    const float ascent = metrics.Ascent() * size, descent = metrics.Descent() * size;
    // The added room goes above the line: it parts it from the one before and adds nothing under the last.
    line.baseline = top + (pitch - natural) + (natural - ascent - descent) / 2 + ascent;
    line.width = LineRight(items, arranged.pen, first, end);
    arranged.extent.x = std::max(arranged.extent.x, line.width);
    top += line.height;
    arranged.lines.push_back(line);
    if (next == items.size() && next == first) break;
    first = next;
  }
  arranged.extent.y = top;
  return arranged;
}

bool Fits(const Arranged& arranged, Vec2 box) {
  return !arranged.brokeWord && arranged.extent.x <= box.x + SLACK && arranged.extent.y <= box.y + SLACK;
}

// The largest size, in whole screen pixels, at which the text fits; the smallest allowed when none does. Taller
// letters never take less room, so a binary search finds it.
float ChooseSize(Prepared& prepared, const TextStyle& style, Vec2 box, float scale) {
  int low = ToInt(SmallestSize(style, scale) * scale + 0.5f);
  int high = std::max(low, ToInt(std::floor(style.maxSize * scale + SLACK)));
  const auto fits = [&](int pixels) {
    Size(prepared, pixels / scale, box.x, scale, style.wordSpacing, style.outlineWidth);
    return Fits(Arrange(prepared, style, pixels / scale, box.x), box);
  };
  if (!fits(low)) return low / scale;
  while (low < high) {
    const int middle = low + (high - low + 1) / 2;
    if (fits(middle)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low / scale;
}

class Painter {
 public:
  Painter(const TextStyle& style, float scale) : style(style), scale(scale) {
    if (style.outlineWidth > 0) outline = std::max(1, ToInt(RoundAway(style.outlineWidth * scale)));
  }

  void Draw(const Item& item, Vec2 pen, size_t letter) {
    if (!item.font || IsSpace(item.code)) return;
    const float wanted = std::max(1.0f, std::round(item.size * scale));
    const int pixels = std::min(ToInt(wanted), LARGEST_RASTER);
    const float stretch = wanted / static_cast<float>(pixels);
    const Vec2 origin(std::round(pen.x * scale), std::round(pen.y * scale));
    const Glyph& fill = item.font->Raster(item.glyph, pixels);
    Color color = fill.colored ? Color::White.WithAlpha(item.look->color.a) : item.look->color;
    if (outline > 0 && !fill.colored) {
      const int strokePixels = std::max(1, ToInt(RoundAway(static_cast<float>(outline) / stretch)));
      const Glyph& stroke = item.font->Raster(item.glyph, pixels, strokePixels);
      Color strokeColor = style.outlineColor;
      strokeColor.a *= style.color.a * item.markup->alpha;
      Add(outlines, stroke, stretch, origin, item.look->italic, strokeColor, letter);
    }
    Add(fills, fill, stretch, origin, item.look->italic, color, letter);
  }

  std::vector<GlyphQuad> Finish() {
    outlines.insert(outlines.end(), fills.begin(), fills.end());
    return std::move(outlines);
  }

 private:
  /// `stretch` scales a glyph rasterised smaller than it is shown.
  void Add(std::vector<GlyphQuad>& quads, const Glyph& glyph, float stretch, Vec2 origin, bool italic, Color color,
           size_t letter) {
    if (!glyph.visible) return;
    const TexturePtr& texture = Font::Page(glyph.page);
    const Vec2 corner = origin + Vec2(glyph.offset) * stretch;
    const Vec2 size = Vec2(glyph.area.width, glyph.area.height) * stretch;
    const auto at = [&](Vec2 pixel) {
      const float lean = italic ? SLANT * (origin.y - pixel.y) : 0;
      return Vec2(pixel.x + lean, pixel.y) / scale;
    };
    quads.push_back({
        .corners = {at(corner), at(corner + Vec2(size.x, 0)), at(corner + size), at(corner + Vec2(0, size.y))},
        .texture = texture,
        .texels = {static_cast<float>(glyph.area.x), static_cast<float>(glyph.area.y),
                   static_cast<float>(glyph.area.width), static_cast<float>(glyph.area.height)},
        .color = color,
        .letter = letter,
    });
  }

  const TextStyle& style;
  float scale;
  int outline = 0;
  std::vector<GlyphQuad> outlines, fills;
};

// Drops the lines below the box; with an ellipsis, shortens the last line left until one fits after it.
std::optional<Item> Cut(Prepared& prepared, const TextStyle& style, Vec2 box, Arranged& arranged) {
  size_t kept = 0;
  while (kept < arranged.lines.size() && arranged.lines[kept].top + arranged.lines[kept].height <= box.y + SLACK) {
    ++kept;
  }
  const bool dropped = kept < arranged.lines.size();
  arranged.lines.resize(kept);
  if (style.overflow != TextOverflow::Ellipsis || kept == 0) return std::nullopt;
  TextLine& last = arranged.lines.back();
  if (!dropped && last.width <= box.x + SLACK) return std::nullopt;
  const std::vector<Item>& items = prepared.items;
  Item ellipsis = items[last.end > last.first ? last.end - 1 : std::min(last.first, items.size() - 1)];
  const uint32_t glyph = ellipsis.look->font->GlyphIndex(ELLIPSIS);
  ellipsis = {.code = glyph ? ELLIPSIS : U'.',
              .markup = ellipsis.markup,
              .look = ellipsis.look,
              .font = ellipsis.look->font,
              .size = ellipsis.size};
  ellipsis.glyph = ellipsis.font->GlyphIndex(ellipsis.code);
  ellipsis.advance = ellipsis.font->Advance(ellipsis.glyph) * ellipsis.size;
  size_t end = last.end;
  while (end > last.first && LineRight(items, arranged.pen, last.first, end) + ellipsis.advance > box.x + SLACK) {
    --end;
  }
  last.end = end;
  last.width = LineRight(items, arranged.pen, last.first, end) + ellipsis.advance;
  return ellipsis;
}

float Share(TextAlign align) { return align == TextAlign::Left ? 0 : align == TextAlign::Center ? 0.5f : 1; }
float Share(TextAnchor anchor) { return anchor == TextAnchor::Top ? 0 : anchor == TextAnchor::Middle ? 0.5f : 1; }

void AddLinkRect(TextLayout& layout, int link, Rect rect) {
  std::vector<Rect>& rects = layout.links.at(link).rects;
  if (!rects.empty() && rects.back().y == rect.y && rects.back().Max().x >= rect.x - SLACK) {
    rects.back() =
        Rect::FromCorners(glm::min(rects.back().Min(), rect.Min()), glm::max(rects.back().Max(), rect.Max()));
  } else {
    rects.push_back(rect);
  }
}

}  // namespace

std::optional<std::string> TextLayout::LinkAt(Vec2 point) const {
  for (const TextLink& link : links) {
    for (const Rect& rect : link.rects) {
      if (rect.Contains(point)) return link.id;
    }
  }
  return std::nullopt;
}

TextLayout LayoutText(std::string_view text, const TextStyle& style, Vec2 box, float scale) {
  Prepared prepared = Prepare(text, style);
  TextLayout layout;
  layout.size = style.autoSize ? ChooseSize(prepared, style, box, scale) : SnapSize(style.size, scale);
  Size(prepared, layout.size, box.x, scale, style.wordSpacing, style.outlineWidth);
  Arranged arranged = Arrange(prepared, style, layout.size, box.x);
  layout.overflowed = !Fits({.extent = arranged.extent}, box);
  std::optional<Item> ellipsis;
  if (style.overflow != TextOverflow::Visible) ellipsis = Cut(prepared, style, box, arranged);

  const float height = arranged.lines.empty() ? 0 : arranged.lines.back().top + arranged.lines.back().height;
  const float across = std::isfinite(box.x) ? box.x : arranged.extent.x;
  const float down = std::isfinite(box.y) ? (box.y - height) * Share(style.anchor) : 0;
  for (const std::string& id : prepared.marked.links) layout.links.push_back({id, {}});

  Painter painter(style, scale);
  for (TextLine& line : arranged.lines) {
    const float shift = (across - line.width) * Share(style.align);
    line.top += down;
    line.baseline += down;
    for (size_t i = line.first; i < line.end; ++i) {
      const Item& item = prepared.items[i];
      const float x = shift + arranged.pen[i];
      painter.Draw(item, {x, line.baseline}, i);
      if (item.markup->link >= 0) {
        AddLinkRect(layout, item.markup->link, {x, line.top, item.advance, line.height});
      }
    }
    if (ellipsis && &line == &arranged.lines.back()) {
      painter.Draw(*ellipsis, {shift + line.width - ellipsis->advance, line.baseline}, line.end);
    }
    line.left = shift + (line.end > line.first ? arranged.pen[line.first] : 0);
    line.width -= line.left - shift;
    layout.extent.x = std::max(layout.extent.x, line.width);
  }
  layout.extent.y = height;
  layout.quads = painter.Finish();
  layout.lines = std::move(arranged.lines);
  return layout;
}

namespace {

/// Labels and buttons that fit their room ask for the same measures of the same texts frame after frame, and each
/// answer depends on nothing but the question and the fonts: the recent answers are kept, by question.
///
/// Texts that change every frame (a counter) would pile up, so a full table starts again. It starts again in the room
/// it already has: the questions are kept in one buffer and the answers in one open table, both made once, so that a
/// game that plays for hours neither grows them nor frees and asks for thousands of small pieces at each new start,
/// which left the heap more scattered each time.
class Measures {
 public:
  /// The kept answer to the question, or `measure` asked once and kept.
  template <class Measure>
  auto Of(char kind, std::string_view text, const TextStyle& style, float width, float scale, Measure measure) {
    using Answer = decltype(measure());
    if (Fonts::Registrations() != fonts) {
      Clear();
      fonts = Fonts::Registrations();
    }
    key.clear();
    key += kind;
    Add(style.weight);
    Add(style.size);
    Add(style.align);
    Add(style.anchor);
    Add(style.lineSpacing);
    Add(style.wordSpacing);
    Add(style.wrap);
    Add(style.overflow);
    Add(style.rich);
    Add(style.autoSize);
    Add(style.minSize);
    Add(style.maxSize);
    Add(style.outlineWidth);
    Add(width);
    Add(scale);
    Add(style.family.size());
    key += style.family;
    key += text;
    // A text long enough to take a real share of the buffer is measured each time it is asked for.
    if (key.size() > LONGEST_KEY) return measure();
    if (slots.empty()) {
      slots.resize(SLOTS);
      keys.reserve(KEY_BYTES);
    }
    const uint64_t hash = std::hash<std::string_view>{}(key);
    if (const Slot* found = Find(hash)) return Read<Answer>(found->answer);
    const Answer answer = measure();
    if (used >= MOST || keys.size() + key.size() > KEY_BYTES) Clear();
    size_t at = hash & (SLOTS - 1);
    while (slots[at].length != 0) at = (at + 1) & (SLOTS - 1);
    slots[at] = {.hash = hash,
                 .offset = static_cast<uint32_t>(keys.size()),
                 .length = static_cast<uint32_t>(key.size()),
                 .answer = Written(answer)};
    keys += key;
    ++used;
    return answer;
  }

 private:
  /// At most this many answers are kept, in a table twice as large, so that a question finds its place or an empty
  /// one within a few steps. The texts in view ask far fewer questions than this, so starting again costs them little:
  /// an hour of play then measures about a tenth more often than with twice as many kept, in half the memory.
  static constexpr size_t MOST = 4096;
  static constexpr size_t SLOTS = 2 * MOST;
  static constexpr size_t KEY_BYTES = 1 << 19;
  static constexpr size_t LONGEST_KEY = 4096;
  using Stored = std::array<float, 2>;

  /// A kept answer; an empty place has no key.
  struct Slot {
    uint64_t hash = 0;
    uint32_t offset = 0;
    uint32_t length = 0;
    Stored answer{};
  };

  const Slot* Find(uint64_t hash) const {
    for (size_t at = hash & (SLOTS - 1); slots[at].length != 0; at = (at + 1) & (SLOTS - 1)) {
      const Slot& slot = slots[at];
      if (slot.hash == hash && std::string_view(keys).substr(slot.offset, slot.length) == key) return &slot;
    }
    return nullptr;
  }

  void Clear() {
    std::ranges::fill(slots, Slot{});
    keys.clear();
    used = 0;
  }

  template <class T>
  void Add(const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof(T));
  }
  static Stored Written(float value) { return {value, 0}; }
  static Stored Written(Vec2 value) { return {value.x, value.y}; }
  template <class Answer>
  static Answer Read(const Stored& stored) {
    if constexpr (std::is_same_v<Answer, float>) {
      return stored[0];
    } else {
      return Answer(stored[0], stored[1]);
    }
  }

  uint64_t fonts = 0;
  std::string key;
  /// The questions kept, one after another.
  std::string keys;
  std::vector<Slot> slots;
  size_t used = 0;
};

Measures& KeptMeasures() {
  thread_local Measures measures;
  return measures;
}

float MeasureWidestWord(std::string_view text, const TextStyle& style, float scale);
Vec2 MeasureExtent(std::string_view text, const TextStyle& style, float width, float scale);

}  // namespace

float WidestWord(std::string_view text, const TextStyle& style, float scale) {
  return KeptMeasures().Of('w', text, style, 0, scale, [&] { return MeasureWidestWord(text, style, scale); });
}

Vec2 MeasureText(std::string_view text, const TextStyle& style, float width, float scale) {
  return KeptMeasures().Of('m', text, style, width, scale, [&] { return MeasureExtent(text, style, width, scale); });
}

namespace {

float MeasureWidestWord(std::string_view text, const TextStyle& style, float scale) {
  // Measured at the size the text shrinks to, not the nearest whole pixel to its floor, which may lie below it and
  // leave a box one pixel size too narrow for the word.
  const float baseSize = style.autoSize ? SmallestSize(style, scale) : SnapSize(style.size, scale);
  float widest = 0, word = 0;
  // A plain text's words, between the blanks where its lines may break, as below.
  if (std::array<float, LONGEST_PLAIN> advances; PlainAdvances(text, style, baseSize, scale, advances)) {
    for (size_t i = 0; i < text.size(); ++i) {
      const auto code = static_cast<unsigned char>(text[i]);
      const bool binds = code == ' ' && i > 0 && IsDigit(static_cast<unsigned char>(text[i - 1])) &&
                         i + 1 < text.size() && !IsSpace(static_cast<unsigned char>(text[i + 1]));
      if (IsSpace(code) && !binds) {
        word = 0;
        continue;
      }
      word += advances[i];
      widest = std::max(widest, word);
    }
    return std::min(widest, LONGEST_WHOLE_WORD_EMS * style.size);
  }
  Prepared prepared = Prepare(text, style);
  Size(prepared, baseSize, Unbounded, scale, style.wordSpacing, style.outlineWidth);
  for (size_t i = 0; i < prepared.items.size(); ++i) {
    const Item& item = prepared.items[i];
    if (BreaksAt(prepared.items, i) || item.code == '\n') {
      word = 0;
      continue;
    }
    word += item.advance;
    widest = std::max(widest, word);
  }
  // A word longer than any a sentence holds (an address, a code) is cut where the line ends, as the line breaker
  // does: it asks no more room than a long word, so that the box around it keeps to the screen and the other lines
  // stay in sight.
  return std::min(widest, LONGEST_WHOLE_WORD_EMS * style.size);
}

}  // namespace

bool FitsOnOneLine(std::string_view text, const TextStyle& style, float width, float scale) {
  // The advances as `Size` gives them to a text of one style, then the line breaker's test.
  std::array<float, LONGEST_PLAIN> advances;
  return PlainAdvances(text, style, SnapSize(style.size, scale), scale, advances) && PlainFits(text, advances, width);
}

float SmallestSize(const TextStyle& style, float scale) {
  return static_cast<float>(std::max(1, ToInt(std::ceil(style.minSize * scale - SLACK)))) / scale;
}

namespace {

Vec2 MeasureExtent(std::string_view text, const TextStyle& style, float width, float scale) {
  if (const std::optional<Vec2> line = MeasurePlainLine(text, style, width, scale)) return *line;
  Prepared prepared = Prepare(text, style);
  const float size = SnapSize(style.size, scale);
  Size(prepared, size, width, scale, style.wordSpacing, style.outlineWidth);
  return Arrange(prepared, style, size, width).extent;
}

}  // namespace
