#include "engine/art/Tile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Chance.h"

namespace {

constexpr int N = TILE_SIZE;
constexpr float TAU = 2 * std::numbers::pi_v<float>;

int Wrap(int v) { return (v % N + N) % N; }

/// Shades of a ramp over the tile; coordinates wrap, which is what makes every pattern seamless. -1 marks a pixel that
/// an overlay leaves alone.
class ShadeGrid {
 public:
  explicit ShadeGrid(int fill) { cells.fill(static_cast<int8_t>(fill)); }

  int At(int x, int y) const { return cells[Wrap(y) * N + Wrap(x)]; }
  void Set(int x, int y, int shade) {
    cells[Wrap(y) * N + Wrap(x)] = static_cast<int8_t>(std::clamp(shade, -1, Ramp::SIZE - 1));
  }
  void Shift(int x, int y, int by) { Set(x, y, std::clamp(At(x, y) + by, 0, Ramp::SIZE - 1)); }

 private:
  std::array<int8_t, N * N> cells;
};

/// A number in 0..1 that depends only on the position and the seed.
float Hash(int x, int y, uint64_t seed) {
  uint64_t h = seed * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(x) * 0xBF58476D1CE4E5B9ull +
               static_cast<uint32_t>(y) * 0x94D049BB133111EBull;
  h ^= h >> 31;
  h *= 0xD6E8FEB86969D7Dull;
  h ^= h >> 27;
  return static_cast<float>(h >> 40) / static_cast<float>(1 << 24);
}

/// Smooth noise in 0..1 that repeats across the tile `period` times in each direction.
float Noise(float x, float y, int period, uint64_t seed) {
  const float cell = static_cast<float>(N) / period;
  const float gx = x / cell, gy = y / cell;
  const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
  const auto corner = [&](int i, int j) {
    return Hash((i % period + period) % period, (j % period + period) % period, seed);
  };
  const auto smooth = [](float t) { return t * t * (3 - 2 * t); };
  const float tx = smooth(gx - ix), ty = smooth(gy - iy);
  const float top = Lerp(corner(ix, iy), corner(ix + 1, iy), tx);
  const float bottom = Lerp(corner(ix, iy + 1), corner(ix + 1, iy + 1), tx);
  return Lerp(top, bottom, ty);
}

/// The shorter way from `from` to `to` on the tile's torus.
float WrapDelta(float from, float to) {
  float d = std::fmod(to - from, static_cast<float>(N));
  if (d > N / 2.0f) d -= N;
  if (d < -N / 2.0f) d += N;
  return d;
}

/// Points scattered over the tile, for stones, facets and crusts.
class Cells {
 public:
  struct Nearest {
    int site = 0;
    float distance = 0;  // to the nearest site
    float edge = 0;      // how much nearer the nearest is than the second nearest: small along borders
    Vec2 offset;         // from the nearest site to the point
  };

  /// One site in each square of a `perSide` by `perSide` grid, moved at random by up to `jitter` of a square.
  Cells(Dice& dice, int perSide, float jitter) {
    const float cell = static_cast<float>(N) / perSide;
    for (int j = 0; j < perSide; ++j) {
      for (int i = 0; i < perSide; ++i) {
        const float dx = (dice.Value() - 0.5f) * jitter, dy = (dice.Value() - 0.5f) * jitter;
        sites.push_back({(i + 0.5f + dx) * cell, (j + 0.5f + dy) * cell});
      }
    }
  }

  int Count() const { return static_cast<int>(sites.size()); }

  Nearest At(int x, int y) const {
    const Vec2 point(x + 0.5f, y + 0.5f);
    Nearest best;
    float first = 1e9f, second = 1e9f;
    for (int i = 0; i < Count(); ++i) {
      const Vec2 offset(WrapDelta(sites[i].x, point.x), WrapDelta(sites[i].y, point.y));
      const float d = glm::length(offset);
      if (d < first) {
        second = first;
        first = d;
        best.site = i;
        best.offset = offset;
      } else if (d < second) {
        second = d;
      }
    }
    best.distance = first;
    best.edge = second - first;
    return best;
  }

