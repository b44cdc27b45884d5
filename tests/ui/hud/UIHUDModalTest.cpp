#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "abilities/ui/UIAbilityScreen.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "economy/inbox/ui/UIInboxScreen.h"
#include "economy/offers/SpecialOfferController.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "save/SaveSystem.h"
#include "tests/support/MainGame.h"
#include "tutorials/TutorialEntity.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Room.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/UIMainCanvas.h"

namespace {

/// No tutorial's tap area stands over the bar.
void FinishTutorials() {
  if (const TutorialManagerData* tutorials = TutorialManagerData::Instance()) {
    for (const ContentRef<TutorialEntity>& tutorial : tutorials->tutorialEntities) {
      if (const TutorialEntity* entity = tutorial.Get()) entity->SetAsUnlock();
    }
  }
}

/// Turns the window to `size` and gives the game time to notice.
void Turn(Vec2 size) {
  Canvases::SetScreenSize(size);
  Input::Resize(size);
  Input::NextFrame();
  Frames::RunFor(2);
}

bool Tappable(std::string_view control) { return CanvasQuery::Locate(control).control != nullptr; }

TEST(UIHUDModal, APopupKeepsTapsOffTheBarAndTheHeaderWhileMenusLeaveThemTappable) {
  const Callback<> finish = Callback<>::Unowned(&FinishTutorials);
  SaveSystem::OnLoadCompleted += finish;
  MainGame game;
  SaveSystem::OnLoadCompleted -= finish;
  UIScreenManager& screens = *UIScreenManager::Instance();
  for (const Vec2& size : {Vec2(540, 960), Vec2(1280, 720)}) {
    Canvases::SetScreenSize(size);
    Frames::Run(5);
    screens.Show("StoreScreen");
    Frames::Run(30);
    for (const char* control : {"ItemsButton", "StoreButton", "RunicButton"}) {
      EXPECT_TRUE(Tappable(control)) << control << " over a menu at " << size.x;
    }
    UISimplePopup::CreatePopup_TwoButton({.titleTerm = "UI_POPUP/EXTERNAL_FAQ_TITLE"});
    Frames::Run(30);
    ASSERT_EQ(screens.GetActiveScreenName(), UISimplePopup::DefaultScreen);
    for (const char* control : {"ItemsButton", "StoreButton", "RunicButton"}) {
      EXPECT_FALSE(Tappable(control)) << control << " under a popup at " << size.x;
    }
    screens.GetActiveScreen()->Remove();
    Frames::Run(30);
    EXPECT_TRUE(Tappable("ItemsButton")) << "once the popup is gone, at " << size.x;
    screens.BackToRoot();
    screens.RemoveAllPersistentUIScreen();
    Frames::Run(30);
  }
}

/// The game with its tutorials done, so that every menu answers.
class UIHUDMenus : public ::testing::Test {
 protected:
  /// Hooked before the game loads, so that the tutorials are done by the time the bar is built.
  struct Hook {
    Callback<> finish = Callback<>::Unowned(&FinishTutorials);
    Hook() { SaveSystem::OnLoadCompleted += finish; }
  };

  void SetUp() override { SaveSystem::OnLoadCompleted -= hook.finish; }
  void CloseAll() {
    screens.BackToRoot();
    screens.RemoveAllPersistentUIScreen();
    Frames::Run(30);
  }

