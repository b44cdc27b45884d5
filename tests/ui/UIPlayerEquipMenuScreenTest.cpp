/*
 * Follows the gated tabs of the equip menu through one session: shut at first, opened by a
 * prestige while the menu is up, then shut again when the prestige is taken back. The test drives
 * this by writing to the shared SaveData and stepping a frame, after which it reads the state from
 * the window and its tab strip.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "economy/EconomyFeature.h"
#include "engine/canvas/Label.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/ProgressionMenus.h"
#include "tutorials/TutorialController.h"
#include "ui/UIPlayerEquipMenuScreen.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Toast.h"

namespace {

TEST(UIPlayerEquipMenuScreen,
     TheGatedTabsStayShutSayingWhatOpensThemUntilTheGameOpensThemAndAShutTabGivesWayToTheFirst) {
  TemporaryDataDirectory folder;
  PrepareProgressionMenus();
  RegisterEconomyTemplates();
  TutorialController::CreateSingleton();
  GameObject& menu = OpenMenu("PlayerEquipMenu");
  auto& window = *menu.GetComponent<UIPlayerEquipMenuScreen>();
  const kit::TabStrip& strip = *menu.GetComponentInChildren<kit::TabStrip>();
  const int gated[] = {UIPlayerEquipMenuScreen::SKILLS_TAB, UIPlayerEquipMenuScreen::ARTIFACTS_TAB,
                       UIPlayerEquipMenuScreen::RUNIC_MACHINE_TAB};
  EXPECT_TRUE(strip.IsTabOpen(0));
  for (const int tab : gated) EXPECT_FALSE(strip.IsTabOpen(tab)) << tab;
  // A tap on a shut tab says what opens it, and leaves the tab where it was.
  const char* reasons[] = {"MENUS/SkillsShut", "MENUS/ArtifactsShut", "MENUS/RunicMachineShut"};
  // Each gate expects a different term, so a toast left from an earlier tap can't satisfy a later
  // one. One matching label in any toast is enough.
  for (size_t gate = 0; gate < std::size(gated); ++gate) {
    strip.Tab(gated[gate]).Press();
    Frames::Step();
    bool said = false;
    for (const kit::Toast* toast : menu.Root().GetComponentsInChildren<kit::Toast>()) {
      for (const Label* words : toast->Object().GetComponentsInChildren<Label>()) {
        said = said || words->Term() == reasons[gate];
      }
    }
    EXPECT_TRUE(said) << reasons[gate];
    EXPECT_EQ(strip.Current(), 0) << gated[gate];
  }

  // The skills' reason names only the lessons still to come.
  const std::pair<std::vector<std::string>, const char*> left[] = {
      {{"fte1_swing", "fte2_buy", "fte11_fire", "fte5_ability", "fte10_boss"}, "MENUS/SkillsShutSync"},
      {{"fte1_swing", "fte2_buy", "fte11_fire", "fte5_ability", "fte10_boss", "fte6_pickstore"},
       "MENUS/SkillsShutChest"},
  };
  // The two lists differ only in fte6_pickstore: without it the reason is the Sync one, and with
  // it the Chest one.
  for (const auto& [done, reason] : left) {
    SaveData::Instance().tutorialsCompleted = {done.begin(), done.end()};
    EXPECT_STREQ(TutorialController::SkillTreeShutReason(), reason);
  }
  // The lessons are cleared so that the prestige alone accounts for the tabs opening below.
  SaveData::Instance().tutorialsCompleted = {};

  // A prestige opens all three, also while the menu is up.
  SaveData::Instance().prestigeLevel = 1;
  Frames::Step();
  for (const int tab : gated) EXPECT_TRUE(strip.IsTabOpen(tab)) << tab;
  // A gated tab has to be the current one here, or shutting the gates later would not show the
  // fall back to tab 0.
  window.ShowTabIndex(UIPlayerEquipMenuScreen::RUNIC_MACHINE_TAB);
  Frames::Step();
  EXPECT_EQ(window.LastIndex(), UIPlayerEquipMenuScreen::RUNIC_MACHINE_TAB);

  SaveData::Instance().prestigeLevel = 0;
  Frames::Step();
  // The window and the strip are both asked, since each reports a current tab and the two must
  // agree after the fall back.
  EXPECT_EQ(window.LastIndex(), 0);
  EXPECT_EQ(strip.Current(), 0);
}

}  // namespace