 private:
  std::vector<Vec2> sites;
};

template <class Paint>
void ForEachPixel(Paint&& paint) {
  for (int y = 0; y < N; ++y) {
    for (int x = 0; x < N; ++x) paint(x, y);
  }
}

/// Scatters single darker and lighter pixels, which keeps flat areas from looking plastic.
void Speckle(ShadeGrid& grid, uint64_t seed, float darker, float lighter) {
  ForEachPixel([&](int x, int y) {
    const float roll = Hash(x, y, seed ^ 0x5eed);
    if (roll < darker)
      grid.Shift(x, y, -1);
    else if (roll > 1 - lighter)
      grid.Shift(x, y, 1);
  });
}

// The patterns. Each paints the whole grid in shades of one ramp.

void PaintCobble(ShadeGrid& grid, Dice& dice, uint64_t seed) {
  const Cells stones(dice, 3, 0.7f);
  std::vector<int> tone(stones.Count());
  for (int& t : tone) t = dice.Value() < 0.3f ? 1 : 2;
  ForEachPixel([&](int x, int y) {
    const auto near = stones.At(x, y);
    if (near.edge < 1.1f) return grid.Set(x, y, 0);
    int shade = tone[near.site];
    // Each stone is lit from the top left: a light rim there, a shaded one opposite.
    if (near.edge < 2.4f) shade += near.offset.x + near.offset.y < 0 ? 1 : -1;
    grid.Set(x, y, shade);
  });
  Speckle(grid, seed, 0.05f, 0.03f);
}

void PaintGrain(ShadeGrid& grid, Dice&, uint64_t seed) {
  ForEachPixel([&](int x, int y) {
    const float n = Noise(x, y, 4, seed) * 0.6f + Hash(x, y, seed) * 0.4f;
    grid.Set(x, y, n < 0.3f ? 1 : n < 0.68f ? 2 : 3);
  });
  Speckle(grid, seed, 0.04f, 0.02f);
}

void PaintStrata(ShadeGrid& grid, Dice& dice, uint64_t seed) {
  // Bands of uneven height that add up to the tile, so that they continue into the tile below.
  std::vector<int> heights;
  for (int total = 0; total < N;) {
    const int height = std::min(dice.Range(3, 7), N - total);
    heights.push_back(height);
    total += height;
  }
  std::array<int, N> bandOfRow{};
  for (int band = 0, row = 0; band < static_cast<int>(heights.size()); ++band) {
    for (int i = 0; i < heights[band]; ++i) bandOfRow[row++] = band;
  }
  const float phase = dice.Value() * TAU;
  ForEachPixel([&](int x, int y) {
    // A wave of whole periods across the tile keeps the layers seamless sideways.
    const int wave = static_cast<int>(std::lround(1.4f * std::sin(TAU * x / N * 2 + phase)));
    const int row = Wrap(y + wave);
    const int band = bandOfRow[row];
    const bool top = row == 0 || bandOfRow[row - 1] != band;
    int shade = band % 3 == 0 ? 1 : band % 3 == 1 ? 2 : 3;
    if (top) shade = band % 3 == 0 ? 0 : shade + 1;
    grid.Set(x, y, shade);
  });
  Speckle(grid, seed, 0.04f, 0.02f);
}

void PaintPlanks(ShadeGrid& grid, Dice& dice, uint64_t seed) {
  constexpr int HEIGHT = 6;
  for (int plank = 0; plank < N / HEIGHT; ++plank) {
    const int joint = dice.Range(0, N);
    const int top = plank * HEIGHT;
    for (int x = 0; x < N; ++x) {
      for (int i = 0; i < HEIGHT; ++i) {
        const int y = top + i;
        // Grain runs along the plank: noise stretched sideways.
        const float grain = Noise(x * 0.35f, y * 2.0f, 6, seed + plank);
        int shade = grain < 0.32f ? 1 : grain > 0.75f ? 3 : 2;
        if (i == 0)
          shade = 0;
        else if (i == 1)
          shade = 3;
        else if (i == HEIGHT - 1)
          shade = 1;
        grid.Set(x, y, shade);
      }
    }
    for (int i = 1; i < HEIGHT; ++i) {
      grid.Set(joint, top + i, 0);
      grid.Set(joint + 1, top + i, 3);
    }
  }
}

void PaintBricks(ShadeGrid& grid, Dice& dice, uint64_t seed) {
  constexpr int WIDTH = 12, HEIGHT = 6;
  std::array<int, (N / WIDTH) * (N / HEIGHT)> tone{};
  for (int& t : tone) t = dice.Value() < 0.35f ? 1 : 2;
  ForEachPixel([&](int x, int y) {
    const int row = y / HEIGHT;
    const int shifted = Wrap(x + (row % 2) * WIDTH / 2);
    const int inX = shifted % WIDTH, inY = y % HEIGHT;
    if (inX == 0 || inY == 0) return grid.Set(x, y, 0);
    int shade = tone[row * (N / WIDTH) + shifted / WIDTH] + 1;
    if (inY == 1)
      shade += 1;
    else if (inY == HEIGHT - 1 || inX == WIDTH - 1)
      shade -= 1;
    grid.Set(x, y, shade);
  });
  Speckle(grid, seed, 0.05f, 0.0f);
}

void PaintCrystal(ShadeGrid& grid, Dice& dice, uint64_t seed) {
  const Cells facets(dice, 3, 0.9f);
  std::vector<Vec2> facing(facets.Count());
  std::vector<int> tone(facets.Count());
  for (int i = 0; i < facets.Count(); ++i) {
    const float angle = dice.Value() * TAU;
    facing[i] = {std::cos(angle), std::sin(angle)};
    tone[i] = dice.Range(1, 4);
  }
  ForEachPixel([&](int x, int y) {
    const auto near = facets.At(x, y);
    if (near.edge < 0.9f) return grid.Set(x, y, 0);
    // Each facet is split in a lit and a shaded half, which reads as a cut face.
    const bool lit = glm::dot(near.offset, facing[near.site]) > 0;
    int shade = tone[near.site] + (lit ? 1 : 0);
    if (near.edge < 1.8f && near.offset.x + near.offset.y < 0) shade = 4;
    grid.Set(x, y, shade);
  });
  ForEachPixel([&](int x, int y) {
    if (Hash(x, y, seed) < 0.012f) grid.Set(x, y, 4);
  });
}

void PaintFoliage(ShadeGrid& grid, Dice& dice, uint64_t) {
  ForEachPixel([&](int x, int y) { grid.Set(x, y, 0); });
  // Leaves overlap one another, later ones in front.
  for (int leaf = 0; leaf < 34; ++leaf) {
    const int cx = dice.Range(0, N), cy = dice.Range(0, N);
    const int radius = dice.Range(2, 4);
    const int tone = dice.Value() < 0.4f ? 1 : 2;
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        if (dx * dx + dy * dy > radius * radius) continue;
        int shade = tone;
        if (dx + dy <= -radius)
          shade = tone + 2;
        else if (dx + dy < 0)
          shade = tone + 1;
        else if (dx + dy >= radius)
          shade = tone - 1;
        grid.Set(cx + dx, cy + dy, shade);
      }
    }
  }
}

