#include <gtest/gtest.h>

#include <limits>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "abilities/ui/UIAbilityButton.h"
#include "abilities/ui/UIStatusEffectController.h"
#include "economy/boost/BoostController.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "tests/abilities/ui/AbilityScreenFixture.h"
#include "ui/GUIUtil.h"
#include "ui/kit/Room.h"
#include "ui/kit/Theme.h"

namespace {

class UIStatusEffectControllerTest : public AbilityScreenFixture {
 protected:
  /// The HUD's list on a canvas, with its lines made, and the ability timer running.
  UIStatusEffectController& BuildList() {
    Build();
    GameObject& canvas = kit::MakeCanvas("HUD", 25);
    UIStatusEffectController::Build(canvas);
    Frames::Run(3);
    return *UIStatusEffectController::Instance;
  }
  static UIStatusEffectLine& Line(UIStatusEffectController& list, const StatusEffectEntity& effect) {
    return *list.StatusEffectLines.at(effect.id);
  }
  static StatusEffectController& Effects() { return *StatusEffectController::Instance(); }
  static const StatusEffectEntity& Luck() { return *StatusEffectEntity::StatusEffect_PotOfGoldLuck(); }
};

TEST_F(UIStatusEffectControllerTest, ValuesReadAsTheirStatCounts) {
  struct Case {
    Stat stat;
    float value;
    const char* text;
  };
  for (const Case& c : {Case{Stat::BlockAdder, 3.7f, "+3"}, Case{Stat::TempPPSBoostPercent, 100, "x2"},
                        Case{Stat::TempPPSBoostPercent, 200, "x3"}, Case{Stat::TempPPSBoostPercent, 150, "+150%"},
                        Case{Stat::Purity, 0.25f, "25%"}, Case{Stat::Luck, 15, "+15%"}}) {
    EXPECT_EQ(UIStatusEffectLine::BoostForStatFloat(c.stat, c.value), c.text) << c.value;
  }
}

TEST_F(UIStatusEffectControllerTest, AnEffectOpensTheBubbleAtOnceShowsItsLineAndFoldsItWhenItEnds) {
  UIStatusEffectController& list = BuildList();
  ASSERT_EQ(list.StatusEffectLines.size(), StatusEffectManagerData::Instance()->allStatusEffectEntities.size());
  EXPECT_FALSE(list.RootRect->ActiveSelf());

  Effects().SetStatusEffect(Luck(), 3, false);
  EXPECT_TRUE(list.RootRect->ActiveSelf());
  EXPECT_FLOAT_EQ(RectOf(*list.RootRect).SizeDelta().x, list.defaultWidth);
  UIStatusEffectLine& line = Line(list, Luck());
  EXPECT_TRUE(line.Object().ActiveSelf());
  EXPECT_EQ(line.DescriptionLoc->Text(), "Luck +50%");

  // The bubble floats over the wall on the bar's canvas, above the menus: a menu over the wall hides it.
  UIScreenManager::Instance()->Show("BiomeScreen");
  Frames::Step();
  EXPECT_FALSE(list.RootRect->ActiveSelf());
  UIScreenManager::Instance()->BackToRoot();
  Frames::Step();
  EXPECT_TRUE(list.RootRect->ActiveSelf());

  Ticks(4);
  EXPECT_FALSE(line.Object().ActiveSelf());
  EXPECT_FALSE(list.RootRect->ActiveSelf());
}

TEST_F(UIStatusEffectControllerTest, ARunningAdvertBoostShowsItsLineWithTheTimeItHasLeft) {
  UIStatusEffectController& list = BuildList();
  const StatusEffectEntity& boost = *StatusEffectManagerData::Instance()->adViewPPSBoostStatusEffectEntity.Get();
  UIStatusEffectLine& line = Line(list, boost);
  EXPECT_FALSE(line.Object().ActiveSelf());

  // The boost keeps its seconds in the save, apart from the status effects: its start opens the bubble at once.
  BoostController::AddBoost();
  EXPECT_TRUE(list.RootRect->ActiveSelf());
  EXPECT_TRUE(line.Object().ActiveSelf());
  EXPECT_EQ(line.DescriptionLoc->Text(), "Picks per second x2");
  EXPECT_EQ(line.TimerText->Text(), GUIUtil::SecondsToMinutesPrettyString(BoostController::SecondsRemaining()));

  // Time away that outlasts it ends it, and the bubble folds with it.
  BoostController::UpdateTimerFromResume(Clock::UnbiasedUtc() - BoostController::MaxSeconds() - 60);
  EXPECT_FALSE(BoostController::IsActive());
  EXPECT_FALSE(line.Object().ActiveSelf());
  EXPECT_FALSE(list.RootRect->ActiveSelf());
}

TEST_F(UIStatusEffectControllerTest, AnEffectWithoutEndShowsTheUnlimitedTextForItsTime) {
  UIStatusEffectController& list = BuildList();
  Effects().SetStatusEffect(Luck(), std::numeric_limits<float>::infinity(), false);
  Tick();
  EXPECT_EQ(Line(list, Luck()).TimerText->Text(), "no end");
}

// With no goal to hang under, the bubble stands just above the ability bar's slots, whichever way the screen is
// turned: over their names, never on them, and not floating off up the wall.
TEST_F(UIStatusEffectControllerTest, WithoutAGoalTheBubbleStandsJustAboveTheSlotsBothWays) {
  BuildBar();
  UIStatusEffectController::Build(kit::MakeCanvas("Effects", 26));
  Frames::Run(3);
  UIStatusEffectController& list = *UIStatusEffectController::Instance;
  Effects().SetStatusEffect(Luck(), 600, false);
  for (const Vec2& size : {Vec2(540, 960), Vec2(960, 540)}) {
    Canvases::SetScreenSize(size);
    Input::Resize(size);
    Input::NextFrame();
    UIAbilityScreen::Instance()->OnScreenRescale();
    Frames::Run(3);
    const std::string way = std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
    ASSERT_TRUE(list.RootRect->ActiveInHierarchy()) << way;
    // The row as built, then grown taller: the bubble follows the slots it stands over.
    GameObject& row = *(size.x > size.y ? UIAbilityScreen::Instance()->transformToSpawnLandscapeAbilities
                                        : UIAbilityScreen::Instance()->transformToSpawnAbilities);
    for (const float grow : {0.0f, 30.0f}) {
      RectOf(row).SetSizeDelta(RectOf(row).SizeDelta() + Vec2(0, grow));
      Frames::Run(2);
      const Rect bubble = kit::ScreenRectOf(RectOf(*list.RootRect));
      const Rect slots = kit::ScreenRectOf(RectOf(row));
      EXPECT_GE(bubble.y, slots.Max().y) << way << " grown " << grow;
      EXPECT_LE(bubble.y, slots.Max().y + 2 * Theme::Gap) << way << " grown " << grow;
      const Rect slot = kit::ScreenRectOf(RectOf(Button("abilityslot1").Object()));
      EXPECT_GE(bubble.y, slot.Max().y) << way << " grown " << grow;
    }
  }
}

}  // namespace
