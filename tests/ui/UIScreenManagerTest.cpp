#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Pointer.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/host/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/ScreenTemplates.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Stack.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"

namespace {

using Manager = UIScreenManager;

/// The framework's templates, and two plain ones: "Plain" and the modal "Modal", both kit popups that animate.
class ScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens();
    for (const bool modal : {false, true}) {
      Resources::RegisterTemplate(Manager::PREFAB_LOCATION + (modal ? "Modal" : "Plain"), [modal](GameObject& root) {
        kit::Popup<UIScreen>(root, kit::Literal("Test")).isModal = modal;
      });
    }
  }

  static Manager& Screens() { return *Manager::Instance(); }

  static std::vector<std::string> ActiveNames() {
    std::vector<std::string> names;
    for (const auto& screen : Screens().ActiveScreens()) names.push_back(screen ? screen->ScreenName() : "(gone)");
    return names;
  }

  static UISimplePopup& Popup() {
    auto* popup = dynamic_cast<UISimplePopup*>(Screens().GetActiveScreenInStack(UISimplePopup::DefaultScreen));
    if (!popup) throw std::runtime_error("no popup is up");
    return *popup;
  }
};

TEST_F(ScreenTest, ShowingANameThatIsUpBringsTheSameScreenToTheTopAndReportsItAgain) {
  std::vector<std::string> shown;
  Screens().OnScreenChange += Callback<std::string, bool>::Unowned(
      [&shown](std::string name, bool modal) { shown.push_back(fmt::format("{} {}", name, modal)); });
  UIScreen* first = Screens().Show("Plain");
  Screens().Show("Modal");
  EXPECT_EQ(Screens().Show("Plain"), first);
  EXPECT_EQ(ActiveNames(), (std::vector<std::string>{"Modal", "Plain"}));
  EXPECT_EQ(shown, (std::vector<std::string>{"Plain false", "Modal true", "Plain false"}));
  EXPECT_EQ(first->Object().Parent()->Name(), "Canvas-Layer20");
  EXPECT_EQ(Screens().Show("NoSuchScreen"), nullptr);
}

TEST_F(ScreenTest, HideOutroKeepsTheScreenRegisteredAndDropsTheFirstStackedNameWhoeverItIs) {
  Screens().Show("Modal");
  Screens().Show("Plain");
  int called = 0;
  Screens().Hide("Plain", Callback<>::Unowned([&called] { ++called; }));
  // The first name went, though it was the other screen's.
  EXPECT_EQ(Screens().ScreenStacks(), std::vector<std::string>{"Plain"});
  EXPECT_EQ(called, 0);
  Frames::RunFor(1);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(Screens().ScreenExistsInStack("Plain"));
  EXPECT_FALSE(Screens().GetActiveScreenInStack("Plain"));
}

TEST_F(ScreenTest, AModalFirstEntryHoldsTheQueueAndDuplicatesOfOnceOnlyPopupsAreDropped) {
  Screens().Show("Modal");
  Screens().Show("Plain");
  int ready = 0;
  Screens().QueueModal(UIPopupQueueData("DailyReward"), false);
  Screens().QueueModal(UIPopupQueueData("DailyReward"), false);
  Screens().QueueModal(
      UIPopupQueueData(UISimplePopup::DefaultScreen, Callback<UIScreen&>::Unowned([&ready](UIScreen&) { ++ready; })),
      false);
  EXPECT_EQ(Screens().QueuedCount(), 2u);
  // The modal screen is first, under the plain one; closing the plain one on top opens nothing.
  Screens().GetActiveScreen("Plain")->Remove();
  EXPECT_EQ(Screens().QueuedCount(), 2u);
  Screens().GetActiveScreen("Modal")->Remove();
  // "DailyReward" has no template: it goes without a callback, and the popup behind it comes up.
  EXPECT_EQ(Screens().QueuedCount(), 0u);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(Screens().GetActiveScreenName(), UISimplePopup::DefaultScreen);
}

