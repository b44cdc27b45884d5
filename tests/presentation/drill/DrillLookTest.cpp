#include <gtest/gtest.h>

#include <vector>

#include "abilities/kinds/Drill.h"
#include "engine/scene/Resources.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/drill/DrillLook.h"
#include "tests/support/MainGame.h"

namespace {

/// Borrows every source there is to lend and gives them back; how many there were.
int LendableSources() {
  std::vector<AudioSource*> lent;
  while (AudioSource* source = AudioManager::GetInterruptableAudioSource()) lent.push_back(source);
  for (AudioSource* source : lent) AudioManager::ReturnInterruptableAudioSource(source);
  return static_cast<int>(lent.size());
}

TEST(DrillLook, TheGrindingRunsWhileTheDrillBitesAndItsSourceComesBackWhenTheDrillGoes) {
  MainGame game;
  Frames::Run(5);
  const int all = LendableSources();
  ASSERT_GT(all, 0);
  GameObject& drill = *Resources::Instantiate(Drill::TEMPLATE);
  Frames::Step();
  // Spawned without its ability, it would have no time to drill.
  drill.GetComponent<DrillObject>()->durationTimer = 5;
  Frames::RunFor(1);
  auto* look = drill.GetComponent<DrillLook>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(LendableSources(), all - 1) << "the loop holds one source while the drill runs";
  EXPECT_TRUE(look->steam->IsEmitting());
  DestroyImmediate(drill);
  Frames::Step();
  EXPECT_EQ(LendableSources(), all);
}

}  // namespace
