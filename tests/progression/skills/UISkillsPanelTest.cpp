#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/ScrollView.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "foundation/FEntityManager.h"
#include "progression/ProgressionFeature.h"
#include "progression/SkillEntity.h"
#include "progression/skills/SkillController.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "progression/skills/ui/UISkillsPanel.h"
#include "save/SaveData.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/ProgressionMenus.h"
#include "ui/ScreenTemplates.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Room.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Toast.h"

namespace {

/// The hero menu's skill tab, built by the real menu template over the authored trees.
class SkillsPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareProgressionMenus();
    menu = &OpenMenu("PlayerEquipMenu");
    panel = menu->GetComponentInChildren<UISkillsPanel>(true);
  }

  GameObject* FindRow(std::string_view id) const {
    for (UISkillRow* row : menu->GetComponentsInChildren<UISkillRow>(true)) {
      if (row->Object().Name() == "Skill_" + std::string(id)) return &row->Object();
    }
    return nullptr;
  }
  GameObject& Row(std::string_view id) const { return *FindRow(id); }
  std::string Subtitle(std::string_view id) const { return Row(id).GetComponent<kit::ListRow>()->Subtitle().Text(); }
  static const SkillEntity& Skill(std::string_view id) { return *FEntityManager::Get<SkillEntity>(id); }
  static UISimplePopup* Popup() { return UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>(); }
  void ShowSkills() {
    menu->GetComponentInChildren<UITabbedWindow>(true)->ShowTabIndex(1);
    Frames::Step();
  }

  TemporaryDataDirectory folder;
  GameObject* menu = nullptr;
  UISkillsPanel* panel = nullptr;
};

TEST_F(SkillsPanelTest, ListsEverySkillOfTheFiveTrees) {
  ASSERT_NE(panel, nullptr);
  for (const SkillEntity* skill : SkillControllerManagerData::Instance()->allSkills) {
    if (dynamic_cast<const AscensionSkillEntity*>(skill)) continue;
    EXPECT_NE(FindRow(skill->id), nullptr) << skill->id;
  }
}

TEST_F(SkillsPanelTest, ALockedSkillNamesWhatUnlocksItUntilThatIsBought) {
  ASSERT_NE(panel, nullptr);
  ShowSkills();
  EXPECT_EQ(Subtitle("skill_criticalhits"), "Unlocked by Sharp Edge");
  EXPECT_FALSE(Row("skill_criticalhits").GetComponentInChildren<kit::PriceButton>(true)->Object().ActiveSelf());

  SaveData::Instance().skillPointsPending = 1;
  Row("skill_sharpedge").GetComponent<UISkillRow>()->BuyClicked();
  Frames::Step();
  EXPECT_EQ(Skill("skill_sharpedge").Level(), 1);
  // The skill's own description comes first, then what it gives now and a level.
  // Each figure carries its unit: the game counts damage in percent and extra taps one by one.
  EXPECT_EQ(Subtitle("skill_sharpedge"), Terms::Get("SKILLS/skill_sharpedge_desc") + " +10% a level, +10% so far.");
  // A skill not bought yet adds nothing: it says only what a level adds.
  EXPECT_EQ(Subtitle("skill_steadygrip"), Terms::Get("SKILLS/skill_steadygrip_desc") + " +1 a level.");
  EXPECT_EQ(Subtitle("skill_criticalhits").find("so far"), std::string::npos);
  EXPECT_NE(Subtitle("skill_criticalhits").find("a level."), std::string::npos);
  EXPECT_TRUE(Row("skill_criticalhits").GetComponentInChildren<kit::PriceButton>(true)->Object().ActiveSelf());
}

