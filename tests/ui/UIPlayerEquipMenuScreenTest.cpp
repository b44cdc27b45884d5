#include <gtest/gtest.h>

#include "economy/EconomyFeature.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/ProgressionMenus.h"
#include "tutorials/TutorialController.h"
#include "ui/UIPlayerEquipMenuScreen.h"
#include "ui/kit/TabStrip.h"

namespace {

TEST(UIPlayerEquipMenuScreen, TheGatedTabsStayShutUntilTheGameOpensThemAndAShutTabGivesWayToTheFirst) {
  TemporaryDataDirectory folder;
  PrepareProgressionMenus();
  RegisterEconomyTemplates();
  TutorialController::CreateSingleton();
  GameObject& menu = OpenMenu("PlayerEquipMenu");
  auto& window = *menu.GetComponent<UIPlayerEquipMenuScreen>();
  const kit::TabStrip& strip = *menu.GetComponentInChildren<kit::TabStrip>();
  const int gated[] = {UIPlayerEquipMenuScreen::SKILLS_TAB, UIPlayerEquipMenuScreen::ARTIFACTS_TAB,
                       UIPlayerEquipMenuScreen::RUNIC_MACHINE_TAB};
  EXPECT_TRUE(strip.Tab(0).Interactable());
  for (const int tab : gated) EXPECT_FALSE(strip.Tab(tab).Interactable()) << tab;

  // A prestige opens all three, also while the menu is up.
  SaveData::Instance().prestigeLevel = 1;
  Frames::Step();
  for (const int tab : gated) EXPECT_TRUE(strip.Tab(tab).Interactable()) << tab;
  window.ShowTabIndex(UIPlayerEquipMenuScreen::RUNIC_MACHINE_TAB);
  Frames::Step();
  EXPECT_EQ(window.LastIndex(), UIPlayerEquipMenuScreen::RUNIC_MACHINE_TAB);

  SaveData::Instance().prestigeLevel = 0;
  Frames::Step();
  EXPECT_EQ(window.LastIndex(), 0);
  EXPECT_EQ(strip.Current(), 0);
}

}  // namespace
