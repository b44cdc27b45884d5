/*
 * Makes axis-aligned quads, and finds the canvas a graphic belongs to by climbing from its own
 * object, remembering the answer.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/ComponentCast.h"

LocalQuad LocalQuad::Box(::Rect area, ::Rect uv, TexturePtr texture, Color color) {
  const Vec2 min = area.Min(), max = area.Max();
  const float u0 = uv.x, u1 = uv.x + uv.width, top = uv.y, bottom = uv.y + uv.height;
  // Corners run y-up but v runs down, so the bottom corners take the larger v.
  return {{Vec2(min.x, min.y), Vec2(min.x, max.y), Vec2(max.x, max.y), Vec2(max.x, min.y)},
          {Vec2(u0, bottom), Vec2(u0, top), Vec2(u1, top), Vec2(u1, bottom)},
          std::move(texture),
          color};
}

void Graphic::Awake() { RectOf(Object()); }

Canvas* Graphic::GetCanvas() const {
  const uint64_t shape = GameObject::ShapeVersion();
  if (knownCanvasShape == shape) return knownCanvas;
  // Finding none is remembered too, until the shape version moves.
  knownCanvas = nullptr;
  for (const GameObject* at = &Object(); at && !knownCanvas; at = at->Parent())
    knownCanvas = FindComponent<Canvas>(*at);
  knownCanvasShape = shape;
  return knownCanvas;
}