// A skill whose stat the game reads as a plain factor says what share it adds, not the factor's raw figure.
TEST_F(SkillsPanelTest, ASkillThatAddsAShareSaysItAsAPercentage) {
  ASSERT_NE(panel, nullptr);
  ShowSkills();
  SaveData::Instance().skillPointsPending = 1;
  Row("skill_chestsense").GetComponent<UISkillRow>()->BuyClicked();
  // The treasure tree.
  panel->Object().GetComponentInChildren<kit::TabStrip>()->Show(2);
  Frames::Step();
  EXPECT_EQ(Subtitle("skill_deeppockets"), Terms::Get("SKILLS/skill_deeppockets_desc") + " +10% a level.");
}

TEST_F(SkillsPanelTest, BuyingWithoutPointsOrPicksSaysWhatIsShortAndChangesNothing) {
  ASSERT_NE(panel, nullptr);
  SaveData::Instance().currentPicks = 0;
  panel->BuyPointClicked();
  Frames::Step();
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->messageText().Term(), "SKILLS/NeedsPicks");
  Popup()->OnOkayButton();
  Frames::Run(30);

  Row("skill_sharpedge").GetComponent<UISkillRow>()->BuyClicked();
  Frames::Step();
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->messageText().Term(), "SKILLS/NeedsPoints");
  EXPECT_EQ(Skill("skill_sharpedge").Level(), 0);
  EXPECT_EQ(SkillController::AvailableSkillPoints(), 0);
}

TEST_F(SkillsPanelTest, APointBoughtWithPicksShowsAtTheTop) {
  ASSERT_NE(panel, nullptr);
  ShowSkills();
  SaveData::Instance().currentPicks = SkillController::NextSkillPointCost();
  panel->BuyPointClicked();
  Frames::Step();
  EXPECT_EQ(SkillController::AvailableSkillPoints(), 1);
  EXPECT_EQ(SaveData::Instance().currentPicks, 0);
  EXPECT_EQ(panel->Object().Find("Row")->GetComponentInChildren<Label>()->Text(), "Skill points: 1");
}

}  // namespace

namespace {

// Sideways the menu's tabs, the trees' tabs and the points take most of a short menu. At rest all stay over the
// skills, the points the page's only way to buy one; scrolled down, the points fold so that the skills take their
// room while both strips of tabs stay where they were; back at the top, the points return.
TEST_F(SkillsPanelTest, SidewaysThePointsFoldWhileTheListIsScrolledDownUnderTabsThatStayPut) {
  ASSERT_NE(panel, nullptr);
  Canvases::SetScreenSize({960, 540});
  ShowSkills();
  Frames::Run(6);
  GameObject& points = *panel->Object().Find("Row");
  GameObject& trees = *panel->Object().GetComponentInChildren<kit::TabStrip>(true)->Object().Parent()->Find("Tabs");
  GameObject& menuTabs = *menu->Find("Window/Body/Tabs");
  GameObject& list = *Row("skill_sharpedge").Parent()->Parent();
  auto& scroll = *list.GetComponent<ScrollView>();
  const auto rowsInSight = [&] {
    const Rect view = kit::ScreenRectOf(RectOf(list));
    const Rect row = kit::ScreenRectOf(RectOf(Row("skill_sharpedge")));
    return view.height / row.height;
  };
  EXPECT_TRUE(points.ActiveSelf()) << "the way to buy a point stays in sight at rest";
  EXPECT_TRUE(trees.ActiveSelf() && menuTabs.ActiveSelf());
  EXPECT_EQ(scroll.Content()->AnchoredPosition().y, 0) << "the skills open at their top";
  EXPECT_GE(rowsInSight(), 1);
  Frames::Run(60);  // the menu has eased in
  const Rect treesAt = kit::ScreenRectOf(RectOf(trees)), menuTabsAt = kit::ScreenRectOf(RectOf(menuTabs));

  scroll.Content()->SetAnchoredPosition({0, 60});
  Frames::Run(3);
  EXPECT_FALSE(points.ActiveSelf()) << "scrolled down, the points fold";
  EXPECT_EQ(kit::ScreenRectOf(RectOf(trees)), treesAt);
  EXPECT_EQ(kit::ScreenRectOf(RectOf(menuTabs)), menuTabsAt);
  EXPECT_GE(rowsInSight(), 2);
  scroll.Content()->SetAnchoredPosition({0, 0});
  Frames::Run(3);
  EXPECT_TRUE(points.ActiveSelf()) << "back at the top, the points return";

  // Scrolled down again, a skill refused for want of points shows where to buy one.
  scroll.Content()->SetAnchoredPosition({0, 60});
  Frames::Run(3);
  ASSERT_FALSE(points.ActiveSelf());
  Row("skill_sharpedge").GetComponent<UISkillRow>()->BuyClicked();
  Frames::Step();
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->messageText().Term(), "SKILLS/NeedsPoints");
  EXPECT_TRUE(points.ActiveSelf());
  Popup()->OnOkayButton();
  Frames::Run(30);