TEST_F(ScreenTest, APopupInFrontHoldsTheQueueUntilItCloses) {
  Screens().Show("Plain");
  Screens().Show("Modal");
  Screens().QueueModal(UIPopupQueueData(UISimplePopup::DefaultScreen), false);
  EXPECT_EQ(Screens().QueuedCount(), 1u);
  EXPECT_EQ(Screens().GetActiveScreenName(), "Modal") << "never two popups one over the other";
  Screens().GetActiveScreen("Modal")->Remove();
  EXPECT_EQ(Screens().QueuedCount(), 0u);
  EXPECT_EQ(Screens().GetActiveScreenName(), UISimplePopup::DefaultScreen);
}

// Rewards that fly from a screen as it closes (a welcome-back's picks) are seen over it, and the popup that comes up
// next (the daily reward) stands over them; the next reward to leave is seen over that popup in turn. A reward that
// would leave the game beneath while the popup stays up (a block held in the middle of the wall) ends there instead.
TEST_F(ScreenTest, APopupThatComesUpAfterARewardLeftStandsOverItsFlight) {
  GameObject& hud = kit::MakeCanvas("Hud");
  GameObject& counter = kit::MakePart(hud, "Picks");
  RectOf(counter).Place(Vec2(0.5f, 1), Vec2(120, 40), Vec2(0, -30));
  counter.AddComponent<kit::Counter>().name = kit::Counter::Picks;
  GameObject& wall = kit::MakePart(hud, "Held");
  RectOf(wall).Place(Vec2(0.5f), Vec2(60, 60), Vec2(0));
  UIScreen* welcome = Screens().Show("Plain");
  Frames::Step();
  ASSERT_GT(kit::FlyToCounter(RectOf(welcome->Object()), kit::Counter::Picks, "ui/picks"), 0);
  GameObject* flights = GameObject::FindAnywhere("RewardFlights");
  ASSERT_NE(flights, nullptr);
  const auto order = [flights] { return flights->GetComponent<Canvas>()->SortingOrder(); };
  EXPECT_GT(order(), welcome->CanvasLayer()) << "seen over the screen it leaves";
  welcome->Remove();
  UIScreen* daily = Screens().Show("Modal");
  EXPECT_LT(order(), daily->CanvasLayer()) << "under the popup that came after";
  kit::FlyToCounter(RectOf(daily->Object()), kit::Counter::Picks, "ui/picks");
  EXPECT_GT(order(), daily->CanvasLayer()) << "and over it once it sends one";
  Frames::RunFor(1);
  UIScreen* season = Screens().Show("Modal");
  EXPECT_EQ(kit::FlyToCounter(RectOf(wall), kit::Counter::Picks, "ui/picks"), 0) << "nothing crosses the popup";
  season->Remove();
  Frames::RunFor(1);
  EXPECT_GT(kit::FlyToCounter(RectOf(wall), kit::Counter::Picks, "ui/picks"), 0) << "once it is gone, it flies";
  Frames::RunFor(1);
  Destroy(hud);
  Frames::Step();
}

