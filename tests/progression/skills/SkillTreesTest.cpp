/*
 * Checks the authored skill trees against the rules the game relies on: where each tree starts,
 * which stat a named skill raises, and how a bought skill changes the income. The fixture
 * registers the real content under a virtual clock, and purchases go through the skill controller
 * with awarded points. The last test carries a purchase through a save, a load and a game start to
 * check the pay for time away.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/StatController.h"
#include "progression/SkillEntity.h"
#include "progression/skills/SkillController.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "save/QuorvelSaveData.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

constexpr double NOW = 1'800'000'000;

/// The authored trees and skills, with one owned piece of armour so that percentages of PPS show in the income.
class SkillTrees : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock(NOW);
    ContentLoader::RegisterContent();
    ASSERT_NE(Trees(), nullptr);
    boots = PPSItemManagerData::Instance()->clothBoots.Get();
    ASSERT_TRUE(boots && boots->isArmor && boots->itemDamage > 0);
  }

  static SkillControllerManagerData* Trees() { return SkillControllerManagerData::Instance(); }
  static const SkillEntity& Skill(std::string_view id) { return *FEntityManager::Get<SkillEntity>(id); }

  // The boots are written straight into the save, so the income has to be recomputed by hand
  // before picksPS counts them.
  void OwnBoots() {
    SaveData::Instance().ppsItems["cloth_boots"] = {"cloth_boots", 1};
    GameData::Instance()->updatePPS();
  }

  TemporaryDataDirectory folder;
  const PPSItem* boots = nullptr;
};

TEST_F(SkillTrees, FiveTreesEachStartAtATopMiddleSkillThatWaitsForNothing) {
  ASSERT_EQ(Trees()->skillTrees.size(), 5u);
  for (const auto& ref : Trees()->skillTrees) {
    const SkillTreeEntity& tree = *ref.Get();
    const SkillEntity* top = Trees()->GetTopMiddleSkill(tree);
    ASSERT_NE(top, nullptr) << tree.id;
    EXPECT_TRUE(top->prerequisites.empty()) << tree.id;
    for (const SkillEntity* skill : Trees()->SkillsOfTree(tree)) {
      EXPECT_FALSE(skill->stats.empty()) << skill->id;
      // A prerequisite from another tree would tie one tree's progress to another's, so each has
      // to belong to the tree being walked.
      for (const auto& before : skill->prerequisites) EXPECT_EQ(before->tree.Get(), &tree) << skill->id;
    }
  }
  const SkillTreeEntity& idle = *Trees()->skillTrees.at(SkillControllerManagerData::IDLE_TREE).Get();
  EXPECT_EQ(idle.legacyTree, SkillTree::Idle);
  EXPECT_EQ(Trees()->GetTopMiddleSkill(idle)->CostOfNextLevel(), 1);
}

TEST_F(SkillTrees, EveryNamedSkillExistsAndRaisesItsStat) {
  const std::pair<const SkillEntity*, Stat> named[] = {
      {Trees()->CritUnlocked(), Stat::CriticalChance},     {Trees()->TapAndHoldEnable(), Stat::TapAndHoldRate},
      {Trees()->StoreDiscount(), Stat::StoreDiscount},     {Trees()->ChestRareGuarantee(), Stat::ChestRareBlockFind},
      {Trees()->FurnaceDuping(), Stat::FurnaceDupeChance}, {Trees()->FurnaceDupeMultiplier(), Stat::FurnaceDupeChance},
  };
  SkillController& skills = *SkillController::Instance();
  skills.AwardPremiumSkillPoints(100);
  for (const auto& [skill, stat] : named) {
    ASSERT_NE(skill, nullptr) << EnumName(stat);
    // An unlocked prerequisite short-circuits the purchase, so one shared by several skills, or
    // bought earlier as a named skill, is not paid for again.
    for (const auto& before : skill->prerequisites) ASSERT_TRUE(before->IsUnlocked() || skills.BuySkill(*before.Get()));
    ASSERT_TRUE(skills.BuySkill(*skill)) << skill->id;
    // Modifiers are looked up by skill id, which tells apart the two furnace skills that raise the
    // same stat.
    EXPECT_NE(StatController::GetStatModifiers(stat).find(skill->id), StatController::GetStatModifiers(stat).end())
        << skill->id;
  }
  EXPECT_NE(Trees()->AbilitySwapEnable(), nullptr);
}

TEST_F(SkillTrees, ABoughtSkillRaisesTheIncomeAndTakesEffectBeforeTheTimeAwayIsPaid) {
  OwnBoots();
  const double plain = GameData::Instance()->picksPS;
  ASSERT_GT(plain, 0);
  SkillController::Instance()->AwardPremiumSkillPoints(1);
  ASSERT_TRUE(SkillController::Instance()->BuySkill(Skill("skill_prospector")));
  EXPECT_DOUBLE_EQ(GameData::Instance()->picksPS, plain * 1.05);

  // A restart: the stats are gone with the old process, and ten minutes have passed since the save.
  const std::string text = SaveData::Instance().ToJson(false);
  StatController::ClearAll();
  QuorvelSaveData::LoadData(text, true);
  SaveData& save = SaveData::Instance();
  // Both values are set after the load, which would otherwise overwrite them. With the balance at
  // 0, whatever it holds after StartGame is the pay for the 600 seconds away.
  save.currentPicks = 0;
  save.lastSaveTime = static_cast<int64_t>(NOW) - 600;
  GameData::Instance()->StartGame();
  EXPECT_EQ(StatController::Get(Stat::OverallPPSPercent), 5);
  // The skill's 5% has to be back before that pay is worked out. With a plain income of 10 a
  // second, the right order gives 10 * 1.05 * 600 = 6300 picks; paying first would give 6000.
  EXPECT_DOUBLE_EQ(save.currentPicks, plain * 1.05 * 600);
}

}  // namespace
