/*
 * Exercises the ability bar as the player meets it: slots are filled through the
 * AbilityController, tapped at their place on the screen, and read back from the buttons, the
 * cooldown circles and the floating labels. The bar follows the abilities a frame later, so nearly
 * every change is followed by a step before the check. A second group turns the screen and opens
 * menus to pin down when the bar hides, and where its cards and their names lie. The last test
 * needs no game at all, only the scale formula of the stack counter.
 */
#include <gtest/gtest.h>

#include "abilities/ui/UIAbilityCooldownView.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "tests/abilities/ui/AbilityScreenFixture.h"
#include "tests/support/CanvasFixture.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/kit/Room.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/GUI_pointsHUD.h"
#include "ui/legacy/LegacyGUI.h"

namespace {

class UIAbilityScreenTest : public AbilityScreenFixture {
 protected:
  /// The luck potion, unlocked and in the first slot, on a bar that has started. A potion runs without a wall.
  Ability& PotionOnBar() {
    // Has to come first: it builds the ability controller as well as the bar, and the lines below
    // need both.
    BuildBar();
    Ability& drill = Unlocked(Config().luckPotionAbility);
    AbilityController::Instance()->EquipAbility(&drill, nullptr, "abilityslot1");
    // Gives the button a frame to take up the newly equipped ability.
    Frames::Step();
    return drill;
  }
};

TEST_F(UIAbilityScreenTest, ShowsTheUnlockedSlotsOnlyOnceOneHoldsAnAbility) {
  BuildBar();
  auto& buttons = UIAbilityScreen::Instance()->abilityButtons;
  ASSERT_EQ(buttons.size(), 5u);
  // All five buttons exist from the start; with nothing equipped they are merely inactive.
  for (auto& [id, button] : buttons) EXPECT_FALSE(button->Object().ActiveSelf()) << id;

  // Filling one slot brings up the three open ones, two of them empty; the two special slots stay
  // hidden.
  AbilityController::Instance()->EquipAbility(&Unlocked(Config().drillAbility), nullptr, "abilityslot1");
  Frames::Step();
  for (const char* id : {"abilityslot1", "abilityslot2", "abilityslot3"}) {
    EXPECT_TRUE(Button(id).Object().ActiveSelf()) << id;
  }
  for (const char* id : {"abilityslotskill", "abilityslotendershop"}) {
    EXPECT_FALSE(Button(id).Object().ActiveSelf()) << id;
  }
  EXPECT_FALSE(Shown(Button("abilityslot1").emptyRoot));
  EXPECT_TRUE(Shown(Button("abilityslot2").emptyRoot));
  EXPECT_FALSE(Shown(Button("abilityslot2").lockRoot));
  // First among its siblings, so the layout places it first.
  EXPECT_EQ(Button("abilityslot1").Object().SiblingIndex(), 0);
}

TEST_F(UIAbilityScreenTest, ATapFiresTheSlotAndTheCirclesFollowTheRunningTimeThenTheCooldown) {
  Ability& drill = PotionOnBar();
  const auto found = CanvasQuery::Locate("abilityslot1");
  // Locate reports why a button can't be tapped; an empty problem means the point can be used.
  ASSERT_EQ(found.problem, "");
  CanvasFixture::Tap(found.point);
  ASSERT_EQ(drill.CurrentAbilityState(), AbilityState::InUse);
  UIAbilityCooldownView& view = *Button("abilityslot1").cooldownView;
  EXPECT_TRUE(Shown(view.inUseRoot));
  EXPECT_FALSE(Shown(view.cooldownRoot));
  EXPECT_EQ(SaveData::Instance().abilitySaveData->lastAbilitiesUsedIDs.size(), 1u);

  // One tick more than the running time, to be sure of reaching the cooldown.
  Ticks(static_cast<int>(drill.TotalDuration()) + 1);
  ASSERT_EQ(drill.CurrentAbilityState(), AbilityState::OnCoolDown);
  // The state has changed by now, but the circles are swapped only when the view next updates.
  Frames::Step();
  EXPECT_FALSE(Shown(view.inUseRoot));
  EXPECT_TRUE(Shown(view.cooldownRoot));
  ASSERT_TRUE(drill.CoolDownTextBig);
  // The large digits stand in for the small text, so the two must not show together.
  EXPECT_FALSE(view.cooldownText->Object().ActiveSelf());
  EXPECT_EQ(view.cooldownTextBigDigit->Text(), drill.CoolDownText);
  // The clock is captioned with what it counts down to, over it.
  GameObject* caption = view.cooldownRoot->Find("ReadyIn");
  ASSERT_TRUE(caption && caption->ActiveInHierarchy());
  EXPECT_EQ(caption->GetComponent<Label>()->Text(), "Ready in");
  // Anchors count upward from the foot of the parent, so the larger value is the higher one.
  EXPECT_GT(RectOf(*caption).AnchorMin().y, RectOf(view.cooldownTextBigDigit->Object()).AnchorMin().y);
}

TEST_F(UIAbilityScreenTest, TheCooldownCircleGlidesTowardTheNextTick) {
  Ability& drill = PotionOnBar();
  const int base = drill.Entity().BaseCoolDown;
  // Two fifths of the cooldown are left, so the circle, which fills as time passes, stands at 1 -
  // 0.4 = 0.6.
  drill.SetCoolDown(base * 2 / 5);  // three fifths have passed
  UIAbilityCooldownView& view = *Button("abilityslot1").cooldownView;
  EXPECT_FLOAT_EQ(view.GetCooldownCirclePercent(0), 0.6f);
  // The argument looks that many ticks ahead, which gives the value the circle should be gliding
  // to.
  const float next = view.GetCooldownCirclePercent(1);
  Frames::Step();
  EXPECT_NEAR(view.cooldownCircleIndicator->FillAmount(), 0.6f, 1e-5f);
  // Half a second at sixty frames: no tick has landed, so the fill must lie strictly between the
  // two values and not jump from one to the other.
  Frames::Run(30);
  const float midway = view.cooldownCircleIndicator->FillAmount();
  EXPECT_GT(midway, 0.6f + 1e-4f);
  EXPECT_LT(midway, next - 1e-4f);
}

TEST_F(UIAbilityScreenTest, AViewEnabledMidwayStartsTheDurationCircleFromTheTimeLeft) {
  Ability& drill = PotionOnBar();
  AbilityController::Instance()->ActivateAbility(&drill, false, false);
  // Stops with a few seconds left, so that a circle wrongly starting from full would be far from
  // the expected share.
  Ticks(static_cast<int>(drill.TotalDuration()) - 4);
  UIAbilityCooldownView& view = *Button("abilityslot1").cooldownView;
  // Switching the view off and on makes it pick up an ability already running.
  view.Object().SetActive(false);
  view.Object().SetActive(true);
  const float left = drill.Duration;
  Frames::Step();
  EXPECT_NEAR(view.durationCircleIndicator->FillAmount(), left / drill.TotalDuration(), 0.02f);
  // With the single step above this makes sixty frames, one second, hence the one taken from the
  // time left.
  Frames::Run(59);
  EXPECT_NEAR(view.durationCircleIndicator->FillAmount(), (left - 1) / drill.TotalDuration(), 0.02f);
  EXPECT_EQ(view.durationText->Text(), drill.DurationText);
}

TEST_F(UIAbilityScreenTest, AMenuInPortraitHidesTheBarWhileModalsAndLandscapeChangeNothing) {
  PotionOnBar();
  UIAbilityScreen& bar = *UIAbilityScreen::Instance();
  ASSERT_TRUE(BarShown());
  bar.OnScreenChange("StoreScreen", false);
  EXPECT_FALSE(BarShown());
  // A modal leaves the bar as it finds it: still hidden here, because the menu came before it.
  bar.OnScreenChange("SimplePopup", true);
  EXPECT_FALSE(BarShown());
  bar.OnScreenChange(UIScreenManager::MainViewName, false);
  EXPECT_TRUE(BarShown());

  // The canvas and the input each hold a screen size; both are changed before the bar is told to
  // lay itself out again.
  Canvases::SetScreenSize({960, 540});
  Input::Resize({960, 540});
  Input::NextFrame();
  bar.OnScreenRescale();
  // Sideways the same buttons are moved under another parent; they are not built a second time.
  EXPECT_EQ(Button("abilityslot1").Object().Parent(), bar.transformToSpawnLandscapeAbilities.Get());
  // One size either way: a square picture a little larger than a cell, over the strip of its name.
  const auto side = [] {
    const auto* element = Button("abilityslot1").Object().GetComponent<LayoutElement>();
    return Vec2(element->PreferredWidth(), element->PreferredHeight());
  };
  const Vec2 slot(Theme::CellSize + 8, Theme::CellSize + 8 + UIAbilityScreen::NameStrip);
  EXPECT_EQ(side(), slot);
  // The menu that hid the bar in portrait leaves it showing in landscape.
  bar.OnScreenChange("StoreScreen", false);
  EXPECT_TRUE(BarShown());
  Canvases::SetScreenSize({540, 960});
  Input::Resize({540, 960});
  Input::NextFrame();
  bar.OnScreenRescale();
  EXPECT_EQ(side(), slot);
}

TEST_F(UIAbilityScreenTest, WhatIsOpenedOverAMenuKeepsTheBarHiddenAlsoWhenTheGameTurnsAndBack) {
  PotionOnBar();
  UIAbilityScreen& bar = *UIAbilityScreen::Instance();
  ASSERT_NE(UIScreenManager::Instance()->Show("StoreScreen"), nullptr);
  // Opened over the store, so the bar can't judge by the topmost screen alone: the popup by itself
  // would not hide it.
  ASSERT_NE(UIScreenManager::Instance()->Show("SimplePopup"), nullptr);
  Frames::Step();
  ASSERT_FALSE(BarShown());
  // Turns the screen in full and calls the rescale by hand, after which the bar decides afresh
  // whether to show.
  const auto turn = [&bar](Vec2 size) {
    Canvases::SetScreenSize(size);
    Input::Resize(size);
    Input::NextFrame();
    bar.OnScreenRescale();
  };
  turn({960, 540});
  EXPECT_TRUE(BarShown()) << "sideways the slots stand beside the menu";
  turn({540, 960});
  EXPECT_FALSE(BarShown()) << "the menu under the popup still covers the wall";
  // A page opened from the menu covers the wall too, and going back to the menu keeps it covered.
  ASSERT_NE(UIScreenManager::Instance()->Show("ChangelogScreen"), nullptr);
  EXPECT_FALSE(BarShown());
  UIScreenManager::Instance()->Back();
  UIScreenManager::Instance()->Back();
  EXPECT_FALSE(BarShown());
  // With no menu left on the stack, a turn there and back must end with the bar showing.
  UIScreenManager::Instance()->BackToRoot();
  turn({960, 540});
  turn({540, 960});
  EXPECT_TRUE(BarShown());
}

TEST_F(UIAbilityScreenTest, AnEmptySlotOffersTheEquipMenuOnceAndLeadsToTheAbilityTab) {
  PotionOnBar();
  Button("abilityslot2").Activate();
  Frames::Step();
  UIScreenManager& screens = *UIScreenManager::Instance();
  ASSERT_EQ(screens.GetActiveScreenName(), UISimplePopup::DefaultScreen);
  const size_t before = screens.ActiveScreens().size();
  // A second tap while the question is open must not put another on the stack.
  Button("abilityslot2").Activate();
  EXPECT_EQ(screens.ActiveScreens().size(), before);

  screens.GetActiveScreen<UISimplePopup>()->OnOkayButton();
  // Half a second for the popup to close and the menu to come up.
  Frames::Run(30);
  auto* menu = screens.GetActiveScreen<UITabbedWindow>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->ScreenName(), "PlayerEquipMenu");
  EXPECT_EQ(menu->LastIndex(), 0);