void PaintLiquid(ShadeGrid& grid, Dice& dice, uint64_t seed) {
  ForEachPixel([&](int x, int y) { grid.Set(x, y, Noise(x, y, 3, seed) < 0.45f ? 1 : 2); });
  // Ripples: short bright crests above darker troughs, one row of them every few pixels.
  for (int row = 0; row < N; row += 6) {
    const float phase = dice.Value() * TAU;
    const int start = dice.Range(0, N);
    for (int i = 0; i < 14; ++i) {
      const int x = start + i;
      const int y = row + static_cast<int>(std::lround(1.2f * std::sin(TAU * x / N * 2 + phase)));
      grid.Set(x, y, i > 2 && i < 11 ? 4 : 3);
      grid.Set(x, y + 1, 1);
    }
  }
}

void PaintSand(ShadeGrid& grid, Dice& dice, uint64_t seed) {
  const float phase = dice.Value() * TAU;
  ForEachPixel([&](int x, int y) {
    // Wind ripples running gently down to the right.
    const float ripple = std::sin(TAU * (x / float(N) + y * 3 / float(N)) + phase);
    const float n = Hash(x, y, seed);
    int shade = n < 0.5f ? 2 : 3;
    if (ripple > 0.86f)
      shade = 3 + (n > 0.5f ? 1 : 0);
    else if (ripple < -0.9f)
      shade = 1;
    grid.Set(x, y, shade);
  });
  Speckle(grid, seed, 0.03f, 0.02f);
}

