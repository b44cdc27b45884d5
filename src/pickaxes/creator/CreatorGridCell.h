#pragma once

#include "engine/core/Color.h"
#include "engine/core/Tracked.h"
#include "engine/gfx/Mesh.h"
#include "engine/scene/Component.h"
#include "pickaxes/creator/PickaxeCreatorSaveData.h"

class Collider;
class MeshRenderer;

/// One cell of a drawing: a coloured block in the creator's grid, and in the finished pickaxe. An erased cell keeps
/// its colour, so that undoing the erase brings it back.
class CreatorGridCell : public Component {
 public:
  /// The template of one cell, which the configuration names.
  static constexpr std::string_view TEMPLATE = "Prefabs/PickaxeCreator/GridCell";

  Ref<MeshRenderer> meshRenderer;
  Ref<Collider> boxCollider;
  /// The cell is empty. The template sets how a new cell starts.
  bool erased = true;
  CreatorPositionInt gridCellPos;

  Color CurrentColor() const { return currentColor; }
  /// Stores the colour without showing it.
  void SetStoredColor(Color color) { currentColor = color; }

  /// Fills the cell with `color`.
  void Paint(Color color);
  void Erase();
  /// Shows the colour last painted again.
  void UndoErase();
  /// The look of a painted cell, or of an empty one.
  void Enable();
  void Disable();
  /// Takes the grid position from where the cell stands in its parent, each coordinate cut toward zero.
  void Setup();
  /// Part of a finished pickaxe: no longer hit by the editor's rays, and drawn on the default layer.
  void SetupForGameView();
  /// The cell as a drawing records it: its position and six hex digits.
  CreatorGridCellSaveData GetSaveState() const;

  /// A block one unit square and two deep, centred on its object, whose sides are shaded darker than its face so that
  /// a drawing reads as solid when it turns. Shared by every cell.
  static MeshPtr BlockMesh();
  /// The cell template: the block, its renderer and a collider.
  static void BuildTemplate(GameObject& root);

 private:
  /// The colour goes to the renderer's own copy of the painted look; the empty look is shared.
  void ShowColor();

  Color currentColor = Color::White;
};
