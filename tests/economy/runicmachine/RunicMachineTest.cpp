/*
 * Drives the advert-paid machine through its static calls and reads the result back as the Runic
 * balance, with a local advert service and a temporary data folder behind it. One test covers the
 * opening conditions, which are read from saved progress, and one full watch. The other calls the
 * paying step directly, without an advert, and moves the clock to see the daily allowance return.
 */
#include <gtest/gtest.h>

#include "economy/EconomyFeature.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/runicmachine/RunicMachine.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "game/GameBalance.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "services/ads/LocalAdService.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/ScreenTemplates.h"

namespace {

class RunicMachineTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens();
    RegisterEconomyTemplates();
    AdService::Install(std::make_unique<LocalAdService>());
  }

  static int32_t Runic() { return RunicDust::Instance()->GetCount(); }
  TemporaryDataDirectory folder;
};

TEST_F(RunicMachineTest, ItOpensWithTheSecondBiomeOrAPrestigeAndPaysForAWatchedAdvert) {
  // Tried while the machine is still shut: even with the whole advert length gone by, nothing may
  // be paid.
  RunicMachine::Watch();
  Frames::RunFor(LocalAdService::Length + 1);
  EXPECT_EQ(Runic(), 0);
  EXPECT_FALSE(RunicMachine::IsEnabled());
  SaveData::Instance().biomeSaveDatas["cave"].unlocked = true;
  EXPECT_TRUE(RunicMachine::IsEnabled());
  // Dropping the biome entry leaves the prestige level as the sole reason for the second opening.
  SaveData::Instance().biomeSaveDatas.clear();
  PrestigeController::SetLevel(1);
  EXPECT_TRUE(RunicMachine::IsEnabled());

  RunicMachine::Watch();
  // Asked for again while the first advert is still running, so one reward is expected, not two.
  RunicMachine::Watch();
  Frames::RunFor(LocalAdService::Length + 1);
  EXPECT_EQ(Runic(), GameBalance::gameBalance().RunicMachineReward);
}

TEST_F(RunicMachineTest, TodaysAdvertsRunOutAndComeBackTheNextDay) {
  const int32_t limit = GameBalance::gameBalance().RunicMachineWatchLimit;
  for (int32_t n = 0; n < limit; ++n) ASSERT_TRUE(RunicMachine::PayForAdvert());
  EXPECT_EQ(RunicMachine::WatchesLeftToday(), 0);
  EXPECT_FALSE(RunicMachine::PayForAdvert());
  EXPECT_EQ(Runic(), limit * GameBalance::gameBalance().RunicMachineReward);
  // A full day of seconds reaches the next date whatever the starting hour.
  Clock::Advance(86'400);
  EXPECT_EQ(RunicMachine::WatchesLeftToday(), limit);
  EXPECT_TRUE(RunicMachine::PayForAdvert());
}

}  // namespace
