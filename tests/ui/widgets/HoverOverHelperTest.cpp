/*
 * Rests, drags and lifts simulated fingers on one icon cell and checks when its name card shows,
 * then where the card lies. The virtual clock makes the holding times exact, and each finger event
 * is followed by a Frame before the card is looked at.
 */
#include <gtest/gtest.h>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Frames.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/widgets/HoverOverHelper.h"

namespace {

/// A block cell that names itself while a finger rests on it.
class HoverOverHelperTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    Canvases::SetScreenSize({540, 960});
    Input::Resize({540, 960});
    cell = &kit::Column(canvas).IconCell("blocks/dirt");
    cell->Object().AddComponent<HoverOverHelper>().TermID = "BLOCKS/dirt";
    Frames::Run(2);
    const auto corners = RectOf(cell->Object()).WorldCorners();
    // World corners measure y upwards and Input measures it downwards, so the middle is flipped: a
    // cell centred at 900 on the 960 high screen is pressed at 60.
    centre = {(corners[0].x + corners[2].x) / 2, 960 - (corners[0].y + corners[2].y) / 2};
  }

  static void Frame() {
    Input::NextFrame();
    Frames::Step();
  }
  // A card that was never made counts as not shown, just like an inactive one.
  bool TipShown() {
    GameObject* tip = HoverOverHelper::TipOf(cell->Object());
    return tip && tip->ActiveSelf();
  }

  GameObject& canvas = kit::MakeCanvas("Screen");
  kit::IconCell* cell = nullptr;
  Vec2 centre{0};
};

TEST_F(HoverOverHelperTest, AFingerRestingOnTheCellShowsItsNameUntilItLifts) {
  Input::PressFinger(1, centre);
  Frame();
  Frames::RunFor(0.2);
  EXPECT_FALSE(TipShown()) << "a quick tap names nothing";
  // Brings the hold to about half a second, so the delay lies between 0.2 and 0.5.
  Frames::RunFor(0.3);
  ASSERT_TRUE(TipShown());
  EXPECT_EQ(HoverOverHelper::TipOf(cell->Object())->GetComponentInChildren<Label>()->Text(), "BLOCKS/dirt");
  Input::ReleaseFinger(1, centre);
  Frame();
  EXPECT_FALSE(TipShown());
}

TEST_F(HoverOverHelperTest, ADragOrAPressElsewhereShowsNothing) {
  Input::PressFinger(1, centre);
  Frame();
  Input::MoveFinger(1, centre + Vec2(0, 40));
  Frame();
  Frames::RunFor(0.6);
  EXPECT_FALSE(TipShown()) << "the list scrolls instead";
  Input::ReleaseFinger(1, centre + Vec2(0, 40));
  Frame();

  // A new finger well below the cell, held longer than the delay.
  Input::PressFinger(2, centre + Vec2(0, 400));
  Frame();
  Frames::RunFor(0.6);
  EXPECT_FALSE(TipShown());
}

TEST_F(HoverOverHelperTest, TheCardNamesOneWordALineAndStaysOnTheScreenNearEitherEdge) {
  Input::PressFinger(1, centre);
  Frame();
  Frames::RunFor(0.5);
  GameObject* tip = HoverOverHelper::TipOf(cell->Object());
  ASSERT_NE(tip, nullptr);
  auto* card = tip->GetComponent<HoverOver>();
  ASSERT_NE(card, nullptr);
  // Four units from either side of the 540 wide screen, where a card centred on the finger would
  // stick out.
  for (const float x : {4.0f, 536.0f}) {
    card->SetText("Iron ore", {x, 500});
    EXPECT_EQ(card->textMesh->Text(), "Iron\nore");
    const auto corners = RectOf(*tip->Find("Card")).WorldCorners();
    EXPECT_GE(corners[0].x, 0) << x;
    EXPECT_LE(corners[2].x, 540) << x;
  }
}

}  // namespace
