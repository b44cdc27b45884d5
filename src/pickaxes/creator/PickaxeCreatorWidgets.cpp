/*
 * Builds the pickaxe editor, its menu entries and its sparkle effect in code. BuildEditor puts the
 * editor component on the root, copies the configuration into it, and then has the stage, the tool
 * panel and the pop-up panels made, which hand their parts to the editor through its fields. The
 * controls call back into that component, so it has to exist before they do. TemplateSlot and Slot
 * make single entries later, when a menu refills its list. RegisterTemplates ties the builders to
 * the names they are instantiated by.
 */
#include "pickaxes/creator/PickaxeCreatorWidgets.h"

#include <memory>

#include "engine/canvas/ColorPicker.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RenderImage.h"
#include "engine/core/Bitmap.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/Extensions.h"
#include "pickaxes/creator/CreatorGridCell.h"
#include "pickaxes/creator/CustomPickaxeDisplay.h"
#include "pickaxes/creator/CustomPickaxeScript.h"
#include "pickaxes/creator/PickaxeCreatorArea.h"
#include "pickaxes/creator/PickaxeCreatorControllerData.h"
#include "pickaxes/creator/PickaxeCreatorMenus.h"
#include "pickaxes/creator/PreviousColorComponent.h"
#include "pickaxes/effects/PickaxeParticleRenderer.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/helpers/GameHelpers.h"
#include "ui/kit/Grid.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Switch.h"
#include "ui/kit/Theme.h"

namespace {

using kit::Literal;

/// Far from the wall, so that no other camera sees the grid.
constexpr Vec3 STAGE_PLACE{5000, 0, 0};
/// The tools' share of the screen: their height upright, and the menus' share of the width turned sideways.
constexpr float TOOLS_HEIGHT = 420;
// Slot doubles this to 128, which gives each of a drawing's 32 columns a width of 4.
constexpr float PREVIEW_SIZE = 64;

/// Lays the editor out for the way the screen is turned: upright the drawing above the tools, sideways the tools on
/// the left where the menus go and the drawing beside them.
class CreatorLayout : public Component {
 public:
  // Set by BuildEditor straight after the component is added; without both there is nothing to lay
  // out.
  Ref<GameObject> tools, drawing;

 protected:
  // Compares the screen's direction with the one last laid out, so the rectangles are written only
  // when it changes. `shown` starts empty, which makes the first pass go through whichever way the
  // screen is turned.
  void LateUpdate() override {
    const bool wide = Input::IsLandscape();
    if (shown && *shown == wide) return;
    shown = wide;
    if (!tools || !drawing) return;
    RectTransform& toolsRect = RectOf(*tools);
    RectTransform& drawRect = RectOf(*drawing);
    if (wide) {
      // The tools span the full height and the menus' share of the width; the drawing's anchors
      // start at that same share, so the two meet without overlapping.
      toolsRect.SetAnchors({0, 0}, {Theme::LandscapeMenuShare, 1});
      RectTransformExtensions::SetLeftTopRightBottom(toolsRect, 0, 0, 0, 0);
      drawRect.SetAnchors({Theme::LandscapeMenuShare, 0}, {1, 1});
      RectTransformExtensions::SetLeftTopRightBottom(drawRect, Theme::Gap, Theme::Gap, Theme::Gap, Theme::Gap);
    } else {
      toolsRect.SetAnchors({0, 0}, {1, 0});
      // Anchored along the bottom edge, the strip reaches up above it by its own height.
      RectTransformExtensions::SetLeftTopRightBottom(toolsRect, 0, -TOOLS_HEIGHT, 0, 0);
      // The drawing is anchored to the whole screen and kept off the tools by its bottom inset
      // alone: 420 for the strip plus one gap. A change to the strip's height must therefore reach
      // both rectangles, as the shared constant sees to.
      drawRect.SetAnchors({0, 0}, {1, 1});
      RectTransformExtensions::SetLeftTopRightBottom(drawRect, Theme::Gap, Theme::Gap, Theme::Gap,
                                                     TOOLS_HEIGHT + Theme::Gap);
    }
  }