// A reward leaving a screen flies round the words on it (the amount it says came in), and those of another screen on
// show (a panel beneath that stays when the popup closes), to its counter, rather than across them; with no way
// round, it flies as far as the way is clear and fades out there, short of the counter.
TEST_F(ScreenTest, ARewardLeavingAScreenFliesRoundItsWordsToItsCounter) {
  Canvases::SetScreenSize({540, 960});
  GameObject& hud = kit::MakeCanvas("Hud");
  GameObject& counter = kit::MakePart(hud, "Items");
  RectOf(counter).Place(Vec2(0, 0), Vec2(80, 60), Vec2(60, 50));
  counter.AddComponent<kit::Counter>().name = kit::Counter::Items;
  struct Case {
    const char* what;
    const char* words;
    bool endsShort;
    bool beneath = false;
  };
  for (const Case& each :
       {Case{"words in the middle", "+10 ender pearls", false},
        Case{"words of a panel beneath", "Or skip the wait:", false, true},
        Case{"words from edge to edge", "+10 ender pearls, +10 ender pearls, +10 ender pearls", true}}) {
    GameObject& result = kit::MakeCanvas("Result");
    GameObject& from = kit::MakePart(result, "Picture");
    RectOf(from).Place(Vec2(0.5f, 0), Vec2(60, 60), Vec2(0, 800));
    // The words lie across the straight way from the picture down to the counter, their box no wider than they are
    // or than the screen.
    TextStyle style = Theme::Text(TextRole::Title);
    style.wrap = false;
    Label& words = kit::MakeLabel(each.beneath ? hud : result, "Paid", kit::Literal(each.words), style);
    RectOf(words.Object()).Place(Vec2(0.5f, 0), Vec2(std::min(words.PreferredWidth(), 540.0f), 80), Vec2(0, 440));
    Frames::Step();
    const auto box = RectOf(words.Object()).WorldCorners();
    ASSERT_GT(kit::FlyToCounter(RectOf(from), kit::Counter::Items, "ui/picks"), 0) << each.what;
    GameObject* flights = GameObject::FindAnywhere("RewardFlights");
    ASSERT_NE(flights, nullptr);
    int crossings = 0;
    bool faded = false;
    float nearest = 960;
    const auto goal = RectOf(counter).WorldCorners();
    const Vec2 landing((goal[0] + goal[2]) * 0.5f);
    for (int frame = 0; frame < 120 && flights->ChildCount() > 0; ++frame) {
      Frames::Step();
      for (GameObject* piece : flights->Children()) {
        const auto at = RectOf(*piece).WorldCorners();
        const Vec2 centre((at[0] + at[2]) * 0.5f);
        if (centre.x > box[0].x && centre.x < box[2].x && centre.y > box[0].y && centre.y < box[2].y) ++crossings;
        faded = faded || piece->GetComponent<Image>()->GetColor().a < 0.5f;
        nearest = std::min(nearest, glm::length(centre - landing));
      }
    }
    EXPECT_EQ(flights->ChildCount(), 0) << each.what << ": every piece is done";
    EXPECT_EQ(crossings, 0) << each.what;
    EXPECT_EQ(faded, each.endsShort) << each.what;
    if (each.endsShort) {
      EXPECT_GT(nearest, 100) << each.what << ": it stops on its own side of the words";
    } else {
      EXPECT_LT(nearest, 50) << each.what << ": it reaches the counter";
    }
    if (each.beneath) Destroy(words.Object());
    Destroy(result);
    Frames::Step();
  }
  Destroy(hud);
  Frames::Step();
}

TEST_F(ScreenTest, AnEmptyStackIsNeverReadByTheQueueTheBackStepsOrSwipes) {
  Screens().ProcessModalQueue();
  Screens().HandleSwipe(1);
  Screens().ClearScreen();
  Screens().ClearModals();
  Screens().CheckBackToRoot();
  EXPECT_FALSE(Screens().Back());
  Screens().QueueModal(UIPopupQueueData("Plain"), true);
  EXPECT_EQ(ActiveNames(), std::vector<std::string>{"Plain"});
}

TEST_F(ScreenTest, APopupShownFromAnotherPopupsButtonSurvivesItsClose) {
  UISimplePopup::CreatePopup_TwoButton(
      {.titleTerm = "UI_POPUP/EXTERNAL_FAQ_TITLE",
       .messageTerm = "UI_POPUP/RESPONSE_AREUSURE",
       .CallbackFn = Callback<>::Unowned([] { UISimplePopup::CreatePopup("MENUS/Items", "MENUS/ChestsEmpty"); }),
       .showInstantly = true});
  UISimplePopup& first = Popup();
  first.OnOkayButton();
  first.OnOkayButton();
  Frames::Run(3);
  UISimplePopup& follower = Popup();
  EXPECT_NE(&follower, &first);
  EXPECT_TRUE(follower.Object().ActiveInHierarchy());
  EXPECT_FALSE(follower.cancelButton().ActiveSelf());
  EXPECT_TRUE(Screens().ScreenExistsInStack(UISimplePopup::DefaultScreen));
}

/// Frames with fresh input each, as the window gives them.
void Play(int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    Input::NextFrame();
    Frames::Step();
  }
}

