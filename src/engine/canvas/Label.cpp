#include "engine/canvas/Label.h"

#include <array>

#include "engine/canvas/Canvas.h"
#include "engine/data/Terms.h"
#include "engine/text/LineFit.h"

std::string FillParameters(std::string text, const std::vector<std::pair<std::string, std::string>>& parameters) {
  return Terms::Fill(std::move(text), [&](std::string_view name) -> std::optional<std::string_view> {
    for (const auto& [given, value] : parameters) {
      if (given == name) return value;
    }
    return std::nullopt;
  });
}

namespace {

std::array<LayoutSizes, 2> SizesOf(const GameObject& object) {
  return {Layout::Sizes(object, 0), Layout::Sizes(object, 1)};
}

bool Same(const std::array<LayoutSizes, 2>& a, const std::array<LayoutSizes, 2>& b) {
  for (int axis = 0; axis < 2; ++axis) {
    if (a[axis].min != b[axis].min || a[axis].preferred != b[axis].preferred || a[axis].flexible != b[axis].flexible) {
      return false;
    }
  }
  return true;
}

}  // namespace

void Label::ForgetLayout() {
  cache.reset();
  LookChanged();
}

void Label::Changed() {
  ForgetLayout();
  measuredIn.reset();
  preferredOneLine.reset();
  preferredHeight.reset();
  widestWord.reset();
  Layout::MarkDirty(Rect());
}

void Label::TextChanged() {
  // A new text that the layout reads as the old one asks nothing new of it: a counter that ticks every frame does not
  // lay out the screen round it again, nor does a text whose width an element of its object fixes. A label the layout
  // has not measured has told it nothing to keep to, and is not measured for this.
  measuredIn.reset();
  const bool told = preferredOneLine || preferredHeight || widestWord;
  if (told) {
    // Most often the label itself measures as before, and so the whole object does whatever else stands on it: its
    // own answers that the layout holds tell that without asking every part of the object. An answer kept for another
    // scale or width is measured anew below as it would be above, and so tells nothing either way.
    const float scale = PixelScale();
    const float width = RectOf(Object()).Size().x;
    const std::optional<Measured> oneLine = preferredOneLine, height = preferredHeight, word = widestWord;
    preferredOneLine.reset();
    preferredHeight.reset();
    widestWord.reset();
    ForgetLayout();
    const bool sameOneLine = !oneLine || oneLine->scale != scale || oneLine->size.x == PreferredWidth();
    const bool sameWord = !word || word->scale != scale || word->size.x == MinWidth();
    const bool sameHeight =
        !height || height->scale != scale || height->width != width || height->size.y == PreferredHeight();
    if (sameOneLine && sameWord && sameHeight) return;
    // Otherwise the object's sizes tell, as the layout read them and as it will.
    preferredOneLine = oneLine;
    preferredHeight = height;
    widestWord = word;
  }
  std::array<LayoutSizes, 2> before{};
  if (told) before = SizesOf(Object());
  preferredOneLine.reset();
  preferredHeight.reset();
  widestWord.reset();
  ForgetLayout();
  if (told && Same(before, SizesOf(Object()))) return;
  Layout::MarkDirty(Rect());
}

void Label::SetText(std::string value) {
  term.clear();
  parameters.clear();
  if (value == text) return;
  text = std::move(value);
  TextChanged();
}

void Label::SetTerm(std::string key, std::vector<std::pair<std::string, std::string>> values) {
  term = std::move(key);
  parameters = std::move(values);
  Refill();
}

void Label::SetParameter(const std::string& name, std::string value) {
  for (auto& [key, current] : parameters) {
    if (key == name) {
      current = std::move(value);
      return Refill();
    }
  }
  parameters.emplace_back(name, std::move(value));
  Refill();
}

void Label::Refill() {
  std::string filled = FillParameters(Terms::Get(term), parameters);
  if (filled == text) return;
  text = std::move(filled);
  TextChanged();
}

