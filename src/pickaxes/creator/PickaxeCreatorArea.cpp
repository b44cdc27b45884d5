/*
 * Runs the drawing editor: a grid of cell objects seen by its own camera, whose picture is shown
 * in a canvas window. Each frame, input on that window is turned into a ray, the ray into a cell,
 * and the cell is painted, erased or bucket-filled by the tool in hand. These changes gather in a
 * pending group that joins the undo history when the stroke ends. Loading a drawing bypasses that
 * history and paints the cells directly. Open panels are tracked by flags that hold back drawing,
 * and LateUpdate refits the picture after input has changed the zoom.
 */
#include "pickaxes/creator/PickaxeCreatorArea.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Sounds.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/ColorPicker.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Pointer.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RenderImage.h"
#include "engine/data/Terms.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/host/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/creator/CreatorColors.h"
#include "pickaxes/creator/CreatorGridCell.h"
#include "pickaxes/creator/PickaxeCreatorController.h"
#include "pickaxes/creator/PickaxeCreatorControllerData.h"
#include "pickaxes/creator/PickaxeCreatorMenus.h"
#include "pickaxes/creator/PreviousColorComponent.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/helpers/GameHelpers.h"
#include "ui/kit/Theme.h"

namespace {

constexpr std::string_view CreatorMusic = "creator_music";

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// Compares the squared distance over all four channels, so the limit is a difference of about
// 0.00001. One step of an 8-bit channel is 1/255, whose square is about 0.000015, so neighbouring
// 8-bit colours still count as different.
bool PickaxeCreatorArea::SameColor(Color a, Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

// Creation.

void PickaxeCreatorArea::Awake() { BuildGrid(); }

// Cells are made column by column, and GetSaveData lists them in the same order. Each cell goes on
// gridLayer because CellUnder casts its ray against that layer alone; a cell on another layer
// could not be drawn on.
void PickaxeCreatorArea::BuildGrid() {
  if (!transformToSpawnGridCells) return;
  for (int32_t x = 0; x < CreatorGrid::PIXEL_WIDTH; ++x) {
    for (int32_t y = 0; y < CreatorGrid::PIXEL_HEIGHT; ++y) {
      GameObject* made = Resources::Instantiate(PickaxeGridCellPrefab, transformToSpawnGridCells.Get());
      if (!made) return;
      made->GetTransform().SetLocalPosition(Vec3(static_cast<float>(x), static_cast<float>(y), 0));
      made->SetLayer(gridLayer);
      CreatorGridCell* cell = made->GetComponent<CreatorGridCell>();
      if (!cell) continue;
      cell->Setup();
      cell->SetStoredColor(Color::White);
      creatorGridCells.emplace_back(*cell);
    }
  }
}

void PickaxeCreatorArea::Start() {
  if (wallCamera) wallCamera->SetStateOfCamera(false);
  if (loadMenu) loadMenu->pickaxeCreatorArea = *this;
  if (saveMenu) saveMenu->pickaxeCreatorArea = *this;
  if (newMenu) newMenu->pickaxeCreatorArea = *this;
  // Read before the editor's own track starts, or the name kept for OnDestroy would be that of the
  // editor's track.
  musicBefore = Sounds::Music();
  if (Sounds::Has(CreatorMusic)) Sounds::PlayMusic(CreatorMusic, 1, 0, 0);
  UpdateUndoRedoOverlays();
  const Color chosen = CreatorColors::colorSelected();
  if (colorPicker) colorPicker->SetCurrentColor(chosen.WithAlpha(1));
  // No recent slot is selected yet, so this sets the colour in hand without overwriting a slot.
  WhenColorSelect(chosen);
  const std::vector<Color>& recent = CreatorColors::previousColorsSelected();
  for (size_t i = 0; i < previousColorComponents.size(); ++i) {
    PreviousColorComponent* slot = previousColorComponents[i].Get();
    if (!slot) continue;
    slot->pickaxeCreatorArea = *this;
    // Slots past the end of the list start empty, as do those whose stored colour is not opaque.
    // With three opaque colours and eight slots, slots 0 to 2 are coloured and 3 to 7 are empty;
    // RefreshPreviousColors below then turns slot 3 into the one that offers to add a colour.
    if (i >= recent.size() || recent[i].a < 1) {
      slot->SetupEmpty();
    } else {
      slot->SetColor(recent[i]);
    }
  }
  if (colorPicker) {
    colorPicker->OnColorChanged += {this, &PickaxeCreatorArea::PickerChanged};
    colorPicker->OnHexChanged += {this, &PickaxeCreatorArea::PickerChanged};
    // The picker tells its colour when it first starts, but it sits in a closed panel until the player opens it:
    // the colour in hand is the picker's, opaque, from the first stroke on, not the transparent one of a new game.
    WhenColorSelect(colorPicker->CurrentColor());
  }
  RefreshPreviousColors();
  RefreshTools();
  if (zoomSlider) WhenZoom(zoomSlider->Value());
}

void PickaxeCreatorArea::OnDestroy() {
  if (colorPicker) {
    colorPicker->OnColorChanged -= {this, &PickaxeCreatorArea::PickerChanged};
    colorPicker->OnHexChanged -= {this, &PickaxeCreatorArea::PickerChanged};
  }
  // The music is touched only if the editor's track is still the current one, so a track started
  // by something else meanwhile plays on.
  if (Sounds::Music() == CreatorMusic) {
    if (!musicBefore.empty() && Sounds::Has(musicBefore)) {
      Sounds::PlayMusic(musicBefore);
    } else {
      Sounds::StopMusic();
    }
  }
}

// Tools.

void PickaxeCreatorArea::WhenEnableMoveMode(bool status) {
  dragMode = status;
  // Move and eraser switch each other off. The calls back and forth end at once, because the
  // second is made with false and goes no further. The bucket flag is left alone: with the bucket
  // on, turning the eraser on and off again brings the bucket back.
  if (status && eraserMode) WhenEnableEraserMode(false);
  RefreshTools();
}

void PickaxeCreatorArea::WhenEnableEraserMode(bool status) {
  eraserMode = status;
  if (status && dragMode) WhenEnableMoveMode(false);
  RefreshTools();
}

void PickaxeCreatorArea::WhenEnablePaintBucketMode(bool status) {
  isPaintBucketMode = status;
  RefreshTools();
}

void PickaxeCreatorArea::WhenPencil() {
  WhenEnableEraserMode(false);
  WhenEnableMoveMode(false);
  WhenEnablePaintBucketMode(false);
}

void PickaxeCreatorArea::RefreshTools() {
  // The tool in hand is lit; move beats the eraser, which beats the bucket, as strokes obey them.
  const Button* active = dragMode            ? moveToggle.Get()
                         : eraserMode        ? eraserToggle.Get()
                         : isPaintBucketMode ? bucketToggle.Get()
                                             : pencilTool.Get();
  for (const Ref<Button>& tool : {pencilTool, eraserToggle, bucketToggle, moveToggle}) {
    if (!tool) continue;
    if (auto* face = tool->Object().GetComponent<Image>())
      face->SetColor(Theme::Of(tool.Get() == active ? Tone::Picks : Tone::Card));
  }
}

// Colours.

void PickaxeCreatorArea::WhenEnableColorPicker() {
  Show(colorPickerPopup, true);
  colorPickerMode = true;
}

void PickaxeCreatorArea::WhenDisableColorPicker() {
  Show(colorPickerPopup, false);
  colorPickerMode = false;
}

// A fully transparent colour is stored as the colour in hand, but is neither shown on the swatches
// nor written to a recent slot.
void PickaxeCreatorArea::WhenColorSelect(Color color) {
  CreatorColors::colorSelected() = color;
  if (color.a <= 0) return;
  for (const Ref<Image>& image : colorImages) {
    if (image) image->SetColor(color);
  }
  if (selectedPreviousColorComponent) {
    selectedPreviousColorComponent->SetColor(color);
    AddPreviousColorIfNotExist(color, *selectedPreviousColorComponent);
  }
}

void PickaxeCreatorArea::AddPreviousColorIfNotExist(Color color, PreviousColorComponent& slot) {
  slot.SetColor(color);
  std::vector<Color>& recent = CreatorColors::previousColorsSelected();
  // The shared list is rebuilt from the slots, without a search for duplicates, so two slots of
  // one colour give two entries. Empty slots leave no gap: if slots 0 and 2 are filled, the list
  // has two entries, and the next editor shows them in slots 0 and 1.
  recent.clear();
  for (const Ref<PreviousColorComponent>& each : previousColorComponents) {
    if (each && each->colorSet.a > 0) recent.push_back(each->colorSet);
  }
  RefreshPreviousColors();
}

void PickaxeCreatorArea::RefreshPreviousColors() {
  bool offered = false;
  for (const Ref<PreviousColorComponent>& slot : previousColorComponents) {
    // Opaque slots are kept as they are. Of the others, the first is set up to add a colour and
    // the rest stay empty, so at most one slot offers it.
    if (!slot || slot->colorSet.a >= 1) continue;
    slot->SetupEmpty();
    if (!offered) slot->SetupAddColorMode();
    offered = true;
  }
}

void PickaxeCreatorArea::WhenColorSelectFromPresets(PreviousColorComponent& slot) {
  // From now on WhenColorSelect writes each visible colour into this slot, until another slot is
  // selected.
  selectedPreviousColorComponent = slot;
  for (const Ref<PreviousColorComponent>& each : previousColorComponents) {
    if (each) each->SetupSelected(each.Get() == &slot);
  }
}

// The view.

void PickaxeCreatorArea::WhenZoom(float value) {
  zoom = value;
  if (!assignedCamera) return;
  // The size falls as the value rises: with the default limits of 17 and 4, value 0 gives 17, 0.5
  // gives 10.5 and 1 gives 4. FitPicture works the size out again from the stored zoom and also
  // allows for the window's shape, so a size set here alone does not last past LateUpdate.
  assignedCamera->Settings().orthographicSize = minCameraZoom + (maxCameraZoom - minCameraZoom) * value;
}

void PickaxeCreatorArea::WhenSettingsMenu() {
  Show(settingsPopup, true);
  settingsMode = true;
}

void PickaxeCreatorArea::WhenSettingsMenuClose() {
  Show(settingsPopup, false);
  settingsMode = false;
}

void PickaxeCreatorArea::WhenSettingsToggleZoomSlider(bool on) { Show(zoomSliderTransform, on); }

// Menus.

void PickaxeCreatorArea::WhenLoadMenuOpen() {
  loadMenuOpened = true;
  if (!loadMenu) return;
  loadMenu->Object().SetActive(true);
  loadMenu->UpdateList();
}

void PickaxeCreatorArea::WhenLoadMenuClosed() {
  if (loadMenu) loadMenu->Object().SetActive(false);
  loadMenuOpened = false;
}

void PickaxeCreatorArea::WhenSaveMenuOpen() {
  saveMenuOpened = true;
  if (!saveMenu) return;
  saveMenu->Object().SetActive(true);
  saveMenu->UpdateList();
}

void PickaxeCreatorArea::WhenSaveMenuClosed() {
  if (saveMenu) saveMenu->Object().SetActive(false);
  saveMenuOpened = false;
}

void PickaxeCreatorArea::WhenNewButton() {
  if (!newMenu) return;
  newMenu->Object().SetActive(true);
  newMenu->UpdateSlotLists();
  newMenuOpened = true;
}

void PickaxeCreatorArea::WhenNewMenuClose() {
  if (newMenu) newMenu->Object().SetActive(false);
  newMenuOpened = false;
}

void PickaxeCreatorArea::SaveInSlot(PickaxeCreatorSlotWidget& saveWidget) {
  PickaxeCreatorSaveData record = GetSaveData();
  // When saving fails, the slot's widget and the status line stay as they were. The record is
  // moved into the widget only after the save has used it.
  if (!PickaxeCreatorController::SavePickaxeSlot(saveWidget.slotNumber, record)) return;
  saveWidget.creatorSaveData = std::move(record);
  saveWidget.UpdateDisplay();
  PickaxeData* inHand = PickaxeController::ActivePickaxe();
  // Marks the pickaxe in hand for a new equip only if the slot just saved is the one it was made
  // from. WhenClose reads this mark.
  if (respawnInHand && inHand && inHand->isCustomPickaxe && inHand->GetCustomPickaxeSlot() == saveWidget.slotNumber)
    respawnInHand->pickaxeDataToSwitchTo = inHand;
  ShowStatus("PICKAXE_CREATOR/Saved");
}

void PickaxeCreatorArea::LoadFromSlot(PickaxeCreatorSlotWidget& loadWidget) {
  if (!loadWidget.creatorSaveData) return;
  RestoreData(*loadWidget.creatorSaveData);
  WhenLoadMenuClosed();
}

void PickaxeCreatorArea::SelectTemplateForNew(PickaxeCreatorTemplateSlotWidget& templateWidget) {
  // The grid is emptied first because RestoreGridCells only adds cells. A widget without a
  // template therefore gives a blank grid.
  ClearAllData();
  if (templateWidget.pickaxeCreatorTemplateEntity)
    RestoreGridCells(templateWidget.pickaxeCreatorTemplateEntity->templateData);
  WhenNewMenuClose();
}

// Sharing.

void PickaxeCreatorArea::WhenShareButton() {
  shareString.clear();
  if (shareTextCode) shareTextCode->SetText(shareString);
  Show(sharePopup, true);
  shareMode = true;
}

void PickaxeCreatorArea::WhenCopyToClipboard() { Clipboard::SetText(shareString); }

void PickaxeCreatorArea::WhenSharePopupClosed() {
  Show(sharePopup, false);
  shareMode = false;
}

void PickaxeCreatorArea::CopyToClipboard() {
  Clipboard::SetText(GetSaveData().ToJson());
  ShowStatus("PICKAXE_CREATOR/Copied");
}

void PickaxeCreatorArea::LoadFromClipboard() {
  const std::optional<std::string> text = Clipboard::Text();
  const std::optional<PickaxeCreatorSaveData> record =
      text ? PickaxeCreatorSaveData::FromJson(*text) : std::optional<PickaxeCreatorSaveData>();
  // An empty clipboard and text that cannot be read as a drawing end alike: the message is shown,
  // and the drawing and its history are untouched.
  if (!record) {
    ShowStatus("PICKAXE_CREATOR/NothingToPaste");
    return;
  }
  RestoreData(*record);
  ShowStatus("PICKAXE_CREATOR/Pasted");
}

void PickaxeCreatorArea::ShowStatus(const std::string& term) {
  if (statusLine) statusLine->SetText(Terms::Get(term));
}

// One call closes one panel, the first open one in this order, and the editor itself closes only
// when no panel flag is set.
void PickaxeCreatorArea::OnBack() {
  if (colorPickerMode) return WhenDisableColorPicker();
  if (settingsMode) return WhenSettingsMenuClose();
  if (saveMenuOpened) return WhenSaveMenuClosed();
  if (loadMenuOpened) return WhenLoadMenuClosed();
  if (newMenuOpened) return WhenNewMenuClose();
  if (shareMode) return WhenSharePopupClosed();
  WhenClose();
}

void PickaxeCreatorArea::WhenClose() {
  // The new drawing spins in at once, unless a power is running on the old one: then it shows at the next equip.
  if (respawnInHand && respawnInHand->pickaxeDataToSwitchTo && !PickaxePowerController::IsActive())
    respawnInHand->SwitchToPickaxe();
  // The controller forgets an editor that closed itself when it finds the reference gone.
  Destroy(Object());
}

// Drawings.

PickaxeCreatorSaveData PickaxeCreatorArea::GetSaveData() const {
  PickaxeCreatorSaveData record;
  for (const Ref<CreatorGridCell>& cell : creatorGridCells) {
    // Erased cells are left out, so a cell missing from a record means an empty cell. RestoreData
    // relies on this when it clears the grid before painting.
    if (cell && !cell->erased) record.gridCellSaveDatas.push_back(cell->GetSaveState());
  }
  return record;
}

// The history goes first, since its actions hold positions and colours of the drawing being
// replaced; undoing them afterwards would put old colours into the new one.
void PickaxeCreatorArea::RestoreData(const PickaxeCreatorSaveData& record) {
  ClearUndoState();
  ClearAllData();
  RestoreGridCells(record.gridCellSaveDatas);
}

void PickaxeCreatorArea::ClearAllData() {
  for (const Ref<CreatorGridCell>& cell : creatorGridCells) {
    if (cell) cell->Erase();
  }
}

void PickaxeCreatorArea::RestoreGridCells(const std::vector<CreatorGridCellSaveData>& cells) {
  // Positions outside the grid are skipped, and where two entries name the same cell the later one
  // is painted over the earlier. Paint is called on the cell directly, so nothing is added to the
  // undo history.
  for (const CreatorGridCellSaveData& saved : cells) {
    const std::optional<CreatorPositionInt> at = CreatorGrid::InGrid(saved);
    if (!at) continue;
    if (CreatorGridCell* cell = CellAt(*at)) cell->Paint(saved.color());
  }
}

// The lookup by x and then y is filled on the first call that finds it empty, so the cells must
// have their grid positions by then. It is not refilled once it holds entries. Positions outside
// the grid give null.
CreatorGridCell* PickaxeCreatorArea::CellAt(CreatorPositionInt position) {
  if (creatorGridCellDictionary.empty()) {
    for (const Ref<CreatorGridCell>& cell : creatorGridCells) {
      if (!cell) continue;
      creatorGridCellDictionary[cell->gridCellPos.x].try_emplace(cell->gridCellPos.y, cell);
    }
  }
  const auto column = creatorGridCellDictionary.find(position.x);
  if (column == creatorGridCellDictionary.end()) return nullptr;
  const auto found = column->second.find(position.y);
  return found == column->second.end() ? nullptr : found->second.Get();
}

// Painting.

void PickaxeCreatorArea::PaintGridCell(CreatorGridCell& cell) {
  const Color selected = CreatorColors::colorSelected();
  // An erased cell still has a colour, which may equal the selected one, so the colour alone does
  // not show that there is nothing to do.
  if (SameColor(cell.CurrentColor(), selected) && !cell.erased) return;
  // The old state has to be taken before Paint replaces it, or undo would have nothing to go back
  // to.
  const PickaxeCreatorUndoAction action{.isErase = false,
                                        .wasPreviouslyErased = cell.erased,
                                        .gridCellPosition = cell.gridCellPos,
                                        .newColor = selected,
                                        .previousColor = cell.CurrentColor()};
  cell.Paint(selected);
  AddAction(action);
  // With tap-and-hold off, each change is a group of its own. With it on, the group stays open
  // until HandleInput sees the pointer released.
  if (!tapAndHoldMode) RecordActionGroup();
}

// Recolours every cell of the target's colour over the whole grid, whether or not it touches the
// target. The colour is copied and the matching cells are collected before any painting, because
// painting the target changes the colour being looked for. The target is in the list too, and
// PaintGridCell passes over it the second time.
void PickaxeCreatorArea::PaintWithBucketGridCell(CreatorGridCell& target) {
  const Color matched = target.CurrentColor();
  std::vector<Ref<CreatorGridCell>> same;
  for (int32_t x = 0; x < CreatorGrid::PIXEL_WIDTH; ++x) {
    for (int32_t y = 0; y < CreatorGrid::PIXEL_HEIGHT; ++y) {
      CreatorGridCell* cell = CellAt({x, y});
      if (cell && SameColor(cell->CurrentColor(), matched)) same.emplace_back(*cell);
    }
  }
  PaintGridCell(target);
  for (const Ref<CreatorGridCell>& cell : same) {
    if (cell) PaintGridCell(*cell);
  }
}

void PickaxeCreatorArea::ActOnCell(CreatorGridCell& cell) {
  if (eraserMode) {
    // Leaving here keeps a stroke over empty cells from recording changes that undo would have
    // nothing to show for.
    if (cell.erased) return;
    const PickaxeCreatorUndoAction action{
        .isErase = true, .gridCellPosition = cell.gridCellPos, .previousColor = cell.CurrentColor()};
    cell.Erase();
    AddAction(action);
    if (!tapAndHoldMode) RecordActionGroup();
  } else if (isPaintBucketMode) {
    PaintWithBucketGridCell(cell);
  } else {
    PaintGridCell(cell);
  }
}

// Undo and redo.

void PickaxeCreatorArea::AddAction(const PickaxeCreatorUndoAction& action) {
  if (!pendingActionGroup) pendingActionGroup.emplace();
  pendingActionGroup->actions.push_back(action);
}

// undoActionIndex points at the last group still applied, and is -1 when all are undone. A new
// group drops the undone ones after it: with five groups and two undone the index is 2, so groups
// 3 and 4 are erased, the new one becomes group 3 and the index moves to 3.
void PickaxeCreatorArea::RecordActionGroup() {
  if (!pendingActionGroup) return;
  PickaxeCreatorActionGroup group = std::move(*pendingActionGroup);
  pendingActionGroup.reset();
  if (group.actions.empty()) return;
  const int count = static_cast<int>(undoActions.size());
  if (undoActionIndex + 1 < count) {
    if (undoActionIndex < 0) {
      undoActions.clear();
    } else {
      undoActions.erase(undoActions.begin() + undoActionIndex + 1, undoActions.end());
    }
  }
  undoActions.push_back(std::move(group));
  undoActionIndex = static_cast<int>(undoActions.size()) - 1;
  UpdateUndoRedoOverlays();
}

void PickaxeCreatorArea::Undo() {
  // Makes the next HandleInput that gets past the panel check skip its frame, so that the press on
  // the button does not also act on the drawing.
  redoUndoButtonThisFrame = true;
  // The size is cast to int so that an index of -1 is compared as a signed number. The upper bound
  // also covers a cleared history, where the index is 0 but there is no group.
  if (undoActionIndex >= 0 && undoActionIndex < static_cast<int>(undoActions.size())) {
    for (const PickaxeCreatorUndoAction& action : undoActions[static_cast<size_t>(undoActionIndex)].actions)
      RevertAction(action);
    --undoActionIndex;
  }
  UpdateUndoRedoOverlays();
}

void PickaxeCreatorArea::Redo() {
  redoUndoButtonThisFrame = true;
  if (undoActionIndex >= -1 && undoActionIndex + 1 < static_cast<int>(undoActions.size())) {
    // The group to apply is the one after the index, so the index moves first. From -1, with
    // everything undone, it moves to 0 and the first group is applied again.
    ++undoActionIndex;
    for (const PickaxeCreatorUndoAction& action : undoActions[static_cast<size_t>(undoActionIndex)].actions)
      ApplyAction(action);
  }
  UpdateUndoRedoOverlays();
}

void PickaxeCreatorArea::ApplyAction(const PickaxeCreatorUndoAction& action) {
  CreatorGridCell* cell = CellAt(action.gridCellPosition);
  if (!cell) return;
  if (action.isErase) {
    cell->Erase();
  } else {
    cell->UndoErase();
    cell->Paint(action.newColor);
  }
}

// Undoing an erase brings the cell back in its former colour. Undoing a paint either empties the
// cell again, if it was empty before, or gives it the colour it had.
void PickaxeCreatorArea::RevertAction(const PickaxeCreatorUndoAction& action) {
  CreatorGridCell* cell = CellAt(action.gridCellPosition);
  if (!cell) return;
  if (action.isErase) {
    cell->UndoErase();
    cell->Paint(action.previousColor);
  } else if (action.wasPreviouslyErased) {
    cell->Erase();
  } else {
    cell->Paint(action.previousColor);
  }
}

void PickaxeCreatorArea::UpdateUndoRedoOverlays() {
  const int count = static_cast<int>(undoActions.size());
  // An overlay is shown when its button has nothing to do. With three groups and index 2, redo is
  // covered and undo is open; at index -1 it is the other way round. The test for no groups is
  // needed because ClearUndoState leaves the index at 0.
  Show(redoButtonOverlay, undoActionIndex >= count - 1);
  Show(undoButtonOverlay, undoActionIndex < 0 || count == 0);
}

void PickaxeCreatorArea::ClearUndoState() {
  undoActions.clear();
  undoActionIndex = 0;
  // A stroke still in progress is dropped too, or its changes would be recorded as the first group
  // of the new history.
  pendingActionGroup.reset();
  UpdateUndoRedoOverlays();
}

// Input.

void PickaxeCreatorArea::Update() { HandleInput(); }

void PickaxeCreatorArea::HandleInput() {
  if (colorPickerMode || shareMode || attemptingZoom || settingsMode || loadMenuOpened || saveMenuOpened ||
      newMenuOpened) {
    // Forgets the press, so that a pointer still held when the panel closes does not draw; a new
    // press on the drawing is needed.
    pressOnDrawing = false;
    return;
  }
  if (redoUndoButtonThisFrame) {
    redoUndoButtonThisFrame = false;
    return;
  }
  if (Input::WasPointerReleased() && pendingActionGroup) RecordActionGroup();
  const Vec2 pointer = Input::PointerPosition();
  // The wheel zooms where a mouse is over the drawing.
  if (const float wheel = Input::Wheel().y; wheel != 0 && OnDrawArea(pointer) && wheelStepsPerZoom > 0) {
    // With the default ten steps per zoom, one wheel step changes the value by 0.1, so 0.95 plus
    // one step is held at 1.
    const float next = std::clamp(zoom + wheel / wheelStepsPerZoom, 0.0f, 1.0f);
    if (zoomSlider) {
      zoomSlider->SetValue(next);
    } else {
      WhenZoom(next);
    }
  }
  // Where the press began decides for the whole stroke: one begun elsewhere does not draw when it
  // is dragged onto the drawing.
  if (Input::WasPointerPressed()) pressOnDrawing = OnDrawArea(pointer);
  if (!pressOnDrawing) return;
  // Moving the view comes before any tool, so no cell is changed while move is on, even if the
  // bucket flag is still set.
  if (dragMode) {
    MoveView();
    return;
  }
  if (Input::WasPointerPressed()) {
    if (CreatorGridCell* cell = CellUnder(pointer)) ActOnCell(*cell);
  } else if (tapAndHoldMode && Input::IsPointerHeld()) {
    StrokeTo(pointer);
  }
  // The next frame's stroke starts from here, which leaves no gap between the pieces drawn in
  // separate frames.
  lastStrokePoint = pointer;
  // A tap that went down and up within one frame ends its stroke here.
  if (Input::WasPointerReleased() && pendingActionGroup) RecordActionGroup();
}

void PickaxeCreatorArea::MoveView() {
  if (!assignedCamera) return;
  // Screen points are y up, so that the drawing follows the finger.
  const Vec2 window = Input::PointerPosition();
  const Vec2 now(window.x, -window.y);
  if (Input::WasPointerPressed()) {
    lastMousePosition = now;
    return;
  }
  if (!Input::IsPointerHeld()) return;
  // A pixel of the window is this many cells at the present zoom.
  const Vec2i size = picture ? picture->Size() : Vec2i(1);
  // The camera sees twice its orthographic size from bottom to top. At size 17 and 680 pixels that
  // is 34 / 680 = 0.05 cells for a pixel, so a drag of 20 pixels moves the view by one cell. The
  // size is held to at least 1 to avoid dividing by zero.
  const float cellsPerPixel = 2 * assignedCamera->Settings().orthographicSize / static_cast<float>(std::max(1, size.y));
  Transform& camera = assignedCamera->GetTransform();
  // Last minus now moves the camera against the pointer, which makes the drawing appear to move
  // with it.
  const Vec2 step = (lastMousePosition - now) * dragSensitivity * cellsPerPixel;
  Vec3 at = camera.LocalPosition() + camera.LocalRotation() * Vec3(step, 0);
  at.x = std::clamp(at.x, -maxDragRange.x, maxDragRange.x);
  at.y = std::clamp(at.y, -maxDragRange.y, maxDragRange.y);
  camera.SetLocalPosition(at);
  lastMousePosition = now;
}

void PickaxeCreatorArea::StrokeTo(Vec2 windowPoint) {
  // A quick mouse or finger crosses several cells between two frames: every cell on the way is touched, in order.
  const float cell = CellPixels();
  const float length = glm::length(windowPoint - lastStrokePoint);
  // Points are at most a third of a cell apart unless the limit of 256 is reached, which bounds
  // the ray casts in one frame. With cells 30 pixels wide and 95 pixels to cover, 95 / 10 is
  // rounded up to 10 steps. A pointer at rest still gets one step.
  const int steps = std::clamp(static_cast<int>(std::ceil(length / std::max(1.0f, cell / 3))), 1, 256);
  CreatorGridCell* previous = nullptr;
  for (int step = 1; step <= steps; ++step) {
    const float t = static_cast<float>(step) / static_cast<float>(steps);
    CreatorGridCell* touched = CellUnder(lastStrokePoint + (windowPoint - lastStrokePoint) * t);
    // Several points fall in one cell, so a cell is acted on when the stroke enters it and not
    // again for the points that follow inside it.
    if (touched && touched != previous) ActOnCell(*touched);
    previous = touched;
  }
}

float PickaxeCreatorArea::CellPixels() const {
  if (!assignedCamera || !picture) return 1;
  return static_cast<float>(picture->Size().y) / (2 * assignedCamera->Settings().orthographicSize);
}

bool PickaxeCreatorArea::OnDrawArea(Vec2 windowPoint) const {
  if (!drawArea) return false;
  const std::optional<CanvasHit> hit = Pointers::HitTest(windowPoint);
  // The canvas hit has to be the drawing window itself, so a press that lands on another control
  // over it does not start a stroke.
  return hit && hit->object == &drawArea->Object();
}

CreatorGridCell* PickaxeCreatorArea::CellUnder(Vec2 windowPoint) const {
  if (!drawArea || !assignedCamera || !picture) return nullptr;
  const auto corners = RectOf(drawArea->Object()).WorldCorners();
  const Rect rect = Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  // Window points have y down while the canvas corners have y up, so y is flipped before the two
  // are compared.
  const Vec2 screen(windowPoint.x, static_cast<float>(Canvases::ScreenSize().y) - windowPoint.y);
  if (rect.width <= 0 || rect.height <= 0) return nullptr;
  // Gives the place within the window from 0 to 1 on both axes. The check for an empty rectangle
  // above keeps this from dividing by zero.
  const Vec2 viewport((screen.x - rect.x) / rect.width, (screen.y - rect.y) / rect.height);
  if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return nullptr;
  Camera camera = assignedCamera->Placed();
  const Ray ray = camera.ViewportPointToRay(viewport, Vec2(picture->Size()));
  const std::optional<RaycastHit> hit = Physics::Raycast(ray, 1e6f, 1u << gridLayer);
  return hit && hit->collider ? hit->collider->Object().GetComponent<CreatorGridCell>() : nullptr;
}

// Goes the way of CellUnder backwards: from the cell to the camera's viewport, to the canvas
// rectangle, and to a window point with y flipped back. The const_cast is there because CellAt may
// fill its lookup on first use.
std::optional<Vec2> PickaxeCreatorArea::WindowPointOf(CreatorPositionInt position) const {
  auto& self = const_cast<PickaxeCreatorArea&>(*this);
  CreatorGridCell* cell = self.CellAt(position);
  if (!cell || !drawArea || !assignedCamera || !picture) return std::nullopt;
  const Camera camera = assignedCamera->Placed();
  const Vec3 viewport = camera.WorldToViewportPoint(cell->GetTransform().Position(), Vec2(picture->Size()));
  if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return std::nullopt;
  const auto corners = RectOf(drawArea->Object()).WorldCorners();
  const Rect rect = Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  const Vec2 screen(rect.x + viewport.x * rect.width, rect.y + viewport.y * rect.height);
  return Vec2(screen.x, static_cast<float>(Canvases::ScreenSize().y) - screen.y);
}

// Drawing the grid.

void PickaxeCreatorArea::LateUpdate() { FitPicture(); }

void PickaxeCreatorArea::FitPicture() {
  if (!drawArea || !assignedCamera) return;
  const auto corners = RectOf(drawArea->Object()).WorldCorners();
  const Vec2 extent = glm::abs(Vec2(corners[2]) - Vec2(corners[0]));
  // Held to at least one pixel each way, so that a collapsed window neither asks for an empty
  // target nor causes a division by zero below.
  const Vec2i size(std::max(1, static_cast<int>(std::lround(extent.x))),
                   std::max(1, static_cast<int>(std::lround(extent.y))));
  // A new target is made only when the size in pixels changes. The camera and the window must both
  // be given it, or one would go on using the old picture.
  if (!picture || picture->Size() != size) {
    picture = std::make_shared<RenderTarget>(size, Texture::Filter::Nearest);
    assignedCamera->Settings().target = picture;
    drawArea->SetPicture(picture);
  }
  // A narrow window shows as many cells across as a square one would.
  const float base = minCameraZoom + (maxCameraZoom - minCameraZoom) * zoom;
  const float tall = static_cast<float>(size.y) / static_cast<float>(size.x);
  // A window of 400 by 800 has tall = 2, so a base of 17 becomes 34 and the width still spans 34
  // cells. In a window wider than it is high the factor stays 1.
  assignedCamera->Settings().orthographicSize = base * std::max(1.0f, tall);
  // One pixel in world units at the size just set, so this has to follow that line; worked out
  // earlier, the lines would have the width of the previous zoom.
  const float pixel = 2 * assignedCamera->Settings().orthographicSize / static_cast<float>(size.y);
  for (const Ref<LineRenderer>& line : gridLines) {
    if (line) line->SetWidth(pixel);
  }
}
