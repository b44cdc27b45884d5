#include <gtest/gtest.h>

#include <vector>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/TNT.h"
#include "engine/scene/Time.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"
#include "tests/support/MainGame.h"

namespace {

class TNTTest : public testing::Test {
 protected:
  TNTAbility& Tnt() {
    const AbilityEntity* entity = nullptr;
    for (const auto& ref : AbilityManagerData::Instance()->abilityEntities) {
      if (ref.Get() && ref->abilityType == AbilityType::TNT) entity = ref.Get();
    }
    EXPECT_TRUE(entity) << "TNT is one of the game's abilities";
    auto* tnt = dynamic_cast<TNTAbility*>(AbilityController::Instance()->GetAbilityForEntity(entity));
    EXPECT_TRUE(tnt);
    return *tnt;
  }

  /// The game seconds, from now, at which blocks break over the next `seconds`.
  static std::vector<double> BreaksOver(double seconds) {
    std::vector<double> breaks;
    const double start = Time::Now();
    BlockLevelManager& wall = *BlockLevelManager::Instance();
    wall.OnBlockBreak += {wall, [&](const BlockData*) { breaks.push_back(Time::Now() - start); }};
    Frames::RunFor(seconds);
    wall.OnBlockBreak.Clear();
    return breaks;
  }

  MainGame game;
};

TEST_F(TNTTest, EachStickBreaksOneBlockOutrightSixTenthsOfASecondAfterItsThrow) {
  TNTAbility& tnt = Tnt();
  tnt.UnlockAbility();
  tnt.SetLevel(3);
  ASSERT_EQ(tnt.GetAbilityStatsForCurrentLevel().abilityStatConfigs.front().value, 5) << "level 3 throws five";
  // A block far tougher than any pickaxe.
  BiomeController::CurrentBiome()->currentBlock->BlockCurrentHealth = 1e12;
  ASSERT_TRUE(tnt.ActivateAbility(false, false));
  EXPECT_EQ(tnt.TNTBlocks.size(), 5u);
  const std::vector<double> breaks = BreaksOver(3);
  ASSERT_EQ(breaks.size(), 5u);
  // Every wait ends on a frame, so each throw may come up to a frame later than the last.
  for (size_t stick = 0; stick < breaks.size(); ++stick) {
    const auto throws = static_cast<double>(stick);
    EXPECT_NEAR(breaks[stick], 0.6 + 0.25 * throws, (throws + 2) / 60) << stick;
  }

  // A smaller throw reuses the pile.
  tnt.ResetCoolDown();
  tnt.SetLevel(1);
  ASSERT_TRUE(tnt.ActivateAbility(false, false));
  EXPECT_EQ(tnt.TNTBlocks.size(), 5u);
  EXPECT_EQ(BreaksOver(3).size(), 3u);
}

}  // namespace
