#pragma once

#include <string_view>

#include "engine/art/Atlas.h"
#include "engine/art/RecipeBook.h"

/// The game's pictures, made from the recipe files in data/art. Main thread only.
namespace Art {

/// While it lives, the recipes are read on a worker thread, so that the first picture asked for, often well after,
/// need not wait for them; errors in the files come out of that first use as they would without it. Its end waits
/// for the reading, which must not outlast what it reads with. Nothing is read ahead once a picture has been made.
class ReadingAhead {
 public:
  ReadingAhead();
  ~ReadingAhead();
  ReadingAhead(const ReadingAhead&) = delete;
  ReadingAhead& operator=(const ReadingAhead&) = delete;
};

/// The sprite of a recipe id such as "blocks/stone" or "pickaxes/ironpickaxe". It is drawn into the shared atlas the
/// first time it is asked for, and the same sprite is handed out while anything holds it. Once nothing does, its place
/// on the page may go to a new picture, and it is drawn again when next asked for. Throws RecipeError for an unknown
/// id or a recipe that cannot be drawn.
SpritePtr Get(std::string_view id);

/// Keeps the place of `sprite`, from `Get` or `Halo`, for good: for a picture whose texture and part of it are copied
/// where no holder of the sprite is counted, such as a material's.
void Keep(const SpritePtr& sprite);

/// How far, in the art's own pixels, a halo reaches past its picture on every side.
inline constexpr int HALO_REACH = 2;

/// A white glow to draw, tinted, behind the picture of `id`: `HALO_REACH` of the art's pixels larger than it on every
/// side, on the same grid. Drawn once, like `Get`, and throws as `Get` does.
SpritePtr Halo(std::string_view id);

/// The recipes, read on first use. Throws RecipeError when a file is at fault.
const RecipeBook& Recipes();

/// The textures that the sprites live on.
const Atlas& SharedAtlas();

}  // namespace Art