/// A line that wanders from a random point, for cracks and veins.
std::vector<Vec2i> Wander(Dice& dice, int length) {
  std::vector<Vec2i> path;
  Vec2i at(dice.Range(0, N), dice.Range(0, N));
  Vec2i heading(dice.Value() < 0.5f ? 1 : -1, dice.Range(-1, 2));
  for (int i = 0; i < length; ++i) {
    path.push_back(at);
    if (dice.Value() < 0.35f) heading.y = std::clamp(heading.y + dice.Range(-1, 2), -1, 1);
    if (dice.Value() < 0.15f) heading.x = heading.y == 0 ? heading.x : 0;
    if (heading == Vec2i(0, 0)) heading.x = 1;
    at += heading;
  }
  return path;
}

void PaintIce(ShadeGrid& grid, Dice& dice, uint64_t seed) {
  ForEachPixel([&](int x, int y) {
    // Glints run diagonally at whole periods, so they meet across the seams.
    const int d = Wrap(x + y);
    int shade = Noise(x, y, 3, seed) < 0.4f ? 2 : 3;
    if (d == 3 || d == 4 || d == 15) shade = 4;
    grid.Set(x, y, shade);
  });
  for (int crack = 0; crack < 2; ++crack) {
    for (Vec2i p : Wander(dice, 9)) grid.Set(p.x, p.y, 1);
  }
}

void PaintMetal(ShadeGrid& grid, Dice&, uint64_t seed) {
  constexpr int PLATE = 12;
  ForEachPixel([&](int x, int y) {
    const int px = x % PLATE, py = y % PLATE;
    int shade = Wrap(x - y) % 12 < 3 ? 3 : 2;  // a soft sheen across each plate
    if (px == 0 || py == 0)
      shade = 0;
    else if (px == 1 || py == 1)
      shade = 3;
    else if (px == PLATE - 1 || py == PLATE - 1)
      shade = 1;
    const bool rivet = (px == 3 || px == PLATE - 3) && (py == 3 || py == PLATE - 3);
    if (rivet) shade = 4;
    grid.Set(x, y, shade);
    if (rivet) grid.Set(x + 1, y + 1, 1);
  });
  Speckle(grid, seed, 0.015f, 0.0f);
}

void PaintLava(ShadeGrid& grid, Dice& dice, uint64_t seed) {
  const Cells crust(dice, 3, 0.8f);
  ForEachPixel([&](int x, int y) {
    const auto near = crust.At(x, y);
    // Dark cooled crust, glowing where the plates part.
    int shade = near.edge < 1.2f ? 4 : near.edge < 2.6f ? 3 : near.edge < 4.0f ? 1 : 0;
    if (shade == 0 && Noise(x, y, 4, seed) > 0.62f) shade = 1;
    grid.Set(x, y, shade);
  });
}

