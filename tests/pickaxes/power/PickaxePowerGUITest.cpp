/*
 * Checks what the player sees of the power meter: the charge bar, the icon that fills during the
 * cooldown, the bubble with the time left, and the room kept beside a neighbouring tab. The first
 * test takes the fill curve alone, as a plain function. The others launch the whole game, change
 * the power controller's state directly, and let frames run before they read the display. Because
 * the game's own ticks go on in those frames, values that drain are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "foundation/ResourceManager.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/power/PickaxePowerGUI.h"
#include "tests/support/MainGame.h"

namespace {

namespace Power = PickaxePowerController;

TEST(PowerMeterDisplay, TheCooldownFillRisesQuicklyAtBothEndsWithoutAJump) {
  struct Case {
    float elapsed, fill;
  };
  // The points fit three straight pieces. Up to 0.05 the fill climbs four times as fast as time,
  // up to 0.95 it goes from 0.2 to 0.9, and the last 0.05 runs at twice the pace. With 1/600 left
  // that gives 1 - 2/600, about 0.997.
  for (const Case& c : {Case{0, 0}, Case{0.05f, 0.2f}, Case{0.5f, 0.55f}, Case{0.95f, 0.9f}, Case{1, 1}}) {
    EXPECT_NEAR(PickaxePowerGUI::CooldownFill(c.elapsed), c.fill, 1e-5f) << c.elapsed;
  }
  // One second left of ten minutes.
  EXPECT_NEAR(PickaxePowerGUI::CooldownFill(1 - 1.0f / 600), 0.997f, 1e-3f);
  // Compares the fill just either side of the two bends. Even the steepest piece moves less than
  // 0.001 over this gap, so a difference near 0.01 would mean the pieces do not meet.
  for (float t : {0.05f, 0.95f}) {
    EXPECT_NEAR(PickaxePowerGUI::CooldownFill(t - 1e-4f), PickaxePowerGUI::CooldownFill(t + 1e-4f), 1e-2f) << t;
  }
}

/// The launched game's meter on its HUD.
class PowerMeterDisplayTest : public testing::Test {
 protected:
  PickaxePowerGUI& Meter() { return *PickaxePowerGUI::Instance(); }
  static void Break(int count) {
    for (int i = 0; i < count; ++i) BlockLevelManager::Instance()->BlockInteractiveChange();
  }
  MainGame game;
};

TEST_F(PowerMeterDisplayTest, TheBarShowsTheMeterThenThePowerThenEmptiesForTheCooldown) {
  ASSERT_NE(PickaxePowerGUI::Instance(), nullptr);
  Break(5);
  // The charge is read rather than assumed, since the drain below is measured against it.
  const float shown = Meter().ChargeValue();
  EXPECT_GT(shown, 0.1f);
  EXPECT_EQ(shown, Power::PercentCompleteThreshold);
  Frames::RunFor(10);
  EXPECT_NEAR(Meter().ChargeValue(), shown - 0.1f, 0.01f) << "drains at the meter's rate of 0.01 a second";

  Power::SetBaseDuration(20, true);
  // Charge left over from before only makes the power fire sooner; breaks after that are not
  // counted.
  Break(25);
  ASSERT_TRUE(Power::IsActive());
  Frames::Step();
  EXPECT_NEAR(Meter().ChargeValue(), 1, 0.01f);
  EXPECT_EQ(Meter().Tint(), ResourceManager::powColor);
  Break(3);
  EXPECT_NEAR(Meter().ChargeValue(), 1, 0.01f) << "a break while the power burns leaves the bar alone";

  Power::CurrentDuration = 12;
  // Takes 12 seconds down to 7, and 7 of 20 is 0.35. No frame runs before the check, so the bar
  // has to follow the change at once.
  Power::BoostActiveDuration(-5);
  EXPECT_NEAR(Meter().ChargeValue(), 7.0f / 20, 1e-3f);

  Power::SetState(PowerState::End);
  Frames::Step();
  EXPECT_EQ(Meter().ChargeValue(), 0);
  EXPECT_NE(Meter().Tint(), ResourceManager::powColor);
  Power::SetCoolDown(570);
  Frames::Step();
  EXPECT_EQ(Power::CurrentPowerState(), PowerState::Cooldown);
  EXPECT_EQ(Meter().ChargeValue(), 0) << "the cooldown fills the icon, not the bar";
  // The curve takes the elapsed share, not the remaining one. With a base cooldown of 600 that is
  // 1 - 570/600 = 0.05, which fills the icon to 0.2.
  EXPECT_NEAR(Meter().IconFill(), PickaxePowerGUI::CooldownFill(1 - 570.0f / Power::GetBaseCoolDown()), 0.01f);
}

TEST_F(PowerMeterDisplayTest, ATapOnTheIconInTheCooldownShowsTheTimeLeftInABubbleThatASecondTapCloses) {
  ASSERT_NE(PickaxePowerGUI::Instance(), nullptr);
  GameObject& bubble = *Meter().Object().Find("CooldownBubble");
  const auto alpha = [&bubble] { return bubble.GetComponent<CanvasGroup>()->Alpha(); };
  Meter().ToggleCooldownBox();
  Frames::RunFor(0.5);
  EXPECT_EQ(alpha(), 0) << "nothing to tell while the power is not cooling down";

  Power::SetState(PowerState::End);
  Power::SetCoolDown(95);
  Frames::Step();
  Meter().ToggleCooldownBox();
  Frames::RunFor(0.5);
  EXPECT_EQ(alpha(), 1);
  // The half second of frames has taken the count below 95, and the clock shows whole seconds
  // rounded down: 94 seconds read 1:34.
  EXPECT_EQ(Meter().cooldownBubbleText->Text(), Terms::Get("PICKAXE_SCREENS/Cooldown", {{"NUM", "1:34"}}));
  Meter().ToggleCooldownBox();
  Frames::RunFor(0.2);
  EXPECT_EQ(alpha(), 0) << "a second tap on a bubble in full view closes it";
  Meter().ToggleCooldownBox();
  Frames::RunFor(3.5);
  EXPECT_EQ(alpha(), 0) << "left alone, it fades by itself";
  // The bubble tells the cooldown in the clock every cooldown uses, its whole seconds alone below a minute, and then
  // its words name their unit.
  Power::SetCoolDown(28.5f);
  Frames::Step();
  Meter().ToggleCooldownBox();
  // The fraction of 28.5 is dropped. The text is read with no frame after the tap, so it must be
  // right as soon as the bubble opens.
  EXPECT_EQ(Meter().cooldownBubbleText->Text(), Terms::Get("PICKAXE_SCREENS/CooldownSeconds", {{"NUM", "28"}}));
}

// Either way up the meter and the text under it stop short of the block-sync panel's pull tab beside them.
TEST_F(PowerMeterDisplayTest, TheMeterEndsShortOfTheBlockSyncPullTab) {
  GameObject* pull = GameObject::FindAnywhere("BlockSyncPull");
  ASSERT_TRUE(pull);
  // One upright and three wide screens, because the layout differs with the orientation.
  for (const Vec2i& size : {Vec2i(540, 960), Vec2i(1280, 720), Vec2i(960, 540), Vec2i(1920, 1080)}) {
    SCOPED_TRACE(size.x);
    Input::Resize(size);
    // The new size needs a fresh input frame, some frames for the scene and a layout pass before
    // the corners can be trusted.
    Input::NextFrame();
    Frames::Run(3);
    Canvases::UpdateLayout();
    ASSERT_TRUE(pull->ActiveInHierarchy());
    // Corner 0 is the lower left and corner 2 the upper right, with y growing upwards.
    const float tabLeft = RectOf(*pull).WorldCorners()[0].x;
    const float tabBottom = RectOf(*pull).WorldCorners()[0].y;
    for (const RectTransform* part : Meter().Object().GetComponentsInChildren<RectTransform>()) {
      const auto corners = part->WorldCorners();
      // Only what stands level with the tab can run under it.
      if (corners[2].y < tabBottom) continue;
      EXPECT_LE(corners[2].x, tabLeft) << part->Object().Name();
    }
  }
}

}  // namespace