/// The middle of a control on screen, in window pixels.
Vec2 CentreOf(const GameObject& control) {
  Canvases::UpdateLayout();
  for (const CanvasQuery::Item& item : CanvasQuery::Visible()) {
    if (item.object == &control) return item.area.Center();
  }
  throw std::runtime_error(control.Name() + " is not on screen");
}

/// A finger's tap, without waiting for anything to settle.
void TapAt(Vec2 at) {
  Input::PressFinger(0, at);
  Play(1);
  Input::ReleaseFinger(0, at);
  Play(1);
}

// A finger tapping steadily where a popup comes up by itself must not answer it unseen: for a moment the popup takes
// no tap, and a press that began before it came up is never its click, however long after the finger lifts.
TEST_F(ScreenTest, APopupThatComesUpByItselfTakesNoTapForAMomentNorAPressThatBeganBeforeIt) {
  Screens();
  // Where the popup's button stands once it is in place.
  UISimplePopup::CreatePopup("MENUS/Items", "MENUS/ChestsEmpty");
  Play(60);
  const Vec2 at = CentreOf(Popup().OkButton().Object());
  ASSERT_EQ(Pointers::PressTarget(at), &Popup().OkButton().Object());
  Screens().BackToRoot();
  Play(60);

  int clicks = 0;
  UISimplePopup::CreatePopup("MENUS/Items", "MENUS/ChestsEmpty");
  Popup().OkButton().OnClick += Callback<>::Unowned([&clicks] { ++clicks; });
  Play(1);
  TapAt(at);
  TapAt(at);
  EXPECT_EQ(clicks, 0) << "taps within the first moment";
  EXPECT_TRUE(Pointers::HeldOff(at));
  // One look gives both answers, as the two questions do apart.
  const Pointers::PressLook coming = Pointers::LookAt(at);
  EXPECT_TRUE(coming.heldOff);
  EXPECT_EQ(coming.target, &Popup().OkButton().Object());
  Play(static_cast<int>(PressSettle::Seconds * 60));
  EXPECT_FALSE(Pointers::HeldOff(at));
  EXPECT_FALSE(Pointers::LookAt(at).heldOff);
  TapAt(at);
  EXPECT_EQ(clicks, 1) << "once settled it answers";

  // A screen that comes up again over a finger already down on its button.
  UIScreen& plain = *Screens().Show("Plain");
  Play(40);
  const Vec2 x = CentreOf(plain.Object().GetComponent<kit::Framed>()->CloseButton().Object());
  Input::PressFinger(0, x);
  Play(1);
  Screens().Show("Plain");
  Play(40);
  Input::ReleaseFinger(0, x);
  Play(1);
  EXPECT_EQ(Screens().GetActiveScreenInStack("Plain"), &plain) << "the press began before it came up";
  TapAt(x);
  EXPECT_EQ(Screens().GetActiveScreenInStack("Plain"), nullptr);
}

// A finger that goes on tapping where a popup came up by itself, ten times a second, as at a fight's arena when the
// fight ends, never answers it: the popup holds while the taps go on and shows its button faint, then answers the first
// tap after a pause. However steady the taps, it takes them in the end.
TEST_F(ScreenTest, APopupHoldsWhileTheFingerGoesOnTappingAndShowsItsButtonNotLiveYet) {
  Screens();
  UISimplePopup::CreatePopup("MENUS/Items", "MENUS/ChestsEmpty");
  Play(60);
  const Vec2 at = CentreOf(Popup().OkButton().Object());
  Screens().BackToRoot();
  Play(60);

  int clicks = 0;
  UISimplePopup::CreatePopup("MENUS/Items", "MENUS/ChestsEmpty");
  GameObject& ok = Popup().OkButton().Object();
  ok.GetComponent<Button>()->OnClick += Callback<>::Unowned([&clicks] { ++clicks; });
  const auto shown = [&ok] { return CanvasGroup::Over(ok).alpha; };
  Play(1);
  EXPECT_LT(shown(), 1) << "not live yet, and showing it";
  // A second of steady taps, twice as long as a hold on its own.
  for (int tap = 0; tap < 10; ++tap) {
    TapAt(at);
    Play(4);
  }
  EXPECT_EQ(clicks, 0) << "the steady taps are not its answer";
  Play(static_cast<int>(PressSettle::Seconds * 60) + 1);
  EXPECT_FLOAT_EQ(shown(), 1) << "live again after the pause";
  TapAt(at);
  EXPECT_EQ(clicks, 1) << "the first tap after a pause answers";

  // Taps that never pause are taken once the longest hold is over.
  Screens().BackToRoot();
  Play(60);
  UISimplePopup::CreatePopup("MENUS/Items", "MENUS/ChestsEmpty");
  Popup().OkButton().OnClick += Callback<>::Unowned([&clicks] { ++clicks; });
  Play(1);
  for (int tap = 0; tap < 30 && clicks == 1; ++tap) {
    TapAt(at);
    Play(4);
  }
  EXPECT_EQ(clicks, 2);
}