 private:
  std::optional<bool> shown;
};

GameObject& Overlay(GameObject& canvas, std::string name) {
  GameObject& object = kit::MakePart(canvas, std::move(name));
  RectOf(object).Fill();
  // The image is left as a raycast target, unlike the button covers further down, because the veil
  // has to catch taps.
  object.AddComponent<Image>().SetColor(Theme::Of(Tone::Ink).WithAlpha(0.85f));
  return object;
}

/// The width of the panels over the editor, which fits the narrowest window upright.
constexpr float PANEL_WIDTH = 500;

/// A panel in the middle of the screen over a dark veil that holds taps off the editor; hidden until opened.
kit::Stack Panel(GameObject& canvas, std::string name, const kit::Words& title, Callback<> onClose,
                 GameObject*& veilOut) {
  GameObject& veil = Overlay(canvas, std::move(name));
  // The caller gets the veil as well as the body: the body is what it fills, the veil is what is
  // shown and hidden and what carries the menu components.
  veilOut = &veil;
  GameObject& frame = kit::MakePart(veil, "Frame");
  RectTransform& rect = RectOf(frame);
  // Both anchors meet in the centre, so the size delta is the frame's size itself: 500 wide, with
  // the height left to the fitter below.
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetSizeDelta({PANEL_WIDTH, 0});
  Theme::Paint(frame.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Panel));
  kit::Stack body = kit::Column(frame);
  body.Pad(Theme::Inset);
  // As tall as what it holds, so that a short menu stands as a short card in the middle.
  frame.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Unconstrained,
                                                 ContentSizeFitter::Fit::PreferredSize);
  auto head = body.Row();
  head.Title(title);
  GameObject& close = head.Button(Literal(""), std::move(onClose), Tone::Card, "ui/creator_close").Object();
  close.SetName("ClosePanel");
  kit::Fix(close, {Selectable::MinimumTarget + 16, Theme::ButtonHeight + Theme::Lip}, {0, 0});
  // Hidden already here, so the caller fills the returned body while the panel is inactive.
  veil.SetActive(false);
  return body;
}

// Builds the part of the editor that stands in the scene: the parent for the cells, the board, the
// lines and the camera that looks at them. Depth along z sets what covers what: the camera is at
// -10, the lines at -1.2, the cells' parent at 0 and the board at 1.5, so lines lie over cells and
// cells over the board.
GameObject& Stage(GameObject& root, PickaxeCreatorArea& area, const PickaxeCreatorControllerData& config) {
  GameObject& stage = GameObject::Create("Stage", &root);
  stage.GetTransform().SetPosition(STAGE_PLACE);
  // Half is 16, so the grid runs from -16 to 16 around the stage's centre, with column 0 centred
  // at -15.5 and column 31 at 15.5.
  const float half = static_cast<float>(CreatorGrid::PIXEL_WIDTH) / 2;
  GameObject& cells = GameObject::Create("Cells", &stage);
  // Cells stand on whole positions, so the grid's centre falls half a cell short of its middle cell.
  cells.GetTransform().SetLocalPosition(Vec3(-half + 0.5f, -half + 0.5f, 0));
  area.transformToSpawnGridCells = cells;

  // An empty cell shows the board behind it: two dark shades in turn, one texel a cell, never blurred.
  Bitmap board(CreatorGrid::PIXEL_WIDTH, CreatorGrid::PIXEL_HEIGHT);
  // The parity of x + y picks the shade: cell 0,0 gets the card shade, its neighbours 1,0 and 0,1
  // the panel shade.
  for (int y = 0; y < board.Height(); ++y) {
    for (int x = 0; x < board.Width(); ++x)
      board.At(x, y) = ((x + y) % 2 ? Theme::Of(Tone::Panel) : Theme::Of(Tone::Card)).ToPixel();
  }
  GameObject& backdrop = GameObject::Create("Board", &stage);
  // The camera below draws a single layer, so the board would be invisible without this; the lines
  // set it for the same reason.
  backdrop.SetLayer(config.gridLayer);
  backdrop.GetTransform().SetLocalPosition(Vec3(0, 0, 1.5f));
  auto& boardRenderer = backdrop.AddComponent<MeshRenderer>();
  // The quad is 32 units a side for 32 texels, which keeps each texel exactly behind one cell.
  boardRenderer.SetMesh(std::make_shared<Mesh>(Mesh::Quad(Vec2(2 * half))));
  auto boardLook = std::make_shared<Material>("Unlit");
  // The bitmap is moved into the texture, so `board` must not be used after this.
  boardLook->SetTexture("mainTexture", std::make_shared<Texture>(std::move(board), Texture::Filter::Nearest));
  boardRenderer.SetSharedMaterial(boardLook);

  GameObject& lines = GameObject::Create("GridLines", &stage);
  lines.SetLayer(config.gridLayer);
  for (int i = 0; i <= CreatorGrid::PIXEL_WIDTH; ++i) {
    const float at = static_cast<float>(i) - half;
    for (const bool across : {false, true}) {
      GameObject& line = GameObject::Create(across ? "Row" : "Column", &lines);
      line.SetLayer(config.gridLayer);
      auto& renderer = line.AddComponent<LineRenderer>();
      // The points are given around the stage's centre; read as world positions they would lie at
      // the origin, far from the stage.
      renderer.SetUseWorldSpace(false);
      // Every eighth line is stronger, so that a drawing's halves and quarters are easy to find.
      renderer.SetColor(Theme::Of(Tone::Muted).WithAlpha(i % 8 == 0 ? 0.45f : 0.16f));
      renderer.SetPoints(across ? std::vector<Vec3>{{-half, at, -1.2f}, {half, at, -1.2f}}
                                : std::vector<Vec3>{{at, -half, -1.2f}, {at, half, -1.2f}});
      renderer.SetSortingOrder(5);
      // The editor is given each line's renderer, so it can reach them all without searching the
      // stage.
      area.gridLines.emplace_back(renderer);
    }
  }

  GameObject& eye = GameObject::Create("CreatorCamera", &stage);
  eye.GetTransform().SetLocalPosition(Vec3(0, 0, -10));
  auto& camera = eye.AddComponent<CameraComponent>();
  Camera& view = camera.Settings();
  view.projection = Camera::Projection::Orthographic;
  view.clearColor = Theme::Of(Tone::Ink);
  // One bit for one layer: 22 sets bit 22 alone. The layer has to be from 0 to 31 for the shift to
  // be valid.
  view.layerMask = 1u << config.gridLayer;
  view.depth = -10;
  area.assignedCamera = camera;
  return stage;
}

