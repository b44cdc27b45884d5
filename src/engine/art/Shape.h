#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/art/Ramp.h"
#include "engine/core/Bitmap.h"

/// One pixel of a shape: empty, a shade of the ramp the shape is painted with, or a colour of its own.
struct ShapeCell {
  enum class Kind : uint8_t { Empty, Shade, Fixed };

  // Small fields: each shape keeps a few of these, one for each kind of pixel it has.
  Kind kind = Kind::Empty;
  uint8_t shade = 0;
  Pixel color;
  /// A shade cell from this trim level on takes its shade from the trim ramp instead; 0 for never.
  uint8_t trimFrom = 0;
};

/// A pixel grid written as text, one character a pixel, to be painted in any material's ramp: one boot shape and forty
/// ramps make forty boots.
class Shape {
 public:
  /// Reads `rows`, which must all be of one width. '.' and ' ' are empty, '0' to '4' are the ramp's shades from dark to
  /// light, and any other character must be in `key`. Throws std::invalid_argument naming the row or the character.
  static Shape Parse(const std::vector<std::string>& rows, const std::map<char, ShapeCell>& key = {});

  int Width() const { return width; }
  int Height() const { return height; }
  /// Outside the grid is empty.
  const ShapeCell& At(int x, int y) const;

 private:
  int width = 0;
  int height = 0;
  /// The shape's own kinds of cell, the empty one first: a shape uses a handful, and its grid names them by place in
  /// this list, a byte a pixel, so that the thousands of shapes the game ships stay small in memory.
  std::vector<ShapeCell> palette;
  std::vector<uint8_t> cells;
};

using ShapePtr = std::shared_ptr<const Shape>;

/// Shapes laid over one another, each in its ramp: a pickaxe is a handle in wood under a head in iron. Trim is the
/// reward of a levelled item: the cells that a shape marks for a level are painted in the trim ramp from that level on.
struct ShapeRecipe {
  struct Layer {
    ShapePtr shape;
    Ramp ramp;
    /// Where the layer's top left goes; layers must not reach left of or above the picture.
    int x = 0, y = 0;
  };

  /// From the bottom up. The picture is as large as the layers together.
  std::vector<Layer> layers;
  int trim = 0;
  Ramp trimRamp;
};

/// The layers painted, without outline.
Bitmap DrawShape(const ShapeRecipe& recipe);
