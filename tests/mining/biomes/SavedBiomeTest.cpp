#include <gtest/gtest.h>

#include "app/Features.h"
#include "engine/scene/World.h"
#include "game/GameLogic.h"
#include "game/SceneController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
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

  static void Restart() {
    ASSERT_TRUE(SaveSystem::Save(false));
    SaveSystem::WaitForPurges();
    GameLogic::Instance()->Load();
    Frames::Run(30);
    ASSERT_TRUE(SceneController::IsMainScene());
  }

  static const BiomeManagerData& Config() { return *BiomeManagerData::Instance(); }
  static const BiomeData* Current() { return BiomeController::CurrentBiome()->biomeLocation; }

  TemporaryDataDirectory folder;
};

TEST_F(SavedBiomeTest, ARestartComesBackInTheBiomeThePlayerLeft) {
  const BiomeData& desert = *Config().desertBiome.Get();
  BiomeController::Instance()->UnlockBiome(desert);
  BiomeController::Instance()->SetBiome(desert, false, false, false);
  ASSERT_EQ(Current(), &desert);
  Restart();
  EXPECT_EQ(Current(), &desert);
  EXPECT_EQ(SaveData::Instance().activeBiomeID, desert.id);
}

TEST_F(SavedBiomeTest, ASavedBiomeThatIsLockedOrUnknownLeavesThePlayerAtHome) {
  for (const std::string saved : {"tundra", "nosuchbiome"}) {
    SaveData::Instance().activeBiomeID = saved;
    Restart();
    EXPECT_EQ(Current(), Config().plainsBiome.Get()) << saved;
  }
}

}  // namespace