void PaintGrass(ShadeGrid& grid, Dice& dice, uint64_t seed) {
  ForEachPixel([&](int x, int y) { grid.Set(x, y, Noise(x, y, 4, seed) < 0.5f ? 1 : 2); });
  // Blades: short upright strokes with a lit tip.
  for (int blade = 0; blade < 70; ++blade) {
    const int x = dice.Range(0, N), y = dice.Range(0, N);
    const int length = dice.Range(2, 5);
    const int tone = dice.Value() < 0.5f ? 2 : 3;
    for (int i = 0; i < length; ++i) grid.Set(x, y - i, i == length - 1 ? tone + 1 : tone);
    grid.Set(x, y + 1, 0);
  }
}

void PaintSnow(ShadeGrid& grid, Dice& dice, uint64_t seed) {
  ForEachPixel([&](int x, int y) { grid.Set(x, y, Noise(x, y, 3, seed) < 0.4f ? 2 : 3); });
  // Soft heaps, later ones in front: lit on top and shaded low down, with a little shadow under each, which is what
  // makes snow fluffy rather than flat.
  for (int heap = 0; heap < 16; ++heap) {
    const int cx = dice.Range(0, N), cy = dice.Range(0, N);
    const int radius = dice.Range(3, 6);
    for (int dy = -radius; dy <= radius + 1; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        if (dx * dx + dy * dy > radius * radius) {
          if (dy > 0 && dx * dx + (dy - 1) * (dy - 1) <= radius * radius) grid.Set(cx + dx, cy + dy, 2);
          continue;
        }
        const int slope = dx + 2 * dy;
        grid.Set(cx + dx, cy + dy, slope <= -radius ? 4 : slope >= radius + 2 ? 2 : 3);
      }
    }
  }
  ForEachPixel([&](int x, int y) {
    if (Hash(x, y, seed) < 0.01f) grid.Set(x, y, 4);
  });
}

void PaintWool(ShadeGrid& grid, Dice& dice, uint64_t seed) {
  ForEachPixel([&](int x, int y) { grid.Set(x, y, Hash(x, y, seed) < 0.2f ? 1 : 2); });
  // Tight curls packed in rows, every other row shifted by half a curl: a lit crown, a shaded foot and a soft crease
  // under each, which reads as fleece.
  constexpr int STEP = 4;
  for (int row = 0; row < N / STEP; ++row) {
    for (int column = 0; column < N / STEP; ++column) {
      const int cx = column * STEP + (row % 2) * STEP / 2 + dice.Range(0, 2);
      const int cy = row * STEP + dice.Range(0, 2);
      grid.Set(cx, cy - 1, 4);
      grid.Set(cx - 1, cy, 4);
      grid.Set(cx, cy, 3);
      grid.Set(cx + 1, cy - 1, 3);
      grid.Set(cx + 1, cy, 3);
      grid.Set(cx - 1, cy + 1, 3);
      grid.Set(cx, cy + 1, 2);
      grid.Set(cx + 1, cy + 1, 2);
      grid.Set(cx + 2, cy, 1);
      grid.Set(cx + 1, cy + 2, 1);
      grid.Set(cx + 2, cy + 1, 1);
    }
  }
}

void PaintDirt(ShadeGrid& grid, Dice& dice, uint64_t seed) {
  ForEachPixel([&](int x, int y) {
    const float n = Noise(x, y, 6, seed) * 0.55f + Hash(x, y, seed) * 0.45f;
    grid.Set(x, y, n < 0.34f ? 1 : n < 0.8f ? 2 : 3);
  });
  // Pebbles: a lit pixel over a shaded one.
  for (int pebble = 0; pebble < 7; ++pebble) {
    const int x = dice.Range(0, N), y = dice.Range(0, N);
    grid.Set(x, y, 3);
    grid.Set(x + 1, y, 2);
    grid.Set(x, y + 1, 0);
    grid.Set(x + 1, y + 1, 0);
  }
  Speckle(grid, seed, 0.06f, 0.0f);
}

