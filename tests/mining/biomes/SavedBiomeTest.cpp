/*
 * Checks that the active biome survives a save and a load of the whole game, and that a saved
 * biome which cannot be entered puts the player in the plains. Each case changes the biome or the
 * saved id, calls Restart, and compares the controller, the save data and the tiles on the wall.
 * The fixture starts the game once per test, and Restart then reloads it within the same process.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Features.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/World.h"
#include "game/GameLogic.h"
#include "game/SceneController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/ActiveQuadManager.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockWall.h"
#include "platform/AgeGate.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

/// The whole game from its loading scene; a restart saves and reads the save anew through the loading scene.
class SavedBiomeTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    RegisterFeatures();
    AgeGate::Record(30);
    World::Get().LoadScene("__Scenes/LoadingScene");
    Frames::Run(10);
  }

  // A failed ASSERT in here ends only this helper, not the test that called it, so the checks
  // after a call still run and may report follow-on failures.
  static void Restart() {
    ASSERT_TRUE(SaveSystem::Save(false));
    // Waits for the save system's pending purges to finish before the game is loaded again.
    SaveSystem::WaitForPurges();
    GameLogic::Instance()->Load();
    Frames::Run(30);
    ASSERT_TRUE(SceneController::IsMainScene());
  }

  static const BiomeManagerData& Config() { return *BiomeManagerData::Instance(); }
  static const BiomeData* Current() { return BiomeController::CurrentBiome()->biomeLocation; }

  // As a member it is built before SetUp runs and outlives the test body, so the game starts and
  // saves within the temporary folder.
  TemporaryDataDirectory folder;
};

TEST_F(SavedBiomeTest, ARestartComesBackInTheBiomeThePlayerLeftWithOneOfItsOwnBlocksOnTheWall) {
  // An ordinary biome, one with a camera of its own, a prestige biome and a special one.
  for (const BiomeData* biome :
       {Config().desertBiome.Get(), Config().oceanBiome.Get(), Config().moonBiome.Get(), Config().sunBiome.Get()}) {
    BiomeController::Instance()->UnlockBiome(*biome);
    // With the first flag false the biome changes at once, without a journey, as the next line
    // requires.
    BiomeController::Instance()->SetBiome(*biome, false, false, false);
    ASSERT_EQ(Current(), biome);
    Restart();
    EXPECT_EQ(Current(), biome);
    EXPECT_EQ(SaveData::Instance().activeBiomeID, biome->id);
    const Block& shown = *BiomeController::CurrentBiome()->currentBlock;
    EXPECT_EQ(shown.blockData->biomeDataAffinity.Get(), biome) << biome->id << " shows " << shown.blockData->id;
    const auto& looks = shown.blockWallConfig->singleBlockWallMaterials;
    const auto quads = ActiveQuadManager::Instance->AllQuads();
    // all_of is true for an empty range, so without this a wall with no tiles would pass.
    ASSERT_FALSE(quads.empty());
    // A block may have several wall materials; a tile passes if it wears one of them.
    EXPECT_TRUE(std::ranges::all_of(quads,
                                    [&looks](const Ref<MeshRenderer>& quad) {
                                      return std::ranges::find(looks, quad->SharedMaterial()) != looks.end();
                                    }))
        << biome->id << ": every tile shows the block";
  }
}

TEST_F(SavedBiomeTest, ASavedBiomeThatIsLockedOrUnknownLeavesThePlayerAtHome) {
  // The id is written straight into the save data, past the controller's own checks; Restart then
  // saves it and reads it back. The tundra exists but was not unlocked here, while the other id
  // belongs to no biome.
  for (const std::string saved : {"tundra", "nosuchbiome"}) {
    SaveData::Instance().activeBiomeID = saved;
    Restart();
    EXPECT_EQ(Current(), Config().plainsBiome.Get()) << saved;
  }
}

}  // namespace