// What a tap opened, the player is looking at: it takes the next tap at once. The popup that was waiting its turn
// behind it comes up by itself when it closes, and settles.
TEST_F(ScreenTest, AScreenATapOpenedTakesTheNextTapAtOnceButThePopupNextInLineSettles) {
  // Where the close button stands once its screen is in place.
  UIScreen& modal = *Screens().Show("Modal");
  Play(60);
  const Vec2 x = CentreOf(modal.Object().GetComponent<kit::Framed>()->CloseButton().Object());
  Screens().BackToRoot();
  GameObject& base = kit::MakeCanvas("Base", -1);
  GameObject& opener = kit::MakePart(base, "Opener");
  RectOf(opener).Place(Vec2(0.5f, 0), Vec2(200, 80), Vec2(0, 60));
  opener.AddComponent<Image>();
  int queuedClicks = 0;
  opener.AddComponent<Button>().OnClick += Callback<>::Unowned([&] {
    Screens().Show("Modal");
    Screens().QueueModal(
        UIPopupQueueData(UISimplePopup::DefaultScreen, Callback<UIScreen&>::Unowned([&](UIScreen& shown) {
                           dynamic_cast<UISimplePopup&>(shown).OkButton().OnClick +=
                               Callback<>::Unowned([&] { ++queuedClicks; });
                         })),
        false);
  });
  TapAt(CentreOf(opener));
  ASSERT_EQ(Screens().GetActiveScreenName(), "Modal");
  Play(2);
  EXPECT_FALSE(Pointers::HeldOff(x)) << "opened by the tap";
  TapAt(x);
  ASSERT_EQ(Screens().GetActiveScreenName(), UISimplePopup::DefaultScreen) << "closed by the next tap";
  // Its first frame lays it out; it is drawn from the next.
  Play(2);
  TapAt(CentreOf(Popup().OkButton().Object()));
  EXPECT_EQ(queuedClicks, 0) << "it came up in line, asked for by no tap";
  Play(static_cast<int>(PressSettle::Seconds * 60));
  TapAt(CentreOf(Popup().OkButton().Object()));
  EXPECT_EQ(queuedClicks, 1);
}

TEST_F(ScreenTest, APopupsIconShowsItsPictureAndAPopupWithoutOneHidesTheSlot) {
  const auto slot = [](UISimplePopup& popup) -> Image& {
    for (Image* image : popup.Object().GetComponentsInChildren<Image>(true)) {
      if (image->Object().Name() == "Picture") return *image;
    }
    throw std::runtime_error("no picture slot");
  };
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "UI_POPUP/EXTERNAL_FAQ_TITLE",
                                        .messageTerm = "UI_POPUP/RESPONSE_AREUSURE",
                                        .showInstantly = true,
                                        .p_icon = "chests/freechest"});
  Image& icon = slot(Popup());
  EXPECT_TRUE(icon.Object().ActiveSelf());
  EXPECT_NE(icon.GetSprite(), nullptr);
  EXPECT_EQ(icon.GetColor(), Color::White);
  Popup().OnOkayButton();
  Frames::Run(3);

  UISimplePopup::CreatePopup("MENUS/Items", "MENUS/ChestsEmpty");
  EXPECT_FALSE(slot(Popup()).Object().ActiveSelf());
}

