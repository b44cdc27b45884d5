#include "engine/canvas/Gui.h"

#include <algorithm>
#include <optional>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/scene/World.h"

namespace {

struct Command {
  int depth = 0;
  std::vector<LocalQuad> quads;
  /// Quads of a text or picture hold their texture coordinates in texels until they are drawn: a glyph laid out later
  /// in the frame may grow the atlas page they show.
  bool inTexels = false;
};

struct ButtonRecord {
  int depth = 0;
  int index = 0;
  Rect area;
};

int depth = 0;
std::vector<Command> commands;
std::vector<ButtonRecord> buttons, lastButtons;
std::optional<ButtonRecord> tapped;
int buttonCount = 0;
CanvasDrawList drawList, underList;
/// The frame whose calls `ended` or `drawList` hold.
long finishedFrame = -1;
/// The calls of the frame last ended, turned into quads only when someone asks for them: a frame with nothing to draw
/// on (a game without a window) needs only its buttons, and batching quads no one draws cost more than the calls.
std::vector<Command> ended;
/// The screen that frame ended on, which its quads are cut to.
Rect endedScreen;
/// Whether the lists hold `ended` as quads.
bool built = true;

/// Turns the ended frame's calls into quads, once.
void Build() {
  if (built) return;
  built = true;
  // Deepest first, so that the lowest depth ends on top; calls at one depth keep their order.
  std::vector<size_t> order(ended.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [](size_t a, size_t b) {
    return ended[a].depth != ended[b].depth ? ended[a].depth > ended[b].depth : a < b;
  });
  CanvasBatcher under, over;
  for (size_t index : order) {
    if (ended[index].inTexels) {
      for (LocalQuad& quad : ended[index].quads) {
        const Vec2 size(quad.texture->Pixels().Width(), quad.texture->Pixels().Height());
        for (Vec2& uv : quad.uvs) uv /= size;
      }
    }
    CanvasBatcher& batcher = ended[index].depth >= Gui::UnderCanvases ? under : over;
    batcher.Add(ended[index].quads, Mat4(1), 1, endedScreen);
  }
  under.Finish(underList);
  over.Finish(drawList);
  ended.clear();
}

/// Window pixels, y down, to screen pixels, y up.
Rect ToScreen(const Rect& area) {
  return {area.x, Canvases::ScreenSize().y - area.y - area.height, area.width, area.height};
}

Command& NewCommand() {
  commands.push_back({depth, {}});
  return commands.back();
}

/// A text laid out for a label of the frame before or this one. Floating labels show the same text in the same style
/// frame after frame while they move and fade, and laying it out again each frame cost more than all else they do.
struct Laid {
  std::string text;
  TextStyle style;
  Vec2 box;
  uint64_t fonts = 0;
  long frame = 0;
  TextLayout layout;
};
std::vector<Laid> laid;

bool Alike(const TextStyle& a, const TextStyle& b) {
  return a.family == b.family && a.weight == b.weight && a.size == b.size && a.color == b.color && a.align == b.align &&
         a.anchor == b.anchor && a.lineSpacing == b.lineSpacing && a.wordSpacing == b.wordSpacing && a.wrap == b.wrap &&
         a.overflow == b.overflow && a.rich == b.rich && a.autoSize == b.autoSize && a.minSize == b.minSize &&
         a.maxSize == b.maxSize && a.outlineWidth == b.outlineWidth && a.outlineColor == b.outlineColor;
}

const TextLayout& LaidOut(std::string_view text, const TextStyle& style, Vec2 box) {
  const long frame = World::Get().FrameCount();
  const uint64_t fonts = Fonts::Registrations();
  for (Laid& known : laid) {
    if (known.text == text && known.box == box && known.fonts == fonts && Alike(known.style, style)) {
      known.frame = frame;
      return known.layout;
    }
  }
  std::erase_if(laid, [frame](const Laid& known) { return known.frame < frame - 1; });
  laid.push_back({std::string(text), style, box, fonts, frame, LayoutText(text, style, box)});
  return laid.back().layout;
}

}  // namespace

namespace Gui {

void SetDepth(int value) { depth = value; }

int Depth() { return depth; }

void Label(const Rect& area, std::string_view text, const TextStyle& style, float alpha) {
  if (text.empty()) return;
  const TextLayout& layout = LaidOut(text, style, area.Size());
  const float bottom = Canvases::ScreenSize().y;
  Command& command = NewCommand();
  command.inTexels = true;
  command.quads.reserve(layout.quads.size());
  auto place = [&](Vec2 p) { return Vec2(area.x + p.x, bottom - area.y - p.y); };
  for (const GlyphQuad& glyph : layout.quads) {
    const float u0 = glyph.texels.x, u1 = glyph.texels.x + glyph.texels.width, v0 = glyph.texels.y,
                v1 = glyph.texels.y + glyph.texels.height;
    LocalQuad quad;
    quad.corners = {place(glyph.corners[3]), place(glyph.corners[0]), place(glyph.corners[1]), place(glyph.corners[2])};
    quad.uvs = {Vec2(u0, v1), Vec2(u0, v0), Vec2(u1, v0), Vec2(u1, v1)};
    quad.texture = glyph.texture;
    quad.color = glyph.color.WithAlpha(glyph.color.a * alpha);
    command.quads.push_back(std::move(quad));
  }
}

void DrawTexture(const Rect& area, const Sprite& sprite, Color tint) {
  if (!sprite.texture) return;
  const PixelRect& part = sprite.area;
  const Rect texels{static_cast<float>(part.x), static_cast<float>(part.y), static_cast<float>(part.width),
                    static_cast<float>(part.height)};
  Command& command = NewCommand();
  command.inTexels = true;
  command.quads.push_back(LocalQuad::Box(ToScreen(area), texels, sprite.texture, tint));
}

void Box(const Rect& area, Color color) {
  NewCommand().quads.push_back(LocalQuad::Box(ToScreen(area), {0, 0, 1, 1}, nullptr, color));
}

bool Button(const Rect& area) {
  const ButtonRecord record{depth, buttonCount++, area};
  buttons.push_back(record);
  return tapped && tapped->index == record.index && tapped->area == area;
}

Vec2 MeasureText(std::string_view text, const TextStyle& style, float width) {
  return ::MeasureText(text, style, width);
}

void Hear(std::span<const PointerInput> pointers) {
  tapped.reset();
  for (const PointerInput& pointer : pointers) {
    if (pointer.phase != PointerInput::Phase::Ended) continue;
    const ButtonRecord* best = nullptr;
    for (const ButtonRecord& button : lastButtons) {
      if (!button.area.Contains(pointer.position)) continue;
      if (!best || button.depth <= best->depth) best = &button;
    }
    if (best) tapped = *best;
  }
}

void EndFrame() {
  // A second end of the same frame, such as a screenshot's draw, keeps what the frame drew and its buttons.
  const long frame = World::Get().FrameCount();
  if (frame == finishedFrame && commands.empty()) return;
  finishedFrame = frame;
  std::swap(ended, commands);
  commands.clear();
  endedScreen = {0, 0, Canvases::ScreenSize().x, Canvases::ScreenSize().y};
  built = false;
  lastButtons = std::exchange(buttons, {});
  buttonCount = 0;
  tapped.reset();
}

const CanvasDrawList& Finish() {
  EndFrame();
  return DrawList();
}

const CanvasDrawList& DrawList() {
  Build();
  return drawList;
}

const CanvasDrawList& UnderList() {
  Build();
  return underList;
}

}  // namespace Gui
