#include "engine/canvas/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void Image::SetSprite(SpritePtr value) {
  // The same picture again leaves the layout as it is.
  if (value == sprite) return;
  sprite = std::move(value);
  LookChanged();
  Layout::MarkDirty(Rect());
}

void Image::SetNativeSize() {
  if (sprite) Rect().SetSize(sprite->Size());
}

float Image::PreferredWidth() const { return sprite ? sprite->Size().x : 0; }

float Image::PreferredHeight() const { return sprite ? sprite->Size().y : 0; }

::Rect Image::SpriteUv() const {
  if (!sprite) return {0, 0, 1, 1};
  const Vec2 texture(sprite->texture->Pixels().Width(), sprite->texture->Pixels().Height());
  const PixelRect& area = sprite->area;
  return {area.x / texture.x, area.y / texture.y, area.width / texture.x, area.height / texture.y};
}

void Image::Build(std::vector<LocalQuad>& quads) {
  const ::Rect area = Rect().LocalRect();
  if (area.IsEmpty()) return;
  switch (type) {
    case Type::Simple:
      BuildSimple(quads, area);
      break;
    case Type::Sliced:
      BuildSliced(quads, area);
      break;
    case Type::Filled:
      BuildFilled(quads, area);
      break;
  }
}

::Rect Image::Fitted(::Rect area) const {
  if (!preserveAspect || !sprite || sprite->area.width <= 0 || sprite->area.height <= 0) return area;
  const Vec2 size = sprite->Size();
  const float scale = std::min(area.width / size.x, area.height / size.y);
  const Vec2 fitted = size * scale;
  return {area.Center().x - fitted.x / 2, area.Center().y - fitted.y / 2, fitted.x, fitted.y};
}

::Rect Image::DrawnArea() const {
  const ::Rect area = Rect().LocalRect();
  // Only a simple sprite is fitted; a sliced or filled one spans its rectangle.
  return type == Type::Simple || (type == Type::Sliced && !sprite) ? Fitted(area) : area;
}

void Image::BuildSimple(std::vector<LocalQuad>& quads, ::Rect area) const {
  area = Fitted(area);
  quads.push_back(LocalQuad::Box(area, SpriteUv(), sprite ? sprite->texture : nullptr, GetColor()));
  if (sprite) quads.back().texelsPerPixel = sprite->texelsPerPixel;
}

void Image::BuildSliced(std::vector<LocalQuad>& quads, ::Rect area, const ::Rect* clip) const {
  if (!sprite) return BuildSimple(quads, area);
  // Edges in local units, shrunk together when the rectangle is too small for them.
  Vec4 edges = border * borderScale;
  const float across = edges.x + edges.z, up = edges.y + edges.w;
  if (across > area.width && across > 0) {
    edges.x *= area.width / across;
    edges.z *= area.width / across;
  }
  if (up > area.height && up > 0) {
    edges.y *= area.height / up;
    edges.w *= area.height / up;
  }
  const ::Rect uv = SpriteUv();
  const Vec2 texture(sprite->texture->Pixels().Width(), sprite->texture->Pixels().Height());
  const float xs[4] = {area.x, area.x + edges.x, area.x + area.width - edges.z, area.x + area.width};
  const float ys[4] = {area.y, area.y + edges.y, area.y + area.height - edges.w, area.y + area.height};
  // Texture rows run down, so the sprite's bottom border sits at its largest v.
  const float us[4] = {uv.x, uv.x + border.x / texture.x, uv.x + uv.width - border.z / texture.x, uv.x + uv.width};
  const float vs[4] = {uv.y + uv.height, uv.y + uv.height - border.y / texture.y, uv.y + border.w / texture.y, uv.y};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const ::Rect piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      if (piece.IsEmpty()) continue;
      ::Rect pieceUv{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
      if (clip) {
        const ::Rect cut = piece.Intersection(*clip);
        if (cut.IsEmpty()) continue;
        // The texture's v runs down, against y: the top of a piece has its least v.
        pieceUv = {pieceUv.x + (cut.x - piece.x) / piece.width * pieceUv.width,
                   pieceUv.y + (piece.y + piece.height - cut.y - cut.height) / piece.height * pieceUv.height,
                   pieceUv.width * cut.width / piece.width, pieceUv.height * cut.height / piece.height};
        quads.push_back(LocalQuad::Box(cut, pieceUv, sprite->texture, GetColor()));
        continue;
      }
      quads.push_back(LocalQuad::Box(piece, pieceUv, sprite->texture, GetColor()));
    }
  }
}

