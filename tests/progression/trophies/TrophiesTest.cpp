/*
 * Checks boss trophies from the stored win record up to the screens that show them. The fixture
 * holds one boss, the Witch, whose trophy level follows from a win count, so a test either writes
 * that record directly or reports a boss win and lets frames run. Screens are read back only after
 * frames have been stepped, because the modal and the statistics panel catch up with the data
 * there. Records, stats and screens are reached through shared controllers, so a value set early
 * in a test still counts in its later checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "chests_bosses/BossData.h"
#include "content/ContentLoader.h"
#include "engine/art/Art.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Label.h"
#include "engine/core/Bitmap.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "progression/ProgressionFeature.h"
#include "progression/trophies/TrophyController.h"
#include "progression/trophies/ui/UIStatisticsPanel.h"
#include "progression/trophies/ui/UITrophyModal.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/ProgressionMenus.h"
#include "ui/ScreenTemplates.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"

namespace {

// googletest builds a new fixture object for each test, so a change to the boss, such as clearing
// HasTrophy, does not carry over to the next one.
class TrophiesTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareProgressionMenus();
    boss.BossType = BossType::Witch;
    boss.BossRecord = Record::BossWitchWins;
    boss.HasTrophy = true;
    boss.Trophy = TrophyType::Witch;
  }

  // Null when no trophy modal is the active screen, which is how the tests tell that it has closed
  // or never opened.
  static UITrophyModal* Modal() { return UIScreenManager::Instance()->GetActiveScreen<UITrophyModal>(); }
  // Reports one win with the fixture's boss as it stands at the time of the call, then runs a few
  // frames so that the modal can open.
  void Win() {
    TrophyController::Instance()->BossWinCompleted(boss);
    Frames::Run(5);
  }

  // Members are constructed before SetUp runs, so the folder is already in place when the menus
  // are prepared.
  TemporaryDataDirectory folder;
  BossData boss;
};

TEST_F(TrophiesTest, LevelsFollowTheWinRecord) {
  // One reference serves all the cases: the level is worked out from the record at each call, not
  // stored when the trophy is fetched.
  const TrophyData& trophy = TrophyController::Get(TrophyType::Witch);
  struct Case {
    int32_t wins;
    const char* current;
    const char* next;
    bool maxed;
  };
  // The cases sit on the edges: 9 wins is still bronze and 10 is silver. At 100 the last level is
  // reached, so the next level is the current one again, and 5000 wins must not run past it.
  for (const Case& c : {Case{0, "TROPHY/LevelBronze", "TROPHY/LevelSilver", false},
                        Case{9, "TROPHY/LevelBronze", "TROPHY/LevelSilver", false},
                        Case{10, "TROPHY/LevelSilver", "TROPHY/LevelGold", false},
                        Case{100, "TROPHY/LevelDiamond", "TROPHY/LevelDiamond", true},
                        Case{5000, "TROPHY/LevelDiamond", "TROPHY/LevelDiamond", true}}) {
    RecordsController::SetRecord(Record::BossWitchWins, c.wins);
    EXPECT_EQ(trophy.CurrentTrophyLevelData().LevelLocalizePrefix, c.current) << c.wins;
    EXPECT_EQ(trophy.NextLevelTrophyData().LevelLocalizePrefix, c.next) << c.wins;
    EXPECT_EQ(trophy.IsTrophyMaxed(), c.maxed) << c.wins;
  }
  // Nothing in this test gives the Bunny a win, so its trophy must stay unearned whatever the
  // Witch's record says.
  EXPECT_FALSE(TrophyController::Get(TrophyType::Bunny).IsEarned());
}

// Two bosses' cups of one level, and one boss's cups of two levels, never share a picture.
TEST_F(TrophiesTest, EveryCupIsAPictureOfItsOwn) {
  std::vector<Bitmap> seen;
  for (const TrophyData& trophy : TrophyController::TrophyDataCollection()) {
    for (const TrophyLevelData& level : trophy.Levels) {
      const Bitmap cup = Art::Get(level.Sprite)->Pixels();
      // Compares pixels and not sprite names, so two differently named sprites with the same
      // picture fail here.
      EXPECT_EQ(std::count(seen.begin(), seen.end(), cup), 0) << level.Sprite;
      seen.push_back(cup);
    }
  }
  // Four levels to a trophy; a trophy with a level more or less would change the total.
  EXPECT_EQ(seen.size(), TrophyController::TrophyDataCollection().size() * 4);
}

TEST_F(TrophiesTest, TheWinModalCountsEachWinOnceHoweverItIsClosed) {
  Win();
  ASSERT_NE(Modal(), nullptr);
  // The win is already counted while the modal is still open, so closing it has nothing left to
  // add.
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossWitchWins), 1);
  // The back key closes it; the win stays counted.
  UIScreenManager::Instance()->Back();
  Frames::Run(30);
  EXPECT_EQ(Modal(), nullptr);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossWitchWins), 1);

  Win();
  ASSERT_NE(Modal(), nullptr);
  // Showing the same modal again, as a replayed opening would, counts nothing more.
  Modal()->ShowWin(TrophyController::Get(TrophyType::Witch));
  Modal()->Remove();
  Frames::Run(30);
  // One from the first win and one from the second; neither the repeated ShowWin nor Remove adds
  // to it.
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossWitchWins), 2);

  // A boss without a trophy opens no modal and leaves the record at 2.
  boss.HasTrophy = false;
  Win();
  EXPECT_EQ(Modal(), nullptr);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossWitchWins), 2);
}

TEST_F(TrophiesTest, StatisticsTabShowsTrophiesAndRecordsAsTheyChange) {
  UIScreenManager::Instance()->Show("SocialScreen");
  Frames::Step();
  GameObject& menu = UIScreenManager::Instance()->GetActiveScreen("SocialScreen")->Object();
  ASSERT_NE(menu.GetComponentInChildren<UIStatisticsPanel>(true), nullptr);
  menu.GetComponentInChildren<kit::TabStrip>(true)->Show(1);
  Frames::Step();
  // Kept across the record changes below, so the later checks prove that the same row is refreshed
  // in place.
  kit::ListRow* witch = nullptr;
  for (kit::ListRow* row : menu.GetComponentsInChildren<kit::ListRow>(true)) {
    if (row->Object().Name() == "Trophy_Witch") witch = row;
  }
  ASSERT_NE(witch, nullptr);
  EXPECT_EQ(witch->Subtitle().Term(), "TROPHY/Locked");

  // Ten wins is the first count that reads as silver, which takes the row straight from locked
  // past bronze.
  RecordsController::SetRecord(Record::BossWitchWins, 10);
  RecordsController::SetRecord(Record::LifetimePicks, 1234.567);
  RecordsController::SetRecord(Record::ChestsOpened, 12345);
  Frames::Step();
  EXPECT_EQ(witch->Subtitle().Term(), "TROPHY/LevelSilver");
  // Finds a label by the name of its object. The "(none)" result keeps a missing row apart from
  // one whose text is empty.
  const auto value = [&menu](const std::string& name) -> std::string {
    for (Label* label : menu.GetComponentsInChildren<Label>(true)) {
      if (label->Object().Name() == name) return label->Text();
    }
    return "(none)";
  };
  // Records read whole and grouped as the picks counter above the menus, however they are kept; rates read compact,
  // and each bonus in its own unit.
  EXPECT_EQ(value("Value-LifetimePicks"), "1,234");
  EXPECT_EQ(value("Value-ChestsOpened"), "12,345");
  // A record nothing counts has no row: "Bosses summoned 0" stood beside a boss beaten.
  for (const char* never : {"Value-BossesSummoned", "Value-GiftOfConquerorCollects", "Value-RunicOfferwallLastTotal"})
    EXPECT_EQ(value(never), "(none)") << never;
  GameData::Instance()->ppsBreakdown.CurrentPPS = 12.94;
  // The new rate is written before the revision is raised, so whoever sees the new revision also
  // finds the new rate.
  GameData::Instance()->PPSBreakdownRevision += 1;
  Frames::Step();
  EXPECT_EQ(value("Value-CurrentPPS"), "12.9 pps");
  GameData::Instance()->ppsBreakdown.CurrentPPS = 13158.6;
  GameData::Instance()->PPSBreakdownRevision += 1;
  Frames::Step();
  // Cut, not rounded: 13158.6 is 13.1586 thousand, which rounding would show as 13.2.
  EXPECT_EQ(value("Value-CurrentPPS"), "13.1 K pps");
  EXPECT_EQ(value("Value-StatCriticalChance"), "0%");
  EXPECT_EQ(value("Value-StatPickPowerCooldown"), "0s");
  // The modifier is filed under the origin "test", which lets one call below take both of them
  // back.
  StatController::UpdatePlayerStat(Stat::PickPowerCooldown, "test", 30, false);
  StatController::UpdatePlayerStat(Stat::TapAdder, "test", 2, false);
  Frames::Step();
  EXPECT_EQ(value("Value-StatPickPowerCooldown"), "+30s");
  EXPECT_EQ(value("Value-StatTapAdder"), "+2");
  StatController::RemoveAllStatModifiersForOrigin("test");

  // Sideways the list is a narrow column beside the wall: the wins and the next level still read in a line or two
  // under the cup's name, not a word a line at the row's end.
  Input::Resize(Vec2(1280, 720));
  Input::NextFrame();
  Frames::Run(4);
  GameObject* line = witch->Texts().Object().Find("Progress");
  ASSERT_NE(line, nullptr);
  Label& progress = *line->GetComponent<Label>();
  // A position of 0 means that the text starts with the wins; finding them further on would fail.
  EXPECT_EQ(progress.Text().find("10 wins"), 0u) << progress.Text();
  EXPECT_LE(progress.Laid().lines.size(), 2u) << progress.Text();
  EXPECT_FALSE(progress.Laid().overflowed);
  // The small allowance absorbs float error when the text has been shrunk exactly to the smallest
  // size.
  EXPECT_GE(progress.Laid().size, Theme::SmallestText - 0.01f);
  // Puts the upright size back, since the input state is shared and outlives this test.
  Input::Resize(Vec2(720, 1280));
  Input::NextFrame();
}

}  // namespace
