#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "economy/ads/ui/AdRewardPopup.h"
#include "economy/inbox/ui/UIInboxScreen.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Files.h"
#include "engine/data/Terms.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/host/Clipboard.h"
#include "engine/input/Input.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "game/GameData.h"
#include "game/Record.h"
#include "game/RecordsController.h"
#include "online/leaderboards/ui/UILeaderboardScreen.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "platform/gameservice/SocialPlatform.h"
#include "platform/social/SocialInvites.h"
#include "platform/social/UIFriendInvitePickaxePopup.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/achievements/ui/UIAchievementsScreen.h"
#include "save/SaveData.h"
#include "services/gameservice/LocalGameService.h"
#include "services/phone/Links.h"
#include "services/phone/ShareSheet.h"
#include "tests/support/MainGame.h"
#include "tests/support/TestLinks.h"
#include "ui/UISimplePopup.h"
#include "ui/about/LinkSettings.h"
#include "ui/about/UIAboutScreen.h"
#include "ui/changelog/UIChangelogScreen.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Toast.h"
#include "ui/social/UISocialTab.h"

namespace {

class SharingTest : public testing::Test {
 protected:
  SharingTest() {
    Links::SetLogOnly(true);
    UseTestLinks();
    Log::SetListener([this](Log::Level, std::string_view line) {
      if (line.starts_with("opening link ")) opened.emplace_back(line.substr(13));
    });
  }
  ~SharingTest() override {
    Log::SetListener(nullptr);
    Links::SetLogOnly(false);
  }

  UISocialTab& SocialTab() { return *game.OpenMenu("SocialScreen", 0).GetComponentInChildren<UISocialTab>(); }

  static PickaxeData& InvitePickaxe() { return *PickaxeControllerData::Instance()->friendInvitePickaxe.Get(); }

  /// The share sheet takes the player away for `seconds`.
  static void AwayForShare(double seconds) {
    World::Get().Pause();
    Clock::Advance(seconds);
    World::Get().Resume();
    Frames::Run(2);
  }

