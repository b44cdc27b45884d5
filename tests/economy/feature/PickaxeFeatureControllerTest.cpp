/*
 * Runs the limited-time pickaxe offer from its schedule text, through its sale, to the chest roll
 * and the popup. The fixture prepares the screens with NOW, registers content and templates,
 * creates the timer and chest singletons and then subscribes to the update event. Tests feed the
 * controller a payload whose windows are laid out around NOW, advance time with frames, and read
 * the result from the controller, the save and the screens.
 */
#include <gtest/gtest.h>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "content/ContentLoader.h"
#include "economy/EconomyFeature.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/feature/PickaxeFeatureController.h"
#include "economy/feature/ui/UIPickaxeFeaturePopup.h"
#include "engine/core/Clock.h"
#include "foundation/TimerController.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"

namespace {

// A whole number of seconds, so the casts to int64_t below lose nothing and offer ends can be
// compared exactly.
constexpr double NOW = 1'800'000'000;

class PickaxeFeatureTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens(NOW);
    ContentLoader::RegisterContent();
    RegisterEconomyTemplates();
    TimerController::CreateSingleton();
    ChestController::CreateSingleton();
    PickaxeFeatureController::OnPickaxeFeatureUpdated += Callback<>::Unowned([this] { ++updates; });
  }

  /// A past offer, the running one (the bone pickaxe, which the pickaxe chest would never give by itself: its drop
  /// tier lies beyond the chest's), and a later one.
  static void FeatureTheBonePickaxe(int64_t secondsLeft) {
    // Cast first because std::to_string of a double would write decimals into the JSON. With
    // secondsLeft 30 the windows run from NOW-9000 to NOW-10, NOW-100 to NOW+30 and NOW+30 to
    // NOW+60, so only the middle one contains NOW.
    const auto now = static_cast<int64_t>(NOW);
    PickaxeFeatureController::SetupPickaxeFeatureFromPayload(
        R"({"pickaxeData":[)"
        R"({"startTime":)" +
        std::to_string(now - 9000) + R"(,"endTime":)" + std::to_string(now - 10) +
        R"(,"pickaxeFeaturedID":"firepickaxe"},)"
        R"({"startTime":)" +
        std::to_string(now - 100) + R"(,"endTime":)" + std::to_string(now + secondsLeft) +
        R"(,"pickaxeFeaturedID":"bonepickaxe"},)"
        R"({"startTime":)" +
        std::to_string(now + secondsLeft) + R"(,"endTime":)" + std::to_string(now + 2 * secondsLeft) +
        R"(,"pickaxeFeaturedID":"firepickaxe"}]})");
  }
  static ChestEntity& PickaxeChest() { return *ChestManagerData::Instance()->pickaxeChestEntity.Get(); }

  int updates = 0;
  // As a member it exists before SetUp runs and outlives the test body.
  TemporaryDataDirectory folder;
};

TEST_F(PickaxeFeatureTest, TheRunningOfferOfThePayloadIsFeaturedUntilItsEnd) {
  FeatureTheBonePickaxe(30);
  ASSERT_EQ(PickaxeFeatureController::FeaturedPickaxe(), PickaxeData::BonePickaxe());
  EXPECT_TRUE(PickaxeFeatureController::FeatureActive());
  EXPECT_EQ(PickaxeFeatureController::FeatureSecondsRemaining(), 30);
  EXPECT_EQ(updates, 1);

  // An empty text keeps the offer; a text that is no payload, or names no pickaxe, leaves none.
  PickaxeFeatureController::SetupPickaxeFeatureFromPayload("");
  EXPECT_TRUE(PickaxeFeatureController::FeatureActive());

  // Crosses the end at NOW+30. The third window is open by then, yet nothing is featured: the
  // controller does not move on to the next scheduled offer by itself. The end raises one more
  // update, and the empty text above raised none.
  Frames::RunFor(31);
  EXPECT_EQ(PickaxeFeatureController::FeaturedPickaxe(), nullptr);
  EXPECT_FALSE(PickaxeFeatureController::FeatureActive());
  EXPECT_EQ(PickaxeFeatureController::FeatureSecondsRemaining(), 0);
  EXPECT_EQ(updates, 2);

  for (const char* payload : {"not json", R"({"pickaxeData":[{"startTime":0,"endTime":4000000000,)"
                                          R"("pickaxeFeaturedID":"nosuchpickaxe"}]})"}) {
    // The windows are still counted from NOW while 31 seconds have been played, so here it is the
    // third window that covers the present. It gives the bad payload an offer to clear.
    FeatureTheBonePickaxe(30);
    PickaxeFeatureController::SetupPickaxeFeatureFromPayload(payload);
    EXPECT_FALSE(PickaxeFeatureController::FeatureActive()) << payload;
  }
}

