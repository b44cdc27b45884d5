/*
 * Checks how the popup controller hands the screen from one view to the next: waiting in turn,
 * dropping a copy, replacing by force and clearing by type. The views are shared pointers, so a
 * test can go on reading a view that the controller has already let go. The number of sources
 * holding taps off the canvases shows whether a flyby is still flying, even when it is no longer
 * the current view.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/canvas/CanvasSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Frames.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/FlybyPopup.h"
#include "ui/legacy/LegacyGUI.h"
#include "ui/legacy/PopupViewController.h"
#include "ui/legacy/mainGUI.h"

namespace {

/// A view that may be up only once at a time, and counts its clean-ups.
class NoticeView : public PopupView {
 public:
  int cleanups = 0;
  void Cleanup() override { ++cleanups; }
};

class PopupViewControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    Canvases::SetScreenSize({540, 960});
    UIScreenManager::Instance();
    LegacyGUI::RegisterTemplates();
    LegacyGUI::Build();
    Frames::Step();
  }

  static PopupViewController& Popups() { return *ResourceManager::PopupViewController; }
  static bool TapsHeld() {
    const auto& held = UIScreenManager::Instance()->ClickBlockSourceCount();
    // Counts every source that blocks clicks, so false means that no view is holding on to the
    // taps any more.
    return held > 0;
  }
};

TEST_F(PopupViewControllerTest, FlybysShowOneAtATimeInTurnAndHoldTapsOffWhileTheyFly) {
  auto first = std::make_shared<FlybyPopup>("First", "One", 1.0f);
  auto second = std::make_shared<FlybyPopup>("Second", "Two", 1.0f);
  Popups().ShowPopup(first);
  Popups().ShowPopup(second);
  EXPECT_EQ(Popups().CurrentView(), first.get());
  EXPECT_EQ(Popups().QueuedCount(), 1u) << "a flyby may wait behind another";
  Frames::Step();
  EXPECT_TRUE(TapsHeld());
  EXPECT_TRUE(mainGUI::GetGUIState(mainGUI::GUIState::PopupViews));

  // A quarter of a second for the background, then in, the drift for the duration, and out: 0.25 + 1 + 0.5 s.
  Frames::RunFor(1.8);
  EXPECT_EQ(Popups().CurrentView(), second.get()) << "the second comes up once the first has gone";
  EXPECT_EQ(Popups().QueuedCount(), 0u);
  const float x = second->titleRect.rect.x;
  EXPECT_GT(x, 540) << "it starts off screen to the right";
  // Roughly 0.75 s into the second flight the title has come in and drifts near the left edge,
  // below 54. Another 1.2 s takes it past its own 1.75 s.
  Frames::RunFor(0.7);
  EXPECT_LT(second->titleRect.rect.x, 0.1f * 540) << "it flies in";
  Frames::RunFor(1.2);
  EXPECT_FALSE(Popups().PopupActive());
  EXPECT_FALSE(TapsHeld()) << "the taps are let go";
  EXPECT_FALSE(mainGUI::GetGUIState(mainGUI::GUIState::PopupViews));
}

TEST_F(PopupViewControllerTest, ASecondViewOfAKindIsDroppedAndAForcedOneReplacesTheCurrentAtOnce) {
  auto notice = std::make_shared<NoticeView>();
  Popups().ShowPopup(notice);
  Popups().ShowPopup(std::make_shared<NoticeView>());
  EXPECT_EQ(Popups().QueuedCount(), 0u) << "the copy is dropped while one is up";
  // The queue is empty, yet the type is found: the view now showing counts as well.
  EXPECT_TRUE(Popups().QueueContainsType(typeid(NoticeView)));

  auto flyby = std::make_shared<FlybyPopup>("Forced", "Now", 1.0f);
  // The true makes the view skip the queue. The notice is still held by the test, so its count can
  // be read after it has been replaced.
  Popups().ShowPopup(flyby, true);
  EXPECT_EQ(notice->cleanups, 1) << "the replaced view is cleaned up at once";
  EXPECT_EQ(Popups().CurrentView(), flyby.get());
  Frames::Step();

  Popups().ShowPopup(std::make_shared<NoticeView>(), true);
  // Gives up the test's own pointer, so that the flyby must be kept alive elsewhere to finish its
  // flight and release the taps.
  flyby.reset();
  EXPECT_TRUE(TapsHeld()) << "the replaced flyby is still flying";
  Frames::RunFor(2);
  // The notice is the current view at this point and holds no taps itself, so the block seen
  // before came from the flyby alone.
  EXPECT_FALSE(TapsHeld()) << "and lets go of the taps when it is done";

  // The flyby's flight is over and the notice has no end of its own, so clearing the flyby's type
  // must find nothing to take away.
  Popups().ClearPopupType(typeid(FlybyPopup));
  Frames::Step();
  EXPECT_TRUE(Popups().PopupActive()) << "clearing another type leaves the view up";
  Popups().ClearPopupType(typeid(NoticeView));
  Frames::Step();
  EXPECT_FALSE(Popups().PopupActive());
}

}  // namespace
