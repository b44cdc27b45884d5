#include "presentation/camera/FilterTextures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Chance.h"

namespace {

/// Half the screen's size: the ice is seen stretched over the whole view, so it is drawn in the view's proportions.
constexpr int FROST_WIDTH = 270, FROST_HEIGHT = 480;
constexpr int RAIN_SIZE = 256;
constexpr float RAIN_EXTENT = RAIN_SIZE;

/// Heights 0..1 on a grid, row 0 at the top. They are kept a height to a pixel of a picture of the grid's size, so
/// that a picture worked out pixel by pixel from them can be drawn over them where they lie rather than beside them.
struct Field {
  static_assert(sizeof(float) == sizeof(Pixel));
  int width, height;
  Bitmap cells;

  Field(int width, int height) : width(width), height(height), cells(width, height) {}
  float At(int x, int y) const {
    float value;
    std::memcpy(&value, &cells.At(x, y), sizeof value);
    return value;
  }
  void Set(int x, int y, float value) { std::memcpy(&cells.At(x, y), &value, sizeof value); }
  /// Clamped at the edges.
  float Clamped(int x, int y) const { return At(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1)); }
  /// Wrapped round at the edges.
  float Wrapped(int x, int y) const { return At((x % width + width) % width, (y % height + height) % height); }
};

/// Draws a soft line of `thickness` pixels, raising the field to `height` along it.
void Stroke(Field& field, Vec2 from, Vec2 to, float thickness, float height) {
  const Vec2 low = glm::floor(glm::min(from, to) - thickness - 1.0f);
  const Vec2 high = glm::ceil(glm::max(from, to) + thickness + 1.0f);
  const Vec2 along = to - from;
  const float length2 = std::max(glm::dot(along, along), 1e-6f);
  for (int y = std::max(0, static_cast<int>(low.y)); y <= std::min(field.height - 1, static_cast<int>(high.y)); ++y) {
    for (int x = std::max(0, static_cast<int>(low.x)); x <= std::min(field.width - 1, static_cast<int>(high.x)); ++x) {
      const Vec2 point(x + 0.5f, y + 0.5f);
      const float t = std::clamp(glm::dot(point - from, along) / length2, 0.0f, 1.0f);
      const float distance = glm::length(point - (from + along * t));
      const float reach = 1 - glm::smoothstep(thickness * 0.5f, thickness * 0.5f + 1, distance);
      field.Set(x, y, std::max(field.At(x, y), height * reach));
    }
  }
}

/// A fern of ice: a stem that wanders from `start` along `direction`, sprouting shorter ferns to either side.
void Fern(Field& field, Dice& dice, Vec2 start, Vec2 direction, float length, float thickness, int depth) {
  Vec2 at = start;
  Vec2 heading = glm::normalize(direction);
  const float step = 4;
  for (float grown = 0; grown < length; grown += step) {
    const float angle = dice.Range(-0.18f, 0.18f);
    heading = glm::normalize(Vec2(heading.x * std::cos(angle) - heading.y * std::sin(angle),
                                  heading.x * std::sin(angle) + heading.y * std::cos(angle)));
    const Vec2 next = at + heading * step;
    const float left = 1 - grown / length;
    Stroke(field, at, next, thickness * (0.5f + 0.5f * left), 0.55f + 0.45f * left);
    if (depth > 0 && dice.Value() < 0.45f) {
      const float side = dice.Value() < 0.5f ? -1.0f : 1.0f;
      const float turn = side * dice.Range(0.8f, 1.2f);
      const Vec2 branch(heading.x * std::cos(turn) - heading.y * std::sin(turn),
                        heading.x * std::sin(turn) + heading.y * std::cos(turn));
      Fern(field, dice, next, branch, (length - grown) * dice.Range(0.25f, 0.5f), thickness * 0.7f, depth - 1);
    }
    at = next;
  }
}