/// A square button of a tool or an action, its picture alone.
Button& Tool(kit::Stack row, std::string name, std::string_view picture, Callback<> onClick) {
  // The empty literal leaves the button without words; the name set next identifies the object and
  // is not shown.
  Button& button = row.Button(Literal(""), std::move(onClick), Tone::Card, picture);
  button.Object().SetName(std::move(name));
  return button;
}

/// A dim cover over a button while it cannot be used.
GameObject& Cover(Button& button) {
  GameObject& cover = kit::MakePart(button.Object(), "Unavailable");
  // Without this the cover would be laid out as one more item of the button instead of lying over
  // it.
  cover.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectOf(cover).Fill();
  Image& image = cover.AddComponent<Image>();
  Theme::Paint(image, Theme::Rounded(), Theme::Of(Tone::Ink).WithAlpha(0.6f));
  // Taps pass through to the button, so the cover only shows that the action is unavailable and
  // does not block it.
  image.SetRaycastTarget(false);
  return cover;
}

/// The recent colours flow onto as many lines as the panel's width needs, so that a narrow panel (the menus' share of
/// a sideways screen) keeps every swatch, and the colour in hand beside them, whole and in reach.
void RecentColors(kit::Stack row, PickaxeCreatorArea& area, int count) {
  kit::Stack swatches = row.Grid();
  swatches.Object().SetName("RecentColors");
  swatches.Object().GetComponent<kit::Grid>()->SetCellSize(Vec2(Selectable::MinimumTarget));
  // Names count from 1, so a count of 8 gives RecentColor1 to RecentColor8. Each slot holds an
  // outline, a colour button and an add button in the same place, and the swatch keeps a reference
  // to all of them.
  for (int i = 0; i < count; ++i) {
    GameObject& slot = kit::MakePart(swatches.Object(), "RecentColor" + std::to_string(i + 1));
    auto& swatch = slot.AddComponent<PreviousColorComponent>();
    GameObject& outline = kit::MakePart(slot, "Outline");
    // A negative inset reaches outward: the ring stands 3 outside the slot while the faces stand 2
    // inside it, which leaves 5 between their edges.
    RectOf(outline).Fill(-3);
    Theme::Paint(outline.AddComponent<Image>(), Theme::Ring(), Theme::Of(Tone::Text));
    outline.GetComponent<Image>()->SetRaycastTarget(false);
    outline.SetActive(false);
    swatch.colorOutline = outline;

    GameObject& pick = kit::MakePart(slot, "Colour");
    RectOf(pick).Fill(2);
    Image& face = pick.AddComponent<Image>();
    Theme::Paint(face, Theme::Rounded(), Color::White);
    pick.AddComponent<Button>().OnClick += {swatch, &PreviousColorComponent::WhenColorSelected};
    swatch.colorDisplay = face;
    swatch.previousColorButton = pick;

    GameObject& add = kit::MakePart(slot, "AddColor");
    RectOf(add).Fill(2);
    Theme::Paint(add.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Card));
    Image& plus = kit::MakePicture(add, "ui/plus");
    RectOf(plus.Object()).Fill(8);
    // The plus lies over the add button's face, so it must let taps through to it.
    plus.SetRaycastTarget(false);
    add.AddComponent<Button>().OnClick += {swatch, &PreviousColorComponent::WhenNewColorAdd};
    swatch.addColorButton = add;
    // Called once the outline, face and both buttons are linked, so the swatch has its parts when
    // it goes into its empty state.
    swatch.SetupEmpty();
    area.previousColorComponents.emplace_back(swatch);
  }
}

