#include <gtest/gtest.h>

#include "app/Features.h"
#include "engine/scene/World.h"
#include "game/GameLogic.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/IdleDamageController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "platform/AgeGate.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

TEST(IdleDamageRate, QuickensWithThePickaxesOwned) {
  struct Case {
    int owned;
    double secondsBetweenHits;
  };
  for (const Case& c : {Case{0, 37.5}, Case{1, 37.5}, Case{2, 1.4375}, Case{17, 0.5}}) {
    const double between =
        1 / (IdleDamageController::ClickRateFor(c.owned) * IdleDamageController::IDLE_TICKS_PER_BLOCK_CLICK);
    EXPECT_NEAR(between, c.secondsBetweenHits, 1e-4) << c.owned << " pickaxes";
  }
  EXPECT_GT(1 / (IdleDamageController::ClickRateFor(100000) * IdleDamageController::IDLE_TICKS_PER_BLOCK_CLICK),
            3.0 / 16 - 1e-6);
}

/// The whole game, started from its loading scene in a data folder of its own.
class IdleDamageGameTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    RegisterFeatures();
    AgeGate::Record(30);
    World::Get().LoadScene("__Scenes/LoadingScene");
    Frames::Run(10);
    ASSERT_TRUE(IdleDamageController::IsAlive());
  }

  /// Blocks broken on the wall so far, of every kind.
  static int64_t Broken() {
    int64_t broken = 0;
    for (const auto& [id, record] : SaveData::Instance().blockSaveDatas) broken += record.broken;
    return broken;
  }

  /// Coarse frames: the idle countdown only adds up the frame times, and hits are far apart.
  static void Play(double seconds) { Frames::Run(static_cast<int>(seconds * 8 + 0.5), 0.125); }

  static void OwnPickaxes(int count) {
    for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
      if (count-- <= 0) break;
      pickaxe->GetPickaxeSaveData(true)->level = 1;
    }
    IdleDamageController::Instance()->RecalcIdleDamage();
  }

  TemporaryDataDirectory folder;
};

TEST_F(IdleDamageGameTest, IdleHitsBreakABlockEverySixteenHitsAtThePickaxesRate) {
  OwnPickaxes(2);
  IdleDamageController& idle = *IdleDamageController::Instance();
  EXPECT_GT(idle.CachedIdleDamage(), 0);
  // Far stronger than any block: each hit is held to a sixteenth of the block.
  idle.SetCachedIdleDamage(1e30);
  // The running countdown is not shortened: let the next hit come at the new rate.
  Play(40);
  const int64_t before = Broken();
  const Biome& biome = *BiomeController::CurrentBiome();
  EXPECT_FALSE(biome.currentBlock->hasPlayerInteracted);

  Play(16 * 1.4375 * 3);
  EXPECT_EQ(Broken() - before, 3);
}

TEST_F(IdleDamageGameTest, NoIdleDamageOutsideTheMainChain) {
  OwnPickaxes(2);
  const BiomeData& lucky = *BiomeManagerData::Instance()->luckyBiome.Get();
  ASSERT_TRUE(BiomeController::IsBiomeSpecialNonCannon(lucky));
  BiomeController::Instance()->SetBiome(lucky, false, true, false);
  EXPECT_EQ(IdleDamageController::Instance()->CachedIdleDamage(), 0);
  const int64_t before = Broken();
  Play(60);
  EXPECT_EQ(Broken(), before);
}

}  // namespace