/// The edges between the cells of scattered points: the facets of a crust, 1 on an edge and 0 inside a cell.
void Facets(Field& field, Dice& dice, float cellSize) {
  const int columns = static_cast<int>(std::ceil(field.width / cellSize)) + 2;
  const int rows = static_cast<int>(std::ceil(field.height / cellSize)) + 2;
  std::vector<Vec2> seeds;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      seeds.emplace_back((column - 1 + dice.Value()) * cellSize, (row - 1 + dice.Value()) * cellSize);
    }
  }
  for (int y = 0; y < field.height; ++y) {
    for (int x = 0; x < field.width; ++x) {
      const int column = static_cast<int>(x / cellSize) + 1, row = static_cast<int>(y / cellSize) + 1;
      float nearest = 1e9f, second = 1e9f;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const float distance =
              glm::length(Vec2(x, y) - seeds[static_cast<size_t>((row + dy) * columns + column + dx)]);
          if (distance < nearest) {
            second = nearest;
            nearest = distance;
          } else if (distance < second) {
            second = distance;
          }
        }
      }
      field.Set(x, y, 1 - glm::smoothstep(0.0f, 2.5f, second - nearest));
    }
  }
}

/// Where along the way from the middle to the rim a point lies: 0 in the middle, 1 at the edge, more in a corner.
float Rimward(int x, int y, int width, int height) {
  const Vec2 from = glm::abs((Vec2(x, y) + 0.5f) / Vec2(width, height) - 0.5f) * 2.0f;
  return std::pow(std::pow(from.x, 4.0f) + std::pow(from.y, 4.0f), 0.25f);
}

Field FrostHeights() {
  Dice dice(0x1ce);
  Field ferns(FROST_WIDTH, FROST_HEIGHT);
  // Ferns start at the rim, the more of them the further round, and reach in towards the middle.
  for (int fern = 0; fern < 70; ++fern) {
    const float around = dice.Value() * 4;
    const int side = static_cast<int>(around);
    const float along = around - side;
    const Vec2 size(FROST_WIDTH, FROST_HEIGHT);
    const Vec2 starts[] = {
        {along * size.x, 0}, {size.x, along * size.y}, {along * size.x, size.y}, {0, along * size.y}};
    const Vec2 start = starts[side];
    const Vec2 inward =
        glm::normalize(size / 2.0f - start + Vec2(dice.Range(-80.0f, 80.0f), dice.Range(-80.0f, 80.0f)));
    Fern(ferns, dice, start, inward, dice.Range(60.0f, 170.0f), dice.Range(1.6f, 3.0f), 2);
  }
  Field crust(FROST_WIDTH, FROST_HEIGHT);
  Facets(crust, dice, 22);
  // Each height comes from the ferns and the crust at its own place alone, and takes the ferns' place.
  for (int y = 0; y < FROST_HEIGHT; ++y) {
    for (int x = 0; x < FROST_WIDTH; ++x) {
      const float rim = glm::smoothstep(0.45f, 1.0f, Rimward(x, y, FROST_WIDTH, FROST_HEIGHT));
      const float grain = dice.Value();
      ferns.Set(x, y,
                std::clamp(ferns.At(x, y) * 0.8f + crust.At(x, y) * (0.08f + 0.17f * rim) + rim * 0.3f + grain * 0.1f,
                           0.0f, 1.0f));
    }
  }
  return ferns;
}

uint8_t ToByte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

/// Normals of a height field, `steepness` pixels of rise for each step of height; rows run down, y points up.
template <class Sample>
Bitmap NormalsOf(const Field& heights, float steepness, Sample sample) {
  Bitmap normals(heights.width, heights.height);
  for (int y = 0; y < heights.height; ++y) {
    for (int x = 0; x < heights.width; ++x) {
      const float dx = (sample(heights, x + 1, y) - sample(heights, x - 1, y)) * steepness;
      const float dy = (sample(heights, x, y - 1) - sample(heights, x, y + 1)) * steepness;
      const Vec3 normal = glm::normalize(Vec3(-dx, -dy, 1));
      normals.At(x, y) = {ToByte(normal.x * 0.5f + 0.5f), ToByte(normal.y * 0.5f + 0.5f),
                          ToByte(normal.z * 0.5f + 0.5f), 255};
    }
  }
  return normals;
}

/// The ice and its normals, made together from one height field that goes once both are drawn.
struct FrostPictures {
  TexturePtr ice, normals;
};