void BuildToolPanel(GameObject& tools, PickaxeCreatorArea& area, const PickaxeCreatorControllerData& config,
                    Ref<GameObject> root) {
  Theme::Paint(tools.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Panel));
  kit::Stack column = kit::Column(tools);
  column.Pad(Theme::Inset);

  auto head = column.Row();
  head.Title("PICKAXE_CREATOR/Title");
  Button& close = Tool(head, "CloseCreator", "ui/creator_close", {area, &PickaxeCreatorArea::WhenClose});
  kit::Fix(close.Object(), {Selectable::MinimumTarget + 16, Theme::ButtonHeight + Theme::Lip}, {0, 0});

  auto tools1 = column.Row();
  area.pencilTool = Tool(tools1, "Pencil", "ui/creator_pencil", {area, &PickaxeCreatorArea::WhenPencil});
  // The toggle keeps no state of its own: each tap asks the editor for its present mode and
  // requests the opposite. The bucket and move tools work the same way, so a mode changed
  // elsewhere cannot leave a button out of step.
  area.eraserToggle = Tool(tools1, "Eraser", "ui/creator_eraser",
                           Callback<>(area, [&area] { area.WhenEnableEraserMode(!area.EraserMode()); }));
  area.bucketToggle = Tool(tools1, "Bucket", "ui/creator_bucket",
                           Callback<>(area, [&area] { area.WhenEnablePaintBucketMode(!area.PaintBucketMode()); }));
  area.moveToggle =
      Tool(tools1, "Move", "ui/creator_move", Callback<>(area, [&area] { area.WhenEnableMoveMode(!area.DragMode()); }));
  // Only the covers are handed to the editor, not the undo and redo buttons themselves.
  area.undoButtonOverlay = Cover(Tool(tools1, "Undo", "ui/creator_undo", {area, &PickaxeCreatorArea::Undo}));
  area.redoButtonOverlay = Cover(Tool(tools1, "Redo", "ui/creator_redo", {area, &PickaxeCreatorArea::Redo}));

  auto colours = column.Row();
  // The colour in hand, large, which opens the picker.
  GameObject& current = kit::MakePart(colours.Object(), "CurrentColor");
  kit::Fix(current, {Selectable::MinimumTarget + 16, Selectable::MinimumTarget + 8}, {0, 0});
  Image& currentFace = current.AddComponent<Image>();
  Theme::Paint(currentFace, Theme::RoundedWithLip(), Color::White);
  current.AddComponent<Button>().OnClick += {area, &PickaxeCreatorArea::WhenEnableColorPicker};
  Image& palette = kit::MakePicture(current, "ui/creator_palette");
  RectOf(palette.Object()).Fill(14);
  // The palette picture lies on top of the colour button and would otherwise take its taps.
  palette.SetRaycastTarget(false);
  // The large button's face is what gets recoloured, so it is the face that is listed and not the
  // palette picture on it.
  area.colorImages.emplace_back(currentFace);
  RecentColors(colours, area, config.recentColorSlots);

  auto files = column.Row();
  Tool(files, "NewDrawing", "ui/creator_new", {area, &PickaxeCreatorArea::WhenNewButton});
  Tool(files, "SaveDrawing", "ui/creator_save", {area, &PickaxeCreatorArea::WhenSaveMenuOpen});
  Tool(files, "LoadDrawing", "ui/creator_load", {area, &PickaxeCreatorArea::WhenLoadMenuOpen});
  Tool(files, "CopyDrawing", "ui/creator_copy", {area, &PickaxeCreatorArea::CopyToClipboard});
  Tool(files, "PasteDrawing", "ui/creator_paste", {area, &PickaxeCreatorArea::LoadFromClipboard});
  Tool(files, "CreatorSettings", "ui/more", {area, &PickaxeCreatorArea::WhenSettingsMenu});

  auto zoomRow = column.Row();
  zoomRow.Object().SetName("ZoomRow");
  zoomRow.Caption("PICKAXE_CREATOR/Zoom");
  Slider& slider = zoomRow.Slider({area, &PickaxeCreatorArea::WhenZoom});
  slider.Object().SetName("ZoomSlider");
  slider.SetRange(0, 1);
  // Set without notifying, so that WhenZoom does not run while the editor is still being put
  // together.
  slider.SetValueWithoutNotify(config.startZoom);
  area.zoomSlider = slider;
  // The whole row and not just the slider, so that its caption is shown and hidden along with it.
  area.zoomSliderTransform = zoomRow.Object();
  area.statusLine = column.Caption("PICKAXE_CREATOR/Hint");
  area.statusLine->Object().SetName("CreatorStatus");
  (void)root;
}

