#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "pickaxes/creator/PickaxeCreatorSaveData.h"

class CameraHelper;
class PickaxeHelper;

class Button;
class CameraComponent;
class ColorPicker;
class CreatorGridCell;
class GameObject;
class Image;
class Label;
class LineRenderer;
class PickaxeCreatorNewMenu;
class PickaxeCreatorSaveLoadMenu;
class PickaxeCreatorSlotWidget;
class PickaxeCreatorTemplateSlotWidget;
class PreviousColorComponent;
class RenderImage;
class RenderTarget;
class Slider;
struct PickaxeCreatorTemplateEntity;

/// One cell's change, undone and redone as part of its group.
struct PickaxeCreatorUndoAction {
  bool isErase = false;
  /// The cell was empty before it was painted.
  bool wasPreviouslyErased = false;
  CreatorPositionInt gridCellPosition;
  Color newColor;
  Color previousColor;
};

/// Changes that are undone and redone together: one tap, or one stroke while tap-and-hold is on.
struct PickaxeCreatorActionGroup {
  std::vector<PickaxeCreatorUndoAction> actions;
};

/// The pixel editor of the pickaxe creator: a 32 x 32 grid of cells seen through a camera of its own, drawn into a
/// window of the editor's canvas. It paints, erases, fills a colour with the bucket, moves and zooms the view, keeps
/// recent colours, undoes and redoes in groups, saves to and loads from the slot file, starts from templates and
/// copies drawings to the clipboard and back. One editor lives from its opening to `WhenClose`. Its screen hides the
/// wall, which is not drawn while it is open; a drawing saved over the pickaxe in hand is spun in anew as it closes.
class PickaxeCreatorArea : public Component {
 public:
  static constexpr std::string_view TEMPLATE = "Prefabs/PickaxeCreator/Editor";

  // Wired by the template.
  std::string PickaxeGridCellPrefab;
  Ref<GameObject> transformToSpawnGridCells;
  Ref<CameraComponent> assignedCamera;
  /// The canvas window that shows the camera's picture and takes the strokes.
  Ref<RenderImage> drawArea;
  /// Lines between the cells, one screen pixel wide at every zoom.
  std::vector<Ref<LineRenderer>> gridLines;
  Vec2 maxDragRange{14};
  float dragSensitivity = 1;
  float minCameraZoom = 17, maxCameraZoom = 4;
  float wheelStepsPerZoom = 10;
  int gridLayer = 22;
  Ref<ColorPicker> colorPicker;
  Ref<GameObject> colorPickerPopup;
  std::vector<Ref<Image>> colorImages;
  std::vector<Ref<PreviousColorComponent>> previousColorComponents;
  Ref<GameObject> sharePopup;
  Ref<Label> shareTextCode;
  Ref<GameObject> settingsPopup;
  Ref<GameObject> zoomSliderTransform;
  Ref<Slider> zoomSlider;
  Ref<GameObject> redoButtonOverlay, undoButtonOverlay;
  Ref<Button> pencilTool, eraserToggle, bucketToggle, moveToggle;
  /// Tells what was just done: saved, copied, pasted.
  Ref<Label> statusLine;
  Ref<PickaxeCreatorSaveLoadMenu> loadMenu, saveMenu;
  Ref<PickaxeCreatorNewMenu> newMenu;
  /// Switches the wall's camera off while the editor is open, and back as it goes.
  Ref<CameraHelper> wallCamera;
  /// Equips the pickaxe in hand again when its drawing was saved.
  Ref<PickaxeHelper> respawnInHand;

  // The controls' entry points.
  void WhenEnableMoveMode(bool status);
  void WhenEnableEraserMode(bool status);
  void WhenEnablePaintBucketMode(bool status);
  /// Pencil: neither eraser, bucket nor move.
  void WhenPencil();
  void WhenEnableColorPicker();
  void WhenDisableColorPicker();
  void WhenColorSelect(Color color);
  void WhenColorSelectFromPresets(PreviousColorComponent& slot);
  void AddPreviousColorIfNotExist(Color color, PreviousColorComponent& slot);
  void WhenZoom(float value);
  void WhenZoomSliderPointerDown() { attemptingZoom = true; }
  void WhenZoomSliderPointerUp() { attemptingZoom = false; }
  void WhenSettingsMenu();
  void WhenSettingsMenuClose();
  void WhenSettingsToggleZoomSlider(bool on);
  void WhenSettingsToggleTapAndHoldMode(bool on) { tapAndHoldMode = on; }
  void WhenLoadMenuOpen();
  void WhenLoadMenuClosed();
  void WhenSaveMenuOpen();
  void WhenSaveMenuClosed();
  void WhenNewButton();
  void WhenNewMenuClose();
  void Undo();
  void Redo();
  void WhenShareButton();
  void WhenCopyToClipboard();
  void WhenSharePopupClosed();
  void CopyToClipboard();
  void LoadFromClipboard();
  void WhenClose();
  /// The back key: the open panel closes, or else the editor.
  void OnBack();

