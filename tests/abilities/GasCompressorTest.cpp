/*
 * Checks how the gas compressor fills its tank and pays out. A use needs gas present in the
 * GasController, adds a fixed share to the tank, and pays blocks of that gas into the inventory
 * once the tank is full. The tank remembers which gas it holds, so a use on a different one starts
 * it again. Cooldowns are cleared between uses, which lets several follow one another without
 * running any frames.
 */
#include <gtest/gtest.h>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/GasCompressor.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/special/GasController.h"
#include "tests/support/MainGame.h"

namespace {

class GasCompressorTest : public testing::Test {
 protected:
  /// The shipped compressor at level 1: 40 % a use, three blocks a tank.
  static GasCompressor& Compressor() {
    auto* compressor = dynamic_cast<GasCompressor*>(
        AbilityController::Instance()->GetAbilityForEntity(AbilityManagerData::Instance()->gasCompressorAbility.Get()));
    if (!compressor) throw std::runtime_error("no gas compressor in the content");
    compressor->UnlockAbility();
    compressor->SetLevel(1);
    return *compressor;
  }
  static bool Use(GasCompressor& compressor) {
    // Without this the second use in a row would be turned away for its cooldown, and the result
    // would say nothing about the gas.
    compressor.ResetCoolDown();
    return compressor.ActivateAbility(false, false);
  }

  MainGame game;
};

TEST_F(GasCompressorTest, FortyPercentAUsePaysOutOnTheThirdAndStartsOver) {
  GasCompressor& compressor = Compressor();
  const BlockData& hydrogen = *BlockManagerData::Instance()->hydrogen.Get();
  // The gas has to be set before the first use, as the compressor refuses without it.
  GasController::instance()->SetGasPresent(&hydrogen, true);
  const int64_t before = GameData::GetInventoryCount(hydrogen);
  ASSERT_TRUE(Use(compressor));
  EXPECT_FLOAT_EQ(compressor.FillPercentLevel(), 0.4f);
  ASSERT_TRUE(Use(compressor));
  EXPECT_FLOAT_EQ(compressor.FillPercentLevel(), 0.8f);
  // Nothing is paid while the tank is part full, even at 80 %.
  EXPECT_EQ(GameData::GetInventoryCount(hydrogen), before);
  ASSERT_TRUE(Use(compressor));
  // The third use brings 0.4 + 0.4 + 0.4 = 1.2, which is over a full tank. The excess of 0.2 is
  // not carried over: the level goes back to 0 and three blocks are paid.
  EXPECT_EQ(compressor.FillPercentLevel(), 0);
  EXPECT_FALSE(compressor.HasGasCompressed());
  EXPECT_EQ(GameData::GetInventoryCount(hydrogen), before + 3);
}

TEST_F(GasCompressorTest, WithoutGasItRefusesAndAnotherGasStartsTheTankOver) {
  GasCompressor& compressor = Compressor();
  std::string said;
  compressor.OnAbilityActivateFail += Callback<std::string>::Unowned([&said](std::string term) { said = term; });
  // Makes sure that no gas is left over from the game's start.
  GasController::instance()->RemoveGas();
  EXPECT_FALSE(Use(compressor));
  EXPECT_EQ(said, "ABILITY/NO_GAS_PRESENT");
  EXPECT_EQ(compressor.CurrentAbilityState(), AbilityState::Ready) << "no cooldown for a refusal";

  const BlockData& hydrogen = *BlockManagerData::Instance()->hydrogen.Get();
  GasController::instance()->SetGasPresent(&hydrogen, true);
  ASSERT_TRUE(Use(compressor));
  // Relabels the tank, now 40 % full, as holding something other than the hydrogen that is
  // present. Dirt serves for this, since all that counts is that it differs.
  compressor.SetCurrentBlockDataFilledWith(BlockManagerData::Instance()->dirt.Get());
  ASSERT_TRUE(Use(compressor));
  // Had the old content been kept, this would read 0.8.
  EXPECT_FLOAT_EQ(compressor.FillPercentLevel(), 0.4f) << "the tank held another gas";
  EXPECT_EQ(compressor.currentBlockDataFilledWith(), &hydrogen);
}

}  // namespace
