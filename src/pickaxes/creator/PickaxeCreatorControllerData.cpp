/*
 * Carries the creator's configuration through the archive and prepares what the editor draws with.
 * Each Describe pairs the keys of the content with fields; OnInit then turns every template's rows
 * into cells, which needs the rows and palette to be in place. The two cell materials are built
 * from their looks on first request and kept from then on.
 */
#include "pickaxes/creator/PickaxeCreatorControllerData.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/Archive.h"

void PickaxeCreatorTemplateEntity::FillTemplateData() {
  // Starting empty lets a repeated call rebuild the cells instead of adding them twice.
  templateData.clear();
  const int32_t height = static_cast<int32_t>(rows.size());
  // Column by column, as the editor saves.
  for (int32_t x = 0; x < CreatorGrid::PIXEL_WIDTH; ++x) {
    for (int32_t y = 0; y < std::min(height, CreatorGrid::PIXEL_HEIGHT); ++y) {
      // Rows are authored from the top while y counts from the bottom: with 3 rows, y 0 reads
      // rows[2] and y 2 reads rows[0]. With 40 rows, y runs to 31 and reads rows 39 to 8, so the
      // top 8 are dropped.
      const std::string& row = rows[static_cast<size_t>(height - 1 - y)];
      // Rows may differ in length; a short one counts as empty to its right. The length test must
      // come before the character is read.
      if (static_cast<size_t>(x) >= row.size() || row[static_cast<size_t>(x)] == '.') continue;
      const auto found = palette.find(std::string(1, row[static_cast<size_t>(x)]));
      if (found == palette.end()) continue;
      CreatorGridCellSaveData cell;
      cell.pos = CreatorPositionInt(x, y);
      // Copied unchecked, without a leading "#"; text that is no colour shows up later as a
      // transparent cell.
      cell.colorHex = found->second;
      templateData.push_back(std::move(cell));
    }
  }
}

void PickaxeCreatorTemplateEntity::Describe(Archive& archive) {
  archive("id", id);
  archive("rows", rows);
  archive("palette", palette);
}

void PickaxeParticleEntity::Describe(Archive& archive) { archive("pickaxeParticlePrefab", pickaxeParticlePrefab); }

void CreatorGridMaterial::Describe(Archive& archive) {
  archive("shader", shader);
  archive("color", color);
}

namespace {

MaterialPtr MakeMaterial(const CreatorGridMaterial& look) {
  MaterialPtr material;
  try {
    // The constructor throws for an unknown shader name; the fallback below means that callers
    // still get a material to draw with.
    material = std::make_shared<Material>(look.shader);
  } catch (const std::invalid_argument&) {
    Log::Error("The pickaxe creator's cells name the unknown shader {}", look.shader);
    material = std::make_shared<Material>("Unlit");
  }
  const std::optional<Color> color = Color::Parse(look.color);
  if (!color) Log::Error("The pickaxe creator's cells name the unknown colour {}", look.color);
  material->SetColor("color", color.value_or(Color::White));
  return material;
}

}  // namespace

const MaterialPtr& PickaxeCreatorControllerData::EmptyGridMaterial() const {
  // Once made, the material is not rebuilt, so a later change to the look does not reach it.
  if (!emptyGridMaterial) emptyGridMaterial = MakeMaterial(emptyGrid);
  return emptyGridMaterial;
}

const MaterialPtr& PickaxeCreatorControllerData::DefaultGridMaterial() const {
  if (!defaultGridMaterial) defaultGridMaterial = MakeMaterial(defaultGrid);
  return defaultGridMaterial;
}

void PickaxeCreatorControllerData::OnInit() {
  for (PickaxeCreatorTemplateEntity& entity : creatorTemplateEntities) entity.FillTemplateData();
}

void PickaxeCreatorControllerData::Describe(Archive& archive) {
  // This key fills the look `emptyGrid`, not the cached material that shares the key's name; the
  // next line works the same way.
  archive("emptyGridMaterial", emptyGrid);
  archive("defaultGridMaterial", defaultGrid);
  archive("creatorTemplateEntities", creatorTemplateEntities);
  archive("pickaxeCreatorPrefab", pickaxeCreatorPrefab);
  archive("customPickaxePrefab", customPickaxePrefab);
  archive("pickaxeCreatorGridCell", pickaxeCreatorGridCell);
  archive("maxDragRangeX", maxDragRangeX);
  archive("maxDragRangeY", maxDragRangeY);
  archive("dragSensitivity", dragSensitivity);
  archive("minCameraZoom", minCameraZoom);
  archive("maxCameraZoom", maxCameraZoom);
  archive("startZoom", startZoom);
  archive("wheelStepsPerZoom", wheelStepsPerZoom);
  archive("recentColorSlots", recentColorSlots);
  archive("canvasOrder", canvasOrder);
  archive("gridLayer", gridLayer);
}
