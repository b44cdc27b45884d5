#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gfx/ParticleEmitter.h"
#include "foundation/Random.h"
#include "foundation/ResourceManager.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/scripts/ForcingPickaxeScripts.h"
#include "tests/pickaxes/scripts/ThemedPickaxeBed.h"

namespace {

class ForcingPickaxeScriptsTest : public testing::Test {
 protected:
  static void GoTo(Biomes type) {
    BiomeController& biomes = *BiomeController::Instance();
    const auto found = std::ranges::find_if(biomes.BiomeCollection(),
                                            [type](const auto& entry) { return entry.first->IsOfType(type); });
    ASSERT_NE(found, biomes.BiomeCollection().end());
    biomes.SetBiome(*found->first, false, true, false);
    Frames::RunFor(0.2);
  }
  static void Reset() {
    PickaxePowerController::SetState(PowerState::End);
    PickaxePowerController::ResetCoolDown();
    PickaxePowerController::ResetProgressionAndPower();
  }

  ThemedPickaxeBed bed;
};

// About one tap or swing in 67 sets the torch's power off, while the meter still fills; never while it cools down.
TEST_F(ForcingPickaxeScriptsTest, TheTorchSetsItsPowerOffOnAboutOneTapInSixtySeven) {
  auto& torch = ThemedPickaxeBed::Held<TorchPickaxeScript>("torchpickaxe");
  // The roll is seeded, so the count is the same on every run, however the tests before it drew.
  ResourceManager::rand() = StandardRandom(67);
  int fired = 0;
  for (int tap = 0; tap < 4000; ++tap) {
    torch.OnPick(1, "", false, 1);
    if (PickaxePowerController::IsActive()) {
      ++fired;
      Reset();
    }
  }
  EXPECT_NEAR(fired, 60, 25);
  PickaxePowerController::SetCoolDown(600);
  for (int tap = 0; tap < 1000; ++tap) torch.OnPick(1, "", false, 1);
  EXPECT_EQ(PickaxePowerController::CurrentPowerState(), PowerState::Cooldown);
}

// Under water and on the moon the torch goes out; a second after reaching any other biome it burns again.
TEST_F(ForcingPickaxeScriptsTest, TheTorchGoesOutUnderWaterAndLightsAgainASecondAfterLeaving) {
  auto& torch = ThemedPickaxeBed::Held<TorchPickaxeScript>("torchpickaxe");
  Frames::RunFor(1.2);
  ASSERT_TRUE(torch.Burning());
  GoTo(Biomes::Ocean);
  EXPECT_FALSE(torch.Burning());
  GoTo(Biomes::Moon);
  EXPECT_FALSE(torch.Burning());
  GoTo(Biomes::Plain);
  EXPECT_FALSE(torch.Burning());
  Frames::RunFor(1);
  EXPECT_TRUE(torch.Burning());
}

// A torch taken up under water stays out until the player leaves the ocean.
TEST_F(ForcingPickaxeScriptsTest, ATorchTakenUpUnderWaterStaysOutUntilItLeaves) {
  GoTo(Biomes::Ocean);
  auto& torch = ThemedPickaxeBed::Held<TorchPickaxeScript>("torchpickaxe");
  Frames::RunFor(1.5);
  EXPECT_FALSE(torch.Burning());
  GoTo(Biomes::Plain);
  GoTo(Biomes::Ocean);
  Frames::RunFor(1.5);
  EXPECT_FALSE(torch.Burning()) << "back under water before the flame came back";
  GoTo(Biomes::Plain);
  Frames::RunFor(1);
  EXPECT_TRUE(torch.Burning());
}

// Three powers light a lantern each; the fourth, even after a switch to another pickaxe and back, turns the fire
// green and a second after it ends skips its cooldown.
TEST_F(ForcingPickaxeScriptsTest, TheFourthLanternPowerTurnsGreenAndSkipsItsCooldown) {
  SpookyLanternPickaxeScript::SpookyLanternCount = 0;
  ThemedPickaxeBed::Hold("spookylanternpickaxe");
  for (int power = 1; power <= 3; ++power) {
    ThemedPickaxeBed::Fire();
    auto& lantern = *World::Get().FindFirst<SpookyLanternPickaxeScript>();
    EXPECT_EQ(SpookyLanternPickaxeScript::SpookyLanternCount, power);
    EXPECT_EQ(std::ranges::count_if(lantern.LanternFires, [](const auto& fire) { return fire->ActiveSelf(); }), power);
    Reset();
  }
  ThemedPickaxeBed::Hold("oakwoodpickaxe");
  ThemedPickaxeBed::Hold("spookylanternpickaxe");
  auto& lantern = *World::Get().FindFirst<SpookyLanternPickaxeScript>();
  ThemedPickaxeBed::Fire();
  EXPECT_EQ(SpookyLanternPickaxeScript::SpookyLanternCount, 0);
  EXPECT_TRUE(lantern.greenFire->ActiveSelf());
  PickaxePowerController::CurrentDuration = 0;
  PickaxePowerController::CheckStateEvent();
  ASSERT_EQ(PickaxePowerController::CurrentPowerState(), PowerState::End);
  Frames::RunFor(1.2);
  EXPECT_EQ(PickaxePowerController::CurrentPowerState(), PowerState::CooldownComplete);
  Frames::RunFor(3);
  EXPECT_NE(PickaxePowerController::CurrentPowerState(), PowerState::Cooldown);
  EXPECT_EQ(PickaxePowerController::CurrentCooldown(), 0);
  EXPECT_FALSE(lantern.greenFire->ActiveSelf());
}

}  // namespace
