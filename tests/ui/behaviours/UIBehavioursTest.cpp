/*
 * Puts interface behaviours on a bare canvas one at a time, moves time on by hand and compares
 * what the canvas then shows with worked-out numbers. Each test adds a behaviour to a part, sets
 * its public fields, starts it, runs frames past the point of interest and reads the result back
 * from the transform, graphic or bar. Waits are chosen a little longer than the animation they
 * cover, so changing a duration in a behaviour means checking the waits here. Screen size, fingers
 * and the GUI state are set through static calls rather than on the canvas, so a test sets the
 * ones it depends on itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "foundation/Extensions.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/Frames.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/behaviours/UILayoutBehaviours.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/behaviours/UIWallOverlay.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Stack.h"
#include "ui/legacy/mainGUI.h"

namespace {

// Gives each test its own canvas. The virtual clock is chosen before anything is built, so
// behaviours start on the clock that the frame helpers move.
class BehavioursTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    canvas = &CanvasFixture::MakeCanvas();
  }

  // The part hangs under the canvas and gets its RectTransform before a behaviour is added, so
  // layout and anchors work from the start. It reads the canvas pointer, so it can be called only
  // after SetUp.
  GameObject& Part(const std::string& name) {
    GameObject& object = GameObject::Create(name, &canvas->Object());
    object.AddComponent<RectTransform>();
    return object;
  }

  // Null until SetUp runs; the fixture keeps just the address and never deletes it.
  Canvas* canvas = nullptr;
};

TEST_F(BehavioursTest, APopSwellsAndSettlesAndASecondPopStartsFromWhereTheFirstWas) {
  auto& pop = Part("Price").AddComponent<UIPopColorAnimation>();
  pop.DoAnimation();
  Frames::RunFor(0.1);
  // 0.1 s in, the swell is at its peak of about 1.2; by 0.25 s in all it has settled back to 1.
  EXPECT_NEAR(pop.GetTransform().LocalScale().x, 1.2f, 0.02f);
  Frames::RunFor(0.15);
  EXPECT_NEAR(pop.GetTransform().LocalScale().x, 1, 0.001f);

  pop.DoAnimation();
  Frames::RunFor(0.05);
  // Taken 0.05 s in, while the part is still swollen. The restart may lose at most 0.05 of that
  // scale in its first frame, so a visible jump back towards normal size fails.
  const float midway = pop.GetTransform().LocalScale().x;
  pop.DoAnimation();
  Frames::Step();
  EXPECT_GE(pop.GetTransform().LocalScale().x, midway - 0.05f);
}

TEST_F(BehavioursTest, APopupRisesFromFivePercentOfTheScreenBelowAndReportsItsEnd) {
  Canvases::SetScreenSize({1080, 1920});
  GameObject& object = Part("Popup");
  auto& animation = object.AddComponent<UIPopupAnimation>();
  animation.RootAniRect = RectOf(object);
  animation.RootCanvasGroup = object.AddComponent<CanvasGroup>();
  animation.animationType = UIPopupAnimation::AnimType::MoveUpFadeIn;
  int completed = 0;
  animation.OnAnimationComplete += Callback<GameObject&>::Unowned([&](GameObject&) { ++completed; });
  animation.DoAnimation();
  // Five percent of 1920 is 96, and the popup starts that far below its place. No frame has run
  // yet, so DoAnimation itself must set the start position, or the popup would flash in its final
  // place.
  EXPECT_FLOAT_EQ(RectOf(object).AnchoredPosition().y, -96);
  Frames::RunFor(0.35);
  EXPECT_FLOAT_EQ(RectOf(object).AnchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(animation.RootCanvasGroup->Alpha(), 1);
  EXPECT_EQ(completed, 1);

  // A fade-out kind moves nothing and still reports.
  animation.RootCanvasGroup->SetAlpha(0.5f);
  animation.animationType = UIPopupAnimation::AnimType::FadeOut;
  animation.DoAnimation();
  Frames::RunFor(0.35);
  // Half alpha is neither end of a fade, so a change in either direction would show here.
  EXPECT_FLOAT_EQ(animation.RootCanvasGroup->Alpha(), 0.5f);
  EXPECT_EQ(completed, 2);
}

TEST_F(BehavioursTest, ABarTakesItsFullToneOnlyWhileFull) {
  kit::Bar& bar = kit::Column(Part("Bars")).Bar(Tone::Energy);
  UIBarFill& fill = UIBarFill::On(bar, Tone::Energy, Tone::Go);
  // One frame passes so that the fractions below meet a bar that is already running; the next test
  // covers a fill that comes earlier.
  Frames::Step();
  // The fraction handed in, the value the bar should hold after clamping to 0..1, and the tone it
  // should wear. The steps share one bar, so 0.99 after 1.5 also proves that the full tone is
  // given back.
  struct Step {
    float fraction, shown;
    Tone tone;
  };
  // Below, exactly at and over the end, then back below, and a share of nothing.
  for (const Step& step :
       {Step{0.5f, 0.5f, Tone::Energy}, Step{1, 1, Tone::Go}, Step{1.5f, 1, Tone::Go}, Step{0.99f, 0.99f, Tone::Energy},
        Step{-1, 0, Tone::Energy}, Step{std::nanf(""), 1, Tone::Go}}) {
    // Not-a-number, as 0 divided by 0 gives, counts as full: the bar shows 1 and takes the full
    // tone. A negative share shows 0 instead.
    fill.SetBarFillPercent(step.fraction);
    EXPECT_FLOAT_EQ(bar.Value(), step.shown) << step.fraction;
    EXPECT_EQ(bar.GetTone(), step.tone) << step.fraction;
    EXPECT_EQ(fill.IsFull(), step.tone == Tone::Go) << step.fraction;
  }

  fill.SetBarFillAmount(3, 10);
  EXPECT_EQ(bar.Object().GetComponentInChildren<Label>()->Text(), "3 / 10");
  EXPECT_EQ(bar.GetTone(), Tone::Energy);
  // A total of zero has no meaningful share; it counts as full rather than empty.
  fill.SetBarFillAmount(5, 0);
  EXPECT_TRUE(fill.IsFull());
}

TEST_F(BehavioursTest, ABarFilledBeforeItsFirstFrameStaysFull) {
  kit::Bar& bar = kit::Column(Part("Bars")).Bar(Tone::Picks);
  UIBarFill::On(bar).SetBarFillPercent(1);
  // The first frame must not put the bar's own tone back over the full one set before it.
  Frames::Step();
  EXPECT_EQ(bar.GetTone(), UIBarFill::SharedFull);
}

TEST_F(BehavioursTest, AColourCycleNeedsTwoColoursAndCanRunBackwards) {
  GameObject& object = Part("Glow");
  auto& image = object.AddComponent<Image>();
  image.SetColor(Color(0.5f, 0.5f, 0.5f, 1));
  auto& cycle = object.AddComponent<UITweenColor>();
  cycle.playOnEnable = false;
  cycle.startAtIndexColor = false;
  cycle.targetGraphic = image;
  // A single colour leaves nothing to move towards, so Play must leave the grey as it was for all
  // three frames.
  cycle.colors = {Color(1, 0, 0, 1)};
  cycle.Play();
  Frames::Run(3);
  EXPECT_EQ(image.GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
  cycle.colors.push_back(Color(0, 0, 1, 1));
  // Backwards, the cycle begins at the end of the list: after one frame the image is blue, the
  // second colour, not red.
  cycle.reverse = true;
  cycle.Play();
  Frames::Step();
  EXPECT_EQ(image.GetColor(), Color(0, 0, 1, 1));
}

TEST_F(BehavioursTest, TheScreensShapePicksTheAdjustments) {
  // The screen, how often each adjustment should fire, and whether the insets should move. Height
  // over width is about 2.17 for the first case, 1.33 for the second and 1.78 for the third, which
  // is neither narrow nor tablet.
  struct Case {
    Vec2 screen;
    int narrow, tablet, shifted;
  };
  for (const Case& c : {Case{{1080, 2340}, 1, 0, 1}, Case{{1536, 2048}, 0, 1, 0}, Case{{1080, 1920}, 0, 0, 0}}) {
    Canvases::SetScreenSize(c.screen);
    GameObject& object = Part("Adjusted");
    auto& helper = object.AddComponent<UIAspectRatioAdjustHelper>();
    int narrow = 0, tablet = 0;
    helper.OnNarrowAdjust += Callback<>::Unowned([&] { ++narrow; });
    helper.OnTabletAdjust += Callback<>::Unowned([&] { ++tablet; });
    helper.CheckForAdjustment();
    EXPECT_EQ(narrow, c.narrow) << c.screen.x;
    EXPECT_EQ(tablet, c.tablet) << c.screen.x;

    // Taller than twice the width: the insets change.
    auto& config = object.AddComponent<UIConfigTransform>();
    config.RootTransform = RectOf(object);
    // Filling the parent sets both offsets to zero, the values expected where the threshold of 2
    // is not passed.
    RectOf(object).Fill();
    config.configData = {{.isAspectRatio = true,
                          .testGreaterThan = true,
                          .aspectRatioThreshold = 2,
                          .changeHorizOffsets = true,
                          .newHorizOffset = Vec2(12, 20)}};
    config.Apply();
    EXPECT_EQ(RectOf(object).OffsetMin().x, c.shifted ? 12 : 0) << c.screen.x;
    // The right inset is measured inwards from the right anchor, so 20 becomes -20, while the left
    // one stays +12.
    EXPECT_EQ(RectOf(object).OffsetMax().x, c.shifted ? -20 : 0) << c.screen.x;
  }
}

TEST_F(BehavioursTest, OnlyTheLastDelayedVisibilityChangeHappens) {
  GameObject& target = Part("Target");
  target.SetActive(false);
  auto& setActive = Part("Switcher").AddComponent<UISetActive>();
  setActive.target = target;
  setActive.delay = 1;
  int shown = 0, hidden = 0;
  setActive.withDelegate = true;
  setActive.onActivate += Callback<>::Unowned([&] { ++shown; });
  setActive.onDeactivate += Callback<>::Unowned([&] { ++hidden; });
  setActive.DelayActive();
  Frames::RunFor(0.5);
  setActive.DelayDisable();
  // The first request was due at 1 s and the second, made at 0.5 s, at 1.5 s. This runs to 1.6 s,
  // so a first request that had not been cancelled would have been counted.
  Frames::RunFor(1.1);
  EXPECT_EQ(shown, 0);
  // The target was hidden all along, so its state alone proves little; the counters tell which
  // request ran, and the hide reports even though it changes nothing visible.
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(target.ActiveSelf());
}

TEST_F(BehavioursTest, AColourResetBeforeAnyTintChangesNothingAndAfterOneRestoresTheColourFound) {
  GameObject& object = Part("Tinted");
  auto& image = object.AddComponent<Image>();
  image.SetColor(Color(0.2f, 0.2f, 0.2f, 1));
  auto& tint = object.AddComponent<UISetColor>();
  tint.target = image;
  tint.colorChange = Color(1, 0, 0, 1);
  int changes = 0;
  tint.onChange += Callback<>::Unowned([&] { ++changes; });
  tint.ResetColor();
  EXPECT_EQ(image.GetColor(), Color(0.2f, 0.2f, 0.2f, 1));
  EXPECT_EQ(changes, 0);
  tint.SetColor();
  EXPECT_EQ(image.GetColor(), Color(1, 0, 0, 1));
  // The second tint finds the image already red. Were that taken as the colour to restore, the
  // reset would leave the image red for good.
  tint.SetColor();
  tint.ResetColor();
  EXPECT_EQ(image.GetColor(), Color(0.2f, 0.2f, 0.2f, 1)) << "a themed graphic keeps its look, even tinted twice";
  EXPECT_EQ(changes, 1);
  tint.ResetColor();
  EXPECT_EQ(changes, 1) << "a second reset finds nothing to take back";
}

TEST_F(BehavioursTest, AListThatFitsItsViewIsNotScrolled) {
  GameObject& list = Part("List");
  // The view is 400 high and the content 200, so there is nothing to scroll, though the row lies
  // 150 below the content's top.
  RectOf(list).Place(Vec2(0.5f), Vec2(300, 400));
  auto& scroll = list.AddComponent<ScrollView>();
  GameObject& content = GameObject::Create("Content", &list);
  RectOf(content).Place(Vec2(0.5f, 1), Vec2(300, 200));
  scroll.SetContent(&RectOf(content));
  GameObject& child = GameObject::Create("Row", &content);
  RectOf(child).Place(Vec2(0.5f, 1), Vec2(300, 50), Vec2(0, -150));
  auto& tween = list.AddComponent<ScrollViewTween>();
  tween.scrollRect = scroll;
  Canvases::UpdateLayout();
  const Vec2 before = RectOf(content).AnchoredPosition();
  tween.ScrollToScrollviewChild(RectOf(child));
  Frames::RunFor(0.6);
  EXPECT_EQ(RectOf(content).AnchoredPosition(), before);

  // At 1000 high the content overhangs the view by 600, so the row can be brought to the top by
  // moving the content up 150. The snap does it without a frame.
  RectOf(content).SetSizeDelta(Vec2(300, 1000));
  tween.SnapToScrollviewChild(RectOf(child));
  EXPECT_FLOAT_EQ(RectOf(content).AnchoredPosition().y, 150);
}

TEST_F(BehavioursTest, ACountingLabelEndsOnItsLastNumber) {
  auto& label = Part("Count").AddComponent<Label>();
  // Counts from 0 to 7 in half a second; 10 is the fixed total after the slash, not the number
  // counted to.
  TextTweenExtensions::DOCount(label, 0, 7, 10, 0.5, TextTweenExtensions::CountModeFormatter::StartValueOutOfEndValue);
  Frames::RunFor(0.6);
  EXPECT_EQ(label.Text(), "7 / 10");
}

TEST_F(BehavioursTest, ACentredScalerKeepsTheSizeItsAnchorsGaveButSitsInTheMiddle) {
  GameObject& panel = Part("Panel");
  RectOf(panel).Fill();
  GameObject& object = GameObject::Create("Menu", &panel);
  object.AddComponent<RectTransform>();
  auto& scaler = object.AddComponent<UILandscapeScaler>();
  scaler.own.landscapeMinAnchor = Vec2(0, 0);
  scaler.own.landscapeMaxAnchor = Vec2(0.4f, 1);
  scaler.own.shouldCenterScreen = true;
  Canvases::SetScreenSize({1280, 720});
  Canvases::UpdateLayout();
  Frames::Step();
  EXPECT_EQ(RectOf(object).AnchorMin(), Vec2(0.5f));
  // The anchors spanned 0.4 of 1280, which is 512, and the full height of 720. Once both anchors
  // sit at the middle they no longer give a size, so the scaler has to carry it over.
  EXPECT_NEAR(RectOf(object).Size().x, 512, 0.5f);
  EXPECT_NEAR(RectOf(object).Size().y, 720, 0.5f);
  EXPECT_EQ(RectOf(object).AnchoredPosition(), Vec2(0));

  // Shown only in the orientations it is meant for.
  scaler.own.activePortrait = false;
  Canvases::SetScreenSize({540, 960});
  scaler.Apply();
  EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(BehavioursTest, ALayoutConfigSetsOnlyItsSwitchedSizes) {
  auto& element = Part("Row").AddComponent<LayoutElement>();
  element.SetPreferredWidth(100);
  element.SetPreferredHeight(40);
  auto& config = element.Object().AddComponent<UISetLayoutElementConfig>();
  config.target = element;
  config.layoutConfigs = {
      {.layoutID = 1, .prefHeight = true, .preferredHeightFloat = 80},
      {.layoutID = 2, .prefWidth = true, .preferredWidthFloat = 10, .withTween = true, .tweenDuration = 0.2f}};
  // No entry has this ID, so nothing may change; the width of 100 checked below also covers this
  // call.
  config.SetLayoutConfig(7);
  config.SetLayoutConfig(1);
  EXPECT_EQ(element.PreferredHeight(), 80);
  EXPECT_EQ(element.PreferredWidth(), 100);
  config.SetLayoutConfig(2);
  // The tweened change has not moved yet, as no frame has run; 0.3 s then outlasts its 0.2 s.
  EXPECT_EQ(element.PreferredWidth(), 100);
  Frames::RunFor(0.3);
  EXPECT_FLOAT_EQ(element.PreferredWidth(), 10);
}

}  // namespace

namespace {

TEST_F(BehavioursTest, ASwipeBlockLastsUntilTheLastFingerOnTheDragLiftsAndForgivesALostEnd) {
  Image& track = CanvasFixture::Box(canvas->Object(), "Slider", {20, 400}, {500, 60});
  auto& slider = track.Object().AddComponent<Slider>();
  auto& blocker = track.Object().AddComponent<MenuSwipeBlocker>();
  // Input moves on before the frame steps, so the frame sees the finger changes made just before
  // it.
  const auto frame = [] {
    Input::NextFrame();
    Frames::Step();
  };
  // Both points lie on the track, which spans 20 to 520 across and 400 to 460 in height.
  const Vec2 first = CanvasFixture::Window({100, 430}), second = CanvasFixture::Window({300, 430});
  Input::PressFinger(1, first);
  Input::PressFinger(2, second);
  frame();
  EXPECT_TRUE(blocker.IsBlocking()) << "from the moment a drag may start";
  // Two fingers on one track still make one block: the count goes by blocker, not by finger.
  EXPECT_EQ(mainGUI::MenuSwipeBlockCount(), 1);
  Input::MoveFinger(1, first + Vec2(80, 0));
  Input::MoveFinger(2, second + Vec2(80, 0));
  frame();
  Input::ReleaseFinger(1, first + Vec2(80, 0));
  frame();
  EXPECT_TRUE(blocker.IsBlocking()) << "a second finger still drags";
  Input::ReleaseFinger(2, second + Vec2(80, 0));
  frame();
  EXPECT_FALSE(blocker.IsBlocking()) << "released in the frame the last finger lifted";
  EXPECT_EQ(mainGUI::MenuSwipeBlockCount(), 0);
  EXPECT_GT(slider.Value(), 0) << "the slider itself still hears the drag";

  Input::PressFinger(3, first);
  frame();
  // Forgetting the pointers first means the drag's end is never delivered; the blocker must notice
  // for itself that no finger is down, or menu swipes would stay blocked.
  Pointers::Reset();
  Input::ReleaseAll();
  frame();
  EXPECT_FALSE(blocker.IsBlocking()) << "a drag whose end was lost ends with the last finger";
  EXPECT_EQ(mainGUI::MenuSwipeBlockCount(), 0);
}

TEST_F(BehavioursTest, TheWallsOverlaysStepAsideWhileAFightHoldsTheWallAndComeBackAsTheirOwnersLeftThem) {
  GameObject& panel = Part("BlockSync");
  panel.AddComponent<Image>();
  GameObject& buy = GameObject::Create("Buy", &panel);
  buy.AddComponent<RectTransform>();
  UIWallOverlay::AddTo(panel);
  GameObject& crack = GameObject::Create("Crack");
  auto& sprite = crack.AddComponent<SpriteRenderer>();
  UIWallOverlay::AddTo(crack);
  // The rare block's glitter: particles under an object that its owner switches on only for a rare block.
  GameObject& glitter = GameObject::Create("Glitter");
  auto& motes = GameObject::Create("Motes", &glitter).AddComponent<ParticleEmitter>();
  UIWallOverlay::AddTo(glitter);
  // Switched off after the overlay is added, so the fight begins while this object is inactive and
  // its overlay must catch up when it appears.
  glitter.SetActive(false);
  const auto seen = [&panel] { return CanvasGroup::Over(panel); };
  Frames::Step();
  EXPECT_EQ(seen().alpha, 1);
  EXPECT_TRUE(sprite.Enabled());

  mainGUI::ToggleGUIState(mainGUI::GUIState::BossEvent, true);
  Frames::Step();
  EXPECT_EQ(seen().alpha, 0);
  EXPECT_FALSE(seen().blocksRaycasts) << "a tap meant for the arena goes through";
  // The button has no overlay of its own; it is held off through its parent panel.
  EXPECT_FALSE(CanvasGroup::Over(buy).interactable);
  EXPECT_FALSE(sprite.Enabled());
  sprite.SetEnabled(true);  // the wall shows a crack as the fight goes on
  glitter.SetActive(true);  // and a rare block comes up behind the arena
  Frames::Step();
  // The owner's switch is overruled by the next frame, not refused, so the sprite can come back
  // once the fight ends.
  EXPECT_FALSE(sprite.Enabled()) << "still covered";
  EXPECT_FALSE(motes.Enabled()) << "nothing of the wall's glitter over the arena";

  mainGUI::ToggleGUIState(mainGUI::GUIState::BossEvent, false);
  Frames::Step();
  EXPECT_EQ(seen().alpha, 1);
  EXPECT_TRUE(seen().interactable);
  EXPECT_TRUE(sprite.Enabled()) << "what the wall asked for meanwhile";
  // The particles were inactive when the fight began, so this checks that they take the owner's
  // later wish, not their state at the start.
  EXPECT_TRUE(motes.Enabled());
}

}  // namespace
