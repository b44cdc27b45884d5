#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "pickaxes/creator/PickaxeCreatorSaveData.h"

class GameObject;
class Image;
class Label;
class PickaxeCreatorArea;
class PickaxeCreatorNewMenu;
class PickaxeCreatorSaveLoadMenu;
struct PickaxeCreatorTemplateEntity;

/// A small picture of a drawing, one screen pixel group a cell.
class PickaxeCreatorItemDisplay : public Component {
 public:
  Ref<Image> imageDisplay;

  /// Nothing for none.
  void SetData(const std::optional<PickaxeCreatorSaveData>& record);
  /// Cells outside the grid are left out; the rest of the picture is clear.
  void SetData(const std::vector<CreatorGridCellSaveData>& cells);
};

/// A starting template in the "new" menu.
class PickaxeCreatorTemplateSlotWidget : public Component {
 public:
  Ref<PickaxeCreatorNewMenu> pickaxeCreatorNewMenu;
  Ref<PickaxeCreatorItemDisplay> creatorItemDisplay;
  Ref<Label> slotName;
  const PickaxeCreatorTemplateEntity* pickaxeCreatorTemplateEntity = nullptr;

  void SetData(const PickaxeCreatorTemplateEntity& entity);
  void WhenTemplateSlotTapped();
};

/// The menu of starting templates; a template replaces the drawing and keeps the history.
class PickaxeCreatorNewMenu : public Component {
 public:
  Ref<PickaxeCreatorArea> pickaxeCreatorArea;
  Ref<GameObject> transformToSpawnSlots;
  std::vector<Ref<PickaxeCreatorTemplateSlotWidget>> slotWidgetsSpawned;

  /// Makes a widget for every template again.
  void UpdateSlotLists();
  void WhenSelectNewTemplate(PickaxeCreatorTemplateSlotWidget& slotWidget);
};

/// A slot in the save or load menu, with the drawing its file holds.
class PickaxeCreatorSlotWidget : public Component {
 public:
  Ref<PickaxeCreatorSaveLoadMenu> pickaxeCreatorSaveMenu;
  Ref<PickaxeCreatorItemDisplay> creatorItemDisplay;
  Ref<Label> slotName;
  int32_t slotNumber = 0;
  std::optional<PickaxeCreatorSaveData> creatorSaveData;

  /// With none, the title and picture keep what they showed.
  void SetData(std::optional<PickaxeCreatorSaveData> record);
  void UpdateDisplay();
  void WhenSaveButton();
  void WhenLoadButton();
};

/// The save menu or the load menu: one widget, for slot 0, read from its file at every opening.
class PickaxeCreatorSaveLoadMenu : public Component {
 public:
  Ref<PickaxeCreatorArea> pickaxeCreatorArea;
  Ref<GameObject> transformToSpawnWidgets;
  /// Builds the slot widgets.
  bool isSaveMenu = true;
  std::vector<Ref<PickaxeCreatorSlotWidget>> slotsSpawned;

  void UpdateList();
  void WhenSave(PickaxeCreatorSlotWidget& saveWidget);
  void WhenLoad(PickaxeCreatorSlotWidget& loadWidget);
};