  Hook hook;
  MainGame game;
  UIScreenManager& screens = *UIScreenManager::Instance();
  UIHUDController& hud = *UIHUDController::Instance;
};

TEST_F(UIHUDMenus, ThePagesOfTheHeaderLeaveNoMenuButtonOutlined) {
  const auto outlined = [this] {
    std::string on;
    for (const auto* highlight : {&hud.inventoryHighlight, &hud.storeHighlight, &hud.playerHighlight,
                                  &hud.chestHightlight, &hud.mapHighlight, &hud.settingsHighlight}) {
      on += (*highlight)->HighlightOn() ? "1" : "0";
    }
    return on;
  };
  // In each orientation, from a menu: the offers cover it, and its button loses the outline.
  for (const Vec2& size : {Vec2(540, 960), Vec2(960, 540)}) {
    Turn(size);
    hud.ToggleStore();
    Frames::Run(30);
    EXPECT_EQ(outlined(), "010000") << size.x;
    hud.ToggleSpecialOffers();
    Frames::Run(30);
    ASSERT_EQ(screens.GetActiveScreenName(), UIHUDController::OffersScreen);
    EXPECT_EQ(outlined(), "000000") << size.x;
    CloseAll();
    // So does the mailbox, which the header opens as it opens an event's page.
    hud.ToggleInventory();
    Frames::Run(30);
    screens.Show(UIInboxScreen::ScreenName);
    Frames::Run(30);
    ASSERT_EQ(screens.GetActiveScreenName(), UIInboxScreen::ScreenName);
    EXPECT_EQ(outlined(), "000000") << "under the mailbox, at " << size.x;
    CloseAll();
  }
}

// Upright the offers cover the wall; sideways they stand in the menus' share beside it like a menu, so what floats
// over the wall (the goal, the fire bar, the cards of running effects) stays in view with them.
TEST_F(UIHUDMenus, SidewaysTheOffersLeaveTheWallInViewAsAMenuDoes) {
  for (const Vec2& size : {Vec2(540, 960), Vec2(960, 540)}) {
    Turn(size);
    const bool sideways = size.x > size.y;
    hud.ToggleStore();
    Frames::Run(30);
    EXPECT_EQ(UIHUDController::WallInView(), sideways) << size.x;
    hud.ToggleSpecialOffers();
    Frames::Run(30);
    ASSERT_EQ(screens.GetActiveScreenName(), UIHUDController::OffersScreen);
    EXPECT_EQ(UIHUDController::WallInView(), sideways) << size.x;
    CloseAll();
  }
}

TEST_F(UIHUDMenus, AMenuAnswersAgainAfterTheOffersWereOpenedOverItAndTheBackKeyClosesThem) {
  for (const Vec2& size : {Vec2(540, 960), Vec2(960, 540)}) {
    Turn(size);
    hud.ToggleSettings();
    Frames::Run(30);
    hud.ToggleSpecialOffers();
    Frames::Run(30);
    ASSERT_EQ(screens.GetActiveScreenName(), UIHUDController::OffersScreen) << size.x;
    hud.ToggleSettings();
    Frames::Run(30);
    EXPECT_EQ(screens.GetActiveScreenName(), "SocialScreen") << "More answers, at " << size.x;
    EXPECT_EQ(screens.GetActiveScreenInStack(UIHUDController::OffersScreen), nullptr) << size.x;

    hud.ToggleSpecialOffers();
    Frames::Run(30);
    Input::PressKey("back");
    Input::NextFrame();
    Frames::Step();
    Input::ReleaseKey("back");
    Input::NextFrame();
    Frames::Run(30);
    EXPECT_EQ(screens.GetActiveScreenInStack(UIHUDController::OffersScreen), nullptr)
        << "the back key closes the offers, at " << size.x;
    EXPECT_NE(screens.GetActiveScreenName(), UISimplePopup::DefaultScreen) << "and asks nothing, at " << size.x;
    CloseAll();
  }
}

// The event's page, the offers and the mailbox stand in a menu's place over the wall and may be drawn over the menus:
// a menu chosen on the bar or through the tracker's map button opened under them unseen, its button outlined. The
// choice takes them away, so that the menu named is the one in front.
TEST_F(UIHUDMenus, AMenuChosenOnTheBarOrTheTrackerComesInFrontOfTheHeadersPages) {
  const std::pair<const char*, std::function<void()>> choices[] = {
      {"PlayerEquipMenu", [this] { hud.ToggleEquip(); }},
      {"BiomeScreen", [] { UIChestDiscover::Instance()->OpenQuestTab(); }},
  };
  for (const Vec2& size : {Vec2(540, 960), Vec2(960, 540)}) {
    Turn(size);
    for (const char* page : {UIHUDController::OffersScreen.c_str(), UIInboxScreen::ScreenName.c_str()}) {
      for (const auto& [menu, choose] : choices) {
        SCOPED_TRACE(fmt::format("{} over the wall, {} at {}", page, menu, size.x));
        ASSERT_NE(screens.Show(page), nullptr);
        Frames::Run(30);
        ASSERT_NE(UIChestDiscover::Instance(), nullptr);
        choose();
        Frames::Run(30);
        EXPECT_EQ(screens.GetActiveScreenInStack(page), nullptr);
        EXPECT_EQ(screens.GetActiveScreenName(), menu);
        CloseAll();
      }
    }
  }
}

TEST_F(UIHUDMenus, TurningSidewaysKeepsTheOpenPageAndFillsAnEmptyShareWithTheItems) {
  for (const char* open : {"UIStoreScreen", "PlayerEquipMenu"}) {
    Turn({540, 960});
    screens.Show(open);
    Frames::Run(30);
    Turn({960, 540});
    EXPECT_EQ(screens.GetActiveScreenName(), open);
    EXPECT_EQ(screens.GetActiveScreenInStack("InventoryMenu"), nullptr) << open;
    CloseAll();
  }
  Turn({540, 960});
  Turn({960, 540});
  EXPECT_NE(screens.GetActiveScreenInStack("InventoryMenu"), nullptr) << "nothing was open";
  // Upright again the items the turn opened go, and the wall is back; once the player has turned to another of their
  // tabs they are the player's, and stay on that tab.
  Turn({540, 960});
  EXPECT_EQ(screens.GetActiveScreenInStack("InventoryMenu"), nullptr) << "opened by the turn alone";
  Turn({960, 540});
  UIScreen* items = screens.GetActiveScreenInStack("InventoryMenu");
  ASSERT_NE(items, nullptr);
  Button* gear = nullptr;
  for (Button* button : items->Object().GetComponentsInChildren<Button>()) {
    if (button->Object().Name() == "Tab2") gear = button;
  }
  ASSERT_NE(gear, nullptr);
  gear->Press();
  Frames::Run(3);
  Turn({540, 960});
  ASSERT_EQ(screens.GetActiveScreenName(), "InventoryMenu") << "a tab picked in them";
  EXPECT_EQ(screens.GetActiveScreen<UITabbedWindow>()->LastIndex(), 2);
}

// A popup up when the share beside the wall would stand empty (a welcome back at the start, a daily reward) stays in
// front and answers first, and the items open under it at once, so that the share shows its menu behind the popup.
TEST_F(UIHUDMenus, SidewaysThePopupInFrontStaysInFrontAndTheItemsOpenUnderIt) {
  Turn({540, 960});
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "UI_POPUP/EXTERNAL_FAQ_TITLE"});
  Frames::Run(30);
  ASSERT_EQ(screens.GetActiveScreenName(), UISimplePopup::DefaultScreen);
  Turn({960, 540});
  EXPECT_EQ(screens.GetActiveScreenName(), UISimplePopup::DefaultScreen) << "the popup stays in front";
  EXPECT_NE(screens.GetActiveScreenInStack("InventoryMenu"), nullptr) << "the items stand under it";
  screens.Remove(*screens.GetActiveScreen());
  Frames::Run(30);
  EXPECT_EQ(screens.GetActiveScreenName(), "InventoryMenu") << "and stay once it is answered";
  CloseAll();
}

