#pragma once

#include "engine/core/Bitmap.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/GlyphAtlas.h"

/// The atlas that every font at every size places its glyphs in, so that a screen of texts in several sizes, emoji
/// among them, draws from one texture. Other pictures sampled smoothly and drawn among texts, such as the interface's
/// frames, may join them there and draw in the same batches.
namespace SharedGlyphAtlas {

GlyphAtlas& Get();
/// Places `picture` on a page; the sprite shows the page's texture, which keeps the picture where it is as it grows.
SpritePtr Add(const Bitmap& picture);

}  // namespace SharedGlyphAtlas
