/*
 * Checks the machine rules that need no running scene: the level cap set by prestige, the income
 * sum, the effect texts and the strings built for the save's hash. The fixture loads only the
 * content and the effect templates under a virtual clock, and the tests then set levels and
 * prestige in the save and ask the controller.
 */
#include <gtest/gtest.h>

#include "activities/machines/MachineEffects.h"
#include "activities/machines/MythicalBlockController.h"
#include "content/ContentLoader.h"
#include "game/PPSItem.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

class MythicalBlockControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    RegisterMachineEffectTemplates();
  }
  TemporaryDataDirectory folder;
};

TEST_F(MythicalBlockControllerTest, AMachineRisesOneLevelPastThePrestigeLevelAndAlwaysTellsItsListeners) {
  const PPSItem& frost = *PPSItem::MythicalMachineOfFrost();
  int upgrades = 0;
  MythicalBlockController& machines = *MythicalBlockController::Instance();
  machines.OnMythicalMachineUpgrade += Callback<>::Unowned([&] { ++upgrades; });
  machines.UpgradeMythicItem(frost);
  machines.UpgradeMythicItem(frost);
  // At prestige 0 the cap is 1, so the second call leaves the level alone, yet the listeners hear
  // both calls.
  EXPECT_EQ(MythicalBlockController::GetRawLevelForMachine(frost), 1);
  EXPECT_EQ(upgrades, 2);
  EXPECT_DOUBLE_EQ(MythicalBlockController::GetTotalMythicalPPSItemValues(), frost.itemDamage);

  // Saved at 5 with prestige 2: the income counts 3; the popup shows 3 only for a machine that asks for prestige.
  SaveData::Instance().prestigeLevel = 2;
  frost.GetPPSItemSaveData(true)->level = 5;
  // The cap is 2 + 1 = 3, so two of the five saved levels earn nothing.
  EXPECT_DOUBLE_EQ(MythicalBlockController::GetTotalMythicalPPSItemValues(), 3.0 * frost.itemDamage);
  EXPECT_EQ(MythicalBlockController::GetLevelForMachineForPPS(frost), frost.mythicalRequiresPrestigePerLevel ? 3 : 5);
  EXPECT_FALSE(MythicalBlockController::CanUpgradeItem(frost));
}

TEST_F(MythicalBlockControllerTest, EffectTextsByMachine) {
  const PPSItem& doodad = *PPSItem::DaringDoodadOfDiscovery();
  // Each further level adds less: ten give 7.95%, not ten times 0.87%.
  const std::pair<int32_t, const char*> discovery[] = {{0, "0%"}, {1, "-0.87%"}, {10, "-7.95%"}, {100, "-43.75%"}};
  for (const auto& [level, text] : discovery) EXPECT_EQ(MythicalBlockController::GetEffectValue(doodad, level), text);
  EXPECT_EQ(MythicalBlockController::GetEffectValue(*PPSItem::LegendaryContraptionOfTheEnd(), 4), "+4");
  // Gear that is not a machine has no effect text, and asking for one throws.
  EXPECT_THROW(MythicalBlockController::GetEffectValue(*PPSItem::PPS_Biome_RunedGauntlet(), 1), std::logic_error);
}

TEST(MythicalSaveTexts, ReproduceWhatOldSavesHashed) {
  EXPECT_EQ(MythicalBlockController::GenerateRealStringFromSerializing({}), "");
  EXPECT_EQ(MythicalBlockController::GenerateRealStringFromSerializing(
                {{0, MythicalPPSItemType::MythicalMachineOfFrost}, {2, MythicalPPSItemType::DaringDoodadOfDiscovery}}),
            "0MythicalMachineOfFrost2DaringDoodadOfDiscovery");
  // The text is each level followed by its type's name, with no separators, so the order of this
  // list matters. The call without arguments must equal all five machines at level 0 in exactly
  // this order.
  std::vector<MythicalStruct> zero;
  for (const auto type : {MythicalPPSItemType::LegendaryContraptionOfTheEnd,
                          MythicalPPSItemType::MythicalMachineOfFrost, MythicalPPSItemType::DominatingDeviceOfIron,
                          MythicalPPSItemType::DaringDoodadOfDiscovery, MythicalPPSItemType::FabledGuantletOfFire}) {
    zero.push_back({0, type});
  }
  EXPECT_EQ(MythicalBlockController::GenerateStringFromSerializing(),
            MythicalBlockController::GenerateRealStringFromSerializing(zero));
}

}  // namespace
