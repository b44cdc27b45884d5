#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/GameData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "ui/UIScreenManager.h"
#include "ui/hud/UIHUDController.h"
#include "ui/hud/UIPickCount.h"
#include "ui/kit/MenuBar.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"

namespace {

using State = UIHUDController::MenuButtonDisabledState;

class UIHUDControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    Canvases::SetScreenSize({540, 960});
    UIHUDController::RegisterTemplates();
    hud = Resources::Instantiate(UIHUDController::TEMPLATE)->GetComponent<UIHUDController>();
    Frames::Run(2);
  }

  TemporaryDataDirectory folder;
  UIHUDController* hud = nullptr;
};

TEST_F(UIHUDControllerTest, TintsExactlyTheButtonsWhoseBitsAreSet) {
  // The six menus, then the offers of the runic counter.
  ASSERT_EQ(hud->buttonImages.size(), 7u);
  hud->SetButtonStatus(State::All);
  for (const auto& image : hud->buttonImages) EXPECT_EQ(image->GetColor(), hud->DisabledButtonColor);
  hud->ClearButtonState(static_cast<State>(State::Store | State::Biome));
  for (size_t index = 0; index < hud->buttonImages.size(); ++index) {
    const bool enabled = index == 1 || index == 4;
    EXPECT_EQ(hud->buttonImages[index]->GetColor(), enabled ? Color::White : hud->DisabledButtonColor) << index;
  }
  hud->ClearAllButtonStates();
  for (const auto& image : hud->buttonImages) EXPECT_EQ(image->GetColor(), Color::White);
}

// A disabled menu looks shut (its caption dims with its picture, still readable on the bar) and a tap on it says what
// opens it, not nothing.
TEST_F(UIHUDControllerTest, ATapOnADisabledMenuSaysWhatOpensItAndOpensNothing) {
  const kit::MenuBar& bar = *hud->Object().GetComponentInChildren<kit::MenuBar>();
  const char* reasons[] = {"MENUS/ItemsShut",  "MENUS/StoreShut", "MENUS/HeroShut",
                           "MENUS/ChestsShut", "MENUS/MapShut",   "MENUS/MoreShut"};
  hud->SetButtonStatus(State::All);
  ASSERT_EQ(hud->buttonCaptions.size(), 6u);
  for (int index = 0; index < bar.Count(); ++index) {
    const Color caption = hud->buttonCaptions[index]->Style().color, ground = Theme::Of(Tone::Ink);
    EXPECT_LT(Theme::Contrast(caption, ground), Theme::Contrast(Theme::Of(Tone::Muted), ground)) << index;
    EXPECT_GE(Theme::Contrast(caption, ground), Theme::LeastTextContrast) << index;
    bar.ButtonOf(index).Press();
    Frames::Step();
    std::vector<std::string> said;
    for (const kit::Toast* toast : hud->Object().Root().GetComponentsInChildren<kit::Toast>()) {
      for (const Label* words : toast->Object().GetComponentsInChildren<Label>()) said.push_back(words->Term());
    }
    EXPECT_EQ(said, std::vector<std::string>{reasons[index]}) << index;
    EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen(), nullptr) << index;
  }
  hud->ClearAllButtonStates();
  for (const auto& caption : hud->buttonCaptions) EXPECT_EQ(caption->Style().color, Theme::Of(Tone::Muted));
}

TEST_F(UIHUDControllerTest, AMenuCountsAsDisabledOnlyWhenEveryAskedBitIsSet) {
  hud->SetButtonBit(State::Player, true);
  EXPECT_TRUE(hud->IsMenuDisabled(State::Player));
  EXPECT_FALSE(hud->IsMenuDisabled(static_cast<State>(State::Player | State::Chest)));
  EXPECT_TRUE(hud->IsMenuDisabled(State::None));
  hud->SetButtonBit(State::Player, false);
  EXPECT_FALSE(hud->IsMenuDisabled(State::Player));
}

