/*
 * Drives the ascension tab of the real map menu: it presses the buttons, steps frames, then reads
 * the popup, the labels and the saved levels. Prestige level decides whether an ascension may
 * start, and crystals pay for the skills. The fixture opens a fresh menu for each test, and the
 * tests set prestige and crystals themselves through the controllers. Popups and the ascension
 * need frames to run before their result can be read, while a purchase shows at once.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "foundation/FEntityManager.h"
#include "mining/inventory/UIBlockDisplays.h"
#include "progression/ProgressionFeature.h"
#include "progression/SkillEntity.h"
#include "progression/ascension/AscensionController.h"
#include "progression/ascension/ui/UIAscensionPanel.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/prestige/PrestigeManagerData.h"
#include "progression/skills/ui/UISkillsPanel.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/ProgressionMenus.h"
#include "ui/ScreenTemplates.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"

namespace {

/// The map's ascension tab, built by the real menu template over the authored ascension skills.
class AscensionPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareProgressionMenus();
    menu = &OpenMenu("BiomeScreen");
    // Nothing is asserted here, so each test checks the panel for null before using it.
    panel = menu->GetComponentInChildren<UIAscensionPanel>(true);
  }

  static UISimplePopup* Popup() { return UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>(); }
  // Finds a row by the name of its object, "Skill_" plus the skill's id, so "abilityswapenable" is
  // looked up as "Skill_abilityswapenable". Gives null when no row has that name.
  UISkillRow* Row(std::string_view id) const {
    for (UISkillRow* row : menu->GetComponentsInChildren<UISkillRow>(true)) {
      if (row->Object().Name() == "Skill_" + std::string(id)) return row;
    }
    return nullptr;
  }

  // Built with the fixture, so the temporary folder is in place before SetUp prepares the menus.
  TemporaryDataDirectory folder;
  GameObject* menu = nullptr;
  UIAscensionPanel* panel = nullptr;
};

TEST_F(AscensionPanelTest, ListsTheSixtyEightAscensionSkills) {
  ASSERT_NE(panel, nullptr);
  int rows = 0;
  for (UISkillRow* row : panel->Object().GetComponentsInChildren<UISkillRow>(true)) {
    EXPECT_NE(row, nullptr);
    ++rows;
  }
  // An exact count: adding or removing an authored ascension skill means changing this number too.
  EXPECT_EQ(rows, 68);
}

TEST_F(AscensionPanelTest, BelowTheLevelItSaysSoAndOnlyTheConfirmationsYesAscends) {
  ASSERT_NE(panel, nullptr);
  const int32_t required = PrestigeManagerData::Get().PrestigesToAscend;
  // One level short is the nearest refusal, and the exact level used further down is the first
  // that is accepted, so the two together pin the boundary.
  PrestigeController::SetLevel(required - 1);
  panel->AscendClicked();
  Frames::Step();
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->messageText().Term(), "ASCENSION/NeedsPrestige");
  Popup()->OnOkayButton();
  // Lets the closed popup go before the next click, so the next popup read is a new one.
  Frames::Run(30);
  EXPECT_EQ(AscensionController::Level(), 0);

  PrestigeController::SetLevel(required);
  panel->AscendClicked();
  Frames::Step();
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->messageText().Term(), "ASCENSION/ConfirmBody");
  Popup()->OnCancelButton();
  Frames::Run(30);
  EXPECT_EQ(AscensionController::Level(), 0);

  panel->AscendClicked();
  Frames::Step();
  Popup()->OnOkayButton();
  // The level is read twice after the yes: still 0 at half a second, then 1 at three and a half
  // seconds in all.
  Frames::RunFor(0.5);
  EXPECT_EQ(AscensionController::Level(), 0) << "the run starts again once the screen is dark";
  Frames::RunFor(3);
  EXPECT_EQ(AscensionController::Level(), 1);
  EXPECT_EQ(PrestigeController::Level(), 0);
  // Ascending at exactly the required prestige pays the base amount of crystals.
  EXPECT_EQ(AscensionController::GetAmountOfAscensionCrystals(), PrestigeManagerData::Get().AscensionCrystalsBase);
}

TEST_F(AscensionPanelTest, ItsButtonIsBrightOnlyWhileTheLevelAllowsAnAscension) {
  ASSERT_NE(panel, nullptr);
  menu->GetComponentInChildren<kit::TabStrip>(true)->Show(3);
  const Image* face = nullptr;
  for (Button* button : panel->Object().GetComponentsInChildren<Button>(true)) {
    if (button->Object().Name() == "Ascend") face = button->Object().GetComponent<Image>();
  }
  ASSERT_NE(face, nullptr);
  const int32_t required = PrestigeManagerData::Get().PrestigesToAscend;
  PrestigeController::SetLevel(required - 1);
  Frames::Run(2);
  // Only the bright tone is named, so the dimmed colour may change without breaking this.
  EXPECT_NE(face->GetColor(), Theme::Of(Tone::Runic));
  PrestigeController::SetLevel(required);
  Frames::Run(2);
  EXPECT_EQ(face->GetColor(), Theme::Of(Tone::Runic));
}

TEST_F(AscensionPanelTest, AnAscensionSkillCostsCrystalsAndSaysSoWhenShort) {
  ASSERT_NE(panel, nullptr);
  UISkillRow* row = Row("abilityswapenable");
  ASSERT_NE(row, nullptr);
  // No crystals have been awarded yet, so the click must end in the popup and not in a purchase.
  row->BuyClicked();
  Frames::Step();
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->messageText().Term(), "SKILLS/NeedsCrystals");
  Popup()->OnOkayButton();
  Frames::Run(30);

  // The first level costs one crystal, so this award is spent whole: level 1, balance 0.
  AscensionController::AwardAscensionCrystals(1);
  row->BuyClicked();
  EXPECT_EQ(FEntityManager::Get<SkillEntity>("abilityswapenable")->Level(), 1);
  EXPECT_EQ(AscensionController::GetAmountOfAscensionCrystals(), 0);
  // The purchase leaves the pending skill points alone.
  EXPECT_EQ(SaveData::Instance().skillPointsPending, 0);
}

TEST_F(AscensionPanelTest, TheCrystalsToSpendAndAnAscensionSkillsPriceFollowTheBalance) {
  ASSERT_NE(panel, nullptr);
  menu->GetComponentInChildren<kit::TabStrip>(true)->Show(3);
  auto* balance = panel->Object().GetComponentInChildren<UIBlockDisplay>(true);
  ASSERT_NE(balance, nullptr);
  EXPECT_EQ(balance->blockAmountText->Text(), "0");
  UISkillRow* row = Row("abilityswapenable");
  ASSERT_NE(row, nullptr);
  auto* price = row->Object().GetComponentInChildren<UIBlockCostDisplay>(true);
  ASSERT_NE(price, nullptr);
  Frames::Step();
  EXPECT_EQ(price->costLoc->Term(), price->termNotEnough);

  AscensionController::AwardAscensionCrystals(3);
  // No frame is stepped after the award, so the balance and the price have to follow the change
  // itself and not a later update.
  EXPECT_EQ(balance->blockAmountText->Text(), "3");
  EXPECT_EQ(price->costLoc->Term(), price->termEnough);
  EXPECT_EQ(price->costLoc->Text(), "1");

  row->BuyClicked();
  // 3 crystals less the price of 1.
  EXPECT_EQ(balance->blockAmountText->Text(), "2");
  Frames::Step();
  // The loop below ends only at the top level, so the 102 crystals now held must cover every level
  // that is left.
  AscensionController::AwardAscensionCrystals(100);
  const SkillEntity& skill = *FEntityManager::Get<SkillEntity>("abilityswapenable");
  while (!skill.IsMaxed()) row->BuyClicked();
  Frames::Step();
  EXPECT_EQ(row->Object().GetComponentInChildren<kit::PriceButton>(true)->Amount().Term(), "SKILLS/Maxed");
  // One more award after the top level would bring a number back if the price still listened to
  // the balance.
  AscensionController::AwardAscensionCrystals(1);
  Frames::Step();
  EXPECT_EQ(row->Object().GetComponentInChildren<kit::PriceButton>(true)->Amount().Term(), "SKILLS/Maxed")
      << "a maxed skill's price no longer follows the crystals";
}

// The crystals to spend are in sight as the tab opens on a short screen, sideways, above the card and the skills
// that scroll under them.
TEST_F(AscensionPanelTest, SidewaysTheCrystalsToSpendShowWithoutAScroll) {
  ASSERT_NE(panel, nullptr);
  // Sideways first, then upright, with the same menu laid out again for each size. The trace
  // prints the width, which tells the two apart in a failure.
  for (const Vec2& screen : {Vec2(1280, 720), Vec2(720, 1280)}) {
    SCOPED_TRACE(screen.x);
    Canvases::SetScreenSize(screen);
    menu->GetComponentInChildren<kit::TabStrip>(true)->Show(3);
    Frames::Run(4);
    // The corners below are only worth reading once the layout has been worked out for the new
    // size.
    Canvases::UpdateLayout();
    auto* balance = panel->Object().GetComponentInChildren<UIBlockDisplay>(true);
    ASSERT_NE(balance, nullptr);
    GameObject* line = &balance->Object();
    // The scroll view around the line is the window it has to fit in, and nothing is scrolled
    // before measuring.
    const auto* scroll = line->GetComponentInParent<ScrollView>();
    ASSERT_NE(scroll, nullptr);
    const auto view = RectOf(scroll->Object()).WorldCorners();
    const auto crystals = RectOf(*line).WorldCorners();
    // Corners run bottom left, top left, top right, bottom right; y runs up.
    EXPECT_GE(crystals[0].y, view[0].y) << "the line's foot is inside the view";
    // Half a unit of slack at the top edge absorbs rounding in the layout.
    EXPECT_LE(crystals[1].y, view[1].y + 0.5f);
  }
}

}  // namespace