  // Its other answer leads to the chests, where abilities are won.
  screens.BackToRoot();
  Frames::Run(30);
  Button("abilityslot2").Activate();
  Frames::Step();
  screens.GetActiveScreen<UISimplePopup>()->OnCancelButton();
  Frames::Run(30);
  EXPECT_EQ(screens.GetActiveScreenName(), "ChestScreen");
}

TEST_F(UIAbilityScreenTest, ACooldownCutFloatsItsSecondsOverTheButton) {
  // The floating labels belong to the legacy points display, which has to be built before anything
  // can float on it.
  LegacyGUI::RegisterTemplates();
  LegacyGUI::Build();
  Ability& drill = PotionOnBar();
  drill.SetCoolDown(60);
  // From 60 seconds to 30: the label shows the cut itself, not what remains.
  drill.ReduceCoolDownBySeconds(30);
  const auto& labels = GUI_pointsHUD::Instance->Labels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels.front().text, "-30s") << "a message floats as it is, with no plus";
  // Positions on the canvas grow upward from the foot of the 960-high screen, the label's rect
  // downward from the top; the subtraction brings both to the same direction.
  const float buttonTop = 960 - Button("abilityslot1").Object().GetTransform().Position().y;
  EXPECT_LT(labels.front().TweenRect->rect.y, buttonTop) << "it starts above the button";
}

