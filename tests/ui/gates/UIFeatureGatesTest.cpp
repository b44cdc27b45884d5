#include <gtest/gtest.h>

#include "foundation/FEntityManager.h"
#include "progression/ProgressionSaveData.h"
#include "progression/SkillEntity.h"
#include "save/SaveData.h"
#include "tests/support/ProgressionMenus.h"
#include "ui/UITabbedWindow.h"
#include "ui/gates/UIFeatureGates.h"
#include "ui/kit/Switch.h"

namespace {

/// Counts which of a gate's two events fired last.
struct Outcome {
  int opened = 0;
  int closed = 0;
};

class FeatureGatesTest : public testing::Test {
 protected:
  void SetUp() override { PrepareProgressionMenus(); }
};

TEST_F(FeatureGatesTest, APrestigeGateOpensByLevelAscensionOrAffordability) {
  auto& gate = GameObject::Create("Gate").AddComponent<UIPrestigeGate>();
  Outcome outcome;
  gate.OnPrestigeEnable += Callback<GameObject&>::Unowned([&](GameObject&) { ++outcome.opened; });
  gate.OnPrestigeDisable += Callback<GameObject&>::Unowned([&](GameObject&) { ++outcome.closed; });
  SaveData& save = SaveData::Instance();
  save.currentPicks = 0;
  gate.CheckGate();
  EXPECT_EQ(outcome.closed, 1);
  // One ascension opens it whatever the prestige level.
  save.ascensionLevel = 1;
  gate.CheckGate();
  EXPECT_EQ(outcome.opened, 1);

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

  window->ShowTabIndex(2);
  gate.CheckGate();
  EXPECT_EQ(outcome.closed, 1);
  EXPECT_EQ(window->LastIndex(), 0);

  gate.skillEntityToGateOn->GetSkillTreeSkillSaveData(true)->level = 1;
  window->ShowTabIndex(2);
  gate.CheckGate();
  EXPECT_EQ(outcome.opened, 1);
  EXPECT_EQ(window->LastIndex(), 2);
}

TEST_F(FeatureGatesTest, TheShieldRowShowsOnceAShieldIsUnlockedAndSwitchesIt) {
  GameObject& menu = OpenMenu("SocialScreen");
  menu.GetComponent<UITabbedWindow>()->ShowTabIndex(2);
  Frames::Step();
  auto* gate = menu.GetComponentInChildren<DivergingPPSItemGate>(true);
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->Object().ActiveSelf());

  SaveData& save = SaveData::Instance();
  save.rududozeStatesUnlocked = {RududozeState::Evil};
  gate->Activate();
  ASSERT_TRUE(gate->Object().ActiveSelf());
  auto* row = gate->Object().GetComponentInChildren<kit::Switch>();
  EXPECT_TRUE(row->IsOn());
  gate->WhenToggle();
  EXPECT_EQ(save.ruduDozeStateSelected, RududozeState::Evil);
  EXPECT_FALSE(row->IsOn());
  gate->WhenToggle();
  EXPECT_EQ(save.ruduDozeStateSelected, RududozeState::None);
  EXPECT_TRUE(row->IsOn());
}

}  // namespace