// The overlays. Each paints its own ramp's shades into `over`, and may shade the pattern under it.

void PaintOre(ShadeGrid& over, ShadeGrid& base, Dice& dice, int amount, int size) {
  // Small nugget shapes as offsets, each drawn with a lit corner and a shadow cast on the stone.
  static const std::vector<std::vector<Vec2i>> NUGGETS = {
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
      {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}},
      {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}},
      {{0, 0}, {1, 0}, {1, 1}},
  };
  // Each cell of a nugget covers `size` by `size` pixels.
  const auto fill = [size](Vec2i corner, auto&& set) {
    for (int dy = 0; dy < size; ++dy) {
      for (int dx = 0; dx < size; ++dx) set(corner.x + dx, corner.y + dy);
    }
  };
  // Larger nuggets come twice as many, so that the ore rather than the stone is what the eye takes in.
  for (int i = 0; i < (amount ? amount : 5) * size; ++i) {
    const auto& nugget = dice.Pick(NUGGETS);
    const Vec2i at(dice.Range(0, N), dice.Range(0, N));
    for (Vec2i p : nugget) {
      fill(at + p * size + size, [&](int x, int y) {
        base.Set(x, y, 0);
        over.Set(x, y, -1);
      });
    }
    for (size_t k = 0; k < nugget.size(); ++k) {
      const int shade = k == 0 ? 4 : k + 1 == nugget.size() ? 1 : 2 + (k % 2);
      fill(at + nugget[k] * size, [&](int x, int y) { over.Set(x, y, shade); });
    }
  }
}

void PaintVeins(ShadeGrid& over, ShadeGrid& base, Dice& dice, int amount) {
  for (int vein = 0; vein < (amount ? amount : 2); ++vein) {
    for (Vec2i p : Wander(dice, 16)) {
      over.Set(p.x, p.y, 2);
      if (over.At(p.x, p.y - 1) < 0) over.Set(p.x, p.y - 1, 3);
      base.Shift(p.x, p.y + 1, -1);
    }
  }
}

void PaintSpots(ShadeGrid& over, ShadeGrid&, Dice& dice, int amount) {
  for (int spot = 0; spot < (amount ? amount : 9); ++spot) {
    const int x = dice.Range(0, N), y = dice.Range(0, N);
    over.Set(x, y, 3);
    if (dice.Value() < 0.5f) over.Set(x + 1, y, 2);
  }
}

void PaintStreaks(ShadeGrid& over, ShadeGrid& base, Dice& dice, int amount) {
  // Short dark marks along the grain, as on pale birch: a dark middle with softer ends, and the wood just above
  // caught a little lighter, so that each reads as a mark in the surface rather than a hole.
  for (int streak = 0; streak < (amount ? amount : 7); ++streak) {
    const int x = dice.Range(0, N), y = dice.Range(0, N), length = dice.Range(2, 6);
    for (int i = 0; i < length; ++i) {
      over.Set(x + i, y, i == 0 || i == length - 1 ? 1 : 0);
      // A plank's dark joint stays whole.
      if (base.At(x + i, y - 1) > 0) base.Shift(x + i, y - 1, 1);
    }
  }
}

void PaintEdge(ShadeGrid& over, ShadeGrid& base, Dice&, int amount, uint64_t seed) {
  const int depth = amount ? amount : 5;
  for (int x = 0; x < N; ++x) {
    // A ragged lower edge, with now and then a longer tuft hanging down.
    const int hang = depth - 2 + static_cast<int>(Noise(x, 0, 6, seed) * 3) + (Hash(x, 0, seed) < 0.15f ? 2 : 0);
    for (int y = 0; y < hang; ++y) over.Set(x, y, y == 0 ? 4 : y == 1 ? 3 : y == hang - 1 ? 1 : 2);
    base.Set(x, hang, 0);
  }
}