// A tap says which ability it is, rising from the card; a refusal says instead why nothing happened, alone.
TEST_F(UIAbilityScreenTest, ATapOnACardSaysItsAbilitysNameUnlessARefusalSaysWhy) {
  LegacyGUI::RegisterTemplates();
  LegacyGUI::Build();
  Ability& potion = PotionOnBar();
  AbilityController::Instance()->EquipAbility(&Unlocked(Config().snowballAbility), nullptr, "abilityslot2");
  Frames::Step();
  // A reference to the live list, so the checks below see labels come and go without fetching it
  // again.
  const auto& labels = GUI_pointsHUD::Instance->Labels();
  const auto tap = [](const char* slot) {
    const auto found = CanvasQuery::Locate(slot);
    ASSERT_EQ(found.problem, "");
    CanvasFixture::Tap(found.point);
  };
  tap("abilityslot1");
  ASSERT_EQ(potion.CurrentAbilityState(), AbilityState::InUse);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels.front().text, potion.Entity().NameLocalized());
  const float cardTop = 960 - Button("abilityslot1").Object().GetTransform().Position().y;
  EXPECT_LT(labels.front().TweenRect->rect.y, cardTop) << "it rises from the card";
  // Lets the first label fade out, so that the one counted next can only come from the second tap.
  Frames::RunFor(3);
  ASSERT_TRUE(labels.empty());
  tap("abilityslot2");
  // Exactly one label: the reason takes the place of the name and does not join it.
  ASSERT_EQ(labels.size(), 1u) << "no mobs on the wall: the snowball refuses";
  EXPECT_EQ(labels.front().text, Terms::Get("ABILITY/ABILITY_NO_MOBS_ACTIVE"));
}