void BuildPanels(GameObject& canvas, PickaxeCreatorArea& area) {
  // Shared by all the panels below: each call to Panel overwrites it, so the veil has to be stored
  // or given its component before the next call.
  GameObject* veil = nullptr;
  kit::Stack picker = Panel(canvas, "ColorPickerPanel", "PICKAXE_CREATOR/Colour",
                            {area, &PickaxeCreatorArea::WhenDisableColorPicker}, veil);
  area.colorPicker = picker.ColorPicker();
  // Runs the same handler as the panel's close button, so leaving by either has the same effect
  // and there is no separate way to cancel.
  picker.Button("PICKAXE_CREATOR/UseColour", {area, &PickaxeCreatorArea::WhenDisableColorPicker}, Tone::Go)
      .Object()
      .SetName("UseColour");
  area.colorPickerPopup = *veil;

  kit::Stack settings = Panel(canvas, "CreatorSettingsPanel", "PICKAXE_CREATOR/Settings",
                              {area, &PickaxeCreatorArea::WhenSettingsMenuClose}, veil);
  // Made with an empty callback because the handler needs the switch itself to read its state. The
  // handler is added after SetOn, so setting the starting state cannot call the editor.
  kit::Switch& zoom = settings.Switch("PICKAXE_CREATOR/ShowZoom", {});
  zoom.SetOn(true);
  zoom.OnClick += Callback<>(area, [&area, &zoom] { area.WhenSettingsToggleZoomSlider(zoom.IsOn()); });
  kit::Switch& hold = settings.Switch("PICKAXE_CREATOR/TapAndHold", {});
  hold.SetOn(true);
  hold.OnClick += Callback<>(area, [&area, &hold] { area.WhenSettingsToggleTapAndHoldMode(hold.IsOn()); });
  settings.Body("PICKAXE_CREATOR/TapAndHoldHint");
  area.settingsPopup = *veil;

  // Both menus share one build and one component type; the flag picks the texts, the close handler
  // and, through `isSaveMenu`, the button its slot widgets get.
  for (const bool saving : {true, false}) {
    kit::Stack menu = Panel(canvas, saving ? "SaveMenu" : "LoadMenu",
                            saving ? "PICKAXE_CREATOR/SaveTitle" : "PICKAXE_CREATOR/LoadTitle",
                            saving ? Callback<>{area, &PickaxeCreatorArea::WhenSaveMenuClosed}
                                   : Callback<>{area, &PickaxeCreatorArea::WhenLoadMenuClosed},
                            veil);
    // The menu component sits on the veil, so the reference the editor keeps leads straight to the
    // object that is shown and hidden.
    auto& component = veil->AddComponent<PickaxeCreatorSaveLoadMenu>();
    component.isSaveMenu = saving;
    // The column for the widgets is made before the hint, so slots added later still stand above
    // the hint's text.
    component.transformToSpawnWidgets = menu.Column().Object();
    menu.Body(saving ? "PICKAXE_CREATOR/SaveHint" : "PICKAXE_CREATOR/LoadHint");
    (saving ? area.saveMenu : area.loadMenu) = component;
  }

  kit::Stack fresh =
      Panel(canvas, "NewMenu", "PICKAXE_CREATOR/NewTitle", {area, &PickaxeCreatorArea::WhenNewMenuClose}, veil);
  fresh.Body("PICKAXE_CREATOR/NewHint");
  auto& menu = veil->AddComponent<PickaxeCreatorNewMenu>();
  // Left empty here; UpdateSlotLists fills the grid with one widget for each template.
  menu.transformToSpawnSlots = fresh.Grid(96).Object();
  area.newMenu = menu;
}

}  // namespace

