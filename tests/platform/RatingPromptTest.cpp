/*
 * Checks when the rating prompt may appear, what its buttons write to the save and which link they
 * open. The tests set the prompt's status, its disabled flag and the day it was last shown in the
 * save, then try to show it directly or through a game event. Links are only logged, and the
 * fixture collects them from the log. Frames run between the steps so that screens can open and
 * close before they are looked at.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "game/GameLogic.h"
#include "platform/rating/UIRatePopup.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "services/phone/Links.h"
#include "tests/support/MainGame.h"
#include "tests/support/TestLinks.h"
#include "tutorials/FTETutorial_8.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "ui/UISimplePopup.h"
#include "ui/about/LinkSettings.h"

namespace {

/// The game with the ability tutorial behind it and a prestige done, so that only the rules of the prompt itself
/// decide; links are logged, not opened.
class RatingPromptTest : public testing::Test {
 protected:
  RatingPromptTest() {
    TutorialController::MarkTutorialComplete(TutorialManagerData::Instance()->FTE5_ability.Get());
    SaveData::Instance().prestigeLevel = 1;
    Links::SetLogOnly(true);
    UseTestLinks();
    // The prefix "opening link " is 13 characters long, so substr(13) leaves just the address.
    Log::SetListener([this](Log::Level, std::string_view line) {
      if (line.starts_with("opening link ")) opened.emplace_back(line.substr(13));
    });
  }
  ~RatingPromptTest() override {
    // The listener writes to `opened`, which is destroyed before `game` because it is declared
    // after it. It has to go first, or a line logged while the game is taken down would reach a
    // dead vector.
    Log::SetListener(nullptr);
    Links::SetLogOnly(false);
    // One test goes offline; the setting is not part of the fixture, so it is put back here for
    // the tests that follow.
    Application::SetOffline(false);
  }

  static UIRatePopup* Shown() { return UIScreenManager::Instance()->GetActiveScreen<UIRatePopup>(); }

  // The save must allow the prompt before this is called. The reference holds only as long as the
  // prompt is not removed.
  UIRatePopup& ShowPrompt() {
    EXPECT_TRUE(UIRatePopup::AttemptShow(false));
    Frames::Run(2);
    return *Shown();
  }

  MainGame game;
  std::vector<std::string> opened;
};

TEST_F(RatingPromptTest, ANewVersionAsksAgainThoseWhoPutItOffButNotThoseWhoSaidNever) {
  struct Case {
    const char* savedBy;
    RatePopUp status;
    bool disabledAfter;
  };
  for (const Case& c : {Case{"1.0.0", RatePopUp::NotNow, true}, Case{"0.9.0", RatePopUp::NotNow, false},
                        Case{"0.9.0", RatePopUp::FeedbackYes, false}, Case{"0.9.0", RatePopUp::Never, true}}) {
    // A save of its own for each case, apart from the game's: the function works on the save it is
    // given. With 1.0.0 as the running version, a save from 1.0.0 stays disabled, while one from
    // 0.9.0 is enabled again unless the answer was Never.
    SaveData save;
    save.AppVersion = c.savedBy;
    save.ratePopupStatus = c.status;
    save.rateDisabled = true;
    UIRatePopup::ReenableForNewVersion(save, "1.0.0");
    EXPECT_EQ(save.rateDisabled, c.disabledAfter) << c.savedBy << " " << EnumName(c.status);
  }
}

// The lapse happens where it matters: a save written by an older version, read at start, lets a put-off prompt
// come again.
TEST_F(RatingPromptTest, ASaveOfAnOlderVersionReadAtStartLetsAPutOffPromptComeAgain) {
  SaveData& save = SaveData::Instance();
  save.rateDisabled = true;
  save.ratePopupStatus = RatePopUp::NotNow;
  save.AppVersion = "0.9.0";
  save.SetHashAndVersion();
  ASSERT_TRUE(SaveSystem::ForceSave(save.GetSaveDataByteArray(), false));
  SaveSystem::WaitForPurges();
  GameLogic::Instance()->Load();
  Frames::Run(30);
  EXPECT_FALSE(SaveData::Instance().rateDisabled);
  // Only the disabled flag lapses; the earlier answer is kept.
  EXPECT_EQ(SaveData::Instance().ratePopupStatus, RatePopUp::NotNow);
}

TEST_F(RatingPromptTest, ItKeepsFourteenDaysBetweenPromptsByDayOfTheYear) {
  SaveData& save = SaveData::Instance();
  const int32_t today = UIRatePopup::Today();
  // 13 days are too few and 14 are enough. The -355 is a stored day later in the year than today,
  // as happens after New Year: today 5, stored 360, 5 - 360 = -355. Such a negative distance lets
  // the prompt through.
  for (const auto& [daysAgo, shows] : {std::pair{13, false}, std::pair{14, true}, std::pair{-355, true}}) {
    save.lastRatePopUpDayOfTheYear = today - daysAgo;
    EXPECT_EQ(UIRatePopup::AttemptShow(false), shows) << daysAgo;
    // Takes the prompt away so that the next case starts without one open.
    if (Shown()) Shown()->RemoveSelf();
    Frames::Run(2);
  }
  save.lastRatePopUpDayOfTheYear = today;
  save.ratePopupStatus = RatePopUp::PendingFiveStar;
  EXPECT_TRUE(UIRatePopup::AttemptShow(false)) << "five stars given without a connection come back at once";
}

TEST_F(RatingPromptTest, OnlyTheThirdTravelOfARunOffersIt) {
  std::vector<bool> offered;
  // Five calls, not three, to show that the offer does not return on the two travels after it.
  for (int i = 0; i < 5; ++i) {
    offered.push_back(SocialEvent::RatePopUpCheck());
    if (Shown()) Shown()->RemoveSelf();
    Frames::Run(2);
  }
  EXPECT_EQ(offered, (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(RatingPromptTest, FiveStarsLeadToTheStoreAndFewerToTheChatServer) {
  struct Case {
    // Counted from 0, so 4 is the fifth star.
    int star;
    bool top;
    RatePopUp status;
    std::string link;
  };
  const LinkSettings& links = LinkSettings::Get();
  // What a button does depends on the stars. With five, the top one leads to the store and the
  // middle one to the chat server; with fewer it is the other way round.
  for (const Case& c :
       {Case{3, true, RatePopUp::FeedbackYes, links.DiscordURL}, Case{4, true, RatePopUp::FiveStarYes, links.StoreURL},
        Case{4, false, RatePopUp::FeedbackYes, links.DiscordURL},
        Case{0, false, RatePopUp::FiveStarYes, links.StoreURL}}) {
    // Each pass leaves the prompt disabled, so the flag is lifted and the last showing moved 30
    // days back, beyond the 14 required. HasRated is none of the expected results, so a status
    // left unchanged would be noticed.
    SaveData::Instance().rateDisabled = false;
    SaveData::Instance().ratePopupStatus = RatePopUp::HasRated;
    SaveData::Instance().lastRatePopUpDayOfTheYear = UIRatePopup::Today() - 30;
    opened.clear();
    UIRatePopup& prompt = ShowPrompt();
    prompt.WhenStarButton(c.star);
    prompt.WhenSubmitButton();
    EXPECT_TRUE(prompt.followupButtonGroup->ActiveSelf());
    c.top ? prompt.WhenTopButton() : prompt.WhenMiddleButton();
    EXPECT_EQ(SaveData::Instance().ratePopupStatus, c.status) << c.star + 1 << " stars";
    EXPECT_EQ(opened, std::vector<std::string>{c.link});
    EXPECT_TRUE(SaveData::Instance().rateDisabled);
    // Also clears the screen for the next case.
    Frames::RunFor(1.5);
    EXPECT_FALSE(Shown()) << "gone a second later";
  }
}

TEST_F(RatingPromptTest, WithoutAConnectionAChoiceKeepsThePromptAndPutsTheStoreOff) {
  UIRatePopup& prompt = ShowPrompt();
  // Goes offline only once the prompt is up, so that it is the choice, not the showing, that finds
  // no connection.
  Application::SetOffline(true);
  prompt.WhenStarButton(4);
  prompt.WhenSubmitButton();
  prompt.WhenTopButton();
  // Not FiveStarYes, as with a connection: this status lets the prompt return without the fourteen
  // days' wait.
  EXPECT_EQ(SaveData::Instance().ratePopupStatus, RatePopUp::PendingFiveStar);
  EXPECT_TRUE(opened.empty());
  // The same wait after which an answered prompt is gone when there is a connection. Here it is
  // still open, together with a notice.
  Frames::RunFor(1.5);
  EXPECT_TRUE(UIScreenManager::Instance()->GetActiveScreen(UIRatePopup::ScreenName));
  EXPECT_TRUE(UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>());
}

TEST_F(RatingPromptTest, NotNowAfterAStarTurnsTheNextBottomButtonIntoNever) {
  UIRatePopup& first = ShowPrompt();
  first.WhenSubmitButton();
  first.WhenSubmitButton();
  EXPECT_FALSE(first.followupButtonGroup->ActiveSelf()) << "no star, no next step: only a shake";
  first.WhenStarButton(2);
  first.WhenDismissButton();
  EXPECT_EQ(SaveData::Instance().ratePopupStatus, RatePopUp::NotNow);
  EXPECT_TRUE(SaveData::Instance().rateDisabled);
  Frames::Run(30);
  EXPECT_FALSE(UIRatePopup::AttemptShow(false));

  // Two things hold the prompt back after the dismissal, the flag and the day, and both are lifted
  // by hand. The status stays NotNow, which is what turns the second prompt's last button into
  // Never.
  SaveData::Instance().rateDisabled = false;
  SaveData::Instance().lastRatePopUpDayOfTheYear = UIRatePopup::Today() - 20;
  UIRatePopup& second = ShowPrompt();
  second.WhenStarButton(1);
  second.WhenSubmitButton();
  // Compares the label's term, not its wording, so the check does not hang on the loaded texts.
  EXPECT_EQ(second.dismissButton->Object().GetComponentInChildren<Label>(true)->Term(), "UI_POPUP/RESPONSE_NEVER");
  second.WhenBottomButton();
  EXPECT_EQ(SaveData::Instance().ratePopupStatus, RatePopUp::Never);
}

// The biome tutorial ends with its chest; the prompt is tried 17 s later, whatever the player does meanwhile.
TEST_F(RatingPromptTest, ItComesSeventeenSecondsAfterTheBiomeTutorialAndNotAgainWithinFourteenDays) {
  SaveData::Instance().biomeSaveDatas["desert"].unlocked = true;
  ASSERT_TRUE(FTETutorial_8::CreateTutorial(true));
  Frames::Run(5);
  // Closing the congratulation still gives the chest, and so ends the tutorial.
  UIScreenManager::Instance()->OnBackButton();
  // 16 s is just short of the 17; the 2 s run afterwards bring it to 18, just past. The search
  // goes through the whole stack, so a prompt hidden under another screen would be found too.
  Frames::RunFor(16);
  EXPECT_FALSE(UIScreenManager::Instance()->ScreenExistsInStack(UIRatePopup::ScreenName)) << "not before its time";
  Frames::RunFor(2);
  ASSERT_TRUE(UIScreenManager::Instance()->ScreenExistsInStack(UIRatePopup::ScreenName));
  UIRatePopup* prompt = Shown();
  ASSERT_NE(prompt, nullptr) << "on top, where the player can answer it";
  prompt->WhenDismissButton();
  Frames::Run(2);
  // A new version lets a put-off prompt come again, but not within the fortnight.
  SaveData::Instance().rateDisabled = false;
  EXPECT_FALSE(UIRatePopup::AttemptShow(false));
}

}  // namespace