// Sideways the menus' share keeps the menus' ground under them, so that where none stands there (the prestige's show
// fades the view) it is not the window's bare black but a panel, with what the moment says on it; upright the ground
// never hides the wall.
TEST_F(UIHUDMenus, SidewaysTheMenusShareHasItsGroundAndUprightTheWallShows) {
  GameObject* ground = GameObject::FindAnywhere("MenuShareGround");
  ASSERT_NE(ground, nullptr);
  const Image& image = *ground->GetComponent<Image>();
  GameObject* panel = ground->Find("GroundPanel");
  ASSERT_NE(panel, nullptr);
  UIMainCanvas::SayOnGround("ui/picks", "On to prestige level 2!");
  for (int turn = 0; turn < 2; ++turn) {
    Turn({960, 540});
    EXPECT_TRUE(image.IsActiveAndEnabled());
    const Rect at = kit::ScreenRectOf(RectOf(*ground));
    EXPECT_NEAR(at.width, 960 * Theme::LandscapeMenuShare, 1) << "the menus' share and no more";
    EXPECT_NEAR(at.height, 540, 1);
    ASSERT_TRUE(panel->ActiveInHierarchy());
    EXPECT_EQ(panel->GetComponent<Image>()->GetColor(), Theme::Of(Tone::Panel));
    const Rect inside = kit::ScreenRectOf(RectOf(*panel));
    EXPECT_GT(inside.x, at.x);
    EXPECT_LT(inside.x + inside.width, at.x + at.width) << "a panel inside the share's edges";
    const std::vector<Label*> words = panel->GetComponentsInChildren<Label>();
    ASSERT_EQ(words.size(), 1u);
    EXPECT_TRUE(words[0]->Object().ActiveInHierarchy());
    EXPECT_EQ(words[0]->Text(), "On to prestige level 2!");
    Turn({540, 960});
    EXPECT_FALSE(image.IsActiveAndEnabled());
    EXPECT_FALSE(panel->ActiveInHierarchy());
  }
  UIMainCanvas::ClearGround();
  Turn({960, 540});
  for (const Label* words : panel->GetComponentsInChildren<Label>(true)) {
    EXPECT_FALSE(words->Object().ActiveInHierarchy()) << "cleared, the panel says nothing";
  }
}