  // What the menus call.
  void SaveInSlot(PickaxeCreatorSlotWidget& saveWidget);
  /// A slot without a drawing loads nothing, and leaves the drawing and its history as they are.
  void LoadFromSlot(PickaxeCreatorSlotWidget& loadWidget);
  void SelectTemplateForNew(PickaxeCreatorTemplateSlotWidget& templateWidget);
  PickaxeCreatorSaveData GetSaveData() const;
  void RestoreData(const PickaxeCreatorSaveData& record);

  // The state, for the menus and for tests.
  bool EraserMode() const { return eraserMode; }
  bool DragMode() const { return dragMode; }
  bool PaintBucketMode() const { return isPaintBucketMode; }
  bool TapAndHoldMode() const { return tapAndHoldMode; }
  const std::vector<Ref<CreatorGridCell>>& Cells() const { return creatorGridCells; }
  CreatorGridCell* CellAt(CreatorPositionInt position);
  const std::vector<PickaxeCreatorActionGroup>& UndoActions() const { return undoActions; }
  int UndoActionIndex() const { return undoActionIndex; }
  /// The window point (pixels, y down) over the centre of a cell, while the cell is in view.
  std::optional<Vec2> WindowPointOf(CreatorPositionInt position) const;

  void PaintGridCell(CreatorGridCell& cell);
  void PaintWithBucketGridCell(CreatorGridCell& cell);

  /// Two colours are the same when their channels differ by almost nothing.
  static bool SameColor(Color a, Color b);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void BuildGrid();
  void HandleInput();
  void MoveView();
  void ActOnCell(CreatorGridCell& cell);
  /// Touches every cell between the last point of the stroke and `windowPoint`.
  void StrokeTo(Vec2 windowPoint);
  /// How many window pixels a cell is across at the present zoom.
  float CellPixels() const;
  CreatorGridCell* CellUnder(Vec2 windowPoint) const;
  bool OnDrawArea(Vec2 windowPoint) const;
  void RecordActionGroup();
  void AddAction(const PickaxeCreatorUndoAction& action);
  void ApplyAction(const PickaxeCreatorUndoAction& action);
  void RevertAction(const PickaxeCreatorUndoAction& action);
  void UpdateUndoRedoOverlays();
  void ClearUndoState();
  void ClearAllData();
  void RestoreGridCells(const std::vector<CreatorGridCellSaveData>& cells);
  void RefreshPreviousColors();
  void RefreshTools();
  void ShowStatus(const std::string& term);
  /// Keeps the camera's picture as many pixels as its window, and the lines one pixel wide.
  void FitPicture();
  void PickerChanged(Color color) { WhenColorSelect(color); }
  void ClosePanels();

  std::vector<Ref<CreatorGridCell>> creatorGridCells;
  std::unordered_map<int32_t, std::unordered_map<int32_t, Ref<CreatorGridCell>>> creatorGridCellDictionary;
  bool eraserMode = false, dragMode = false, isPaintBucketMode = false, tapAndHoldMode = true;
  bool colorPickerMode = false, shareMode = false, attemptingZoom = false, settingsMode = false;
  bool loadMenuOpened = false, saveMenuOpened = false, newMenuOpened = false;
  bool redoUndoButtonThisFrame = false;
  /// The current press began on the drawing.
  bool pressOnDrawing = false;
  Vec2 lastMousePosition{0};
  Vec2 lastStrokePoint{0};
  Ref<PreviousColorComponent> selectedPreviousColorComponent;
  std::vector<PickaxeCreatorActionGroup> undoActions;
  int undoActionIndex = 0;
  std::optional<PickaxeCreatorActionGroup> pendingActionGroup;
  std::string shareString;
  float zoom = 0;
  std::shared_ptr<RenderTarget> picture;
  /// The music that played before the editor opened, played again when it closes.
  std::string musicBefore;
};
