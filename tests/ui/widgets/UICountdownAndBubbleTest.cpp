/*
 * Checks the two time formatters, the countdown label and the info bubbles. Both fixtures switch
 * to the virtual clock before they make any object, and the tests then move time on with
 * Frames::RunFor. What the widgets did in that time is read back from the label text, a completion
 * counter or the bubble's alpha. Runs that must see a tick last 0.05 s longer than the whole
 * seconds they count, so the result does not hang on the last frame.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Label.h"
#include "engine/core/Clock.h"
#include "tests/support/Frames.h"
#include "ui/GUIUtil.h"
#include "ui/widgets/UIInfoBubble.h"
#include "ui/widgets/UITextCountdownHelper.h"

namespace {

using QuorvelNew::UIUtility::SecondsToClockString;
using QuorvelNew::UIUtility::SecondsToTimeCharString;

class CountdownTest : public testing::Test {
 protected:
  void SetUp() override { Frames::UseVirtualClock(); }

  // The label sits on the same object as the countdown and is wired up by hand, so it is there
  // before SetTimeRemaining first writes to it.
  static UITextCountdownHelper& MakeCountdown(const std::string& name) {
    GameObject& object = GameObject::Create(name);
    auto& countdown = object.AddComponent<UITextCountdownHelper>();
    countdown.TimerTextComponent = object.AddComponent<Label>();
    return countdown;
  }
};

TEST(TimeTexts, ClockAndLetterFormsOfASpan) {
  EXPECT_EQ(SecondsToClockString(0, false), "");
  EXPECT_EQ(SecondsToClockString(5, false), "5");
  EXPECT_EQ(SecondsToClockString(65, false), "1:05");
  EXPECT_EQ(SecondsToClockString(3605, false), "1:00:05");
  // 245 seconds are 4 minutes and 5 seconds; days are set off by a dot, and hours stay unpadded.
  EXPECT_EQ(SecondsToClockString(86400 * 2 + 3 * 3600 + 245, false), "2.3:04:05");
  EXPECT_EQ(SecondsToClockString(86400, true), "1 . 0 : 00 : 00");
  EXPECT_EQ(SecondsToTimeCharString(3725, false, false, false), "1h 2m 5s");
  // The last flag drops the seconds once a larger unit is written, and leaves the trailing space;
  // 45 seconds alone still give "45s" below.
  EXPECT_EQ(SecondsToTimeCharString(3725, false, false, true), "1h 2m ");
  EXPECT_EQ(SecondsToTimeCharString(3600, true, false, false), "1H 0M ");
  EXPECT_EQ(SecondsToTimeCharString(45, false, false, true), "45s");
  EXPECT_EQ(SecondsToTimeCharString(90061, false, true, false), "1days 1hr 1min 1sec");
  // The tags wrap the unit letter and the space after it, not the number.
  EXPECT_EQ(SecondsToTimeCharString(61, false, false, false, "<b>", "</b>"), "1<b>m </b>1<b>s</b>");
  EXPECT_EQ(SecondsToTimeCharString(-5, false, false, false), "");
}

TEST_F(CountdownTest, CountsDownOnceASecondAndKeepsReportingTheGoal) {
  auto& countdown = MakeCountdown("Offer");
  int completions = 0;
  countdown.OnTimerComplete += Callback<>::Unowned([&] { ++completions; });
  countdown.SetTimeRemaining(std::nullopt);
  EXPECT_EQ(countdown.TimerTextComponent->Text(), "");
  countdown.SetTimeRemaining(90);
  EXPECT_EQ(countdown.TimerTextComponent->Text(), "1:30");
  Frames::RunFor(1.05);
  EXPECT_EQ(countdown.TimerTextComponent->Text(), "1:29");
  // Together with the run before, 91.05 s pass, which is beyond the 90 s set.
  Frames::RunFor(90);
  EXPECT_EQ(countdown.TimerTextComponent->Text(), "");
  // Completion is reported again each second past the goal, so the count so far is kept and only
  // the two further reports are checked.
  const int atGoal = completions;
  EXPECT_GE(atGoal, 1);
  Frames::RunFor(2.05);
  EXPECT_EQ(completions, atGoal + 2);
}

TEST_F(CountdownTest, DestroyingOneLabelLeavesTheOthersCounting) {
  auto& first = MakeCountdown("First");
  auto& second = MakeCountdown("Second");
  first.SetTimeRemaining(100);
  second.SetTimeRemaining(100);
  Destroy(first.Object());
  // Three ticks take 100 down to 97 seconds, which reads 1:37.
  Frames::RunFor(3.05);
  EXPECT_EQ(second.TimerTextComponent->Text(), "1:37");
}

class BubbleTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    controller = &GameObject::Create("Screen").AddComponent<UIInfoBubbleController>();
    // The loop variable is a reference to the pointer, so assigning it fills the array.
    for (UIInfoBubble*& bubble : bubbles) {
      GameObject& object = GameObject::Create("Bubble", &controller->Object());
      bubble = &object.AddComponent<UIInfoBubble>();
      bubble->rootCG = object.AddComponent<CanvasGroup>();
      bubble->rootCG->SetAlpha(0);
    }
  }

  UIInfoBubbleController* controller = nullptr;
  UIInfoBubble* bubbles[2] = {};
};

TEST_F(BubbleTest, ASecondTapClosesAShownBubbleButRestartsAFadingOne) {
  UIInfoBubble& bubble = *bubbles[0];
  controller->ToggleBubble(bubble);
  Frames::RunFor(0.15);
  // Still fading in: the tap shows it again, and its hold starts over.
  controller->ToggleBubble(bubble);
  Frames::RunFor(1.9);
  EXPECT_EQ(bubble.Alpha(), 1);
  // By now 2.9 s have passed since the second tap, and the hold is over.
  Frames::RunFor(1);
  EXPECT_LT(bubble.Alpha(), 1);
  controller->ToggleBubble(bubble);
  Frames::RunFor(0.4);
  EXPECT_EQ(bubble.Alpha(), 1);
  // This tap meets a fully shown bubble, so it closes it, and 0.15 s are enough for it to be gone.
  controller->ToggleBubble(bubble);
  Frames::RunFor(0.15);
  EXPECT_EQ(bubble.Alpha(), 0);
}

TEST_F(BubbleTest, ANewBubbleSendsTheShownOneAway) {
  controller->ToggleBubble(*bubbles[0]);
  Frames::RunFor(0.5);
  controller->ToggleBubble(*bubbles[1]);
  Frames::RunFor(0.15);
  EXPECT_EQ(bubbles[0]->Alpha(), 0);
  EXPECT_GT(bubbles[1]->Alpha(), 0);
  EXPECT_EQ(controller->CurrentBubble.Get(), bubbles[1]);
}

}  // namespace
