#include "engine/canvas/CanvasDraw.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/canvas/Graphic.h"

namespace {

Rect Bounds(const std::array<Vec2, 4>& corners) {
  Vec2 min = corners[0], max = corners[0];
  for (const Vec2& corner : corners) {
    min = glm::min(min, corner);
    max = glm::max(max, corner);
  }
  return Rect::FromCorners(min, max);
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool IsAxisAligned(const std::array<Vec2, 4>& c) {
  return c[0].x == c[1].x && c[2].x == c[3].x && c[1].y == c[2].y && c[0].y == c[3].y;
}

/// Pixel art is shown at a whole number of screen pixels to each of its own pixels (`WholePixelScale`): drawn at 1.2
/// times, every fifth column of a picture would come out twice as wide as its neighbours. A quad is moved only when
/// it shows a texture sampled nearest, stands upright and is stretched alike both ways; it keeps its centre, and its
/// corners go to the pixel grid.
void SnapToArtPixels(CanvasQuad& quad) {
  constexpr float sameStretch = 0.02f;
  if (!quad.texture || quad.texture->filter != Texture::Filter::Nearest) return;
  std::array<Vec2, 4>& c = quad.corners;
  const std::array<Vec2, 4>& uv = quad.uvs;
  if (!IsAxisAligned(c) || uv[0].x != uv[1].x || uv[2].x != uv[3].x || uv[1].y != uv[2].y || uv[0].y != uv[3].y) {
    return;
  }
  const Bitmap& texture = quad.texture->Pixels();
  const Vec2 art =
      glm::abs(uv[2] - uv[0]) * Vec2(texture.Width(), texture.Height()) / static_cast<float>(quad.texelsPerPixel);
  const Vec2 span = c[2] - c[0];
  if (art.x < 1 || art.y < 1) return;
  const Vec2 stretch = glm::abs(span) / art;
  const float scale = std::min(stretch.x, stretch.y);
  if (std::abs(stretch.x - stretch.y) > sameStretch * scale) return;
  const float whole = WholePixelScale(scale);
  if (whole < 1 || whole == scale) return;
  const Vec2 shown = art * whole;
  const Vec2 low = glm::round((c[0] + c[2]) / 2.0f - shown / 2.0f), high = low + shown;
  // A mirrored quad keeps its first corner on the far side.
  const float left = span.x >= 0 ? low.x : high.x, right = span.x >= 0 ? high.x : low.x;
  const float bottom = span.y >= 0 ? low.y : high.y, top = span.y >= 0 ? high.y : low.y;
  c = {Vec2(left, bottom), Vec2(left, top), Vec2(right, top), Vec2(right, bottom)};
}

/// Whether every texel that drawing the quad can read is opaque white, so that it shows just as a quad of plain
/// colour does, which the software renderer fills at a fraction of the cost of one it samples a texture for: the
/// middle of a sliced panel, a few white texels stretched over most of its area. Only a quad that reads a few texels
/// is looked at, so that a picture or a glyph costs nothing to turn down.
bool ShowsOnlyWhite(const CanvasQuad& quad) {
  constexpr int mostTexels = 64;
  if (!quad.texture || quad.target) return false;
  const Bitmap& pixels = quad.texture->Pixels();
  const Vec2 size(pixels.Width(), pixels.Height());
  Vec2 low = quad.uvs[0], high = quad.uvs[0];
  for (const Vec2& uv : quad.uvs) {
    low = glm::min(low, uv);
    high = glm::max(high, uv);
  }
  // Smooth sampling blends the two texels about each point, and the nearest one lies between them: from half a texel
  // before the least coordinate to half a texel past the greatest, with room for the rounding of the pixels' own.
  constexpr float margin = 0.01f;
  const Vec2 from = glm::floor(low * size - 0.5f - margin);
  const Vec2 to = glm::floor(high * size - 0.5f + margin) + 1.0f;
  if (!(from.x >= -1 && from.y >= -1 && to.x <= size.x && to.y <= size.y)) return false;
  if ((to.x - from.x + 1) * (to.y - from.y + 1) > mostTexels) return false;
  // A texel past the edge is the edge's own, which a repeating texture would take from the far side instead.
  const bool past = from.x < 0 || from.y < 0 || to.x >= size.x || to.y >= size.y;
  if (past && quad.texture->wrap == Texture::Wrap::Repeat) return false;
  const int left = std::max(0, static_cast<int>(from.x)), top = std::max(0, static_cast<int>(from.y));
  const int right = std::min(pixels.Width() - 1, static_cast<int>(to.x));
  const int bottom = std::min(pixels.Height() - 1, static_cast<int>(to.y));
  constexpr Pixel opaqueWhite{255, 255, 255, 255};
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (pixels.At(x, y) != opaqueWhite) return false;
    }
  }
  return true;
}

