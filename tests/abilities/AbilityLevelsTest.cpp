/*
 * Checks an ability's level table, prices and first unlock on a small entity built by hand,
 * without an ability controller. TwoLevels supplies a fresh entity that a test can adjust before
 * handing it to Ability::Init, and the ability's prices and state are then read back.
 */
#include <gtest/gtest.h>

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"

namespace {

AbilityConfig Level(std::vector<AbilityStatConfig> stats, int32_t cards) {
  AbilityConfig level;
  level.abilityStatConfigs = std::move(stats);
  level.AmountToUpgrade = cards;
  return level;
}

/// Two levels; the second lists its duration twice, and only the luck scales past the table.
AbilityEntity TwoLevels() {
  AbilityEntity entity;
  entity.id = "test";
  entity.abilityConfigs = {
      Level({{AbilityStatType::Duration, 10}, {AbilityStatType::Luck, 20}}, 1),
      Level({{AbilityStatType::Duration, 11}, {AbilityStatType::Luck, 30}, {AbilityStatType::Duration, 12}}, 4),
  };
  entity.bCanScaleWithArtifacts = true;
  entity.MaxBoostedScalingTable = {{AbilityStatType::Luck, 140}};
  return entity;
}

float Value(const AbilityConfig& level, AbilityStatType type) { return level.abilityStatType().at(type); }

TEST(AbilityLevels, LevelsClampToTheTableAndScalePastItTowardTheirLimit) {
  const AbilityEntity entity = TwoLevels();
  struct Case {
    int32_t level;
    float duration, luck;
  };
  // One level past the table moves 1/11 of the way with the default growth of 10, ten levels half the way.
  for (const Case& row :
       {Case{-3, 10, 20}, Case{0, 10, 20}, Case{1, 10, 20}, Case{2, 12, 30}, Case{3, 12, 40}, Case{12, 12, 85}}) {
    // Level 3 is one past the table: luck is 30 + (140 - 30) * 1/11 = 40. Level 12 is ten past: 30
    // + 110 * 10/20 = 85. Duration has no limit in the scaling table, so it stays at 12, the later
    // of its two entries.
    const AbilityConfig level = entity.GetAbilityLevelStructForLevel(row.level);
    EXPECT_EQ(Value(level, AbilityStatType::Duration), row.duration) << row.level;
    EXPECT_FLOAT_EQ(Value(level, AbilityStatType::Luck), row.luck) << row.level;
  }
  AbilityEntity plain = TwoLevels();
  plain.bCanScaleWithArtifacts = false;
  EXPECT_EQ(Value(plain.GetAbilityLevelStructForLevel(12), AbilityStatType::Luck), 30);
}

TEST(AbilityLevels, PicksPricesFollowTheCurveInTwoSignificantFigures) {
  AbilityEntity entity = TwoLevels();
  Ability ability;
  ability.Init(entity);
  for (const auto& [level, cost] : {std::pair{1, 44.0}, {2, 260.0}, {3, 1100.0}, {5, 7900.0}, {10, 170000.0}}) {
    EXPECT_EQ(ability.GetPicksCostForLevel(level), cost) << level;
  }
  // Init came earlier, so the ability has to read the rarity from the entity at the time of the
  // call, and the entity must outlive it.
  entity.Rarity = Rarity::Legendary;
  EXPECT_EQ(ability.GetPicksCostForLevel(1), 33000);
  // Ties go to the even digit: 12.5 tens become 12, giving 120, while 13.5 become 14, giving 140.
  for (const auto& [raw, rounded] : {std::pair{43.84, 44.0}, {125.0, 120.0}, {135.0, 140.0}, {1060.65, 1100.0}}) {
    EXPECT_EQ(Ability::RoundToTwoSigFigs(raw), rounded) << raw;
  }
}

TEST(AbilityLevels, BuyingEveryCardOneByOneCostsTheAuthoredTotal) {
  AbilityEntity entity = TwoLevels();
  entity.costPicksForOneShard = 100;
  entity.costOfAllShardsTotal = 1000;
  Ability ability;
  ability.Init(entity);
  EXPECT_EQ(ability.GetCostOfNextShardToPurchase(0), 0);
  double total = 0;
  double last = 0;
  for (int card = 0; card < 4; ++card) {
    const double price = ability.GetCostOfNextShardToPurchase(1);
    // Prices must rise card by card and still add up to the total, which a flat 250 per card would
    // not do.
    EXPECT_GT(price, last);
    last = price;
    total += price;
    // The next price depends on the cards already bought, so the purchase is recorded by hand to
    // move along the curve.
    ability.Save().shardsPurchased += 1;
  }
  EXPECT_DOUBLE_EQ(total, 1000);
  EXPECT_EQ(ability.AmountOfShardsToPurchaseLeft(), 0);
}

TEST(AbilityLevels, CardsForALockedAbilityUnlockItAsNew) {
  AbilityEntity entity = TwoLevels();
  entity.MaxLevel = 2;
  Ability ability;
  ability.Init(entity);
  ability.Setup();
  ASSERT_EQ(ability.CurrentAbilityState(), AbilityState::Locked);
  // Three cards stay short of the 4 that level 2 costs, so the unlock gives level 1 and no further
  // upgrade.
  ability.SetQuantity(3);
  EXPECT_EQ(ability.RawLevel(), 1);
  EXPECT_TRUE(ability.isNew());
  EXPECT_EQ(ability.CurrentAbilityState(), AbilityState::Ready);
  EXPECT_EQ(ability.NextLevelQuantityCost, 4);
  ability.ReduceCoolDownBySeconds(5);
  EXPECT_EQ(ability.CurrentAbilityState(), AbilityState::Ready) << "only a cooling ability is shortened";
}

}  // namespace