void PaintCracks(ShadeGrid& over, ShadeGrid&, Dice& dice, int amount) {
  for (int crack = 0; crack < (amount ? amount : 2); ++crack) {
    for (Vec2i p : Wander(dice, 14)) {
      over.Set(p.x, p.y, 0);
      if (dice.Value() < 0.25f) over.Set(p.x + 1, p.y, 0);
    }
  }
}

void PaintCraters(ShadeGrid& over, ShadeGrid& base, Dice& dice, int amount) {
  // Round hollows in the pattern's own shades, lit from the top left: the far wall inside catches the light and the
  // near one lies in shadow, with a raised rim lit on the side facing the light. The overlay's ramp flecks the floors.
  for (int crater = 0; crater < (amount ? amount : 3); ++crater) {
    const float radius = 2.0f + dice.Value() * 2.5f;
    const int reach = static_cast<int>(radius) + 2;
    // Whole inside the tile, so that no hollow is cut where the tile meets the next.
    const int cx = dice.Range(reach, N - reach), cy = dice.Range(reach, N - reach);
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
        // Towards the light is up and to the left: negative x, positive y.
        const float facing = (static_cast<float>(dy) - static_cast<float>(dx)) / std::max(distance, 1.0f);
        if (distance <= radius - 0.5f) {
          // A level floor, with a crescent of shadow under the lit rim and light on the wall across from it.
          const bool wall = distance > radius * 0.45f;
          base.Set(cx + dx, cy + dy, wall && facing > 0.3f ? 0 : wall && facing < -0.3f ? 3 : 1);
          if (distance < radius * 0.4f && dice.Value() < 0.15f) over.Set(cx + dx, cy + dy, 1);
        } else if (distance <= radius + 0.7f) {
          base.Set(cx + dx, cy + dy, facing > 0 ? 4 : 1);
        }
      }
    }
  }
}

struct PatternInfo {
  std::string_view name;
  Pattern pattern;
  void (*paint)(ShadeGrid&, Dice&, uint64_t);
};

constexpr PatternInfo PATTERNS[] = {
    {"cobble", Pattern::Cobble, PaintCobble},    {"grain", Pattern::Grain, PaintGrain},
    {"strata", Pattern::Strata, PaintStrata},    {"planks", Pattern::Planks, PaintPlanks},
    {"bricks", Pattern::Bricks, PaintBricks},    {"crystal", Pattern::Crystal, PaintCrystal},
    {"foliage", Pattern::Foliage, PaintFoliage}, {"liquid", Pattern::Liquid, PaintLiquid},
    {"sand", Pattern::Sand, PaintSand},          {"ice", Pattern::Ice, PaintIce},
    {"metal", Pattern::Metal, PaintMetal},       {"lava", Pattern::Lava, PaintLava},
    {"grass", Pattern::Grass, PaintGrass},       {"snow", Pattern::Snow, PaintSnow},
    {"dirt", Pattern::Dirt, PaintDirt},          {"wool", Pattern::Wool, PaintWool},
};

constexpr std::pair<std::string_view, Overlay> OVERLAYS[] = {
    {"ore", Overlay::Ore},       {"veins", Overlay::Veins},     {"spots", Overlay::Spots},     {"edge", Overlay::Edge},
    {"cracks", Overlay::Cracks}, {"craters", Overlay::Craters}, {"streaks", Overlay::Streaks},
};

/// `nugget` is the size of an ore's nugget cells in pixels.
void PaintOverlay(const TileRecipe::Layer& layer, ShadeGrid& over, ShadeGrid& base, Dice& dice, uint64_t seed,
                  int nugget) {
  switch (layer.kind) {
    case Overlay::Ore:
      return PaintOre(over, base, dice, layer.amount, nugget);
    case Overlay::Veins:
      return PaintVeins(over, base, dice, layer.amount);
    case Overlay::Spots:
      return PaintSpots(over, base, dice, layer.amount);
    case Overlay::Edge:
      return PaintEdge(over, base, dice, layer.amount, seed);
    case Overlay::Cracks:
      return PaintCracks(over, base, dice, layer.amount);
    case Overlay::Craters:
      return PaintCraters(over, base, dice, layer.amount);
    case Overlay::Streaks:
      return PaintStreaks(over, base, dice, layer.amount);
  }
}

}  // namespace

