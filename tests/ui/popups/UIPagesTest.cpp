#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RecyclingList.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "game/SceneController.h"
#include "platform/PlatformTemplates.h"
#include "platform/social/UIDiscordLinkPopup.h"
#include "services/phone/Links.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "tests/support/TestLinks.h"
#include "ui/ScreenTemplates.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/about/UIAboutScreen.h"
#include "ui/changelog/UIChangelogScreen.h"
#include "ui/kit/Theme.h"
#include "ui/popups/UILoadingTakeover.h"
#include "ui/popups/UITextInfoModal.h"
#include "ui/widgets/UITextClickHandler.h"

namespace {

/// 1 June 2019, by the device's clock.
constexpr double IN_2019 = 1'559'347'200;

/// The framework's screens on a 540x960 screen, with every link logged in place of being opened.
class UIPagesTest : public testing::Test {
 protected:
  void SetUp() override {
    UseTestLinks();
    PrepareScreens(IN_2019);
    RegisterPlatformTemplates();
    Links::SetLogOnly(true);
    Log::SetListener([this](Log::Level, std::string_view line) {
      if (line.starts_with("opening link ")) opened.emplace_back(line.substr(13));
    });
  }
  void TearDown() override {
    Log::SetListener(nullptr);
    Links::SetLogOnly(false);
  }

  static UIScreenManager& Screens() { return *UIScreenManager::Instance(); }

  /// The screen position (y up) of the middle of a label's first link.
  static Vec2 LinkCentre(Label& label) {
    const auto& link = label.Laid().links.at(0).rects.at(0);
    const auto corners = label.Rect().WorldCorners();
    const Vec2 size = label.Rect().Size();
    const Vec2 scale = Vec2(corners[2] - corners[0]) / size;
    const Vec2 local(link.x + link.width / 2, size.y - (link.y + link.height / 2));
    return Vec2(corners[0]) + local * scale;
  }

  std::vector<std::string> opened;
};

TEST_F(UIPagesTest, TheAboutPageFillsItsPlaceholdersAnewOnEveryShow) {
  auto* about = Screens().Show<UIAboutScreen>(UIAboutScreen::ScreenName);
  ASSERT_NE(about, nullptr);
  Frames::Run(2);
  const std::string text = about->mainText->Text();
  EXPECT_NE(text.find("Version " TUNNELMANCER_VERSION), std::string::npos) << text;
  EXPECT_NE(text.find("Build #100"), std::string::npos);
  // No backend time and a device clock in 2019: the year is never before 2021.
  EXPECT_NE(text.find("2021-2021"), std::string::npos);
  EXPECT_EQ(text.find('X' + std::string("yearX")), std::string::npos);

  // Hiding destroys it; the next show builds a fresh page.
  const Ref<UIAboutScreen> first = *about;
  about->Hide();
  Frames::Run(2);
  EXPECT_FALSE(first);
  EXPECT_NE(Screens().Show<UIAboutScreen>(UIAboutScreen::ScreenName), nullptr);
}

TEST_F(UIPagesTest, ATapOnTheAboutTextAsksBeforeItOpensOnlyTheLinkUnderIt) {
  auto* about = Screens().Show<UIAboutScreen>(UIAboutScreen::ScreenName);
  Frames::Run(2);
  Canvases::UpdateLayout();
  ASSERT_NE(about->mainText->Object().GetComponent<UITextClickHandler>(), nullptr);
  // Real taps, which the page's text takes: beside the text, then on its first link.
  CanvasFixture::Tap(CanvasFixture::Window(Vec2(2, 2)));
  Frames::Run(2);
  EXPECT_FALSE(Screens().GetActiveScreen<UISimplePopup>());
  CanvasFixture::Tap(CanvasFixture::Window(LinkCentre(*about->mainText)));
  Frames::Run(2);
  EXPECT_TRUE(opened.empty()) << "not before the player agrees";
  auto* question = Screens().GetActiveScreen<UISimplePopup>();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->titleText().Term(), "UI_POPUP/EXTERNAL_LINK_TITLE");
  question->OnOkayButton();
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/support"});
}

// A page this version has no address for opens nothing and says so in plain words, asked directly or through the
// question about leaving the game, which it skips.
TEST_F(UIPagesTest, ALinkWithoutAnAddressSaysThisVersionHasNoSuchPage) {
  for (const bool asking : {false, true}) {
    if (asking) {
      LinkSettings::ShowURLWithConfirmPrompt("");
    } else {
      EXPECT_FALSE(LinkSettings::OpenURL(""));
    }
    Frames::Run(2);
    auto* popup = Screens().GetActiveScreen<UISimplePopup>();
    ASSERT_TRUE(popup) << asking;
    EXPECT_EQ(popup->titleText().Term(), "UI_POPUP/EXTERNAL_LINK_NONE_TITLE") << asking;
    EXPECT_TRUE(opened.empty());
    popup->OnOkayButton();
    Frames::RunFor(1);
  }
}

