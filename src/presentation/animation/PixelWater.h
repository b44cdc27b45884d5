#pragma once

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/scene/Component.h"

class MeshRenderer;

/// A pool of water lying flat on its object: a grid of `resolution` cells a side, `scale` wide and long, drawn by the
/// object's `MeshRenderer` with `material`, whose wave runs with the game's time. The grid is made again whenever the
/// resolution or the scale changes. The bucket's pour lands in one.
class PixelWaterController : public Component {
 public:
  int resolution = 20;
  float scale = 1;
  /// What it is drawn with; none leaves the renderer's own.
  MaterialPtr material;

  /// The water grid: `size` cells a side (at least 2), `width` along x and `length` along z, centred on the origin
  /// and facing up, its uvs from 0 to 1 across it. Fills `mesh` when given, else a new mesh.
  static MeshPtr CreateMesh(MeshPtr mesh, int size, float width, float length);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Rebuild();

  MeshRenderer* renderer = nullptr;
  MeshPtr mesh;
  int _lastResolution = 0;
  float _lastScale = 1;
  float seconds = 0;
};
