/*
 * Raises pick events on the game data and watches the labels that TapNumbers pops up for them. The
 * fixture steps one frame after adding the component, so that it is listening before the first
 * event. Labels are created in the event call itself and removed as time runs.
 */
#include "presentation/labels/TapNumbers.h"

#include <gtest/gtest.h>

#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "tests/support/Frames.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

class TapNumbersTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    game = GameData::Instance();
    numbers = kit::MakeCanvas("TapNumbers").AddComponent<TapNumbers>();
    Frames::Step();
  }

  // Expects rather than asserts, since a gtest assertion cannot leave a function that returns a
  // value; with no label, at() throws.
  const Label& OnlyLabel() const {
    const auto labels = numbers->Object().GetComponentsInChildren<Label>();
    EXPECT_EQ(labels.size(), 1u);
    return *labels.at(0);
  }

  Ref<GameData> game;
  Ref<TapNumbers> numbers;
};

TEST_F(TapNumbersTest, EveryHitPopsItsLabelOnTheSameFrameAndItFadesAwayAfterItsTime) {
  game->TouchPickEvent(3, "3", false, 1);
  EXPECT_EQ(numbers->Showing(), 1) << "the number shows on the frame of the tap";
  EXPECT_EQ(OnlyLabel().Text(), "+3") << "the picks read as a gain";
  game->SwingPickEvent(30, "+30", false, 1);
  EXPECT_EQ(numbers->Showing(), 2) << "a swing pops its number too";

  // Just past the middle of a label's life, when fading has begun but both labels still exist.
  Frames::RunFor(TapNumbers::Seconds / 2 + 0.1);
  for (const Label* label : numbers->Object().GetComponentsInChildren<Label>()) {
    EXPECT_LT(label->GetColor().a, 1) << "the second half fades";
  }
  Frames::RunFor(TapNumbers::Seconds);
  EXPECT_EQ(numbers->Showing(), 0);
  EXPECT_TRUE(numbers->Object().Children().empty()) << "spent numbers are destroyed, not hidden";
}

TEST_F(TapNumbersTest, ACriticalPopsLargerInTheWarningColourAndAHitWithoutLabelPopsNothing) {
  game->TouchPickEvent(0, "", false, 1);
  EXPECT_EQ(numbers->Showing(), 0);

  game->TouchPickEvent(9, "+9", true, 1);
  const Label& label = OnlyLabel();
  EXPECT_EQ(label.Style().color, Theme::Of(Tone::Warning));
  Frames::RunFor(0.2);
  // The pop scales the label's parent, so the size is read there.
  EXPECT_GT(label.Object().Parent()->GetTransform().LocalScale().x, 1.2f);
}

}  // namespace