TEST_F(UIPagesTest, BuildBlockNamesOnlyWhatTheBuildRecorded) {
  // The shipped build information has a number and nothing else.
  EXPECT_EQ(UIAboutScreen::BuildBlock(), "Build #100");
  EXPECT_EQ(UIAboutScreen::FillPlaceholders("XyearX/XyearX", 2030), "2030/2030");
}

TEST_F(UIPagesTest, TheChangelogShowsFiveEntriesAtATimeAndLoadsTheRest) {
  auto* screen = Screens().Show<UIChangelogScreen>(UIChangelogScreen::ScreenName);
  ASSERT_NE(screen, nullptr);
  Frames::Run(2);
  ASSERT_EQ(screen->Entries().size(), 7u);
  EXPECT_EQ(screen->MeasuredCount(), 5u);
  EXPECT_EQ(screen->CellCount(), 6);
  EXPECT_GT(screen->CellHeight(0), screen->CellHeight(2));
  screen->LoadMore();
  EXPECT_EQ(screen->MeasuredCount(), 7u);
  EXPECT_EQ(screen->CellCount(), 7);
  EXPECT_FALSE(screen->HasMore());
}

TEST_F(UIPagesTest, TheChangelogsCardsLieWithinTheListAndClearOfItsSlider) {
  // Upright and sideways: a card that reached past the list's left edge had its first letters cut off.
  for (const Vec2& size : {Vec2(540, 960), Vec2(960, 540)}) {
    Canvases::SetScreenSize(size);
    auto* screen = Screens().Show<UIChangelogScreen>(UIChangelogScreen::ScreenName);
    ASSERT_NE(screen, nullptr);
    Frames::Run(3);
    const auto box = [](GameObject& object) {
      const auto corners = RectOf(object).WorldCorners();
      return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
    };
    auto* scroller = screen->Object().GetComponentInChildren<RecyclingList>();
    ASSERT_NE(scroller, nullptr);
    const Rect list = box(scroller->Object());
    const Rect slider = box(scroller->Object().GetComponentInChildren<Slider>()->Object());
    int cards = 0;
    for (Image* image : scroller->Object().GetComponentsInChildren<Image>()) {
      if (image->Object().Name() != "Card") continue;
      const Rect at = box(image->Object());
      EXPECT_GE(at.x, list.x - 0.5f) << size.x << " wide";
      EXPECT_LE(at.x + at.width, slider.x + 0.5f) << size.x << " wide";
      ++cards;
    }
    EXPECT_GT(cards, 0);
    screen->Remove();
    Frames::Run(2);
  }
}

TEST_F(UIPagesTest, ChangelogBulletsAreIndentedByLevelAndShownAsWritten) {
  ChangelogEntry entry;
  entry.Categories["Fixes"] = {"    - a <b>", "      - b"};
  entry.Categories["Audio"] = {"    - c"};
  EXPECT_EQ(UIChangelogScreen::CategoryText(entry),
            "<color=#FFD75E>Fixes</color>\n"
            "<indent=0em>-<indent=1em><noparse>a <b></noparse></indent>\n"
            "<indent=1em>-<indent=2em><noparse>b</noparse></indent>\n"
            "\n<color=#FFD75E>Audio</color>\n"
            "<indent=0em>-<indent=1em><noparse>c</noparse></indent>");
}

TEST_F(UIPagesTest, AToastStaysOutOfTheStackAndGoesByItself) {
  auto* toast = UITextInfoModal::CreateModal("Keep tapping!");
  ASSERT_NE(toast, nullptr);
  const Ref<UITextInfoModal> live = *toast;
  EXPECT_TRUE(Screens().ActiveScreens().empty());
  Frames::RunFor(2.5);
  // Shown again while up, it starts its time anew.
  EXPECT_EQ(UITextInfoModal::CreateModal("Almost there!"), toast);
  Frames::RunFor(2.5);
  EXPECT_TRUE(live);
  Frames::RunFor(1);
  EXPECT_FALSE(live);
}

