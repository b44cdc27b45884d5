/*
 * Checks the legacy notices as a player meets them: a popup is shown, frames are played and taps
 * are fed at the rects the popup itself reports. Links are only logged, and a log listener gathers
 * them in opened, so a test can see which one a button asked for. How far a popup has faded in
 * decides whether a tap counts, so the time played before each tap is part of the check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "services/phone/Links.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "tests/support/TestLinks.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/InfoPopups.h"
#include "ui/legacy/LegacyGUI.h"
#include "ui/legacy/PopupViewController.h"
#include "ui/legacy/VersionPopup.h"

namespace {

/// The legacy layer of the main scene on a 540x960 screen, with every link logged in place of being opened.
class LegacyPopupsTest : public testing::Test {
 protected:
  void SetUp() override {
    UseTestLinks();
    PrepareScreens();
    UIScreenManager::Instance();
    LegacyGUI::RegisterTemplates();
    LegacyGUI::Build();
    Frames::Step();
    Links::SetLogOnly(true);
    // Keeps what follows the 13 characters of "opening link ", which is the bare address. The
    // listener holds on to this fixture, so it must not outlive it.
    Log::SetListener([this](Log::Level, std::string_view line) {
      if (line.starts_with("opening link ")) opened.emplace_back(line.substr(13));
    });
  }
  void TearDown() override {
    // Taken off before the fixture goes, or the next log line would write into a list that no
    // longer exists.
    Log::SetListener(nullptr);
    Links::SetLogOnly(false);
  }

  static PopupViewController& Popups() { return *ResourceManager::PopupViewController; }
  static bool CanvasTapsHeld() { return UIScreenManager::Instance()->ClickBlockSourceCount() > 0; }

  /// Frames with fresh input each, as the window gives them.
  static void Play(double seconds) {
    // Rounds to the nearest whole frame at 60 a second: 0.3 s gives 18 frames. Cutting off instead
    // could lose one when the product falls just short of a whole number.
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
      Input::NextFrame();
      Frames::Step();
    }
  }
  /// A finger down and up in the middle of an area of the window, through the same path as the player's.
  static void Tap(const Rect& area) {
    Input::PressFinger(0, area.Center());
    Play(1.0 / 60);
    Input::ReleaseFinger(0, area.Center());
    Play(2.0 / 60);
  }

  std::vector<std::string> opened;
};

TEST_F(LegacyPopupsTest, AnUpdateMessageIsWrappedAtHeadingsAndAfterFourWords) {
  // A word ending in a colon closes its line at once and the count of words starts again. After
  // that a break follows each fourth word and the last one: "gear for every biome" fills a line
  // and "and more" is the rest. A break already in the text is kept and restarts the count too.
  EXPECT_EQ(VersionPopup::Rewrap("New: gear for every biome and more"), "New:\ngear for every biome \nand more \n");
  EXPECT_EQ(VersionPopup::Rewrap("Fixes\nFaster saves"), "Fixes \nFaster saves \n");
}

TEST_F(LegacyPopupsTest, AnOptionalUpdateIsDismissedOnceFadedInAndFetchingLeavesItUp) {
  PFVersionCheck::ShowVersionPopup(false, "1.2.0", "");
  PFVersionCheck::ShowVersionPopup(false, "1.2.0", "");
  auto* popup = dynamic_cast<VersionPopup*>(Popups().CurrentView());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Popups().QueuedCount(), 0u) << "a second notice is dropped while one is up";
  EXPECT_EQ(popup->Title(), Terms::Get("UI_POPUP/UPDATE_TITLE", {{"VERSION", "1.2.0"}}));
  // Looks only for the first five characters, since the wrapping may put breaks into the rest of
  // the text.
  EXPECT_NE(popup->Message().find(Terms::Get("UI_POPUP/UPDATE_BODY").substr(0, 5)), std::string::npos)
      << "an empty message falls back on the general one";
  Play(1.0 / 60);
  EXPECT_TRUE(CanvasTapsHeld()) << "its buttons would press what lies under them";

  // About four frames after the notice came up, so it is still fading in. The same button works
  // further down, once half a second has passed.
  Tap(popup->topButton.rect);
  EXPECT_EQ(Popups().CurrentView(), popup) << "a tap during the fade-in does nothing";
  Play(0.5);
  Tap(popup->bottomButton.rect);
  // Compares the whole list, so the tap that came too early must not have opened anything either.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/download"});
  EXPECT_EQ(Popups().CurrentView(), popup) << "fetching the update leaves the notice up";
  Tap(popup->topButton.rect);
  EXPECT_FALSE(Popups().PopupActive());
  EXPECT_FALSE(CanvasTapsHeld());
}

TEST_F(LegacyPopupsTest, ARequiredUpdateHasNoWayToPutItAside) {
  PFVersionCheck::ShowVersionPopup(true, "2.0.0", "Everything is new.");
  auto* popup = dynamic_cast<VersionPopup*>(Popups().CurrentView());
  ASSERT_NE(popup, nullptr);
  Play(0.5);
  // An empty rect is how the popup shows that it has no such button. The other one still opens its
  // link, and the notice stays up after it.
  EXPECT_TRUE(popup->topButton.rect.IsEmpty()) << "no dismiss button";
  Tap(popup->bottomButton.rect);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(Popups().CurrentView(), popup);
}

TEST_F(LegacyPopupsTest, TheRunicExplanationClosesOnATapAnywhereOnceMostlyIn) {
  Popups().ShowPopup(std::make_shared<RunicInfoPopup>());
  auto* popup = dynamic_cast<RunicInfoPopup*>(Popups().CurrentView());
  ASSERT_NE(popup, nullptr);
  Play(1.0 / 60);
  // A spot near the corner of the window, away from the middle, stands for anywhere. The first tap
  // comes in the opening frames, the second about a third of a second later.
  Tap({10, 10, 1, 1});
  EXPECT_TRUE(Popups().PopupActive()) << "too early";
  Play(0.3);
  Tap({10, 10, 1, 1});
  EXPECT_FALSE(Popups().PopupActive());
  EXPECT_FALSE(CanvasTapsHeld());
}

TEST_F(LegacyPopupsTest, TheOffersExplanationClosesByItsButtonOnly) {
  Popups().ShowPopup(std::make_shared<OfferwallInfoPopup>());
  auto* popup = dynamic_cast<OfferwallInfoPopup*>(Popups().CurrentView());
  ASSERT_NE(popup, nullptr);
  // Longer than the wait after which the runic popup closes on any tap, so here the tap in the
  // corner fails because of its place and not because it is early.
  Play(0.5);
  Tap({10, 10, 1, 1});
  EXPECT_TRUE(Popups().PopupActive());
  Tap(popup->buttonRect.rect);
  EXPECT_FALSE(Popups().PopupActive());
}

}  // namespace
