/*
 * Drives the old immediate-mode GUI through simulated frames and checks what it leaves behind:
 * screen areas, swipe counts, busy flags, label positions, the gained picture and draw lists. The
 * fixture builds the layer afresh on a 540x960 screen for each test, and the tests then reach it
 * through global pointers and static members such as ResourceManager::mainGUI and
 * GUI_pointsHUD::Instance. Input is fed first and takes effect in the frame that follows, while
 * animations are checked by running the virtual clock forward. The label tests rebuild the drawn
 * box from the measured text and the centre of the label's tweened rect, since overlap is about
 * the glyphs and not the rect itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/ContentLoader.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Gui.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Chance.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/ResourceManager.h"
#include "mining/wall/Damage.h"
#include "online/BackendTitle.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/GUIextensions.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Room.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/FlybyPopup.h"
#include "ui/legacy/GUI_imagePulse.h"
#include "ui/legacy/GUI_pointsHUD.h"
#include "ui/legacy/LegacyGUI.h"
#include "ui/legacy/PopupViewController.h"
#include "ui/legacy/UIMainCanvas.h"
#include "ui/legacy/mainGUI.h"

namespace {

/// A screen that counts the swipes the screen manager hands it.
class SwipeProbe : public UIScreen {
 public:
  // Goes up by one for each call, so a test can tell one swipe from the same swipe handed over
  // twice.
  int swipes = 0;
  int lastDirection = 0;
  void HandleTouchSwipe(int direction) override {
    ++swipes;
    lastDirection = direction;
  }
};

/// The legacy layer in a scene of its own, on a portrait screen.
class LegacyFrameTest : public testing::Test {
 protected:
  // The screen size is set before Build, so the layer starts out on portrait areas. The templates
  // are registered before Build too, and the closing step gives the new objects a first frame
  // before a test looks at them.
  void SetUp() override {
    Frames::UseVirtualClock();
    Canvases::SetScreenSize({540, 960});
    // The result is not used: the call is there for what asking for the instance does.
    GUIextensions::instance();
    LegacyGUI::RegisterTemplates();
    LegacyGUI::Build();
    Frames::Step();
  }

  // Follows the global pointer without a check, so it may be used only after Build has run in
  // SetUp.
  static mainGUI& Layer() { return *ResourceManager::mainGUI; }
  /// A frame of the game, with the fingers fed since the last one.
  static void Frame() {
    // The input moves on before the step, so that a finger fed just before this call is seen by
    // the frame it runs.
    Input::NextFrame();
    Frames::Step();
  }

  // Turns the screen in the order the layer needs: the new size first, then the notice that makes
  // the layer work out its areas again from that size, then a frame for the rest to follow.
  static void Rotate(Vec2 size) {
    Canvases::SetScreenSize(size);
    GUIextensions::ScreenRescaled();
    Frames::Step();
  }
};

TEST_F(LegacyFrameTest, AfterARotationTheAreasFollowTheScreenAsItIsNowNotAsItStarted) {
  // The flight lasts at least 2.5 s and the test steps only three frames, so a popup missing at
  // the end would have been lost to a turn and not to its own clock.
  auto popup = std::make_shared<FlybyPopup>("Title", "Message", 2.5f);
  ResourceManager::PopupViewController->ShowPopup(popup);
  Frames::Step();
  ASSERT_TRUE(ResourceManager::PopupViewController->PopupActive());

  Rotate({1280, 720});
  const float column = Theme::LandscapeMenuShare * 1280, wall = 1280 - column;
  EXPECT_EQ(mainGUI::MainGUIArea, (Rect{0, 0, column, 720})) << "the GUI column is the menus' share of the new screen";
  EXPECT_EQ(mainGUI::TouchClickLocation, (Rect{column, 0, wall, 720})) << "taps play right of the column";
  const GUI_pointsHUD& labels = *GUI_pointsHUD::Instance;
  // Random labels start at least a tenth of the wall's width in from either side of the wall, and
  // not of the whole screen. The lower limit is a share of the height: 0.8 * 720 = 576.
  EXPECT_FLOAT_EQ(labels.SPAWN_RANGE_X_MIN, column + 0.1f * wall);
  EXPECT_FLOAT_EQ(labels.SPAWN_RANGE_X_MAX, 1280 - 0.1f * wall);
  EXPECT_FLOAT_EQ(labels.SPAWN_RANGE_Y_MAX, 0.8f * 720);

  Rotate({540, 960});
  EXPECT_EQ(mainGUI::MainGUIArea, (Rect{0, 0, 540, 960}));
  // Upright, the play area runs across the full width from 144 down to 144 + 696 = 840, which
  // leaves 120 pixels beyond it.
  EXPECT_EQ(mainGUI::TouchClickLocation, (Rect{0, 0.15f * 960, 540, 0.725f * 960}));
  EXPECT_TRUE(ResourceManager::PopupViewController->PopupActive()) << "the popup rides out the turns";
}

TEST_F(LegacyFrameTest, OnlyABuildOnAnotherBackendTitleWarnsOverThePlayArea) {
  EXPECT_FALSE(Layer().IsNonProdTitle()) << "the shipped build talks to the production title";
  struct Case {
    BackendTitle title;
    bool warns;
    const char* text;
  };
  // The first string is the title in use and the second the production one; a warning is due
  // whenever they differ. An empty title counts as different and is written as "null" in the
  // message.
  const Case cases[] = {{{"TEST7", "TMC01"}, true, "Not the production backend!\nUsing title: TEST7"},
                        {{"", "TMC01"}, true, "Not the production backend!\nUsing title: null"},
                        {{"TMC01", "TMC01"}, false, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.title.IsNonProduction(), c.warns) << c.title.TitleId;
    if (c.warns) EXPECT_EQ(c.title.WarningText(), c.text);
  }
  Rotate({1280, 720});
  const float column = Theme::LandscapeMenuShare * 1280, wall = 1280 - column;
  // On a 720 high screen the box starts at 108 + 7.2 = 115.2 and is 72 high, a tenth of the
  // height. Across, it takes the middle three fifths of the wall, leaving a fifth free on either
  // side.
  EXPECT_EQ(Layer().NonProdRect(), (Rect{column + 0.2f * wall, 0.15f * 720 + 7.2f, 0.6f * wall, 72}))
      << "over the wall, right of the menus";
}

TEST_F(LegacyFrameTest, AQuickLongHorizontalSwipeInsideTheMenuTurnsTheFirstScreenUnlessSomethingHoldsItOff) {
  const std::string name = "SwipeProbe";
  // The probe is registered under the same prefix the manager looks screens up by, so Show can
  // build it from its bare name as it would a real screen.
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + name,
                              [](GameObject& root) { root.AddComponent<SwipeProbe>(); });
  auto* probe = UIScreenManager::Instance()->Show<SwipeProbe>(name);
  ASSERT_NE(probe, nullptr);
  Frame();

  struct Case {
    const char* what;
    float dx, dy;
    int frames;
    // The direction the screen should be given, or 0 for no call at all. A finger moving left asks
    // for +1 and one moving right for -1.
    int expected;
  };
  // Window pixels on a 540x960 screen: a swipe must travel over 54 across, under 144 down, in under 0.5 s.
  const Case cases[] = {
      {"finger to the left", -120, 0, 6, 1}, {"finger to the right", 120, 0, 6, -1}, {"too short", -40, 0, 6, 0},
      {"too slow", -120, 0, 40, 0},          {"too steep", -120, 200, 6, 0},
  };
  // Every case reuses the same probe, so the count is compared with its value before the swipe and
  // not with zero. The slow case covers the same 120 pixels as the first but spreads them over 40
  // frames, about 0.67 s at 60 frames a second, which is past the half second.
  for (const Case& swipe : cases) {
    const int before = probe->swipes;
    const Vec2 start(270, 500);
    Input::PressFinger(1, start);
    Frame();
    for (int frame = 1; frame <= swipe.frames; ++frame) {
      // The finger moves in equal parts of the whole way: in the first case frame 3 of 6 puts it
      // at 270 - 60 = 210. The last part lands exactly on the point where it is released.
      Input::MoveFinger(1, start + Vec2(swipe.dx, swipe.dy) * (static_cast<float>(frame) / swipe.frames));
      Frame();
    }
    Input::ReleaseFinger(1, start + Vec2(swipe.dx, swipe.dy));
    Frame();
    Frame();
    // A swipe that counts must arrive exactly once, though two frames run after the release. The
    // direction is checked only for those, since a refused swipe leaves the value of the one
    // before.
    EXPECT_EQ(probe->swipes - before, swipe.expected == 0 ? 0 : 1) << swipe.what;
    if (swipe.expected != 0) EXPECT_EQ(probe->lastDirection, swipe.expected) << swipe.what;
  }

  // A swipe that passes every limit, 120 pixels left within a few frames, so a result of 0 can
  // only come from something holding it off. Returns how many swipes reached the probe.
  const auto swipeLeft = [&] {
    const int before = probe->swipes;
    Input::PressFinger(1, {270, 500});
    Frame();
    Input::MoveFinger(1, {150, 500});
    Frame();
    Input::ReleaseFinger(1, {150, 500});
    Frame();
    Frame();
    return probe->swipes - before;
  };
  // The blocks are counted, not switched: two begins and one end leave 1, which still holds the
  // swipe off. Of the two ends further on, the first brings the count to 0 and the second must not
  // take it to -1, or the next begin would block nothing.
  mainGUI::BeginMenuSwipeBlock();
  mainGUI::BeginMenuSwipeBlock();
  mainGUI::EndMenuSwipeBlock();
  EXPECT_EQ(swipeLeft(), 0) << "two blocks need two ends";
  mainGUI::EndMenuSwipeBlock();
  mainGUI::EndMenuSwipeBlock();
  EXPECT_EQ(mainGUI::MenuSwipeBlockCount(), 0) << "an extra end leaves the count at 0";
  EXPECT_EQ(swipeLeft(), 1);

  ResourceManager::PopupViewController->ShowPopup(std::make_shared<FlybyPopup>("Title", "Message", 1.0f));
  Frame();
  // The four frames of this swipe are over long before the popup's one second flight, so the popup
  // is still up when the finger lifts.
  EXPECT_EQ(swipeLeft(), 0) << "a legacy popup stops the swipe";
}

// Uses a real tabbed window in place of the probe, to catch a swipe that is acted on twice on its
// way to the tabs. The finger travels 380 pixels, far over the limit, and must still turn only one
// tab.
TEST_F(LegacyFrameTest, OneSwipeOverAMenuTurnsItOneTab) {
  PrepareScreens();
  auto* menu = UIScreenManager::Instance()->Show<UITabbedWindow>("SocialScreen");
  ASSERT_NE(menu, nullptr);
  Frame();
  // Between the rows of buttons, so that the finger presses none of them.
  Input::PressFinger(1, {460, 560});
  Frame();
  // The whole way is covered in a single frame: the swipe is judged by its distance and time, and
  // needs no steps in between.
  Input::MoveFinger(1, {80, 560});
  Frame();
  Input::ReleaseFinger(1, {80, 560});
  Frame();
  Frame();
  EXPECT_EQ(menu->LastIndex(), 1);
}

TEST_F(LegacyFrameTest, TheBusyFlagsKeepTheLayerFromTakingTapsUntilTheyAreAllOff) {
  using State = mainGUI::GUIState;
  // The flags are independent of each other, so clearing one must not free the layer while another
  // is set.
  mainGUI::ToggleGUIState(State::BossEvent, true);
  mainGUI::ToggleGUIState(State::IdleReward, true);
  EXPECT_FALSE(mainGUI::IsGUIinteractable());
  mainGUI::ToggleGUIState(State::BossEvent, false);
  EXPECT_FALSE(mainGUI::IsGUIinteractable()) << "one flag is still on";
  mainGUI::ToggleGUIState(State::IdleReward, false);
  EXPECT_TRUE(mainGUI::IsGUIinteractable());

  mainGUI::ToggleGUIState(State::PickaxeAndChest, true);
  // Clears a flag that was never switched off by its own toggle. Both questions must then agree:
  // the scan over the flags and the quick answer used for taps.
  mainGUI::ClearGUIState();
  EXPECT_TRUE(mainGUI::IsGUIStateClean());
  EXPECT_TRUE(mainGUI::IsGUIinteractable()) << "found clean by the full scan";
}

TEST_F(LegacyFrameTest, TheGlowRisesToItsPeakAndFallsBackInOneAndAHalfSecondsEachWay) {
  // The value moves in a straight line between 0 and 0.5. At 1.5 s it is at the peak, at 3 s back
  // at 0, and 0.75 s later halfway up again: 0.75 / 1.5 * 0.5 = 0.25. The tolerance of 0.02 allows
  // for the frame SetUp has already run.
  Frames::RunFor(1.5);
  EXPECT_NEAR(Layer().GlowAlphaLerp(), 0.5f, 0.02f);
  Frames::RunFor(1.5);
  EXPECT_NEAR(Layer().GlowAlphaLerp(), 0, 0.02f);
  Frames::RunFor(0.75);
  EXPECT_NEAR(Layer().GlowAlphaLerp(), 0.25f, 0.02f);
}

TEST_F(LegacyFrameTest, APickLabelRisesFromTheSpawnAreaAndIsDroppedOnceFaded) {
  GUI_pointsHUD& labels = *GUI_pointsHUD::Instance;
  // Only the first of these three calls may add a label. It has no place given, so it gets a
  // random one and a plus sign before its text.
  labels.displayPickPlus("12", false, false);
  labels.displayPickPlus("0", false, false);
  labels.displayPickPlus("", false, true);
  ASSERT_EQ(labels.Labels().size(), 1u) << "nothing for an empty or zero amount";
  const GUI_pointsHUD::pointHUD& random = labels.Labels().front();
  EXPECT_EQ(random.text, "+12");
  // Kept as a copy, because the label's own rect moves with every frame and the starting height is
  // needed again further down.
  const Rect start = random.TweenRect->rect;
  EXPECT_GE(start.x, labels.SPAWN_RANGE_X_MIN);
  EXPECT_LE(start.x, labels.SPAWN_RANGE_X_MAX);
  EXPECT_GE(start.y, labels.SPAWN_RANGE_Y_MIN);
  EXPECT_LE(start.y, labels.SPAWN_RANGE_Y_MAX);

  // The x of 5000 lies far off the screen and must be pulled back to the right limit. The true in
  // second place selects the TrueSwing look.
  labels.displayPickPlus("1,000", true, false, Vec2(5000, 300));
  const GUI_pointsHUD::pointHUD& placed = labels.Labels().back();
  EXPECT_EQ(placed.text, "1,000") << "a placed label shows as given";
  EXPECT_EQ(placed.TweenRect->rect.x, labels.SPAWN_RANGE_X_MAX) << "its x kept in the spawn area";
  EXPECT_EQ(placed.style, GUI_pointsHUD::LabelStyle::TrueSwing);

  // Both labels were made at the same moment, so at 0.6 s both are still there and fading, and at
  // 0.6 + 0.3 = 0.9 s the list must be empty. Heights count downwards here, so rising means a
  // smaller y.
  Frames::RunFor(0.6);
  EXPECT_LT(labels.Labels().front().TweenRect->rect.y, start.y) << "it rises";
  EXPECT_LT(labels.Labels().front().TweenRect->alpha, 1) << "and fades from half its time";
  Frames::RunFor(0.3);
  EXPECT_TRUE(labels.Labels().empty()) << "gone after three quarters of its time";
}

// A card on the wall over the upper part of the spawn area, as the goal and the boss's countdown stand there: no label
// starts on it or rises into it, whether it spawns at random or is placed on the card itself.
TEST_F(LegacyFrameTest, PickLabelsKeepToTheWallsOwnRoomAndNeverRiseIntoACard) {
  // Canvas rects count upwards from the bottom of the screen, while the labels count downwards
  // from its top. The card is therefore written twice: 610 to 810 up for the canvas is 150 to 350
  // down for the labels.
  GUI_pointsHUD& labels = *GUI_pointsHUD::Instance;
  GameObject& canvas = kit::MakeCanvas("Hud");
  GameObject& card = kit::MakePart(canvas, "Card");
  const float scale = canvas.GetComponent<Canvas>()->ScaleFactor();
  // From 150 to 350 pixels down the screen, across it.
  const Rect onScreen{0, 960 - 350, 540, 200};
  // With anchors and pivot in the lower left corner, the anchored position is simply that corner.
  // Dividing by the scale factor turns screen pixels into canvas units.
  RectOf(card).SetAnchors({0, 0}, {0, 0});
  RectOf(card).SetPivot({0, 0});
  RectOf(card).SetAnchoredPosition(onScreen.Min() / scale);
  RectOf(card).SetSizeDelta(onScreen.Size() / scale);
  card.AddComponent<Image>();
  // Gives the canvas a frame with the card in it before the first label looks for room.
  Frames::Step();
  const Rect cardDown{0, 150, 540, 200};
  ASSERT_LT(labels.SPAWN_RANGE_Y_MIN, cardDown.y + cardDown.height) << "the card lies over part of the spawn area";
  for (int hit = 1; hit <= 7; ++hit) labels.displayPickPlus(std::to_string(hit), false, false);
  // Asked for in the middle of the card, at 250 of 150 to 350, so this label has to be moved and
  // not merely kept where it was put.
  labels.displayPickPlus("On the card", false, false, Vec2(270, 250));
  ASSERT_EQ(labels.Labels().size(), 8u) << "every one found room";
  // Looks at the labels every 0.05 s over about a second, their whole way up, since a label that
  // starts clear of the card could still rise into it.
  for (double shown = 0; shown < 1; shown += 0.05) {
    for (const GUI_pointsHUD::pointHUD& label : labels.Labels()) {
      // A label that has faded out entirely draws nothing, so it may pass over the card.
      if (label.TweenRect->alpha <= 0) continue;
      const Vec2 size = Gui::MeasureText(label.text, labels.StyleOf(label.style));
      const Vec2 centre = label.TweenRect->rect.Center();
      // The words are drawn around the centre of the label's rect, so their real box is the
      // measured size laid evenly about that centre.
      const Rect drawn{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
      EXPECT_TRUE(drawn.Intersection(cardDown).IsEmpty()) << label.text << " at " << centre.y << " after " << shown;
    }
    Frames::RunFor(0.05);
  }
  Destroy(canvas);
  Frames::Step();
}

// A fight's words are placed where the finger landed, which may be at the window's very edge: each lies whole inside
// the play area, both ways up, however long its words.
TEST_F(LegacyFrameTest, AWideLabelPlacedAtTheEdgeLiesWholeInsideThePlayArea) {
  for (const Vec2& screen : {Vec2(540, 960), Vec2(960, 540)}) {
    Rotate(screen);
    GUI_pointsHUD& labels = *GUI_pointsHUD::Instance;
    // The play area begins at the left edge of the screen when upright and at the right edge of
    // the menu column when sideways.
    const float left = screen.x > screen.y ? mainGUI::TouchClickLocation.x : 0;
    // Two pixels in from either edge, half of the long text would stick out if the label stayed
    // centred on the finger.
    for (const float x : {left + 2, screen.x - 2}) {
      const std::string words = "Blocked: needle stopped";
      labels.displayPickPlus(words, false, false, Vec2(x, screen.y / 2));
      ASSERT_FALSE(labels.Labels().empty());
      const GUI_pointsHUD::pointHUD& label = labels.Labels().back();
      const Vec2 size = Gui::MeasureText(label.text, labels.StyleOf(label.style));
      const float centre = label.TweenRect->rect.Center().x;
      EXPECT_GE(centre - size.x / 2, left) << screen.x << "x" << screen.y << " placed at " << x;
      EXPECT_LE(centre + size.x / 2, screen.x) << screen.x << "x" << screen.y << " placed at " << x;
      // A second is longer than a label lives, so the next one finds an empty wall and is moved
      // only because of the edges.
      Frames::RunFor(1);
    }
  }
}

TEST_F(LegacyFrameTest, AFloodOfPickLabelsKeepsOnlyTheNewestFewOnScreen) {
  GUI_pointsHUD& labels = *GUI_pointsHUD::Instance;
  // At most eight labels stay up. After forty, the first 32 have been dropped from the front and
  // the list runs from 33 to 40, oldest first.
  for (int hit = 1; hit <= 40; ++hit) labels.displayPickPlus(std::to_string(hit), false, false);
  ASSERT_EQ(labels.Labels().size(), 8u);
  EXPECT_EQ(labels.Labels().front().text, "+33") << "the oldest made room";
  EXPECT_EQ(labels.Labels().back().text, "+40");
}

// Taps, swings and abilities all send their labels up the open wall at once, and a placed label may come where one is
// still rising: each takes a spot of its own, so no figure is drawn over another.
TEST_F(LegacyFrameTest, PickLabelsComingTogetherStandApartRatherThanOneOverAnother) {
  // The spots tried are drawn at random, and a few draws in a hundred leave a placed label no clear spot along its
  // line: the same draw on every run.
  Chance::Seed(7);
  GUI_pointsHUD& labels = *GUI_pointsHUD::Instance;
  // Six labels of two alternating looks and two placed on one spot make eight, just the number
  // that may be up together, so none is dropped before the comparison.
  for (int hit = 0; hit < 6; ++hit) labels.displayPickPlus("73", hit % 2 == 1, false);
  labels.displayPickPlus("-5s", false, false, Vec2(270, 500));
  labels.displayPickPlus("-5s", false, false, Vec2(270, 500));
  ASSERT_EQ(labels.Labels().size(), 8u);
  std::vector<Rect> drawn;
  for (const GUI_pointsHUD::pointHUD& label : labels.Labels()) {
    const Vec2 size = Gui::MeasureText(label.text, labels.StyleOf(label.style));
    const Vec2 centre = label.TweenRect->rect.Center();
    drawn.push_back({centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y});
  }
  // Compares each pair once. The boxes were taken without running a frame, so this is about where
  // the labels start.
  for (size_t one = 0; one < drawn.size(); ++one) {
    for (size_t other = one + 1; other < drawn.size(); ++other) {
      EXPECT_TRUE(drawn[one].Intersection(drawn[other]).IsEmpty())
          << labels.Labels()[one].text << " #" << one << " over " << labels.Labels()[other].text << " #" << other;
    }
  }
}

// Sideways the open wall may be a low band, too small for a dozen taps a second to rise apart: where no spot is free,
// a tap's picks join a label of the same look still rising, whose figure adds them up, rather than touch it.
TEST_F(LegacyFrameTest, TapLabelsOnACrowdedWallJoinOneStillRisingRatherThanTouchIt) {
  Rotate({960, 540});
  GUI_pointsHUD& labels = *GUI_pointsHUD::Instance;
  // Leaves a band only 150 pixels high for the labels, so that they run out of free spots within
  // the 36 taps, which come twelve to the second for three seconds.
  labels.SetupDimensions({380, 0, 580, 150});
  bool joined = false;
  for (int tap = 0; tap < 36; ++tap) {
    // Remembers the newest label by the address of its tween. A new label goes to the back of the
    // list with a tween of its own, so an unchanged address afterwards means that none was added.
    const TweenRect* newest = labels.Labels().empty() ? nullptr : labels.Labels().back().TweenRect.get();
    double onScreen = 0;
    // The picks of all labels are added up before the tap. With two labels of 442 the sum is 884,
    // and a tap that joins one of them must make it 1326.
    for (const GUI_pointsHUD::pointHUD& label : labels.Labels()) onScreen += *label.picks;
    labels.displayPicksGained(442, "442", false, false);
    ASSERT_FALSE(labels.Labels().empty());
    if (labels.Labels().back().TweenRect.get() == newest) {
      // No new label: the same labels, one of them counting the tap too, or, where every figure grown by it would
      // touch another label, none (the counter has the picks).
      double after = 0;
      for (const GUI_pointsHUD::pointHUD& label : labels.Labels()) after += *label.picks;
      joined = joined || after == onScreen + 442;
      EXPECT_TRUE(after == onScreen + 442 || after == onScreen) << "tap " << tap;
    }
    std::vector<Rect> drawn;
    for (const GUI_pointsHUD::pointHUD& label : labels.Labels()) {
      // The text must always match the picks the label stands for, or a joined label would go on
      // showing its old figure.
      EXPECT_EQ(label.text, "+" + Damage::FormatPicks(*label.picks));
      if (label.TweenRect->alpha <= 0) continue;
      const Vec2 size = Gui::MeasureText(label.text, labels.StyleOf(label.style));
      const Vec2 centre = label.TweenRect->rect.Center();
      drawn.push_back({centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y});
    }
    // Checked after every tap and not only at the end, because a joined label may grow wider and
    // touch a neighbour that it cleared before.
    for (size_t one = 0; one < drawn.size(); ++one) {
      for (size_t other = one + 1; other < drawn.size(); ++other)
        EXPECT_TRUE(drawn[one].Intersection(drawn[other]).IsEmpty()) << "tap " << tap;
    }
    Frames::RunFor(1 / 12.0);
  }
  EXPECT_TRUE(joined) << "the band is too low for every tap to rise alone";
}

TEST_F(LegacyFrameTest, PickLabelsDrawUnderTheCanvasesWhileTheOtherLayersStayOverThem) {
  // The HUD, the menus and every popup are canvases: a label drawn after them would cover the tracker or a button.
  GUI_pointsHUD::Instance->displayPickPlus("12", false, false);
  // Stands in for a popup: one plain box at the popups' depth gives exactly one quad, so a label's
  // glyphs straying into the upper list would show in the count.
  struct Over : Component {
    void OnGUI() override {
      Gui::SetDepth(static_cast<int>(mainGUI::GUIdepths::popupView));
      Gui::Box({0, 0, 10, 10}, Color::White);
    }
  };
  GameObject::Create("Over").AddComponent<Over>();
  Frame();
  EXPECT_FALSE(Gui::UnderList().quads.empty()) << "the label's glyphs";
  EXPECT_EQ(Gui::DrawList().quads.size(), 1u) << "only the popup's box over the canvases";
}

TEST_F(LegacyFrameTest, AGainedPictureBouncesOutWithItsCountAndFadesAfterTwoSeconds) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  GUI_imagePulse& pulse = *ResourceManager::imagePulse;
  pulse.ShowIndicatorSprite(kit::PictureOf("blocks/dirt"), 12, "Dirt");
  EXPECT_EQ(pulse.countText->Text(), "12 Dirt") << "the count says what it counts";
  // Long enough for the bounce to settle at its full size, 0.8 * 540 = 432 units across, but
  // before the fade sets in. The height follows from the picture's own proportions.
  Frames::RunFor(1.2);
  const RectTransform& rect = RectOf(pulse.image->Object());
  EXPECT_NEAR(rect.SizeDelta().x, 432, 1) << "eight tenths of the reference width";
  const Vec2 drawn = kit::PictureOf("blocks/dirt")->Size();
  EXPECT_NEAR(rect.SizeDelta().y, 432 * drawn.y / drawn.x, 1) << "the picture's own shape: the count stands under it";
  EXPECT_FLOAT_EQ(pulse.image->GetColor().a, 1);
  // Now 3.2 s after the start, so the picture is gone. The same object is used again below, which
  // is why the reference to its rect still holds.
  Frames::RunFor(2);
  EXPECT_FLOAT_EQ(pulse.image->GetColor().a, 0);
  EXPECT_EQ(pulse.countText->Text(), "") << "the count goes with the picture";

  pulse.ShowIndicatorSprite(kit::PictureOf("blocks/dirt"), 0, "Dirt");
  EXPECT_EQ(pulse.countText->Text(), "") << "no count below one";
  // Read without running a frame: showing a picture must itself put the size back, or the old full
  // size would be seen for a moment.
  EXPECT_EQ(rect.SizeDelta(), Vec2(1)) << "a new pulse starts from the middle";
}

// The gained picture is a look at what came, not a wall over the game: the cards read while playing, the menus and
// every popup stay over it. Sideways it bounces out of the middle of the wall beside the menus.
TEST_F(LegacyFrameTest, AGainedPictureStandsUnderTheWallsCardsAndScreensAndInTheMiddleOfTheWall) {
  GUI_imagePulse& pulse = *ResourceManager::imagePulse;
  Canvas* drawnWith = pulse.image->Object().GetComponentInParent<Canvas>();
  ASSERT_TRUE(drawnWith);
  // The picture's canvas has to lie strictly between two orders, above the wall's background and
  // below the lowest layer of screens.
  EXPECT_LT(drawnWith->EffectiveOrder(), static_cast<int>(UIScreenManager::ScreenLayer::UnderLayer));
  EXPECT_GT(drawnWith->EffectiveOrder(), UIMainCanvas::BackgroundOrder) << "over the wall and its flash";

  // Shows the picture anew, lets it settle and gives the middle of it across the screen in pixels,
  // so the same check serves both ways up: 270 is half of 540.
  const auto middle = [&pulse] {
    pulse.ShowIndicatorSprite(kit::PictureOf("blocks/dirt"), 12, "Dirt");
    Frames::RunFor(1.2);
    const Rect drawn = kit::ScreenRectOf(RectOf(pulse.image->Object()));
    return drawn.x + drawn.width / 2;
  };
  EXPECT_NEAR(middle(), 270, 1);
  Rotate({960, 540});
  const float wallLeft = 960 * Theme::LandscapeMenuShare;
  EXPECT_NEAR(middle(), wallLeft + (960 - wallLeft) / 2, 1);
  const Rect drawn = kit::ScreenRectOf(RectOf(pulse.image->Object()));
  EXPECT_GE(drawn.x, wallLeft) << "clear of the menus";
}

TEST_F(LegacyFrameTest, TheFestiveTreePickaxesLabelsTurnRedAndGreenOnlyWhileItsPowerRuns) {
  TemporaryDataDirectory folder;
  ContentLoader::RegisterContent();
  PickaxeData& tree = *PickaxeControllerData::Instance()->xmasTreePickaxe.Get();
  PickaxeController::Instance()->UnlockPickaxe(tree, false);
  ASSERT_TRUE(PickaxeController::setActivePickaxe(tree));
  GUI_pointsHUD& labels = *GUI_pointsHUD::Instance;
  // The colour belongs to the style and not to the label, and changes as a label is shown. A label
  // is therefore added first and the style read after it.
  const auto colourOfNext = [&labels] {
    labels.displayPickPlus("5", false, false);
    return labels.StyleOf(GUI_pointsHUD::LabelStyle::Normal).color;
  };
  EXPECT_EQ(colourOfNext(), Color::White);
  PickaxePowerController::SetState(PowerState::Active);
  // The two values are worked out from left to right, so first is the red label's colour and
  // second the green one's. The third call must be red again, which shows that the two colours
  // take turns.
  const Color first = colourOfNext(), second = colourOfNext();
  EXPECT_EQ(first, Color(1, 0, 0, 1));
  EXPECT_EQ(second, Color(0, 1, 0, 1));
  EXPECT_EQ(colourOfNext(), first);
  PickaxePowerController::SetState(PowerState::End);
  EXPECT_EQ(colourOfNext(), Color::White);
}

}  // namespace

TEST_F(LegacyFrameTest, PickLabelsKeepTheirSizeWhenTheGameTurnsAndNeverFallUnderTheFloor) {
  const GUI_pointsHUD& labels = *GUI_pointsHUD::Instance;
  // Gives the sizes in a fixed order, normal, true swing, critical, which the comparisons by index
  // at the end rely on.
  const auto sizes = [&labels] {
    std::vector<float> each;
    for (auto style : {GUI_pointsHUD::LabelStyle::Normal, GUI_pointsHUD::LabelStyle::TrueSwing,
                       GUI_pointsHUD::LabelStyle::Critical}) {
      each.push_back(labels.StyleOf(style).size);
    }
    return each;
  };
  const std::vector<float> upright = sizes();
  // Sizes are taken again after each turn. With a short side of 540 they must equal the first ones
  // exactly; at 1280x720 only the floor is checked, which grows by 720 / 540, a third more. The
  // last turn leads back to the starting screen.
  for (const Vec2& size : {Vec2(960, 540), Vec2(1280, 720), Vec2(540, 960)}) {
    Rotate(size);
    const std::vector<float> now = sizes();
    const float shortSide = std::min(size.x, size.y);
    // A phone's short side is 540 pixels as an upright canvas is 540 units across: the labels keep their size.
    if (shortSide == 540) EXPECT_EQ(now, upright) << size.x;
    for (const float each : now) EXPECT_GE(each, Theme::SmallestText * shortSide / 540) << size.x;
  }
  EXPECT_GT(upright[1], upright[0]) << "a true swing reads larger";
  EXPECT_GT(upright[2], upright[1]) << "a critical hit larger still";
}