void CreatorWidgets::BuildEditor(GameObject& root) {
  const PickaxeCreatorControllerData* config = PickaxeCreatorControllerData::Instance();
  // Without a configuration the root gets no editor component, and a search for one in it finds
  // nothing.
  if (!config) return;
  // Ahead of the editor, so that it notes the wall's camera as it was before the editor switches it off.
  auto& wallCamera = root.AddComponent<CameraHelper>();
  wallCamera.cameraTypeToUse = CameraController::CameraType::Main;
  auto& area = root.AddComponent<PickaxeCreatorArea>();
  area.wallCamera = wallCamera;
  area.respawnInHand = root.AddComponent<PickaxeHelper>();
  // The values are copied, so a later change to the configuration does not reach an editor that is
  // already built.
  area.PickaxeGridCellPrefab = config->pickaxeCreatorGridCell;
  area.maxDragRange = Vec2(config->maxDragRangeX, config->maxDragRangeY);
  area.dragSensitivity = config->dragSensitivity;
  area.minCameraZoom = config->minCameraZoom;
  area.maxCameraZoom = config->maxCameraZoom;
  area.wheelStepsPerZoom = config->wheelStepsPerZoom;
  area.gridLayer = config->gridLayer;
  Stage(root, area, *config);

  GameObject& canvas = kit::MakeCanvas("PickaxeCreatorCanvas", config->canvasOrder);
  // As a child of the root, the canvas goes away together with the stage when the root is
  // destroyed.
  canvas.SetParent(&root, false);
  GameObject& screen = kit::MakePart(canvas, "CreatorScreen");
  RectOf(screen).Fill();
  // Takes every tap that no control takes, so that none reaches the wall behind.
  screen.AddComponent<Image>().SetColor(Theme::Of(Tone::Ink));
  GameObject& drawing = kit::MakePart(screen, "Drawing");
  area.drawArea = drawing.AddComponent<RenderImage>();
  GameObject& tools = kit::MakePart(screen, "Tools");
  BuildToolPanel(tools, area, *config, root);
  auto& layout = screen.AddComponent<CreatorLayout>();
  layout.tools = tools;
  layout.drawing = drawing;
  // The panels hang on the canvas beside the screen and come after it, so that their veils lie
  // over both the drawing and the tools.
  BuildPanels(canvas, area);
}