  MainGame game;
  std::vector<std::string> opened;
};

TEST(ShareText, BigNumbersAreCutToOneDecimalWithTheirWord) {
  for (const auto& [number, text] : {std::pair{0.4, "0"}, std::pair{999.9, "999"}, std::pair{9999.0, "9999"},
                                     std::pair{12'345.0, "12.3 K"}, std::pair{2'500'000.0, "2.5 Mil"},
                                     std::pair{5'000'000'000.0, "5 Bil"}, std::pair{1'250'000'000'000.0, "1.2 Tril"}}) {
    EXPECT_EQ(SocialEvent::TruncateDoubleForShare(number), text) << number;
  }
}

// Shared pictures pile up no more than the newest few; whatever else lies in the folder stays.
TEST(SharedPictures, OnlyTheNewestStay) {
  const auto folder = std::filesystem::temp_directory_path() / ("shared-pictures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::vector<std::string> names = {"2026-01-01-000000.png", "2026-01-01-000001.png", "2026-03-01-120000.png",
                                          "2027-01-01-000000.png"};
  for (const std::string& name : names) std::ofstream(folder / name) << "png";
  for (const std::string& other : {"notes.png", "2026-01-01-000000.json"}) std::ofstream(folder / other) << "x";
  SocialEvent::RemoveOldScreenshots(folder, 2);
  EXPECT_FALSE(std::filesystem::exists(folder / names[0]));
  EXPECT_FALSE(std::filesystem::exists(folder / names[1]));
  for (const std::string& name :
       {names[2], names[3], std::string("notes.png"), std::string("2026-01-01-000000.json")}) {
    EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
  }
  std::filesystem::remove_all(folder);
}

TEST_F(SharingTest, TheSocialTabPostsTheProgressTextAndHidesAnUnknownPlayerId) {
  UISocialTab& tab = SocialTab();
  EXPECT_FALSE(tab.playerIdRoot->ActiveSelf());
  RecordsController::SetRecord(Record::LifetimePicks, 1662.0);
  tab.ShareProgressAction();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("?text=I%20have%20mined%20"), std::string::npos) << opened[0];
  EXPECT_NE(opened[0].find("&lang=en"), std::string::npos);
  EXPECT_NE(ReadFile(ShareSheet::File()).find("I have mined "), std::string::npos) << "kept with the shares";
  EXPECT_EQ(Clipboard::Text().value_or("").find("I have mined 1662 picks"), 0u) << "the share's own short form";
  RecordsController::SetRecord(Record::LifetimePicks, 12'345.0);
  EXPECT_EQ(SocialEvent::shareCaption().find("I have mined 12.3 K picks"), 0u) << SocialEvent::shareCaption();
  GameObject::FindAnywhere("SocialSupport")->GetComponent<Button>()->OnClick();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], LinkSettings::Get().SupportURL);
}

TEST_F(SharingTest, TheCopyButtonPutsThePlayerIdOnTheClipboardAndSaysSo) {
  GameData::playfabID = "4F2A9C";
  UISocialTab& tab = SocialTab();
  Frames::Run(2);
  ASSERT_TRUE(tab.playerIdRoot->ActiveInHierarchy());
  Clipboard::SetText("");
  tab.playerIdRoot->Find("CopyPlayerId")->GetComponent<Button>()->OnClick();
  EXPECT_EQ(Clipboard::Text().value_or(""), "4F2A9C");
  Frames::Run(2);
  const kit::Toast* told = tab.Object().Root().GetComponentInChildren<kit::Toast>();
  ASSERT_NE(told, nullptr) << "the player is told";
  // Beside the button, not up over the tabs.
  const auto toast = RectOf(told->Object()).WorldCorners();
  const auto tabs = RectOf(tab.Object().Root().GetComponentInChildren<kit::TabStrip>()->Object()).WorldCorners();
  EXPECT_LT(toast[2].y, tabs[0].y) << "the word stands over the tabs";
}

// While a season runs and chests may be opened, its row names the season with its picture.
TEST_F(SharingTest, TheSeasonsRowShowsTheRunningSeasonWithItsPicture) {
  SaveData::Instance().prestigeLevel = 1;
  const SeasonEntity& winter = *SeasonEntity::WinterSeasonEntity();
  EventController::Instance()->ACTIVE_SEASON = &winter;
  UISocialTab& tab = SocialTab();
  ASSERT_TRUE(tab.SeasonalButton->ActiveSelf());
  EXPECT_EQ(tab.seasonalButtonLabel->Term(), winter.NameKey());
  ASSERT_FALSE(tab.seasonalIcons.empty());
  for (const Ref<Image>& icon : tab.seasonalIcons) {
    EXPECT_EQ(icon->GetSprite(), kit::PictureOf(winter.seasonIcon.Name()));
  }
}

// A page that the social tab opens takes the menu's place, and closing it, by its close button or the back key,
// brings the menu back, the game service's views and the friends' pickaxe among them; the inbox opened from the header
// closes to the wall it was opened from.
TEST_F(SharingTest, APageOpenedFromTheSocialTabClosesBackToTheMenu) {
  UIScreenManager& screens = *UIScreenManager::Instance();
  const struct {
    void (UISocialTab::*open)();
    std::string screen;
  } pages[] = {{&UISocialTab::InboxAction, UIInboxScreen::ScreenName},
               {&UISocialTab::ChangelogAction, UIChangelogScreen::ScreenName},
               {&UISocialTab::AboutAction, UIAboutScreen::ScreenName},
               {&UISocialTab::FAQAction, UIFAQScreen::ScreenName},
               {&UISocialTab::InviteAction, UIFriendInvitePickaxePopup::ScreenName},
               {&UISocialTab::AchievementAction, UIAchievementsScreen::ScreenName},
               {&UISocialTab::LeaderboardAction, UILeaderboardScreen::ScreenName}};
  // The desktop's game service, signed in, shows its views as the game's own pages.
  auto local = std::make_unique<LocalGameService>(Paths::DataDirectory() / "game-service.json");
  GameServicePlatform::UseGameScreensAsViews(*local);
  GameService::Install(std::move(local));
  auto before = AchievementManager::SwapPlatform(std::make_unique<GameServicePlatform>());
  AchievementManager::Platform()->ViewAchievements(false);
  Frames::Run(10);
  screens.BackToRoot();
  Frames::Run(2);
  ASSERT_TRUE(InvitePickaxe().IsLocked());
  const auto close = [](UIScreen& page, bool byKey) {
    if (byKey) {
      page.OnBack();
    } else {
      page.Object().GetComponent<kit::Framed>()->CloseButton().OnClick();
    }
  };
  for (const auto& page : pages) {
    for (const bool byKey : {false, true}) {
      (SocialTab().*page.open)();
      Frames::Run(2);
      UIScreen* shown = screens.GetActiveScreen(page.screen);
      ASSERT_NE(shown, nullptr) << page.screen;
      EXPECT_EQ(screens.GetActiveScreen("SocialScreen"), nullptr) << page.screen << ": the menu makes way";
      close(*shown, byKey);
      Frames::Run(2);
      EXPECT_EQ(screens.GetActiveScreen(page.screen), nullptr) << page.screen;
      EXPECT_NE(screens.GetActiveScreen("SocialScreen"), nullptr)
          << page.screen << (byKey ? ", closed by the back key" : ", closed by its close button");
      screens.BackToRoot();
      Frames::Run(2);
    }
  }
  UIHUDController::OpenInbox();
  Frames::Run(2);
  ASSERT_NE(screens.GetActiveScreen(UIInboxScreen::ScreenName), nullptr);
  close(*screens.GetActiveScreen(UIInboxScreen::ScreenName), false);
  Frames::Run(2);
  EXPECT_EQ(screens.GetActiveScreen("SocialScreen"), nullptr) << "opened from the wall, it closes to the wall";
  EXPECT_EQ(screens.GetActiveScreen(UIInboxScreen::ScreenName), nullptr);

  // With the friends' pickaxe won, an invitation is only copied, and the menu stays under the note that says so.
  PickaxeController::Instance()->UnlockPickaxe(InvitePickaxe(), false);
  SocialTab().InviteAction();
  Frames::Run(2);
  EXPECT_NE(screens.GetActiveScreen("SocialScreen"), nullptr) << "the invitation leaves the menu up";
  EXPECT_EQ(screens.GetActiveScreen(UIFriendInvitePickaxePopup::ScreenName), nullptr);
  AchievementManager::SwapPlatform(std::move(before));
  GameService::Install(nullptr);
}

// The desktop service's achievement and leaderboard views are the game's own screens.
TEST_F(SharingTest, TheGameServicesViewsAreTheGamesScreens) {
  auto local = std::make_unique<LocalGameService>(Paths::DataDirectory() / "game-service.json");
  GameServicePlatform::UseGameScreensAsViews(*local);
  GameService::Install(std::move(local));
  GameServicePlatform platform;
  const struct {
    void (GameServicePlatform::*view)(bool);
    std::string screen;
  } cases[] = {{&GameServicePlatform::ViewAchievements, UIAchievementsScreen::ScreenName},
               {&GameServicePlatform::ViewLeaderboards, UILeaderboardScreen::ScreenName}};
  for (const auto& c : cases) {
    (platform.*c.view)(false);  // signs in first
    Frames::Run(10);
    EXPECT_NE(UIScreenManager::Instance()->GetActiveScreen(c.screen), nullptr) << c.screen;
    UIScreenManager::Instance()->BackToRoot();
    Frames::Run(2);
  }
  GameService::Install(nullptr);
}

TEST_F(SharingTest, AnInvitationCountsOnlyWhenTheShareTookThePlayerAwayLongEnough) {
  ASSERT_TRUE(InvitePickaxe().IsLocked());
  SocialTab().InviteAction();
  Frames::Run(2);
  auto* popup = UIScreenManager::Instance()->GetActiveScreen<UIFriendInvitePickaxePopup>();
  ASSERT_TRUE(popup) << "the pickaxe is still to be earned, so its popup counts the invitations";
  popup->OnInviteButton();
  EXPECT_EQ(Clipboard::Text().value_or(""), "Come play Tunnelmancer!\n" + LinkSettings::Get().WebURL);
  EXPECT_NE(ReadFile(ShareSheet::File()).find("Come play Tunnelmancer!"), std::string::npos);
  EXPECT_FALSE(UIScreenManager::Instance()->ClickBlockerActive())
      << "the sheet is done once the invitation is copied: the popup's close takes the next tap";
  AwayForShare(3);
  EXPECT_EQ(SaveData::Instance().friendPickaxeInviteProgress, 0) << "back within 5 s: cancelled";
  EXPECT_FALSE(UIScreenManager::Instance()->ClickBlockerActive());
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(popup->collectPickaxeRoot->ActiveSelf());
    popup->OnInviteButton();
    AwayForShare(20);
  }
  EXPECT_EQ(SaveData::Instance().friendPickaxeInviteProgress, 5);
  EXPECT_TRUE(popup->collectPickaxeRoot->ActiveSelf());
  // On the desktop the game runs on while the player takes the invitation to another window.
  popup->OnInviteButton();
  World::Get().SetFocus(false);
  Clock::Advance(20);
  Frames::Run(2);
  World::Get().SetFocus(true);
  Frames::Run(2);
  EXPECT_EQ(SaveData::Instance().friendPickaxeInviteProgress, 6) << "counted once, away from the window";
  bool completed = false;
  popup->questCompleteAction = Callback<>::Unowned([&completed] { completed = true; });
  popup->OnCollectPickaxe();
  EXPECT_FALSE(InvitePickaxe().IsLocked());
  EXPECT_TRUE(completed);
}

// The share sheet reports a finished share: the day's first post pays about two hours of income, once a day; a
// picture of the mine is only thanked for.
TEST_F(SharingTest, TheDaysFirstPostPaysPicksOnceAndLaterSharesAreThanked) {
  SaveData::Instance().rawPPS = 10;
  const double before = SaveData::Instance().currentPicks;
  SocialTab().ShareProgressAction();
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<AdRewardPopup>(), nullptr) << "reported a frame later";
  Frames::Run(2);
  auto* reward = UIScreenManager::Instance()->GetActiveScreen<AdRewardPopup>();
  ASSERT_NE(reward, nullptr) << "the day's first share pays";
  EXPECT_GE(reward->Award(), 10 * 7200 * 0.6);
  EXPECT_LE(reward->Award(), 10 * 7200 * 1.25);
  const double award = reward->Award();
  reward->Collect();
  reward->Collect();
  Frames::Run(2);
  // The income of the frames in between comes with it.
  EXPECT_NEAR(SaveData::Instance().currentPicks - before, award, 100) << "paid once";
  EXPECT_FALSE(SocialEvent::shareRewardAvailable());