const void* SourceOf(const CanvasQuad& quad) {
  return quad.target ? static_cast<const void*>(quad.target.get()) : quad.texture.get();
}

}  // namespace

bool ClipQuad(CanvasQuad& quad, const Rect& clip) {
  const Rect bounds = Bounds(quad.corners);
  if (!Overlap(bounds, clip)) return false;
  const Rect inside = bounds.Intersection(clip);
  if (inside == bounds || !IsAxisAligned(quad.corners)) return true;
  // Texture coordinates run linearly across an axis-aligned quad, so each new corner takes them by interpolation.
  const auto& c = quad.corners;
  const Vec2 uvAtMin = quad.uvs[0], uvAtMaxX = quad.uvs[3], uvAtMaxY = quad.uvs[1];
  const Vec2 size = c[2] - c[0];
  auto uvAt = [&](Vec2 point) {
    const Vec2 t = (point - c[0]) / size;
    return uvAtMin + (uvAtMaxX - uvAtMin) * t.x + (uvAtMaxY - uvAtMin) * t.y;
  };
  // Mirrored quads have their first corner elsewhere; keep each corner on its own side.
  std::array<Vec2, 4> corners;
  for (int i = 0; i < 4; ++i) corners[i] = glm::clamp(c[i], inside.Min(), inside.Max());
  for (int i = 0; i < 4; ++i) quad.uvs[i] = uvAt(corners[i]);
  quad.corners = corners;
  return true;
}

namespace {

/// Turns a graphic's quads to screen, faded and cut to its clip, onto the end of `out`.
void ToScreen(std::vector<LocalQuad>& quads, const Mat4& toScreen, float alpha, const Rect& clip,
              std::vector<CanvasQuad>& out) {
  for (LocalQuad& local : quads) {
    // A quad faded away to nothing is dropped before anything is worked out for it.
    if (local.color.a * alpha <= 0) continue;
    CanvasQuad& quad = out.emplace_back();
    for (int i = 0; i < 4; ++i) quad.corners[i] = Vec2(toScreen * Vec4(local.corners[i], 0, 1));
    quad.uvs = local.uvs;
    quad.texture = std::move(local.texture);
    quad.target = std::move(local.target);
    quad.texelsPerPixel = local.texelsPerPixel;
    quad.color = local.color;
    quad.color.a *= alpha;
    // A graphic of several quads (a sliced frame, a radial fill) must keep its pieces edge to edge.
    if (quads.size() == 1) SnapToArtPixels(quad);
    if (!ClipQuad(quad, clip)) out.pop_back();
  }
}

/// The bounds of the quads from `from` up to `to`, which are not none.
Rect BoundsOf(const std::vector<CanvasQuad>& quads, size_t from, size_t to) {
  Rect all = Bounds(quads[from].corners);
  for (size_t q = from + 1; q < to; ++q) {
    const Rect bounds = Bounds(quads[q].corners);
    all = Rect::FromCorners(glm::min(all.Min(), bounds.Min()), glm::max(all.Max(), bounds.Max()));
  }
  return all;
}

}  // namespace

