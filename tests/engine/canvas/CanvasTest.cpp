/*
 * Builds small trees of canvases, rectangles and graphics, changes them, and checks what layout,
 * hit testing and drawing make of them. A test sets anchors and sizes, runs Canvases::UpdateLayout
 * where the screen or a scale changed, then reads world corners, walks the graphics, asks Pointers
 * for hits or inspects the quads of BuildDrawList. Screen size, canvases and the glyph atlas are
 * reached through static calls, so a test works on shared state rather than on objects of its own.
 * Corners run bottom left, top left, top right, bottom right, with y pointing up, while texture
 * rows count from the top. Destroy only dooms an object or component, which stops counting at once
 * but can still be touched until Frames::Step runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasRenderer.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/ComponentCast.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Pointer.h"
#include "engine/canvas/RawImage.h"
#include "engine/scene/World.h"
#include "engine/text/SharedGlyphAtlas.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/Frames.h"

namespace {

using namespace CanvasFixture;

struct Extra {
  virtual ~Extra() = default;
  // Read back through a cast pointer: it gives 7 only if the cast moved the address to where Extra
  // really lies in the object.
  int mark = 7;
};
/// A component whose second base lies past the component, and one whose lies before it.
class ExtraAfter : public Component, public Extra {};
// The Component part does not start where the whole object starts, so a cast that kept the
// address, or used the offset found for ExtraAfter, would point at the wrong bytes.
class ExtraBefore : public Extra, public Component {};

// Each cast is compared with the language's own dynamic_cast, which is the yardstick here, for
// hits and for misses alike. The first round meets each pair of types fresh and the second must
// repeat the answer.
TEST(CanvasTest, TheRememberedTypeChecksAnswerAsDynamicCastsDoWhateverTheLayoutOfTheClass) {
  GameObject& object = GameObject::Create("Mixed");
  Component& after = object.AddComponent<ExtraAfter>();
  Component& before = object.AddComponent<ExtraBefore>();
  Component& rect = RectOf(object);
  // Twice over, so that the second answers come from the table.
  for (int round = 0; round < 2; ++round) {
    // Three classes against two targets cover both outcomes: the rectangle is no Extra and the two
    // mixed components are no RectTransform, so remembered null answers are checked along with
    // remembered offsets.
    for (Component* component : {&after, &before, &rect}) {
      EXPECT_EQ(ComponentCast<Extra>(component), dynamic_cast<Extra*>(component)) << round;
      EXPECT_EQ(ComponentCast<RectTransform>(component), dynamic_cast<RectTransform*>(component)) << round;
    }
    EXPECT_EQ(ComponentCast<Extra>(&before)->mark, 7);
  }
  EXPECT_EQ(FindComponent<RectTransform>(object), &rect);
  EXPECT_EQ(FindComponent<ExtraBefore>(object), &before);
  EXPECT_EQ(FindComponent<Canvas>(object), nullptr);
}

// On the 540 by 960 canvas a fill of 20 leaves the panel from (20, 20) to (520, 940), which is 500
// by 920. Place puts the badge's own top right corner 5 in from there, at (515, 935), and its 60
// by 40 size puts the bottom left at (455, 895).
TEST(CanvasTest, AnchorsStretchWithTheParentAndThePivotPlacesTheRect) {
  GameObject& root = MakeCanvas().Object();
  GameObject& panel = GameObject::Create("Panel", &root);
  RectOf(panel).Fill(20);
  EXPECT_EQ(RectOf(panel).Size(), Vec2(500, 920));
  GameObject& badge = GameObject::Create("Badge", &panel);
  RectOf(badge).Place(Vec2(1, 1), Vec2(60, 40), Vec2(-5, -5));
  const auto corners = RectOf(badge).WorldCorners();
  EXPECT_EQ(Vec2(corners[2]), Vec2(515, 935)) << "top right, 5 in from the panel's";
  EXPECT_EQ(Vec2(corners[0]), Vec2(455, 895));
  // The parent grows and the badge follows its corner.
  Canvases::SetScreenSize({600, 1000});
  // A new screen size reaches the rectangles through this layout pass. At 600 by 1000 the panel's
  // top right is (580, 980), so the badge's corner goes to (575, 975) with its offset of -5
  // unchanged.
  Canvases::UpdateLayout();
  EXPECT_EQ(Vec2(RectOf(badge).WorldCorners()[2]), Vec2(575, 975));
}

TEST(CanvasTest, ARectBuiltAloneTakesItsPlaceInTheParentItIsMovedUnder) {
  GameObject& root = MakeCanvas().Object();
  GameObject& panel = GameObject::Create("Panel");
  RectOf(panel).SetAnchors(Vec2(0), Vec2(0.4f, 1));
  RectOf(panel).SetSizeDelta(Vec2(0));
  // With false the anchors and offsets are kept and the place on screen is worked out anew.
  // Anchors from 0 to 0.4 across a width of 540 give 216, and a size delta of zero adds nothing to
  // that.
  panel.SetParent(&root, false);
  auto corners = RectOf(panel).WorldCorners();
  EXPECT_EQ(Vec2(corners[0]), Vec2(0, 0));
  EXPECT_EQ(Vec2(corners[2]), Vec2(216, 960));
  // Kept in place, it stays where it was on screen and follows its new parent from there.
  GameObject& badge = GameObject::Create("Badge", &panel);
  RectOf(badge).Place(Vec2(1), Vec2(40), Vec2(-10, -10));
  // With true the place on screen is kept and the offset is worked out anew. The corner at (206,
  // 950) lies (-334, -10) from the root's top right (540, 960), so on a 600 by 1000 screen it ends
  // at (266, 990).
  badge.SetParent(&root, true);
  EXPECT_EQ(Vec2(RectOf(badge).WorldCorners()[2]), Vec2(206, 950));
  Canvases::SetScreenSize({600, 1000});
  Canvases::UpdateLayout();
  EXPECT_EQ(Vec2(RectOf(badge).WorldCorners()[2]), Vec2(266, 990));
}

// Size is asked for straight after each change, with no layout pass or frame between, so a size
// remembered from before must be dropped by any change above it, however many levels up. The leaf
// spans half its parent's width and all of its height.
TEST(CanvasTest, SizesFollowEveryChangeAboveThemWhereverTheyAreAskedFrom) {
  GameObject& root = MakeCanvas().Object();
  GameObject& panel = GameObject::Create("Panel", &root);
  RectOf(panel).Fill(20);
  GameObject& holder = GameObject::Create("Holder", &panel);  // no rectangle of its own yet
  GameObject& leaf = GameObject::Create("Leaf", &holder);
  RectOf(leaf).SetAnchors(Vec2(0), Vec2(0.5f, 1));
  RectOf(leaf).SetSizeDelta(Vec2(0));
  EXPECT_EQ(RectOf(leaf).Size(), Vec2(0)) << "without a parent rectangle it spans nothing";

  // RectOf gives the holder the rectangle it lacked. It fills the 500 by 920 panel, so the leaf
  // below it goes from nothing to 250 by 920 although the leaf itself was not touched.
  RectOf(holder).Fill();
  EXPECT_EQ(RectOf(leaf).Size(), Vec2(250, 920)) << "a rectangle added above it";
  // Moving the left edge from 20 to 120 leaves the panel 400 wide, from 120 to 520, so the leaf
  // two levels down is 200 wide. The height stays at 920.
  RectOf(panel).SetOffsetMin(Vec2(120, 20));
  EXPECT_EQ(RectOf(leaf).Size(), Vec2(200, 920)) << "a grandparent that shrank";
  RectOf(panel).SetAnchors(Vec2(0), Vec2(1));
  EXPECT_EQ(RectOf(leaf).Size(), Vec2(200, 920)) << "a setter that changed nothing";

  GameObject& other = GameObject::Create("Other", &root);
  RectOf(other).Place(Vec2(0.5f), Vec2(100, 60));
  holder.SetParent(&other, false);
  EXPECT_EQ(RectOf(leaf).Size(), Vec2(50, 60)) << "moved under another parent";

  // Only the rectangle is doomed here, and its object lives on. The leaf is then back under a
  // parent without a rectangle, and has to notice that before a frame has run.
  Destroy(RectOf(holder));
  EXPECT_EQ(RectOf(leaf).Size(), Vec2(0)) << "a doomed rectangle no longer counts";
  Destroy(holder);
  EXPECT_EQ(RectOf(leaf).Size(), Vec2(0));
  // Carries out the two Destroy calls. It comes last because the leaf goes with the holder, and
  // the checks above still read it.
  Frames::Step();
}

// A screen-wide veil is built hidden with the rest of its template and shown later, perhaps while another template is
// built: its canvas then takes the screen's size, which may have turned meanwhile, and its children stretch with it.
TEST(CanvasTest, ACanvasBuiltHiddenStretchesItsChildrenToTheSizeItTakesWhenShown) {
  Canvases::SetScreenSize({540, 960});
  GameObject* root = nullptr;
  GameObject* strip = nullptr;
  {
    // The hidden tree is built in this scope and later shown in another, so both the taking of the
    // screen's size and the stretching of the children have to work while a build is going on.
    const World::BuildScope building;
    root = &GameObject::Create("Veil");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    GameObject& cover = GameObject::Create("Cover", root);
    RectOf(cover).Fill();
    cover.AddComponent<Image>();
    strip = &GameObject::Create("Strip", &cover);
    RectOf(*strip).SetAnchors(Vec2(0, 0.5f), Vec2(1, 0.5f));
    RectOf(*strip).SetSizeDelta(Vec2(-20, 40));
    root->SetActive(false);
  }
  Canvases::UpdateLayout();
  Canvases::SetScreenSize({960, 540});  // turned sideways while hidden
  Canvases::UpdateLayout();
  {
    const World::BuildScope building;
    root->SetActive(true);
  }
  Canvases::UpdateLayout();
  const Canvas* canvas = FindComponent<Canvas>(*root);
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(std::ranges::find(Canvases::All(), canvas) != Canvases::All().end()) << "it draws";
  // The width decides the scale here: 960 / 540 is about 1.78, which leaves the root 540 by 303.75
  // in its own units. The strip's corners below are in screen pixels, so its margin of 10 and its
  // half height of 20 are multiplied by that scale.
  const float scale = canvas->ScaleFactor();
  EXPECT_FLOAT_EQ(scale, 960.0f / 540);
  EXPECT_EQ(RectOf(*root).Size(), Vec2(960, 540) / scale);
  // A scale of 16/9 has no exact float, so the scaled corners are compared within a hundredth of a
  // pixel.
  const auto near = [](Vec2 a, Vec2 b) { return glm::distance(a, b) < 0.01f; };
  EXPECT_TRUE(near(Vec2(RectOf(*strip).WorldCorners()[0]), Vec2(10 * scale, 270 - 20 * scale)));
  EXPECT_TRUE(near(Vec2(RectOf(*strip).WorldCorners()[2]), Vec2(960 - 10 * scale, 270 + 20 * scale)));

  // Hidden again, turned back and shown: the children follow the size it had no chance to see.
  root->SetActive(false);
  Canvases::SetScreenSize({540, 960});
  Canvases::UpdateLayout();
  root->SetActive(true);
  Canvases::UpdateLayout();
  // Back at 540 by 960 the scale is 1: the strip is 540 - 20 = 520 wide, and its top right is 10
  // in from the side and 20 above the middle, at (530, 500).
  EXPECT_EQ(RectOf(*strip).Size(), Vec2(520, 40));
  EXPECT_EQ(Vec2(RectOf(*strip).WorldCorners()[2]), Vec2(530, 500));
  Frames::Step();
}

TEST(CanvasTest, ATreeShownAgainPutsEveryRectangleBackWhereItsAnchorsSay) {
  GameObject& root = MakeCanvas().Object();
  GameObject& panel = GameObject::Create("Panel", &root);
  RectOf(panel).Fill(20);
  GameObject& row = GameObject::Create("Row", &panel);
  RectOf(row).Place(Vec2(0.5f, 1), Vec2(200, 50), Vec2(0, -10));
  GameObject& badge = GameObject::Create("Badge", &row);
  RectOf(badge).Place(Vec2(1, 0), Vec2(20, 20), Vec2(-2, 2));
  // Under an object with no rectangle, a rectangle hangs on the root size it was given.
  GameObject& loose = GameObject::Create("Loose", &badge);
  GameObject& tip = GameObject::Create("Tip", &loose);
  RectOf(tip).Place(Vec2(0.5f), Vec2(4), Vec2(1, 1));
  GameObject& hidden = GameObject::Create("Hidden", &row);
  RectOf(hidden).Place(Vec2(0), Vec2(10), Vec2(3, 3));
  hidden.SetActive(false);
  // The set takes in a plain child, a grandchild, one under an object without a rectangle and one
  // that is itself switched off, so that showing the panel has to put each of these kinds back.
  const std::vector<GameObject*> placed{&panel, &row, &badge, &tip, &hidden};
  std::vector<Vec3> where;
  for (GameObject* object : placed) where.push_back(object->GetTransform().LocalPosition());
  panel.SetActive(false);
  // Moved by hand while hidden, as a tween or a hook may.
  for (GameObject* object : placed) object->GetTransform().SetLocalPosition({-7, -7, 0});
  panel.SetActive(true);
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i]->GetTransform().LocalPosition(), where[i]) << placed[i]->Name();
  }
  // The row is 200 wide about x 270, from 170 to 370, and hangs 10 below the panel's top at 940,
  // so it runs from 880 to 930. Going 2 in from its bottom right corner gives (368, 882).
  EXPECT_EQ(Vec2(RectOf(badge).WorldCorners()[3]), Vec2(368, 882)) << "its bottom right, 2 in from the row's";
}

/// Switches an object on as it comes on itself.
class SwitchesOn : public Component {
 public:
  GameObject* target = nullptr;

 protected:
  void OnEnable() override {
    // Runs while the tree above is still being switched on, so the target joins in the middle of
    // that walk. With no target set the hook does nothing.
    if (target) target->SetActive(true);
  }
};

// The mark is the thing watched: it sits under a row that is still hidden when the panel comes on,
// so the panel's own coming on cannot be relied on to place it. Whoever switches the row on must
// bring the mark's place up to date.
TEST(CanvasTest, WhatLiesUnderAHiddenRectangleIsPlacedWhenItComesOnHoweverItIsSwitchedOn) {
  GameObject& root = MakeCanvas().Object();
  GameObject& panel = GameObject::Create("Panel", &root);
  RectOf(panel).Fill(20);
  // A switch that comes on first, the hidden row after it, and a mark at the row's corner.
  GameObject& trigger = GameObject::Create("Switch", &panel);
  RectOf(trigger).Place(Vec2(0), Vec2(10), Vec2(0));
  GameObject& row = GameObject::Create("Row", &panel);
  RectOf(row).Place(Vec2(0.5f, 1), Vec2(200, 50), Vec2(0, -10));
  GameObject& mark = GameObject::Create("Mark", &row);
  RectOf(mark).Place(Vec2(1, 0), Vec2(20, 20), Vec2(-2, 2));
  const Vec3 where = mark.GetTransform().LocalPosition();
  row.SetActive(false);
  // Hides the panel before it spoils the mark's position, so that the mark has a wrong place to be
  // put right from when it is shown again.
  const auto moveByHand = [&] {
    panel.SetActive(false);
    mark.GetTransform().SetLocalPosition({-7, -7, 0});
  };
  // Shown with the panel later on its own.
  moveByHand();
  panel.SetActive(true);
  row.SetActive(true);
  EXPECT_EQ(mark.GetTransform().LocalPosition(), where) << "switched on later";
  // Switched on by a hook while the panel comes on, after the panel's walk went past it.
  row.SetActive(false);
  moveByHand();
  // Added while the panel is hidden, so the target is filled in before the switch comes on with
  // the panel.
  trigger.AddComponent<SwitchesOn>().target = &row;
  panel.SetActive(true);
  EXPECT_TRUE(row.ActiveInHierarchy());
  EXPECT_EQ(mark.GetTransform().LocalPosition(), where) << "switched on by a hook";
}

// The reference size is 540 by 960. Match 0 follows the width (1080 / 540 = 2) and match 1 the
// height (1920 / 960 = 2). At 0.5 the ratios 2 and 0.5 meet at 1, their geometric mean, where a
// plain average would give 1.25.
TEST(CanvasTest, AScalerFitsTheReferenceSizeToTheScreen) {
  struct Case {
    Vec2 screen;
    float match, scale;
  };
  for (const Case& c : {Case{{1080, 1920}, 0, 2}, Case{{540, 1920}, 1, 2}, Case{{1080, 480}, 0.5f, 1}}) {
    Canvas& canvas = MakeCanvas();
    auto& scaler = canvas.Object().AddComponent<CanvasScaler>();
    scaler.SetMatch(c.match);
    Canvases::SetScreenSize(c.screen);
    Canvases::UpdateLayout();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale);
    EXPECT_EQ(canvas.Rect().Size(), c.screen / c.scale);
    // Each case builds a canvas of its own, and the frame after Destroy clears it away before the
    // next case sets another screen size.
    Destroy(canvas.Object());
    Frames::Step();
  }
}

// A graphic belongs to the nearest canvas above it, and a nested canvas takes the scale of its
// root. Moving the panel therefore changes the nested canvas's scale from 1 to 1080 / 540 = 2, and
// dooming the nested canvas hands the icon to the root, each before a frame runs.
TEST(CanvasTest, AGraphicMovedToAnotherCanvasTakesThatCanvasAndItsScale) {
  Canvas& plain = MakeCanvas("Plain");
  Canvas& scaled = MakeCanvas("Scaled");
  scaled.Object().AddComponent<CanvasScaler>().SetReferenceSize({540, 960});
  Canvases::SetScreenSize({1080, 1920});
  GameObject& panel = GameObject::Create("Panel", &plain.Object());
  Canvas& nested = panel.AddComponent<Canvas>();
  Image& image = Box(panel, "Icon", {0, 0}, {10, 10});
  EXPECT_EQ(image.GetCanvas(), &nested);
  EXPECT_FLOAT_EQ(nested.ScaleFactor(), 1);
  panel.SetParent(&scaled.Object());
  EXPECT_FLOAT_EQ(nested.ScaleFactor(), 2) << "the scale of its new root";
  Destroy(nested);
  EXPECT_EQ(image.GetCanvas(), &scaled) << "a doomed canvas no longer counts";
  image.Object().SetParent(&plain.Object());
  EXPECT_EQ(image.GetCanvas(), &plain);
  Frames::Step();
}

// At (75, 75) the higher canvas comes first, then the later sibling of the lower one. The ghost
// covers all three points but is no raycast target, so (250, 250), where it lies alone, hits
// nothing.
TEST(CanvasTest, HitTestsReturnEveryHitTopmostFirstAndSkipWhatCannotBeHit) {
  Canvas& low = MakeCanvas("Low", 0);
  Canvas& high = MakeCanvas("High", 5);
  Box(low.Object(), "Back", {0, 0}, {200, 200});
  Image& front = Box(low.Object(), "Front", {50, 50}, {100, 100});
  Image& over = Box(high.Object(), "Over", {0, 0}, {100, 100});
  Image& ghost = Box(high.Object(), "Ghost", {0, 0}, {300, 300});
  ghost.SetRaycastTarget(false);
  auto names = [](Vec2 screen) {
    std::vector<std::string> found;
    for (const CanvasHit& hit : Pointers::HitTestAll(Window(screen))) found.push_back(hit.object->Name());
    return found;
  };
  EXPECT_EQ(names({75, 75}), (std::vector<std::string>{"Over", "Front", "Back"}));
  EXPECT_EQ(names({175, 175}), (std::vector<std::string>{"Back"}));
  EXPECT_TRUE(names({250, 250}).empty());

  // A group that lets hits through, a canvas without its raycaster, and a disabled canvas all step aside.
  front.Object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  high.Object().GetComponent<CanvasRaycaster>()->SetEnabled(false);
  EXPECT_EQ(names({75, 75}), (std::vector<std::string>{"Back"}));
  // The raycaster goes back on before the canvas goes off, so that the second check rests on the
  // canvas alone.
  high.Object().GetComponent<CanvasRaycaster>()->SetEnabled(true);
  high.SetEnabled(false);
  EXPECT_EQ(names({75, 75}), (std::vector<std::string>{"Back"}));
  EXPECT_TRUE(over.Object().ActiveInHierarchy()) << "its objects stay active";
}

TEST(CanvasTest, AHeldWalkAnswersFromOneLookUntilAFrameRunsOrTheTreeChangesShape) {
  GameObject& root = MakeCanvas().Object();
  Image& back = Box(root, "Back", {0, 0}, {200, 200});
  const auto top = [] {
    const auto hit = Pointers::HitTest(Window({50, 50}));
    return hit ? hit->object->Name() : std::string("nothing");
  };
  {
    // While this object lives, hit tests share one look at the canvases. Switching an object off
    // does not end that look, whereas a frame or a new object in the tree does, as the steps below
    // show in turn.
    const Canvases::HeldWalk holding;
    EXPECT_EQ(top(), "Back");
    // Hidden between frames, against the holder's promise: the look it holds still shows it.
    back.Object().SetActive(false);
    EXPECT_EQ(top(), "Back");
    Frames::Step();
    EXPECT_EQ(top(), "nothing") << "a frame ran: the canvases are looked at again";
    back.Object().SetActive(true);
    Frames::Step();
    EXPECT_EQ(top(), "Back");
    GameObject& front = Box(root, "Front", {0, 0}, {100, 100}).Object();
    EXPECT_EQ(top(), "Front") << "the tree changed shape";
    front.SetActive(false);
    // Hidden with no frame since the last look, so the held answer still names it. Once the scope
    // ends the same question gives the object beneath.
    EXPECT_EQ(top(), "Front");
  }
  EXPECT_EQ(top(), "Back") << "let go, every walk looks again";
}

// The callback starts a full walk for each graphic the outer walk hands it, so an inner walk must
// not disturb the list the outer one is still going through. Three graphics give three inner
// walks, and each must list all three names.
TEST(CanvasTest, AWalkBegunInsideAnotherAndTheWalksAfterEachSeeTheTreeAsItIsThen) {
  Canvas& low = MakeCanvas("Low", 0);
  Canvas& high = MakeCanvas("High", 5);
  Box(low.Object(), "Back", {0, 0}, {200, 200});
  GameObject& panel = GameObject::Create("Panel", &low.Object());
  RectOf(panel).Fill();
  // Sorts on its own rather than as part of the canvas it lies in, so the walk meets a nested
  // canvas as well as two root ones.
  panel.AddComponent<Canvas>().SetOverrideSorting(true);
  Box(panel, "Sorted", {0, 0}, {50, 50});
  Box(high.Object(), "Over", {0, 0}, {100, 100});
  const auto names = [] {
    std::vector<std::string> found;
    Canvases::Walk([&](const PlacedGraphic& placed) { found.push_back(placed.graphic->Object().Name()); });
    return found;
  };
  const std::vector<std::string> all{"Back", "Sorted", "Over"};
  std::vector<std::string> outer;
  std::vector<std::vector<std::string>> inner;
  Canvases::Walk([&](const PlacedGraphic& placed) {
    outer.push_back(placed.graphic->Object().Name());
    inner.push_back(names());
  });
  EXPECT_EQ(outer, all);
  EXPECT_EQ(inner, std::vector<std::vector<std::string>>(3, all));
  // A walk over fewer canvases than the last one shows nothing of those that went.
  high.SetEnabled(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Sorted"}));
  panel.SetActive(false);
  EXPECT_EQ(names(), std::vector<std::string>{"Back"});
  high.SetEnabled(true);
  EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Over"}));
}

// What a walk reads off each object's components is kept while the tree keeps its shape: the walks after a component
// comes, is doomed or goes see it at once, and a switch or value changed in place is read at every walk, across a
// tree bigger than any one walk had looked at before.
TEST(CanvasTest, WalksSeeEachComponentComeAndGoAndReadSwitchesAndValuesEveryTime) {
  GameObject& root = MakeCanvas().Object();
  constexpr int ROWS = 1500;
  // Many rows under one parent, so that what is kept for each object has to grow well past the
  // size of a small screen, with the watched row at the far end.
  for (int row = 0; row < ROWS; ++row) Box(root, "Row" + std::to_string(row), {0, 0}, {10, 10});
  GameObject& last = root.Child(ROWS - 1);
  // Returns how many graphics were walked and the alpha of the last row. An alpha of -1 means that
  // the row was not walked at all, which tells it apart from one walked at alpha 0.
  const auto walk = [&last] {
    int count = 0;
    float alpha = -1;
    Canvases::Walk([&](const PlacedGraphic& placed) {
      ++count;
      if (&placed.graphic->Object() == &last) alpha = placed.alpha;
    });
    return std::pair(count, alpha);
  };
  EXPECT_EQ(walk(), std::pair(ROWS, 1.0f));
  auto& group = last.AddComponent<CanvasGroup>();
  group.SetAlpha(0.5f);
  EXPECT_EQ(walk(), std::pair(ROWS, 0.5f)) << "a group came";
  group.SetAlpha(0.25f);
  EXPECT_EQ(walk(), std::pair(ROWS, 0.25f));
  group.SetEnabled(false);
  EXPECT_EQ(walk(), std::pair(ROWS, 1.0f));
  group.SetEnabled(true);
  Destroy(group);
  EXPECT_EQ(walk(), std::pair(ROWS, 1.0f)) << "a doomed group is gone at once";
  last.GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(walk(), std::pair(ROWS - 1, -1.0f));
  // Switched on again before it is destroyed, so that its absence afterwards comes from the
  // component being gone and not from the switch.
  last.GetComponent<Image>()->SetEnabled(true);
  DestroyImmediate(*last.GetComponent<Image>());
  EXPECT_EQ(walk(), std::pair(ROWS - 1, -1.0f));
  last.AddComponent<Image>();
  EXPECT_EQ(walk(), std::pair(ROWS, 1.0f)) << "a graphic came";
}

// The two switches differ in reach: the canvas takes away both the drawing and the hits of what
// lies under it, the raycaster takes away the hits and leaves the one quad drawn.
TEST(CanvasTest, ANestedCanvasStopsDrawingAndHitTestingWhileItsObjectsStayActive) {
  GameObject& root = MakeCanvas().Object();
  GameObject& panel = GameObject::Create("Panel", &root);
  RectOf(panel).Fill();
  auto& nested = panel.AddComponent<Canvas>();
  auto& raycaster = panel.AddComponent<CanvasRaycaster>();
  Box(panel, "Inside", {0, 0}, {100, 100});
  EXPECT_EQ(Canvases::BuildDrawList().quads.size(), 1u);
  EXPECT_TRUE(Pointers::HitTest(Window({50, 50})));
  nested.SetEnabled(false);
  EXPECT_TRUE(Canvases::BuildDrawList().quads.empty());
  EXPECT_FALSE(Pointers::HitTest(Window({50, 50})));
  nested.SetEnabled(true);
  raycaster.SetEnabled(false);
  EXPECT_EQ(Canvases::BuildDrawList().quads.size(), 1u);
  EXPECT_FALSE(Pointers::HitTest(Window({50, 50})));
}

// The picture runs from x 150 to 250 and the clip ends at 200, so half its width stays and its u
// stops at 0.5. The window is no raycast target, so a hit at (175, 150) can come only from the
// picture, and (225, 150) lies on the part cut away.
TEST(CanvasTest, ClipsCutQuadsWithTheirTextureAndStopHitsOutside) {
  GameObject& root = MakeCanvas().Object();
  Image& window = Box(root, "Window", {100, 100}, {100, 100});
  window.Object().AddComponent<RectClip>();
  window.SetRaycastTarget(false);
  auto texture = std::make_shared<Texture>(Bitmap(4, 4));
  Image& picture = Box(window.Object(), "Picture", {50, 0}, {100, 100});
  picture.SetSprite(std::make_shared<Sprite>(Sprite{texture, {0, 0, 4, 4}}));
  const auto& list = Canvases::BuildDrawList();
  ASSERT_EQ(list.quads.size(), 2u);
  const CanvasQuad& cut = list.quads[1];
  EXPECT_EQ(cut.corners[0], Vec2(150, 100));
  EXPECT_EQ(cut.corners[2], Vec2(200, 200));
  EXPECT_EQ(cut.uvs[2], Vec2(0.5f, 0)) << "the right half is cut off";
  EXPECT_TRUE(Pointers::HitTest(Window({175, 150})));
  EXPECT_FALSE(Pointers::HitTest(Window({225, 150})));
}

/// What a screen looks like as drawn: each quad's place, picture and colour, in drawing order.
std::vector<std::tuple<std::array<Vec2, 4>, std::array<Vec2, 4>, const void*, Color>> Drawn() {
  std::vector<std::tuple<std::array<Vec2, 4>, std::array<Vec2, 4>, const void*, Color>> drawn;
  for (const CanvasQuad& quad : Canvases::BuildDrawList().quads) {
    // Copied out by value, so that a result still stands for its own frame after the list has
    // changed. Textures are compared by identity: two quads match only if they show the very same
    // texture.
    drawn.emplace_back(quad.corners, quad.uvs, quad.texture.get(), quad.color);
  }
  return drawn;
}

// Each change is made twice: to a scene already drawn, whose quads were kept, and to a fresh one
// before its first drawing. Both must draw the same. A kept quad that missed a change shows up as
// a difference, with no expected corners or colours written out.
TEST(CanvasTest, AGraphicKeptFromFrameToFrameShowsEachChangeToItsLookItsRectangleAndItsPlace) {
  const auto panelTexture = std::make_shared<Texture>(Bitmap(12, 12));
  const auto panel = std::make_shared<Sprite>(Sprite{panelTexture, {0, 0, 12, 12}});
  const auto other = std::make_shared<Sprite>(Sprite{panelTexture, {0, 0, 6, 6}});
  // A panel whose sliced middle shows only white texels, which is drawn as plain colour ahead of the rest.
  Bitmap whiteMiddled(12, 12, Pixel{200, 40, 40, 255});
  // White covers texels 3 to 8, while a border of 5 leaves texels 5 and 6 as the middle. Linear
  // sampling at the middle's edges blends in neighbouring texels, and those are white too.
  for (int y = 3; y < 9; ++y) {
    for (int x = 3; x < 9; ++x) whiteMiddled.At(x, y) = Pixel{255, 255, 255, 255};
  }
  const auto plateTexture = std::make_shared<Texture>(whiteMiddled, Texture::Filter::Linear);
  const auto plateSprite = std::make_shared<Sprite>(Sprite{plateTexture, {0, 0, 12, 12}});
  struct Scene {
    GameObject* root;
    GameObject* group;
    Image* card;
    Image* bar;
    Label* words;
    RawImage* strip;
    Image* plate;
  };
  const auto make = [&](const std::string& name) {
    GameObject& root = MakeCanvas(name).Object();
    GameObject& group = GameObject::Create("Group", &root);
    RectOf(group).Fill(0);
    group.AddComponent<CanvasGroup>();
    Image& card = Box(group, "Card", {20, 20}, {200, 120});
    card.SetSprite(panel);
    card.SetType(Image::Type::Sliced);
    card.SetBorder(Vec4(4));
    Image& bar = Box(group, "Bar", {20, 200}, {200, 20});
    bar.SetType(Image::Type::Filled);
    bar.SetFillAmount(0.5f);
    Label& words = GameObject::Create("Words", &card.Object()).AddComponent<Label>();
    RectOf(words.Object()).Fill(8);
    words.SetText("1,234 picks");
    GameObject& stripObject = GameObject::Create("Strip", &group);
    RectOf(stripObject).Place({0, 0}, {200, 40}, {20, 300});
    auto& strip = stripObject.AddComponent<RawImage>();
    strip.SetSprite(panel);
    strip.SetUvRect({0.25f, 0, 3, 1});
    Image& plate = Box(group, "Plate", {240, 20}, {150, 100});
    plate.SetSprite(plateSprite);
    plate.SetType(Image::Type::Sliced);
    plate.SetBorder(Vec4(5));
    Label& count = GameObject::Create("Count", &plate.Object()).AddComponent<Label>();
    RectOf(count.Object()).Fill(8);
    count.SetText("88 ore");
    Canvases::UpdateLayout();
    return Scene{&root, &group, &card, &bar, &words, &strip, &plate};
  };
  struct Case {
    const char* change;
    std::function<void(Scene&)> apply;
    /// Whether the list takes the change in its place rather than being made anew.
    bool inPlace = false;
  };
  // The order matters at the end. Painting plateTexture and growing panelTexture alter textures
  // that the scenes share, and the change stays for the cases after it, so the cases that need the
  // plate's middle white stand before the painting.
  const std::vector<Case> cases{
      {"a colour", [](Scene& s) { s.card->SetColor(Color(1, 0, 0, 1)); }},
      {"a fill", [](Scene& s) { s.bar->SetFillAmount(0.75f); }},
      {"a sprite", [&](Scene& s) { s.card->SetSprite(other); }},
      {"a border", [](Scene& s) { s.card->SetBorder(Vec4(2)); }},
      {"a type", [](Scene& s) { s.card->SetType(Image::Type::Simple); }},
      {"a size", [](Scene& s) { RectOf(s.bar->Object()).SetSizeDelta({150, 30}); }},
      {"a parent moved", [](Scene& s) { RectOf(*s.group).SetAnchoredPosition({7, 9}); }},
      {"a group faded", [](Scene& s) { s.group->GetComponent<CanvasGroup>()->SetAlpha(0.5f); }},
      {"a group faded away", [](Scene& s) { s.group->GetComponent<CanvasGroup>()->SetAlpha(0); }},
      {"a group faded away and back",
       [](Scene& s) {
         // Drawn once at alpha 0, so the kept quads have to outlast a frame in which the group
         // cannot be seen. The strip is changed as well, to show that what comes back is not
         // simply the old quads.
         s.group->GetComponent<CanvasGroup>()->SetAlpha(0);
         Drawn();
         s.group->GetComponent<CanvasGroup>()->SetAlpha(1);
         s.strip->SetUvRect({0.5f, 0, 3, 1});
       }},
      {"a raw image scrolled", [](Scene& s) { s.strip->SetUvRect({0.5f, 0, 3, 1}); }},
      {"a raw image's sprite", [&](Scene& s) { s.strip->SetSprite(other); }},
      {"a text", [](Scene& s) { s.words->SetText("1,235 picks"); }},
      {"a text of as many letters", [](Scene& s) { s.words->SetText("9,876 picks"); }},
      // Off the card and over the strip, which then stacks over it.
      {"a text moved over a later graphic", [](Scene& s) { RectOf(s.words->Object()).SetAnchoredPosition({0, 200}); }},
      {"a text colour", [](Scene& s) { s.words->SetTextColor(Color(0, 1, 0, 1)); }},
      {"a label's colour", [](Scene& s) { s.words->SetColor(Color(1, 1, 1, 0.5f)); }},
      {"a graphic hidden", [](Scene& s) { s.bar->Object().SetActive(false); }},
      // Its plain middle and its frame lie apart in the list, and both take their new quads in place.
      {"a white-middled panel's colour", [](Scene& s) { s.plate->SetColor(Color(0.2f, 0.3f, 0.6f, 0.9f)); }, true},
      {"a white-middled panel grown", [](Scene& s) { RectOf(s.plate->Object()).SetSizeDelta({160, 104}); }, true},
      {"a panel given a white middle", [&](Scene& s) { s.card->SetSprite(plateSprite); }},
      {"a white-middled panel's middle painted",
       [&](Scene&) { plateTexture->Paste(Bitmap(1, 1, Pixel{0, 0, 0, 255}), 6, 6); }},
      // Last, since the texture stays grown: nothing of the card changed but the size of what it shows.
      {"its texture grown", [&](Scene&) { panelTexture->Grow(12, 24); }},
  };
  for (const Case& c : cases) {
    // Drawn twice as it was, so that the change meets quads kept from the frame before.
    Scene kept = make("Kept");
    Drawn();
    Drawn();
    c.apply(kept);
    Canvases::UpdateLayout();
    const auto afterChange = Drawn();
    if (c.inPlace) EXPECT_NE(Canvases::BuildDrawList().changedFrom, 0u) << c.change;
    // Hidden once its drawing has been copied, so that the next list holds the fresh scene alone
    // and the two results can be compared quad for quad.
    kept.root->SetActive(false);
    Scene fresh = make("Fresh");
    c.apply(fresh);
    Canvases::UpdateLayout();
    EXPECT_EQ(afterChange, Drawn()) << c.change;
    Destroy(*kept.root);
    Destroy(*fresh.root);
    Frames::Step();
  }
}

// The version stands for the making of the list: it stays when nothing changed and moves when
// something did. Setters given the value they already hold must therefore leave it alone, even
// with frames run between.
TEST(CanvasTest, AScreenWhoseValuesAreSetAgainAsTheyStandKeepsItsDrawListWhole) {
  const auto texture = std::make_shared<Texture>(Bitmap(8, 8));
  const auto sprite = std::make_shared<Sprite>(Sprite{texture, {0, 0, 8, 8}});
  GameObject& root = MakeCanvas().Object();
  Image& card = Box(root, "Card", {20, 20}, {200, 120});
  card.SetSprite(sprite);
  Label& words = GameObject::Create("Words", &card.Object()).AddComponent<Label>();
  RectOf(words.Object()).Fill(8);
  words.SetText("12 picks");
  GameObject& stripObject = GameObject::Create("Strip", &root);
  RectOf(stripObject).Place({0, 0}, {200, 40}, {20, 300});
  auto& strip = stripObject.AddComponent<RawImage>();
  strip.SetSprite(sprite);
  strip.SetUvRect({0, 0, 4, 1});
  Canvases::UpdateLayout();
  const auto drawn = Drawn();
  const uint64_t made = Canvases::BuildDrawList().version;
  // What a screen's components do every frame at rest: the same values again.
  for (int frame = 0; frame < 3; ++frame) {
    card.SetColor(card.GetColor());
    card.SetSprite(sprite);
    strip.SetSprite(sprite);
    strip.SetUvRect({0, 0, 4, 1});
    strip.SetColor(strip.GetColor());
    words.SetText("12 picks");
    Frames::Step();
    EXPECT_EQ(Canvases::BuildDrawList().version, made) << frame;
  }
  EXPECT_EQ(Drawn(), drawn);
  strip.SetUvRect({0.5f, 0, 4, 1});
  EXPECT_NE(Canvases::BuildDrawList().version, made) << "a scroll makes the list again";
  EXPECT_NE(Drawn(), drawn);
}

// Two textures give two batches and so two meshes. A mesh's revision tells whether it was filled
// again, so after a colour change the right one's must move and the left one's must stay.
TEST(CanvasTest, AGraphicChangedInItsPlaceFillsOnlyTheMeshOfItsBatchAgain) {
  const auto left = std::make_shared<Texture>(Bitmap(8, 8));
  const auto right = std::make_shared<Texture>(Bitmap(8, 8));
  GameObject& root = MakeCanvas().Object();
  Box(root, "Left", {20, 20}, {100, 100}).SetSprite(std::make_shared<Sprite>(Sprite{left, {0, 0, 8, 8}}));
  Image& changing = Box(root, "Right", {200, 20}, {100, 100});
  changing.SetSprite(std::make_shared<Sprite>(Sprite{right, {0, 0, 8, 8}}));
  Canvases::UpdateLayout();
  CanvasRenderer renderer;
  DrawList list;
  const auto fill = [&] {
    renderer.Begin();
    list.Clear();
    renderer.Fill(Canvases::BuildDrawList(), list);
  };
  // Filled twice, so that the revisions noted below are those of meshes at rest.
  fill();
  fill();
  ASSERT_EQ(list.meshes.size(), 2u);
  std::vector<int> revisions;
  for (const auto& entry : list.meshes) revisions.push_back(entry.mesh->Revision());
  const Color red(1, 0, 0, 1);
  changing.SetColor(red);
  fill();
  ASSERT_NE(Canvases::BuildDrawList().changedFrom, 0u) << "the list took the new quads in place";
  ASSERT_EQ(list.meshes.size(), 2u);
  for (size_t at = 0; at < list.meshes.size(); ++at) {
    const Mesh& mesh = *list.meshes[at].mesh;
    // The mesh is recognised by the texture of its material, so the check does not depend on which
    // batch comes first.
    const bool isRight = list.meshes[at].material->GetTexture("mainTexture") == TextureSource(right);
    EXPECT_EQ(mesh.Colors().front(), isRight ? red : Color::White) << at;
    EXPECT_EQ(mesh.Revision() == revisions[at], !isRight) << at;
  }
  Destroy(root);
}

// A text laid out while the frame is drawn can grow the atlas page under a picture drawn before it from that page.
TEST(CanvasTest, ATextThatGrowsItsAtlasPageAsTheFrameIsDrawnLeavesWhatWasDrawnBeforeItRight) {
  // All but a sliver of the first page taken, then a frame that fits in what is left.
  SharedGlyphAtlas::Add(Bitmap(500, 400, Pixel{0, 0, 255, 255}));
  const Pixel red{255, 0, 0, 255};
  const SpritePtr frame = SharedGlyphAtlas::Add(Bitmap(100, 100, red));
  const TexturePtr page = frame->texture;
  const int heightBefore = page->Pixels().Height();
  GameObject& root = MakeCanvas().Object();
  Box(root, "Frame", {20, 20}, {100, 100}).SetSprite(frame);
  Label& words = GameObject::Create("Words", &root).AddComponent<Label>();
  // Leaves a box 140 wide and 560 high for the text. The letters are needed only once the words
  // are laid out, which the test wants to happen during the first Drawn.
  RectOf(words.Object()).Fill(200);
  words.SetStyle({.size = 60});
  words.SetText("Quartz");
  Canvases::UpdateLayout();
  const auto first = Drawn();
  // Without this growth the rest would show nothing. Texture coordinates are shares of the page,
  // so if its height doubled, a v of 0.8 would have to become 0.4 for the frame to show the same
  // texels.
  ASSERT_GT(page->Pixels().Height(), heightBefore) << "the text's letters grew the page";
  EXPECT_EQ(first, Drawn()) << "as the frame after draws it";
  const CanvasQuad& drawnFrame = Canvases::BuildDrawList().quads.at(0);
  ASSERT_EQ(drawnFrame.texture, page);
  // The mean of two opposite corners, multiplied by the page's size as it is now, gives the texel
  // under the frame's centre. It must be the red that was added, not a letter or the blue block.
  const Vec2 middle =
      (drawnFrame.uvs[0] + drawnFrame.uvs[2]) / 2.0f * Vec2(page->Pixels().Width(), page->Pixels().Height());
  EXPECT_EQ(page->Pixels().At(ToInt(middle.x), ToInt(middle.y)), red);
  Destroy(root);
}

TEST(CanvasTest, HitsUnderAClipAndUnderAGroupThatLetsHitsThroughKeepTheirOrderAndTheirLimits) {
  Canvas& low = MakeCanvas("Low", 0);
  Canvas& high = MakeCanvas("High", 5);
  Box(low.Object(), "Back", {0, 0}, {400, 400});
  Image& window = Box(low.Object(), "Window", {100, 100}, {100, 100});
  // Cuts both children at x 200: the first runs from 100 to 300 and the raised one from 150 to
  // 350, so neither is hit at x 225.
  window.Object().AddComponent<RectClip>();
  Box(window.Object(), "Clipped", {0, 0}, {200, 50});
  // A canvas of its own inside the clip draws over the higher root canvas, and is still clipped.
  Image& raised = Box(window.Object(), "Raised", {50, 50}, {200, 50});
  raised.Object().AddComponent<Canvas>().SetOverrideSorting(true);
  // Above the other root's order of 5, so at (175, 175) the raised part comes first although its
  // root canvas is the lower one.
  raised.Object().GetComponent<Canvas>()->SetSortingOrder(9);
  raised.Object().AddComponent<CanvasRaycaster>();
  Box(high.Object(), "Over", {150, 0}, {100, 400});
  // Below a group that lets hits through, a part that ignores it takes them again.
  Image& through = Box(low.Object(), "Through", {300, 0}, {100, 100});
  through.Object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  Box(through.Object(), "Own", {0, 0}, {50, 50}).Object().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
  Canvases::UpdateLayout();
  auto names = [](Vec2 screen) {
    std::vector<std::string> found;
    for (const CanvasHit& hit : Pointers::HitTestAll(Window(screen))) found.push_back(hit.object->Name());
    return found;
  };
  using Names = std::vector<std::string>;
  const std::vector<std::pair<Vec2, Names>> cases = {
      {{125, 125}, {"Clipped", "Window", "Back"}},
      {{175, 175}, {"Raised", "Over", "Window", "Back"}},
      {{175, 125}, {"Over", "Clipped", "Window", "Back"}},
      {{225, 175}, {"Over", "Back"}},
      {{225, 125}, {"Over", "Back"}},
      {{325, 25}, {"Own", "Back"}},
      {{375, 75}, {"Back"}},
  };
  for (const auto& [point, expected] : cases) {
    EXPECT_EQ(names(point), expected) << point.x << ", " << point.y;
    // The same points are asked again from a held walk, which must give the same order and the
    // same limits. It is let go at the end of each turn.
    const Canvases::HeldWalk holding;
    EXPECT_EQ(names(point), expected) << "from a held walk, " << point.x << ", " << point.y;
  }
}

// The second quad shows that the parent group is left out and not multiplied in: with it the alpha
// would be 0.5 * 0.8 = 0.4 rather than 0.8.
TEST(CanvasTest, GroupsFadeEverythingBelowThemUnlessTold) {
  GameObject& root = MakeCanvas().Object();
  GameObject& panel = GameObject::Create("Panel", &root);
  panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Box(panel, "Faded", {0, 0}, {10, 10});
  Image& apart = Box(panel, "Apart", {20, 0}, {10, 10});
  auto& own = apart.Object().AddComponent<CanvasGroup>();
  own.SetIgnoreParentGroups(true);
  own.SetAlpha(0.8f);
  const auto& list = Canvases::BuildDrawList();
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(list.quads[1].color.a, 0.8f);
}

// Rows stand 40 apart and are 36 high, so they do not overlap and their parts can be drawn kind by
// kind. Twenty rows of three graphics give 60 quads, which fit in three batches: the backs, the
// icons, and the prices on top.
TEST(CanvasTest, AScreenOfRowsDrawsInAFewBatchesWhileOverlapsKeepTheirOrder) {
  GameObject& root = MakeCanvas().Object();
  auto panel = std::make_shared<Texture>(Bitmap(8, 8));
  auto icons = std::make_shared<Texture>(Bitmap(8, 8));
  // Makes a new sprite for each call over the same texture, so the batches have to go by texture
  // and not by sprite.
  auto sprite = [](const TexturePtr& texture) { return std::make_shared<Sprite>(Sprite{texture, {0, 0, 8, 8}}); };
  for (int row = 0; row < 20; ++row) {
    Image& back = Box(root, "Row", {0, row * 40.0f}, {500, 36});
    back.SetSprite(sprite(panel));
    Box(back.Object(), "Icon", {4, 4}, {28, 28}).SetSprite(sprite(icons));
    Box(back.Object(), "Price", {400, 4}, {90, 28}).SetSprite(sprite(panel));
  }
  const auto& list = Canvases::BuildDrawList();
  EXPECT_EQ(list.quads.size(), 60u);
  EXPECT_LE(list.batches.size(), 3u);
  // A price button over its row still comes after it.
  size_t firstPrice = 0;
  for (size_t i = 0; i < list.quads.size(); ++i) {
    if (list.quads[i].corners[0] == Vec2(400, 4)) firstPrice = i;
  }
  EXPECT_GT(firstPrice, 0u);
  // Keys rise strictly, so no two quads share one and the order of the list is fixed by them.
  for (size_t i = 1; i < list.quads.size(); ++i) EXPECT_LT(list.quads[i - 1].sortKey, list.quads[i].sortKey);
}

// Three batches are enough for five quads: both panels, then both icons, then the cover. The cover
// has the panels' texture but lies over the lower icon, from 12 to 20 within 8 to 24, so it cannot
// join the first batch.
TEST(CanvasTest, GraphicsOfALaterCanvasJoinEarlierBatchesUnlessTheyCoverSomethingOfAnotherTexture) {
  auto panel = std::make_shared<Texture>(Bitmap(8, 8));
  auto icons = std::make_shared<Texture>(Bitmap(8, 8));
  auto sprite = [](const TexturePtr& texture) { return std::make_shared<Sprite>(Sprite{texture, {0, 0, 8, 8}}); };
  GameObject& lower = MakeCanvas("Lower", 0).Object();
  GameObject& upper = MakeCanvas("Upper", 1).Object();
  // Side by side, the two canvases' panels and icons draw together; the upper canvas's small panel over the lower
  // canvas's icon must still come after it.
  Box(lower, "Panel", {0, 0}, {96, 96}).SetSprite(sprite(panel));
  Box(lower, "Icon", {8, 8}, {16, 16}).SetSprite(sprite(icons));
  Box(upper, "Panel", {200, 0}, {96, 96}).SetSprite(sprite(panel));
  Box(upper, "Icon", {208, 8}, {16, 16}).SetSprite(sprite(icons));
  Box(upper, "Cover", {12, 12}, {8, 8}).SetSprite(sprite(panel));
  const auto& list = Canvases::BuildDrawList();
  ASSERT_EQ(list.quads.size(), 5u);
  EXPECT_EQ(list.batches.size(), 3u);
  // Finds a quad's place in the list by its bottom left corner, which differs for each of the
  // five.
  const auto at = [&](Vec2 corner) {
    for (size_t i = 0; i < list.quads.size(); ++i) {
      if (list.quads[i].corners[0] == corner) return i;
    }
    return list.quads.size();
  };
  EXPECT_LT(at({0, 0}), at({8, 8}));
  EXPECT_LT(at({8, 8}), at({12, 12}));
  EXPECT_LT(at({200, 0}), at({208, 8}));
}

// The size goes to a whole multiple of the art's pixels. 23 / 20 becomes 1 and gives 20, 37 / 20
// becomes 2 and gives 40, and 30 / 20 stays at 1. With two texels to a pixel the art is 10 wide,
// so 31 becomes 3 times 10. Shrunk, unevenly stretched and smoothly sampled pictures keep the size
// they were given.
TEST(CanvasTest, PixelArtIsDrawnAtWholeStepsOfItsOwnPixelsAboutItsCentre) {
  struct Case {
    const char* what;
    Texture::Filter filter;
    int texelsPerPixel;
    Vec2 place;
    Vec2 drawn;
  };
  // A 20-texel picture, in 10 pixels of the art where two texels make one.
  const std::vector<Case> cases = {
      {"a little larger than its texels shows them once each", Texture::Filter::Nearest, 1, {23, 23}, {20, 20}},
      {"nearer twice than once", Texture::Filter::Nearest, 1, {37, 37}, {40, 40}},
      {"halfway would grow too much, so it stays smaller", Texture::Filter::Nearest, 1, {30, 30}, {20, 20}},
      {"too small to show every texel", Texture::Filter::Nearest, 1, {14, 14}, {14, 14}},
      {"stretched one way only", Texture::Filter::Nearest, 1, {60, 23}, {60, 23}},
      {"smooth sampling", Texture::Filter::Linear, 1, {23, 23}, {23, 23}},
      {"art drawn at twice counts its own pixels", Texture::Filter::Nearest, 2, {31, 31}, {30, 30}},
  };
  GameObject& root = MakeCanvas().Object();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto texture = std::make_shared<Texture>(Bitmap(20, 20), c.filter);
    Image& picture = Box(root, "Picture", {100.3f, 200.3f}, c.place);
    picture.SetSprite(std::make_shared<Sprite>(Sprite{texture, {0, 0, 20, 20}, c.texelsPerPixel}));
    const auto& list = Canvases::BuildDrawList();
    ASSERT_EQ(list.quads.size(), 1u);
    const auto& corners = list.quads[0].corners;
    EXPECT_NEAR(corners[2].x - corners[0].x, c.drawn.x, 1e-3);
    EXPECT_NEAR(corners[2].y - corners[0].y, c.drawn.y, 1e-3);
    const Vec2 centre = (corners[0] + corners[2]) / 2.0f, placed = Vec2(100.3f, 200.3f) + c.place / 2.0f;
    // Putting the corner on the grid can move the picture by up to half a pixel, and the extra
    // hundredth allows for float error.
    EXPECT_NEAR(centre.x, placed.x, 0.51);
    EXPECT_NEAR(centre.y, placed.y, 0.51);
    // The rectangle starts at a fraction of a pixel, so whole corners are asked for only where the
    // picture was resized.
    if (c.drawn != c.place) {
      EXPECT_EQ(corners[0], glm::round(corners[0])) << "on the pixel grid";
    }
    // Hidden so that the next case again finds a single quad in the list.
    picture.Object().SetActive(false);
  }
}

// Build is called directly, so the quads are in the image's own space, before canvas, clip or
// batching. The nine pieces start at the bottom left, with the middle at index 4 and the top right
// at 8. Borders of 10 on a 200 by 100 panel leave 180 by 80 for the middle.
TEST(CanvasTest, SlicedImagesKeepTheirCornersAndFilledOnesShowTheirShare) {
  GameObject& root = MakeCanvas().Object();
  auto texture = std::make_shared<Texture>(Bitmap(30, 30));
  Image& panel = Box(root, "Panel", {0, 0}, {200, 100});
  panel.SetSprite(std::make_shared<Sprite>(Sprite{texture, {0, 0, 30, 30}}));
  panel.SetType(Image::Type::Sliced);
  panel.SetBorder(Vec4(10));
  std::vector<LocalQuad> quads;
  panel.Build(quads);
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_EQ(quads[0].corners[2] - quads[0].corners[0], Vec2(10, 10)) << "a corner keeps its size";
  EXPECT_EQ(quads[4].corners[2] - quads[4].corners[0], Vec2(180, 80)) << "the middle stretches";

  panel.SetType(Image::Type::Filled);
  panel.SetFillAmount(0.25f);
  quads.clear();
  panel.Build(quads);
  // A bordered sprite fills as a shorter sliced panel: stretched whole, its rounded ends would taper to points.
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_EQ(quads[0].corners[2] - quads[0].corners[0], Vec2(10, 10)) << "a filled bar keeps its corners";
  // A quarter of 200 is 50, measured over all the pieces: two ends of 10 and a middle of 30.
  EXPECT_EQ(quads[8].corners[2].x - quads[0].corners[0].x, 50);
  // A share narrower than the two ends shows the start of the shortest bar, not both ends squeezed into a disc.
  panel.SetFillAmount(0.05f);
  quads.clear();
  panel.Build(quads);
  ASSERT_EQ(quads.size(), 3u) << "the starting end's three pieces";
  EXPECT_EQ(quads[0].corners[2] - quads[0].corners[0], Vec2(10, 10)) << "its corner at its size";
  EXPECT_EQ(quads[0].uvs[0].x, 0.0f);
  EXPECT_NEAR(quads[0].uvs[2].x, 10.0f / 30, 1e-6) << "the corner's own part of the sprite";
  panel.SetFillAmount(0.25f);
  panel.SetBorder(Vec4(0));
  quads.clear();
  panel.Build(quads);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].corners[2].x - quads[0].corners[0].x, 50);
  panel.SetFillMethod(Image::Fill::Radial);
  panel.SetFillAmount(0.6f);
  quads.clear();
  panel.Build(quads);
  // Each quad covers up to a quarter turn, and 0.6 of a circle is 2.4 quarters.
  EXPECT_EQ(quads.size(), 3u) << "two full quarters and part of a third";
}

// A sliced panel's middle stretches a few white texels over most of its area: it draws as plain colour, which costs
// the renderer far less than sampling them, ahead of its frame and of what lies on it. Its frame, whose texels are
// not all white, keeps the texture, and so does the middle once a texel under it is painted.
TEST(CanvasTest, ASlicedPanelsWhiteMiddleIsDrawnAsPlainColourAheadOfWhatCoversIt) {
  GameObject& root = MakeCanvas().Object();
  Bitmap art(12, 12, Pixel{200, 40, 40, 255});
  for (int y = 3; y < 9; ++y) {
    for (int x = 3; x < 9; ++x) art.At(x, y) = Pixel{255, 255, 255, 255};
  }
  auto texture = std::make_shared<Texture>(art, Texture::Filter::Linear);
  const Color tint(0.2f, 0.3f, 0.6f, 0.9f);
  Image& panel = Box(root, "Panel", {0, 0}, {200, 100});
  panel.SetSprite(std::make_shared<Sprite>(Sprite{texture, {0, 0, 12, 12}}));
  panel.SetType(Image::Type::Sliced);
  // Leaves texels 5 and 6 as the middle, well inside the white of 3 to 8. On screen the middle
  // starts at (5, 5), and that corner is how middleOf finds it.
  panel.SetBorder(Vec4(5));
  panel.SetColor(tint);
  Box(root, "Badge", {90, 40}, {20, 20}).SetSprite(std::make_shared<Sprite>(Sprite{texture, {0, 0, 12, 12}}));
  const auto middleOf = [](const CanvasDrawList& list) {
    for (size_t i = 0; i < list.quads.size(); ++i) {
      if (list.quads[i].corners[0] == Vec2(5, 5)) return i;
    }
    return list.quads.size();
  };

  const CanvasDrawList& list = Canvases::BuildDrawList();
  ASSERT_EQ(list.quads.size(), 10u);
  const size_t middle = middleOf(list);
  ASSERT_LT(middle, list.quads.size());
  // No texture means plain colour, so the quad carries the panel's tint alone.
  EXPECT_EQ(list.quads[middle].texture, nullptr);
  EXPECT_EQ(list.quads[middle].color, tint);
  for (size_t i = 0; i < list.quads.size(); ++i) {
    if (i == middle) continue;
    EXPECT_EQ(list.quads[i].texture, texture) << "quad " << i;
    EXPECT_GT(list.quads[i].sortKey, list.quads[middle].sortKey) << "quad " << i;
  }
  // One batch for the plain middle and one for the eight frame pieces with the badge, which share
  // a texture. The badge lies on the middle, so the plain batch has to come first.
  EXPECT_EQ(list.batches.size(), 2u);

  // The panel keeps its quads from frame to frame until the texture under its middle changes.
  texture->Paste(Bitmap(1, 1, Pixel{0, 0, 0, 255}), 6, 6);
  // The painted texel (6, 6) lies under the middle, so that piece goes back to sampling the
  // texture. All ten quads then share one texture and fall into a single batch.
  const CanvasDrawList& painted = Canvases::BuildDrawList();
  ASSERT_EQ(painted.quads.size(), 10u);
  for (const CanvasQuad& quad : painted.quads) EXPECT_EQ(quad.texture, texture);
  EXPECT_EQ(painted.batches.size(), 1u);
}

TEST(CanvasTest, ARawImageRepeatsItsSpriteThroughItsWindowAndScrollsWithIt) {
  GameObject& root = MakeCanvas().Object();
  GameObject& holder = GameObject::Create("Strip", &root);
  RectOf(holder).SetSize({300, 100});
  auto& strip = holder.AddComponent<RawImage>();
  // The sprite is the right half of its texture: u 0.5..1, v 0..1.
  auto texture = std::make_shared<Texture>(Bitmap(20, 10));
  strip.SetSprite(std::make_shared<Sprite>(Sprite{texture, {10, 0, 10, 10}}));
  // The window starts half a copy in and is three copies wide, so it covers 0.5 to 3.5 and is cut
  // at each whole number. Over 300 units a copy is 100 wide, which gives pieces of 50, 100, 100
  // and 50.
  strip.SetUvRect({0.5f, 0, 3, 1});
  std::vector<LocalQuad> quads;
  strip.Build(quads);
  ASSERT_EQ(quads.size(), 4u) << "half a copy, two whole ones and half again";
  const auto width = [](const LocalQuad& q) { return q.corners[2].x - q.corners[0].x; };
  EXPECT_FLOAT_EQ(width(quads[0]), 50);
  EXPECT_FLOAT_EQ(width(quads[1]), 100);
  EXPECT_FLOAT_EQ(width(quads[3]), 50);
  // Halfway through a sprite that spans u 0.5 to 1 is 0.5 + 0.5 * 0.5 = 0.75. The whole copies
  // then run over the sprite's own range and not over the texture's.
  EXPECT_FLOAT_EQ(quads[0].uvs[0].x, 0.75f) << "starts halfway through the sprite";
  EXPECT_FLOAT_EQ(quads[1].uvs[0].x, 0.5f);
  EXPECT_FLOAT_EQ(quads[1].uvs[2].x, 1.0f);

  // Half a copy up: the window's bottom shows the sprite's upper half, whose rows come first in the texture.
  strip.SetUvRect({0, 0.5f, 1, 0.5f});
  quads.clear();
  strip.Build(quads);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].uvs[0].y, 0.5f) << "bottom left";
  EXPECT_FLOAT_EQ(quads[0].uvs[1].y, 0.0f) << "top left";

  strip.SetUvRect({0, 0, 1000, 1});
  quads.clear();
  strip.Build(quads);
  EXPECT_EQ(quads.size(), static_cast<size_t>(RawImage::MaxRepeats)) << "a wild window draws a bounded number";
  // A window of no width covers no part of the sprite, so it gives no quads at all.
  strip.SetUvRect({0, 0, 0, 1});
  quads.clear();
  strip.Build(quads);
  EXPECT_TRUE(quads.empty());
}

}  // namespace
