/*
 * Checks how a balance of picks turns into text, and how the counter on screen shows it. The text
 * cases call the formatting functions directly, while the look tests build a bare counter with two
 * labels, change the shared GameData or the static pulse flags, then step frames, since the
 * counter reads both as frames run. The last test takes the counter from a running game's HUD and
 * turns the screen. Flags and game data are shared state, so a change shows on the labels only
 * after a frame has passed.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "game/GameData.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/MainGame.h"
#include "ui/hud/UIHUDController.h"
#include "ui/hud/UIPickCount.h"

namespace {

TEST(UIPickCountTest, WritesTheWholeBalanceCutWithGroupedDigitsUntilItNeedsASuffix) {
  // The cut comes before the choice of word, so 1.2 becomes 1 and reads "1 pick", and -0.4 becomes
  // 0 without a minus sign. The suffix starts at 1e15, which is 1,000,000,000,000 thousands.
  const std::pair<double, const char*> cases[] = {
      {0, "0 picks"},
      {1, "1 pick"},
      {1.2, "1 pick"},
      // Cut, never rounded up: 2.5 picks cannot pay a price of 3.
      {2.5, "2 picks"},
      {2.9999, "2 picks"},
      {-0.4, "0 picks"},
      {999, "999 picks"},
      {1234567.8, "1,234,567 picks"},
      {-1500, "-1,500 picks"},
      {999'999'999'999'999, "999,999,999,999,999 picks"},
      {1e15, "1,000,000,000,000 K picks"},
  };
  for (const auto& [picks, text] : cases) EXPECT_EQ(UIPickCount::CreatePicksString(picks), text) << picks;
  EXPECT_EQ(UIPickCount::CreatePicksString(std::numeric_limits<double>::infinity()), "Infinity picks");
  // The short form is a price: rounded up, as every price reads.
  EXPECT_EQ(UIPickCount::CreateShortPicksString(1200), "1,200 picks");
  // 560,970 is 560.97 thousands, which goes up to 561.0 at one decimal; the zero is kept.
  EXPECT_EQ(UIPickCount::CreateShortPicksString(560'970), "561.0 K picks");
  EXPECT_EQ(UIPickCount::CreateShortPicksString(std::nan("")), "NaN picks");
}

class UIPickCountLookTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    GameObject& canvas = CanvasFixture::MakeCanvas().Object();
    GameObject& root = GameObject::Create("Counter", &canvas);
    counter = &root.AddComponent<UIPickCount>();
    picks = &MakeLabel(root, "Picks", Vec2(300, 40));
    pps = &MakeLabel(root, "PPS", Vec2(200, 20));
    counter->picksText = *picks;
    counter->ppsText = *pps;
    counter->ppsNormalColor = Color(0.5f, 0.5f, 0.5f, 1);
    counter->ppsBigColor = Color(0, 0, 1, 1);
    counter->picksNormalColor = Color(1, 1, 0, 1);
    counter->picksSpendColor = Color(1, 0, 0, 1);
    counter->picksGainColor = Color(0, 1, 0, 1);
    GameData::Instance()->SetCurrentPicks(1234567.8);
    GameData::Instance()->picksPStext = "3.42K pps";
    // Lets the counter fill its labels first: the first look test reads them without stepping a
    // frame of its own.
    Frames::Run(3);
  }
  void TearDown() override {
    // These flags are static and outlive the counter, so one left on would carry its look into the
    // next test.
    UIPickCount::PPSMulitplierEnabled = UIPickCount::PPSRedPulse = false;
    UIPickCount::PPSTextPulse = UIPickCount::PPSGreenPulse = false;
  }

  static Label& MakeLabel(GameObject& parent, const std::string& name, Vec2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    RectOf(object).SetSizeDelta(size);
    return object.AddComponent<Label>();
  }
  Vec2 Size(Label* label) const { return RectOf(label->Object()).SizeDelta(); }

  // As a member it exists before SetUp and lasts until after TearDown.
  TemporaryDataDirectory folder;
  UIPickCount* counter = nullptr;
  Label* picks = nullptr;
  Label* pps = nullptr;
};

TEST_F(UIPickCountLookTest, ShowsTheGameBalanceAndPPSEveryFrame) {
  EXPECT_EQ(picks->Text(), "1,234,567 picks");
  EXPECT_EQ(pps->Text(), "3.42K pps");
  GameData::Instance()->SetCurrentPicks(42);
  Frames::Step();
  EXPECT_EQ(picks->Text(), "42 picks");
}

TEST_F(UIPickCountLookTest, ALookKeepsWhatItDoesNotNameUntilNormalComes) {
  UIPickCount::PPSMulitplierEnabled = true;
  // With both flags on, the highlight wins; the red pulse shows only once the multiplier is off.
  UIPickCount::PPSRedPulse = true;
  Frames::Step();
  EXPECT_EQ(counter->State(), UIPickCount::PPSState::Highlight);
  EXPECT_EQ(Size(pps), Vec2(200, 26));
  EXPECT_EQ(pps->Style().color, Color(0, 0, 1, 1));

  UIPickCount::PPSMulitplierEnabled = false;
  Frames::Step();
  EXPECT_EQ(counter->State(), UIPickCount::PPSState::Subtract);
  EXPECT_EQ(picks->Style().color, Color(1, 0, 0, 1));
  EXPECT_EQ(Size(picks), Vec2(300, 56));
  // The PPS line stays big until the normal look returns.
  EXPECT_EQ(Size(pps), Vec2(200, 26));

  UIPickCount::PPSRedPulse = false;
  Frames::Step();
  EXPECT_EQ(counter->State(), UIPickCount::PPSState::Normal);
  EXPECT_EQ(Size(pps), Vec2(200, 20));
  EXPECT_EQ(Size(picks), Vec2(300, 40));
  EXPECT_EQ(picks->Style().color, Color(1, 1, 0, 1));
  EXPECT_EQ(pps->Style().color, Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(UIPickCountLookTest, ARewardCountsUpOnTheCounterWhileTapsAndIncomeShowAtOnce) {
  GameData& game = *GameData::Instance();
  game.picksPS = 10;
  game.SetCurrentPicks(1000);
  Frames::Step();
  ASSERT_EQ(picks->Text(), "1,000 picks");
  game.SetCurrentPicks(1012);
  Frames::Step();
  EXPECT_EQ(picks->Text(), "1,012 picks") << "a tap's worth";

  // A jump of 100,000 is 10,000 seconds of income at 10 a second, against 12 for the tap above.
  game.SetCurrentPicks(101012);
  Frames::Step();
  EXPECT_NE(picks->Text(), "101,012 picks") << "a reward does not jump";
  // Together with the check above, this demands a value on the way: neither the old balance nor
  // the new one.
  EXPECT_NE(picks->Text(), "1,012 picks");
  Frames::RunFor(1);
  EXPECT_EQ(picks->Text(), "101,012 picks");
}

}  // namespace

namespace {

// Sideways the counter stands over the picks per second between the header's buttons: a balance of ten digits, or
// of twenty, never runs over its neighbours there, and shows as it did once the phone turns back.
TEST(UIPickCountInTheHeader, ALongBalanceFitsItsRoomSidewaysAndUpright) {
  MainGame game;
  GameData::Instance()->picksPStext = "24,693.83 pps";
  Label& picks = *UIHUDController::Instance->Object().GetComponent<UIPickCount>()->picksText;
  const auto shown = [&](Vec2 screen) {
    Canvases::SetScreenSize(screen);
    Frames::RunFor(2);
    EXPECT_FALSE(picks.Laid().overflowed) << picks.Text() << " at " << screen.x;
    return picks.Text();
  };
  for (const double balance : {4'717'518'301.0, 4'717'518'301'000'000'000.0}) {
    GameData::Instance()->SetCurrentPicks(balance);
    const std::string upright = shown({540, 960});
    // The sideways text may differ from the upright one, so only its fit is checked here.
    shown({960, 540});
    EXPECT_EQ(shown({540, 960}), upright);
  }
}

}  // namespace
