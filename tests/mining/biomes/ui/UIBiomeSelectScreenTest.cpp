/*
 * Plays the biome tab of the map menu against the real content: it opens the menu, taps its rows,
 * and follows the outcome through BiomeController, the save and the messages on screen. The
 * fixture builds data, templates, managers and biomes in that order, and each test then opens the
 * map itself. Block counts are written to the save and announced by an event, which is what makes
 * an open map refresh its prices. A purchase needs the earlier biomes unlocked, the prestige level
 * and the blocks; a refusal leaves the biome locked and explains itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/ContentLoader.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/ScrollView.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/BiomeCosts.h"
#include "mining/biomes/ui/UIBiomeSelectScreen.h"
#include "mining/wall/BlockLevelManager.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "ui/GUIUtil.h"
#include "ui/ScreenTemplates.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"
#include "ui/legacy/FlybyPopup.h"
#include "ui/legacy/LegacyGUI.h"
#include "ui/legacy/PopupViewController.h"

namespace {

/// The real content and menus, the biomes built, and the map menu open on its biome tab.
class UIBiomeSelectScreenTest : public testing::Test {
 protected:
  // Goes from data to objects: content, texts and templates are registered before the screen
  // manager is created, and the biomes are set up last, when the wall's manager already exists.
  // The legacy popups are not built here; the one test that needs them does so itself.
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    Canvases::SetScreenSize({540, 960});
    Terms::LoadFolder(Paths::Asset("data/text"));
    RegisterScreenTemplates();
    UIBiomeSelectScreen::RegisterTemplates();
    UIScreenManager::CreateSingleton();
    GameData::Instance();
    BlockLevelManager::Instance();
    BiomeController::Instance()->Setup();
  }

  static const BiomeManagerData& Config() { return *BiomeManagerData::Instance(); }

  // May be called again after the menu has closed. The three frames let the screen be built and
  // laid out before a test reads it, and the screen is looked up anew on each call.
  UIBiomeSelectScreen& OpenMap() {
    UIScreenManager::Instance()->Show("BiomeScreen");
    Frames::Run(3);
    return *GameObject::FindAnywhere("BiomeScreen")->GetComponentInChildren<UIBiomeSelectScreen>();
  }

  /// Sets the inventory's count of the block and tells the screens, as a pick-up does.
  static void SetBlocks(const BlockData& block, int64_t amount) {
    // The lookup creates an empty record for a block never owned, which is why the id is filled in
    // as well.
    BlockSaveData& record = SaveData::Instance().blockSaveDatas[block.id];
    record.id = block.id;
    record.amount = amount;
    // Without the event only the save would change, and an open map would go on showing the old
    // count.
    GameData::Instance()->BlockAddedEvent(block, amount);
  }

  static const BiomeData& Desert() { return *Config().desertBiome.Get(); }
  // The kind of block the desert is paid in; the number needed is the cost in the same config.
  static const BlockData& DesertPrice() { return *Desert().biomeUnlockCostConfig.blockData.Get(); }
  static std::string Shown(const Label& label) { return label.Text(); }

  TemporaryDataDirectory folder;
};

TEST_F(UIBiomeSelectScreenTest, TheListGoesWhenAnotherTabOfTheMapIsTurnedToAndComesBack) {
  UIBiomeSelectScreen& map = OpenMap();
  // The strip sits elsewhere in the menu than the biome list, so it is searched for from the
  // menu's root.
  kit::TabStrip& strip = *GameObject::FindAnywhere("BiomeScreen")->GetComponentInChildren<kit::TabStrip>(true);
  EXPECT_TRUE(map.Object().ActiveInHierarchy());
  strip.Show(1);
  Frames::Run(2);
  EXPECT_FALSE(map.Object().ActiveInHierarchy()) << "the quests must not stand over the biomes";
  strip.Show(0);
  Frames::Run(2);
  EXPECT_TRUE(map.Object().ActiveInHierarchy());
  EXPECT_FALSE(map.BiomeButtons().empty());
}

TEST_F(UIBiomeSelectScreenTest, TheMapListsTheBiomesInOrderWithTheDesertForSaleAndItsPriceFollowingTheInventory) {
  UIBiomeSelectScreen& map = OpenMap();
  const auto& buttons = map.BiomeButtons();
  ASSERT_GE(buttons.size(), 2u);
  // The order of the buttons is part of the contract: the plains come first, and on a fresh save
  // the player is in them.
  EXPECT_EQ(buttons[0].first, Config().plainsBiome.Get());
  EXPECT_TRUE(buttons[0].second->IsCurrent());
  UIBiomeButton& desert = *map.ButtonOf(Desert());
  EXPECT_EQ(BiomeController::Instance()->GetNextBiomeToUnlock(), &Desert());

  const int64_t price = Desert().biomeUnlockCostConfig.cost;
  // The unlock button is green only while the price can be paid.
  const Image& unlock = *GameObject::FindAnywhere("Travel-" + Desert().id)->GetComponent<Image>();
  SetBlocks(DesertPrice(), price - 4);
  // While blocks are missing the status reads "owned / price"; with a price of 50 this would be
  // "46 / 50".
  EXPECT_NE(Shown(desert.Status()).find(std::to_string(price - 4) + " / " + std::to_string(price)), std::string::npos)
      << Shown(desert.Status());
  EXPECT_NE(unlock.GetColor(), Theme::Of(Tone::Go));
  SetBlocks(DesertPrice(), price);
  // Once the price is in hand the status drops the count, and with it the slash.
  EXPECT_EQ(Shown(desert.Status()).find("/"), std::string::npos) << Shown(desert.Status());
  EXPECT_EQ(unlock.GetColor(), Theme::Of(Tone::Go));
}

TEST_F(UIBiomeSelectScreenTest, BuyingTheDesertSpendsItsPriceUnlocksItAndTravelsThere) {
  UIBiomeSelectScreen& map = OpenMap();
  const int64_t price = Desert().biomeUnlockCostConfig.cost;
  // Three blocks more than the price: a remainder of exactly 3 proves that the price was taken,
  // and taken once.
  SetBlocks(DesertPrice(), price + 3);
  // One tap on a biome for sale both buys it and travels there.
  map.ButtonOf(Desert())->OnBiomeClick();
  Frames::Run(2);
  EXPECT_TRUE(BiomeController::IsBiomeUnlocked(Desert()));
  EXPECT_EQ(static_cast<int64_t>(SaveData::Instance().blockSaveDatas.at(DesertPrice().id).amount), 3);
  ASSERT_NE(BiomeController::CurrentBiome(), nullptr);
  EXPECT_EQ(BiomeController::CurrentBiome()->biomeLocation, &Desert());

  // Back on the plains through the map, the desert stays bought.
  OpenMap().ButtonOf(*Config().plainsBiome.Get())->OnBiomeClick();
  EXPECT_EQ(BiomeController::CurrentBiome()->biomeLocation, Config().plainsBiome.Get());
  // Still 3: travelling between unlocked biomes costs nothing.
  EXPECT_EQ(static_cast<int64_t>(SaveData::Instance().blockSaveDatas.at(DesertPrice().id).amount), 3);
}

TEST_F(UIBiomeSelectScreenTest, TheMapOpenedAgainAfterATravelMarksTheBiomeThePlayerIsIn) {
  UIBiomeSelectScreen& map = OpenMap();
  SetBlocks(DesertPrice(), Desert().biomeUnlockCostConfig.cost);
  map.ButtonOf(Desert())->OnBiomeClick();
  // Lets the travel and the closing of the menu play out, so that the map is really opened a
  // second time.
  Frames::RunFor(10);
  ASSERT_EQ(BiomeController::CurrentBiome()->biomeLocation, &Desert());
  UIBiomeSelectScreen& again = OpenMap();
  EXPECT_TRUE(again.ButtonOf(Desert())->IsCurrent());
  EXPECT_FALSE(again.ButtonOf(*Config().plainsBiome.Get())->IsCurrent());
  // The biome the player is in offers no travel; the one left behind does.
  for (const auto& [biome, current] :
       {std::pair<const BiomeData*, bool>{&Desert(), true}, {Config().plainsBiome.Get(), false}}) {
    SCOPED_TRACE(biome->id);
    // The same button serves for unlocking and for travelling, so it keeps its name after the
    // purchase.
    const GameObject& button = *GameObject::FindAnywhere("Travel-" + biome->id);
    EXPECT_EQ(button.GetComponentInChildren<Label>(true)->Text(),
              Terms::Get(current ? "BIOMES/Here" : "BIOMES/Travel"));
    // Compares two truth values: the button must be green for the biome left behind and must not
    // be green for the current one.
    EXPECT_EQ(button.GetComponent<Image>()->GetColor() == Theme::Of(Tone::Go), !current);
    EXPECT_EQ(button.GetComponent<Button>()->Interactable(), !current);
  }
}

TEST_F(UIBiomeSelectScreenTest, ALatePlayerFindsTheMapOpenOnTheBiomeTheyAreInAndTheNextOneInBothOrientations) {
  // Eleven biomes unlocked, the player in the last of them: its row and the next one's lie far below the list's top.
  PrestigeController::SetLevel(20);
  BiomeController& controller = *BiomeController::Instance();
  const BiomeData* last = nullptr;
  int unlocked = 0;
  for (const auto& [definition, biome] : controller.BiomeCollection()) {
    // Hidden, ascension and coming-soon biomes are passed over, so they do not use up one of the
    // eleven.
    if (!definition->ShouldShowUI || definition->IsAscensionBiome || definition->IsComingSoon) continue;
    // Counts before unlocking: the twelfth biome ends the loop untouched, so last is the eleventh
    // and the twelfth is still for sale.
    if (++unlocked > 11) break;
    controller.UnlockBiome(*definition);
    last = definition;
  }
  ASSERT_NE(last, nullptr);
  controller.SetBiome(*last, false, true, false);
  Frames::Run(2);
  const BiomeData* next = controller.GetNextBiomeToUnlock();
  ASSERT_NE(next, nullptr);

  const auto rectOf = [](const RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  };
  // Both orientations run in one test on purpose: the second pass finds the menu already built by
  // the first, so a new menu and a reopened one are both covered.
  for (const Vec2& size : {Vec2(540, 960), Vec2(960, 540)}) {
    SCOPED_TRACE(size.x);
    UIScreenManager::Instance()->BackToRoot();
    Canvases::SetScreenSize(size);
    // The menu's closing plays out before it opens again.
    Frames::RunFor(2);
    // Left at its top the time before, as by a player who scrolled up.
    if (GameObject* built = GameObject::FindAnywhere("BiomeScreen")) {
      // The closed menu may be inactive, so inactive objects are searched too.
      built->GetComponentInChildren<UIBiomeSelectScreen>(true)
          ->buttonParent->GetComponent<RectTransform>()
          ->SetAnchoredPosition(Vec2(0));
    }
    UIScreenManager::Instance()->Show("BiomeScreen");
    const auto& map = *GameObject::FindAnywhere("BiomeScreen")->GetComponentInChildren<UIBiomeSelectScreen>();
    const ScrollView& list = *map.buttonParent->GetComponentInParent<ScrollView>();
    // Measures everything anew on each call, because the rows can still change height between the
    // first frame and the later ones.
    const auto showsBoth = [&] {
      const Rect view = rectOf(list.Viewport());
      // Where the two rows together are taller than the view (a short list sideways), the biome the player is in.
      const Rect first = rectOf(RectOf(map.ButtonOf(*last)->Object())),
                 second = rectOf(RectOf(map.ButtonOf(*next)->Object()));
      // The span runs from the lower edge of the lower row to the upper edge of the higher one.
      // Rows spanning 210 in a view of 200 cannot both fit, and then only the current biome is
      // required to be visible.
      const bool bothFit = std::max(first.y + first.height, second.y + second.height) - std::min(first.y, second.y) <=
                           view.height + 0.5f;
      for (const BiomeData* biome : bothFit ? std::vector<const BiomeData*>{last, next} : std::vector{last}) {
        SCOPED_TRACE(biome->id);
        const Rect row = rectOf(RectOf(map.ButtonOf(*biome)->Object()));
        // A row counts as shown only when it lies wholly inside the view, give or take half a
        // unit.
        EXPECT_GE(row.y, view.y - 0.5f);
        EXPECT_LE(row.y + row.height, view.y + view.height + 0.5f);
      }
    };
    // The first frame drawn already shows both rows; they stay in view while a menu built just now takes its final
    // row heights, and then the list stays where it is.
    Frames::Step();
    showsBoth();
    Frames::Run(2);
    // Taken after three frames, when the row heights should be final, and compared again ten
    // frames later to catch a list that goes on scrolling by itself.
    const Vec2 opened = list.Content()->AnchoredPosition();
    EXPECT_GT(opened.y, 0) << "the list must have scrolled";
    Frames::Run(10);
    showsBoth();
    EXPECT_NEAR(list.Content()->AnchoredPosition().y, opened.y, 0.5f);
  }
}

TEST_F(UIBiomeSelectScreenTest, ABiomeAboveThePrestigeLevelCannotBeBoughtEvenWithTheBlocks) {
  // Every biome before the jungle unlocked, and its price in hand: only the prestige level is missing.
  const BiomeData& jungle = *Config().jungleBiome.Get();
  ASSERT_TRUE(jungle.IsPrestigeBiome);
  BiomeController& controller = *BiomeController::Instance();
  for (const auto& [definition, biome] : controller.BiomeCollection()) {
    // Relies on the collection's order: whatever stands before the jungle is unlocked, and the
    // jungle itself is not.
    if (definition == &jungle) break;
    controller.UnlockBiome(*definition);
  }
  const BlockData& currency = *jungle.biomeUnlockCostConfig.blockData.Get();
  UIBiomeSelectScreen& map = OpenMap();
  // A hundred times the price rules out a shortage of blocks as the cause of the refusal.
  SetBlocks(currency, jungle.biomeUnlockCostConfig.cost * 100);
  UIBiomeButton& button = *map.ButtonOf(jungle);
  // Calls the purchase directly and not through a tap on the row, so the prestige rule has to hold
  // in the purchase itself.
  button.UnlockBiome();
  EXPECT_FALSE(BiomeController::IsBiomeUnlocked(jungle));
  // A refused purchase must not take any blocks.
  EXPECT_EQ(static_cast<int64_t>(SaveData::Instance().blockSaveDatas.at(currency.id).amount),
            jungle.biomeUnlockCostConfig.cost * 100);

  // Exactly the required level is enough, and the button already on screen accepts it without the
  // map being reopened.
  PrestigeController::SetLevel(jungle.PrestigeRequiredToUnlock);
  button.UnlockBiome();
  EXPECT_TRUE(BiomeController::IsBiomeUnlocked(jungle));
}

TEST_F(UIBiomeSelectScreenTest, RefusedTapsSayWhyBesideTheButtonUntilTheSixthFliesInWhyForTwoAndAHalfSeconds) {
  LegacyGUI::RegisterTemplates();
  LegacyGUI::Build();
  UIBiomeSelectScreen& map = OpenMap();
  const auto& buttons = map.BiomeButtons();
  ASSERT_GE(buttons.size(), 3u);
  // Gives null both when no popup is open and when the open one is of another kind.
  const auto flyby = [] {
    return dynamic_cast<const FlybyPopup*>(ResourceManager::PopupViewController->CurrentView());
  };
  // Looks for a toast anywhere under the button's root. With none there it returns an empty text,
  // which the comparison then reports, instead of following a null pointer.
  const auto toldBeside = [](const UIBiomeButton& button) {
    const kit::Toast* toast = button.Object().Root().GetComponentInChildren<kit::Toast>();
    const Label* words = toast ? toast->Object().GetComponentInChildren<Label>() : nullptr;
    return words ? words->Text() : std::string();
  };
  struct Case {
    const char* why;
    UIBiomeButton* button;
    // A pointer to the method to call, so one loop can drive both the tap on a row and the tap on
    // its unlock button.
    void (UIBiomeButton::*tap)();
    std::string title, beside;
  };
  // A far biome tapped out of order, and the next one bought with 17 of its blocks.
  SetBlocks(DesertPrice(), 17);
  // The expected message names the blocks still missing: with a scaled cost of 50 and 17 owned, it
  // would ask for 33.
  const int64_t cost = BiomeCosts::ScaledBiomeCost(Desert()).amount;
  const Case cases[] = {
      {"order", buttons[2].second.Get(), &UIBiomeButton::OnBiomeClick,
       Terms::Get("UI_POPUP/BIOMEUNLOCK_ORDER_ERROR_TITLE"), Terms::Get("BIOMES/UnlockEarlierFirst")},
      {"funds", map.ButtonOf(Desert()), &UIBiomeButton::UnlockBiome, Terms::Get("UI_POPUP/FLYBY_NOTENOUGH_TITLE"),
       Terms::Get("BIOMES/CostMissing", {{"NUM", GUIUtil::Amount(static_cast<double>(cost - 17))},
                                         {"BLOCK", Terms::Get(DesertPrice().NameKey())}})},
  };
  for (const Case& refused : cases) {
    SCOPED_TRACE(refused.why);
    // Clears the popup left by the case before, which would otherwise be mistaken for one shown
    // too early.
    ResourceManager::PopupViewController->ClearCurrentPopup();
    Frames::Step();
    // Starts at 1, so it makes one tap fewer than ErrorsBeforeMessage. Each of these answers only
    // with the toast; the tap after the loop brings the popup.
    for (int tap = 1; tap < UIBiomeButton::ErrorsBeforeMessage; ++tap) {
      (refused.button->*refused.tap)();
      Frames::Step();
      EXPECT_EQ(toldBeside(*refused.button), refused.beside) << "tap " << tap;
    }
    EXPECT_EQ(refused.button->errorCount, UIBiomeButton::ErrorsBeforeMessage - 1);
    EXPECT_EQ(flyby(), nullptr);
    (refused.button->*refused.tap)();
    // The popup sets the count back to 0, so the next refusals begin with toasts again.
    EXPECT_EQ(refused.button->errorCount, 0);
    ASSERT_NE(flyby(), nullptr);
    EXPECT_EQ(flyby()->Title(), refused.title);
    EXPECT_FLOAT_EQ(flyby()->Duration(), 2.5f);
    // However often it is tapped, a refused biome stays locked.
    EXPECT_FALSE(BiomeController::IsBiomeUnlocked(*refused.button->biomeData));
  }
}

}  // namespace
