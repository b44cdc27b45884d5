#pragma once

#include <vector>

#include "engine/canvas/CanvasDraw.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/DrawList.h"

/// Hands canvas quads to the renderer: a mesh a batch, drawn by a camera that sees the screen in pixels. Meshes and
/// materials are kept from frame to frame.
class CanvasRenderer {
 public:
  /// The layer that canvases draw on, apart from the world.
  static constexpr int Layer = 31;

  /// Starts a frame: the meshes of the last one may be filled again.
  void Begin();
  /// Adds the batches of `quads` to `list`, drawn in their order from `firstOrder` up. Several lists may be added in
  /// one frame.
  void Fill(const CanvasDrawList& quads, DrawList& list, int firstOrder = 0);
  /// An orthographic camera over a screen of that many pixels that draws only the canvas layer, over what the
  /// world's cameras drew.
  static Camera ScreenCamera(Vec2 screen);

 private:
  /// Which batch of which list a mesh was last filled from; a list at version 0 tells nothing.
  struct Source {
    const CanvasDrawList* list = nullptr;
    uint64_t version = 0;
    size_t batch = 0;
    bool operator==(const Source&) const = default;
  };

  std::vector<MeshPtr> meshes;
  std::vector<MaterialPtr> materials;
  std::vector<Source> sources;
  size_t used = 0;
};
