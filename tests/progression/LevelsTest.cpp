#include <gtest/gtest.h>

#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"

namespace {

TEST(Levels, ThePrestigeLevelIsSavedAndAnnouncedOnlyWhenItChanges) {
  int updates = 0;
  PrestigeController::PrestigeLevelUpdateEvent += Callback<>::Unowned([&] { ++updates; });
  PrestigeController::SetLevel(3);
  PrestigeController::SetLevel(3);
  PrestigeController::SetLevel(-2);
  EXPECT_EQ(SaveData::Instance().prestigeLevel, 0);
  EXPECT_EQ(updates, 2);
}

TEST(Levels, PicksOfThisAscensionStartFromThePicksHeldWhenTheSaveNeverCountedThem) {
  SaveData::Instance().currentPicks = 1234;
  EXPECT_EQ(AscensionController::PicksEarnedThisAscension(), 1234);
  SaveData::Instance().currentPicks = 0;
  EXPECT_EQ(AscensionController::PicksEarnedThisAscension(), 1234);
  AscensionController::SetLevel(2);
  EXPECT_EQ(AscensionController::Level(), 2);
}

}  // namespace
