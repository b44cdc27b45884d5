/*
 * Builds the pickaxe a player has drawn. BuildTemplate lays out the object tree once: a pivot, a
 * scaled graphic, a parent for the cells and a renderer for the joined mesh. Setup then fills that
 * tree from a saved drawing, making a block for each cell inside the grid and appending its mesh
 * to the joined one. Particle systems are added under the same object and kept in a list, so that
 * they can be removed together later.
 */
#include "pickaxes/creator/CustomPickaxeScript.h"

#include <memory>

#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "mining/MainSceneObjects.h"
#include "pickaxes/creator/CreatorGridCell.h"
#include "pickaxes/creator/PickaxeCreatorControllerData.h"
#include "pickaxes/creator/PickaxeCreatorSaveData.h"
#include "pickaxes/effects/PickaxeParticleRenderer.h"
#include "ui/TapClickHelper.h"

void CustomPickaxeScript::Setup(const PickaxeCreatorSaveData& drawing) {
  if (combinedMeshRenderer) combinedMeshRenderer->SetEnabled(false);
  const PickaxeCreatorControllerData* config = PickaxeCreatorControllerData::Instance();
  if (!config || !transformToSpawnGridCells) return;
  auto combined = std::make_shared<Mesh>();
  // Takes world space into the joined renderer's own space. The cells' matrices lead to world
  // space, so without the inverse the renderer's own transform would be applied to the joined mesh
  // a second time.
  const Mat4 toCombined =
      combinedMeshRenderer ? glm::inverse(combinedMeshRenderer->GetTransform().LocalToWorld()) : Mat4(1);
  for (const CreatorGridCellSaveData& saved : drawing.gridCellSaveDatas) {
    const std::optional<CreatorPositionInt> at = CreatorGrid::InGrid(saved);
    if (!at) continue;
    GameObject* made = Resources::Instantiate(config->pickaxeCreatorGridCell, transformToSpawnGridCells.Get());
    if (!made) continue;
    made->GetTransform().SetLocalPosition(Vec3(static_cast<float>(at->x), static_cast<float>(at->y), 0));
    // The position is set before this point because the cell's LocalToWorld is read below to place
    // its block in the joined mesh.
    CreatorGridCell* cell = made->GetComponent<CreatorGridCell>();
    if (!cell) continue;
    cell->Paint(saved.color());
    cell->Setup();
    cell->SetupForGameView();
    creatorGridCells.emplace_back(*cell);
    if (cell->meshRenderer && cell->meshRenderer->GetMesh())
      combined->Append(*cell->meshRenderer->GetMesh(), toCombined * made->GetTransform().LocalToWorld());
  }
  if (combinedMeshRenderer) combinedMeshRenderer->SetMesh(std::move(combined));
}

void CustomPickaxeScript::ApplyParticleSystem(const PickaxeParticleEntity& entity) {
  GameObject* made = Resources::Instantiate(entity.pickaxeParticlePrefab, &Object());
  PickaxeParticleRenderer* particles = made ? made->GetComponentInChildren<PickaxeParticleRenderer>(true) : nullptr;
  if (!particles) return;
  particles->Setup(*this);
  particles->Play();
  pickaxeParticleRenderers.emplace_back(*particles);
}

void CustomPickaxeScript::RemoveAllParticleSystems() {
  for (const Ref<PickaxeParticleRenderer>& particles : pickaxeParticleRenderers) {
    // A renderer may already be gone, so each reference is tested before its object is destroyed.
    if (particles) Destroy(particles->Object());
  }
  pickaxeParticleRenderers.clear();
}

namespace {

// An inactive child is passed over with its whole subtree, even where objects further down are
// active themselves. The object given first gets the layer whether it is active or not.
void SetLayerOfActive(GameObject& object, int layer) {
  object.SetLayer(layer);
  for (GameObject* child : object.Children()) {
    if (child->ActiveSelf()) SetLayerOfActive(*child, layer);
  }
}

}  // namespace

void CustomPickaxeScript::SetLayer(int layer) { SetLayerOfActive(Object(), layer); }

void CustomPickaxeScript::BuildTemplate(GameObject& root) {
  using namespace MainSceneObjects;
  root.GetTransform().SetPosition(Vec3(PickaxePivot[0], PickaxePivot[1], PickaxePivot[2]));
  auto& script = root.AddComponent<CustomPickaxeScript>();
  // Drawn with the head up and to the right and the handle's end at the grid's lower left, like every pickaxe
  // picture, and turned about y as they are, so that the head points over the wall.
  GameObject& graphic = GameObject::Create("Graphic", &root);
  // Cells stand one unit apart, so dividing by the grid's height in cells makes a full column
  // exactly PickaxeHeight tall.
  graphic.GetTransform().SetLocalScale(Vec3(PickaxeHeight / static_cast<float>(CreatorGrid::PIXEL_HEIGHT)));
  graphic.GetTransform().SetLocalEulerAngles(Vec3(0, 180, 0));
  GameObject& cells = GameObject::Create("Cells", &graphic);
  // Cell blocks are centred on their positions; this puts the grid's corner on the pivot.
  cells.GetTransform().SetLocalPosition(Vec3(0.5f, 0.5f, 0));
  script.transformToSpawnGridCells = cells;
  GameObject& combined = GameObject::Create("Combined", &cells);
  script.combinedMeshRenderer = combined.AddComponent<MeshRenderer>();
  root.AddComponent<TapClickHelper>().OnTap += {script, [&script] { script.SwingPickaxe(); }};
}
