/*
 * Tests the waiting time between discoveries and the wheel that a caught discovery opens. The
 * wheel pays one free spin and one advert spin, and repeated taps add nothing to either. As the
 * prize may differ, the tests compare a single sum over all payouts before and after a tap instead
 * of looking for a certain reward.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "economy/EconomyFeature.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/discovery/DiscoveryController.h"
#include "economy/discovery/ui/UIDiscoveryWheel.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "game/GameBalance.h"
#include "game/StatController.h"
#include "save/SaveData.h"
#include "services/ads/LocalAdService.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/ScreenTemplates.h"

namespace {

class DiscoveryTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens();
    ContentLoader::RegisterContent();
    RegisterEconomyTemplates();
    AdService::Install(std::make_unique<LocalAdService>());
  }

  // Null when the screen isn't open or is of another type, so callers check it before use.
  static UIDiscoveryWheel* Wheel() {
    return dynamic_cast<UIDiscoveryWheel*>(
        UIScreenManager::Instance()->GetActiveScreen(DiscoveryController::WheelScreen));
  }
  /// Everything a slice can pay, summed so that any payout shows.
  static double Paid() {
    const SaveData& save = SaveData::Instance();
    double sum = RunicDust::Instance()->GetCount() + static_cast<double>(save.pendingChestIds.size());
    for (const auto& [id, record] : save.blockSaveDatas) sum += static_cast<double>(static_cast<int64_t>(record.total));
    return sum;
  }

  TemporaryDataDirectory folder;
};

TEST_F(DiscoveryTest, TheWaitShrinksWithTheMachinesTowardsHalfAnHour) {
  const double reset = GameBalance::gameBalance().discPassiveReset;
  EXPECT_EQ(DiscoveryController::GetPassiveResetCalculatedTime(), static_cast<int32_t>(reset));
  // 100 percent takes away half of the part above 1800 seconds: a reset of 3600 would give 3600 -
  // 1800 / 2 = 2700.
  StatController::UpdatePlayerStat(Stat::MythicalMachineEffectPercentAddder, "test", 100, false);
  EXPECT_EQ(DiscoveryController::GetPassiveResetCalculatedTime(), static_cast<int32_t>(reset - (reset - 1800) / 2));
  // With so large a bonus almost nothing is left above 1800, which the wait approaches but doesn't
  // cross.
  StatController::UpdatePlayerStat(Stat::MythicalMachineEffectPercentAddder, "test", 1e9f, false);
  EXPECT_NEAR(DiscoveryController::GetPassiveResetCalculatedTime(), 1800, 1);
}

TEST_F(DiscoveryTest, ACaughtDiscoveryOpensTheWheelWhichPaysOneSpinHoweverOftenItIsTapped) {
  DiscoveryController::OnPlayerDiscovery();
  Frames::Step();
  UIDiscoveryWheel* wheel = Wheel();
  ASSERT_NE(wheel, nullptr);
  wheel->SpinClicked();
  // Read straight after the click with no frame in between, so the prize is booked at once and not
  // when an animation ends.
  const double afterOne = Paid();
  EXPECT_GT(afterOne, 0);
  wheel->SpinClicked();
  EXPECT_EQ(Paid(), afterOne);

  // The advert's spin pays once more, and only once.
  wheel->AdSpinClicked();
  wheel->AdSpinClicked();
  Frames::RunFor(LocalAdService::Length + 1);
  const double afterTwo = Paid();
  EXPECT_GT(afterTwo, afterOne);
  // Tapped again after the first advert has paid, unlike the double tap above, and given time for
  // a whole advert to run.
  wheel->AdSpinClicked();
  Frames::RunFor(LocalAdService::Length + 1);
  EXPECT_EQ(Paid(), afterTwo);
}

}  // namespace
