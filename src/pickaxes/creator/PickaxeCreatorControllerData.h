#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/data/OrderedMap.h"
#include "engine/gfx/Material.h"
#include "foundation/ScriptableSingleton.h"
#include "pickaxes/creator/PickaxeCreatorSaveData.h"

class Archive;

/// A starting drawing of the creator's "new" menu. Authored as rows of letters, top row first, each letter a colour of
/// the palette and "." an empty cell; the rows stand at the grid's lower left.
struct PickaxeCreatorTemplateEntity {
  /// Nothing reads it; it names the template in the content.
  std::string id;
  std::vector<std::string> rows;
  OrderedMap<std::string, std::string> palette;
  /// The cells the rows make, filled when the configuration loads.
  std::vector<CreatorGridCellSaveData> templateData;

  /// Every template can be chosen.
  bool IsUnlocked() const { return true; }
  /// Turns `rows` into `templateData`; letters missing from the palette are left empty.
  void FillTemplateData();
  void Describe(Archive& archive);
};

/// The particles a drawn pickaxe gives off from its cells.
struct PickaxeParticleEntity {
  /// The template of the effect; it carries a `PickaxeParticleRenderer`.
  std::string pickaxeParticlePrefab;
  void Describe(Archive& archive);
};

/// A look of a grid cell: a built-in shader and its colour.
struct CreatorGridMaterial {
  std::string shader = "Unlit";
  /// As "#RRGGBB" or "#RRGGBBAA".
  std::string color = "#FFFFFF";
  void Describe(Archive& archive);
};

/// The pickaxe creator's configuration: the templates it builds from, the looks of its cells, the starting drawings,
/// and how its view moves.
class PickaxeCreatorControllerData : public ScriptableSingleton<PickaxeCreatorControllerData> {
 public:
  CreatorGridMaterial emptyGrid, defaultGrid;
  std::vector<PickaxeCreatorTemplateEntity> creatorTemplateEntities;
  std::string pickaxeCreatorPrefab = "Prefabs/PickaxeCreator/Editor";
  std::string customPickaxePrefab = "Prefabs/PickaxeCreator/CustomPickaxe";
  std::string pickaxeCreatorGridCell = "Prefabs/PickaxeCreator/GridCell";
  /// How far the editor's camera may move from the grid's centre, in cells.
  float maxDragRangeX = 14, maxDragRangeY = 14;
  /// A view move follows the finger exactly at 1.
  float dragSensitivity = 1;
  /// Half the height of the view, in cells, with the zoom slider at its left end and at its right end.
  float minCameraZoom = 17, maxCameraZoom = 4;
  /// Where the zoom slider starts, 0 to 1.
  float startZoom = 0;
  /// Wheel steps from one end of the zoom to the other.
  float wheelStepsPerZoom = 10;
  /// The recent-colour swatches.
  int recentColorSlots = 8;
  /// The editor's canvas, above the screens and below the alerts.
  int canvasOrder = 90;
  /// The layer the editor's grid lives on, seen by its camera alone.
  int gridLayer = 22;

  /// The looks, made on first use and shared by every cell.
  const MaterialPtr& EmptyGridMaterial() const;
  const MaterialPtr& DefaultGridMaterial() const;

  void Describe(Archive& archive);

 protected:
  void OnInit() override;

 private:
  mutable MaterialPtr emptyGridMaterial, defaultGridMaterial;
};