// Words over the wall stand in front of its pictures: as the toast fades in and out its letters stay fainter than its
// shade, so that what the wall shows under it (the pickaxe) is dimmed before a letter shows over it; held, they are
// whole. Faint letters over a pickaxe drawn in full read as words behind it.
TEST_F(UIPagesTest, AToastOverTheWallFadesItsLettersBehindItsShade) {
  auto* toast = UITextInfoModal::CreateModal("Alright!\nBack to digging!", false);
  ASSERT_NE(toast, nullptr);
  const auto drawn = [&toast] {
    float shade = 0, letters = 0;
    Canvases::Walk([&](const PlacedGraphic& placed) {
      const GameObject& object = placed.graphic->Object();
      if (&object != &toast->Object() && !object.IsDescendantOf(toast->Object())) return;
      const float alpha = placed.alpha * placed.graphic->GetColor().a;
      (dynamic_cast<const Label*>(placed.graphic) ? letters : shade) = std::max(alpha, 0.0f);
    });
    return std::pair{shade, letters};
  };
  int fading = 0;
  for (int frame = 0; frame < 400; ++frame) {
    Frames::Step();
    // How far the shade has come in, of its full strength.
    const auto [shade, letters] = drawn();
    const float shadeIn = shade / Theme::MessageBackdrop().a;
    if (shadeIn <= 0.02f || shadeIn >= 0.98f) continue;
    ++fading;
    EXPECT_LT(letters, shadeIn) << "frame " << frame;
  }
  EXPECT_GT(fading, 0) << "seen fading";
  toast = UITextInfoModal::CreateModal("Alright!\nBack to digging!", false);
  Frames::RunFor(1);
  EXPECT_NEAR(drawn().second, 1, 0.01) << "held, the letters are whole";
}

// Where an answer sends the player to a button, it names that button as the page shows it.
TEST_F(UIPagesTest, TheQuestionsNameTheButtonsUnderThemAsTheyRead) {
  auto* page = Screens().Show<UIFAQScreen>(UIFAQScreen::ScreenName);
  ASSERT_NE(page, nullptr);
  Frames::Run(2);
  const std::string text = page->mainText->Text();
  int named = 0;
  for (const Button* button : page->Object().GetComponentsInChildren<Button>()) {
    const Label* caption = button->Object().GetComponentInChildren<Label>();
    if (!caption || caption == page->mainText.Get() || caption->Term().rfind("ABOUT/", 0) != 0) continue;
    EXPECT_NE(text.find(caption->Text()), std::string::npos) << caption->Text();
    ++named;
  }
  EXPECT_EQ(named, 2);
  for (const std::string placeholder : {"contact", "feedback"}) {
    EXPECT_EQ(text.find('X' + placeholder + 'X'), std::string::npos) << "a placeholder left: " << text;
  }
}

TEST_F(UIPagesTest, TheLoadingCoverIsRaisedOnceAndSwallowsTheBackKey) {
  UILoadingTakeover::Raise();
  UILoadingTakeover::Raise();
  Frames::Run(2);
  ASSERT_EQ(Screens().ActiveScreens().size(), 1u);
  PressBack();
  EXPECT_NE(Screens().GetActiveScreen<UILoadingTakeover>(), nullptr);
  UILoadingTakeover::Lower();
  Frames::Run(2);
  EXPECT_EQ(Screens().GetActiveScreen<UILoadingTakeover>(), nullptr);
  UILoadingTakeover::Lower();
}

TEST_F(UIPagesTest, TheSocialTabOpensEachPageAndLink) {
  // Tall enough for the whole tab, so that every button is in view without scrolling.
  Canvases::SetScreenSize({540, 2400});
  Screens().Show("SocialScreen");
  Frames::Run(2);
  const auto tap = [](const std::string& what) {
    ASSERT_EQ(CanvasFixture::TapControl(what), "") << what;
    Frames::Run(2);
  };
  for (const auto& [button, screen] :
       std::vector<std::pair<std::string, std::string>>{{"About", UIAboutScreen::ScreenName},
                                                        {"Questions", UIFAQScreen::ScreenName},
                                                        {"What's new", UIChangelogScreen::ScreenName}}) {
    tap(button);
    EXPECT_EQ(Screens().GetActiveScreenName(), screen) << button;
    PressBack();
    Frames::Run(30);
    EXPECT_EQ(Screens().GetActiveScreenName(), "SocialScreen") << button << ": the page closes back to the menu";
    EXPECT_EQ(Screens().ActiveScreens().size(), 1u) << button << ": opened from the root, with the menu out of the way";
  }
  // The chat's popup opens first, and its own button goes on to the chat server.
  tap("Join the chat");
  EXPECT_EQ(Screens().GetActiveScreenName(), UIDiscordLinkPopup::ScreenName);
  const auto* chat = Screens().GetActiveScreen<UIDiscordLinkPopup>();
  ASSERT_NE(chat, nullptr);
  EXPECT_LT(chat->fadeGroup->Alpha(), 1) << "it fades in";
  Frames::Run(20);
  EXPECT_FLOAT_EQ(chat->fadeGroup->Alpha(), 1);
  tap("OpenChat");
  EXPECT_TRUE(opened.empty()) << "the chat server asks first";
  tap("Open link");
  Screens().BackToRoot();
  Frames::Run(30);
  Screens().Show("SocialScreen");
  Frames::Run(2);
  tap("Support");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/community", "https://example.org/support"}));
}

}  // namespace