void Image::BuildFilled(std::vector<LocalQuad>& quads, ::Rect area) const {
  if (fillAmount <= 0) return;
  const ::Rect whole = area;
  ::Rect uv = SpriteUv();
  if (fill == Fill::Radial) return BuildRadial(quads, area, uv);
  if (fill == Fill::Horizontal) {
    const float cut = area.width * (1 - fillAmount), cutUv = uv.width * (1 - fillAmount);
    if (fillFromEnd) {
      area.x += cut;
      uv.x += cutUv;
    }
    area.width -= cut;
    uv.width -= cutUv;
  } else {
    const float cut = area.height * (1 - fillAmount), cutUv = uv.height * (1 - fillAmount);
    if (fillFromEnd) {
      area.y += cut;
    } else {
      uv.y += cutUv;  // growing from the bottom keeps the sprite's lower rows, which have the larger v
    }
    area.height -= cut;
    uv.height -= cutUv;
  }
  // A sprite with a border (a rounded bar) keeps its ends at their size, so a long bar does not taper to points. A
  // share too short for both ends shows the part of the shortest bar that it covers, so that a nearly empty bar is a
  // sliver of its starting end, not a squeezed disc.
  if (sprite && border != Vec4(0)) {
    const Vec4 edges = border * borderScale;
    ::Rect shortest = area;
    if (fill == Fill::Horizontal) {
      shortest.width = std::min(whole.width, std::max(area.width, edges.x + edges.z));
      if (fillFromEnd) shortest.x = area.x + area.width - shortest.width;
    } else {
      shortest.height = std::min(whole.height, std::max(area.height, edges.y + edges.w));
      if (fillFromEnd) shortest.y = area.y + area.height - shortest.height;
    }
    if (shortest == area) return BuildSliced(quads, area);
    return BuildSliced(quads, shortest, &area);
  }
  quads.push_back(LocalQuad::Box(area, uv, sprite ? sprite->texture : nullptr, GetColor()));
}

void Image::BuildRadial(std::vector<LocalQuad>& quads, ::Rect area, ::Rect uv) const {
  // Each quarter is swept clockwise from the top in a unit square around the centre, then turned into place.
  const Vec2 centre = area.Center(), half = area.Size() / 2.0f;
  const Vec2 uvCentre = uv.Center(), uvHalf = uv.Size() / 2.0f;
  auto place = [&](Vec2 unit, int quarter) {
    for (int turn = 0; turn < quarter; ++turn) unit = Vec2(unit.y, -unit.x);
    return unit;
  };
  for (int quarter = 0; quarter < 4; ++quarter) {
    const float swept = Clamp01(fillAmount * 4 - static_cast<float>(quarter));
    if (swept <= 0) continue;
    const float angle = swept * std::numbers::pi_v<float> / 2;
    std::array<Vec2, 4> unit;
    if (angle <= std::numbers::pi_v<float> / 4) {
      const Vec2 end(std::tan(angle), 1);
      unit = {Vec2(0), Vec2(0, 1), end, end};
    } else {
      unit = {Vec2(0), Vec2(0, 1), Vec2(1, 1), Vec2(1, std::tan(std::numbers::pi_v<float> / 2 - angle))};
    }
    LocalQuad quad;
    quad.texture = sprite ? sprite->texture : nullptr;
    quad.color = GetColor();
    for (int corner = 0; corner < 4; ++corner) {
      const Vec2 turned = place(unit[corner], quarter);
      quad.corners[corner] = centre + turned * half;
      quad.uvs[corner] = uvCentre + Vec2(turned.x, -turned.y) * uvHalf;
    }
    quads.push_back(quad);
  }
}