TEST_F(ScreenTest, AClosingPopupLeavesItsQueuedSuccessorRegistered) {
  int cancelled = 0;
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "MENUS/Items",
                                        .messageTerm = "MENUS/BlocksEmpty",
                                        .cancelCallbackFn = Callback<>::Unowned([&cancelled] { ++cancelled; })});
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "MENUS/Store", .messageTerm = "MENUS/StoreGearEmpty"});
  EXPECT_EQ(Screens().QueuedCount(), 1u);
  // The back key on a popup without a quiet close runs its cancel action.
  PressBack();
  EXPECT_EQ(cancelled, 1);
  Frames::Run(3);
  UISimplePopup& successor = Popup();
  EXPECT_EQ(successor.titleText().Text(), "Store");
  EXPECT_TRUE(Screens().ScreenExistsInStack(UISimplePopup::DefaultScreen));
  EXPECT_EQ(Screens().ScreenStacks(), std::vector<std::string>{UISimplePopup::DefaultScreen});
}

TEST_F(ScreenTest, TheBackKeyWalksBackToTheExitPromptWhoseCancelKeepsTheGameAndWhoseYesLeavesIt) {
  Screens().Show("InventoryMenu");
  Frames::Run(2);
  PressBack();
  EXPECT_TRUE(ActiveNames().empty());
  PressBack();
  EXPECT_EQ(Popup().titleText().Text(), "Leave the mine?");
  PressBack();
  Frames::Run(3);
  EXPECT_EQ(Screens().GetActiveScreenInStack(UISimplePopup::DefaultScreen), nullptr);
  EXPECT_FALSE(Application::TakeMinimizeRequest());

  PressBack();
  Popup().OnOkayButton();
  Frames::Run(3);
  EXPECT_TRUE(Application::TakeMinimizeRequest()) << "leaving sends the game to the background";
}

// The window's close button asks the same question, but yes ends the game rather than hiding it. Staying lets the next
// close ask again; a second close while the question is up is a player who will not wait for it.
class WindowCloseTest : public ScreenTest {
 protected:
  void AskToCloseAndStayThenAskAgain() {
    Screens();
    Frames::Run(2);
    for (int close = 0; close < 2; ++close) {
      Application::Close();
      Frames::Run(3);
      ASSERT_EQ(Popup().titleText().Text(), "Leave the mine?") << "close " << close;
      EXPECT_FALSE(Application::IsQuitRequested());
      if (close == 0) {
        Popup().OnCancelButton();
        Frames::Run(3);
        EXPECT_EQ(Screens().GetActiveScreenInStack(UISimplePopup::DefaultScreen), nullptr);
      }
    }
  }
};

TEST_F(WindowCloseTest, YesToTheQuestionEndsTheGame) {
  AskToCloseAndStayThenAskAgain();
  Popup().OnOkayButton();
  EXPECT_TRUE(Application::IsQuitRequested());
  EXPECT_FALSE(Application::TakeMinimizeRequest()) << "the close ends the game, it does not hide it";
}

TEST_F(WindowCloseTest, ASecondCloseWhileTheQuestionIsUpEndsTheGame) {
  AskToCloseAndStayThenAskAgain();
  Application::Close();
  EXPECT_TRUE(Application::IsQuitRequested());
}

