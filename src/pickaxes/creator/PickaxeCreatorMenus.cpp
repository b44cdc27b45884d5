/*
 * Fills the creator's menus and passes their taps on to the editor. A menu's update destroys its
 * old widgets, has CreatorWidgets build new ones, links each back to the menu and gives it its
 * data, which the item display turns into a picture. A tap goes the other way, from widget to menu
 * to the editor, and is dropped when a link on the way is empty.
 */
#include "pickaxes/creator/PickaxeCreatorMenus.h"

#include <memory>

#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/core/Bitmap.h"
#include "engine/data/Terms.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/GameObject.h"
#include "pickaxes/creator/PickaxeCreatorArea.h"
#include "pickaxes/creator/PickaxeCreatorController.h"
#include "pickaxes/creator/PickaxeCreatorControllerData.h"
#include "pickaxes/creator/PickaxeCreatorWidgets.h"

void PickaxeCreatorItemDisplay::SetData(const std::optional<PickaxeCreatorSaveData>& record) {
  // Without a record the picture shown before stays.
  if (record) SetData(record->gridCellSaveDatas);
}

void PickaxeCreatorItemDisplay::SetData(const std::vector<CreatorGridCellSaveData>& cells) {
  if (!imageDisplay) return;
  Bitmap pixels(CreatorGrid::PIXEL_WIDTH, CreatorGrid::PIXEL_HEIGHT);
  for (const CreatorGridCellSaveData& cell : cells) {
    // Positions outside the grid would fall outside the bitmap, so they are dropped here. Row y 0
    // lands in bitmap row 31 and y 31 in row 0; when two cells share a position, the later one
    // wins.
    const std::optional<CreatorPositionInt> at = CreatorGrid::InGrid(cell);
    // Row 0 of a drawing is its bottom; the picture's first row is its top.
    if (at) pixels.At(at->x, CreatorGrid::PIXEL_HEIGHT - 1 - at->y) = cell.color().ToPixel();
  }
  auto sprite = std::make_shared<Sprite>();
  // The texture has one texel a cell, and nearest filtering keeps the cell edges sharp when it is
  // enlarged.
  sprite->texture = std::make_shared<Texture>(std::move(pixels), Texture::Filter::Nearest);
  sprite->area = {0, 0, CreatorGrid::PIXEL_WIDTH, CreatorGrid::PIXEL_HEIGHT};
  imageDisplay->SetSprite(std::move(sprite));
  // White leaves the drawing's colours untinted.
  imageDisplay->SetColor(Color::White);
}

void PickaxeCreatorTemplateSlotWidget::SetData(const PickaxeCreatorTemplateEntity& entity) {
  // A pointer into the configuration's list and not a copy, so the list must not be changed while
  // the widget lives.
  pickaxeCreatorTemplateEntity = &entity;
  if (creatorItemDisplay) creatorItemDisplay->SetData(entity.templateData);
}

void PickaxeCreatorTemplateSlotWidget::WhenTemplateSlotTapped() {
  if (pickaxeCreatorNewMenu) pickaxeCreatorNewMenu->WhenSelectNewTemplate(*this);
}

void PickaxeCreatorNewMenu::UpdateSlotLists() {
  for (const Ref<PickaxeCreatorTemplateSlotWidget>& widget : slotWidgetsSpawned) {
    // Destroyed at once, so that the old widgets are gone before new ones join the same parent.
    // The test passes over widgets that something else has already destroyed.
    if (widget) DestroyImmediate(widget->Object());
  }
  slotWidgetsSpawned.clear();
  if (!transformToSpawnSlots) return;
  for (const PickaxeCreatorTemplateEntity& entity : PickaxeCreatorController::GetPickaxeCreatorTemplates()) {
    PickaxeCreatorTemplateSlotWidget& widget = CreatorWidgets::TemplateSlot(*transformToSpawnSlots, entity.id);
    widget.pickaxeCreatorNewMenu = *this;
    widget.SetData(entity);
    slotWidgetsSpawned.emplace_back(widget);
  }
}

void PickaxeCreatorNewMenu::WhenSelectNewTemplate(PickaxeCreatorTemplateSlotWidget& slotWidget) {
  if (pickaxeCreatorArea) pickaxeCreatorArea->SelectTemplateForNew(slotWidget);
}

void PickaxeCreatorSlotWidget::SetData(std::optional<PickaxeCreatorSaveData> record) {
  // The stored record is replaced even by none, so the data can be empty while the title and
  // picture still show the earlier drawing.
  creatorSaveData = std::move(record);
  if (!creatorSaveData) return;
  if (slotName) slotName->SetText(creatorSaveData->name.value_or(Terms::Get("PICKAXE_CREATOR/SlotDrawn")));
  if (creatorItemDisplay) creatorItemDisplay->SetData(creatorSaveData);
}

void PickaxeCreatorSlotWidget::UpdateDisplay() {
  // SetData takes its argument by value, so the record is copied before it is moved back into the
  // same field.
  if (creatorSaveData) SetData(creatorSaveData);
}

void PickaxeCreatorSlotWidget::WhenSaveButton() {
  if (pickaxeCreatorSaveMenu) pickaxeCreatorSaveMenu->WhenSave(*this);
}

void PickaxeCreatorSlotWidget::WhenLoadButton() {
  if (pickaxeCreatorSaveMenu) pickaxeCreatorSaveMenu->WhenLoad(*this);
}

void PickaxeCreatorSaveLoadMenu::UpdateList() {
  for (const Ref<PickaxeCreatorSlotWidget>& widget : slotsSpawned) {
    if (widget) DestroyImmediate(widget->Object());
  }
  slotsSpawned.clear();
  if (!transformToSpawnWidgets) return;
  PickaxeCreatorSlotWidget& widget = CreatorWidgets::Slot(*transformToSpawnWidgets, isSaveMenu);
  widget.pickaxeCreatorSaveMenu = *this;
  widget.slotNumber = 0;
  // For an empty slot the load gives none, and the fresh widget keeps the "SlotEmpty" heading it
  // was built with.
  widget.SetData(PickaxeCreatorController::LoadPickaxeSlot(0));
  slotsSpawned.emplace_back(widget);
}

void PickaxeCreatorSaveLoadMenu::WhenSave(PickaxeCreatorSlotWidget& saveWidget) {
  if (pickaxeCreatorArea) pickaxeCreatorArea->SaveInSlot(saveWidget);
}

void PickaxeCreatorSaveLoadMenu::WhenLoad(PickaxeCreatorSlotWidget& loadWidget) {
  if (pickaxeCreatorArea) pickaxeCreatorArea->LoadFromSlot(loadWidget);
}