size_t CanvasBatcher::PutWhiteFirst(std::vector<CanvasQuad>& quads, size_t first, KeptQuads* keep) {
  const size_t end = quads.size();
  if (end == first) return 0;
  white.assign(end - first, false);
  bool anyWhite = false;
  for (size_t q = first; q < end; ++q) anyWhite = (white[q - first] = ShowsOnlyWhite(quads[q])) || anyWhite;
  if (!anyWhite) return 0;
  // A white quad that overlaps another of its graphic keeps its place among them, and its texture.
  for (size_t q = first; q < end; ++q) {
    if (!white[q - first]) continue;
    const Rect bounds = Bounds(quads[q].corners);
    for (size_t other = first; other < end && white[q - first]; ++other) {
      if (other != q && !white[other - first] && Overlap(bounds, Bounds(quads[other].corners))) {
        white[q - first] = false;
      }
    }
  }
  // The white quads go first, in their order, with the rest after in theirs.
  size_t plain = 0;
  rest.clear();
  for (size_t q = first; q < end; ++q) {
    CanvasQuad& quad = quads[q];
    if (!white[q - first]) {
      rest.push_back(std::move(quad));
      continue;
    }
    if (keep) {
      const auto from = std::find_if(keep->whiteFrom.begin(), keep->whiteFrom.end(),
                                     [&](const auto& entry) { return entry.first == quad.texture; });
      if (from == keep->whiteFrom.end()) keep->whiteFrom.emplace_back(quad.texture, quad.texture->Revision());
    }
    quad.texture.reset();
    if (first + plain != q) quads[first + plain] = std::move(quad);
    ++plain;
  }
  std::move(rest.begin(), rest.end(), quads.begin() + static_cast<std::ptrdiff_t>(first + plain));
  return plain;
}

void CanvasBatcher::File(size_t first, size_t count, const Rect& bounds, KeptQuads* kept, bool plain) {
  if (count == 0) return;
  Item item;
  item.first = first;
  item.count = count;
  item.bounds = bounds;
  // A graphic of several textures keeps its quads together, filed under its first texture.
  item.texture = SourceOf(pending[first]);
  item.depth = DepthAmong(items, item);
  item.kept = kept;
  item.plain = plain;
  items.push_back(item);
}

void CanvasBatcher::Keep(std::vector<LocalQuad>& quads, const Mat4& toScreen, float alpha, const Rect& clip,
                         KeptQuads& keep) {
  keep.quads.clear();
  keep.whiteFrom.clear();
  ToScreen(quads, toScreen, alpha, clip, keep.quads);
  keep.plain = PutWhiteFirst(keep.quads, 0, &keep);
  const size_t end = keep.quads.size();
  keep.plainBounds = keep.plain > 0 ? BoundsOf(keep.quads, 0, keep.plain) : Rect();
  keep.bounds = end > keep.plain ? BoundsOf(keep.quads, keep.plain, end) : Rect();
  keep.resizes = Texture::Resizes();
  keep.valid = true;
}

void CanvasBatcher::AddKept(KeptQuads& kept) {
  if (kept.quads.empty()) return;
  const size_t first = pending.size();
  pending.insert(pending.end(), kept.quads.begin(), kept.quads.end());
  File(first, kept.plain, kept.plainBounds, &kept, true);
  File(first + kept.plain, kept.quads.size() - kept.plain, kept.bounds, &kept, false);
}

void CanvasBatcher::Add(std::vector<LocalQuad>& quads, const Mat4& toScreen, float alpha, const Rect& clip) {
  const size_t first = pending.size();
  ToScreen(quads, toScreen, alpha, clip, pending);
  const size_t plain = PutWhiteFirst(pending, first, nullptr);
  const size_t end = pending.size();
  if (plain > 0) File(first, plain, BoundsOf(pending, first, first + plain), nullptr, true);
  if (end > first + plain)
    File(first + plain, end - first - plain, BoundsOf(pending, first + plain, end), nullptr, false);
}

int CanvasBatcher::DepthAmong(std::span<const Item> earlier, const Item& item) {
  int depth = 0;
  for (const Item& before : earlier) {
    if (!Overlap(before.bounds, item.bounds)) continue;
    depth = std::max(depth, before.texture == item.texture ? before.depth : before.depth + 1);
  }
  return depth;
}

