// Feeds arbitrary bytes to the pickaxe creator's slot file, as a hand edit, a paste or a damaged disk might leave it,
// and reads it everywhere the game does: the slot's record, the preview picture of the menus and the pickaxe tab, and
// the drawn pickaxe's model. A drawing that reads must build a cell for each of its cells inside the grid and none
// for the others, and what is saved again must read back as written.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "content/ContentLoader.h"
#include "engine/canvas/Image.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/creator/CustomPickaxeScript.h"
#include "pickaxes/creator/PickaxeCreatorController.h"
#include "pickaxes/creator/PickaxeCreatorMenus.h"
#include "pickaxes/creator/PickaxeCreatorSaveData.h"
#include "pickaxes/creator/PickaxeCreatorWidgets.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput::QuietLog();
  static const bool ready = [] {
    Clock::UseVirtual(1'800'000'000);
    Paths::SetDataDirectory(FuzzInput::Folder());
    ContentLoader::RegisterContent();
    CreatorWidgets::RegisterTemplates();
    return true;
  }();
  (void)ready;
  FuzzInput::WriteFile(PickaxeCreatorController::GetSaveLocation(0), FuzzInput::Text(data, size));
  const std::optional<PickaxeCreatorSaveData> record = PickaxeCreatorController::LoadPickaxeSlot(0);

  GameObject& preview = GameObject::Create("Preview");
  auto& display = preview.AddComponent<PickaxeCreatorItemDisplay>();
  display.imageDisplay = preview.AddComponent<Image>();
  display.SetData(record);

  const auto* drawn = static_cast<const CustomPickaxeData*>(PickaxeData::CustomPickaxe());
  if (!drawn) __builtin_trap();
  GameObject* model = drawn->GetPickaxeSpawnedGameObject();
  if (!model) __builtin_trap();
  size_t inGrid = 0;
  if (record) {
    for (const CreatorGridCellSaveData& cell : record->gridCellSaveDatas) inGrid += CreatorGrid::InGrid(cell) ? 1 : 0;
  }
  const auto* script = model->GetComponentInChildren<CustomPickaxeScript>(true);
  if (!script || script->Cells().size() != inGrid) __builtin_trap();

  if (record) {
    if (!PickaxeCreatorController::SavePickaxeSlot(0, *record)) __builtin_trap();
    const std::optional<PickaxeCreatorSaveData> again = PickaxeCreatorController::LoadPickaxeSlot(0);
    if (!again || again->ToJson() != record->ToJson()) __builtin_trap();
  }
  DestroyImmediate(*model);
  DestroyImmediate(preview);
  World::Get().Frame();
  return 0;
}
