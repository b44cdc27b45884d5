#include "engine/canvas/CanvasDraw.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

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

/// Turns a graphic's quads to screen, faded and cut to its clip, onto the end of `out`; the bounds of what is left, or
/// nothing when no quad is.
std::optional<Rect> ToScreen(std::vector<LocalQuad>& quads, const Mat4& toScreen, float alpha, const Rect& clip,
                             std::vector<CanvasQuad>& out) {
  std::optional<Rect> all;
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
    if (!ClipQuad(quad, clip)) {
      out.pop_back();
      continue;
    }
    const Rect bounds = Bounds(quad.corners);
    all = all ? Rect::FromCorners(glm::min(all->Min(), bounds.Min()), glm::max(all->Max(), bounds.Max())) : bounds;
  }
  return all;
}

}  // namespace

void CanvasBatcher::Keep(std::vector<LocalQuad>& quads, const Mat4& toScreen, float alpha, const Rect& clip,
                         KeptQuads& keep) {
  keep.quads.clear();
  keep.bounds = ToScreen(quads, toScreen, alpha, clip, keep.quads).value_or(Rect());
  keep.resizes = Texture::Resizes();
  keep.valid = true;
}

void CanvasBatcher::AddKept(KeptQuads& kept) {
  if (kept.quads.empty()) return;
  Item item;
  item.first = pending.size();
  item.count = kept.quads.size();
  item.bounds = kept.bounds;
  item.kept = &kept;
  pending.insert(pending.end(), kept.quads.begin(), kept.quads.end());
  item.texture = SourceOf(pending[item.first]);
  item.depth = DepthAmong(items, item);
  items.push_back(item);
}

void CanvasBatcher::Add(std::vector<LocalQuad>& quads, const Mat4& toScreen, float alpha, const Rect& clip) {
  Item item;
  item.first = pending.size();
  const std::optional<Rect> bounds = ToScreen(quads, toScreen, alpha, clip, pending);
  if (!bounds) return;
  item.bounds = *bounds;
  item.count = pending.size() - item.first;
  // A graphic of several textures keeps its quads together, filed under its first texture.
  item.texture = SourceOf(pending[item.first]);
  item.depth = DepthAmong(items, item);
  items.push_back(item);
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
  // Each in the place it had, with as many quads of the same textures, so that the batches stand as they were.
  for (const KeptQuads* kept : changed) {
    if (kept->item >= finished.size() || finished[kept->item].kept != kept) return false;
    const Item& item = finished[kept->item];
    if (kept->quads.size() != item.count || kept->listFirst + item.count > list.quads.size()) return false;
    for (size_t q = 0; q < item.count; ++q) {
      const CanvasQuad& now = kept->quads[q];
      const CanvasQuad& was = list.quads[kept->listFirst + q];
      if (now.texture != was.texture || now.target != was.target) return false;
    }
  }
  // The graphics, with their new bounds, must stack as they did: each at the depth it had, so that sorting them would
  // come to the same order.
  depths.clear();
  for (const Item& item : finished) depths.push_back(item.depth);
  // A graphic's depth rests on those before it alone, so the ones before the first changed keep theirs.
  size_t from = finished.size();
  for (KeptQuads* kept : changed) {
    finished[kept->item].bounds = kept->bounds;
    from = std::min(from, kept->item);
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
  for (const KeptQuads* kept : changed) {
    for (size_t q = 0; q < kept->quads.size(); ++q) {
      CanvasQuad& quad = list.quads[kept->listFirst + q];
      quad = kept->quads[q];
      quad.sortKey = static_cast<int64_t>(kept->listFirst + q);
    }
    first = std::min(first, kept->listFirst);
    until = std::max(until, kept->listFirst + kept->quads.size());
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
      item.kept->item = index;
      item.kept->listFirst = list.quads.size();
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