  // Upright nothing folds.
  Canvases::SetScreenSize({540, 960});
  Frames::Run(3);
  EXPECT_TRUE(points.ActiveSelf() && menuTabs.ActiveSelf() && trees.ActiveSelf());
}

// Sideways the list under the tabs and the points is too short for two skills with their descriptions: the rows show
// their names, levels and prices alone, so that two whole rows are in view, and a tap on a row's picture says what
// the skill does. Upright the descriptions stay under the rows.
TEST_F(SkillsPanelTest, SidewaysARowShowsItsDescriptionWhenTappedRatherThanUnderIt) {
  ASSERT_NE(panel, nullptr);
  const auto toldAbout = [this](std::string_view words) {
    for (const kit::Toast* toast : menu->Root().GetComponentsInChildren<kit::Toast>()) {
      for (const Label* label : toast->Object().GetComponentsInChildren<Label>()) {
        if (label->Text() == words) return true;
      }
    }
    return false;
  };
  for (const Vec2& screen : {Vec2(1280, 720), Vec2(960, 540), Vec2(720, 1280)}) {
    Canvases::SetScreenSize(screen);
    ShowSkills();
    Frames::Run(6);
    const bool sideways = screen.x > screen.y;
    auto& row = *Row("skill_sharpedge").GetComponent<kit::ListRow>();
    GameObject& list = *row.Object().Parent()->Parent();
    const float view = RectOf(list).Size().y;
    const float rowHeight = RectOf(row.Object()).Size().y;
    EXPECT_EQ(row.Subtitle().Object().ActiveInHierarchy(), !sideways) << screen.x;
    if (sideways) {
      EXPECT_LE(rowHeight, RectOf(*row.Object().Find("Line")).Size().y + 21) << "the row is its line alone";
      const Rect picture = kit::ScreenRectOf(RectOf(row.Picture().Object()));
      CanvasFixture::Tap(CanvasFixture::Window(picture.Center()));
      Frames::Step();
      EXPECT_TRUE(toldAbout(row.Subtitle().Text())) << row.Subtitle().Text();
    } else {
      EXPECT_GE(view, 2 * rowHeight) << "upright two described rows fit";
    }
  }
}

// In the menus' narrow column sideways each price stays beside its skill's name, the level under the name, rather
// than on a line of its own, which made a row too tall for the short menu to show its button.
TEST_F(SkillsPanelTest, SidewaysEverySkillKeepsItsPriceBesideItsName) {
  ASSERT_NE(panel, nullptr);
  for (const Vec2& screen : {Vec2(1280, 720), Vec2(720, 1280)}) {
    Canvases::SetScreenSize(screen);
    ShowSkills();
    Frames::Run(6);
    for (auto* room : Row("skill_sharpedge").Parent()->GetComponentsInChildren<kit::RowTextsRoom>()) {
      EXPECT_FALSE(room->Wrapped()) << room->Object().Parent()->Name() << " at " << screen.x;
    }
    EXPECT_EQ(Row("skill_sharpedge").GetComponent<kit::ListRow>()->Title().Text(), "Sharp Edge");
    EXPECT_EQ(Row("skill_sharpedge").Find("Line/Texts/Level")->GetComponent<Label>()->Text(), "Level 0 / 5");
  }
}

}  // namespace
