/*
 * Sends the player away with the teleport ability and checks where they stand afterwards, by
 * comparing the id of the current biome at chosen moments. The trip has three stages that the
 * waits aim at: a flash before leaving, the stay for the running time, and the return. Each can be
 * cut short, by travelling by hand or by ending the ability.
 */
#include <gtest/gtest.h>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/Teleport.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "tests/support/MainGame.h"

namespace {

class TeleportTest : public testing::Test {
 protected:
  static TeleportAbility& Teleport() {
    auto* teleport = dynamic_cast<TeleportAbility*>(
        AbilityController::Instance()->GetAbilityForEntity(AbilityManagerData::Instance()->teleportAbility.Get()));
    EXPECT_TRUE(teleport);
    teleport->UnlockAbility();
    return *teleport;
  }
  static std::string Here() { return BiomeController::CurrentBiome()->biomeLocation->id; }
  static const BiomeManagerData& Biomes() { return *BiomeManagerData::Instance(); }

  MainGame game;
};

TEST_F(TeleportTest, ItGoesToAPlaceNeverSeenForItsRunningTimeAndComesBack) {
  const std::string home = Here();
  TeleportAbility& teleport = Teleport();
  AbilityController::Instance()->ActivateAbility(&teleport, false, false);
  // Long enough for the flash to pass and the new biome to be in place.
  Frames::RunFor(2.5);
  EXPECT_EQ(Here(), Biomes().wastelandBiome->id) << "the only destination of a player who never prestiged";
  // The three seconds on top of the running time leave room for the trip back.
  Frames::RunFor(teleport.TotalDuration() + 3);
  EXPECT_EQ(Here(), home);
}

TEST_F(TeleportTest, TravellingAwayByHandEndsItWithNoTripBack) {
  TeleportAbility& teleport = Teleport();
  AbilityController::Instance()->ActivateAbility(&teleport, false, false);
  Frames::RunFor(2.5);
  ASSERT_EQ(Here(), Biomes().wastelandBiome->id);
  BiomeController::Instance()->SetBiome(*Biomes().plainsBiome.Get(), false, true, false);
  Frames::Step(2);
  EXPECT_NE(teleport.CurrentAbilityState(), AbilityState::InUse);
  // Moving on to a third place makes a late return visible: had the player stayed in the plains, a
  // trip back to a home there would look like no trip at all.
  BiomeController::Instance()->SetBiome(*Biomes().desertBiome.Get(), false, true, false);
  Frames::RunFor(teleport.TotalDuration() + 3);
  EXPECT_EQ(Here(), Biomes().desertBiome->id) << "no trip back after all";
}

TEST_F(TeleportTest, EndedUnderItsFlashItNeverLeaves) {
  const std::string home = Here();
  TeleportAbility& teleport = Teleport();
  AbilityController::Instance()->ActivateAbility(&teleport, false, false);
  // Still within the flash: the ability is running, but the biome has not changed yet.
  Frames::RunFor(0.3);
  teleport.EndAbilityDuration();
  Frames::RunFor(3);
  EXPECT_EQ(Here(), home);
}

}  // namespace
