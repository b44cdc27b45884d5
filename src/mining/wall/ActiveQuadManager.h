#pragma once

#include <vector>

#include "engine/gfx/Material.h"
#include "engine/scene/Component.h"

class Block;
class MeshRenderer;

/// Paints the wall's tiles for the block on it, by the break type of the block's wall variant: one material
/// everywhere, one per section, one drawn per tile, or a cycle of materials. The tiles lie in four sections from the
/// top down. One per main scene.
class MaterialOffsetHelper;

class ActiveQuadManager : public Component {
 public:
  static inline Ref<ActiveQuadManager> Instance;

  std::vector<Ref<MeshRenderer>> topQuads, middleTopQuads, middleBottomQuads, bottomQuads;

  /// Paints the wall for `blockToUse`; a block without a wall variant leaves the wall as it is.
  void ChangeBlockWallMaterial(const Block& blockToUse);
  void StopAnimatingTexture();
  void ChangeAllQuads(const MaterialPtr& material);
  static void ChangeSectionQuads(const std::vector<Ref<MeshRenderer>>& renderers, const MaterialPtr& material);
  void ChangeAllRandomly(const std::vector<MaterialPtr>& materials);
  /// Every tile, in section order.
  std::vector<Ref<MeshRenderer>> AllQuads() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Routine Animate(std::vector<std::vector<MaterialPtr>> sections, float stepSeconds);

  RoutineHandle animation;
  /// Scrolls the material of an offset-animated wall; idle for every other look.
  Ref<MaterialOffsetHelper> offsetHelper;
};