// Sideways the header folds to one line of buttons, so the menus under it gain a line of their own: the picks stand
// over the picks per second between the mailbox and the runic counter, and a count of ten figures fits there. Upright
// again it stands as it was built, the picks over the line of the other counters.
TEST_F(UIHUDControllerTest, SidewaysTheHeaderIsOneLineAndTurnsBackUpright) {
  const auto screenRect = [](GameObject& object) {
    const auto corners = RectOf(object).WorldCorners();
    return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  };
  GameObject* header = hud->Object().Find("Area/Header");
  ASSERT_NE(header, nullptr);
  UIPickCount& counter = *hud->Object().GetComponent<UIPickCount>();
  Label& picks = *counter.picksText;
  GameObject& runic = hud->runicText->Object();
  // The season's gate shows the event's button or the next season's picture, never both.
  for (RectTransform* part : header->GetComponentsInChildren<RectTransform>(true)) {
    if (part->Object().Name() == "EventComingSoon") part->Object().SetActive(false);
  }
  GameData::Instance()->SetCurrentPicks(1785456845);
  Frames::RunFor(3);
  ASSERT_EQ(picks.Text(), "1,785,456,845 picks");
  for (const Vec2& screen : {Vec2(540, 960), Vec2(1280, 720), Vec2(540, 960)}) {
    Canvases::SetScreenSize(screen);
    Frames::Run(3);
    const bool landscape = screen.x > screen.y;
    const float scale = hud->Object().GetComponent<Canvas>()->ScaleFactor();
    const Rect shown = screenRect(*header);
    EXPECT_NEAR(shown.height, Theme::HeaderHeightFor(landscape) * scale, 1) << screen.x;
    EXPECT_NEAR(shown.y + shown.height, screen.y, 1) << "at the top, " << screen.x;
    const Rect count = screenRect(picks.Object());
    EXPECT_GE(count.y, shown.y - 0.5f) << "inside the header, " << screen.x;
    EXPECT_LE(count.y + count.height, shown.y + shown.height + 0.5f) << "inside the header, " << screen.x;
    EXPECT_FALSE(picks.Laid().overflowed)
        << picks.Text() << " fits its box, " << screen.x << " at " << picks.Laid().size;
    const Rect perSecond = screenRect(counter.ppsText->Object());
    EXPECT_GE(count.y, perSecond.y + perSecond.height - 0.5f) << "the picks over the picks per second, " << screen.x;
    const Rect wallet = screenRect(runic);
    const float apart = count.Center().y - wallet.Center().y;
    if (landscape) EXPECT_LE(count.x + count.width, wallet.x + 0.5f) << "beside the runic counter";
    if (landscape) EXPECT_LT(apart, shown.height / 2) << "one line";
    if (!landscape) EXPECT_GT(apart, 20) << "the picks over the line";
  }
}

TEST_F(UIHUDControllerTest, ASecondBarDestroysItself) {
  Ref<GameObject> second = *Resources::Instantiate(UIHUDController::TEMPLATE);
  Frames::Step();
  EXPECT_EQ(UIHUDController::Instance.Get(), hud);
  EXPECT_FALSE(second);
}

// The open menu's button wears the ring and its picture stands larger, easing into it and back, never past it.
TEST_F(UIHUDControllerTest, TheOpenMenusPictureGrowsWithItsRingAndShrinksBackWhenItCloses) {
  const auto scale = [this](size_t index) { return hud->buttonImages[index]->GetTransform().LocalScale().x; };
  UIScreenManager::Instance()->OnScreenChange("StoreScreen", false);
  Frames::Step();
  const float early = scale(1);
  EXPECT_GT(early, 1);
  Frames::RunFor(1);
  EXPECT_GT(scale(1), early);
  EXPECT_NEAR(scale(1), 1.15f, 0.01f);
  EXPECT_FLOAT_EQ(scale(0), 1) << "the other menus' pictures keep their size";
  EXPECT_TRUE(hud->storeHighlight->outlineRoot->ActiveSelf());

  UIScreenManager::Instance()->OnScreenChange("InventoryMenu", false);
  Frames::RunFor(1);
  EXPECT_NEAR(scale(1), 1, 0.01f);
  EXPECT_NEAR(scale(0), 1.15f, 0.01f);
  EXPECT_LE(scale(0), 1.15f);
}

// A phone's canvas is laid out by its short side, however long; a tablet's by its long side, where the short one would
// leave too little height for the wall upright, and too narrow a column for the menus on its side. A screen between
// the two, squarer than the canvas was built for (800x1280, 1280x800), is laid out by its long side too, so that the
// parts over the wall keep the room they have on a 9:16 phone and nothing of them grows over the wall.
TEST_F(UIHUDControllerTest, APhoneIsLaidOutByItsShortSideAndATabletByItsLongSide) {
  const struct {
    Vec2 screen;
    Vec2 units;
  } cases[] = {
      {{540, 960}, {540, 960}},  {{1080, 2340}, {540, 1170}}, {{1080, 1920}, {540, 960}},  {{1536, 2048}, {720, 960}},
      {{768, 1024}, {720, 960}}, {{960, 540}, {960, 540}},    {{2340, 1080}, {1170, 540}}, {{1024, 768}, {960, 720}},
      {{800, 1280}, {600, 960}}, {{1280, 800}, {960, 600}},   {{720, 1280}, {540, 960}},   {{1280, 720}, {960, 540}},
  };
  for (const auto& c : cases) {
    Canvases::SetScreenSize(c.screen);
    Frames::Run(2);
    const Vec2 units = RectOf(hud->Object()).Size();
    EXPECT_NEAR(units.x, c.units.x, 0.5f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(units.y, c.units.y, 0.5f) << c.screen.x << "x" << c.screen.y;
  }
}

TEST(UIHUDControllerNamesTest, OnlyTheMenusAndTheMainViewMoveTheOutline) {
  Canvases::SetScreenSize({540, 960});
  for (const char* name : {"InventoryMenu", "SocialScreen", "", "Main"})
    EXPECT_TRUE(UIHUDController::isPrimaryScreen(name));
  EXPECT_FALSE(UIHUDController::isPrimaryScreen("SimplePopup"));
}

}  // namespace