  SocialTab().ShareProgressAction();
  Frames::Run(2);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<AdRewardPopup>(), nullptr) << "not twice a day";
  EXPECT_NE(UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>(), nullptr) << "the player is thanked";
  UIScreenManager::Instance()->BackToRoot();
  Frames::Run(2);

  Clock::Advance(86400);
  EXPECT_TRUE(SocialEvent::shareRewardAvailable()) << "a new day";
  SocialEvent::shareCallBackSuccess(SocialEvent::shareType::Other);
  Frames::Run(2);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<AdRewardPopup>(), nullptr) << "another kind of share";
  EXPECT_TRUE(SocialEvent::shareRewardAvailable());
}

// A post whose composer did not open shared nothing: no reward, and the day's reward is still there to earn. The player
// reads the post as it would have gone out, not an escaped link, and finds it on the clipboard.
TEST_F(SharingTest, APostWhoseLinkDidNotOpenPaysNothingAndSaysSoInPlainWords) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  SaveData::Instance().rawPPS = 10;
  RecordsController::SetRecord(Record::LifetimePicks, 1300.0);
  Links::SetLogOnly(false);
  Links::SetHandler("no-such-link-opener");
  Clipboard::SetText("");
  SocialTab().ShareProgressAction();
  Frames::Run(3);
  Links::SetHandler("");
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<AdRewardPopup>(), nullptr) << "paid for a share that failed";
  EXPECT_TRUE(SocialEvent::shareRewardAvailable());
  auto* failed = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
  ASSERT_NE(failed, nullptr) << "the player hears the post did not open";
  EXPECT_EQ(failed->titleText().Text(), Terms::Get("UI_POPUP/SHARE_POST_FAILED_TITLE"));
  const std::string message = failed->messageText().Text();
  EXPECT_NE(message.find(SocialEvent::shareCaption()), std::string::npos) << message;
  EXPECT_EQ(message.find('%'), std::string::npos) << "no escaped text: " << message;
  EXPECT_EQ(Clipboard::Text().value_or(""), SocialEvent::shareCaption());
}

