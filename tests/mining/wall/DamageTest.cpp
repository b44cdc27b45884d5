/*
 * Feeds stat sets to Damage::UpdateCurrentStats, which recomputes the shared static results, and
 * checks the picks, damage, critical rolls and labels that follow.
 */
#include <gtest/gtest.h>

#include "mining/wall/Damage.h"

namespace {

TEST(Damage, PicksOfAHitFollowThePPSWithTheirFloorsAndMultipliers) {
  struct Case {
    double pps;
    bool rainbow;
    double hit, crit, fire, swing;
    const char* swingLabel;
  };
  // At 25 PPS a hit is 10 picks, 0.4 for each PPS; a critical hit and a swing are worth double,
  // fire five times as much, and the rainbow pickaxe multiplies fire alone by four. At 0.75 the
  // raw 0.3 is raised to 1 for a hit, while the critical is 0.3 + 1.
  for (const Case& c : {
           Case{0, false, 1, 2, 5, 2, "2"},           // no PPS: a hit is worth one pick before the bonuses
           Case{0.5, false, 1, 1.2, 1, 0.4, "0"},     // 0.2 picks: raised to 1, the swing keeps its 0.4
           Case{0.75, false, 1, 1.3, 1.5, 0.6, "1"},  // the critical picks are at least one more
           Case{25, false, 10, 20, 50, 20, "20"},
           Case{25, true, 10, 20, 200, 20, "20"},
       }) {
    Damage::UpdateCurrentStats({.pickaxeDamage = 4, .rainbowPickaxe = c.rainbow, .rawPPS = c.pps});
    EXPECT_DOUBLE_EQ(Damage::currentPickHit, c.hit) << c.pps;
    EXPECT_DOUBLE_EQ(Damage::currentPickHitCrit, c.crit) << c.pps;
    EXPECT_NEAR(Damage::currentPickHitFire, c.fire, 1e-12) << c.pps;
    EXPECT_DOUBLE_EQ(Damage::currentPickHitTrueSwing, c.swing) << c.pps;
    EXPECT_EQ(Damage::pickHitTrueSwingStr, c.swingLabel) << c.pps;
  }
}

TEST(Damage, BlockDamageTakesTheStatsInSinglePrecisionPercents) {
  Damage::UpdateCurrentStats({.pickaxeDamage = 10, .ActiveDamage = 50, .CriticalDamage = 10});
  EXPECT_DOUBLE_EQ(Damage::currentBlockDamage, 15);
  // The percent is divided as a float and then widened, which gives slightly more than 0.1; a
  // plain double 0.1 would miss the expected value.
  EXPECT_DOUBLE_EQ(Damage::currentBlockDamageCrit, 30 + 30 * static_cast<double>(10.0f / 100.0f));
  EXPECT_DOUBLE_EQ(Damage::currentBlockDamageTrueSwing, 22.5);
  EXPECT_DOUBLE_EQ(Damage::currentBlockDamageTrueSwingCrit, Damage::currentBlockDamageCrit * 1.5);
}

TEST(Damage, ARatingOfAHundredIsOneCriticalHitInTwoAndTheSkillGatesEveryRoll) {
  EXPECT_TRUE(Damage::IsCritical(100, 0.5));
  EXPECT_FALSE(Damage::IsCritical(100, 0.5001));
  EXPECT_FALSE(Damage::IsCritical(0, 0.0001));
  // The rating is far above 100 but no skill is set, so not one of the 200 rolls may be critical.
  Damage::UpdateCurrentStats({.pickaxeCritChance = 1000});
  for (int roll = 0; roll < 200; ++roll) EXPECT_FALSE(Damage::GetTapHitStats().critical);
}

TEST(Damage, LabelsRoundHalvesAwayFromZeroWithoutGrouping) {
  // Rounding halves to even would print 2 here.
  EXPECT_EQ(Damage::FormatPicks(2.5), "3");
  EXPECT_EQ(Damage::FormatPicks(1234567), "1234567");
}

}  // namespace
