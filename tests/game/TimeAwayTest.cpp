#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/canvas/Label.h"
#include "engine/core/Clock.h"
#include "engine/data/Terms.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/PPSItemSaveData.h"
#include "game/RecordsController.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"
#include "ui/GUIUtil.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Toast.h"

namespace {

TEST(TimeAwayTest, AShortAbsencePaysItsBlocksAsFoundNotAsBroken) {
  MainGame game;
  GameData& data = *GameData::Instance();
  // Gear and a few pickaxes: the idle hits break blocks while the player is away.
  PPSItemManagerData::Instance()->ppsItemForTutorial->GetPPSItemSaveData(true)->level = 100;
  int owned = 0;
  for (auto& [id, record] : SaveData::Instance().pickaxeSaveDatas) {
    if (owned++ < 5) record.level = std::max(record.level, 1);
  }
  data.updatePPS();
  const double blocks = RecordsController::GetDoubleRecord(Record::LifetimeBlocks);
  const double broken = RecordsController::GetDoubleRecord(Record::LifetimeBlocksBroken);
  const double picks = SaveData::Instance().currentPicks;
  // Ten minutes away: short enough to be paid at once, long enough for the idle hits' blocks.
  data.HandleIdleTime(Clock::UnbiasedUtc() - 600, nullptr);
  EXPECT_DOUBLE_EQ(SaveData::Instance().currentPicks - picks, data.rawPPS() * 600);
  EXPECT_GT(RecordsController::GetDoubleRecord(Record::LifetimeBlocks), blocks) << "the blocks were paid";
  EXPECT_EQ(RecordsController::GetDoubleRecord(Record::LifetimeBlocksBroken), broken);
  for (const auto& [id, record] : SaveData::Instance().blockSaveDatas) {
    EXPECT_EQ(static_cast<int64_t>(record.broken), 0) << id << ": nothing was broken by hand";
  }
}

TEST(TimeAwayTest, TheAdvertBoostDoublesTimeAwayForAsLongAsItStillRan) {
  MainGame game;
  GameData& data = *GameData::Instance();
  PPSItemManagerData::Instance()->ppsItemForTutorial->GetPPSItemSaveData(true)->level = 10;
  data.updatePPS();
  const double rate = data.rawPPS();
  ASSERT_GT(rate, 0);
  // 800 s away: the boost doubles the part of the absence it covered, and is used up by it.
  for (const int32_t boostLeft : {0, 300, 5000}) {
    SaveData::Instance().boostSecondsRemaining = boostLeft;
    const double before = SaveData::Instance().currentPicks;
    data.HandleIdleTime(Clock::UnbiasedUtc() - 800, nullptr);
    EXPECT_DOUBLE_EQ(SaveData::Instance().currentPicks - before, rate * 800 + rate * std::min(800, boostLeft))
        << boostLeft << " s of boost left";
    EXPECT_EQ(SaveData::Instance().boostSecondsRemaining, std::max(0, boostLeft - 800));
  }
}

// The picks of a short absence are paid at once, with a label that rises over the wall like a tap's and is gone in a
// second. From a minute away a word also says how long the player was gone and what that paid.
TEST(TimeAwayTest, AnAbsencePaidAtOnceSaysFromAMinuteOnHowLongItWasAndWhatItPaid) {
  MainGame game;
  GameData& data = *GameData::Instance();
  PPSItemManagerData::Instance()->ppsItemForTutorial->GetPPSItemSaveData(true)->level = 10;
  data.updatePPS();
  ASSERT_TRUE(UIHUDController::Instance);
  const auto told = [] {
    std::vector<std::string> texts;
    for (const kit::Toast* toast : UIHUDController::Instance->Object().Root().GetComponentsInChildren<kit::Toast>()) {
      if (const Label* words = toast->Object().GetComponentInChildren<Label>()) texts.push_back(words->Text());
    }
    return texts;
  };
  for (const int32_t seconds : {30, 314}) {
    Frames::RunFor(kit::Toast::Seconds + 2);
    const double before = SaveData::Instance().currentPicks;
    data.HandleIdleTime(Clock::UnbiasedUtc() - seconds, nullptr);
    const double paid = SaveData::Instance().currentPicks - before;
    Frames::Step();
    const std::string said = Terms::Get("RETURN/WhileAway", {{"TIME", GUIUtil::SecondsToTimeCharStringInText(seconds)},
                                                             {"NUM", GUIUtil::Amount(std::trunc(paid))}});
    const std::vector<std::string> texts = told();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), said), seconds >= 60 ? 1 : 0) << seconds << " s away";
  }
}

}  // namespace