// A menu shown again while a popup is open comes after the popup in the list, yet the popup stays in front: the back
// key closes it first. In landscape, where the menu stays, each further press must not queue one more question to
// leave behind the popup.
TEST_F(ScreenTest, TheBackKeyClosesThePopupInFrontOfAMenuShownAfterItAndAsksToLeaveOnce) {
  for (const Vec2& screen : {Vec2(540, 960), Vec2(1280, 720)}) {
    Canvases::SetScreenSize(screen);
    const bool landscape = screen.x > screen.y;
    UISimplePopup::CreatePopup("MENUS/Items", "MENUS/BlocksEmpty");
    Screens().Show("InventoryMenu");
    Frames::Run(2);
    ASSERT_EQ(ActiveNames(), (std::vector<std::string>{UISimplePopup::DefaultScreen, "InventoryMenu"}));
    PressBack();
    Frames::Run(3);
    EXPECT_EQ(ActiveNames(), std::vector<std::string>{"InventoryMenu"}) << "landscape " << landscape;
    if (landscape) {
      for (int press = 0; press < 3; ++press) PressBack();
      Frames::Run(3);
      EXPECT_EQ(Popup().titleText().Text(), "Leave the mine?");
      EXPECT_EQ(Screens().QueuedCount(), 0u);
      PressBack();
      Frames::Run(3);
      EXPECT_EQ(Screens().GetActiveScreenInStack(UISimplePopup::DefaultScreen), nullptr);
      EXPECT_EQ(Screens().QueuedCount(), 0u);
    }
    Screens().ClearToRoot();
    Screens().RemoveAllPersistentUIScreen();
    Frames::Run(30);
  }
}

TEST_F(ScreenTest, MenusReplaceOneAnotherAndASecondShowClosesThemInPortrait) {
  Screens().Show("InventoryMenu");
  Screens().Show("StoreScreen");
  EXPECT_EQ(ActiveNames(), std::vector<std::string>{"StoreScreen"});
  Screens().Show("StoreScreen");
  EXPECT_TRUE(ActiveNames().empty());
  Canvases::SetScreenSize({1280, 720});
  Screens().Show("StoreScreen");
  Screens().Show("StoreScreen");
  EXPECT_EQ(ActiveNames(), std::vector<std::string>{"StoreScreen"});
}

TEST_F(ScreenTest, ClosingAPageOverAMenuReportsTheMenuAgain) {
  std::vector<std::string> shown;
  Screens().OnScreenChange += Callback<std::string, bool>::Unowned(
      [&shown](std::string name, bool modal) { shown.push_back(fmt::format("{} {}", name, modal)); });
  Screens().Show("SocialScreen");
  Frames::Run(30);
  UIScreen* page = Screens().Show("AboutScreen");
  ASSERT_NE(page, nullptr);
  Frames::Run(30);
  page->Remove();
  Frames::Run(30);
  EXPECT_EQ(ActiveNames(), std::vector<std::string>{"SocialScreen"});
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "SocialScreen false") << "the bar hides again over the menu";
}

TEST_F(ScreenTest, AMenuThatReplacesAnotherStaysUpOnceTheOldOnesOutroEnds) {
  Screens().Show("InventoryMenu");
  Frames::Run(30);
  // As the bar does it: every menu goes, then the new one comes.
  Screens().RemoveAllPersistentUIScreen();
  Screens().Show("StoreScreen");
  Frames::Run(60);  // the old menu's outro ends meanwhile
  EXPECT_EQ(ActiveNames(), std::vector<std::string>{"StoreScreen"});
}

TEST_F(ScreenTest, EveryMenuKeepsToTheLeftShareInLandscapeAndTheWholeWidthInPortraitBetweenHeaderAndBar) {
  for (const Vec2& screen : {Vec2(1280, 720), Vec2(540, 960)}) {
    Canvases::SetScreenSize(screen);
    const Vec2 share(screen.x > screen.y ? Theme::LandscapeMenuShare * screen.x : screen.x, screen.y);
    // Each menu replaces the one before, so every one but the first is made while another is up.
    for (const std::string& name : MainMenuScreens()) {
      UIScreen* menu = Screens().Show(name);
      ASSERT_NE(menu, nullptr) << name;
      Frames::Run(30);
      const auto corners = RectOf(*menu->Object().Find("Window")).WorldCorners();
      const Rect window = Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
      EXPECT_NEAR(window.x, 0, 1) << name << " at " << screen.x;
      EXPECT_NEAR(window.x + window.width, share.x, 1) << name << " at " << screen.x;
      // Clear of the header above and the menu bar below, which stay in sight.
      const float scale = menu->Object().GetComponentInParent<Canvas>()->ScaleFactor();
      EXPECT_NEAR(window.y + window.height, share.y - Theme::HeaderHeightFor(screen.x > screen.y) * scale, 1)
          << name << " at " << screen.x;
      EXPECT_NEAR(window.y, Theme::MenuBarHeightFor(screen.x > screen.y) * scale, 1) << name << " at " << screen.x;
    }
    Screens().ClearToRoot();
    Screens().RemoveAllPersistentUIScreen();
    Frames::Run(30);
  }
}

