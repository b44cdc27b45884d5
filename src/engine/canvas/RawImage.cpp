#include "engine/canvas/RawImage.h"

#include <algorithm>
#include <cmath>

namespace {

/// Where one copy's piece lies: from `start` to `end` of the window along one axis, and the same stretch of the copy
/// itself, 0..1.
struct Piece {
  float start, end, from, to;
};

/// Cuts the window [origin, origin + length) at every whole number, so that each piece falls within one copy.
std::vector<Piece> Pieces(float origin, float length) {
  std::vector<Piece> pieces;
  float at = origin;
  const float end = origin + length;
  while (at < end && static_cast<int>(pieces.size()) < RawImage::MaxRepeats) {
    const float copy = std::floor(at);
    const float next = std::min(end, copy + 1);
    pieces.push_back({(at - origin) / length, (next - origin) / length, at - copy, next - copy});
    at = next;
  }
  return pieces;
}

}  // namespace

void RawImage::Build(std::vector<LocalQuad>& quads) {
  const ::Rect area = Rect().LocalRect();
  if (area.IsEmpty() || !sprite || !(uvRect.width > 0) || !(uvRect.height > 0)) return;
  const Vec2 texture(sprite->texture->Pixels().Width(), sprite->texture->Pixels().Height());
  const ::Rect spriteUv{sprite->area.x / texture.x, sprite->area.y / texture.y, sprite->area.width / texture.x,
                        sprite->area.height / texture.y};
  for (const Piece& across : Pieces(uvRect.x, uvRect.width)) {
    for (const Piece& up : Pieces(uvRect.y, uvRect.height)) {
      const ::Rect piece{area.x + across.start * area.width, area.y + up.start * area.height,
                         (across.end - across.start) * area.width, (up.end - up.start) * area.height};
      // The copy's rows run down, so its part from `up.from` to `up.to` (counted up) starts at 1 - to.
      const ::Rect pieceUv{spriteUv.x + across.from * spriteUv.width, spriteUv.y + (1 - up.to) * spriteUv.height,
                           (across.to - across.from) * spriteUv.width, (up.to - up.from) * spriteUv.height};
      quads.push_back(LocalQuad::Box(piece, pieceUv, sprite->texture, GetColor()));
      quads.back().texelsPerPixel = sprite->texelsPerPixel;
    }
  }
}