// Makes the entry's parts without its data: the caller links the menu and then calls SetData.
// Until the link is set a tap does nothing, and until SetData runs the picture has no drawing. The
// title label is not made here, so `slotName` stays empty.
PickaxeCreatorTemplateSlotWidget& CreatorWidgets::TemplateSlot(GameObject& parent, const std::string& id) {
  GameObject& part = kit::MakePart(parent, "Template-" + id);
  Theme::Paint(part.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Card));
  auto& widget = part.AddComponent<PickaxeCreatorTemplateSlotWidget>();
  auto& display = part.AddComponent<PickaxeCreatorItemDisplay>();
  Image& picture = kit::MakePicture(part, {});
  RectOf(picture.Object()).Fill(8);
  // The button is on the card below the picture, which must let taps through to it.
  picture.SetRaycastTarget(false);
  display.imageDisplay = picture;
  widget.creatorItemDisplay = display;
  part.AddComponent<Button>().OnClick += {widget, &PickaxeCreatorTemplateSlotWidget::WhenTemplateSlotTapped};
  return widget;
}

PickaxeCreatorSlotWidget& CreatorWidgets::Slot(GameObject& parent, bool forSaving) {
  kit::Stack card = kit::Stack(parent).Card();
  card.Object().SetName("Slot");
  auto& widget = card.Object().AddComponent<PickaxeCreatorSlotWidget>();
  auto row = card.Row();
  auto& display = row.Object().AddComponent<PickaxeCreatorItemDisplay>();
  Image& picture = row.Picture({}, PREVIEW_SIZE * 2);
  picture.Object().SetName("SlotPicture");
  display.imageDisplay = picture;
  widget.creatorItemDisplay = display;
  // The heading starts as that of an empty slot; SetData replaces it only when it is given a
  // record.
  widget.slotName = row.Heading("PICKAXE_CREATOR/SlotEmpty");
  // One button for each slot, chosen by the menu's kind, so a slot in the save menu cannot load
  // and one in the load menu cannot save.
  card.Button(forSaving ? "PICKAXE_CREATOR/SaveHere" : "PICKAXE_CREATOR/LoadThis",
              forSaving ? Callback<>{widget, &PickaxeCreatorSlotWidget::WhenSaveButton}
                        : Callback<>{widget, &PickaxeCreatorSlotWidget::WhenLoadButton},
              Tone::Go)
      .Object()
      .SetName(forSaving ? "SaveHere" : "LoadThis");
  return widget;
}

namespace {

/// Sparks that rise from a drawn pickaxe's cells.
void BuildSparkles(GameObject& root) {
  auto& emitter = root.AddComponent<ParticleEmitter>();
  ParticleSettings& settings = emitter.System().settings;
  // In world space, sparks already given off stay on their own path when the pickaxe moves on.
  settings.space = ParticleSettings::Space::World;
  settings.lifetime = {0.8f, 1.4f};
  settings.startSpeed = {0.2f, 0.5f};
  settings.startSize = {0.05f, 0.1f};
  settings.spread = 25;
  // With 24 a second living at most 1.4 seconds, about 34 sparks are alive at once, well below the
  // cap of 120.
  settings.rateOverTime = 24;
  settings.maxParticles = 120;
  // Negative gravity pulls the sparks gently upward.
  settings.gravityModifier = -0.04f;
  settings.startColorMin = Theme::Of(Tone::Picks);
  settings.startColorMax = Color::White;
  // Sparks fade from full to clear over their life, so none vanishes abruptly.
  settings.colorOverLifetime.keys = {{0, Color::White}, {1, Color::White.WithAlpha(0)}};
  emitter.SetSharedMaterial(std::make_shared<Material>("Particles/Additive"));
  // The emitter stays still until it is started explicitly.
  emitter.SetPlayOnStart(false);
  root.AddComponent<PickaxeParticleRenderer>().particleSystemToManage = emitter;
}

}  // namespace

// Has to run before any of these templates is instantiated by name. ShowPickaxeCreator reaches
// BuildEditor this way, through the template name in the configuration, so that name and the
// registered one must agree.
void CreatorWidgets::RegisterTemplates() {
  Resources::RegisterTemplate(std::string(CreatorGridCell::TEMPLATE), &CreatorGridCell::BuildTemplate);
  Resources::RegisterTemplate(std::string(CustomPickaxeScript::TEMPLATE), &CustomPickaxeScript::BuildTemplate);
  Resources::RegisterTemplate(std::string(PickaxeCreatorArea::TEMPLATE), &CreatorWidgets::BuildEditor);
  Resources::RegisterTemplate("Prefabs/PickaxeCreator/Sparkles", &BuildSparkles);
  RegisterCustomPickaxeDisplayTemplates();
}