TEST_F(ScreenTest, AMenusCloseButtonHidesInLandscapeWhereTheColumnKeepsAMenuAndShowsAgainInPortrait) {
  Canvases::SetScreenSize({1280, 720});
  UIScreen* menu = Screens().Show("InventoryMenu");
  ASSERT_NE(menu, nullptr);
  Frames::Run(2);
  GameObject& close = menu->Frame().CloseButton().Object();
  EXPECT_FALSE(close.ActiveSelf());
  // A click that reaches it anyway leaves the menu up.
  close.GetComponent<Button>()->OnClick();
  EXPECT_EQ(ActiveNames(), std::vector<std::string>{"InventoryMenu"});
  Canvases::SetScreenSize({540, 960});
  Frames::Run(2);
  EXPECT_TRUE(close.ActiveSelf());
  close.GetComponent<Button>()->OnClick();
  EXPECT_TRUE(ActiveNames().empty());
}

TEST_F(ScreenTest, SwipesStopAtTheLastTabAndAtAHiddenTabButton) {
  auto* menu = Screens().Show<UITabbedWindow>("SocialScreen");
  ASSERT_NE(menu, nullptr);
  auto& strip = *menu->Object().GetComponentInChildren<kit::TabStrip>();
  menu->ShowTabIndex(2);
  menu->HandleTouchSwipe(1);
  EXPECT_EQ(menu->LastIndex(), 2);
  strip.SetTabShown(1, false);
  menu->HandleTouchSwipe(-1);
  EXPECT_EQ(menu->LastIndex(), 2);
  strip.SetTabShown(1, true);
  Screens().HandleSwipe(-1);
  EXPECT_EQ(strip.Current(), 1);
  EXPECT_TRUE(menu->Object().Find("Window/Body/Tab1Panel")->ActiveSelf());
  EXPECT_FALSE(menu->Object().Find("Window/Body/Tab2Panel")->ActiveSelf());
  // A number past the tabs is kept, though no panel changes.
  menu->ShowTabIndex(7);
  EXPECT_EQ(menu->LastIndex(), 7);
  EXPECT_TRUE(menu->Object().Find("Window/Body/Tab1Panel")->ActiveSelf());
}

TEST_F(ScreenTest, ClickBlockerStaysUpUntilTheLastKeyGoes) {
  Screens().RegisterClickBlockSource("Boss");
  Screens().RegisterClickBlockSource("Boss");
  Screens().RegisterClickBlockSource("Flyby");
  Screens().UnregisterClickBlockSource("Boss");
  EXPECT_TRUE(Screens().ClickBlockerActive());
  Screens().UnregisterClickBlockSource("Flyby");
  EXPECT_EQ(Screens().ClickBlockSourceCount(), 0);
}

TEST_F(ScreenTest, EveryRegisteredScreenBuildsWithItsTermsPicturesAndSounds) {
  std::vector<std::string> errors;
  Log::SetListener([&errors](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  Terms::ForgetMissingTerms();
  for (const std::string& path : Resources::TemplatePaths(Manager::PREFAB_LOCATION)) {
    const std::string name = path.substr(Manager::PREFAB_LOCATION.size());
    EXPECT_NE(Screens().Show(name), nullptr) << name;
    Frames::Run(2);
  }
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "MENUS/Items", .showInstantly = true});
  Screens().QueueModal(UIPopupQueueData("Modal"), false);
  Frames::Run(2);
  Log::SetListener(nullptr);
  EXPECT_EQ(Terms::MissingTerms(), std::vector<std::string>{});
  EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
