#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>

#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/Label.h"
#include "game/GameBalance.h"
#include "game/StatController.h"
#include "game/StatText.h"
#include "progression/ProgressionSaveData.h"
#include "progression/artifacts/ArtifactController.h"
#include "progression/artifacts/ui/UIArtifactTab.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/ProgressionMenus.h"

namespace {

class ArtifactsTest : public testing::Test {
 protected:
  void SetUp() override { PrepareProgressionMenus(); }

  static ArtifactController& Controller() { return *ArtifactController::Instance(); }
  /// The value the placed artifacts give `stat`, as the stats hold it.
  static float FromArtifacts(Stat stat) {
    const auto& origins = StatController::GetStatModifiers(stat);
    const auto found = origins.find(ArtifactController::StatOrigin);
    return found == origins.end() ? 0.0f : found->second;
  }
  /// What the artifact at `index` gives `stat`, rolled again from the save.
  static float Gives(size_t index, Stat stat) {
    const ArtifactSaveData& record = ArtifactController::m_artifacts().at(index);
    float sum = 0;
    for (const auto& bonus : ArtifactData::Roll(record.seed, record.power).bonuses) {
      if (bonus.stat == stat) sum += bonus.value;
    }
    return sum;
  }

  TemporaryDataDirectory folder;
};

TEST_F(ArtifactsTest, TheSeedAndPowerAloneDecideTheArtifact) {
  for (int32_t seed : {1, 77, 123456, 2'000'000'000}) {
    const ArtifactData first = ArtifactData::Roll(seed, 3);
    const ArtifactData again = ArtifactData::Roll(seed, 3);
    EXPECT_EQ(first.artifactNameKey, again.artifactNameKey);
    EXPECT_EQ(first.rarity, again.rarity);
    ASSERT_EQ(first.bonuses.size(), again.bonuses.size());
    ASSERT_EQ(first.bonuses.size(), static_cast<size_t>(first.rarity) + 1);
    for (size_t n = 0; n < first.bonuses.size(); ++n) {
      EXPECT_EQ(first.bonuses[n].stat, again.bonuses[n].stat);
      EXPECT_FLOAT_EQ(first.bonuses[n].value, again.bonuses[n].value);
      EXPECT_GT(first.bonuses[n].value, 0);
      for (size_t m = 0; m < n; ++m) EXPECT_NE(first.bonuses[n].stat, first.bonuses[m].stat);
    }
  }
  // More power, more of each stat.
  const ArtifactData weak = ArtifactData::Roll(42, 1), strong = ArtifactData::Roll(42, 10);
  EXPECT_NEAR(strong.bonuses.front().value, weak.bonuses.front().value * 10, 1e-3);
  EXPECT_EQ(ArtifactData::Roll(42, 0).basePowerLevel, 1);
}

TEST_F(ArtifactsTest, OnlyPlacedArtifactsCountAndTheyAddUpUnderOneOrigin) {
  // Two artifacts of one seed give the same stats, so their sum is twice one of them.
  const ArtifactData artifact = ArtifactData::Roll(99, 4);
  ASSERT_TRUE(Controller().AddNewArtifact(artifact));
  ASSERT_TRUE(Controller().AddNewArtifact(artifact));
  EXPECT_TRUE(ArtifactController::m_artifacts()[0].isNew);
  const Stat stat = artifact.bonuses.front().stat;
  EXPECT_FLOAT_EQ(FromArtifacts(stat), 0);

  ASSERT_TRUE(Controller().PlaceArtifact(0));
  EXPECT_FLOAT_EQ(FromArtifacts(stat), Gives(0, stat));
  EXPECT_FALSE(ArtifactController::m_artifacts()[0].isNew);

  // With one slot, placing the second sends the first back.
  ASSERT_EQ(ArtifactController::SlotCount(), 1);
  ASSERT_TRUE(Controller().PlaceArtifact(1));
  EXPECT_EQ(ArtifactController::m_artifacts()[0].state, 0);
  EXPECT_EQ(ArtifactController::ArtifactInSlot(1), 1);
  EXPECT_FLOAT_EQ(FromArtifacts(stat), Gives(1, stat));

  SaveData::Instance().artifactSlots = 1;
  ASSERT_TRUE(Controller().PlaceArtifact(0));
  EXPECT_EQ(ArtifactController::ArtifactInSlot(2), 0);
  EXPECT_FLOAT_EQ(FromArtifacts(stat), 2 * Gives(0, stat));

  ASSERT_TRUE(Controller().RemoveArtifact(1));
  EXPECT_FALSE(Controller().RemoveArtifact(1));
  EXPECT_FLOAT_EQ(FromArtifacts(stat), Gives(0, stat));
  EXPECT_FALSE(Controller().PlaceArtifact(5));
  EXPECT_FALSE(Controller().PlaceArtifact(0, 3));
}

TEST_F(ArtifactsTest, AFullListTakesNoMoreAndASlotCostsPearls) {
  const int32_t limit = ArtifactManagerData::Get().maxArtifacts;
  for (int32_t n = 0; n < limit; ++n) ASSERT_TRUE(Controller().AddNewArtifact(ArtifactData::Roll(n, 1)));
  EXPECT_TRUE(ArtifactController::IsFull());
  EXPECT_FALSE(Controller().AddNewArtifact(ArtifactData::Roll(1, 1)));
  EXPECT_EQ(static_cast<int32_t>(ArtifactController::m_artifacts().size()), limit);

  const int64_t cost = GameBalance::gameBalance().artifactSlotEnderCost;
  EnderPearls::Instance()->Award(cost - 1);
  EXPECT_FALSE(Controller().BuySlot());
  EXPECT_EQ(ArtifactController::SlotCount(), 1);
  EnderPearls::Instance()->Award(cost * 10);
  while (Controller().BuySlot()) {
  }
  EXPECT_EQ(ArtifactController::SlotCount(), ArtifactController::MaxSlots());
  EXPECT_EQ(EnderPearls::Instance()->GetCount(), cost * 11 - 1 - cost * (ArtifactController::MaxSlots() - 1));
}

TEST_F(ArtifactsTest, TheTabListsTheArtifactsAndItsButtonsPlaceThem) {
  GameObject& menu = OpenMenu("PlayerEquipMenu");
  UIArtifactTab* tab = menu.GetComponentInChildren<UIArtifactTab>(true);
  ASSERT_NE(tab, nullptr);
  EXPECT_FALSE(UIArtifactTab::CheckFTEVisible());
  EXPECT_TRUE(menu.GetComponentsInChildren<UIArtifactToggle>(true).empty());

  Controller().AddNewArtifact(ArtifactData::Roll(5, 2));
  Frames::Step();
  EXPECT_TRUE(UIArtifactTab::CheckFTEVisible());
  auto toggles = menu.GetComponentsInChildren<UIArtifactToggle>(true);
  ASSERT_EQ(toggles.size(), 1u);
  toggles.front()->Clicked();
  EXPECT_EQ(ArtifactController::ArtifactInSlot(1), 0);
  Frames::Step();
  toggles = menu.GetComponentsInChildren<UIArtifactToggle>(true);
  ASSERT_EQ(toggles.size(), 1u);
  toggles.front()->Clicked();
  EXPECT_EQ(ArtifactController::ArtifactInSlot(1), -1);
}

// What an artifact gives reads as the statistics and the skills write a stat: a percent with its sign straight after
// the figure, a small bonus with its decimal rather than "+0", and every stat in one form.
TEST_F(ArtifactsTest, TheListWritesEachBonusInTheStatsOwnUnitWithItsDecimal) {
  GameObject& menu = OpenMenu("PlayerEquipMenu");
  for (int32_t seed = 1; seed <= 40; ++seed) Controller().AddNewArtifact(ArtifactData::Roll(seed, 1));
  Frames::Step();
  const std::regex details(R"(^(Common|Rare|Epic): )");
  const std::regex percentCrits(R"(\+\d+(\.\d+)?% crits)");
  // The chest stat takes blocks off the goal that finds a chest, and says so.
  const std::regex fewerBlocks(R"((^|, |: )\d+(\.\d+)? fewer blocks? per chest)");
  // The creature stat, a weight on the roll that brings a creature, says what it does rather than "+2.18 creatures",
  // and in the unit a player reads: the share of a roll's chance it adds.
  const std::regex moreCreatures(R"((^|, |: )creatures come more often \(\+\d+(\.\d+)?% a roll\)(,|$))");
  int read = 0, crits = 0, chests = 0, creatures = 0;
  for (const Label* label : menu.GetComponentsInChildren<Label>(true)) {
    const std::string& text = label->Text();
    if (!std::regex_search(text, details)) continue;
    ++read;
    EXPECT_FALSE(std::regex_search(text, std::regex(R"(\d %|\+0(?![.\d])|%%)"))) << text;
    if (std::regex_search(text, percentCrits)) ++crits;
    if (std::regex_search(text, fewerBlocks)) ++chests;
    if (std::regex_search(text, moreCreatures)) ++creatures;
    EXPECT_EQ(text.find(" chests"), std::string::npos) << text;
    EXPECT_FALSE(std::regex_search(text, std::regex(R"(\d creatures)"))) << text;
  }
  EXPECT_EQ(read, 40);
  EXPECT_GT(crits, 0) << "the critical chance, a share, reads in percent";
  EXPECT_GT(chests, 0);
  EXPECT_GT(creatures, 0);
}

// A stat the game counts in whole blocks reads, and gives, its worth at the artifact's power: one stone idol of a
// played save at powers 1 to 3 (at 2 and 3 both once read "2 fewer blocks per chest").
TEST_F(ArtifactsTest, AWholeStatGivesItsWorthAtEachPower) {
  GameObject& menu = OpenMenu("PlayerEquipMenu");
  constexpr int32_t STONE_IDOL = 1185163408;
  const struct {
    int32_t power;
    const char* reads;
  } cases[] = {{1, "Common: 1 fewer block per chest"},
               {2, "Common: 2 fewer blocks per chest"},
               {3, "Common: 3 fewer blocks per chest"}};
  for (const auto& each : cases) Controller().AddNewArtifact(ArtifactData::Roll(STONE_IDOL, each.power));
  Frames::Step();
  std::vector<std::string> texts;
  for (const Label* label : menu.GetComponentsInChildren<Label>(true)) texts.push_back(label->Text());
  for (size_t index = 0; index < std::size(cases); ++index) {
    EXPECT_NE(std::ranges::find(texts, cases[index].reads), texts.end()) << cases[index].reads;
    EXPECT_FLOAT_EQ(Gives(index, Stat::ChestFindCount), static_cast<float>(cases[index].power));
  }
  // Other seeds and stats: such a stat is whole and grows with every power.
  for (int32_t seed = 1; seed <= 300; ++seed) {
    float before = 0;
    for (int32_t power = 1; power <= 5; ++power) {
      for (const auto& bonus : ArtifactData::Roll(seed, power).bonuses) {
        if (!StatText::CountedWhole(bonus.stat)) continue;
        EXPECT_EQ(bonus.value, std::round(bonus.value)) << seed;
        EXPECT_GT(bonus.value, before) << seed << " at power " << power;
        before = bonus.value;
      }
    }
  }
}

}  // namespace
