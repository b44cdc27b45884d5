#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Sprite.h"

class ParticleSystem;

/// What one camera is to draw this frame. Each entry has a `layer` (0..31), which the camera's mask may leave out,
/// and an `order`: entries are drawn from the lowest order up, and in the order added where orders are equal.
struct DrawList {
  /// A mesh, or one sub-mesh of it, placed by `matrix`.
  struct MeshEntry {
    MeshPtr mesh;
    MaterialPtr material;
    Mat4 matrix{1};
    int layer = 0;
    int order = 0;
    /// -1 for all of them, each with the same material.
    int submesh = -1;
  };

  /// A picture on a rectangle in the xy plane. Sprites in a row that share a texture and material are drawn at once.
  struct SpriteEntry {
    Sprite sprite;
    /// Where the pivot goes.
    Vec3 position;
    /// In world units.
    Vec2 size{1};
    /// 0..1 across the rectangle, from its bottom left.
    Vec2 pivot{0.5f};
    /// Degrees about z, counter-clockwise.
    float rotation = 0;
    Color tint;
    bool flipX = false, flipY = false;
    int layer = 0;
    int order = 0;
    /// The built-in "Sprite" shader when none.
    MaterialPtr material;
  };

  /// A strip through the points, `width` world units across, turned to face the camera. With a material, its texture
  /// runs along the strip, once every `width` of length, and across it once.
  struct LineEntry {
    std::vector<Vec3> points;
    Color color;
    float width = 0.05f;
    int layer = 0;
    int order = 0;
    /// The built-in "Line" shader when none.
    MaterialPtr material;
  };

  /// Every particle of an emitter; the emitter must outlive the draw.
  struct ParticleEntry {
    const ParticleSystem* system = nullptr;
    MaterialPtr material;
    int layer = 0;
    int order = 0;
  };

  std::vector<MeshEntry> meshes;
  std::vector<SpriteEntry> sprites;
  std::vector<LineEntry> lines;
  std::vector<ParticleEntry> particles;
  Lighting lighting;

  void Clear() {
    meshes.clear();
    sprites.clear();
    lines.clear();
    particles.clear();
  }
};
