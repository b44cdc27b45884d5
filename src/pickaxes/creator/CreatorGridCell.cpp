/*
 * Switches one block of a drawing between a painted and an empty look, and records its position
 * and colour for the save. Painting, erasing and undoing set the cell's state first, then hand
 * over to Enable or Disable, which pick the material. Setup has to run once the cell stands in its
 * place, since GetSaveState reports the position it took.
 */
#include "pickaxes/creator/CreatorGridCell.h"

#include <cmath>
#include <memory>

#include "engine/core/Bitmap.h"
#include "engine/core/Math.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/VoxelUtil.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "pickaxes/creator/PickaxeCreatorControllerData.h"

void CreatorGridCell::Paint(Color color) {
  erased = false;
  currentColor = color;
  // Enable only swaps the material, so a renderer that was switched off would stay invisible
  // without this.
  if (meshRenderer) meshRenderer->SetEnabled(true);
  Enable();
}

void CreatorGridCell::Erase() {
  erased = true;
  Disable();
}

void CreatorGridCell::UndoErase() {
  erased = false;
  Enable();
}

void CreatorGridCell::Enable() {
  const PickaxeCreatorControllerData* config = PickaxeCreatorControllerData::Instance();
  if (!meshRenderer || !config) return;
  // The material goes first, because ShowColor then tints the renderer's own copy of it.
  meshRenderer->SetSharedMaterial(config->DefaultGridMaterial());
  ShowColor();
}

void CreatorGridCell::Disable() {
  const PickaxeCreatorControllerData* config = PickaxeCreatorControllerData::Instance();
  if (!meshRenderer || !config) return;
  meshRenderer->SetSharedMaterial(config->EmptyGridMaterial());
}

void CreatorGridCell::ShowColor() {
  if (meshRenderer && meshRenderer->SharedMaterial()) meshRenderer->OwnMaterial().SetColor("color", currentColor);
}

void CreatorGridCell::Setup() {
  const Vec3 local = GetTransform().LocalPosition();
  // A cell at x 2.9 lands in column 2, and one at -0.5 in column 0.
  gridCellPos = CreatorPositionInt(Saturate<int32_t>(local.x), Saturate<int32_t>(local.y));
}

void CreatorGridCell::SetupForGameView() {
  if (boxCollider) boxCollider->SetEnabled(false);
  Object().SetLayer(0);
}

// The erased flag is not recorded: an erased cell yields its kept colour just as a painted one
// does.
CreatorGridCellSaveData CreatorGridCell::GetSaveState() const {
  CreatorGridCellSaveData cell;
  cell.pos = gridCellPos;
  cell.colorHex = currentColor.ToHexRgb();
  return cell;
}

MeshPtr CreatorGridCell::BlockMesh() {
  static const MeshPtr block = [] {
    auto mesh = std::make_shared<Mesh>(
        Voxelizer::VoxelUtil::VoxelizeTexture2D(Bitmap(1, 1, Pixel{255, 255, 255, 255}), false, 1));
    // Light falls from the upper left: the face and the back keep the colour itself, so that the editor shows it
    // exactly, and the sides go darker, the underside most.
    std::vector<Color> shades;
    for (const Vec3& normal : mesh->Normals()) {
      float shade = 1;
      // The block's normals each follow one axis, so at most one test matches: (0, -1, 0) gives
      // 0.58, while (0, 0, -1) matches none and keeps 1.
      if (normal.y > 0.5f) shade = 0.86f;
      if (normal.y < -0.5f) shade = 0.58f;
      if (std::abs(normal.x) > 0.5f) shade = 0.72f;
      shades.push_back(Color{shade, shade, shade, 1});
    }
    mesh->SetColors(std::move(shades));
    // Every vertex reads the same texture point, so a material's texture cannot draw a pattern on
    // the block.
    mesh->SetUvs(std::vector<Vec2>(mesh->Positions().size(), Vec2(0.5f)));
    return mesh;
  }();
  return block;
}

void CreatorGridCell::BuildTemplate(GameObject& root) {
  auto& renderer = root.AddComponent<MeshRenderer>();
  renderer.SetMesh(BlockMesh());
  auto& collider = root.AddComponent<Collider>();
  collider.size = Vec3(1, 1, 2);
  auto& cell = root.AddComponent<CreatorGridCell>();
  cell.meshRenderer = renderer;
  cell.boxCollider = collider;
  // Needs meshRenderer set above, or it returns early; the empty look agrees with `erased`
  // starting true.
  cell.Disable();
}