// Each card names what is in it under its picture, whole at the floor and clear of the picture, both ways: the
// ability's name, or the word of an empty slot; the widest word of any name ("Compressor") keeps to one line, inside
// the card's sides.
TEST_F(UIAbilityScreenTest, EachCardNamesItsAbilityUnderItsPictureBothWays) {
  BuildBar();
  Terms::LoadFolder(Paths::Asset("data/text"));
  Ability& compressor = Unlocked(Config().gasCompressorAbility);
  AbilityController::Instance()->EquipAbility(&compressor, nullptr, "abilityslot1");
  // One pass for each way round, portrait first; the cards are laid out anew each time.
  for (const Vec2& size : {Vec2(540, 960), Vec2(960, 540)}) {
    Canvases::SetScreenSize(size);
    Input::Resize(size);
    Input::NextFrame();
    UIAbilityScreen::Instance()->OnScreenRescale();
    Frames::Run(3);
    // Only for the messages, to tell which way round a check failed.
    const std::string way = std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
    for (const char* slot : {"abilityslot1", "abilityslot2"}) {
      UIAbilityButton& button = Button(slot);
      // A filled card and an empty one keep their words in different labels, so the right one is
      // picked before the shared checks.
      Label* words =
          button.currentAbility ? button.nameText.Get() : button.emptyRoot->Find("Hint")->GetComponent<Label>();
      ASSERT_NE(words, nullptr) << way << " " << slot;
      ASSERT_TRUE(words->Object().ActiveInHierarchy()) << way << " " << slot;
      EXPECT_EQ(words->Text(),
                button.currentAbility ? compressor.Entity().NameLocalized() : Terms::Get("ABILITY_UI/Empty"))
          << way << " " << slot;
      // Together with the size check below, this shows that the words fit without being cut or
      // shrunk past the smallest readable text.
      EXPECT_FALSE(words->Laid().overflowed) << way << " " << slot;
      EXPECT_GE(words->Laid().size, Theme::SmallestText - 0.01f) << way << " " << slot;
      // Both rects are brought into screen space, since the card and its label have different
      // parents and can't be compared in their own coordinates.
      const Rect card = kit::ScreenRectOf(RectOf(button.Object()));
      const Rect name = kit::ScreenRectOf(RectOf(words->Object()));
      EXPECT_TRUE(card.Contains(name.Center())) << way << " " << slot;
      if (button.currentAbility) {
        // An empty intersection means that picture and name share no area at all.
        EXPECT_TRUE(kit::ScreenRectOf(RectOf(button.abilityIcon->Object())).Intersection(name).IsEmpty())
            << way << ": the name stands under the picture";
        EXPECT_GT(name.x, card.x) << way << ": the name keeps clear of the card's left side";
        EXPECT_LT(name.Max().x, card.Max().x) << way << ": and of its right side";
      }
    }
  }
}

