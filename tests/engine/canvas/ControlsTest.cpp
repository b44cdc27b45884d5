/*
 * Builds a small canvas for each test, sends fingers or direct presses at window points, and
 * checks what the controls report back. Points are given in canvas units and pass through Window
 * before they reach the press, move, release and tap helpers. Handlers count or record into locals
 * of the test, so the order and number of notifications are checked along with the final state.
 * The last tests ask which control a tap would reach and whether the groups above a control let it
 * take presses.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/ScrollView.h"
#include "engine/input/Input.h"
#include "tests/support/CanvasFixture.h"

namespace {

using namespace CanvasFixture;

// The members initialise in declaration order and each builds on the one before: the image needs
// the root, and the button needs the image's object. Reordering them would read an unset
// reference.
struct Clicks {
  GameObject& root = MakeCanvas().Object();
  Image& image = Box(root, "Buy", {100, 100}, {120, 60});
  Button& button = image.Object().AddComponent<Button>();
  int count = 0;

  Clicks() {
    // The handler captures this, so a copied or moved Clicks would still count into the one it was
    // made from.
    button.OnClick += Callback<>::Unowned([this] { ++count; });
  }
};

TEST(ControlsTest, AFingerFromInputTapsAButtonThroughTheFrame) {
  Frames::UseVirtualClock();
  Clicks clicks;
  // The box spans x 100 to 220 and y 100 to 160, so this point is inside it. Press and release
  // each get their own NextFrame and Step, in that order, so the button sees them in two separate
  // frames.
  Input::PressFinger(0, Window({150, 130}));
  Input::NextFrame();
  Frames::Step();
  Input::ReleaseFinger(0, Window({150, 130}));
  Input::NextFrame();
  Frames::Step();
  EXPECT_EQ(clicks.count, 1);
}

TEST(ControlsTest, AClickNeedsThePressAndTheReleaseOnTheSameControl) {
  Clicks clicks;
  Press(Window({150, 130}));
  Release(Window({400, 400}));
  EXPECT_EQ(clicks.count, 0);
  clicks.button.SetInteractable(false);
  Tap(Window({150, 130}));
  EXPECT_EQ(clicks.count, 0);
  // Switched back on first, so that the group added to the root is the only thing left that can
  // refuse the next tap.
  clicks.button.SetInteractable(true);
  clicks.root.AddComponent<CanvasGroup>().SetInteractable(false);
  Tap(Window({150, 130}));
  EXPECT_EQ(clicks.count, 0);
}

TEST(ControlsTest, AButtonSquashesWhileHeldAndSpringsBack) {
  Frames::UseVirtualClock();
  Clicks clicks;
  Press(Window({150, 130}));
  // Ten frames of the virtual clock have to be enough for the squash to reach its full scale, and
  // ten more for the return to 1. A longer animation would fail here without being broken.
  Frames::Run(10);
  EXPECT_FLOAT_EQ(clicks.button.GetTransform().LocalScale().x, Selectable::SquashScale);
  Release(Window({150, 130}));
  Frames::Run(10);
  EXPECT_FLOAT_EQ(clicks.button.GetTransform().LocalScale().x, 1);
  EXPECT_EQ(clicks.count, 1);
}

TEST(ControlsTest, DraggingAScrollViewTakesThePressFromTheButtonInIt) {
  Frames::UseVirtualClock();
  GameObject& root = MakeCanvas().Object();
  Image& viewport = Box(root, "View", {0, 0}, {540, 400});
  auto& scroll = viewport.Object().AddComponent<ScrollView>();
  GameObject& content = GameObject::Create("Content", &viewport.Object());
  // Anchored to the top edge and stretched across the width, with the pivot on top as well, so the
  // content starts with its top at the viewport's top and its anchored y at 0.
  RectOf(content).SetAnchors(Vec2(0, 1), Vec2(1, 1));
  RectOf(content).SetPivot(Vec2(0.5f, 1));
  RectOf(content).SetSizeDelta(Vec2(0, 2000));
  scroll.SetContent(&RectOf(content));
  int clicks = 0;
  auto& button = Box(content, "Row", {0, 1900}, {540, 100}).Object().AddComponent<Button>();
  button.OnClick += Callback<>::Unowned([&clicks] { ++clicks; });

  Press(Window({100, 250}));
  Move(Window({100, 300}));
  Move(Window({100, 350}));
  Release(Window({100, 350}));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.IsPressed());
  // The finger goes from 250 to 350 in two moves of 50 and the content must cover all 100, so no
  // part of the first move may be lost when the drag begins.
  EXPECT_EQ(RectOf(content).AnchoredPosition().y, 100) << "the content follows the finger";
}

TEST(ControlsTest, TogglesInAGroupKeepOneOn) {
  GameObject& root = MakeCanvas().Object();
  auto& group = root.AddComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  // Shared by all three toggles, so it records the order of changes across the group and not only
  // within one toggle.
  std::vector<bool> heard;
  for (int i = 0; i < 3; ++i) {
    Image& box = Box(root, "Tab" + std::to_string(i), {i * 100.0f, 0}, {90, 60});
    auto& toggle = box.Object().AddComponent<Toggle>();
    toggle.SetGroup(&group);
    toggle.OnValueChanged += Callback<bool>::Unowned([&heard](bool on) { heard.push_back(on); });
    tabs.push_back(&toggle);
  }
  tabs[0]->SetIsOn(true);
  // The tabs start at x 0, 100 and 200 and are 90 wide, so 150 falls on the second.
  Tap(Window({150, 30}));
  EXPECT_EQ(group.ActiveToggle(), tabs[1]);
  EXPECT_FALSE(tabs[0]->IsOn());
  Tap(Window({150, 30}));
  EXPECT_TRUE(tabs[1]->IsOn()) << "tapping the one that is on leaves it on";
  // The first true is the SetIsOn call. The tap then gives false from the tab going off before
  // true from the tab coming on, and the second tap, which changes nothing, adds no entry.
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST(ControlsTest, ASliderFollowsTheFingerAndSettlesOnWholeNumbers) {
  GameObject& root = MakeCanvas().Object();
  Image& track = Box(root, "Volume", {100, 100}, {200, 50});
  auto& slider = track.Object().AddComponent<Slider>();
  slider.SetRange(0, 10);
  slider.SetWholeNumbers(true);
  GameObject& fill = GameObject::Create("Fill", &track.Object());
  slider.SetFill(&RectOf(fill));
  std::vector<float> heard;
  slider.OnValueChanged += Callback<float>::Unowned([&heard](float value) { heard.push_back(value); });
  // The track runs from x 100 to 300, so 150 is a quarter of the way: 2.5 out of 10, which settles
  // on 3.
  Press(Window({150, 120}));
  Move(Window({259, 120}));
  Release(Window({259, 120}));
  EXPECT_EQ(slider.Value(), 8);
  // At 259 the finger is at 159 / 200 * 10 = 7.95, which settles on 8. The fill follows the
  // settled value, 8 / 10 of 200 = 160, and not the finger's 159.
  EXPECT_EQ(RectOf(fill).Size().x, 160);
  // The release at the same point repeats 8 and must not be reported again.
  EXPECT_EQ(heard, (std::vector<float>{3, 8}));
  // Past the end of the range, so the value is held at 10.
  slider.SetValue(99);
  EXPECT_EQ(slider.Value(), 10);
}

TEST(ControlsTest, TheScriptedPlayerFindsControlsByNameOrTextAndSeesWhatCoversThem) {
  GameObject& root = MakeCanvas().Object();
  Image& buy = Box(root, "BuyButton", {100, 100}, {200, 80});
  buy.Object().AddComponent<Button>();
  GameObject& caption = GameObject::Create("Caption", &buy.Object());
  RectOf(caption).Fill();
  caption.AddComponent<Label>().SetText("<b>Collect</b>");  // found by what it shows, not by its markup

  CanvasQuery::TapPoint found = CanvasQuery::Locate("Collect");
  // The text belongs to the child label, yet the control returned is the button above it, and the
  // tap point is the middle of the button's box: 100 + 200 / 2 and 100 + 80 / 2.
  EXPECT_EQ(found.control, &buy.Object()) << found.problem;
  EXPECT_EQ(found.point, Window({200, 140}));
  EXPECT_EQ(CanvasQuery::Locate("BuyButton").control, &buy.Object());
  EXPECT_NE(CanvasQuery::Locate("Sell").problem, "");

  // Added after the button under the same root, so it is drawn over it, and it carries no control
  // to receive the tap.
  Box(root, "Blocker", {0, 0}, {540, 960});
  found = CanvasQuery::Locate("Collect");
  EXPECT_EQ(found.control, nullptr);
  EXPECT_EQ(found.problem, "a tap on \"Collect\" would go to nothing");

  bool sawText = false;
  // The caption is listed as an item of its own, apart from its button, and stays listed while the
  // blocker covers it.
  for (const auto& item : CanvasQuery::Visible()) sawText = sawText || (item.text == "Collect" && !item.isControl);
  EXPECT_TRUE(sawText);
}

TEST(ControlsTest, TheScriptedPlayerSeesWhichControlsTheirCanvasGroupsLetTakePresses) {
  // Each control draws only through a face whose own group ignores those above it, so that the groups over the
  // control itself decide: a shut row shuts both its controls, a group that ignores a shut one above it opens its own.
  GameObject& root = MakeCanvas().Object();
  const auto control = [](GameObject& parent, const std::string& name, Vec2 at) -> GameObject& {
    GameObject& object = Box(parent, name, at, {100, 60}).Object();
    object.GetComponent<Image>()->SetEnabled(false);
    object.AddComponent<Button>();
    Box(object, name + "Face", {0, 0}, {100, 60}).Object().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    return object;
  };
  GameObject& shut = Box(root, "Shut", {0, 0}, {540, 200}).Object();
  shut.AddComponent<CanvasGroup>().SetInteractable(false);
  control(shut, "Sell", {0, 0});
  control(shut, "Swap", {200, 0});
  GameObject& dim = Box(root, "Dim", {0, 300}, {540, 200}).Object();
  dim.AddComponent<CanvasGroup>().SetInteractable(false);
  GameObject& own = Box(dim, "Own", {0, 0}, {540, 200}).Object();
  own.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
  control(own, "Buy", {0, 0});
  // No group stands over this one, so its own flag alone has to shut it.
  GameObject& off = control(root, "Off", {0, 600});
  off.GetComponent<Button>()->SetInteractable(false);

  std::map<std::string, bool> takes;
  for (const auto& item : CanvasQuery::Visible()) {
    if (item.isControl) takes[item.name] = item.interactable;
  }
  // Comparing the whole map also proves that no face or row is listed as a control.
  EXPECT_EQ(takes, (std::map<std::string, bool>{{"Buy", true}, {"Off", false}, {"Sell", false}, {"Swap", false}}));
}

TEST(ControlsTest, AControlTakesNoPressWhileAGroupSwitchedOffIsLiveOverIt) {
  GameObject& root = MakeCanvas().Object();
  GameObject& row = Box(root, "Row", {0, 0}, {540, 200}).Object();
  GameObject& face = Box(row, "Face", {0, 0}, {100, 60}).Object();
  // The chain is Row, Face, Buy, with a group to come on each, while Beside is a sibling of Row
  // and must never affect the button.
  auto& button = Box(face, "Buy", {0, 0}, {100, 60}).Object().AddComponent<Button>();
  GameObject& beside = Box(root, "Beside", {0, 300}, {540, 200}).Object();
  auto& rowGroup = row.AddComponent<CanvasGroup>();
  auto& faceGroup = face.AddComponent<CanvasGroup>();
  auto& besideGroup = beside.AddComponent<CanvasGroup>();
  auto& ownGroup = button.Object().AddComponent<CanvasGroup>();
  // Each step leaves the groups as the previous one did, and the answer must be the one the walk up the parents gives.
  const auto takes = [&](const char* step, bool expected) {
    EXPECT_EQ(button.IsInteractable(), expected) << step;
    EXPECT_EQ(CanvasGroup::Over(button.Object()).interactable, expected) << step;
  };
  takes("no group switched off", true);
  besideGroup.SetInteractable(false);
  takes("switched off beside it", true);
  rowGroup.SetInteractable(false);
  takes("switched off over it", false);
  // The group keeps its switched-off flag, but a disabled component has no say.
  rowGroup.SetEnabled(false);
  takes("that group disabled", true);
  rowGroup.SetEnabled(true);
  // The row's group is shutting again, but the face's group, itself interactable, cuts it off.
  faceGroup.SetIgnoreParentGroups(true);
  takes("under a group that ignores those above", true);
  faceGroup.SetIgnoreParentGroups(false);
  // The row's group is still switched off, so hiding and showing the row must bring its effect
  // back.
  row.SetActive(false);
  row.SetActive(true);
  takes("back in sight", false);
  rowGroup.SetInteractable(true);
  takes("switched on again", true);
  ownGroup.SetInteractable(false);
  takes("its own group switched off", false);
  // Checked both before and after the frame: the group stops counting as soon as it is destroyed,
  // and its actual removal must not change the answer a second time.
  Destroy(ownGroup);
  takes("that group going", true);
  Frames::Step();
  takes("that group gone", true);
  // Destroyed while still switched off, so its going must not cancel the effect of the row's
  // group, switched off next.
  Destroy(besideGroup);
  Frames::Step();
  rowGroup.SetInteractable(false);
  takes("the row's group switched off once more, with the one beside it gone", false);
}

}  // namespace
