#pragma once

#include <vector>

#include "engine/core/Tracked.h"
#include "pickaxes/PickaxeScript.h"

class CreatorGridCell;
class MeshRenderer;
class PickaxeParticleRenderer;
struct PickaxeCreatorSaveData;

/// The pickaxe object of a drawn pickaxe: a block for every painted cell, and one hidden mesh of all of them that its
/// particles leave from. It swings and tilts like any pickaxe, but has no level picture to follow, so none of the plain
/// pickaxe's start-up runs.
class CustomPickaxeScript : public PickaxeScript {
 public:
  /// The template of a drawn pickaxe on the wall.
  static constexpr std::string_view TEMPLATE = "Prefabs/PickaxeCreator/CustomPickaxe";

  /// Where the cells go: cell (x, y) stands at (x, y) in it.
  Ref<GameObject> transformToSpawnGridCells;
  /// Holds every cell's block in one mesh, hidden.
  Ref<MeshRenderer> combinedMeshRenderer;
  std::vector<Ref<PickaxeParticleRenderer>> pickaxeParticleRenderers;

  /// Builds the model of the drawing. Cells it does not place inside the grid are left out.
  void Setup(const PickaxeCreatorSaveData& drawing);
  const std::vector<Ref<CreatorGridCell>>& Cells() const { return creatorGridCells; }

  void ApplyParticleSystem(const PickaxeParticleEntity& entity) override;
  void RemoveAllParticleSystems();
  /// Puts this object and every active one under it on `layer`.
  void SetLayer(int layer);

  /// The template: the pivot at the handle's end, and the cells scaled to the height of every pickaxe.
  static void BuildTemplate(GameObject& root);

 protected:
  void Start() override {}

 private:
  std::vector<Ref<CreatorGridCell>> creatorGridCells;
};