/// The rows of the list `listName` that stand wholly in its view now.
int WholeRowsInView(std::string_view listName) {
  GameObject* list = GameObject::FindAnywhere(listName);
  const auto* scroll = list && list->Parent() ? list->Parent()->GetComponent<ScrollView>() : nullptr;
  if (!scroll) return -1;
  const Rect view = kit::ScreenRectOf(scroll->Viewport());
  int whole = 0;
  for (GameObject* row : list->Children()) {
    if (!row->ActiveSelf()) continue;
    const Rect at = kit::ScreenRectOf(RectOf(*row));
    if (at.y >= view.y - 0.5f && at.y + at.height <= view.y + view.height + 0.5f) ++whole;
  }
  return whole;
}

TEST_F(UIHUDMenus, SidewaysTheStoreShowsWholeRowsUnderTabsThatStayPutWhileItsListIsScrolled) {
  // The store of a new game, in the menus' column beside the wall: its rows keep their prices beside their names, so
  // that two show whole under the tabs; scrolled, only the list moves.
  Terms::LoadFolder(Paths::Asset("data/text"));
  Turn({1280, 720});
  screens.Show("StoreScreen");
  Frames::Run(30);
  GameObject* list = GameObject::FindAnywhere("GearStoreList");
  ASSERT_TRUE(list);
  ASSERT_GE(list->Children().size(), 4u);
  EXPECT_GE(WholeRowsInView("GearStoreList"), 2);
  GameObject* tabs = list->Parent();
  while (tabs && !tabs->GetComponent<kit::TabStrip>()) {
    GameObject* above = nullptr;
    for (GameObject* sibling : tabs->Parent()->Children()) {
      if (sibling->GetComponent<kit::TabStrip>()) above = sibling;
    }
    tabs = above ? above : tabs->Parent();
  }
  ASSERT_TRUE(tabs);
  const Rect tabsAtTop = kit::ScreenRectOf(RectOf(*tabs));
  list->Parent()->GetComponent<ScrollView>()->SetNormalizedPosition({0, 0.5f});
  Frames::Run(10);
  EXPECT_TRUE(tabs->ActiveSelf());
  EXPECT_EQ(kit::ScreenRectOf(RectOf(*tabs)), tabsAtTop) << "scrolled, the tabs stay where they were";
  CloseAll();
}

TEST_F(UIHUDMenus, EveryPageThatLeavesTheAbilityBarUpDrawsOverIt) {
  // The bar hides under the six menus only; any other page in their share must sort above the bar's canvas.
  int pages = 0;
  for (const std::string& path : Resources::TemplatePaths(UIScreenManager::PREFAB_LOCATION)) {
    Ref<GameObject> made = *Resources::Instantiate(path);
    const auto* screen = made->GetComponent<UIScreen>();
    const auto* orientation = made->GetComponent<kit::Orientation>();
    const std::string name = path.substr(UIScreenManager::PREFAB_LOCATION.size());
    if (screen && !screen->IsModal() && orientation && orientation->GetRole() == kit::Orientation::Role::MenuArea &&
        !UIAbilityScreen::PrimaryScreen(name)) {
      ++pages;
      EXPECT_GT(screen->CanvasLayer(), UIHUDController::CanvasOrder) << name;
    }
    Destroy(*made);
    Frames::Step();
  }
  EXPECT_GT(pages, 3);
}