// The picture is of the mine as the player sees it, kept beside the shares with its time for a name; the sheet gets it
// with the short store link. This device's sheet sends nothing on, so the player hears where the picture is, is not
// thanked for a share that did not go out, and is paid nothing.
TEST_F(SharingTest, ThePictureShareTakesTheScreenKeepsItBesideTheSharesAndSaysWhereItIs) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  const auto context = OffscreenContext::Create({540, 960});
  if (!context) GTEST_SKIP() << "no GL context: " << OffscreenContext::Failure();
  Input::Resize({540, 960});
  Input::NextFrame();
  Graphics::Attach();
  SocialTab().ShareScreenshotAction();
  Frames::RunFor(0.5);
  Graphics::Detach();
  std::vector<std::filesystem::path> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(Paths::DataDirectory())) {
    if (entry.path().extension() == ".png") pictures.push_back(entry.path());
  }
  ASSERT_EQ(pictures.size(), 1u) << "one picture, taken once the menu had gone";
  EXPECT_EQ(pictures[0].filename().string().size(), std::string("yyyy-MM-dd-HHmmss.png").size());
  EXPECT_GT(std::filesystem::file_size(pictures[0]), 1000u);
  const std::string shares = ReadFile(ShareSheet::File());
  EXPECT_NE(shares.find(pictures[0].filename().string()), std::string::npos) << shares;
  EXPECT_NE(shares.find(LinkSettings::Get().OneLink), std::string::npos) << shares;
  auto* told = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(told->titleText().Text(), Terms::Get("UI_POPUP/SHARE_PICTURE_KEPT_TITLE")) << "not thanked";
  EXPECT_NE(told->messageText().Text().find(pictures[0].filename().string()), std::string::npos);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<AdRewardPopup>(), nullptr)
      << "a picture of the mine pays nothing";
}

// With nothing to take the picture from, nothing is kept or shared, and the player hears so.
TEST_F(SharingTest, APictureThatCouldNotBeTakenSaysNothingWentOut) {
  SocialTab().ShareScreenshotAction();
  Frames::RunFor(0.5);
  auto* told = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(told->titleText().Text(), Terms::Get("UI_POPUP/SHARE_PICTURE_FAILED_TITLE"));
  EXPECT_FALSE(std::filesystem::exists(ShareSheet::File())) << "no share recorded";
}

}  // namespace
