/*
 * Turns text grids into compact shapes and paints stacks of them into one bitmap. Parsing stores
 * each distinct character once in a palette and each pixel as a byte index into it. Drawing first
 * sizes the picture to hold the layers, then reads their cells through the bounds-checked lookup
 * and overwrites from the bottom layer up.
 */
#include "engine/art/Shape.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

Shape Shape::Parse(const std::vector<std::string>& rows, const std::map<char, ShapeCell>& key) {
  if (rows.empty() || rows.front().empty()) throw std::invalid_argument("the grid is empty");
  Shape shape;
  shape.width = static_cast<int>(rows.front().size());
  shape.height = static_cast<int>(rows.size());
  shape.palette.emplace_back();
  shape.cells.reserve(static_cast<size_t>(shape.width) * shape.height);
  // Where each character's cell stands in the palette, once it has been met; 0 for the empty cell.
  std::array<int, 256> placeOf;
  placeOf.fill(-1);
  // Filled in beforehand, so a key entry for '.' or ' ' is never consulted.
  placeOf[static_cast<uint8_t>('.')] = placeOf[static_cast<uint8_t>(' ')] = 0;
  for (size_t y = 0; y < rows.size(); ++y) {
    const std::string& row = rows[y];
    if (static_cast<int>(row.size()) != shape.width) {
      throw std::invalid_argument(
          fmt::format("row {} is {} pixels wide, but the first row is {}", y + 1, row.size(), shape.width));
    }
    for (char c : row) {
      int& place = placeOf[static_cast<uint8_t>(c)];
      if (place < 0) {
        // Digits win over the key and get trimFrom 0, so only cells from the key can change with
        // trim.
        if (c >= '0' && c < '0' + Ramp::SIZE) {
          shape.palette.push_back({ShapeCell::Kind::Shade, static_cast<uint8_t>(c - '0')});
        } else if (auto found = key.find(c); found != key.end()) {
          shape.palette.push_back(found->second);
        } else {
          throw std::invalid_argument(fmt::format("row {} uses '{}', which the key does not give", y + 1, c));
        }
        // A character is one byte, so there are never more kinds of cell than a byte can name.
        place = static_cast<int>(shape.palette.size()) - 1;
      }
      shape.cells.push_back(static_cast<uint8_t>(place));
    }
  }
  return shape;
}

const ShapeCell& Shape::At(int x, int y) const {
  // Static, because the caller receives a reference that must outlive the call.
  static const ShapeCell EMPTY;
  if (x < 0 || y < 0 || x >= width || y >= height) return EMPTY;
  // Rows lie end to end: at width 5, (2, 1) is cells[7].
  return palette[cells[static_cast<size_t>(y) * width + x]];
}

namespace {

bool Empty(const Shape& shape, int x, int y) { return shape.At(x, y).kind == ShapeCell::Kind::Empty; }

Pixel Paint(const ShapeRecipe& recipe, const ShapeRecipe::Layer& layer, const ShapeCell& cell) {
  if (cell.kind == ShapeCell::Kind::Fixed) return cell.color;
  // With trimFrom 2, trim 1 still uses the layer's ramp, while 2 and above use trimRamp at the
  // same shade.
  if (cell.trimFrom > 0 && recipe.trim >= cell.trimFrom) return recipe.trimRamp[cell.shade];
  return layer.ramp[cell.shade];
}

}  // namespace

Bitmap DrawShape(const ShapeRecipe& recipe) {
  int width = 0, height = 0;
  for (const auto& layer : recipe.layers) {
    // A layer 8 wide at x 3 needs 11 columns; without layers the picture is 0 by 0.
    width = std::max(width, layer.x + layer.shape->Width());
    height = std::max(height, layer.y + layer.shape->Height());
  }
  Bitmap picture(width, height);
  for (const auto& layer : recipe.layers) {
    for (int y = 0; y < layer.shape->Height(); ++y) {
      for (int x = 0; x < layer.shape->Width(); ++x) {
        // Empty cells are skipped so that lower layers show through.
        if (!Empty(*layer.shape, x, y) && picture.Contains(layer.x + x, layer.y + y))
          picture.At(layer.x + x, layer.y + y) = Paint(recipe, layer, layer.shape->At(x, y));
      }
    }
  }
  return picture;
}
