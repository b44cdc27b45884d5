#pragma once

#include "engine/core/Bitmap.h"
#include "engine/text/TextLayout.h"

/// Draws a layout's quads over `canvas` on the processor, as the renderer would: each quad's texture, multiplied by its
/// colour, blended over what is there. `scale` is the layout's pixels to the unit; `at` moves the text, in pixels.
void PaintText(Bitmap& canvas, const TextLayout& layout, float scale = 1, Vec2 at = {0, 0});
