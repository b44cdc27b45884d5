#pragma once

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class Bitmap;
class MeshRenderer;

/// Makes a pickaxe template's solid model from a picture: a box for every pixel, coloured through a palette on the
/// renderer's own material, and 32 units tall whatever the picture's size, so that the template's scale alone sets
/// the model's size. The pickaxe behaviour asks for a new model at every repaint, so the model follows the level.
class PickaxeGenerator : public Component {
 public:
  /// The model's height in its own units.
  static constexpr float ModelHeight = 32;
  /// The picture's pixels that the halo reaches out from the model.
  static constexpr int HaloWidth = 3;

  /// Where the model is drawn.
  Ref<MeshRenderer> combinedMeshRenderer;
  /// Where the light round the model is drawn when the pickaxe glows, a flat halo in the model's plane; none for a
  /// template without one.
  Ref<MeshRenderer> haloRenderer;

  /// Builds the model of `picture`, and its halo, and switches the model's renderer on; nothing for a picture without
  /// rows.
  void Setup(const Bitmap& picture);
};