TEST_F(UIAbilityScreenTest, AFillingTanksBarAndItsShareKeepToTheFootOfItsButton) {
  BuildBar();
  Ability& compressor = Unlocked(Config().gasCompressorAbility);
  AbilityController::Instance()->EquipAbility(&compressor, nullptr, "abilityslot1");
  // The tank's fill is a share from 0 to 1, shown as a percentage: 0.4 reads as 40%.
  compressor.SetFillPercentLevel(0.4f);
  Frames::Run(2);
  UIAbilityButton& button = Button("abilityslot1");
  ASSERT_TRUE(Shown(button.percentFillRoot));
  EXPECT_EQ(button.percentText->Text(), "40%");
  // Corners 0 and 2 are the lower left and the upper right, so these two alone give the button's
  // bounds.
  const auto face = RectOf(button.Object()).WorldCorners(), bar = RectOf(*button.percentFillRoot).WorldCorners();
  for (const Vec3& corner : bar) {
    EXPECT_GE(corner.x, face[0].x);
    EXPECT_LE(corner.x, face[2].x);
    EXPECT_GE(corner.y, face[0].y);
    EXPECT_LE(corner.y, (face[0].y + face[2].y) / 2) << "in the lower half, under the icon";
  }
  // Three fills of a tenth, kept in single precision, read as a round share, not with the tail of the float.
  float fill = 0;
  for (int use = 0; use < 3; ++use) fill += 0.1f;
  compressor.SetFillPercentLevel(fill);
  Frames::Run(2);
  EXPECT_EQ(button.percentText->Text(), "30%");
}

TEST(UIAbilityButtonTest, TheLargeStackCounterGrowsFromAHundredToAThousandStacks) {
  // The scale grows evenly from 1 at 100 stacks to 2 at 1000 and is held at both ends: 550 is
  // halfway, 450 of the 900 between them, so 1.5.
  const std::pair<int32_t, float> cases[] = {{99, 1}, {100, 1}, {550, 1.5f}, {1000, 2}, {5000, 2}};
  for (const auto& [level, scale] : cases) EXPECT_FLOAT_EQ(UIAbilityButton::TopStackScale(level), scale) << level;
}

}  // namespace
