#include <gtest/gtest.h>

#include <cmath>

#include "activities/ActivitiesFeature.h"
#include "activities/picksync/PickSyncController.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/prestige/PrestigeManagerData.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/ProgressionMenus.h"

namespace {

/// The shipped content and balance, with the block-sync sums that price every prestige after the first.
class PrestigeCostTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareProgressionMenus();
    RegisterActivityTemplates();
    BiomeController::Instance()->Setup();
    Frames::Step();
  }

  TemporaryDataDirectory folder;
};

TEST_F(PrestigeCostTest, TheFirstIsAuthoredAndEachLaterOneIsKnownAndDearerThanTheOneBefore) {
  const auto& overrides = PrestigeManagerData::Get().PrestigeCostOverrides;
  // The income sum of level 0 is nothing, so the first prestige has to be priced by hand.
  ASSERT_TRUE(overrides.contains(0));
  EXPECT_GT(PrestigeController::GetPrestigeCost(0), 0);
  double previous = PrestigeController::GetPrestigeCost(0);
  // Up to the level that opens the last prestige biome; past it the asked-for biome stays the same. A cost is asked
  // for at its own level: the biomes it sums are those open to a player who stands there.
  for (int32_t level = 1; level <= 14; ++level) {
    SCOPED_TRACE(level);
    SaveData::Instance().prestigeLevel = level;
    const double cost = PrestigeController::GetPrestigeCost(level);
    ASSERT_TRUE(std::isfinite(cost));
    EXPECT_GT(cost, previous) << "each prestige costs more than the one before";
    previous = cost;
  }
}

}  // namespace
