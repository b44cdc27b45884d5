#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/art/Ramp.h"
#include "engine/core/Bitmap.h"

/// The side of a tile in pixels.
inline constexpr int TILE_SIZE = 24;

/// The patterns a tile can be painted in. Every one repeats seamlessly in both directions.
enum class Pattern {
  Cobble,
  Grain,
  Strata,
  Planks,
  Bricks,
  Crystal,
  Foliage,
  Liquid,
  Sand,
  Ice,
  Metal,
  Lava,
  Grass,
  Snow,
  Dirt,
  Wool
};

/// What can be painted over a pattern in a second ramp. All but `Edge` repeat in both directions; a grass edge hangs
/// from the top and repeats across only.
enum class Overlay { Ore, Veins, Spots, Edge, Cracks, Craters, Streaks };

/// The name a recipe uses, such as "cobble"; none when unknown.
std::optional<Pattern> PatternNamed(std::string_view name);
std::optional<Overlay> OverlayNamed(std::string_view name);

/// A square pattern in one ramp, with an optional overlay in another. The same recipe always gives the same pixels.
struct TileRecipe {
  Pattern pattern = Pattern::Cobble;
  Ramp ramp;
  uint64_t seed = 0;

  struct Layer {
    Overlay kind = Overlay::Ore;
    Ramp ramp;
    /// How many nuggets, veins, spots, cracks, craters or streaks; 0 picks the overlay's usual amount.
    int amount = 0;
  };
  std::optional<Layer> overlay;
};

/// A `TILE_SIZE` square, fully opaque and without outline, so that it tiles.
Bitmap DrawTile(const TileRecipe& recipe);

/// The tile as its block's icon wears it: the same pattern, with an ore's nuggets twice as large and twice as many,
/// since on the cube's small faces the wall's nuggets would shrink to specks and every ore would be a grey stone.
Bitmap DrawIconTile(const TileRecipe& recipe);

/// A block's icon: the tile on the three visible faces of a small cube seen from above, the top face lit most and the
/// right face least. Transparent around the cube.
Bitmap DrawCube(const Bitmap& tile);
