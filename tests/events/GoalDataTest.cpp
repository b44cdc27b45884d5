#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "events/missions/GoalData.h"
#include "events/missions/MissionGoal.h"
#include "game/Record.h"
#include "tests/support/DataDirectory.h"

namespace {

// A preset set names each goal by its id, or by its record when it names none; past the last set there is none.
TEST(GoalDataSO, PresetSetsBecomeGoalsWithoutAnEvent) {
  TemporaryDataDirectory folder;
  ContentLoader::RegisterContent();
  GoalDataSO& registry = *GoalDataSO::Instance();
  registry.presetGoals = {{{{._difficultyIndex = 2, .targetGoalId = "open_chests"},
                            {._difficultyIndex = 1, ._recordHolder = Record::LifetimeTouches}}}};
  const auto goals = registry.GetPresetGoals(0);
  ASSERT_TRUE(goals.has_value());
  ASSERT_EQ(goals->size(), 2u);
  EXPECT_EQ((*goals)[0]->enumID, "open_chests");
  EXPECT_EQ((*goals)[0]->difficultyIndex, 2);
  EXPECT_EQ((*goals)[1]->enumID, "LifetimeTouches");
  for (const auto& goal : *goals) EXPECT_EQ(goal->source, MissionGoalSource::NoEvent);
  EXPECT_FALSE(registry.GetPresetGoals(1).has_value());
}

}  // namespace