bool CanvasBatcher::Change(CanvasDrawList& list, std::span<KeptQuads* const> changed) {
  // A graphic's quads are filed as two items at most, its plain ones and the rest; each part is looked at alone.
  struct Part {
    size_t& item;
    size_t& listFirst;
    size_t from, count;
    const Rect& bounds;
    bool plain;
  };
  const auto parts = [](KeptQuads& kept) {
    return std::array<Part, 2>{
        Part{kept.plainItem, kept.plainListFirst, 0, kept.plain, kept.plainBounds, true},
        Part{kept.item, kept.listFirst, kept.plain, kept.quads.size() - kept.plain, kept.bounds, false}};
  };
  // Each part in the place it had, with as many quads of the same textures, so that the batches stand as they were.
  // A part that the list holds none of must have none now, and the other way round.
  for (KeptQuads* kept : changed) {
    for (const Part& part : parts(*kept)) {
      const bool held =
          part.item < finished.size() && finished[part.item].kept == kept && finished[part.item].plain == part.plain;
      if (part.count == 0) {
        if (held) return false;
        continue;
      }
      if (!held || finished[part.item].count != part.count || part.listFirst + part.count > list.quads.size()) {
        return false;
      }
      for (size_t q = 0; q < part.count; ++q) {
        const CanvasQuad& now = kept->quads[part.from + q];
        const CanvasQuad& was = list.quads[part.listFirst + q];
        if (now.texture != was.texture || now.target != was.target) return false;
      }
    }
  }
  // The graphics, with their new bounds, must stack as they did: each at the depth it had, so that sorting them would
  // come to the same order.
  depths.clear();
  for (const Item& item : finished) depths.push_back(item.depth);
  // A graphic's depth rests on those before it alone, so the ones before the first changed keep theirs.
  size_t from = finished.size();
  for (KeptQuads* kept : changed) {
    for (const Part& part : parts(*kept)) {
      if (part.count == 0) continue;
      finished[part.item].bounds = part.bounds;
      from = std::min(from, part.item);
    }
  }
  bool same = true;
  for (size_t i = from; i < finished.size() && same; ++i) {
    same = DepthAmong(std::span(finished).first(i), finished[i]) == depths[i];
  }
  if (!same) {
    // The next `Finish` makes the list anew from what the graphics keep.
    finished.clear();
    return false;
  }
  size_t first = list.quads.size(), until = 0;
  for (KeptQuads* kept : changed) {
    for (const Part& part : parts(*kept)) {
      if (part.count == 0) continue;
      for (size_t q = 0; q < part.count; ++q) {
        CanvasQuad& quad = list.quads[part.listFirst + q];
        quad = kept->quads[part.from + q];
        quad.sortKey = static_cast<int64_t>(part.listFirst + q);
      }
      first = std::min(first, part.listFirst);
      until = std::max(until, part.listFirst + part.count);
    }
  }
  list.changedFrom = list.version;
  list.changedFirst = first;
  list.changedUntil = until;
  ++list.version;
  return true;
}

void CanvasBatcher::Finish(CanvasDrawList& list) {
  list.Clear();
  order.resize(items.size());
  std::iota(order.begin(), order.end(), size_t(0));
  // By depth, then texture, then the order added.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const Item& x = items[a];
    const Item& y = items[b];
    if (x.depth != y.depth) return x.depth < y.depth;
    if (x.texture != y.texture) return std::less<const void*>()(x.texture, y.texture);
    return a < b;
  });
  list.quads.reserve(pending.size());
  for (size_t index : order) {
    const Item& item = items[index];
    if (item.kept) {
      (item.plain ? item.kept->plainItem : item.kept->item) = index;
      (item.plain ? item.kept->plainListFirst : item.kept->listFirst) = list.quads.size();
    }
    for (size_t q = item.first; q < item.first + item.count; ++q) {
      CanvasQuad& quad = pending[q];
      quad.sortKey = static_cast<int64_t>(list.quads.size());
      if (list.batches.empty() || list.batches.back().texture != quad.texture ||
          list.batches.back().target != quad.target) {
        list.batches.push_back({quad.texture, quad.target, list.quads.size(), 0});
      }
      ++list.batches.back().count;
      list.quads.push_back(std::move(quad));
    }
  }
  pending.clear();
  finished.swap(items);
  items.clear();
}
