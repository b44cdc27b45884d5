/*
 * Checks the tutorial gates and the completion bookkeeping as plain state queries, with no overlay
 * or frame stepping. Each test writes progress straight into the shared save (completed ids, biome
 * records, prestige level) and then asks the controller's queries what is open. The fixture's
 * helpers hand out references to the live singletons, so a write through them is what the next
 * query reads. The last test covers the lookup from an old enum value to a tutorial entity.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "mining/BlockSaveData.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"

namespace {

/// The shipped tutorials over a fresh save, without a scene.
class TutorialControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
  }

  static TutorialManagerData& Data() { return *TutorialManagerData::Instance(); }
  static std::vector<std::string>& Completed() { return SaveData::Instance().tutorialsCompleted; }
  // Indexing creates the biome's record when it is missing. Only the flag is set and
  // unlockedAmount is left alone, which the normal chest test depends on.
  static void Unlock(const std::string& biome) { SaveData::Instance().biomeSaveDatas[biome].unlocked = true; }
};

TEST_F(TutorialControllerTest, GatesOpenWithProgressEachAtItsOwnStep) {
  struct Case {
    const char* player;
    int prestige;
    std::vector<std::string> biomes;
    // The rows below fill these by position: "in the desert" reads true, false, true, true, so
    // there only chest discovery is still shut.
    bool furnace, chestDiscovery, boss, skillTree;
  };
  const std::vector<Case> cases = {
      {"new in the plains", 0, {}, false, false, false, false},
      {"in the desert", 0, {"desert"}, true, false, true, true},
      {"in the tundra", 0, {"desert", "tundra"}, true, true, true, true},
      {"prestiged, back in the plains", 1, {}, true, true, true, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.player);
    // Without this the desert unlocked by an earlier row would still be there in the last one,
    // whose gates must open from prestige 1 alone.
    SaveData::Instance().biomeSaveDatas.clear();
    SaveData::Instance().prestigeLevel = each.prestige;
    for (const std::string& biome : each.biomes) Unlock(biome);
    EXPECT_EQ(TutorialController::FurnaceEnabled(), each.furnace);
    // The boost has no column of its own: it is expected to open together with the furnace.
    EXPECT_EQ(TutorialController::ShouldShowPPSBoost(), each.furnace);
    EXPECT_EQ(TutorialController::ChestDiscoveryEnabled(), each.chestDiscovery);
    EXPECT_EQ(TutorialController::BossEnabled(), each.boss);
    EXPECT_EQ(TutorialController::SkillTreeEnabled(), each.skillTree);
  }
}

TEST_F(TutorialControllerTest, BossAndSkillTreeOpenInThePlainsOnceTheirTutorialsAreDone) {
  for (const char* id : {"fte1_swing", "fte2_buy", "fte11_fire"}) Completed().push_back(id);
  EXPECT_FALSE(TutorialController::BossEnabled());
  Completed().push_back("fte5_ability");
  EXPECT_TRUE(TutorialController::BossEnabled());
  EXPECT_FALSE(TutorialController::SkillTreeEnabled());
  // The three are added together, so this shows that they suffice as a group, not which of them
  // the skill tree waits for.
  for (const char* id : {"fte10_boss", "fte6_pickstore", "fte7_cheststore"}) Completed().push_back(id);
  EXPECT_TRUE(TutorialController::SkillTreeEnabled());
}

TEST_F(TutorialControllerTest, NormalChestsOpenWithTheDesertsUnlockCountNotTheTopBiome) {
  auto& records = SaveData::Instance().biomeSaveDatas;
  EXPECT_FALSE(TutorialController::ShouldOpenNormalChests());
  EXPECT_TRUE(records.contains("desert")) << "the desert's record is made when missing";
  Unlock("desert");
  EXPECT_FALSE(TutorialController::ShouldOpenNormalChests()) << "unlocked, but never counted as an unlock";
  records["desert"].unlockedAmount = 1;
  // With the flag off and the count at 1 the chests open, so the count alone decides.
  records["desert"].unlocked = false;
  EXPECT_TRUE(TutorialController::ShouldOpenNormalChests());
}

TEST_F(TutorialControllerTest, MarkingCompleteAddsOnceAndAlwaysTells) {
  auto& controller = *TutorialController::Instance();
  int told = 0;
  controller.OnTutorialStateChange += Callback<>::Unowned([&told] { ++told; });
  TutorialController::MarkTutorialComplete(Data().FTE2_buy.Get());
  TutorialController::MarkTutorialComplete(Data().FTE2_buy.Get());
  EXPECT_EQ(Completed(), std::vector<std::string>{"fte2_buy"});
  EXPECT_EQ(told, 2);
  // Enabled means still to do: the finished fte2_buy answers false, the untouched fte1_swing true.
  EXPECT_FALSE(TutorialController::IsTutorialEnabled(Data().FTE2_buy.Get()));
  EXPECT_TRUE(TutorialController::IsTutorialEnabled(TutorialType::FTE1_swing));
  EXPECT_FALSE(controller.IsFTEComplete());
  controller._DebugMarkFTEComplete();
  EXPECT_TRUE(controller.IsFTEComplete());
  Data().tutorialsInOrder.clear();
  EXPECT_TRUE(controller.IsFTEComplete()) << "an empty order is complete";
}

TEST_F(TutorialControllerTest, OldSavesFindTheirTutorialsByNumber) {
  const TutorialEntity* boss = Data().GetTutorialEntityForOldEnum(TutorialType::FTE10_boss);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->id, "fte10_boss");
  // The lookup searches this collection, so once emptied it yields null until
  // PopulateTutorialEntity fills it again.
  Data().tutorialEntities.clear();
  EXPECT_EQ(Data().GetTutorialEntityForOldEnum(TutorialType::FTE10_boss), nullptr);
  Data().PopulateTutorialEntity();
  EXPECT_EQ(Data().tutorialEntities.size(), 20u);
}

}  // namespace