/// Made in the memory of the two pictures alone: the normals beside the heights, then the ice over them, each of its
/// pixels from the height that lay there.
std::shared_ptr<const FrostPictures> MakeFrost() {
  Field heights = FrostHeights();
  Bitmap normals = NormalsOf(heights, 3, [](const Field& field, int x, int y) { return field.Clamped(x, y); });
  const Color deep = Color::Hex(0xa9cde6), bright = Color::Hex(0xf4fbff);
  for (int y = 0; y < heights.height; ++y) {
    for (int x = 0; x < heights.width; ++x) {
      const float height = heights.At(x, y);
      Pixel pixel = Lerp(deep, bright, height).ToPixel();
      pixel.a = ToByte(height);
      heights.cells.At(x, y) = pixel;
    }
  }
  return std::make_shared<const FrostPictures>(
      FrostPictures{std::make_shared<Texture>(std::move(heights.cells), Texture::Filter::Linear),
                    std::make_shared<Texture>(std::move(normals), Texture::Filter::Linear)});
}

/// The frost shows for a few seconds now and then, and its two pictures come to a megabyte: they stay only while a
/// holder of either keeps them, each of which keeps both, and are drawn again, the same, for the next frost.
std::shared_ptr<const FrostPictures> Frosted() {
  static std::weak_ptr<const FrostPictures> held;
  std::shared_ptr<const FrostPictures> pictures = held.lock();
  if (!pictures) {
    pictures = MakeFrost();
    held = pictures;
  }
  return pictures;
}

}  // namespace

TexturePtr FilterTextures::Frost() {
  const std::shared_ptr<const FrostPictures> pictures = Frosted();
  return {pictures, pictures->ice.get()};
}

TexturePtr FilterTextures::FrostNormals() {
  const std::shared_ptr<const FrostPictures> pictures = Frosted();
  return {pictures, pictures->normals.get()};
}

TexturePtr FilterTextures::RainNormals() {
  static const TexturePtr texture = [] {
    Dice dice(0x4a1);
    // A drop is a dome of water; a big one leaves a trail of small ones above it as it runs down.
    Field heights(RAIN_SIZE, RAIN_SIZE);
    Field wet(RAIN_SIZE, RAIN_SIZE);
    const auto drop = [&](Vec2 centre, float radius) {
      for (int dy = -static_cast<int>(radius) - 2; dy <= static_cast<int>(radius) + 2; ++dy) {
        for (int dx = -static_cast<int>(radius) - 2; dx <= static_cast<int>(radius) + 2; ++dx) {
          const int x = ((static_cast<int>(centre.x) + dx) % RAIN_SIZE + RAIN_SIZE) % RAIN_SIZE;
          const int y = ((static_cast<int>(centre.y) + dy) % RAIN_SIZE + RAIN_SIZE) % RAIN_SIZE;
          // Drops lean long as they run: a little taller than wide.
          const float distance = glm::length(Vec2(dx, dy * 0.8f)) / radius;
          if (distance >= 1.1f) continue;
          const float dome = distance < 1 ? std::sqrt(1 - distance * distance) : 0;
          heights.Set(x, y, std::max(heights.At(x, y), dome));
          wet.Set(x, y, std::max(wet.At(x, y), 1 - glm::smoothstep(0.85f, 1.1f, distance)));
        }
      }
    };
    for (int big = 0; big < 26; ++big) {
      const Vec2 centre(dice.Range(0.0f, RAIN_EXTENT), dice.Range(0.0f, RAIN_EXTENT));
      const float radius = dice.Range(5.0f, 12.0f);
      drop(centre, radius);
      for (int trail = 1; trail <= dice.Range(2, 6); ++trail) {
        drop(centre + Vec2(dice.Range(-2.0f, 2.0f), -radius - trail * radius * 0.9f), radius * dice.Range(0.2f, 0.4f));
      }
    }
    for (int small = 0; small < 140; ++small) {
      drop(Vec2(dice.Range(0.0f, RAIN_EXTENT), dice.Range(0.0f, RAIN_EXTENT)), dice.Range(1.5f, 3.5f));
    }
    Bitmap normals = NormalsOf(heights, 4, [](const Field& field, int x, int y) { return field.Wrapped(x, y); });
    for (int y = 0; y < RAIN_SIZE; ++y) {
      for (int x = 0; x < RAIN_SIZE; ++x) normals.At(x, y).a = ToByte(wet.At(x, y));
    }
    return std::make_shared<Texture>(std::move(normals), Texture::Filter::Linear, Texture::Wrap::Repeat);
  }();
  return texture;
}