std::optional<Pattern> PatternNamed(std::string_view name) {
  for (const auto& info : PATTERNS) {
    if (info.name == name) return info.pattern;
  }
  return std::nullopt;
}

std::optional<Overlay> OverlayNamed(std::string_view name) {
  for (const auto& [known, overlay] : OVERLAYS) {
    if (known == name) return overlay;
  }
  return std::nullopt;
}

namespace {

Bitmap Paint(const TileRecipe& recipe, int nugget) {
  ShadeGrid base(Ramp::BASE), over(-1);
  Dice dice(recipe.seed * 2654435761u + 1);
  for (const auto& info : PATTERNS) {
    if (info.pattern == recipe.pattern) info.paint(base, dice, recipe.seed);
  }
  if (recipe.overlay) PaintOverlay(*recipe.overlay, over, base, dice, recipe.seed + 7, nugget);
  Bitmap tile(N, N);
  ForEachPixel([&](int x, int y) {
    const int top = over.At(x, y);
    tile.At(x, y) = top >= 0 ? recipe.overlay->ramp[top] : recipe.ramp[base.At(x, y)];
  });
  return tile;
}

}  // namespace

Bitmap DrawTile(const TileRecipe& recipe) { return Paint(recipe, 1); }

Bitmap DrawIconTile(const TileRecipe& recipe) { return Paint(recipe, 2); }

namespace {

// The cube's measures: each side face is SIDE pixels wide and HEIGHT tall, the top face a rhombus SIDE tall.
constexpr int SIDE = 14;
constexpr int HEIGHT = 16;

enum class Face { None, Top, Left, Right };

/// Which face covers the pixel centre (x, y) of the cube picture, and where on the tile that is, in 0..1.
std::pair<Face, Vec2> Locate(float x, float y) {
  const float s = SIDE;
  // The top face is spanned from its left corner by one edge up to the right and one down to the right.
  const float u = (x / s - (2 * y - s) / s) / 2, v = (x / s + (2 * y - s) / s) / 2;
  if (u >= 0 && v >= 0 && u < 1 && v < 1) return {Face::Top, {u, v}};
  if (x < s) {
    const float across = x / s, down = (y - s / 2 - across * s / 2) / HEIGHT;
    if (down >= 0 && down < 1 && u < 0) return {Face::Left, {across, down}};
  } else {
    const float across = (x - s) / s, down = (y - s + across * s / 2) / HEIGHT;
    if (down >= 0 && down < 1 && v >= 1) return {Face::Right, {across, down}};
  }
  return {Face::None, {}};
}

Pixel Lit(Pixel pixel, float light) {
  const Color c = Color::FromPixel(pixel);
  return Color{c.r * light, c.g * light, c.b * std::min(1.0f, light * 1.06f), 1}.ToPixel();
}

}  // namespace

Bitmap DrawCube(const Bitmap& tile) {
  Bitmap cube(2 * SIDE, SIDE + HEIGHT);
  const auto sample = [&](Vec2 at) {
    return tile.At(std::min(ToInt(at.x * tile.Width()), tile.Width() - 1),
                   std::min(ToInt(at.y * tile.Height()), tile.Height() - 1));
  };
  for (int y = 0; y < cube.Height(); ++y) {
    for (int x = 0; x < cube.Width(); ++x) {
      const auto [face, at] = Locate(x + 0.5f, y + 0.5f);
      if (face == Face::Top) cube.At(x, y) = sample(at);
      if (face == Face::Left) cube.At(x, y) = Lit(sample(at), 0.78f);
      if (face == Face::Right) cube.At(x, y) = Lit(sample(at), 0.58f);
    }
  }
  return cube;
}
