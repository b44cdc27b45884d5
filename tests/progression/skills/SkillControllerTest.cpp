/*
 * Exercises how skill points are priced, bought with picks and spent on skills, and how ascension
 * skills draw on crystals instead. The fixture builds its two skills by hand rather than taking
 * them from registered content, so their expected costs follow from the numbers set here.
 * Purchases are checked through what they leave in the shared save and in the controllers'
 * balances.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "progression/SkillEntity.h"
#include "progression/ascension/AscensionController.h"
#include "progression/skills/SkillController.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"

namespace {

class Skills : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    critical.id = "CritUnlocked";
    critical.cost = 2;
    critical.costGrowth = 1.5f;
    critical.maxLevel = 2;
    ascended.id = "AscensionSkill_Test";
    ascended.cost = 3;
  }

  SaveData& save = SaveData::Instance();
  SkillController& skills = *SkillController::Instance();
  SkillEntity critical;
  AscensionSkillEntity ascended;
};

TEST_F(Skills, APointCostsMoreWithEveryPointBoughtAndMeetsHalfwayAtTheLateCrossover) {
  struct Case {
    int32_t earned;
    double cost;
  };
  // The cases sit on the seams between the price curves. At 90 points earned the price is halfway
  // between the middle curve's 88^5.5 and the late curve's 310^4.3; max and min keep that formula
  // right whichever of the two is larger.
  const double mid = std::pow(88, 5.5);
  const double late = std::pow(310, 4.3);
  const Case cases[] = {
      {0, 100},
      {1, 6 * std::pow(3, 3.5)},
      {10, 6 * std::pow(12, 3.5)},
      {11, std::pow(9, 5.5)},
      {89, std::pow(87, 5.5)},
      {90, mid + (std::max(mid, late) - std::min(mid, late)) / 2},
      {91, std::pow(311, 4.3)},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(SkillController::SkillPointCost(c.earned), c.cost) << c.earned;
}

TEST_F(Skills, APointIsBoughtWithPicksOnlyWhenTheyCoverIt) {
  save.currentPicks = 99;
  EXPECT_FALSE(skills.BuySkillPoint());
  EXPECT_EQ(SkillController::AvailableSkillPoints(), 0);
  save.currentPicks = 150;
  EXPECT_TRUE(skills.BuySkillPoint());
  EXPECT_EQ(save.currentPicks, 50);
  EXPECT_EQ(save.skillPointsEarned, 1);
  EXPECT_EQ(SkillController::NextSkillPointCost(), SkillController::SkillPointCost(1));
  // A negative award is ignored: the bought point plus 2 makes 3, where counting the -4 would give
  // -1.
  skills.AwardPremiumSkillPoints(-4);
  skills.AwardPremiumSkillPoints(2);
  EXPECT_EQ(SkillController::AvailableSkillPoints(), 3);
}

TEST_F(Skills, ASkillIsPaidInPointsUpToItsMaximumAndAnnouncedEachLevel) {
  std::vector<std::string> heard;
  // The skill already reports its new level when the event fires, so the first purchase is heard
  // as 1, not 0. Refused purchases add nothing to the list.
  SkillController::SkillLevelChanged += Callback<const SkillEntity&>::Unowned(
      [&](const SkillEntity& skill) { heard.push_back(skill.id + " " + std::to_string(skill.Level())); });
  skills.AwardPremiumSkillPoints(4);

  EXPECT_FALSE(critical.IsUnlocked());
  EXPECT_TRUE(skills.BuySkill(critical));
  EXPECT_TRUE(SkillController::IsSkillUnlocked(critical));
  EXPECT_EQ(critical.CostOfNextLevel(), 3);
  EXPECT_FALSE(skills.BuySkill(critical));  // 2 points left, 3 needed
  skills.AwardPremiumSkillPoints(1);
  EXPECT_TRUE(skills.BuySkill(critical));
  EXPECT_FALSE(skills.BuySkill(critical));  // maxed
  EXPECT_EQ(SkillController::AvailableSkillPoints(), 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"CritUnlocked 1", "CritUnlocked 2"}));
  EXPECT_EQ(save.skillTreeSkillSaveDatas.at("CritUnlocked").level.GetDecrypted(), 2);
}

TEST_F(Skills, AnAscensionSkillIsPaidInCrystalsAndLeavesThePointsAlone) {
  // These 5 points would cover the cost of 3, so the refusal at 2 crystals shows that points
  // cannot stand in for crystals.
  skills.AwardPremiumSkillPoints(5);
  AscensionController::AwardAscensionCrystals(2);
  EXPECT_FALSE(skills.BuySkill(ascended));
  AscensionController::AwardAscensionCrystals(1);
  EXPECT_TRUE(skills.BuySkill(ascended));
  EXPECT_EQ(AscensionController::GetAmountOfAscensionCrystals(), 0);
  EXPECT_EQ(SkillController::AvailableSkillPoints(), 5);
  EXPECT_TRUE(ascended.IsUnlocked(save));
}

}  // namespace