TEST_F(PickaxeFeatureTest, BuyingTheOfferPaysOnceAndItsChestHoldsTheFeaturedPickaxe) {
  FeatureTheBonePickaxe(600);
  const int32_t cost = GameBalance::gameBalance().PickaxeFeatureRunicCost;
  RunicDust::SetBalance(cost - 1);
  EXPECT_FALSE(PickaxeFeatureController::PurchaseFeature());
  EXPECT_EQ(RunicDust::Instance()->GetCount(), cost - 1);

  // Twice the cost means the second purchase could be paid for, so its refusal comes from the
  // offer being bought already and not from the balance.
  RunicDust::SetBalance(cost * 2);
  EXPECT_TRUE(PickaxeFeatureController::PurchaseFeature());
  EXPECT_FALSE(PickaxeFeatureController::PurchaseFeature());
  EXPECT_EQ(RunicDust::Instance()->GetCount(), cost);
  EXPECT_FALSE(PickaxeFeatureController::FeatureActive());
  // A purchase is remembered by the end time of its offer, here 1800000600, and not by the
  // pickaxe's id.
  EXPECT_EQ(SaveData::Instance().pickaxeFeaturesPurchased,
            std::vector<std::string>{std::to_string(static_cast<int64_t>(NOW) + 600)});
  // Bought, the pickaxe is still the featured one until the chest has given it.
  EXPECT_EQ(PickaxeFeatureController::FeaturedPickaxe(), PickaxeData::BonePickaxe());

  GameData::Instance();
  BlockLevelManager::Instance();
  BiomeController::Instance()->Setup();
  ChestDrops& drops = GameBalance::ChestDef();
  drops.CalculateRolls(PickaxeChest());
  EXPECT_EQ(drops.genPickaxe, PickaxeData::BonePickaxe());
  // Rolls into the same ChestDrops object, so the bone pickaxe left by the roll above must be
  // overwritten. The featured pickaxe belongs to the pickaxe chest and does not leak into others.
  drops.CalculateRolls(*ChestManagerData::Instance()->goldChestEntity.Get());
  EXPECT_NE(drops.genPickaxe, PickaxeData::BonePickaxe());
}

TEST_F(PickaxeFeatureTest, ThePopupOpensOnlyWhileTheOfferIsOnSaleAndClosesWhenItEnds) {
  UIPickaxeFeaturePopup::ShowOffer();
  Frames::Step();
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen(UIPickaxeFeaturePopup::ScreenName), nullptr);

  FeatureTheBonePickaxe(5);
  UIPickaxeFeaturePopup::ShowOffer();
  Frames::Step();
  EXPECT_NE(UIScreenManager::Instance()->GetActiveScreen(UIPickaxeFeaturePopup::ScreenName), nullptr);
  // Eight seconds pass the five-second offer's end, and nothing here asks the popup to close.
  Frames::RunFor(8);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen(UIPickaxeFeaturePopup::ScreenName), nullptr);
}

}  // namespace
