/*
 * Drives the gates that show or hide tabs, rows and windows according to the player's progress,
 * the running season and the unlocked skills. Each test sets the shared SaveData or another global
 * directly, then makes the gate look again through a direct check, an event or by reopening the
 * screen. The result is read from a fired event, an object's active flag or the index of the open
 * tab. Plain writes to the save notify nobody, so the order of write, trigger and check matters
 * throughout.
 */
#include <gtest/gtest.h>

#include "activities/FurnaceEntity.h"
#include "activities/furnace/ui/UIFurnaceTab.h"
#include "engine/host/Application.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/FEntityManager.h"
#include "progression/ProgressionSaveData.h"
#include "progression/SkillEntity.h"
#include "progression/prestige/PrestigeManagerData.h"
#include "progression/skills/SkillController.h"
#include "save/SaveData.h"
#include "tests/support/ProgressionMenus.h"
#include "ui/UIInventoryTab.h"
#include "ui/UITabbedWindow.h"
#include "ui/gates/UIFeatureGates.h"
#include "ui/kit/Switch.h"
#include "ui/kit/TabStrip.h"

namespace {

/// Counts which of a gate's two events fired last.
struct Outcome {
  // Neither counter is reset, so a check expects the running total: the second closing in a test
  // expects 2.
  int opened = 0;
  int closed = 0;
};

class FeatureGatesTest : public testing::Test {
 protected:
  void SetUp() override { PrepareProgressionMenus(); }
};

TEST_F(FeatureGatesTest, APrestigeGateOpensByLevelAscensionOrAffordability) {
  // The callbacks below capture the outcome by reference, so the gate may be checked only while
  // this test's locals are alive.
  auto& gate = GameObject::Create("Gate").AddComponent<UIPrestigeGate>();
  Outcome outcome;
  gate.OnPrestigeEnable += Callback<GameObject&>::Unowned([&](GameObject&) { ++outcome.opened; });
  gate.OnPrestigeDisable += Callback<GameObject&>::Unowned([&](GameObject&) { ++outcome.closed; });
  SaveData& save = SaveData::Instance();
  // With no picks a prestige cannot be afforded, which leaves the ascension as the only thing that
  // can open the gate next.
  save.currentPicks = 0;
  gate.CheckGate();
  EXPECT_EQ(outcome.closed, 1);
  // One ascension opens it whatever the prestige level.
  save.ascensionLevel = 1;
  gate.CheckGate();
  EXPECT_EQ(outcome.opened, 1);

  // The ascension is taken back so it cannot hold the gate open in the second mode. There only
  // affordability counts: prestige level 3 with no picks stays closed, and a vast number of picks
  // opens it.
  save.ascensionLevel = 0;
  gate.showWhenUnlocked = false;
  gate.showWhenPrestigePossible = true;
  save.prestigeLevel = 3;
  gate.CheckGate();
  EXPECT_EQ(outcome.closed, 2);
  save.currentPicks = 1e300;
  gate.CheckGate();
  EXPECT_EQ(outcome.opened, 2);
}

TEST_F(FeatureGatesTest, ALockedSkillTurnsItsWindowAwayFromItsTab) {
  GameObject& menu = OpenMenu("PlayerEquipMenu");
  auto* window = menu.GetComponent<UITabbedWindow>();
  ASSERT_NE(window, nullptr);
  auto& gate = menu.AddComponent<UISkillGate>();
  gate.skillEntityToGateOn = FEntityManager::Get<SkillEntity>("skill_sharpedge");
  gate.TabWindow = *window;
  gate.TabIndexToCheck = 2;
  Outcome outcome;
  gate.OnSkillUnlocked += Callback<GameObject&>::Unowned([&](GameObject&) { ++outcome.opened; });
  gate.OnSkillLocked += Callback<GameObject&>::Unowned([&](GameObject&) { ++outcome.closed; });

  // The window must stand on the gated tab first, or its move to tab 0 would not show.
  window->ShowTabIndex(2);
  gate.CheckGate();
  EXPECT_EQ(outcome.closed, 1);
  EXPECT_EQ(window->LastIndex(), 0);

  // Level 1 is enough to count as unlocked. The closed gate left the window at tab 0, so the tab
  // is opened again to see that the check now leaves it alone.
  gate.skillEntityToGateOn->GetSkillTreeSkillSaveData(true)->level = 1;
  window->ShowTabIndex(2);
  gate.CheckGate();
  EXPECT_EQ(outcome.opened, 1);
  EXPECT_EQ(window->LastIndex(), 2);
}

TEST_F(FeatureGatesTest, ASeasonGateHidesItsObjectAndShowsItAgainOnlyInItsSeasonOnceChestsOpen) {
  GameObject& row = GameObject::Create("SeasonalRow");
  GameObject& offline = GameObject::Create("OfflineHint");
  auto& gate = row.AddComponent<UISeasonGate>();
  gate.activeDuringSeasonEntity = SeasonEntity::WinterSeasonEntity();
  gate.noNetworkGameObject = offline;
  EventController& events = *EventController::Instance();
  SaveData& save = SaveData::Instance();
  // Sets the season before raising the event, because the gate reads it while handling that event,
  // and returns whether the row is then active.
  const auto season = [&](const SeasonEntity* running) {
    events.ACTIVE_SEASON = running;
    events.OnSpecialEventUpdate();
    return row.ActiveSelf();
  };
  Frames::Step();
  EXPECT_FALSE(row.ActiveSelf()) << "it hides its object when it starts";
  EXPECT_FALSE(season(SeasonEntity::HarvestSeasonEntity()));
  EXPECT_FALSE(season(SeasonEntity::WinterSeasonEntity())) << "not before the chest tutorial";
  // The row is inactive by now, so the gate must keep its subscription while its object is hidden,
  // or nothing could show it again.
  save.prestigeLevel = 1;
  EXPECT_TRUE(season(SeasonEntity::WinterSeasonEntity())) << "the hidden gate hears the season and shows again";
  EXPECT_FALSE(offline.ActiveSelf());
  Application::SetOffline(true);
  EXPECT_TRUE(season(SeasonEntity::WinterSeasonEntity()));
  EXPECT_TRUE(offline.ActiveSelf()) << "offline, the hint lies over the open row";
  // The offline flag belongs to the whole application, so it is put back before the test ends.
  Application::SetOffline(false);
  EXPECT_FALSE(season(nullptr)) << "closed again when the season ends";
  EXPECT_FALSE(offline.ActiveSelf());

  // Harvest closed this row earlier, when the gate was tied to winter; with no season named and
  // any season allowed, it opens.
  gate.activeDuringSeasonEntity = nullptr;
  gate.activeInAnySeason = true;
  EXPECT_TRUE(season(SeasonEntity::HarvestSeasonEntity()));
  gate.checkFurance = true;
  save.prestigeLevel = 0;
  EXPECT_FALSE(season(SeasonEntity::HarvestSeasonEntity())) << "the furnace is still shut";
}

TEST_F(FeatureGatesTest, TheMapShowsItsAscensionTabOnlyOnceAnAscensionIsWithinReach) {
  SaveData& save = SaveData::Instance();
  GameObject& map = OpenMenu("BiomeScreen");
  // Fetched once and used again after the screen is removed and reopened, which relies on the same
  // screen object coming back.
  auto* strip = map.GetComponentInChildren<kit::TabStrip>();
  ASSERT_NE(strip, nullptr);
  EXPECT_FALSE(strip->Tab(3).Object().ActiveSelf()) << "a newcomer has no ascension tab";
  EXPECT_TRUE(strip->Tab(2).Object().ActiveSelf());

  UIScreenManager::Instance()->GetActiveScreen("BiomeScreen")->Remove();
  Frames::Step();
  // The threshold is read from the game data, so the test still holds when that number is tuned.
  save.prestigeLevel = PrestigeManagerData::Get().PrestigesToAscend;
  OpenMenu("BiomeScreen");
  EXPECT_TRUE(strip->Tab(3).Object().ActiveSelf()) << "checked again when the map comes up";
}

TEST_F(FeatureGatesTest, AFurnaceThatASkillOpensShowsItsTabWhenTheSkillIsLearntAndLeavesItWhenLost) {
  RegisterFurnaceTemplates();
  const FurnaceEntity* gated = nullptr;
  // Finds a skill-gated furnace in the registered content instead of naming one. The cast is sound
  // because the list holds only furnace entities.
  for (FEntity* entity : *FEntityManager::GetAllItemsOfType<FurnaceEntity>()) {
    const auto* furnace = static_cast<const FurnaceEntity*>(entity);
    if (furnace->hasAscensionSkillEntityToGate) gated = furnace;
  }
  ASSERT_NE(gated, nullptr);
  GameObject& items = OpenMenu("InventoryMenu");
  auto* window = items.GetComponent<UIInventoryTab>();
  ASSERT_NE(window, nullptr) << "the items menu is the inventory window";
  ASSERT_EQ(window->uiFurnaceTabHeaders.size(), 1u);
  // The header knows its own place in the strip, so the test does not depend on the tab order.
  const int tab = window->uiFurnaceTabHeaders.front()->tab;
  kit::TabStrip& strip = *items.GetComponentInChildren<kit::TabStrip>();
  EXPECT_FALSE(strip.Tab(tab).Object().ActiveSelf());

  const SkillEntity& skill = *gated->ascensionSkillEntity.Get();
  skill.GetSkillTreeSkillSaveData(true)->level = 1;
  // The level was written straight into the save, so the change has to be announced by hand before
  // the tab can follow it.
  SkillController::SkillLevelChanged(skill);
  EXPECT_TRUE(strip.Tab(tab).Object().ActiveSelf()) << "a learnt skill shows the tab at once";
  // The tab is opened so that losing the skill has to move the window as well as hide the tab.
  window->ShowTabIndex(tab);
  skill.GetSkillTreeSkillSaveData(true)->level = 0;
  SkillController::SkillLevelChanged(skill);
  EXPECT_FALSE(strip.Tab(tab).Object().ActiveSelf());
  EXPECT_EQ(window->LastIndex(), 0) << "a locked tab is never left open";
}

TEST_F(FeatureGatesTest, TheShieldRowShowsOnceAShieldIsUnlockedAndSwitchesIt) {
  GameObject& menu = OpenMenu("SocialScreen");
  menu.GetComponent<UITabbedWindow>()->ShowTabIndex(2);
  Frames::Step();
  // Passing true includes inactive objects, which is needed because the row starts hidden.
  auto* gate = menu.GetComponentInChildren<DivergingPPSItemGate>(true);
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->Object().ActiveSelf());

  SaveData& save = SaveData::Instance();
  save.rududozeStatesUnlocked = {RududozeState::Evil};
  gate->Activate();
  ASSERT_TRUE(gate->Object().ActiveSelf());
  auto* row = gate->Object().GetComponentInChildren<kit::Switch>();
  // The switch reads the opposite way to the saved look: on means None is selected, and off means
  // the unlocked Evil look is. Two toggles therefore go from None to Evil and back.
  EXPECT_TRUE(row->IsOn());
  gate->WhenToggle();
  EXPECT_EQ(save.ruduDozeStateSelected, RududozeState::Evil);
  EXPECT_FALSE(row->IsOn());
  gate->WhenToggle();
  EXPECT_EQ(save.ruduDozeStateSelected, RududozeState::None);
  EXPECT_TRUE(row->IsOn());
}

}  // namespace