void Label::SetStyle(const TextStyle& value) {
  // A row that paints its texts every frame in the colours they already have lays nothing out again.
  if (value == style) return;
  style = value;
  Changed();
}

void Label::SetTextColor(Color color) {
  if (style.color == color) return;
  style.color = color;
  measuredIn.reset();
  // The colour is baked into the laid-out glyphs but takes no room: the layout round it stands.
  ForgetLayout();
}

void Label::ShowOnly(std::optional<size_t> letters) {
  if (letters == shownLetters) return;
  shownLetters = letters;
  // Fewer or more of the same glyphs, in the same places: nothing is laid out again.
  LookChanged();
}

float Label::PixelScale() const {
  const Canvas* canvas = GetCanvas();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

const TextLayout& Label::Laid() {
  const Vec2 box = Rect().Size();
  const float scale = PixelScale();
  if (!cache || cache->box != box || cache->scale != scale) {
    cache = Cached{box, scale, LayoutText(text, style, box, scale)};
    LookChanged();
  }
  return cache->layout;
}

void Label::Build(std::vector<LocalQuad>& quads) {
  if (text.empty()) return;
  const TextLayout& layout = Laid();
  const ::Rect area = Rect().LocalRect();
  // The layout runs down from the box's top left; the canvas runs up from the pivot.
  auto place = [&](Vec2 p) { return Vec2(area.x + p.x, area.y + area.height - p.y); };
  for (const GlyphQuad& glyph : layout.quads) {
    if (shownLetters && glyph.letter >= *shownLetters) continue;
    const ::Rect uv = glyph.Uv();
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    LocalQuad quad;
    quad.corners = {place(glyph.corners[3]), place(glyph.corners[0]), place(glyph.corners[1]), place(glyph.corners[2])};
    quad.uvs = {Vec2(u0, v1), Vec2(u0, v0), Vec2(u1, v0), Vec2(u1, v1)};
    quad.texture = glyph.texture;
    quad.color = glyph.color * GetColor();
    quads.push_back(std::move(quad));
  }
}

Vec2 Label::MeasuredIn(float width) const {
  if (!measuredIn || measuredIn->width != width) {
    measuredIn = Measured{.scale = 1, .width = width, .size = MeasureText(text, style, width)};
  }
  return measuredIn->size;
}

float Label::MinWidth() const {
  if (!style.wrap) return -1;
  const float scale = PixelScale();
  if (!widestWord || widestWord->scale != scale) {
    widestWord = Measured{.scale = scale, .size = Vec2(WidestWord(text, style, scale), 0)};
  }
  return widestWord->size.x;
}

float Label::PreferredWidth() const {
  const float scale = PixelScale();
  if (!preferredOneLine || preferredOneLine->scale != scale) {
    preferredOneLine = Measured{.scale = scale, .size = MeasureText(text, style, Unbounded, scale)};
  }
  return preferredOneLine->size.x;
}

float Label::MinHeight() const { return style.autoSize ? -1 : PreferredHeight(); }

float Label::PreferredHeight() const {
  const float width = RectOf(Object()).Size().x;
  const float scale = PixelScale();
  if (!preferredHeight || preferredHeight->width != width || preferredHeight->scale != scale) {
    // One line of plain text stands as tall whatever its letters are, so it is measured as a single letter, which the
    // kept measures know: a counter that ticks every frame is not laid out anew for its height. A wrapping one is such
    // a line while it fits its width, which is far cheaper to tell than to measure. That letter stands as tall in a
    // box of any width, so it is measured in an unbounded one: labels of one style share the answer whatever their
    // widths.
    const bool plain =
        !text.empty() && text.find('\n') == std::string::npos && (!style.rich || text.find('<') == std::string::npos);
    const bool oneLine = plain && (!style.wrap || FitsOnOneLine(text, style, width, scale));
    const float height = MeasureText(oneLine ? "0" : text, style, style.wrap && !oneLine ? width : Unbounded, scale).y;
    preferredHeight = Measured{.scale = scale, .width = width, .size = Vec2(0, height)};
  }
  return preferredHeight->size.y;
}
