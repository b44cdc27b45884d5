#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class SpriteRenderer;

/// Leaves blots of paint on the wall's face: each a ragged disc with droplets round it, in the colour asked for, that
/// stays a moment and fades away. Only so many stand at once; a new one past that takes the place of the oldest.
class PaintSplatterManager : public Component {
 public:
  static constexpr const char* TEMPLATE = "Effects/PaintSplatter";

  /// Seconds a blot stands fully, then seconds it takes to fade.
  float holdSeconds = 2.5f, fadeSeconds = 1.5f;
  /// Width of a blot in world units, drawn between these.
  float minSize = 0.9f, maxSize = 1.6f;
  int maxSplats = 24;
  /// Where the blots draw among the scene's pictures: 0 on the wall, higher over a scene that stands before it.
  int sortingOrder = 0;

  /// One blot at `position` (world), in `color`.
  void Splat(Vec3 position, Color color);
  /// Blots standing now.
  size_t Count() const { return splats.size(); }

 protected:
  void Update() override;

 private:
  struct Standing {
    Ref<SpriteRenderer> renderer;
    Color color;
    float age = 0;
  };
  std::vector<Standing> splats;
};

/// Registers the blot template.
void RegisterPaintSplatterTemplate();
