/*
 * Drives the pickaxe drawing editor from end to end: simulated fingers, keys and wheel steps go
 * into the creator area, and the outcome is read from its cells, its undo history, the slot files
 * and the pickaxe spawned from them. A typical test opens the creator, chooses a colour, draws
 * strokes and saves through the first slot of the save menu. That slot's file then feeds the
 * inventory tab, the pickaxe in hand and the model on display. Input takes effect only when a
 * frame follows it, and much of the state is reached through static accessors, so the order of
 * steps matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/canvas/Image.h"
#include "engine/core/Bitmap.h"
#include "engine/core/Paths.h"
#include "engine/data/Files.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/host/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/creator/CreatorColors.h"
#include "pickaxes/creator/CreatorGridCell.h"
#include "pickaxes/creator/CustomPickaxeDisplay.h"
#include "pickaxes/creator/CustomPickaxeScript.h"
#include "pickaxes/creator/PickaxeCreatorArea.h"
#include "pickaxes/creator/PickaxeCreatorController.h"
#include "pickaxes/creator/PickaxeCreatorMenus.h"
#include "pickaxes/creator/PreviousColorComponent.h"
#include "pickaxes/effects/PickaxeParticleRenderer.h"
#include "pickaxes/power/PickaxePower.h"
#include "pickaxes/ui/UIPickaxeInventoryTab.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraHelpers.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Theme.h"

namespace fs = std::filesystem;

namespace {

// Channels of exactly 0 or 1 turn into hex digits and pixels without rounding, so tests can
// compare strings and pixels for equality.
constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};

/// A launched game with the creator open, driven by real presses of the pointer.
class PickaxeCreatorTest : public testing::Test {
 protected:
  // The window is sized first because the points that tests press are window pixels and depend on
  // the layout. A test that closes the creator calls this again for the area of the reopened one.
  PickaxeCreatorArea& Open() {
    Input::Resize({540, 960});
    PickaxeCreatorController::instance()->ShowPickaxeCreator();
    Frames::Run(3);
    return *PickaxeCreatorController::instance()->pickaxeCreatorAreaInstance;
  }
  // A cell with no window point records a failure but does not stop the test; the press then lands
  // at the origin, so later failures may only be consequences of this one.
  static Vec2 At(PickaxeCreatorArea& area, CreatorPositionInt cell) {
    const std::optional<Vec2> point = area.WindowPointOf(cell);
    EXPECT_TRUE(point) << cell.x << "," << cell.y;
    return point.value_or(Vec2(0));
  }
  /// A finger pressed on the first cell, dragged over the others, and lifted.
  /// A frame that hears what the finger did since the last one.
  static void Frame() {
    // Input moves on before the game steps, so the step sees what was pressed, moved or released
    // since the last call.
    Input::NextFrame();
    Frames::Step();
  }
  /// A finger pressed on the first cell, dragged over the others, and lifted.
  static void Stroke(PickaxeCreatorArea& area, const std::vector<CreatorPositionInt>& cells) {
    // The list must not be empty, since its first and last cells are read unchecked. One cell
    // makes a tap of two frames; three cells take four frames: the press, two moves and the
    // release.
    Input::PressFinger(1, At(area, cells.front()));
    Frame();
    for (size_t i = 1; i < cells.size(); ++i) {
      Input::MoveFinger(1, At(area, cells[i]));
      Frame();
    }
    Input::ReleaseFinger(1, At(area, cells.back()));
    Frame();
  }
  // Goes straight to the area's colour handler, so no picker has to be open.
  static void Choose(PickaxeCreatorArea& area, Color color) { area.WhenColorSelect(color); }
  // A cell that is missing and one that is erased both count as unpainted, whatever colour the
  // erased one still holds.
  static bool Painted(PickaxeCreatorArea& area, CreatorPositionInt at, Color color) {
    CreatorGridCell* cell = area.CellAt(at);
    return cell && !cell->erased && PickaxeCreatorArea::SameColor(cell->CurrentColor(), color);
  }
  static PickaxeCreatorSlotWidget& SaveWidget(PickaxeCreatorArea& area) {
    // Opening the menu comes first, as the widget is taken from the slots it has spawned. The
    // front one is slot 0, kept in creator0.json.
    area.WhenSaveMenuOpen();
    return *area.saveMenu->slotsSpawned.front();
  }

  // GoogleTest builds a new fixture for each test, so the game is launched before the test's body
  // and torn down after it.
  MainGame game;
};

TEST_F(PickaxeCreatorTest, OneRedCellAtTheLowerLeftSavesTheSlotFileExactlyAndReadsBack) {
  PickaxeCreatorArea& area = Open();
  Choose(area, RED);
  Stroke(area, {{0, 0}});
  area.SaveInSlot(SaveWidget(area));
  area.WhenSaveMenuClosed();
  const fs::path file = Paths::DataDirectory() / "creator0.json";
  EXPECT_EQ(PickaxeCreatorController::GetSaveLocation(0), file.string());
  // The whole text is compared, so key order, the absence of spaces, and a null name beside two
  // empty ids are all part of the format.
  EXPECT_EQ(
      ReadFile(file),
      R"({"playerIDOrigination":"","templateID":"","name":null,"gridCellSaveDatas":[{"pos":{"x":0,"y":0},"colorHex":"FF0000"}]})");
  // A two-digit slot shows that the number is written as it is, without padding or cutting.
  EXPECT_EQ((Paths::DataDirectory() / "creator12.json").string(), PickaxeCreatorController::GetSaveLocation(12));

  // Saved cells drop alpha; eight digits keep theirs; text that names no colour reads transparent black.
  area.WhenColorSelect(Color{0, 0, 1, 0.5f});
  Stroke(area, {{1, 0}});
  // The half-transparent blue cell was painted last, so it is the last in the list; its alpha of
  // 0.5 leaves no trace in the six digits.
  EXPECT_EQ(area.GetSaveData().gridCellSaveDatas.back().colorHex, "0000FF");
  const std::pair<const char*, Color> colours[] = {
      {"FF000080", Color{1, 0, 0, 128 / 255.0f}}, {"00FF00", GREEN}, {"nonsense", Color{0, 0, 0, 0}}};
  // The last two digits of FF000080 are hex 80, which is 128, so the alpha expected is 128 / 255,
  // about 0.502.
  for (const auto& [hex, want] : colours) {
    CreatorGridCellSaveData cell;
    cell.colorHex = hex;
    EXPECT_TRUE(PickaxeCreatorArea::SameColor(cell.color(), want)) << hex;
  }
}

TEST_F(PickaxeCreatorTest, CellsThatAreNullOrOutsideTheGridAreSkippedEverywhere) {
  // Of five entries only the last is usable. Column 32 is one past the end, -1 is before the
  // start, and row 31 is still inside. The unknown key "extra" does not spoil the record.
  const std::optional<PickaxeCreatorSaveData> record = PickaxeCreatorSaveData::FromJson(
      R"({"extra":1,"gridCellSaveDatas":[null,{"pos":null,"colorHex":"FF0000"},{"pos":{"x":32,"y":3},"colorHex":"FF0000"},)"
      R"({"pos":{"x":-1,"y":0},"colorHex":"FF0000"},{"pos":{"x":2,"y":31},"colorHex":"00FF00"}]})");
  ASSERT_TRUE(record);
  // No record and an empty record are different results: the text null and JSON that breaks off
  // give none, while a null list gives a record without cells.
  EXPECT_FALSE(PickaxeCreatorSaveData::FromJson("null"));
  EXPECT_FALSE(PickaxeCreatorSaveData::FromJson("{\"gridCellSaveDatas\":"));
  const auto nullList = PickaxeCreatorSaveData::FromJson(R"({"gridCellSaveDatas":null})");
  ASSERT_TRUE(nullList);
  EXPECT_TRUE(nullList->gridCellSaveDatas.empty());

  PickaxeCreatorArea& area = Open();
  // The same record now goes three ways, into the editor, a built pickaxe and a preview picture,
  // and each has to end with the one good cell.
  area.RestoreData(*record);
  EXPECT_EQ(area.GetSaveData().gridCellSaveDatas.size(), 1u);
  EXPECT_TRUE(Painted(area, {2, 31}, GREEN));

  // The file is written directly, past the editor, so that building the pickaxe has to cope with
  // the bad entries itself.
  WriteFileAtomically(PickaxeCreatorController::GetSaveLocation(0), record->ToJson());
  CustomPickaxeData drawn;
  GameObject& built = *drawn.GetPickaxeSpawnedGameObject();
  EXPECT_EQ(built.GetComponent<CustomPickaxeScript>()->Cells().size(), 1u);

  PickaxeCreatorItemDisplay& preview = built.AddComponent<PickaxeCreatorItemDisplay>();
  // The preview is put together by hand here, so it needs its image before SetData has a picture
  // to show.
  preview.imageDisplay = built.AddComponent<Image>();
  preview.SetData(record);
  // Drawing rows count upwards and bitmap rows downwards, so cell row 31 is pixel row 31 - 31 = 0.
  const Bitmap shown = preview.imageDisplay->GetSprite()->Pixels();
  EXPECT_EQ(shown.At(2, 0), GREEN.ToPixel()) << "row 31 of the drawing is the picture's top";
}

TEST_F(PickaxeCreatorTest, AMissingOrDamagedSlotEquipsAPickaxeWithNoCells) {
  CustomPickaxeData& drawn = *static_cast<CustomPickaxeData*>(PickaxeData::CustomPickaxe());
  // The first pass finds no file in slot 0 and the second finds text that does not parse; both
  // must still give a script, only without cells.
  for (const bool damaged : {false, true}) {
    if (damaged) WriteFileAtomically(PickaxeCreatorController::GetSaveLocation(0), "{not a drawing");
    // Another pickaxe is taken in hand first, so that equipping the drawn one is a real change in
    // the second pass too and not a repeat of the first.
    PickaxeGO_Controller::setActivePickaxe(*PickaxeData::OakWoodPickaxe(), false, false, false);
    Frames::Step();
    PickaxeGO_Controller::setActivePickaxe(drawn, false, false, false);
    Frames::Step();
    EXPECT_EQ(PickaxeController::ActivePickaxe(), &drawn);
    auto* script = dynamic_cast<CustomPickaxeScript*>(PickaxeScript::Instance.Get());
    // The cast gives null if another kind of script is in hand, and the assertion stops the test
    // before the pointer is used.
    ASSERT_NE(script, nullptr) << damaged;
    EXPECT_TRUE(script->Cells().empty());
  }
}

TEST_F(PickaxeCreatorTest, LoadingAnEmptySlotKeepsTheDrawingAndItsHistory) {
  PickaxeCreatorArea& area = Open();
  Choose(area, RED);
  Stroke(area, {{3, 3}});
  area.WhenLoadMenuOpen();
  PickaxeCreatorSlotWidget& slot = *area.loadMenu->slotsSpawned.front();
  // Nothing was saved, so the slot carries no data and its load button has nothing to put in place
  // of the drawing.
  EXPECT_FALSE(slot.creatorSaveData);
  slot.WhenLoadButton();
  EXPECT_TRUE(Painted(area, {3, 3}, RED));
  // The one group is the stroke at {3, 3}, which can still be undone after the load.
  EXPECT_EQ(area.UndoActions().size(), 1u);
}

// A save must either replace the slot's file whole or leave it alone, and it must report failure
// by returning false.
TEST_F(PickaxeCreatorTest, AFailedSaveLeavesTheEarlierDrawing) {
  PickaxeCreatorArea& area = Open();
  Choose(area, RED);
  Stroke(area, {{0, 0}});
  PickaxeCreatorSlotWidget& slot = SaveWidget(area);
  area.SaveInSlot(slot);
  const std::string before = ReadFile(PickaxeCreatorController::GetSaveLocation(0));
  // The temporary file's name is taken by a folder, so the new drawing cannot be written.
  fs::create_directories(PickaxeCreatorController::GetSaveLocation(0) + ".new/blocked");
  // The drawing has to differ from the saved one, or a write that got through would go unnoticed
  // in the comparison below.
  Stroke(area, {{5, 5}});
  EXPECT_FALSE(PickaxeCreatorController::SavePickaxeSlot(0, area.GetSaveData()));
  EXPECT_EQ(ReadFile(PickaxeCreatorController::GetSaveLocation(0)), before);
}

TEST_F(PickaxeCreatorTest, StrokesUndoInTheirGroups) {
  PickaxeCreatorArea& area = Open();
  Choose(area, RED);
  // Tap and hold: one stroke over three cells is one group; a stroke that changes nothing records none.
  Stroke(area, {{1, 1}, {2, 1}, {3, 1}});
  ASSERT_EQ(area.UndoActions().size(), 1u);
  // The group holds one action per cell changed, which lets a single undo take back the whole
  // stroke.
  EXPECT_EQ(area.UndoActions()[0].actions.size(), 3u);
  Stroke(area, {{1, 1}, {2, 1}});
  EXPECT_EQ(area.UndoActions().size(), 1u);

  // Without it, a bucket fill is a group a cell, and one undo gives back one cell.
  area.WhenSettingsToggleTapAndHoldMode(false);
  Choose(area, GREEN);
  area.WhenEnablePaintBucketMode(true);
  Stroke(area, {{1, 1}});
  // The fill spreads over the three joined red cells, so three groups join the one already there:
  // 1 + 3 = 4.
  EXPECT_EQ(area.UndoActions().size(), 4u);
  area.Undo();
  Frames::Step();
  EXPECT_EQ(area.GetSaveData().gridCellSaveDatas.size(), 3u);
  int green = 0;
  // The comparison counts as 0 or 1, so the sum is the number of green cells: three were filled
  // and one went back to red.
  for (const auto& cell : area.GetSaveData().gridCellSaveDatas) green += cell.colorHex == "00FF00";
  EXPECT_EQ(green, 2);

  // A new change after an undo drops the undone group; after undoing everything it clears the history.
  area.WhenEnablePaintBucketMode(false);
  Stroke(area, {{9, 9}});
  // One of the four groups was undone and is dropped, leaving three, and the new stroke makes four
  // again. Keeping it would give five.
  EXPECT_EQ(area.UndoActions().size(), 4u);
  // Five undos for four groups: the one too many has to do nothing.
  for (int i = 0; i < 5; ++i) area.Undo();
  EXPECT_TRUE(area.GetSaveData().gridCellSaveDatas.empty());
  Frames::Step();
  Stroke(area, {{8, 8}});
  EXPECT_EQ(area.UndoActions().size(), 1u);
  // The only group is already applied, so there is nothing to redo and the index stays on it, at
  // 0.
  area.Redo();
  EXPECT_EQ(area.UndoActionIndex(), 0);

  // Erasing an empty cell adds nothing; erasing a painted one undoes to its colour.
  area.WhenEnableEraserMode(true);
  Stroke(area, {{20, 20}});
  // The single group is still the green stroke at {8, 8}; the erasing that follows adds the
  // second.
  EXPECT_EQ(area.UndoActions().size(), 1u);
  Stroke(area, {{8, 8}});
  EXPECT_FALSE(Painted(area, {8, 8}, GREEN));
  area.Undo();
  EXPECT_TRUE(Painted(area, {8, 8}, GREEN));

  // A template keeps the history, so an undo brings the drawing back over it.
  area.WhenNewButton();
  area.newMenu->slotWidgetsSpawned.front()->WhenTemplateSlotTapped();
  EXPECT_GT(area.GetSaveData().gridCellSaveDatas.size(), 20u);
  EXPECT_FALSE(Painted(area, {8, 8}, GREEN));
  // The two groups are the painting and the erasing of {8, 8}; the template adds none of its own
  // and removes neither.
  EXPECT_EQ(area.UndoActions().size(), 2u);
}

TEST_F(PickaxeCreatorTest, AQuickDragPaintsEveryCellItCrossesAsOneGroup) {
  PickaxeCreatorArea& area = Open();
  Choose(area, RED);
  // Only the two end points are ever reported, so the seven cells between them must be filled in
  // by the area. Tap and hold is on unless a test turns it off, hence the single group.
  Stroke(area, {{1, 5}, {9, 5}});
  for (int32_t x = 1; x <= 9; ++x) EXPECT_TRUE(Painted(area, {x, 5}, RED)) << x;
  EXPECT_EQ(area.UndoActions().size(), 1u);
}

TEST_F(PickaxeCreatorTest, TheBackKeyClosesTheOpenPanelThenTheCreator) {
  // The menu is opened before the creator so that it lies underneath, where a key press handled
  // twice would close it as well.
  GameObject& menu = game.OpenMenu("InventoryMenu", 1);
  PickaxeCreatorArea& area = Open();
  area.WhenEnableColorPicker();
  // In the first pass the key may close only the colour picker; in the second the picker is
  // already gone, and the same key closes the creator.
  for (const bool panelOpen : {true, false}) {
    EXPECT_EQ(area.colorPickerPopup->ActiveSelf(), panelOpen);
    Input::PressKey("back");
    Frame();
    // The key is let go in each pass, so that the next one counts as a new press.
    Input::ReleaseKey("back");
    Frame();
  }
  EXPECT_FALSE(PickaxeCreatorController::IsEditorOpen());
  EXPECT_TRUE(menu.ActiveInHierarchy()) << "the menu under the creator stays";
}

TEST_F(PickaxeCreatorTest, MovingTheViewStopsAtItsBounds) {
  PickaxeCreatorArea& area = Open();
  area.WhenEnableMoveMode(true);
  // The point is taken once, before the view moves, because the same cell lies elsewhere in the
  // window afterwards.
  const Vec2 from = At(area, {16, 16});
  Input::PressFinger(1, from);
  Frame();
  // 5000 pixels is many times the size of the 540 by 960 window, so the view is sure to run into
  // its limit on both axes.
  Input::MoveFinger(1, from + Vec2(-5000, 5000));
  Frame();
  Input::ReleaseFinger(1, from + Vec2(-5000, 5000));
  Frame();
  const Vec3 camera = area.assignedCamera->GetTransform().LocalPosition();
  // The drawing follows the finger down and to the left, so the view goes up and to the right.
  EXPECT_FLOAT_EQ(camera.x, area.maxDragRange.x);
  EXPECT_FLOAT_EQ(camera.y, area.maxDragRange.y);
  EXPECT_TRUE(area.GetSaveData().gridCellSaveDatas.empty()) << "moving paints nothing";
}

TEST_F(PickaxeCreatorTest, AMouseWheelOverTheDrawingZoomsAndOverTheToolsDoesNot) {
  PickaxeCreatorArea& area = Open();
  // The view opens at its farthest, with the slider at 0; a smaller orthographic size means
  // nearer.
  const float farthest = area.assignedCamera->Settings().orthographicSize;
  // The finger is moved but not pressed, which stands for a mouse hovering, so nothing is painted.
  Input::MoveFinger(1, At(area, {16, 16}));
  Input::Scroll({0, 5});
  Frame();
  // Five wheel steps move the slider by 0.5, a tenth each.
  EXPECT_FLOAT_EQ(area.zoomSlider->Value(), 0.5f);
  EXPECT_LT(area.assignedCamera->Settings().orthographicSize, farthest);
  // The tools sit below the drawing, upright.
  Input::MoveFinger(1, {270, 900});
  Input::Scroll({0, 5});
  Frame();
  EXPECT_FLOAT_EQ(area.zoomSlider->Value(), 0.5f);
  Input::MoveFinger(1, At(area, {16, 16}));
  // At a tenth a step this would lead from 0.5 to -1.5, so the slider has to be held at 0.
  Input::Scroll({0, -20});
  Frame();
  EXPECT_FLOAT_EQ(area.zoomSlider->Value(), 0) << "no further out than the farthest";
}

TEST_F(PickaxeCreatorTest, ADrawingGoesToTheClipboardAndComesBack) {
  PickaxeCreatorArea& area = Open();
  Choose(area, RED);
  Stroke(area, {{4, 4}, {4, 5}});
  area.CopyToClipboard();
  EXPECT_EQ(PickaxeCreatorSaveData::FromJson(*Clipboard::Text())->gridCellSaveDatas.size(), 2u);
  // The grid is emptied first, so the cell found below can only have come from the clipboard.
  area.RestoreData({});
  area.LoadFromClipboard();
  EXPECT_TRUE(Painted(area, {4, 5}, RED));
  // Bringing a drawing in from the clipboard leaves nothing to undo, unlike starting from a
  // template.
  EXPECT_TRUE(area.UndoActions().empty());
  Clipboard::SetText("not a drawing");
  area.LoadFromClipboard();
  EXPECT_TRUE(Painted(area, {4, 5}, RED));
}

TEST_F(PickaxeCreatorTest, AFirstDrawingPaintsWithAColourThatShows) {
  PickaxeCreatorArea& area = Open();
  // No colour is chosen on purpose: the stroke uses whatever the creator starts with, which must
  // be opaque or the cell would look empty.
  Stroke(area, {{4, 4}});
  CreatorGridCell* cell = area.CellAt({4, 4});
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->erased);
  EXPECT_EQ(cell->CurrentColor().a, 1) << "a cell painted before any colour is chosen is seen";
}

TEST_F(PickaxeCreatorTest, RecentColoursLastThroughSavesWrittenBeforeAnyEditorOpens) {
  // The list is set before the creator opens, since that is when the swatches are filled from it.
  // These entries carry a leading #, which the cells' colours lack.
  SaveData::Instance().lastColorsHexOfColorPicker = {"#FF0000", "#00AA11"};
  // A save written before the editor opened keeps them.
  SaveData::Instance().PrepareSaveData(false, false);
  EXPECT_EQ(SaveData::Instance().lastColorsHexOfColorPicker.size(), 2u);
  PickaxeCreatorArea& area = Open();
  EXPECT_TRUE(PickaxeCreatorArea::SameColor(area.previousColorComponents[1]->colorSet, Color::Hex(0x00AA11)));
  EXPECT_TRUE(PickaxeCreatorArea::SameColor(CreatorColors::colorSelected(), RED)) << "the first is in hand";
  area.WhenColorSelect(Color::Hex(0x123456));
  // Swatches 0 and 1 are taken, so number 2 is the first free one, and it takes the colour in
  // hand.
  area.previousColorComponents[2]->WhenNewColorAdd();
  // Another save written out meanwhile, such as one read from the cloud, neither takes them nor drops them.
  SaveData other;
  other.PrepareSaveData(false, false);
  EXPECT_TRUE(other.lastColorsHexOfColorPicker.empty());
  SaveData::Instance().PrepareSaveData(false, false);
  // The open editor's swatches are written back in their order, with the new colour last.
  EXPECT_EQ(SaveData::Instance().lastColorsHexOfColorPicker,
            (std::vector<std::string>{"#FF0000", "#00AA11", "#123456"}));
}

/// Screen rectangles, y up, from an object's world corners.
Rect ScreenRect(GameObject& object) {
  // Corners 0 and 2 lie opposite each other, which is enough to span a rectangle whose sides
  // follow the screen's axes.
  const auto corners = RectOf(object).WorldCorners();
  return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
}

// A full palette keeps the colour in hand and every recent colour whole inside the tools, upright and after turning
// sideways, where the tools have the menus' narrower share of the width, and back again.
TEST_F(PickaxeCreatorTest, TheColourInHandAndEveryRecentColourStayWithinTheToolsBothWays) {
  SaveData::Instance().lastColorsHexOfColorPicker = {"#FF0000", "#00AA11", "#123456", "#FFEE00",
                                                     "#FF00FF", "#00FFFF", "#884400"};
  PickaxeCreatorArea& area = Open();
  GameObject& tools = *area.Object().Find("PickaxeCreatorCanvas/CreatorScreen/Tools");
  // The third size repeats the first, to catch anything the sideways layout leaves behind.
  for (const Vec2i& screen : {Vec2i(540, 960), Vec2i(960, 540), Vec2i(540, 960)}) {
    SCOPED_TRACE(screen.x);
    Input::Resize(screen);
    Frame();
    // The layout gets more frames to settle after the turn before anything is measured.
    Frames::Run(2);
    const Rect panel = ScreenRect(tools);
    std::vector<GameObject*> shown{&area.colorImages.front()->Object()};
    for (const Ref<PreviousColorComponent>& swatch : area.previousColorComponents) shown.push_back(&swatch->Object());
    for (GameObject* part : shown) {
      const Rect at = ScreenRect(*part);
      // Half a pixel is allowed for rounding. Sideways the parts keep the theme's inset from the
      // panel's edges; up and down they need only stay inside it.
      EXPECT_GE(at.x, panel.x + Theme::Inset - 0.5f) << part->Name();
      EXPECT_LE(at.x + at.width, panel.x + panel.width - Theme::Inset + 0.5f) << part->Name();
      EXPECT_GE(at.y, panel.y - 0.5f) << part->Name();
      EXPECT_LE(at.y + at.height, panel.y + panel.height + 0.5f) << part->Name();
      EXPECT_GE(at.width, Selectable::MinimumTarget - 0.5f) << part->Name() << " keeps a finger's width";
    }
  }
}

TEST_F(PickaxeCreatorTest, ASavedDrawingIsEquippedFromTheTabAndDigsWithParticlesAndPower) {
  PickaxeCreatorArea& area = Open();
  Choose(area, RED);
  Stroke(area, {{0, 0}, {1, 1}, {2, 2}});
  area.SaveInSlot(SaveWidget(area));
  area.WhenClose();
  Frames::Step();
  EXPECT_FALSE(PickaxeCreatorController::instance()->IsOpen());

  GameObject& menu = game.OpenMenu("InventoryMenu", 1);
  auto* tab = menu.GetComponentInChildren<UIPickaxeInventoryTab>(true);
  ASSERT_NE(tab, nullptr);
  auto* item = tab->customGrid->GetComponentInChildren<UICustomPickaxeInventoryItem>(true);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->pickaxeCreatorSaveData);
  // Cell {1, 1} is found in pixel row 31 - 1 = 30, as the picture's rows run from the top.
  EXPECT_EQ(item->cell->Picture().GetSprite()->Pixels().At(1, 30), RED.ToPixel());
  item->OnPickAxeClick();
  Frames::RunFor(2);
  auto* script = dynamic_cast<CustomPickaxeScript*>(PickaxeScript::Instance.Get());
  ASSERT_NE(script, nullptr);
  // It borrows the stats of the best-levelled pickaxe at that pickaxe's level, never those of a level 0.
  const PickaxeData& drawn = *PickaxeData::CustomPickaxe();
  const PickaxeData& wood = *PickaxeController::WoodPickaxe();
  // The wood pickaxe is the one whose level and damage are borrowed here.
  EXPECT_EQ(PickaxeController::GetLevel(drawn), PickaxeController::GetLevel(wood));
  EXPECT_DOUBLE_EQ(PickaxeController::GetDamage(drawn), PickaxeController::GetDamage(wood));
  EXPECT_EQ(script->Cells().size(), 3u);
  // Three cells of one colour share a single particle renderer.
  EXPECT_EQ(script->pickaxeParticleRenderers.size(), 1u);
  EXPECT_NE(script->Object().GetComponentInChildren<PickaxePower>(true), nullptr);
  EXPECT_GT(script->combinedMeshRenderer->GetMesh()->Positions().size(), 0u);

  // A second tap on the pickaxe in hand opens the creator again, to change it.
  item->OnPickAxeClick();
  Frames::Step();
  EXPECT_TRUE(PickaxeCreatorController::instance()->IsOpen());

  CustomPickaxeDisplay& display = GameObject::Create("Display").AddComponent<CustomPickaxeDisplay>();
  display.Setup(*static_cast<CustomPickaxeData*>(PickaxeData::CustomPickaxe()));
  ASSERT_TRUE(display.currentCustomPickaxeDisplayData);
  // Turning acts on the spawned model itself; the zoom scales the mount that holds it.
  Transform& model = display.currentCustomPickaxeDisplayData->gameObjectSpawned->GetTransform();
  display.Turn({10, 0});
  const Quat turned = model.LocalRotation();
  // Ten units sideways turn the model by 2 degrees, a fifth of a degree each. The axis points
  // down, so a drag to the right gives a negative turn about y.
  EXPECT_NEAR(glm::degrees(glm::angle(turned)), 2, 1e-3);
  EXPECT_NEAR(glm::axis(turned).y, -1, 1e-4);
}

TEST_F(PickaxeCreatorTest, TheWallIsNotDrawnWhileTheEditorIsOpenAndARedrawingInHandSpinsInAsItCloses) {
  // The camera is kept from before the creator opens, so its state can be compared while the
  // editor is open and after it closes.
  CameraComponent* wall = CameraController::GetCameraOfType(CameraController::CameraType::Main);
  ASSERT_NE(wall, nullptr);
  ASSERT_TRUE(wall->Enabled());
  PickaxeCreatorArea& first = Open();
  EXPECT_FALSE(wall->Enabled()) << "the editor's screen hides the wall";
  Choose(first, RED);
  Stroke(first, {{0, 0}});
  first.SaveInSlot(SaveWidget(first));
  first.WhenClose();
  Frames::Step();
  EXPECT_TRUE(wall->Enabled());

  // Equip the drawing, then save another over it: the pickaxe in hand is spawned again with it as the editor goes.
  GameObject& menu = game.OpenMenu("InventoryMenu", 1);
  menu.GetComponentInChildren<UIPickaxeInventoryTab>(true)
      ->customGrid->GetComponentInChildren<UICustomPickaxeInventoryItem>(true)
      ->OnPickAxeClick();
  Frames::RunFor(2);
  // The script now in hand is remembered, to tell a pickaxe spawned again from one that merely
  // stayed.
  const Ref<PickaxeScript> before = PickaxeScript::Instance;
  ASSERT_NE(dynamic_cast<CustomPickaxeScript*>(before.Get()), nullptr);
  ASSERT_EQ(dynamic_cast<CustomPickaxeScript*>(before.Get())->Cells().size(), 1u);
  PickaxeCreatorArea& second = Open();
  // The reopened editor starts empty, so the saved drawing has these two cells and not three.
  Stroke(second, {{1, 1}, {2, 2}});
  second.SaveInSlot(SaveWidget(second));
  second.WhenClose();
  Frames::RunFor(2);
  auto* after = dynamic_cast<CustomPickaxeScript*>(PickaxeScript::Instance.Get());
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before.Get()) << "spawned again";
  EXPECT_EQ(after->Cells().size(), 2u) << "the new drawing's cells";
  EXPECT_TRUE(wall->Enabled());
}

TEST_F(PickaxeCreatorTest, TheDrawnModelInTheTabComesNearerWithTwoFingersOrTheWheel) {
  PickaxeCreatorArea& area = Open();
  Choose(area, RED);
  Stroke(area, {{0, 0}, {1, 1}, {2, 2}});
  area.SaveInSlot(SaveWidget(area));
  area.WhenClose();
  Frames::Step();
  GameObject& menu = game.OpenMenu("InventoryMenu", 1);
  auto* tab = menu.GetComponentInChildren<UIPickaxeInventoryTab>(true);
  ASSERT_NE(tab, nullptr);
  tab->customGrid->GetComponentInChildren<UICustomPickaxeInventoryItem>(true)->OnPickAxeClick();
  Frames::RunFor(2);
  auto* display = menu.GetComponentInChildren<CustomPickaxeDisplay>(true);
  ASSERT_NE(display, nullptr);
  ASSERT_TRUE(display->zoom);
  ASSERT_TRUE(display->currentCustomPickaxeDisplayData);
  // The zoom shows as the scale of this mount, which starts at 1.
  const Ref<GameObject> mount = display->currentCustomPickaxeDisplayData->spawnTransform;
  const auto scale = [&mount] { return mount->GetTransform().LocalScale().x; };
  ASSERT_FLOAT_EQ(scale(), 1);

  // Spread 100 pixels apart in one frame: half again as near. Pinched back past the nearest it stops there.
  Input::PressFinger(0, {200, 400});
  Input::PressFinger(1, {300, 400});
  // The first frame only sets the starting spread of 100 pixels; the zoom comes from the change
  // after it.
  Input::NextFrame();
  Frames::Step();
  Input::MoveFinger(0, {150, 400});
  Input::MoveFinger(1, {350, 400});
  Input::NextFrame();
  Frames::Step();
  // The spread grows from 100 to 200 and the scale from 1 to 1.5: it follows the pixels gained,
  // 0.005 each, and not the ratio, which would give 2.
  EXPECT_NEAR(scale(), 1.5f, 1e-4);
  // The fingers end 2 pixels apart, 198 fewer than before. At the same rate that would take 0.99
  // off the scale, which is held at scaleMin.
  Input::MoveFinger(0, {249, 400});
  Input::MoveFinger(1, {251, 400});
  Input::NextFrame();
  Frames::Step();
  EXPECT_FLOAT_EQ(scale(), display->zoom->scaleMin);
  Input::ReleaseFinger(0, {249, 400});
  Input::ReleaseFinger(1, {251, 400});
  Input::NextFrame();
  // The lifted fingers are let go of first, so that no pinch mixes with the wheel.
  Frames::Run(2);

  // The desktop's stand-in: the wheel over the model, a tenth a step.
  display->OnScroll({0, 3});
  EXPECT_NEAR(scale(), display->zoom->scaleMin + 0.3f, 1e-4);
  // A model built afresh stands as near as the last.
  display->Setup(*static_cast<CustomPickaxeData*>(PickaxeData::CustomPickaxe()));
  // The mount is looked up again through the display, because Setup has built a new model and the
  // earlier reference belongs to the old one.
  EXPECT_NEAR(display->currentCustomPickaxeDisplayData->spawnTransform->GetTransform().LocalScale().x,
              display->zoom->scaleMin + 0.3f, 1e-4);
}

}  // namespace