/// The span across of `part` on the screen.
std::pair<float, float> Across(GameObject& part) {
  const auto corners = RectOf(part).WorldCorners();
  return {corners[0].x, corners[2].x};
}

/// What of `page` runs out across of what holds it: a button or a text past its list's row, past the list's view
/// (which would cut it) or past the page's window, and a text whose longest word is wider than its room. A view that
/// scrolls across holds more than it shows.
std::vector<std::string> RunningPast(GameObject& page) {
  std::vector<std::string> past;
  GameObject* window = page.Find("Window");
  const auto out = [&past](GameObject& part, std::string_view what, GameObject& holder) {
    const auto [left, right] = Across(part);
    const auto [from, to] = Across(holder);
    if (right > left && (left < from - 1 || right > to + 1)) {
      past.push_back(fmt::format("{} {} at {:.0f}..{:.0f} past {} at {:.0f}..{:.0f}", what, part.Name(), left, right,
                                 holder.Name(), from, to));
    }
  };
  const auto check = [&](GameObject& part, std::string_view what) {
    if (!part.ActiveInHierarchy()) return;
    out(part, what, window ? *window : page);
    bool inRow = false;
    for (GameObject* up = part.Parent(); up && up != &page; up = up->Parent()) {
      if (!inRow && up->GetComponent<kit::ListRow>()) {
        inRow = true;
        out(part, what, *up);
      }
      if (const auto* view = up->GetComponent<ScrollView>()) {
        if (!view->Horizontal()) out(part, what, *up);
        break;
      }
    }
  };
  for (const Button* button : page.GetComponentsInChildren<Button>()) {
    // A tap area drawn clear (round a small star) may reach past a list's edge: what is drawn in it is checked.
    const auto* face = button->Object().GetComponent<Image>();
    if (face && face->GetColor().a == 0) continue;
    check(button->Object(), "button");
  }
  for (const Label* label : page.GetComponentsInChildren<Label>()) {
    if (label->Text().empty() || !label->Object().ActiveInHierarchy()) continue;
    check(label->Object(), fmt::format("text \"{}\"", label->Text()));
    const float room = RectOf(label->Object()).Size().x;
    if (room > 0 && label->MinWidth() > room + 1) {
      past.push_back(fmt::format("a word of \"{}\" needs {:.0f} of {:.0f}", label->Text(), label->MinWidth(), room));
    }
  }
  return past;
}

TEST_F(UIHUDMenus, NoButtonOrTextRunsPastItsRowItsListOrItsPageUprightOrSideways) {
  // The offers with a timed one running beside the starter bundle, and every tab of the six menus, in the sizes a
  // phone and a desktop window take, from wide to nearly square.
  Terms::LoadFolder(Paths::Asset("data/text"));
  SpecialOfferController::SetupTimedSpecialOfferFromProgressionType(SpecialOfferProgressionType::Biome, 3600, "Desert");
  for (const Vec2& size : {Vec2(540, 960), Vec2(960, 540), Vec2(1280, 720), Vec2(800, 600)}) {
    Turn(size);
    hud.ToggleSpecialOffers();
    Frames::Run(30);
    ASSERT_EQ(screens.GetActiveScreenName(), UIHUDController::OffersScreen);
    for (const std::string& each : RunningPast(screens.GetActiveScreen()->Object())) {
      ADD_FAILURE() << size.x << "x" << size.y << " offers: " << each;
    }
    CloseAll();
    for (const char* menu :
         {"InventoryMenu", "StoreScreen", "PlayerEquipMenu", "ChestScreen", "BiomeScreen", "SocialScreen"}) {
      auto* window = screens.Show<UITabbedWindow>(menu);
      ASSERT_TRUE(window) << menu;
      for (int tab = 0; tab < std::max(1, window->TabCount()); ++tab) {
        window->ShowTabIndex(tab);
        Frames::Run(30);
        for (const std::string& each : RunningPast(window->Object())) {
          ADD_FAILURE() << size.x << "x" << size.y << " " << menu << " tab " << tab << ": " << each;
        }
      }
      CloseAll();
    }
  }
}

}  // namespace
