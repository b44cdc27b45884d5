/*
 * Puts a render target's picture on the canvas as one quad, tinted by the graphic's colour, and
 * looks up which of the last draw's views had that target.
 */
#include "engine/canvas/RenderImage.h"

#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderTarget.h"

const View* RenderImage::ShownView() const {
  if (!picture) return nullptr;
  for (const View& view : Graphics::Views()) {
    if (view.camera->target == picture) return &view;
  }
  return nullptr;
}

void RenderImage::Build(std::vector<LocalQuad>& quads) {
  const ::Rect area = Rect().LocalRect();
  if (!picture || area.IsEmpty()) return;
  LocalQuad quad = LocalQuad::Box(area, {0, 0, 1, 1}, nullptr, GetColor());
  quad.target = picture;
  quads.push_back(std::move(quad));
}
