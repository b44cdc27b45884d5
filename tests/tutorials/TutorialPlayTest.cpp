#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "abilities/ui/UIAbilityButton.h"
#include "abilities/ui/UIAbilityButtonv3.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "abilities/ui/UIStatusEffectController.h"
#include "activities/ActivitySaveData.h"
#include "activities/picksync/PickSyncController.h"
#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "app/Features.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/bosses/BoleMoleBossScript.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestDiscoverController.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ui/ChestAnimationNew.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/offers/ui/UISpecialofferUpsell.h"
#include "engine/art/Art.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/FEntityManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/RecordsController.h"
#include "game/SceneController.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/ui/UIBiomeIntro.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/power/PickaxePowerGUI.h"
#include "platform/AgeGate.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "services/store/LocalPurchaseService.h"
#include "tests/play/AbilityPlay.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tutorials/FTETutorial_1.h"
#include "tutorials/FTETutorial_10.h"
#include "tutorials/FTETutorial_11.h"
#include "tutorials/FTETutorial_12.h"
#include "tutorials/FTETutorial_2.h"
#include "tutorials/FTETutorial_3.h"
#include "tutorials/FTETutorial_4.h"
#include "tutorials/FTETutorial_5.h"
#include "tutorials/FTETutorial_6.h"
#include "tutorials/FTETutorial_7.h"
#include "tutorials/FTETutorial_8.h"
#include "tutorials/FTETutorial_9.h"
#include "tutorials/PickaxeUpgradeTutorial.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/TutorialOverlay.h"
#include "tutorials/UIFTEFinger.h"
#include "tutorials/UITutorialManager.h"
#include "ui/GUIUtil.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/behaviours/UIHiddenUnderScreens.h"
#include "ui/hud/UIBlockName.h"
#include "ui/hud/UIHUDController.h"
#include "ui/hud/UINextGoal.h"
#include "ui/kit/Bar.h"
#include "ui/kit/FloatingWord.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/RestOnRows.h"
#include "ui/kit/Room.h"
#include "ui/kit/RoomUnderList.h"
#include "ui/kit/Stack.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"
#include "ui/widgets/HoverOverHelper.h"

namespace {

/// A real tap at the middle of `object`, whatever lies over it.
void TapMiddle(GameObject& object) {
  const auto corners = RectOf(object).WorldCorners();
  CanvasFixture::Tap(CanvasFixture::Window((Vec2(corners[0]) + Vec2(corners[2])) * 0.5f));
}

/// The same at the object of that name.
void TapMiddleOf(const char* name) {
  GameObject* object = GameObject::FindAnywhere(name);
  ASSERT_NE(object, nullptr) << name;
  TapMiddle(*object);
}

/// A fresh game from its loading scene, played through the overlay's own click area.
class TutorialPlayTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock(1'800'000'000);
    RegisterFeatures();
    AgeGate::Record(30);
    World::Get().LoadScene("__Scenes/LoadingScene");
    ASSERT_TRUE(RunUntil([] { return SceneController::IsMainScene() && Overlay<FTETutorial_1>(); }));
    Frames::Run(3);
  }

  static bool RunUntil(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames && !done(); ++i) {
      Frames::Step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }

  template <class T>
  static T* Overlay() {
    return UITutorialManager::IsAlive() ? UITutorialManager::Instance()->Current<T>() : nullptr;
  }
  static FTETutorial_9* Overlay9() { return Overlay<FTETutorial_9>(); }
  /// The skill lesson, with the lessons before it done and the picks it waits for in hand, brought to its step that
  /// asks for the hero menu; null where it does not get there.
  static FTETutorial_3* SkillLessonAtItsMenu() {
    Terms::LoadFolder(Paths::Asset("data/text"));
    SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy",       "fte11_fire",     "fte5_ability",
                                               "fte10_boss", "fte6_pickstore", "fte7_cheststore"};
    if (!FTETutorial_3::CreateTutorial(true)) return nullptr;
    Frames::Run(5);
    FTETutorial_3* tutorial = Overlay<FTETutorial_3>();
    if (!tutorial) return nullptr;
    GameData::Instance()->SetCurrentPicks(tutorial->picksTarget * 10);
    if (!RunUntil([&] { return tutorial->state == FTETutorial_3::TutState::OpenMenu; }, 300)) return nullptr;
    Frames::RunFor(2);
    Canvases::UpdateLayout();
    return tutorial;
  }
  static int OverlayCount() {
    GameObject* layer = GameObject::FindAnywhere("TutorialLayer");
    return layer ? static_cast<int>(layer->Children().size()) : 0;
  }
  /// A tap on the overlay, wherever the finger points; then the taps' spacing.
  static void Click() {
    GameObject* overlay = UITutorialManager::Instance()->CurrentTutorial();
    ASSERT_NE(overlay, nullptr);
    overlay->Find("ClickArea")->GetComponent<Button>()->Press();
    Frames::Run(4);
  }
  static void Back() {
    UIScreenManager::Instance()->OnBackButton();
    Frames::Run(30);
  }
  static int64_t Dirt() { return GameData::GetInventoryCount(*BlockManagerData::Instance()->dirt.Get()); }
  static bool Done(const char* id) {
    return !TutorialController::IsTutorialEnabled(FEntityManager::Get<TutorialEntity>(id));
  }
  static UIHUDController& Hud() { return *UIHUDController::Instance; }
  /// What every toast under `root` says (the bar's canvas, when none is given).
  static std::vector<std::string> ToastTexts(GameObject* root = nullptr) {
    std::vector<std::string> texts;
    if (!root) root = &Hud().Object().Root();
    for (const kit::Toast* toast : root->GetComponentsInChildren<kit::Toast>()) {
      if (const Label* label = toast->Object().GetComponentInChildren<Label>()) texts.push_back(label->Text());
    }
    return texts;
  }
  static int32_t TutorialItemLevel() { return PPSItemManagerData::Instance()->ppsItemForTutorial->GetLevel(); }
  /// Opens `menu` at its tab `tab` (none: leaves the wall bare), then the boss lesson over it where it is not up yet,
  /// and gives the lesson's finger, which points at the bar's buttons; none, with the failure told, where the menu
  /// opens no tabs or the lesson does not show.
  static UIFTEFinger* BossLessonFingerOver(const char* menu, int tab) {
    if (menu) {
      UIScreenManager::Instance()->Show(menu);
      Frames::Run(3);
      UITabbedWindow* window = TutorialOverlay::ActiveTabbedWindow();
      if (!window) {
        ADD_FAILURE() << menu << " opens no tabs";
        return nullptr;
      }
      window->ShowTabIndex(tab);
      Frames::Run(5);
    }
    if (!Overlay<FTETutorial_10>()) {
      if (!UITutorialManager::Instance()->ShowTutorial(FTETutorial_10::TemplateName, true, false)) {
        ADD_FAILURE() << "the boss lesson does not show";
        return nullptr;
      }
      Frames::Run(2);
    }
    return Overlay<FTETutorial_10>()->finger.Get();
  }

  /// Taps through the first tutorial, pressing back after every tap when asked.
  void PlayFirstTutorial(bool backAfterEachTap) {
    for (int tap = 0; tap < 400 && !Done("fte1_swing"); ++tap) {
      Click();
      if (backAfterEachTap) Back();
      Frames::Run(10);
    }
  }

  /// A lesson's messages on a screen of `size` while a status card hangs at the wall's right; none when the lesson
  /// did not show.
  static GameObject* MessagesBesideAStatusCard(Vec2i size) {
    Canvases::SetScreenSize(size);
    Input::Resize(size);
    Input::NextFrame();
    Frames::Run(3);
    StatusEffectController::Instance()->SetStatusEffect(*StatusEffectEntity::StatusEffect_PotOfGoldLuck(), 600, false);
    if (!UITutorialManager::Instance()->ShowTutorial(FTETutorial_8::TemplateName, true, false)) return nullptr;
    Frames::RunFor(1);
    return UITutorialManager::Instance()->CurrentTutorial()->Find("WallArea/Messages");
  }

  /// The words of the lesson's wall message now in sight; none when no message shows.
  static Label* ShownMessageWords(Component& lesson) {
    GameObject* messages = lesson.Object().Find("WallArea/Messages");
    if (!messages) return nullptr;
    Label* words = nullptr;
    for (GameObject* message : messages->Children()) {
      const auto* group = message->GetComponent<CanvasGroup>();
      if (group && group->Alpha() > 0.5f) words = message->GetComponentInChildren<Label>();
    }
    return words;
  }

  /// The chest store lesson begun and at its step after a chest was opened, where it points at the runic counter.
  static FTETutorial_7* ChestStoreLessonAfterAChestOpened() {
    if (!FTETutorial_7::CreateTutorial(true)) return nullptr;
    Frames::Run(5);
    FTETutorial_7* tutorial = Overlay<FTETutorial_7>();
    ChestController::Instance()->OnChestOpenEvent();
    Frames::RunFor(1);
    return tutorial && tutorial->state == FTETutorial_7::TutState::ChestOpened ? tutorial : nullptr;
  }

  /// The ability tutorial begun, with the first lessons done and a drill card held to equip.
  static FTETutorial_5* BeginTheDrillLesson() {
    SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire"};
    AbilityController::Instance()
        ->GetAbilityForEntity(AbilityManagerData::Instance()->drillAbility.Get())
        ->SetRawLevel(1);
    return FTETutorial_5::CreateTutorial(true) ? Overlay<FTETutorial_5>() : nullptr;
  }

  /// The drill lesson begun in a window of `size`, its finger pointing at Hero; none when it did not get there.
  static FTETutorial_5* TheDrillLessonAtHero(const Vec2& size) {
    Canvases::SetScreenSize(size);
    Input::Resize(size);
    Input::NextFrame();
    Frames::Run(3);
    FTETutorial_5* begun = BeginTheDrillLesson();
    if (!begun || !RunUntil([&] { return begun->state == FTETutorial_5::TutState::OpenMenu; }, 300)) return nullptr;
    return begun;
  }

  /// The drill lesson in a window of `size` led on to the hero menu's drill, settled there a second; none when it did
  /// not get there.
  static FTETutorial_5* TheDrillLessonAtTheHeroMenusDrill(const Vec2& size) {
    FTETutorial_5* begun = TheDrillLessonAtHero(size);
    if (!begun) return nullptr;
    Click();
    if (!RunUntil([&] { return begun->state == FTETutorial_5::TutState::OpenAbilityInfo; }, 300)) return nullptr;
    Frames::RunFor(1);
    return begun;
  }

  /// The ability tutorial taken up to the drill's equipping, as its finger asks, with the hero menu still open.
  static FTETutorial_5& EquipTheDrillThroughTheTutorial() {
    FTETutorial_5* begun = BeginTheDrillLesson();
    EXPECT_NE(begun, nullptr);
    FTETutorial_5& tutorial = *begun;
    using State = FTETutorial_5::TutState;
    for (const State step : {State::OpenMenu, State::OpenAbilityInfo, State::EquipButton, State::ChooseSlot}) {
      EXPECT_TRUE(RunUntil([&] { return tutorial.state == step; }, 300)) << EnumName(step);
      Click();
    }
    EXPECT_EQ(tutorial.state, State::WaitForMenuClose);
    return tutorial;
  }

  /// The hero menu's list of ability cards, on screen.
  static Rect HeroMenuList() {
    GameObject& menu = UIScreenManager::Instance()->GetActiveScreenInStack("PlayerEquipMenu")->Object();
    GameObject* cards = TutorialOverlay::FindUnder(menu, "Collection");
    EXPECT_NE(cards, nullptr);
    return cards ? kit::ScreenRectOf(cards->GetComponentInParent<ScrollView>()->Viewport()) : Rect{};
  }

  struct HeroMenuPart {
    std::string name;
    Rect shown;
    bool slot = false, inList = false;
  };
  /// What the hero menu's abilities page shows, on screen: its headings, the equipped slots and the cards of the
  /// collection in sight.
  static std::vector<HeroMenuPart> HeroMenuPartsInSight() {
    GameObject& menu = UIScreenManager::Instance()->GetActiveScreenInStack("PlayerEquipMenu")->Object();
    GameObject* slots = TutorialOverlay::FindUnder(menu, "EquippedSlots");
    GameObject* cards = TutorialOverlay::FindUnder(menu, "Collection");
    EXPECT_TRUE(slots && cards);
    if (!slots || !cards) return {};
    const Rect view = HeroMenuList();
    std::vector<HeroMenuPart> parts;
    for (const Label* label : slots->Parent()->GetComponentsInChildren<Label>()) {
      if (label->Object().Name() == "Heading") parts.push_back({label->Text(), kit::ScreenRectOf(label->Rect())});
    }
    for (GameObject* slot : slots->Children()) {
      if (!slot->ActiveInHierarchy()) continue;
      parts.push_back(
          {slot->Name(), kit::ScreenRectOf(RectOf(*slot)), true, slot->GetComponentInParent<ScrollView>() != nullptr});
    }
    for (GameObject* card : cards->Children()) {
      const Rect shown = kit::ScreenRectOf(RectOf(*card)).Intersection(view);
      if (card->ActiveInHierarchy() && !shown.IsEmpty()) parts.push_back({card->Name(), shown, false, true});
    }
    return parts;
  }

  /// In a window of `size`, the skill lesson waiting for Hero, the lists of the menus the player opens from the bar,
  /// and then the skills' list, scrolled by a drag and by the wheel.
  void ListsScrollWhileTheSkillLessonWaits(Vec2 size);

  /// After the drill is equipped, a finger held `held` seconds on the hero menu's close button, which stands over the
  /// wall's "Block sync" tab: the menu closes, by the button or by the lesson, and the tab beneath does not open.
  void PressTheHeroMenusCloseButtonFor(double held) {
    FTETutorial_5& tutorial = EquipTheDrillThroughTheTutorial();
    UIBlockSyncTab& panel = *UIBlockSyncTab::Instance();
    SaveData::Instance().currentPicks = 400;
    panel.CheckFTE();
    Frames::Run(3);
    Canvases::UpdateLayout();
    UIScreen* menu = UIScreenManager::Instance()->GetActiveScreenInStack("PlayerEquipMenu");
    ASSERT_NE(menu, nullptr);
    GameObject* close = TutorialOverlay::FindUnder(menu->Object(), "Close");
    ASSERT_NE(close, nullptr);
    const auto corners = RectOf(*close).WorldCorners();
    const Vec2 centre = (Vec2(corners[0]) + Vec2(corners[2])) * 0.5f;
    ASSERT_TRUE(kit::ScreenRectOf(RectOf(*panel.FingerAnchor())).Contains(centre)) << "the tab lies under the button";
    const Vec2 point = CanvasFixture::Window(centre);
    Pointers::Process({1, PointerInput::Phase::Began, point});
    Frames::RunFor(held);
    Pointers::Process({1, PointerInput::Phase::Ended, point});
    Frames::Run(3);
    EXPECT_FALSE(UIScreenManager::Instance()->HasActiveNonRootScreen()) << "the menu closed";
    EXPECT_FALSE(panel.IsOpen()) << "and nothing beneath it opened";
    EXPECT_TRUE(RunUntil([&] { return tutorial.state == FTETutorial_5::TutState::ClickAbility; }, 300));
  }

  TemporaryDataDirectory folder;
};

TEST_F(TutorialPlayTest, AFreshGameTapsBreaksDirtAndBuysTheFirstGear) {
  FTETutorial_1& first = *Overlay<FTETutorial_1>();
  EXPECT_EQ(first.state, 0);
  EXPECT_TRUE(Hud().IsMenuDisabled(UIHUDController::All)) << "the bar is off while the wall is taught";
  Click();
  EXPECT_EQ(first.state, 1);
  PlayFirstTutorial(false);
  ASSERT_TRUE(Done("fte1_swing"));
  ASSERT_TRUE(RunUntil([] { return Overlay<FTETutorial_2>() != nullptr; }, 400)) << "the gear tutorial follows";
  Frames::Run(3);
  EXPECT_FALSE(Hud().IsMenuDisabled(UIHUDController::Inventory));
  EXPECT_TRUE(Hud().IsMenuDisabled(UIHUDController::Store));

  // Once the gear is bought any tap leaves the store, so the words say so before it does.
  bool toldHowToLeave = false;
  for (int tap = 0; tap < 400 && !Done("fte2_buy"); ++tap) {
    if (FTETutorial_2* gear = Overlay<FTETutorial_2>()) {
      if (gear->state == FTETutorial_2::TutState::ExitMenu) {
        Frames::RunFor(0.5);
        for (const kit::Toast* toast : Hud().Object().Root().GetComponentsInChildren<kit::Toast>()) {
          const Label* words = toast->Object().GetComponentInChildren<Label>();
          toldHowToLeave = toldHowToLeave || (words && words->Term() == "TUTORIAL/FTE2_BACK_TO_DIGGING");
        }
      }
      Click();
    }
    Frames::Run(20);
  }
  EXPECT_TRUE(Done("fte2_buy"));
  EXPECT_TRUE(toldHowToLeave);
  EXPECT_GE(TutorialItemLevel(), 1) << "the tutorial's gear was bought";
  EXPECT_TRUE(RunUntil([] { return Overlay<FTETutorial_11>() != nullptr; }, 200));
}

// Fast early taps are never lost: every tap on the wall digs through the first tutorial, in the pauses between its
// steps and while it asks for the bag as well; a tap meant for the wall never opens the bag, only a tap on the bag
// does.
TEST_F(TutorialPlayTest, EveryWallTapOfTheFirstTutorialDigsAndOnlyATapOnTheBagOpensIt) {
  FTETutorial_1& first = *Overlay<FTETutorial_1>();
  const Vec2 wall = Canvases::ScreenSize() * Vec2(0.5f, 0.62f);
  int taps = 0, digs = 0, tapsAtTheBagStep = 0;
  bool sawPause = false;
  while (tapsAtTheBagStep < 10 && taps < 200) {
    sawPause |= first.state == -1;
    tapsAtTheBagStep += first.state == 2;
    const double before = TutorialOverlay::Picks();
    CanvasFixture::Tap(wall);
    Frames::Run(5);
    ++taps;
    if (TutorialOverlay::Picks() > before) ++digs;
  }
  EXPECT_TRUE(sawPause) << "taps came in the pause before the bag's step";
  EXPECT_EQ(digs, taps);
  EXPECT_FALSE(first.bagOpened);
  EXPECT_FALSE(UIScreenManager::Instance()->GetActiveScreen("InventoryMenu")) << "a wall tap opened the bag";
  TapMiddleOf(TutorialOverlay::TargetName("bag").c_str());
  Frames::Run(5);
  EXPECT_TRUE(first.bagOpened);
  EXPECT_TRUE(UIScreenManager::Instance()->GetActiveScreen("InventoryMenu"));
}

// The bag's step waits for the bag: upright, a player who only digs on is still asked to open it, however long they
// dig, and the lesson goes on once they tap it; sideways, where the first block opened the bag beside the wall, the
// step asks for nothing and moves on to the lesson's end.
TEST_F(TutorialPlayTest, TheBagStepWaitsForTheBagUnlessItStandsOpenAlready) {
  struct Case {
    Vec2i size;
    Vec2 wall;
  };
  for (const Case& c : {Case{{540, 960}, {0.5f, 0.62f}}, Case{{960, 540}, {0.7f, 0.5f}}}) {
    const bool upright = c.size.y > c.size.x;
    Canvases::SetScreenSize(Vec2(c.size));
    Input::Resize(c.size);
    Input::NextFrame();
    UIScreenManager::Instance()->BackToRoot();
    SaveData::Instance().tutorialsCompleted.clear();
    ASSERT_TRUE(UITutorialManager::Instance()->ShowTutorial(FTETutorial_1::TemplateName, true, false));
    Frames::Run(3);
    FTETutorial_1& first = *Overlay<FTETutorial_1>();
    bool askedForAnOpenBag = false;
    for (int tap = 0; tap < 300 && !Done("fte1_swing"); ++tap) {
      CanvasFixture::Tap(Canvases::ScreenSize() * c.wall);
      Frames::Run(5);
      const bool bagOpen = UIScreenManager::Instance()->GetActiveScreenName() == "InventoryMenu";
      askedForAnOpenBag |= bagOpen && first.NiceCheckInvText->Alpha() > 0.05f;
    }
    EXPECT_FALSE(askedForAnOpenBag) << c.size.x;
    if (!upright) {
      EXPECT_TRUE(Done("fte1_swing"));
      continue;
    }
    EXPECT_FALSE(Done("fte1_swing")) << "the lesson went on without the bag";
    EXPECT_EQ(first.state, 2);
    EXPECT_FALSE(first.bagOpened) << "a wall tap never opens the bag";
    EXPECT_GT(first.NiceCheckInvText->Alpha(), 0.95f) << "still asking for the bag";
    TapMiddleOf(TutorialOverlay::TargetName("bag").c_str());
    // Taps on the open bag leave it open; its close button, once pointed at, closes it.
    bool shook = false, closedByATapBeside = false;
    for (int tap = 0; tap < 300 && !Done("fte1_swing"); ++tap) {
      Frames::Run(20);
      shook |= first.state == 4;
      UIScreen* bag = UIScreenManager::Instance()->GetActiveScreenInStack("InventoryMenu");
      if (bag && first.bagReadable && tap % 3 == 2) {
        TapMiddle(bag->Object().GetComponent<kit::Framed>()->CloseButton().Object());
        continue;
      }
      CanvasFixture::Tap(Canvases::ScreenSize() * c.wall);
      Frames::Run(5);
      closedByATapBeside |= bag && !UIScreenManager::Instance()->GetActiveScreenInStack("InventoryMenu");
    }
    EXPECT_FALSE(closedByATapBeside);
    EXPECT_TRUE(first.bagOpened);
    EXPECT_TRUE(shook) << "the shake step came after the bag's";
    EXPECT_TRUE(Done("fte1_swing"));
  }
}

// Nor are those of the second: fast taps on the wall dig while its dirt is collected and while the finger travels to
// the store button, where taps during the finger's second of travel were once swallowed.
TEST_F(TutorialPlayTest, FastTapsOnTheWallDigUntilTheStoreIsOpened) {
  PlayFirstTutorial(false);
  ASSERT_TRUE(Done("fte1_swing"));
  ASSERT_TRUE(RunUntil([] { return Overlay<FTETutorial_2>() != nullptr; }, 400));
  FTETutorial_2& second = *Overlay<FTETutorial_2>();
  const Vec2 wall = Canvases::ScreenSize() * Vec2(0.5f, 0.62f);
  int taps = 0, digs = 0, tapsWhileTravelling = 0;
  while (second.state != FTETutorial_2::TutState::OpenMenu && taps < 300) {
    const bool travelling = second.fingerOnItsWay;
    const double before = TutorialOverlay::Picks();
    CanvasFixture::Tap(wall);
    Frames::Run(5);
    ++taps;
    tapsWhileTravelling += travelling;
    if (TutorialOverlay::Picks() > before) ++digs;
  }
  ASSERT_EQ(second.state, FTETutorial_2::TutState::OpenMenu);
  EXPECT_GE(tapsWhileTravelling, 5) << "taps came while the finger went to the store";
  EXPECT_EQ(digs, taps);
}

// At the store the finger points at the first gear's price, and its words stand by the hand, not at the list's foot:
// the list parts under the gear's row for them, so that they hide neither the row nor the hand, no control and no
// line of another row, upright and then with the store still open sideways.
TEST_F(TutorialPlayTest, AtTheFirstGearTheFingersWordsStandByItsHandWhereTheListPartsForThem) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  PlayFirstTutorial(false);
  ASSERT_TRUE(RunUntil([] { return Overlay<FTETutorial_2>() != nullptr; }, 400));
  FTETutorial_2* second = Overlay<FTETutorial_2>();
  const Vec2 wall = Canvases::ScreenSize() * Vec2(0.5f, 0.62f);
  for (int tap = 0; tap < 300 && second->state != FTETutorial_2::TutState::OpenMenu; ++tap) {
    CanvasFixture::Tap(wall);
    Frames::Run(5);
  }
  ASSERT_EQ(second->state, FTETutorial_2::TutState::OpenMenu);
  for (const Vec2i& size : {Vec2i(540, 960), Vec2i(960, 540)}) {
    SCOPED_TRACE(size.x > size.y ? "sideways" : "upright");
    Canvases::SetScreenSize(Vec2(size));
    Input::Resize(size);
    Input::NextFrame();
    Frames::Run(3);
    ASSERT_TRUE(RunUntil([&] { return second->finger->Target() != nullptr; }, 300));
    if (second->state == FTETutorial_2::TutState::OpenMenu) TapMiddle(*second->finger->Target());
    ASSERT_TRUE(RunUntil([&] { return second->state == FTETutorial_2::TutState::BuyBoots; }, 300));
    Frames::RunFor(1);
    Canvases::UpdateLayout();
    UIFTEFinger& finger = *second->finger;
    ASSERT_NE(finger.Target(), nullptr);
    ASSERT_TRUE(finger.Saying->ActiveInHierarchy());
    const Rect words = kit::ScreenRectOf(RectOf(*finger.Saying));
    const Rect hand = kit::ScreenRectOf(RectOf(finger.FingerImg->Object()));
    const Rect target = kit::ScreenRectOf(RectOf(*finger.Target()));
    // How far apart the two boxes stand, across or up, whichever is more.
    const float apart = std::max({words.x - (hand.x + hand.width), hand.x - (words.x + words.width),
                                  words.y - (hand.y + hand.height), hand.y - (words.y + words.height)});
    EXPECT_LT(apart, hand.height) << "by the hand";
    EXPECT_TRUE(words.Intersection(hand).IsEmpty()) << "off the hand";
    GameObject& store = UIScreenManager::Instance()->GetActiveScreenInStack("StoreScreen")->Object();
    ScrollView* list = finger.Target()->GetComponentInParent<ScrollView>();
    ASSERT_NE(list, nullptr);
    const Rect view = kit::ScreenRectOf(list->Viewport());
    EXPECT_EQ(words.Intersection(view), words) << "in the list's view";
    for (const Selectable* control : store.GetComponentsInChildren<Selectable>()) {
      const Rect at = kit::ScreenRectOf(RectOf(control->Object())).Intersection(view);
      if (control->Object().ActiveInHierarchy() && !at.IsEmpty())
        EXPECT_TRUE(words.Intersection(at).IsEmpty()) << "the words over " << control->Object().Name();
    }
    for (const Label* line : list->Content()->Object().GetComponentsInChildren<Label>()) {
      const Rect at = kit::ScreenRectOf(line->Rect()).Intersection(view);
      if (line->Object().ActiveInHierarchy() && !line->Text().empty() && !at.IsEmpty())
        EXPECT_TRUE(words.Intersection(at).IsEmpty()) << "the words over \"" << line->Text() << '"';
    }
    EXPECT_TRUE(words.Intersection(target).IsEmpty());
  }
  Canvases::SetScreenSize({540, 960});
  Input::Resize({540, 960});
  Input::NextFrame();
  Frames::Run(3);
}

// A popup owns every tap: the question the back key asks over a tutorial's blocker takes its own buttons' taps, and
// none of them reaches the step the finger points at.
TEST_F(TutorialPlayTest, APopupOverATutorialsBlockerTakesItsOwnTaps) {
  PlayFirstTutorial(false);
  ASSERT_TRUE(RunUntil([] { return Overlay<FTETutorial_2>() != nullptr; }, 400));
  FTETutorial_2& second = *Overlay<FTETutorial_2>();
  const Vec2 wall = Canvases::ScreenSize() * Vec2(0.5f, 0.62f);
  for (int tap = 0; tap < 300 && second.state != FTETutorial_2::TutState::OpenMenu; ++tap) {
    CanvasFixture::Tap(wall);
    Frames::Run(5);
  }
  ASSERT_EQ(second.state, FTETutorial_2::TutState::OpenMenu);
  Frames::RunFor(1);
  for (const bool overTheStoreButton : {false, true}) {
    Input::PressKey("back");
    Input::NextFrame();
    Frames::Step();
    Input::ReleaseKey("back");
    Input::NextFrame();
    Frames::Run(30);
    auto* question = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
    ASSERT_NE(question, nullptr) << "the back key asks before leaving";
    const auto corners = RectOf(question->cancelButton()).WorldCorners();
    const Vec2 cancel = (Vec2(corners[0]) + Vec2(corners[2])) * 0.5f;
    // Once on the popup's own button, once on the store button under the popup's shade.
    const Vec2 store = Vec2(RectOf(*TutorialOverlay::Target("store")).WorldCorners()[0]) + Vec2(4);
    CanvasFixture::Tap(CanvasFixture::Window(overTheStoreButton ? store : cancel));
    Frames::Run(30);
    if (overTheStoreButton) {
      EXPECT_FALSE(UIScreenManager::Instance()->GetActiveScreen("StoreScreen"))
          << "a tap beside the popup opened the store";
      if (UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>()) Back();
    } else {
      EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>(), nullptr) << "Cancel closed the question";
      EXPECT_FALSE(UIScreenManager::Instance()->GetActiveScreen("StoreScreen"));
    }
    EXPECT_EQ(second.state, FTETutorial_2::TutState::OpenMenu) << "the step is still the store's";
  }
}

TEST_F(TutorialPlayTest, PressingBackAfterEveryTapStillLeadsToTheFirstGear) {
  PlayFirstTutorial(true);
  ASSERT_TRUE(Done("fte1_swing"));
  ASSERT_TRUE(RunUntil([] { return Overlay<FTETutorial_2>() != nullptr; }, 400));
  for (int tap = 0; tap < 400 && !Done("fte2_buy"); ++tap) {
    if (Overlay<FTETutorial_2>()) Click();
    Back();
  }
  EXPECT_TRUE(Done("fte2_buy"));
  EXPECT_TRUE(UIScreenManager::Instance()->ActiveScreens().empty() ||
              !UIScreenManager::Instance()->HasActiveNonRootScreen());
}

TEST_F(TutorialPlayTest, ARestartResumesAtTheFirstIncompleteTutorialWithOneOverlayStartedOnce) {
  SaveData::Instance().tutorialsCompleted = {"fte1_swing"};
  const int64_t dirtBefore = Dirt();
  GameLogic::Instance()->Save(false);
  SceneController::Instance->ReloadWithLoadingScene();
  ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }));
  ASSERT_TRUE(RunUntil([] { return SceneController::IsMainScene() && Overlay<FTETutorial_2>(); }));
  Frames::Run(30);
  EXPECT_EQ(OverlayCount(), 1);
  FTETutorial_2& second = *Overlay<FTETutorial_2>();
  EXPECT_EQ(second.state, FTETutorial_2::TutState::WaitForBreak);
  // The top-up leaves three dirt to collect, once, although the start-up showed the tutorial twice.
  EXPECT_EQ(Dirt(), std::max<int64_t>(dirtBefore, second.dirtTarget - 3));
}

TEST_F(TutorialPlayTest, AHandOverStillWaitingWhenTheSaveIsResetIsDropped) {
  TutorialOverlay::CreateAfterDelay(TutorialManagerData::Instance()->FTE11_fire.Get(), 1);
  SaveSystem::DeleteLocalSaveFiles();
  SaveData::Instance().tutorialsCompleted.clear();
  SceneController::Instance->ReloadWithLoadingScene();
  ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }));
  ASSERT_TRUE(RunUntil([] { return SceneController::IsMainScene() && Overlay<FTETutorial_1>(); }));
  Frames::RunFor(3);
  EXPECT_NE(Overlay<FTETutorial_1>(), nullptr) << "the fresh game keeps its first tutorial";
  EXPECT_EQ(Overlay<FTETutorial_11>(), nullptr);
}

TEST_F(TutorialPlayTest, TheRunicGiftLiftsItsBlockerWhenBackClosesTheStoreAndGivesTheGiftOnce) {
  SaveData::Instance().prestigeLevel = 1;
  ASSERT_TRUE(FTETutorial_9::CreateTutorial(true));
  Frames::Run(10);
  FTETutorial_9& gift = *Overlay9();
  EXPECT_EQ(gift.state, FTETutorial_9::TutState::WaitForRunicStoreOpen);

  UIScreenManager::Instance()->Show(FTETutorial_9::StoreScreen);
  Frames::Run(10);
  EXPECT_EQ(gift.state, FTETutorial_9::TutState::WaitForRunicPurchase);
  EXPECT_TRUE(gift.screenBlocker->ActiveInHierarchy());

  Back();
  EXPECT_FALSE(gift.screenBlocker->ActiveInHierarchy()) << "no blocker is left over the main view";
  EXPECT_EQ(gift.state, FTETutorial_9::TutState::WaitForRunicStoreOpen);

  const int32_t before = RunicDust::Instance()->UIinteger();
  UIScreenManager::Instance()->Show(FTETutorial_9::StoreScreen);
  Frames::Run(10);
  ASSERT_TRUE(gift.screenBlocker->ActiveInHierarchy());
  gift.ScreenClick();
  Frames::Run(10);
  EXPECT_TRUE(SaveData::Instance().tutorialRunicClaimed);
  EXPECT_EQ(RunicDust::Instance()->UIinteger(), before + GameBalance::gameBalance().RunicCount_Free);
  EXPECT_TRUE(Done("fte9_runicgift"));
  EXPECT_EQ(Overlay9(), nullptr);

  // A second showing after a restart completes without a second gift.
  SaveData::Instance().tutorialsCompleted.clear();
  ASSERT_TRUE(FTETutorial_9::CreateTutorial(true));
  UIScreenManager::Instance()->Show(FTETutorial_9::StoreScreen);
  Frames::Run(10);
  EXPECT_TRUE(Done("fte9_runicgift"));
  EXPECT_EQ(RunicDust::Instance()->UIinteger(), before + GameBalance::gameBalance().RunicCount_Free);
}

TEST_F(TutorialPlayTest, TheFireTutorialKeepsTheMeterReadyAndTakesItsBonusAwayHoweverItEnds) {
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy"};
  ASSERT_TRUE(FTETutorial_11::CreateTutorial(true));
  Frames::Run(5);
  ASSERT_NE(Overlay<FTETutorial_11>(), nullptr);
  PickaxePowerController::PercentCompleteThreshold = 0.1f;
  Frames::Run(2);
  EXPECT_GE(PickaxePowerController::PercentCompleteThreshold, 0.75f);
  EXPECT_TRUE(PickaxePowerController::FTEDurationOverride);

  PickaxePowerController::SetState(PowerState::Active);
  Frames::Run(2);
  EXPECT_EQ(Overlay<FTETutorial_11>()->state, FTETutorial_11::TutState::OnFire);
  EXPECT_FALSE(StatController::GetStatModifiers(Stat::BlockAdder).empty()) << "extra blocks while it burns";

  // Completed by another path while burning: the bonus and the fixed length go with it.
  Overlay<FTETutorial_11>()->CompleteTutorial();
  Frames::Run(2);
  EXPECT_TRUE(StatController::GetStatModifiers(Stat::BlockAdder).empty());
  EXPECT_FALSE(PickaxePowerController::FTEDurationOverride);
  EXPECT_TRUE(RunUntil([] { return Overlay<FTETutorial_5>() != nullptr; }, 200)) << "the ability tutorial follows";
}

TEST_F(TutorialPlayTest, TheAbilityTutorialWaitsUnseenForTheDrillAndGivesWayToAnEarlierOne) {
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire"};
  ASSERT_TRUE(FTETutorial_5::CreateTutorial(true));
  Frames::RunFor(2.5);
  ASSERT_NE(Overlay<FTETutorial_5>(), nullptr) << "the drill is locked and nothing comes before it: it waits";
  EXPECT_FALSE(Overlay<FTETutorial_5>()->screenBlocker->ActiveSelf());
  EXPECT_EQ(Overlay<FTETutorial_5>()->state, FTETutorial_5::TutState::Init);

  SaveData::Instance().tutorialsCompleted = {"fte1_swing"};
  Frames::RunFor(1.1);
  EXPECT_EQ(Overlay<FTETutorial_5>(), nullptr);
  EXPECT_NE(Overlay<FTETutorial_2>(), nullptr) << "the gear tutorial, still to do, took the screen";
}

// While the drill lesson waits on the hero menu the player opens another menu (More) from the bar: the lesson gives
// way until they are back, both ways. The page takes its own taps and nothing of the lesson stands over it; the hero
// button still goes on with the lesson. Sideways the hand stood small over the page's foot, beside a page that had
// given up its rows for it; over the page open as the lesson began it stands at its full size. A step that points anew
// while the page is open points over it: it would wait forever for a page that stays.
TEST_F(TutorialPlayTest, AMenuOpenedWhileTheDrillLessonWaitsOnHeroHasTheLessonGiveWay) {
  for (const Vec2& size : {Vec2(540, 960), Vec2(960, 540)}) {
    SCOPED_TRACE(size.x > size.y ? "sideways" : "upright");
    UIScreenManager::Instance()->BackToRoot();
    FTETutorial_5* begun = TheDrillLessonAtHero(size);
    ASSERT_NE(begun, nullptr);
    FTETutorial_5& tutorial = *begun;
    Frames::RunFor(1);
    UIFTEFinger& finger = *tutorial.fteFinger;
    ASSERT_EQ(finger.Target(), GameObject::FindAnywhere("HeroButton"));
    EXPECT_FALSE(finger.ShownArea().IsEmpty()) << "pointing at Hero";
    // Sideways over the foot of the page beside the wall (the bag's), which makes room for it.
    EXPECT_FLOAT_EQ(finger.Hand->GetTransform().LocalScale().x, 1) << "at its full size";

    TapMiddleOf("MoreButton");
    Frames::RunFor(1);
    UIScreen* more = UIScreenManager::Instance()->GetActiveScreenInStack("SocialScreen");
    ASSERT_NE(more, nullptr) << "More opens from the bar";
    EXPECT_TRUE(finger.ShownArea().IsEmpty()) << "the lesson gives way";
    const ScrollView* list = nullptr;
    for (const ScrollView* one : more->Object().GetComponentsInChildren<ScrollView>()) {
      if (one->Object().ActiveInHierarchy() && one->Vertical()) list = one;
    }
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(kit::RoomUnderList::Under(*list), nullptr) << "the page keeps its rows";
    TapMiddleOf("Tab1");
    Frames::Run(5);
    ASSERT_NE(TutorialOverlay::ActiveTabbedWindow(), nullptr);
    EXPECT_EQ(TutorialOverlay::ActiveTabbedWindow()->LastIndex(), 1) << "the page takes its own taps";
    // Pointed anew while the page is open (a step moving on), the finger points over it and waits for no one.
    finger.ActivateAt(*GameObject::FindAnywhere("HeroButton"), FingerAnimation::Tap);
    Frames::RunFor(1);
    EXPECT_FALSE(finger.ShownArea().IsEmpty()) << "pointed anew over the page";

    TapMiddleOf("HeroButton");
    EXPECT_TRUE(RunUntil([&] { return tutorial.state == FTETutorial_5::TutState::OpenAbilityInfo; }, 300))
        << "Hero goes on with the lesson";
    EXPECT_EQ(finger.Target(), &tutorial.drillButton->Object());
    tutorial.KillTutorial();
    Frames::Run(3);
  }
}

// The lesson's blocker holds taps away from the controls it does not ask for, but a drag or the wheel is no tap: while
// the skill lesson waits for Hero, the lists of a menu the player opens from the bar scroll by both, and so does the
// skills' list the lesson itself leads to.
TEST_F(TutorialPlayTest, ListsScrollByDragAndWheelWhileALessonWaits) {
  ListsScrollWhileTheSkillLessonWaits(Vec2(540, 960));
}

TEST_F(TutorialPlayTest, SidewaysListsScrollByDragAndWheelWhileALessonWaits) {
  ListsScrollWhileTheSkillLessonWaits(Vec2(960, 540));
}

void TutorialPlayTest::ListsScrollWhileTheSkillLessonWaits(Vec2 size) {
  Canvases::SetScreenSize(size);
  Input::Resize(size);
  Input::NextFrame();
  Frames::Run(3);
  FTETutorial_3* waiting = SkillLessonAtItsMenu();
  ASSERT_NE(waiting, nullptr);
  ASSERT_TRUE(waiting->screenBlocker->ActiveInHierarchy());
  // The lessons before it have left every menu of the bar on.
  Hud().ClearAllButtonStates();
  // The vertical list in sight in the menu open now, that has more than it shows.
  const auto listOf = [](const char* screen) -> ScrollView* {
    UIScreen* open = UIScreenManager::Instance()->GetActiveScreenInStack(screen);
    if (!open) return nullptr;
    for (ScrollView* one : open->Object().GetComponentsInChildren<ScrollView>()) {
      if (one->Object().ActiveInHierarchy() && one->Vertical() && one->Content() &&
          one->Content()->Size().y > one->Viewport().Size().y + 100)
        return one;
    }
    return nullptr;
  };
  const auto scrolled = [](ScrollView& list) {
    Canvases::UpdateLayout();
    const float start = list.Content()->AnchoredPosition().y;
    const Rect view = kit::ScreenRectOf(list.Viewport());
    const Vec2 from = CanvasFixture::Window(Vec2(view.x + view.width * 0.25f, view.y + view.height * 0.3f));
    CanvasFixture::Press(from);
    for (int step = 1; step <= 6; ++step) {
      CanvasFixture::Move(from - Vec2(0, 40.0f * step));
      Frames::Step();
    }
    CanvasFixture::Release(from - Vec2(0, 240));
    Frames::Run(3);
    const float dragged = list.Content()->AnchoredPosition().y;
    list.StopMovement();
    Pointers::FeedWheel(from, Vec2(0, -3));
    Frames::Run(2);
    return std::pair{dragged - start, list.Content()->AnchoredPosition().y - dragged};
  };
  struct Case {
    const char* what;
    const char* button;
    const char* screen;
    int tab;
  };
  for (const Case& c : {Case{"More's statistics", "MoreButton", "SocialScreen", 1},
                        Case{"the store", "StoreButton", "StoreScreen", -1}}) {
    SCOPED_TRACE(c.what);
    TapMiddleOf(c.button);
    Frames::RunFor(1);
    ASSERT_NE(UIScreenManager::Instance()->GetActiveScreenInStack(c.screen), nullptr) << "it opens from the bar";
    if (c.tab >= 0) {
      TapMiddleOf(("Tab" + std::to_string(c.tab)).c_str());
      Frames::RunFor(0.5);
    }
    ScrollView* list = listOf(c.screen);
    ASSERT_NE(list, nullptr);
    const auto [dragged, wheeled] = scrolled(*list);
    EXPECT_GT(dragged, 100) << "a drag up shows what lies further down";
    EXPECT_GT(wheeled, 10) << "and so does the wheel";
    EXPECT_EQ(waiting->state, FTETutorial_3::TutState::OpenMenu) << "neither is the lesson's step";
    UIScreenManager::Instance()->BackToRoot();
    Frames::RunFor(1);
  }
  TapMiddleOf("HeroButton");
  ASSERT_TRUE(RunUntil([&] { return waiting->state == FTETutorial_3::TutState::BuyPoint; }, 300));
  Frames::RunFor(0.5);
  ScrollView* skills = listOf("PlayerEquipMenu");
  ASSERT_NE(skills, nullptr);
  EXPECT_GT(scrolled(*skills).first, 50) << "the skills' list scrolls under the lesson's finger";
  EXPECT_EQ(waiting->state, FTETutorial_3::TutState::BuyPoint) << "and the drag bought nothing";
}

// Equipping ends a step in the hero menu: the menu is the player's again. Left alone, it goes back to the wall after a
// moment, for the drill on the bar; a player who turns to the skills stays there, and the drill is pointed at once
// the menus are closed. The words that say so meanwhile find no free place beside the slot the drill went into, in the
// full page upright: they stand at the page's foot, in room its list gives up, and hide no heading, slot or card.
TEST_F(TutorialPlayTest, AfterEquippingTheDrillTheHeroMenuGoesBackToTheWallOnlyWhenLeftAlone) {
  FTETutorial_5& tutorial = EquipTheDrillThroughTheTutorial();
  Frames::Run(3);
  ASSERT_EQ(ToastTexts(), std::vector<std::string>{Terms::Get("TUTORIAL/FTE5_TO_THE_WALL")})
      << "the words say where the lesson goes next, before the menu closes";
  Canvases::UpdateLayout();
  const kit::Toast* note = Hud().Object().Root().GetComponentInChildren<kit::Toast>();
  ASSERT_NE(note, nullptr);
  const Rect words = kit::ScreenRectOf(RectOf(note->Object()));
  EXPECT_LE(words.y + words.height, HeroMenuList().y + 1) << "under the list";
  for (const HeroMenuPart& part : HeroMenuPartsInSight())
    EXPECT_TRUE(words.Intersection(part.shown).IsEmpty()) << "the words over " << part.name;
  Frames::RunFor(2.5);
  EXPECT_FALSE(UIScreenManager::Instance()->HasActiveNonRootScreen());
  EXPECT_EQ(tutorial.state, FTETutorial_5::TutState::ClickAbility);
  EXPECT_TRUE(tutorial.screenBlocker->ActiveSelf()) << "the tap on the bar's drill goes through the blocker";
}

TEST_F(TutorialPlayTest, AfterEquippingTheDrillATapInTheHeroMenuKeepsItAndTheBarsDrillWaitsForItToClose) {
  FTETutorial_5& tutorial = EquipTheDrillThroughTheTutorial();
  EXPECT_FALSE(tutorial.screenBlocker->ActiveSelf());
  Canvases::UpdateLayout();
  UITabbedWindow* window = TutorialOverlay::ActiveTabbedWindow();
  ASSERT_NE(window, nullptr);
  // The skills are shut this early: the tap is answered by why, in the menu the player is in. A finger, as the
  // window gives it.
  const auto corners = RectOf(window->Object().GetComponentInChildren<kit::TabStrip>()->Tab(1).Object()).WorldCorners();
  const Vec2 skills = CanvasFixture::Window((Vec2(corners[0]) + Vec2(corners[2])) * 0.5f);
  Input::PressFinger(0, skills);
  Input::NextFrame();
  Frames::Step();
  Input::ReleaseFinger(0, skills);
  Input::NextFrame();
  Frames::Step();
  Input::NextFrame();
  Frames::Run(3);
  const std::vector<std::string> told = ToastTexts(&window->Object().Root());
  EXPECT_TRUE(std::ranges::any_of(told, [](const std::string& text) {
    return text != Terms::Get("TUTORIAL/FTE5_TO_THE_WALL");
  })) << "the shut tab says why";
  Frames::RunFor(3);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreenName(), "PlayerEquipMenu");
  EXPECT_EQ(tutorial.state, FTETutorial_5::TutState::WaitForMenuClose);
  Back();
  ASSERT_TRUE(RunUntil([&] { return tutorial.state == FTETutorial_5::TutState::ClickAbility; }, 300));
  EXPECT_EQ(tutorial.fteFinger->Target(), &tutorial.drillButtonInScene->Object());
}

// Left alone after the drill is equipped, the lesson takes the player back to the wall by itself. A tap meant for
// the hero menu's close button, landing a moment after, finds the wall's "Block sync" tab there instead: it opens
// nothing. The panel opened later closes at the first tap on its tab while the lesson points at the drill or the store.
TEST_F(TutorialPlayTest, ATapMeantForTheMenuTheLessonClosedOpensNothingAndBlockSyncClosesAtOneTap) {
  FTETutorial_5& tutorial = EquipTheDrillThroughTheTutorial();
  UIBlockSyncTab& panel = *UIBlockSyncTab::Instance();
  SaveData::Instance().currentPicks = 400;
  panel.CheckFTE();
  ASSERT_TRUE(RunUntil([] { return !UIScreenManager::Instance()->HasActiveNonRootScreen(); }, 300));
  Frames::RunFor(0.2);
  Canvases::UpdateLayout();
  const auto corners = RectOf(*panel.FingerAnchor()).WorldCorners();
  const Vec2 pull = CanvasFixture::Window((Vec2(corners[0]) + Vec2(corners[2])) * 0.5f);
  Pointers::Process({1, PointerInput::Phase::Began, pull});
  Frames::RunFor(0.1);
  Pointers::Process({1, PointerInput::Phase::Ended, pull});
  Frames::Run(3);
  EXPECT_FALSE(panel.IsOpen()) << "the tap was meant for the menu";
  ASSERT_TRUE(RunUntil([&] { return tutorial.state == FTETutorial_5::TutState::ClickAbility; }, 300));
  // Settled, the tab answers as ever.
  Frames::RunFor(PressSettle::Seconds);
  for (const bool drillUsed : {false, true}) {
    SCOPED_TRACE(drillUsed);
    if (drillUsed) {
      TapMiddle(tutorial.drillButtonInScene->Object());
      ASSERT_TRUE(RunUntil([&] { return tutorial.state == FTETutorial_5::TutState::OpenStore; }, 1500));
    }
    TapMiddle(*panel.FingerAnchor());
    Frames::Run(3);
    ASSERT_TRUE(panel.IsOpen());
    TapMiddle(*panel.FingerAnchor());
    Frames::Run(3);
    EXPECT_FALSE(panel.IsOpen()) << "the first tap on its tab closes it";
  }
}

// One press lands on one control: a quick tap on the close button closes the menu, and one held while the lesson
// closes the menu by itself lets go over the tab and opens nothing there.
TEST_F(TutorialPlayTest, ATapOnTheHeroMenusCloseButtonClosesItAloneAndNotBlockSyncBeneath) {
  PressTheHeroMenusCloseButtonFor(0.1);
}

TEST_F(TutorialPlayTest, APressHeldWhileTheLessonClosesTheHeroMenuOpensNothingBeneath) {
  PressTheHeroMenusCloseButtonFor(2.5);
}

// At the hero menu's drill the lesson's words find no free place by the hand: the equipped slots stand over the
// drill's row and the collection's cards round it. Upright the page parts over the cards for them, beside the hand;
// sideways, where the short list has no room to give, they stand on the wall beside the menus' column. Either way
// they hide no heading, slot or card, nor does the hand.
// Sideways the short list still shows most of the slots the lesson is about with the drill the finger points at.
TEST_F(TutorialPlayTest, AtTheHeroMenusDrillTheLessonsWordsAndHandHideNoHeadingSlotOrCard) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  for (const Vec2& size : {Vec2(540, 960), Vec2(960, 540)}) {
    SCOPED_TRACE(size.x > size.y ? "sideways" : "upright");
    FTETutorial_5* begun = TheDrillLessonAtTheHeroMenusDrill(size);
    ASSERT_NE(begun, nullptr);
    FTETutorial_5& tutorial = *begun;
    Canvases::UpdateLayout();
    UIFTEFinger& finger = *tutorial.fteFinger;
    ASSERT_TRUE(tutorial.drillButton && finger.Saying->ActiveInHierarchy());
    // Whole within `outer`, give or take a pixel of rounding.
    const auto within = [](const Rect& inner, const Rect& outer) {
      return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.width <= outer.x + outer.width + 1 &&
             inner.y + inner.height <= outer.y + outer.height + 1;
    };
    const Rect words = kit::ScreenRectOf(RectOf(*finger.Saying));
    EXPECT_TRUE(within(words, {0, 0, size.x, size.y})) << "on screen";
    {
      const Rect shownHand = kit::ScreenRectOf(RectOf(finger.FingerImg->Object()));
      const float apart =
          std::max({words.x - (shownHand.x + shownHand.width), shownHand.x - (words.x + words.width),
                    words.y - (shownHand.y + shownHand.height), shownHand.y - (words.y + words.height)});
      EXPECT_LT(apart, shownHand.height) << "by the hand";
    }
    const Rect view = HeroMenuList();
    const std::vector<HeroMenuPart> kept = HeroMenuPartsInSight();
    EXPECT_GE(kept.size(), 2u) << "the equipped slots' and the collection's headings";
    for (const HeroMenuPart& part : kept) {
      // Sideways the slots stand in the list, folded into its top with their heading; the page is too short for
      // them, the collection's heading, the room where the whole hand and its words stand and the drill's row all
      // whole, and the slots, asked for only in the next step, may scroll up out of it. Upright they all show.
      if (part.inList && part.slot && size.y > size.x)
        EXPECT_FALSE(part.shown.Intersection(view).IsEmpty()) << part.name << " in sight";
    }
    const Rect drill = kit::ScreenRectOf(RectOf(tutorial.drillButton->Object()));
    EXPECT_TRUE(within(drill, view)) << "the drill in sight";
    // The hand points at the drill from beside it, on no slot or other card: sideways the slots stand too close over
    // the drill's row for the hand, and the list parts them.
    const Rect hand = kit::ScreenRectOf(RectOf(finger.FingerImg->Object()));
    for (const HeroMenuPart& part : kept) {
      EXPECT_TRUE(words.Intersection(part.shown).IsEmpty()) << "the words over " << part.name;
      if ((part.slot || part.inList) && part.name != tutorial.drillButton->Object().Name())
        EXPECT_TRUE(hand.Intersection(part.shown).IsEmpty()) << "the hand over " << part.name;
    }
    UIScreenManager::Instance()->BackToRoot();
    UITutorialManager::Instance()->DestroyTutorials();
    Frames::Run(30);
  }
}

// At the drill's popup the words about its Equip button stand by the hand on no box, text or button of the popup, and
// wholly inside it or wholly outside it, never across its edge: sideways the popup is crowded round Equip, and its
// figures (the cooldown and the duration, each a box of text) lie just over the hand.
TEST_F(TutorialPlayTest, AtTheDrillsPopupTheEquipWordsLieOverNothingThePopupShows) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  for (const Vec2& size : {Vec2(540, 960), Vec2(960, 540)}) {
    SCOPED_TRACE(size.x > size.y ? "sideways" : "upright");
    FTETutorial_5* begun = TheDrillLessonAtTheHeroMenusDrill(size);
    ASSERT_NE(begun, nullptr);
    FTETutorial_5& tutorial = *begun;
    Click();
    ASSERT_TRUE(RunUntil([&] { return tutorial.state == FTETutorial_5::TutState::EquipButton; }, 300));
    Frames::RunFor(1.5);
    Canvases::UpdateLayout();
    UIFTEFinger& finger = *tutorial.fteFinger;
    ASSERT_TRUE(finger.Saying->ActiveInHierarchy());
    GameObject& equip = *finger.Target();
    const Rect words = kit::ScreenRectOf(RectOf(*finger.Saying));
    const Rect hand = kit::ScreenRectOf(RectOf(finger.FingerImg->Object()));
    EXPECT_LT(std::max({words.x - (hand.x + hand.width), hand.x - (words.x + words.width),
                        words.y - (hand.y + hand.height), hand.y - (words.y + words.height)}),
              hand.height)
        << "by the hand";
    const Rect popup = PanelHolding(equip, {0, 0, size.x, size.y});
    ASSERT_FALSE(popup.IsEmpty());
    const Rect inPopup = words.Intersection(popup);
    EXPECT_TRUE(inPopup.IsEmpty() || inPopup == words) << "the words across the popup's edge";
    const UIScreen* screen = equip.GetComponentInParent<UIScreen>();
    ASSERT_NE(screen, nullptr);
    const GameObject& root = screen->Object();
    for (const Graphic* part : root.GetComponentsInChildren<Graphic>()) {
      if (!part->Object().ActiveInHierarchy() || part->GetColor().a < 0.05f) continue;
      const Rect at = kit::ScreenRectOf(RectOf(part->Object()));
      // The popup's own backdrop and frame hold everything; what stands on them is what the player reads.
      if (at.width * at.height >= popup.width * popup.height * 0.5f) continue;
      EXPECT_TRUE(words.Intersection(at).IsEmpty()) << "the words over " << part->Object().Name();
    }
    UIScreenManager::Instance()->BackToRoot();
    UITutorialManager::Instance()->DestroyTutorials();
    Frames::Run(30);
  }
}

// Sideways the hero page stays open beside the wall while the drill cools: the step's words and hand at Store, on the
// bar under the page, stand in room the page's list gives up at its foot, over none of its headings, slots or cards.
TEST_F(TutorialPlayTest, SidewaysWhileTheDrillCoolsTheWordsAndHandAtStoreHideNothingOfTheOpenHeroPage) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  const Vec2 size(960, 540);
  Canvases::SetScreenSize(size);
  Input::Resize(size);
  Input::NextFrame();
  Frames::Run(3);
  FTETutorial_5* begun = BeginTheDrillLesson();
  ASSERT_NE(begun, nullptr);
  FTETutorial_5& tutorial = *begun;
  using State = FTETutorial_5::TutState;
  // Equipped, sideways the page stays open and the lesson goes on to the bar's drill beside it.
  for (const State step :
       {State::OpenMenu, State::OpenAbilityInfo, State::EquipButton, State::ChooseSlot, State::ClickAbility}) {
    ASSERT_TRUE(RunUntil([&] { return tutorial.state == step; }, 600)) << EnumName(step);
    Click();
  }
  ASSERT_TRUE(RunUntil([&] { return tutorial.state == State::OpenStore; }, 6000));
  Frames::RunFor(1);
  Canvases::UpdateLayout();
  ASSERT_NE(UIScreenManager::Instance()->GetActiveScreenInStack("PlayerEquipMenu"), nullptr) << "the page open";
  UIFTEFinger& finger = *tutorial.fteFinger;
  ASSERT_TRUE(finger.Saying->ActiveInHierarchy());
  const Rect words = kit::ScreenRectOf(RectOf(*finger.Saying));
  const Rect hand = kit::ScreenRectOf(RectOf(finger.FingerImg->Object()));
  const std::vector<HeroMenuPart> parts = HeroMenuPartsInSight();
  EXPECT_GE(parts.size(), 2u) << "the equipped slots' and the collection's headings";
  for (const HeroMenuPart& part : parts) {
    EXPECT_TRUE(words.Intersection(part.shown).IsEmpty()) << "the words over " << part.name;
    EXPECT_TRUE(hand.Intersection(part.shown).IsEmpty()) << "the hand over " << part.name;
  }
  UIScreenManager::Instance()->BackToRoot();
  UITutorialManager::Instance()->DestroyTutorials();
  Frames::Run(30);
}

TEST_F(TutorialPlayTest, TheBiomeTutorialCongratulatesADesertPlayerAtOnceAndGivesTheChestEvenWhenBackCloses) {
  SaveData::Instance().biomeSaveDatas["desert"].unlocked = true;
  ASSERT_TRUE(FTETutorial_8::CreateTutorial(true));
  Frames::Run(5);
  ASSERT_TRUE(UIScreenManager::Instance()->ScreenExistsInStack(FTETutorial_11::ChestPopup));
  const int32_t chestsOpened = RecordsController::GetIntRecord(Record::ChestsOpened);
  Back();
  Frames::Run(30);
  EXPECT_TRUE(Done("fte8_explorebiomes"));
  EXPECT_EQ(Overlay<FTETutorial_8>(), nullptr);
  EXPECT_TRUE(ChestController::Instance()->IsChestInProgress() ||
              RecordsController::GetIntRecord(Record::ChestsOpened) > chestsOpened);
}

TEST_F(TutorialPlayTest, TheBiomeTutorialShowsTheMapThenLeavesItUntilTheNextBiomeIsPaidFor) {
  ASSERT_TRUE(FTETutorial_8::CreateTutorial(true));
  Frames::Run(5);
  FTETutorial_8& tutorial = *Overlay<FTETutorial_8>();
  ASSERT_TRUE(tutorial.finger->Object().ActiveSelf());
  EXPECT_EQ(tutorial.finger->Target()->Name(), "MapButton");
  Frames::RunFor(FTETutorial_8::ShowTheWaySeconds + 1);
  EXPECT_FALSE(tutorial.finger->Object().ActiveSelf()) << "no finger over the bar through the long dig";
  Frames::RunFor(60);
  EXPECT_FALSE(tutorial.finger->Object().ActiveSelf()) << "nor later";
  // The map is left on another page through the dig; the finger still leads to the biomes.
  UIScreenManager& screens = *UIScreenManager::Instance();
  screens.Show("BiomeScreen");
  Frames::Run(2);
  ASSERT_NE(screens.GetActiveScreen<UITabbedWindow>(), nullptr);
  screens.GetActiveScreen<UITabbedWindow>()->ShowTabIndex(2);
  Frames::Run(5);
  screens.BackToRoot();
  Frames::Run(5);

  const BiomeData& desert = *BiomeManagerData::Instance()->desertBiome.Get();
  GameData::AddBlockToInventory(*desert.biomeUnlockCostConfig.blockData.Get(), desert.biomeUnlockCostConfig.cost);
  Frames::Run(5);
  ASSERT_TRUE(tutorial.finger->Object().ActiveSelf()) << "back once the desert can be bought";
  EXPECT_EQ(tutorial.finger->Target()->Name(), "MapButton");
  screens.Show("BiomeScreen");
  Frames::Run(5);
  ASSERT_NE(screens.GetActiveScreen<UITabbedWindow>(), nullptr);
  EXPECT_EQ(screens.GetActiveScreen<UITabbedWindow>()->LastIndex(), 0) << "opened on the biomes";
  EXPECT_FALSE(tutorial.finger->Object().ActiveSelf()) << "the map is open";
  screens.GetActiveScreen<UITabbedWindow>()->ShowTabIndex(1);
  Frames::Run(5);
  EXPECT_EQ(screens.GetActiveScreen<UITabbedWindow>()->LastIndex(), 1) << "the player may turn it after";
  UIScreenManager::Instance()->BackToRoot();
  Frames::Run(5);
  EXPECT_TRUE(tutorial.finger->Object().ActiveSelf()) << "closed with the desert still to buy";
}

TEST_F(TutorialPlayTest, TheFurnacePointerCompletesAtOnceForACrafterAndTheChestHuntFollows) {
  RecordsController::IncrementRecord(Record::FurnaceCrafts);
  ASSERT_TRUE(FTETutorial_12::CreateTutorial(true));
  Frames::Run(3);
  EXPECT_TRUE(Done("fte12_furancepointer"));
  Frames::RunFor(4.5);
  EXPECT_EQ(Overlay<FTETutorial_4>(), nullptr);
  EXPECT_TRUE(RunUntil([] { return Overlay<FTETutorial_4>() != nullptr; }, 60));
}

TEST_F(TutorialPlayTest, TheBagStepPointsAtTheDirtInTheBlocksTabAndTheShakeStepHidesTheFinger) {
  FTETutorial_1& first = *Overlay<FTETutorial_1>();
  for (int tap = 0; tap < 400 && UIScreenManager::Instance()->GetActiveScreenName() != "InventoryMenu"; ++tap) {
    Click();
    Frames::Run(10);
  }
  ASSERT_EQ(UIScreenManager::Instance()->GetActiveScreenName(), "InventoryMenu");
  Frames::Run(10);
  ASSERT_NE(first.TapFingerAni->Target(), nullptr);
  EXPECT_EQ(first.TapFingerAni->Target()->Name(), "Block-dirt");

  // The tap it asks for says the block's name, and the bag stays open while the name shows.
  GameObject& cell = *first.TapFingerAni->Target();
  ASSERT_TRUE(RunUntil([&first] { return first.state == 3; }));
  Click();
  Frames::Run(10);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreenName(), "InventoryMenu");
  bool named = false;
  for (const kit::Toast* toast : cell.Root().GetComponentsInChildren<kit::Toast>()) {
    const Label* words = toast->Object().GetComponentInChildren<Label>();
    named = named || (words && words->Term() == "INVENTORY/BlockHeld");
  }
  EXPECT_TRUE(named) << "the block says what it is";

  // Left to read in, the bag stays open: no timer takes it away under a tap meant for it. The finger shows its
  // close button, and only that closes it.
  Frames::RunFor(5);
  UIScreen* bag = UIScreenManager::Instance()->GetActiveScreenInStack("InventoryMenu");
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(first.state, -1);
  EXPECT_EQ(first.TapFingerAni->Target(), &bag->Object().GetComponent<kit::Framed>()->CloseButton().Object());
  {
    // Its words stand by the hand, over the page's empty room under the tabs, not at the page's foot.
    const UIFTEFinger& finger = *first.TapFingerAni;
    ASSERT_TRUE(finger.Saying && finger.Saying->ActiveInHierarchy());
    const Rect words = kit::ScreenRectOf(RectOf(*finger.Saying));
    const Rect hand = kit::ScreenRectOf(RectOf(finger.FingerImg->Object()));
    const Rect close = kit::ScreenRectOf(RectOf(*finger.Target()));
    const float apart = std::max({words.x - (hand.x + hand.width), hand.x - (words.x + words.width),
                                  words.y - (hand.y + hand.height), hand.y - (words.y + words.height)});
    EXPECT_LT(apart, Canvases::ScreenSize().y / 3) << "the words stand far from the hand";
    EXPECT_TRUE(words.Intersection(close).IsEmpty()) << "the words stand on the close button";
  }
  // A tap on a block meanwhile says its name again and leaves the bag open; the words keep off that note.
  for (const kit::Toast* toast : cell.Root().GetComponentsInChildren<kit::Toast>()) Destroy(toast->Object());
  Frames::Run(2);
  TapMiddle(cell);
  Frames::Run(10);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreenName(), "InventoryMenu") << "a block's tap closed the bag";
  EXPECT_EQ(first.state, -1);
  EXPECT_EQ(ToastTexts(&cell.Root()).size(), 1u) << "the block says its name";
  Frames::RunFor(0.5);
  for (const kit::Toast* toast : cell.Root().GetComponentsInChildren<kit::Toast>()) {
    const Rect note = kit::ScreenRectOf(RectOf(toast->Object()));
    const Rect words = kit::ScreenRectOf(RectOf(*first.TapFingerAni->Saying));
    EXPECT_TRUE(words.Intersection(note).IsEmpty()) << "the words lie on the block's name";
  }
  // The close button's tap closes the bag for the shake, where the finger has nothing left to point at and leaves the
  // message clear.
  TapMiddle(bag->Object().GetComponent<kit::Framed>()->CloseButton().Object());
  Frames::Run(10);
  ASSERT_EQ(first.state, 4) << "the shake step";
  EXPECT_FALSE(UIScreenManager::Instance()->HasActiveNonRootScreen());
  EXPECT_GT(first.DeviceSwingText->Alpha(), 0) << "its message fades in";
  EXPECT_FALSE(first.TapFingerAni->Object().ActiveSelf());
}

// The bag closed by the player after the dirt said its name lets the lesson go on to the shake.
TEST_F(TutorialPlayTest, TheBagClosedByTheBackKeyAfterTheDirtsNameLeadsOnToTheShake) {
  FTETutorial_1& first = *Overlay<FTETutorial_1>();
  for (int tap = 0; tap < 400 && first.state != 3; ++tap) {
    Click();
    Frames::Run(10);
  }
  ASSERT_EQ(first.state, 3);
  Click();
  Frames::RunFor(3);
  ASSERT_EQ(UIScreenManager::Instance()->GetActiveScreenName(), "InventoryMenu");
  Back();
  Frames::Run(10);
  EXPECT_EQ(first.state, 4) << "the shake step";
}

TEST_F(TutorialPlayTest, ThePickStoreTutorialFillsTheSyncBarThenLeadsThroughThePanel) {
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire", "fte5_ability", "fte10_boss"};
  SaveData::Instance().currentPicks = 0;
  ASSERT_TRUE(FTETutorial_6::CreateTutorial(true));
  Frames::Run(3);
  FTETutorial_6& tutorial = *Overlay<FTETutorial_6>();
  UIBlockSyncTab& panel = *UIBlockSyncTab::Instance();
  GameObject& bar = *GameObject::FindAnywhere("BlockSyncTutorialBar");
  EXPECT_TRUE(bar.ActiveSelf());
  EXPECT_FALSE(panel.FingerAnchor()->ActiveSelf()) << "the bar stands in for the pull tab";
  panel.OnMoveButton();
  EXPECT_FALSE(panel.IsOpen()) << "too few picks to open the store";
  const kit::Toast* why = panel.Object().Root().GetComponentInChildren<kit::Toast>();
  ASSERT_NE(why, nullptr) << "the tap on the shut tab says what opens it";
  EXPECT_EQ(
      why->Object().GetComponentInChildren<Label>()->Text(),
      Terms::Get("BLOCK_SYNC/OpensAt", {{"NUM", GUIUtil::Amount(GameBalance::gameBalance().tutPickCountOpenStore)}}));
  Frames::RunFor(20);
  EXPECT_EQ(tutorial.Text->Alpha(), 1.0f) << "what block sync is stays in words while the picks pile up";

  SaveData::Instance().currentPicks = GameBalance::gameBalance().tutPickCountOpenStore;
  Frames::Run(3);
  EXPECT_EQ(tutorial.state, FTETutorial_6::TutState::PickStoreUnlocked);
  Frames::RunFor(10);
  EXPECT_EQ(tutorial.Text->Alpha(), 0.0f);
  EXPECT_EQ(tutorial.OpenText->Alpha(), 1.0f) << "until the store is opened";
  EXPECT_FALSE(bar.ActiveSelf());
  EXPECT_EQ(tutorial.finger->Target(), panel.FingerAnchor());
  panel.OnMoveButton();
  ASSERT_TRUE(panel.IsOpen());
  EXPECT_EQ(tutorial.state, FTETutorial_6::TutState::PickStoreOpened);
  Frames::RunFor(0.6);
  EXPECT_EQ(tutorial.finger->Target(), panel.FingerAnchorBlockRow());
  EXPECT_EQ(tutorial.OpenText->Alpha(), 0.0f) << "opened: the finger leads inside";
  ASSERT_FALSE(panel.Buttons().empty());
  EXPECT_EQ(panel.FingerAnchorBlockRow(), &panel.Buttons().front()->Object()) << "a block, not the gap between two";
  panel.Buttons().front()->OnClick();
  EXPECT_EQ(tutorial.finger->Target(), panel.FingerAnchorBuyButton());

  // Each step's finger goes once its step is done, and words the player has acted on do not come back.
  SaveData::Instance().currentPicks = 1e9;
  panel.OnBuyButton();
  Frames::RunFor(1);
  EXPECT_FALSE(tutorial.finger->Object().ActiveSelf()) << "bought: the buy button needs no more pointing";
  panel.Buttons().front()->OnClick();
  EXPECT_FALSE(tutorial.finger->Object().ActiveSelf()) << "nor after another block is chosen";
  panel.OnMoveButton();
  Frames::RunFor(20);
  EXPECT_EQ(tutorial.finger->Target(), panel.FingerAnchor()) << "closed: back to the pull tab";
  EXPECT_EQ(tutorial.OpenText->Alpha(), 0.0f) << "the player has opened the store once";
  EXPECT_EQ(tutorial.finger->SayingText->Text().find("meter"), std::string::npos)
      << "what the store and its meter are was said once: the finger only says what to tap";
  panel.OnMoveButton();
  Frames::RunFor(1);
  EXPECT_FALSE(tutorial.finger->Object().ActiveSelf()) << "opened again short of a chest: nothing to point at";
  panel.OnMaxButton();
  panel.OnBuyButton();
  Frames::RunFor(1);
  ASSERT_TRUE(panel.FingerAnchorButton()->ActiveSelf()) << "the meter is full";
  EXPECT_EQ(tutorial.finger->Target(), panel.FingerAnchorButton()) << "on to the claim";

  // The panel is crowded round the claim, and the hand may lie on a refill or the buy button: a tap on the hand
  // claims, as the hand asks, and spends nothing on what lies under it.
  Frames::RunFor(1);
  Canvases::UpdateLayout();
  const int64_t blocksBefore = SaveData::Instance().pickSyncSaveData->pickSyncPicks;
  const double picksBefore = GameData::Instance()->currentPicks();
  TapMiddle(tutorial.finger->FingerImg->Object());
  Frames::Run(10);
  EXPECT_TRUE(Done("fte6_pickstore")) << "the claimed chest opened";
  EXPECT_LT(SaveData::Instance().pickSyncSaveData->pickSyncPicks, blocksBefore);
  EXPECT_EQ(GameData::Instance()->currentPicks(), picksBefore);
}

// Inside block sync's crowded panel no place by the hand is clear for the lesson's words: every side of a block or
// of the buy button is another control or a line of the panel. The panel makes room for them under the line the
// finger first points at, so that they stand by the hand, over nothing of the panel, upright and sideways. The room
// stays while the panel is open: from one step to the next and after the last, the panel's lines stay where they
// stood, and only the hand and its words move.
TEST_F(TutorialPlayTest, BlockSyncsLessonWordsStandByTheHandInRoomThePanelMakesForThem) {
  // The panel is built anew with the game's own texts, as a player sees it.
  Terms::LoadFolder(Paths::Asset("data/text"));
  for (const Vec2& size : {Vec2(540, 960), Vec2(960, 540)}) {
    SCOPED_TRACE(size.x > size.y ? "sideways" : "upright");
    Canvases::SetScreenSize(size);
    Input::Resize(size);
    Input::NextFrame();
    SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire", "fte5_ability", "fte10_boss"};
    SaveData::Instance().currentPicks = GameBalance::gameBalance().tutPickCountOpenStore;
    SaveData::Instance().pickSyncSaveData->pickSyncPicks = 0;
    SaveData::Instance().pickSyncSaveData->pickSinkBlocksLeft = GameBalance::gameBalance().pickSinkBlocksLeft;
    // The drill in its slot, as the lesson before left it: upright the slots stand just under the panel.
    Ability* drill =
        AbilityController::Instance()->GetAbilityForEntity(AbilityManagerData::Instance()->drillAbility.Get());
    ASSERT_NE(drill, nullptr);
    drill->SetRawLevel(1);
    AbilityController::Instance()->EquipAbility(drill, nullptr, "abilityslot1");
    GameLogic::Instance()->Save(false);
    SceneController::Instance->ReloadWithLoadingScene();
    ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }));
    ASSERT_TRUE(RunUntil([] { return SceneController::IsMainScene() && Overlay<FTETutorial_6>(); }));
    FTETutorial_6& tutorial = *Overlay<FTETutorial_6>();
    ASSERT_TRUE(RunUntil([&] { return tutorial.state == FTETutorial_6::TutState::PickStoreUnlocked; }, 300));
    UIBlockSyncTab& sync = *UIBlockSyncTab::Instance();
    GameObject& panel = *TutorialOverlay::FindUnder(sync.Object(), "BlockSyncPanel");
    {
      // The hand slides in to the tab beside the power meter, whose line it leaves readable all the way.
      Label& power = *PickaxePowerGUI::Instance()->cooldownText;
      // Where its letters are, across its box.
      const Rect box = kit::ScreenRectOf(power.Rect());
      ASSERT_FALSE(power.Laid().lines.empty());
      const TextLine& laid = power.Laid().lines.front();
      const float scale = box.width / power.Rect().LocalRect().width;
      const Rect line{box.x + laid.left * scale, box.y, laid.width * scale, box.height};
      for (int frame = 0; frame < 40; ++frame) {
        Frames::Run(1);
        const Rect hand = kit::ScreenRectOf(RectOf(tutorial.finger->FingerImg->Object()));
        if (tutorial.finger->FingerImg->GetColor().a * tutorial.finger->rootCG->Alpha() < 0.05f) continue;
        // Pointing at the tab's middle, level with the line, the hand's cuff may graze the line's end as it draws back,
        // but it never covers a word of it.
        EXPECT_LT(hand.Intersection(line).width, hand.width / 3) << "frame " << frame;
      }
    }
    sync.OnMoveButton();
    UIFTEFinger& finger = *tutorial.finger;
    // Where the panel's lines stand while the lesson steps on: its card, the rate buttons, the buy button, the pull.
    GameObject& card = *sync.Card();
    GameObject& rate = *TutorialOverlay::FindUnder(sync.Object(), "BlockSyncRate-x1");
    const auto lines = [&] {
      Canvases::UpdateLayout();
      std::vector<float> at;
      for (GameObject* line : {&card, &rate, sync.FingerAnchorBuyButton(), sync.FingerAnchor()}) {
        const Rect shown = kit::ScreenRectOf(RectOf(*line));
        at.insert(at.end(), {shown.y, shown.height});
      }
      return at;
    };
    std::vector<float> stood;
    Rect firstWords;
    for (const bool buying : {false, true}) {
      SCOPED_TRACE(buying ? "buy" : "pick");
      if (buying) sync.Buttons()[1]->OnClick();
      Frames::RunFor(1);
      const std::vector<float> now = lines();
      if (buying) {
        for (size_t at = 0; at < now.size(); ++at) EXPECT_NEAR(now[at], stood[at], 1) << "line " << at / 2;
      }
      stood = now;
      ASSERT_EQ(finger.Target(), buying ? sync.FingerAnchorBuyButton() : sync.FingerAnchorBlockRow());
      ASSERT_TRUE(finger.Saying->ActiveInHierarchy());
      // The panel opens with its first block chosen: the words name it as the one to tap rather than ask for a choice.
      if (!buying) {
        ASSERT_NE(sync.ChosenBlock(), nullptr);
        EXPECT_EQ(finger.SayingText->Text(),
                  Terms::Get("TUTORIAL/FTE6_BLOCK_CHOSEN", {{"NAME", sync.ChosenBlock()->NameLocalized()}}));
      }
      const Rect words = kit::ScreenRectOf(RectOf(*finger.Saying));
      const Rect hand = kit::ScreenRectOf(RectOf(finger.FingerImg->Object()));
      EXPECT_EQ(words.Intersection(kit::ScreenRectOf(RectOf(card))), words) << "in the panel";
      if (!buying) {
        // How far apart the two boxes stand, across or up, whichever is more.
        const float apart = std::max({words.x - (hand.x + hand.width), hand.x - (words.x + words.width),
                                      words.y - (hand.y + hand.height), hand.y - (words.y + words.height)});
        EXPECT_LT(apart, hand.width) << "by the hand";
        firstWords = words;
      } else {
        // The next step's words stand in the room the first made, on the same line.
        EXPECT_NEAR(words.Center().y, firstWords.Center().y, Theme::Gap) << "the words kept their line";
        EXPECT_TRUE(hand.Intersection(words).IsEmpty());
        // The button spans the panel: the hand points at what it says, not at an end of its face.
        float from = size.x, to = 0;
        for (Label* line : sync.FingerAnchorBuyButton()->GetComponentsInChildren<Label>()) {
          if (line->Laid().lines.empty()) continue;
          const Rect box = kit::ScreenRectOf(line->Rect());
          const float scale = box.width / line->Rect().LocalRect().width;
          const TextLine& laid = line->Laid().lines.front();
          from = std::min(from, box.x + laid.left * scale);
          to = std::max(to, box.x + (laid.left + laid.width) * scale);
        }
        EXPECT_LT(std::max(from - (hand.x + hand.width), hand.x - to), hand.width * 0.5f) << "by the buy's words";
      }
      for (const Selectable* control : panel.GetComponentsInChildren<Selectable>()) {
        EXPECT_TRUE(words.Intersection(kit::ScreenRectOf(RectOf(control->Object()))).IsEmpty())
            << "the words over " << control->Object().Name();
      }
      for (const Label* line : panel.GetComponentsInChildren<Label>()) {
        if (line->Text().empty() || line->Object().GetComponentInParent<Selectable>()) continue;
        EXPECT_TRUE(words.Intersection(kit::ScreenRectOf(line->Rect())).IsEmpty()) << "the words over " << line->Text();
      }
    }
    SaveData::Instance().currentPicks = 1e9;
    sync.OnBuyButton();
    Frames::RunFor(1);
    ASSERT_FALSE(finger.Object().ActiveSelf());
    const std::vector<float> bought = lines();
    for (size_t at = 0; at < bought.size(); ++at) EXPECT_NEAR(bought[at], stood[at], 1) << "bought: line " << at / 2;
    // Bought on to a full meter with the panel open, the lesson points at the claim, far from the room the first
    // step made: that room goes rather than stand empty while the panel grows by the meter's note (upright, down
    // over the ability slots under it).
    Frames::RunFor(1);
    for (int more = 0; more < 100 && !sync.FingerAnchorButton()->ActiveSelf(); ++more) {
      sync.OnBuyButton();
      Frames::Run(2);
    }
    Frames::RunFor(1);
    ASSERT_EQ(finger.Target(), sync.FingerAnchorButton());
    Canvases::UpdateLayout();
    const Rect buy = kit::ScreenRectOf(RectOf(*sync.FingerAnchorBuyButton()));
    for (const kit::RoomUnderList* room : card.GetComponentsInChildren<kit::RoomUnderList>()) {
      const Rect at = kit::ScreenRectOf(RectOf(room->Object()));
      EXPECT_LE(at.y + at.height, buy.y + 1) << "no room left standing over the buy button";
    }
    // Closed and opened again, the panel is as it was built, without the room.
    sync.OnMoveButton();
    Frames::RunFor(0.1);
    sync.OnMoveButton();
    Frames::RunFor(0.1);
    EXPECT_TRUE(card.GetComponentsInChildren<kit::RoomUnderList>().empty()) << "opened again: the room went";
    // The meter filled, the panel opened again points at its claim button. The panel's note under it says the meter
    // is full where it stands in sight, and the lesson's words only where it does not (sideways they take its room,
    // and it gives way): never the same words twice. The hand hides neither the button's chest nor its caption.
    GameObject& claim = *sync.FingerAnchorButton();
    GameObject& note = *TutorialOverlay::FindUnder(sync.Object(), "BlockSyncMeterNote");
    for (int bought = 0; bought < 100 && !claim.ActiveSelf(); ++bought) {
      sync.OnBuyButton();
      Frames::Run(2);
    }
    ASSERT_TRUE(claim.ActiveSelf());
    sync.OnMoveButton();
    Frames::RunFor(1);
    EXPECT_TRUE(note.ActiveSelf()) << "closed, the panel has its note";
    sync.OnMoveButton();
    Frames::RunFor(1);
    Canvases::UpdateLayout();
    ASSERT_EQ(finger.Target(), &claim);
    // A block bought past the full meter leaves the finger at the claim, which still waits.
    sync.OnBuyButton();
    Frames::RunFor(0.5);
    EXPECT_EQ(finger.Target(), &claim);
    EXPECT_TRUE(finger.Object().ActiveSelf()) << "a block bought took the finger away from the claim";
    Canvases::UpdateLayout();
    // Once: by the note, where it stands whole in sight, or else by the lesson's words.
    const Rect noteAt = kit::ScreenRectOf(RectOf(note));
    const bool noteSays =
        note.ActiveInHierarchy() && noteAt.Intersection({0, 0, size.x, size.y}).height >= noteAt.height - 1;
    const bool wordsSay = finger.Saying->ActiveInHierarchy() && finger.SayingText->Term() == "TUTORIAL/FTE6_CLAIM";
    EXPECT_NE(noteSays, wordsSay) << "the full meter is said once";
    const Rect hand = kit::ScreenRectOf(RectOf(finger.FingerImg->Object()));
    const bool speaks = finger.Saying->ActiveInHierarchy();
    const Rect words = speaks ? kit::ScreenRectOf(RectOf(*finger.Saying)) : Rect{};
    const Rect shown = kit::ScreenRectOf(RectOf(panel));
    EXPECT_EQ(shown.Intersection({0, 0, size.x, size.y}), shown) << "the panel on the screen";
    if (speaks) {
      EXPECT_EQ(words.Intersection(shown), words) << "the words in the panel";
      EXPECT_LT(std::max({hand.x - (words.x + words.width), words.x - (hand.x + hand.width),
                          hand.y - (words.y + words.height), words.y - (hand.y + hand.height)}),
                hand.width)
          << "by the hand";
      if (note.ActiveInHierarchy()) EXPECT_TRUE(words.Intersection(noteAt).IsEmpty()) << "the words over the note";
    }
    if (note.ActiveInHierarchy()) EXPECT_TRUE(hand.Intersection(noteAt).IsEmpty()) << "the hand over the note";
    for (const Graphic* part : claim.GetComponentsInChildren<Graphic>()) {
      if (&part->Object() == &claim) continue;
      EXPECT_TRUE(hand.Intersection(kit::ScreenRectOf(RectOf(part->Object()))).IsEmpty())
          << "the hand over the claim's " << part->Object().Name();
    }
    for (const Selectable* control : panel.GetComponentsInChildren<Selectable>()) {
      const Rect at = kit::ScreenRectOf(RectOf(control->Object()));
      if (speaks) EXPECT_TRUE(words.Intersection(at).IsEmpty()) << "the words over " << control->Object().Name();
      if (&control->Object() != &claim)
        EXPECT_TRUE(hand.Intersection(at).IsEmpty()) << "the hand over " << control->Object().Name();
    }
    // Closed, the panel has its note back.
    sync.OnMoveButton();
    Frames::RunFor(1);
    EXPECT_TRUE(note.ActiveSelf()) << "the note back once the lesson's words went";
  }
}

// Only a lesson's completion is saved, but the blocks bought in a pick-store lesson begun before a relaunch stay on
// the chest meter: the lesson goes on from the pull tab, without its first words about what block sync is. With the
// meter full, what waits inside is its claim, and the finger on the tab says so rather than ask for more blocks.
TEST_F(TutorialPlayTest, APickStoreLessonBegunBeforeARelaunchGoesOnWithoutItsOpeningWords) {
  struct Case {
    const char* name;
    bool full;
    const char* words;
  };
  for (const Case& c : {Case{"some bought", false, "TUTORIAL/FTE6_TAP_SYNC"},
                        Case{"meter full", true, "TUTORIAL/FTE6_TAP_SYNC_CLAIM"}}) {
    SCOPED_TRACE(c.name);
    SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire", "fte5_ability", "fte10_boss"};
    const int32_t bought = c.full ? GameBalance::gameBalance().tutBlocksRequiredForChest : 2;
    SaveData::Instance().pickSyncSaveData->pickSyncPicks = bought;
    SaveData::Instance().pickSyncSaveData->pickSinkBlocksLeft = GameBalance::gameBalance().pickSinkBlocksLeft - bought;
    SaveData::Instance().currentPicks = GameBalance::gameBalance().tutPickCountOpenStore;
    GameLogic::Instance()->Save(false);
    SceneController::Instance->ReloadWithLoadingScene();
    ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }));
    ASSERT_TRUE(RunUntil([] { return SceneController::IsMainScene() && Overlay<FTETutorial_6>(); }));
    FTETutorial_6& tutorial = *Overlay<FTETutorial_6>();
    ASSERT_TRUE(RunUntil([&] { return tutorial.state == FTETutorial_6::TutState::PickStoreUnlocked; }, 300));
    Frames::RunFor(2);
    EXPECT_EQ(tutorial.Text->Alpha(), 0.0f);
    EXPECT_EQ(tutorial.OpenText->Alpha(), 0.0f);
    UIBlockSyncTab& panel = *UIBlockSyncTab::Instance();
    UIFTEFinger& finger = *tutorial.finger;
    EXPECT_EQ(finger.Target(), panel.FingerAnchor()) << "on to the pull tab at once";
    ASSERT_TRUE(finger.Saying->ActiveInHierarchy());
    EXPECT_EQ(finger.SayingText->Text(), Terms::Get(c.words));
    panel.OnMoveButton();
    Frames::RunFor(1);
    if (c.full) {
      EXPECT_EQ(finger.Target(), panel.FingerAnchorButton()) << "inside, on to the claim";
      // Closed again with the chest unclaimed, the tab's words still lead back to the claim.
      panel.OnMoveButton();
      Frames::RunFor(1);
      EXPECT_EQ(finger.Target(), panel.FingerAnchor());
      ASSERT_TRUE(finger.Saying->ActiveInHierarchy());
      EXPECT_EQ(finger.SayingText->Text(), Terms::Get(c.words));
    } else {
      EXPECT_FALSE(finger.Object().ActiveSelf()) << "blocks were bought here before: nothing to point at";
    }
  }
}

// Block sync is the player's through its lesson: a tap on a rate or a second tap on the tab does its work there, and
// while the step still waits for its block the finger says so, its words popping as for any tap beside the hand.
TEST_F(TutorialPlayTest, ATapOnBlockSyncBesideItsLessonsStepWorksAndTheFingerSaysWhatItStillWaitsFor) {
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire", "fte5_ability", "fte10_boss"};
  SaveData::Instance().currentPicks = 5000;
  ASSERT_TRUE(FTETutorial_6::CreateTutorial(true));
  Frames::RunFor(3);
  FTETutorial_6& tutorial = *Overlay<FTETutorial_6>();
  UIBlockSyncTab& panel = *UIBlockSyncTab::Instance();
  Canvases::UpdateLayout();
  TapMiddleOf("BlockSyncPull");
  Frames::RunFor(1);
  Canvases::UpdateLayout();
  ASSERT_EQ(tutorial.finger->Target(), panel.FingerAnchorBlockRow());
  const Transform& words = tutorial.finger->Saying->GetTransform();
  ASSERT_EQ(words.LocalScale().x, 1.0f);
  TapMiddleOf("BlockSyncRate-x5");
  EXPECT_EQ(PickSyncController::Instance()->s_spendRate, PickSpendRate::Five) << "the rate answered";
  EXPECT_GT(words.LocalScale().x, 1.0f) << "and the words that say what the step waits for popped";
  Frames::RunFor(1);
  EXPECT_EQ(tutorial.finger->Target(), panel.FingerAnchorBlockRow());
  // Closing the panel is no tap beside the step: the lesson follows it back to the tab.
  TapMiddleOf("BlockSyncPull");
  Frames::RunFor(1);
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_TRUE(World::Get().FindAll<kit::Toast>().empty()) << "nothing to say about a tab the lesson follows";
}

// A player who bought from block sync and claimed its chest before the lesson came has nothing left to learn there:
// the lesson completes at once. Blocks bought with the chest still to claim leave it to lead on from the panel.
TEST_F(TutorialPlayTest, APickStoreLessonIsSkippedByAPlayerWhoClaimedItsChestAlready) {
  struct Case {
    double bought, onTheMeter;
    bool skipped;
  };
  for (const Case c : {Case{25, 0, true}, {14, 4, true}, {4, 4, false}, {25, 10, false}, {0, 0, false}}) {
    SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire", "fte5_ability", "fte10_boss"};
    PickSyncSaveData& store = *SaveData::Instance().pickSyncSaveData;
    store.pickSinkBlocksLeft = GameBalance::gameBalance().pickSinkBlocksLeft - c.bought;
    store.pickSyncPicks = c.onTheMeter;
    ASSERT_TRUE(FTETutorial_6::CreateTutorial(true));
    Frames::Run(5);
    EXPECT_EQ(Done("fte6_pickstore"), c.skipped) << c.bought << " bought, " << c.onTheMeter << " on the meter";
  }
}

TEST_F(TutorialPlayTest, TheChestHuntSetsAShortGoalAheadOfTheWallsBroken) {
  struct Case {
    int32_t broken, goal;
  };
  for (const Case& each : {Case{10, 30}, Case{40, 45}}) {
    SCOPED_TRACE(each.broken);
    SaveData::Instance().prestigeLevel = 1;
    ChestDiscoverController::SetWallBrokenProgress(each.broken);
    ASSERT_TRUE(FTETutorial_4::CreateTutorial(true));
    Frames::Run(6);
    EXPECT_EQ(ChestDiscoverController::Instance()->wallBrokenRequired(), each.goal);
  }
}

TEST_F(TutorialPlayTest, AChestFoundWhileAMenuIsOpenLeavesTheMenuTappableAndPointsAtTheChestsOnceItCloses) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  SaveData::Instance().prestigeLevel = 1;
  ASSERT_TRUE(FTETutorial_4::CreateTutorial(true));
  Frames::Run(6);
  FTETutorial_4& hunt = *Overlay<FTETutorial_4>();
  UIScreenManager& screens = *UIScreenManager::Instance();
  screens.Show("InventoryMenu");
  Frames::Run(10);
  ASSERT_TRUE(ChestController::Instance()->TryAddChest(ChestManagerData::Instance()->tutorialChestEntity.Get()));
  Frames::RunFor(2.5);
  ASSERT_EQ(hunt.state, FTETutorial_4::TutState::OpenMenu);
  EXPECT_EQ(hunt.rootCG->Alpha(), 0.0f) << "the finger hides behind the menu";
  EXPECT_FALSE(hunt.screenBlocker->ActiveInHierarchy()) << "and so does its click area";

  // Back on the wall the finger says why it points at the chests.
  Back();
  EXPECT_FALSE(screens.HasActiveNonRootScreen());
  EXPECT_TRUE(hunt.screenBlocker->ActiveInHierarchy()) << "the click area comes back with the finger";
  EXPECT_EQ(hunt.finger->SayingText->Term(), "TUTORIAL/FTE4_OPEN_CHESTS");

  // The tap opens the chests, and the finger names the chest by its whole name.
  Click();
  Frames::RunFor(1.5);
  EXPECT_EQ(screens.GetActiveScreenName(), "ChestScreen");
  EXPECT_EQ(hunt.state, FTETutorial_4::TutState::OpenChestInfo);
  EXPECT_EQ(hunt.finger->SayingText->Text(), "Tap your Milestone Chest to start unlocking it");
}

TEST_F(TutorialPlayTest, OnlyTheFirstPrestigeShowsThePickaxeUpgrade) {
  UITutorialManager::Instance()->DestroyTutorials();
  Frames::Run(2);
  SaveData::Instance().prestigeLevel = 2;
  GameData::Instance()->ExecutePrestigeDataReset();
  Frames::Run(2);
  EXPECT_EQ(Overlay<PickaxeUpgradeTutorial>(), nullptr);
  SaveData::Instance().prestigeLevel = 1;
  GameData::Instance()->ExecutePrestigeDataReset();
  Frames::Run(2);
  EXPECT_NE(Overlay<PickaxeUpgradeTutorial>(), nullptr);
}

TEST_F(TutorialPlayTest, ThePickaxeUpgradePointsAtTheBlockUpgradeButtonAndPressesIt) {
  UITutorialManager::Instance()->DestroyTutorials();
  Frames::Run(2);
  SaveData::Instance().prestigeLevel = 1;
  GameData::Instance()->ExecutePrestigeDataReset();
  Frames::Run(2);
  PickaxeUpgradeTutorial* tutorial = Overlay<PickaxeUpgradeTutorial>();
  ASSERT_NE(tutorial, nullptr);
  Frames::RunFor(1.2);
  Click();
  Frames::RunFor(1.2);
  ASSERT_NE(tutorial->finger->Target(), nullptr);
  EXPECT_EQ(tutorial->finger->Target()->Name(), "UpgradeBlocks");
  EXPECT_TRUE(tutorial->pickUpgradeButton);
}

TEST_F(TutorialPlayTest, ThePickaxeUpgradeTakesUpAPickaxeThatCanLevelWhenTheOneInHandMustWait) {
  UITutorialManager::Instance()->DestroyTutorials();
  Frames::Run(2);
  PickaxeData& wood = *PickaxeController::WoodPickaxe();
  wood.GetPickaxeSaveData(true)->level = 2;
  PickaxeData* second = nullptr;
  for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
    if (pickaxe != &wood && !pickaxe->isCustomPickaxe && !pickaxe->isComingSoon && !pickaxe->isBossPickaxe &&
        !pickaxe->isVanity && !PickaxeController::CanUpgradeWithPicks(*pickaxe)) {
      second = pickaxe;
      break;
    }
  }
  ASSERT_NE(second, nullptr);
  second->GetPickaxeSaveData(true)->level = 1;
  SaveData::Instance().prestigeLevel = 1;
  GameData::Instance()->ExecutePrestigeDataReset();
  Frames::Run(2);
  ASSERT_EQ(PickaxeController::ActivePickaxe(), &wood);
  ASSERT_FALSE(PickaxeController::IsUpgradableNow(wood)) << "level 3 waits for the second prestige";
  PickaxeUpgradeTutorial* tutorial = Overlay<PickaxeUpgradeTutorial>();
  ASSERT_NE(tutorial, nullptr);
  Frames::RunFor(1.2);
  Click();
  Frames::RunFor(1.2);
  EXPECT_EQ(PickaxeController::ActivePickaxe(), second);
  ASSERT_NE(tutorial->finger->Target(), nullptr);
  EXPECT_EQ(tutorial->finger->Target()->Name(), "UpgradeBlocks");
  EXPECT_TRUE(tutorial->finger->Target()->ActiveInHierarchy());
}

TEST_F(TutorialPlayTest, OneOverlayAtATimeAndAFingerWhoseBlockerGoesWithIt) {
  UITutorialManager& manager = *UITutorialManager::Instance();
  GameObject* first = manager.CurrentTutorial();
  EXPECT_FALSE(manager.ShowTutorial(FTETutorial_2::TemplateName, false, false)) << "unforced, over another";
  EXPECT_EQ(manager.CurrentTutorial(), first);
  ASSERT_TRUE(manager.ShowTutorial(FTETutorial_10::TemplateName, true, false));
  Frames::Run(2);
  EXPECT_EQ(OverlayCount(), 1);
  EXPECT_EQ(Overlay<FTETutorial_1>(), nullptr);

  UIFTEFinger& finger = *Overlay<FTETutorial_10>()->finger;
  int clicks = 0;
  finger.ActivateAt(*GameObject::FindAnywhere("ItemsButton"), FingerAnimation::Tap);
  finger.SetupClickBlocker(Callback<>::Unowned([&clicks] { ++clicks; }));
  finger.SetupClickBlocker(nullptr);
  finger.ClickBlockerRoot->GetComponent<Button>()->Press();
  EXPECT_EQ(clicks, 1) << "a blocker set up again with none keeps its action";
  finger.Hide();
  EXPECT_FALSE(finger.ClickBlockerRoot->ActiveInHierarchy());
  EXPECT_FALSE(finger.ClickBlockerCallback);

  Hud().SetButtonStatus(UIHUDController::All);
  manager.DestroyTutorials();
  manager.DestroyTutorials();
  Frames::Run(2);
  EXPECT_EQ(manager.CurrentTutorial(), nullptr);
  EXPECT_EQ(Hud().ButtonStates(), UIHUDController::None);
}

}  // namespace

// The boss tutorial's message says how to summon; once the fight is on it would stand over the moles.
TEST_F(TutorialPlayTest, ARelaunchDuringTheBossTutorialKeepsTheBlocksBrokenForTheBoss) {
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire", "fte5_ability"};
  SaveData::Instance().bossBlocks = 9;
  SaveData::Instance().bossTimerRemaining = 500;
  GameLogic::Instance()->Save(false);
  SceneController::Instance->ReloadWithLoadingScene();
  ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }));
  ASSERT_TRUE(RunUntil([] { return SceneController::IsMainScene() && Overlay<FTETutorial_10>(); }));
  Frames::RunFor(2);
  EXPECT_EQ(SaveData::Instance().bossBlocks, 9) << "nine of the ten are still broken";
  EXPECT_EQ(SaveData::Instance().bossTimerRemaining, 0) << "the first boss waits for nothing but the blocks";
}

// A bar filled before a relaunch mid-lesson is not asked to be filled again: the lesson's words go to the summoning.
TEST_F(TutorialPlayTest, ABossLessonBegunWithTheBarFullSaysToSummonRatherThanToFillIt) {
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire", "fte5_ability"};
  for (const bool full : {false, true}) {
    SaveData::Instance().bossBlocks = full ? BossControllerNew::Instance()->BossBlockRequirement() : 0;
    ASSERT_TRUE(UITutorialManager::Instance()->ShowTutorial(FTETutorial_10::TemplateName, true, false));
    Frames::RunFor(1.5);
    FTETutorial_10& tutorial = *Overlay<FTETutorial_10>();
    EXPECT_EQ(tutorial.TextCG->Alpha() > 0, !full) << full;
    EXPECT_EQ(tutorial.ReadyText->Alpha() > 0, full) << full;
  }
}

TEST_F(TutorialPlayTest, TheBossTutorialsMessageGoesAsSoonAsTheFightBegins) {
  ASSERT_TRUE(UITutorialManager::Instance()->ShowTutorial(FTETutorial_10::TemplateName, true, false));
  Frames::RunFor(1.5);
  FTETutorial_10* tutorial = Overlay<FTETutorial_10>();
  ASSERT_TRUE(tutorial && tutorial->TextCG);
  EXPECT_GT(tutorial->TextCG->Alpha(), 0.9f) << "the message shows before the fight";
  SaveData::Instance().bossBlocks = GameBalance::gameBalance().BossBlockRequirement;
  ASSERT_NE(BossControllerNew::SummonBoss(BossType::BoleMole, true), nullptr);
  Frames::RunFor(0.5);
  EXPECT_EQ(tutorial->TextCG->Alpha(), 0.0f);
  Frames::RunFor(6);
  EXPECT_EQ(tutorial->TextCG->Alpha(), 0.0f) << "and does not come back while the fight goes on";
}

// Over the wall one card speaks at a time: while the biome's banner shows, a lesson's words step aside rather than
// stack with it over the pickaxe, and they are back once it has gone.
TEST_F(TutorialPlayTest, ALessonsWordsWaitWhileTheBiomesBannerShows) {
  ASSERT_TRUE(UITutorialManager::Instance()->ShowTutorial(FTETutorial_10::TemplateName, true, false));
  Frames::RunFor(1.5);
  FTETutorial_10* tutorial = Overlay<FTETutorial_10>();
  ASSERT_TRUE(tutorial && tutorial->TextCG);
  const CanvasGroup& band = *tutorial->TextCG->Object().Parent()->GetComponent<CanvasGroup>();
  EXPECT_EQ(band.Alpha(), 1.0f) << "the words show before the banner";
  BiomeController::Instance()->SetBiome(*BiomeManagerData::Instance()->desertBiome.Get(), false, true, false);
  Frames::RunFor(0.3);
  ASSERT_TRUE(UIBiomeIntro::BannerShows());
  EXPECT_EQ(band.Alpha(), 0.0f) << "the words wait while the banner shows";
  for (int frame = 0; frame < 600 && UIBiomeIntro::BannerShows(); ++frame) Frames::Step();
  ASSERT_FALSE(UIBiomeIntro::BannerShows());
  Frames::Step();
  EXPECT_EQ(band.Alpha(), 1.0f) << "and are back once it has gone";
}

// However Fight was reached, the finger that pointed at it and the reminder by it go in the frame the fight begins:
// nothing of the step stays over the arena that takes the wall, sideways where the arena lies beside the menus.
TEST_F(TutorialPlayTest, TheFightLessonsFingerGoesInTheFrameTheFightBegins) {
  Canvases::SetScreenSize({960, 540});
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire", "fte5_ability"};
  SaveData::Instance().bossQuestTracked = true;
  SaveData::Instance().bossBlocks = GameBalance::gameBalance().BossBlockRequirement;
  UIFTEFinger* finger = BossLessonFingerOver(nullptr, 0);
  ASSERT_NE(finger, nullptr);
  Frames::RunFor(2);
  // The bar filled while the tracker showed Fight.
  UIChestDiscover::EnableChestDiscovery();
  BossControllerNew::Instance()->OnBossReady();
  Frames::Step();
  ASSERT_TRUE(finger->Object().ActiveSelf()) << "the finger points at Fight";
  ASSERT_NE(BossControllerNew::SummonBoss(BossType::BoleMole, true), nullptr);
  EXPECT_FALSE(finger->Object().ActiveSelf()) << "gone in the frame the fight begins";
  Frames::Step();
  EXPECT_FALSE(finger->Object().ActiveSelf()) << "and in the next";
  Frames::RunFor(1);
  EXPECT_FALSE(finger->Object().ActiveSelf()) << "and while the fight runs";
}

// The first fight against the mole says what to tap before any mole comes up, with the clock held meanwhile; once the
// mole has been beaten, a fight starts at once. Either way the win is said over the wall the moment the boss falls,
// before the fight clears away for its chest.
TEST_F(TutorialPlayTest, TheFirstMoleFightSaysWhatToTapAndEveryWinIsSaidTheMomentTheBossFalls) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  const auto molesUp = [] { return !World::Get().FindAll<MoleChildScript>().empty(); };
  for (const int winsBefore : {0, 1}) {
    RecordsController::SetRecord(Record::BossMoleWins, winsBefore);
    SaveData::Instance().bossBlocks = GameBalance::gameBalance().BossBlockRequirement;
    BossScript* fight = BossControllerNew::SummonBoss(BossType::BoleMole, true);
    ASSERT_NE(fight, nullptr);
    auto* mole = dynamic_cast<BoleMoleBossScript*>(fight);
    ASSERT_NE(mole, nullptr);
    Frames::RunFor(2.5);
    if (winsBefore == 0) {
      ASSERT_TRUE(mole->greeting) << "a newcomer is told what to tap";
      EXPECT_NE(mole->greeting->PreparedText().find("Tap my moles"), std::string::npos);
      EXPECT_FALSE(molesUp()) << "no mole comes up while the words are said";
      EXPECT_GT(fight->CurrentBossTimer, fight->TotalBossTimer - 0.1f) << "and the clock waits for them";
      EXPECT_TRUE(RunUntil(molesUp, 1500));
    } else {
      EXPECT_FALSE(mole->greeting);
      EXPECT_TRUE(molesUp()) << "a player who has beaten the mole plays at once";
    }
    UIBossTimer* bars = fight->TimerWidget();
    ASSERT_NE(bars, nullptr);
    EXPECT_FALSE(bars->IsShowingWin());
    mole->BossHealthHelperInstance->DecrementBossHealth(fight->TotalBossHealth);
    Frames::Run(2);
    EXPECT_TRUE(bars->IsShowingWin());
    EXPECT_EQ(bars->winText->Text(), "Bole the Mole is beaten!");
    ASSERT_TRUE(RunUntil([] { return !BossControllerNew::Instance()->BossActive(); }, 600));
    UIScreenManager::Instance()->BackToRoot();
    Frames::RunFor(1);
  }
}

namespace {

/// A tappable square of `side` on `canvas`, its lower left corner at `at`.
GameObject& SquareButton(GameObject& canvas, const char* name, Vec2 at, float side) {
  GameObject& part = kit::MakePart(canvas, name);
  RectOf(part).SetAnchors({0, 0}, {0, 0});
  RectOf(part).SetPivot({0, 0});
  RectOf(part).SetAnchoredPosition(at);
  RectOf(part).SetSize({side, side});
  part.AddComponent<Image>();
  part.AddComponent<Button>();
  return part;
}

}  // namespace

// A button of the menu bar is laid out wider than its picture and caption: the fingertip lands on what it draws, never
// on the empty side of its cell, even where a dot on its corner pushes the hand aside (the free chest's Chests).
TEST_F(TutorialPlayTest, TheFingertipAtABarButtonLandsOnWhatItDraws) {
  ASSERT_TRUE(UITutorialManager::Instance()->ShowTutorial(FTETutorial_10::TemplateName, true, false));
  Frames::Run(2);
  UIFTEFinger& finger = *Overlay<FTETutorial_10>()->finger;
  for (const char* name : {"ItemsButton", "StoreButton", "HeroButton", "ChestsButton", "MapButton", "MoreButton"}) {
    GameObject& button = *GameObject::FindAnywhere(name);
    button.GetComponentInChildren<kit::Badge>(true)->SetCount(1);
    Frames::Run(2);
    finger.ActivateAt(button, FingerAnimation::Tap);
    Frames::Run(20);
    float left = 1e9f, right = -1e9f;
    for (const char* part : {"Picture", "Caption"}) {
      const auto corners = RectOf(*TutorialOverlay::FindUnder(button, part)).WorldCorners();
      left = std::min(left, corners[0].x);
      right = std::max(right, corners[2].x);
    }
    const float tip = finger.RootTransform->GetTransform().Position().x;
    EXPECT_GE(tip, left) << name;
    EXPECT_LE(tip, right) << name;
  }
}

TEST_F(TutorialPlayTest, TheFingerHidesUnderAMenuOrAChestOpeningOverWhatItPointsAtAndShowsOverTheBar) {
  ASSERT_TRUE(UITutorialManager::Instance()->ShowTutorial(FTETutorial_10::TemplateName, true, false));
  Frames::Run(2);
  UIFTEFinger& finger = *Overlay<FTETutorial_10>()->finger;
  finger.ActivateAt(*GameObject::FindAnywhere("ItemsButton"), FingerAnimation::Tap);
  finger.PointAtScreen({0.5f, 0.55f});
  Frames::Run(2);
  ASSERT_TRUE(finger.cover);
  EXPECT_FALSE(finger.cover->IsCovered()) << "the wall, with nothing over it";

  UIScreenManager::Instance()->Show("InventoryMenu");
  Frames::Run(3);
  EXPECT_TRUE(finger.cover->IsCovered()) << "the wall, under the open menu";
  EXPECT_EQ(finger.cover->group->Alpha(), 0.0f);

  finger.ActivateAt(*GameObject::FindAnywhere("ItemsButton"), FingerAnimation::Tap);
  Frames::Run(2);
  EXPECT_FALSE(finger.cover->IsCovered()) << "the bar stays over the menus";
  EXPECT_EQ(finger.cover->group->Alpha(), 1.0f);

  // A chest opening dims everything below it and takes every tap, the bar's included.
  ChestAnimationNew* opening = ChestController::Instance()->StartChestOpen(
      ChestManagerData::Instance()->ironChestEntity.Get(), false, false, {});
  ASSERT_NE(opening, nullptr);
  Frames::Run(2);
  EXPECT_TRUE(finger.cover->IsCovered()) << "the bar, under a chest opening";
  EXPECT_EQ(finger.cover->group->Alpha(), 0.0f);
  opening->EndChestAnimation();
  Frames::Run(2);
  EXPECT_FALSE(finger.cover->IsCovered()) << "the bar, once the chest is open";
}

// Sideways the menus stand beside the wall as part of the view, over the bar's row: the finger that points at the
// bar's Chests button (the free chest's lesson) stands over the menu's edge and shows, whichever menu the player has
// open there, while a popup over it still hides it.
TEST_F(TutorialPlayTest, SidewaysTheFingerAtTheBarShowsOverTheMenuBesideTheWall) {
  Canvases::SetScreenSize({960, 540});
  Input::Resize({960, 540});
  Input::NextFrame();
  Frames::RunFor(1);
  UIScreenManager::Instance()->Show("StoreScreen");
  Frames::Run(3);
  ASSERT_TRUE(UITutorialManager::Instance()->ShowTutorial(FTETutorial_10::TemplateName, true, false));
  Frames::Run(2);
  UIFTEFinger& finger = *Overlay<FTETutorial_10>()->finger;
  finger.ActivateAt(*GameObject::FindAnywhere("ChestsButton"), FingerAnimation::Tap);
  Frames::Run(3);
  ASSERT_TRUE(finger.cover);
  EXPECT_FALSE(finger.cover->IsCovered()) << "beside the wall, the menu is no screen over the bar";
  EXPECT_EQ(finger.cover->group->Alpha(), 1.0f);
  UIScreenManager::Instance()->Show(UISimplePopup::DefaultScreen);
  Frames::Run(3);
  EXPECT_TRUE(finger.cover->IsCovered()) << "a popup still lies over it";
}

// Sideways the menu open beside the wall keeps its button ringed on the bar: the ring is part of that button, not a
// screen over it, so the hand that points at the next button (the hero lesson's) keeps off it as off any other.
TEST_F(TutorialPlayTest, SidewaysTheHandAtTheBarKeepsOffTheRingedButtonOfTheOpenMenu) {
  Canvases::SetScreenSize({960, 540});
  Input::Resize({960, 540});
  Input::NextFrame();
  Frames::RunFor(1);
  GameObject* store = GameObject::FindAnywhere("StoreButton");
  ASSERT_NE(store, nullptr);
  UIScreenManager::Instance()->Show("StoreScreen");
  Frames::Run(3);
  GameObject* ring = store->Find("Ring");
  ASSERT_TRUE(ring && ring->ActiveInHierarchy()) << "the store is the menu open";
  ASSERT_TRUE(UITutorialManager::Instance()->ShowTutorial(FTETutorial_10::TemplateName, true, false));
  Frames::Run(2);
  UIFTEFinger& finger = *Overlay<FTETutorial_10>()->finger;
  finger.ActivateAt(*GameObject::FindAnywhere("HeroButton"), FingerAnimation::Tap);
  Frames::Run(3);
  const Rect hand = kit::ScreenRectOf(RectOf(finger.FingerImg->Object()));
  EXPECT_TRUE(hand.Intersection(kit::ScreenRectOf(RectOf(*store))).IsEmpty());
}

// The bar's buttons stand in a row: a hand lying beside one (the hero lesson's, by the bag's page sideways or the
// bare wall upright) covered the next, and one resting on the map's button sideways, with its page open above, hid
// its picture. Whatever is open above the bar, the hand stands over the button it points at and off every other.
TEST_F(TutorialPlayTest, TheHandAtABarButtonStandsOverItAndOffTheOtherButtons) {
  const auto turn = [](Vec2 screen) {
    Canvases::SetScreenSize(screen);
    Input::Resize(screen);
    Input::NextFrame();
    Frames::RunFor(1);
  };
  struct Case {
    Vec2 screen;
    const char* menu;
    int tab;
  };
  for (const Case& at :
       {Case{{540, 960}, nullptr, 0}, Case{{960, 540}, nullptr, 0}, Case{{960, 540}, "InventoryMenu", 2},
        Case{{960, 540}, "BiomeScreen", 0}, Case{{960, 540}, "PlayerEquipMenu", 0}}) {
    SCOPED_TRACE(std::string(at.menu ? at.menu : "the wall") + (at.screen.x > at.screen.y ? " sideways" : " upright"));
    UIScreenManager::Instance()->BackToRoot();
    turn(at.screen);
    UIFTEFinger* lesson = BossLessonFingerOver(at.menu, at.tab);
    ASSERT_NE(lesson, nullptr);
    UIFTEFinger& finger = *lesson;
    for (const char* name : {"ItemsButton", "StoreButton", "HeroButton", "ChestsButton", "MapButton", "MoreButton"}) {
      GameObject& target = *GameObject::FindAnywhere(name);
      // Sideways the open menu's own button closes it; upright a menu lies over the bar's hand.
      if (at.menu && UIScreenManager::Instance()->GetActiveScreenInStack(at.menu) == nullptr) break;
      finger.ActivateAt(target, FingerAnimation::Tap);
      Frames::Run(20);
      if (!finger.Hand->ActiveInHierarchy()) continue;
      const Rect hand = kit::ScreenRectOf(RectOf(finger.FingerImg->Object()));
      const Rect picture = kit::ScreenRectOf(RectOf(*TutorialOverlay::FindUnder(target, "Picture")));
      const Rect onIt = hand.Intersection(picture);
      EXPECT_LE(onIt.width * onIt.height, 0.25f * picture.width * picture.height) << name << ": the hand on its icon";
      for (const char* other :
           {"ItemsButton", "StoreButton", "HeroButton", "ChestsButton", "MapButton", "MoreButton"}) {
        if (std::string_view(other) == name) continue;
        GameObject& button = *GameObject::FindAnywhere(other);
        for (const char* part : {"Picture", "Caption"}) {
          const Rect shown = kit::ScreenRectOf(RectOf(*TutorialOverlay::FindUnder(button, part)));
          // A hand that touches an edge by a pixel hides nothing of it.
          const Rect over = hand.Intersection(shown);
          EXPECT_FALSE(over.width > 1 && over.height > 1) << name << "'s hand over " << other << "'s " << part;
        }
      }
    }
    finger.Hide();
    Frames::Run(3);
  }
}

// Sideways a menu's page runs down to the bar: the hand that points at a bar button from above found no place that
// left the page's foot and the bar's other buttons in sight (the bag's gear page with a section's heading cut at its
// foot, the settings' switches, the prestige page's button under its list). The page gives room at its foot for the
// hand, its rows still scrolling above it, also when the phone turns with the page open, and takes it back once the
// finger goes. The list ends on a whole line there: the bag's blocks, turned sideways under the free chest's hand,
// showed their second row cut through its counts.
TEST_F(TutorialPlayTest, SidewaysTheHandOverTheFootOfAPageHasThePageEndAboveIt) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  const auto turn = [](Vec2 screen) {
    Canvases::SetScreenSize(screen);
    Input::Resize(screen);
    Input::NextFrame();
    Frames::RunFor(1);
  };
  struct Case {
    const char* menu;
    int tab;
    const char* target;
    bool turnedWithItOpen;
    /// The prestige page's list is as short as it goes already: it keeps its cut line rather than shrink further.
    bool wholeLines = true;
  };
  for (const BlockData* block : BiomeManagerData::Instance()->plainsBiome->GetBlockDatasAffiliatedWithBiome()) {
    GameData::AddBlockToInventory(*block, 100);
  }
  for (const Case& page :
       {Case{"InventoryMenu", 2, "HeroButton", false}, Case{"SocialScreen", 2, "MapButton", true},
        Case{"BiomeScreen", 2, "HeroButton", false, false}, Case{"InventoryMenu", 0, "ChestsButton", true}}) {
    SCOPED_TRACE(fmt::format("{}, tab {}", page.menu, page.tab));
    UIScreenManager::Instance()->BackToRoot();
    turn(page.turnedWithItOpen ? Vec2(540, 960) : Vec2(960, 540));
    UIFTEFinger* lesson = BossLessonFingerOver(page.menu, page.tab);
    ASSERT_NE(lesson, nullptr);
    UIFTEFinger& finger = *lesson;
    finger.ActivateAt(*GameObject::FindAnywhere(page.target), FingerAnimation::Tap);
    Frames::Run(20);
    if (page.turnedWithItOpen) turn({960, 540});
    Canvases::UpdateLayout();
    Frames::Run(2);
    ASSERT_TRUE(finger.Hand->ActiveInHierarchy());
    const Rect hand = kit::ScreenRectOf(RectOf(finger.FingerImg->Object()));
    GameObject& menu = UIScreenManager::Instance()->GetActiveScreenInStack(page.menu)->Object();
    ScrollView* list = nullptr;
    for (ScrollView* one : menu.GetComponentsInChildren<ScrollView>()) {
      if (one->Object().ActiveInHierarchy() && one->Vertical()) list = one;
    }
    ASSERT_NE(list, nullptr);
    // What the page shows: the list's rows within its view, the page's other parts within the page.
    const Rect column = kit::ScreenRectOf(RectOf(*list->Object().Parent()));
    const Rect view = kit::ScreenRectOf(list->Viewport());
    const auto shownOf = [&](GameObject& part) {
      return kit::ScreenRectOf(RectOf(part)).Intersection(part.IsDescendantOf(list->Object()) ? view : column);
    };
    EXPECT_TRUE(hand.Intersection(view).IsEmpty()) << "the list ends above the hand";
    RectTransform& content = *list->Content();
    const float foot = content.AnchoredPosition().y + list->Viewport().Size().y;
    if (page.wholeLines) EXPECT_FALSE(kit::LineCutAt(content, foot).has_value()) << "a line cut at the list's foot";
    for (const Label* label : list->Object().Parent()->GetComponentsInChildren<Label>()) {
      const Rect shown = shownOf(label->Object());
      if (shown.IsEmpty() || label->Text().empty() || !label->Object().ActiveInHierarchy()) continue;
      EXPECT_TRUE(hand.Intersection(shown).IsEmpty()) << "over " << label->Text();
    }
    for (const Selectable* control : list->Object().Parent()->GetComponentsInChildren<Selectable>()) {
      const Rect shown = shownOf(control->Object());
      if (shown.IsEmpty() || !control->Object().ActiveInHierarchy()) continue;
      EXPECT_TRUE(hand.Intersection(shown).IsEmpty()) << "over " << control->Object().Name();
    }
    finger.Hide();
    Frames::Run(3);
    EXPECT_EQ(kit::RoomUnderList::Under(*list), nullptr) << "the room given back";
  }
}

// Sideways a hand pointing at a bar button from above, saying what to tap once the lesson's messages are gone, stands
// with its words in room the page over the bar gives at its foot: a short page (More's social tab) with a smaller
// hand, the next tab (the statistics, a full list) as well, and the room stays put while the words stand there.
TEST_F(TutorialPlayTest, SidewaysAReminderOverAPageKeepsItsRoomFromTabToTab) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  Canvases::SetScreenSize({960, 540});
  Input::Resize({960, 540});
  Input::NextFrame();
  Frames::RunFor(1);
  UIScreenManager::Instance()->Show("SocialScreen");
  Frames::Run(3);
  ASSERT_NE(TutorialOverlay::ActiveTabbedWindow(), nullptr);
  GameObject& layer = kit::MakeCanvas("Tutorial", 5);
  UIFTEFinger& finger = UIFTEFinger::Build(layer);
  // No message of its lesson in sight: the finger says what to tap.
  GameObject& quiet = kit::MakePart(layer, "Messages");
  quiet.SetActive(false);
  finger.Messages = quiet;
  Frames::Run(2);
  finger.ActivateAt(*GameObject::FindAnywhere("HeroButton"), FingerAnimation::Tap);
  for (const int tab : {0, 1}) {
    SCOPED_TRACE(tab);
    TutorialOverlay::ActiveTabbedWindow()->ShowTabIndex(tab);
    Frames::Run(20);
    GameObject& menu = UIScreenManager::Instance()->GetActiveScreenInStack("SocialScreen")->Object();
    ScrollView* list = nullptr;
    for (ScrollView* one : menu.GetComponentsInChildren<ScrollView>()) {
      if (one->Object().ActiveInHierarchy() && one->Vertical()) list = one;
    }
    ASSERT_NE(list, nullptr);
    Rect roomFirst;
    for (int look = 0; look < 4; ++look) {
      Frames::Run(15);
      ASSERT_TRUE(finger.Hand->ActiveInHierarchy());
      ASSERT_TRUE(finger.Saying->ActiveInHierarchy()) << "the hand stands alone at look " << look;
      EXPECT_TRUE(finger.SayingText->Text().starts_with("Tap ")) << finger.SayingText->Text();
      const kit::RoomUnderList* room = kit::RoomUnderList::Under(*list);
      ASSERT_NE(room, nullptr) << "no room at look " << look;
      const Rect roomNow = kit::ScreenRectOf(RectOf(room->Object()));
      if (look == 0) roomFirst = roomNow;
      EXPECT_NEAR(roomNow.height, roomFirst.height, 1) << "the room changed at look " << look;
      const Rect view = kit::ScreenRectOf(list->Viewport());
      for (GameObject* drawn : {&finger.FingerImg->Object(), finger.Saying.Get()}) {
        EXPECT_TRUE(kit::ScreenRectOf(RectOf(*drawn)).Intersection(view).IsEmpty())
            << drawn->Name() << " over the list at look " << look;
      }
    }
  }
  finger.Hide();
  Frames::Run(3);
}

// The finger points at the map on the bar; a menu opened over the screen then lies under its hand, though not under
// the button: the hand and its words hide until the menu closes, whatever the menu shows under the hand (a button, or
// a tab's plain lines, as the statistics and the settings have there) and on a page opened from it.
TEST_F(TutorialPlayTest, TheFingerHidesWhileAMenuOpenedOverItsHandStaysOpen) {
  ASSERT_TRUE(UITutorialManager::Instance()->ShowTutorial(FTETutorial_10::TemplateName, true, false));
  Frames::Run(2);
  UIFTEFinger& finger = *Overlay<FTETutorial_10>()->finger;
  finger.ActivateAt(*GameObject::FindAnywhere("MapButton"), FingerAnimation::Tap);
  Frames::Run(3);
  ASSERT_TRUE(finger.cover);
  EXPECT_FALSE(finger.cover->IsCovered());
  struct Case {
    const char* what;
    const char* screen;
    int tab;
  };
  for (const Case& c : {Case{"More's social tab", "SocialScreen", 0}, Case{"its statistics", "SocialScreen", 1},
                        Case{"its settings", "SocialScreen", 2}, Case{"the about page", "AboutScreen", -1}}) {
    SCOPED_TRACE(c.what);
    UIScreenManager::Instance()->Show(c.screen);
    Frames::Run(3);
    if (c.tab >= 0) {
      ASSERT_NE(TutorialOverlay::ActiveTabbedWindow(), nullptr);
      TutorialOverlay::ActiveTabbedWindow()->ShowTabIndex(c.tab);
      Frames::Run(3);
    }
    EXPECT_TRUE(finger.cover->IsCovered()) << "opened over it";
    EXPECT_EQ(finger.cover->group->Alpha(), 0.0f);
    UIScreenManager::Instance()->BackToRoot();
    Frames::Run(3);
    EXPECT_FALSE(finger.cover->IsCovered()) << "back once it closes";
    EXPECT_EQ(finger.cover->group->Alpha(), 1.0f);
  }
  // A lesson that begins while the player has a menu open of their own points over it no more than over one opened
  // later; a menu the lesson itself led to, open when it points anew, is what it points over.
  UIScreenManager::Instance()->Show("SocialScreen");
  Frames::Run(3);
  ASSERT_TRUE(UITutorialManager::Instance()->ShowTutorial(FTETutorial_10::TemplateName, true, false));
  Frames::Run(2);
  UIFTEFinger& later = *Overlay<FTETutorial_10>()->finger;
  ASSERT_TRUE(later.cover);
  for (int pointed = 0; pointed < 2; ++pointed) {
    later.ActivateAt(*GameObject::FindAnywhere("MapButton"), FingerAnimation::Tap);
    Frames::Run(3);
    EXPECT_TRUE(later.cover->IsCovered()) << "the player's own menu, pointed at " << pointed + 1 << " times";
  }
  UIScreenManager::Instance()->BackToRoot();
  Frames::Run(3);
  EXPECT_FALSE(later.cover->IsCovered());
  for (const char* menu : {"InventoryMenu", "SocialScreen"}) {
    UIScreenManager::Instance()->Show(menu);
    Frames::Run(3);
    later.ActivateAt(*GameObject::FindAnywhere("MapButton"), FingerAnimation::Tap);
    Frames::Run(3);
    EXPECT_FALSE(later.cover->IsCovered()) << menu << ", opened in the lesson, then pointed over";
    UIScreenManager::Instance()->BackToRoot();
    Frames::Run(3);
  }
}

// A tutorial's messages and a hint about the wall stand over the screens, so they keep out of sight while a popup, or
// upright a menu, lies over them, and come back once it has gone; sideways a menu keeps to its column beside them.
TEST_F(TutorialPlayTest, MessagesAndWallHintsHideUnderAPopupOrAMenuOverThemAndComeBack) {
  struct Case {
    Vec2 screen;
    bool hiddenByMenu;
  };
  for (const Case& c : {Case{{540, 960}, true}, Case{{960, 540}, false}}) {
    SCOPED_TRACE(c.screen.x > c.screen.y ? "sideways" : "upright");
    Canvases::SetScreenSize(c.screen);
    Input::Resize(c.screen);
    Input::NextFrame();
    Frames::Run(3);
    ASSERT_TRUE(UITutorialManager::Instance()->ShowTutorial(FTETutorial_8::TemplateName, true, false));
    Frames::Run(2);
    GameObject* messages = UITutorialManager::Instance()->CurrentTutorial()->Find("WallArea/Messages");
    ASSERT_NE(messages, nullptr);
    const CanvasGroup& band = *messages->GetComponent<CanvasGroup>();
    // The lesson's own words pass first: a hint that came while they showed would wait for them to go.
    Frames::RunFor(5.5);
    UITextInfoModal* hint = UITextInfoModal::CreateModal("Quick! Tap the creep!", false);
    ASSERT_NE(hint, nullptr);
    hint->HideUnderScreens();
    const CanvasGroup& hintShown = *hint->Object().GetComponent<CanvasGroup>();
    UIChestDiscover::EnableChestDiscovery();
    Frames::RunFor(0.6);
    EXPECT_EQ(band.Alpha(), 1.0f) << "over the bare wall";
    EXPECT_EQ(hintShown.Alpha(), 1.0f) << "over the bare wall";
    // The quest tracker stands at the top of the wall; the messages keep below its buttons.
    GameObject* tracker = UIChestDiscover::Instance()->backgroundTransform.Get();
    ASSERT_TRUE(tracker && tracker->ActiveInHierarchy());
    const auto screenRect = [](GameObject& object) {
      const auto corners = RectOf(object).WorldCorners();
      return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
    };
    const Rect panel = screenRect(*tracker), column = screenRect(*messages);
    EXPECT_GT(panel.height, 0);
    EXPECT_GT(column.height, 0);
    EXPECT_LE(column.y + column.height, panel.y + 0.5f) << "the messages stand below the tracker";
    // And below the next goal's card, which hangs at the wall's right, under the block-sync tab.
    GameObject* goal = UINextGoal::ShownCard();
    ASSERT_NE(goal, nullptr);
    EXPECT_LE(column.y + column.height, screenRect(*goal).y + 0.5f) << "the messages stand below the next goal";
    if (c.screen.y > c.screen.x) {
      // However tall the tracker grows (a chest hunt over a boss's wait and its skips), upright the messages keep
      // below its buttons and reach further down the wall instead, as far as the block's name and no further.
      tracker->GetComponent<ContentSizeFitter>()->SetEnabled(false);
      RectOf(*tracker).SetSizeDelta({RectOf(*tracker).SizeDelta().x, 330});
      Frames::Run(3);
      const Rect tall = screenRect(*tracker), lower = screenRect(*messages);
      EXPECT_LE(lower.y + lower.height, tall.y + 0.5f) << "the messages stand below the tall tracker";
      EXPECT_LT(lower.y, column.y - 1) << "reaching further down";
      Label* name = UIBlockName::Caption();
      ASSERT_TRUE(name && !name->Text().empty());
      EXPECT_GE(lower.y, screenRect(name->Object()).y + screenRect(name->Object()).height - 0.5f)
          << "but not over the block's name";
      tracker->GetComponent<ContentSizeFitter>()->SetEnabled(true);
      Frames::Run(3);
    }

    UISimplePopup* popup = TutorialOverlay::ShowChestPopup("TUTORIAL/FTE8_EXPLORE", "TUTORIAL/FTE8_EXPLORE",
                                                           "TUTORIAL/OPEN_CHEST", nullptr);
    ASSERT_NE(popup, nullptr);
    Frames::Run(3);
    EXPECT_EQ(band.Alpha(), 0.0f) << "under a popup";
    EXPECT_EQ(hintShown.Alpha(), 0.0f) << "under a popup";
    popup->Remove();
    Frames::RunFor(0.5);
    EXPECT_EQ(band.Alpha(), 1.0f) << "once the popup has gone";
    EXPECT_EQ(hintShown.Alpha(), 1.0f) << "once the popup has gone";

    UIScreenManager::Instance()->Show("InventoryMenu");
    Frames::Run(3);
    EXPECT_EQ(band.Alpha() == 0, c.hiddenByMenu) << "beside or under a menu";
    EXPECT_EQ(hintShown.Alpha() == 0, c.hiddenByMenu) << "beside or under a menu";
    UIScreenManager::Instance()->OnBackButton();
    Frames::Run(30);
  }
}

TEST_F(TutorialPlayTest, AFloatingWordWaitsForAPassingOneToGoButNotForOneThatStands) {
  GameObject& canvas = kit::MakeCanvas("Praise");
  CanvasGroup& praise = kit::MakePart(canvas, "NiceSwing").AddComponent<CanvasGroup>();
  kit::FloatingWord& word = kit::FloatingWord::On(praise);
  const auto shown = [](const std::string& text) {
    UITextInfoModal* toast = UITextInfoModal::CreateModal(text, false);
    return [group = Ref<CanvasGroup>(*toast->Object().GetComponent<CanvasGroup>())] { return group->Alpha(); };
  };
  // Praise on its way out holds the next words back until it has gone.
  word.passing = true;
  const auto back = shown("Back to digging!");
  Frames::RunFor(0.6);
  EXPECT_EQ(back(), 0.0f);
  praise.SetAlpha(0);
  Frames::RunFor(0.6);
  EXPECT_EQ(back(), 1.0f);
  // A lesson's standing words hold nothing back, and passing ones that linger not for ever.
  for (const bool passing : {false, true}) {
    praise.SetAlpha(1);
    word.passing = passing;
    const auto next = shown(passing ? "Late" : "Beside");
    Frames::RunFor(passing ? kit::FloatingWord::LongestWait + 0.6 : 0.6);
    EXPECT_EQ(next(), 1.0f) << passing;
  }
}

// Sideways the status cards (a boss's reward, a potion) hang at the wall's right, under the next goal, and leave too
// little of the wall beside them for a lesson's message to stand at its full width: the message stands below them, or
// narrower beside them, but never over a card the player reads through a fight.
TEST_F(TutorialPlayTest, SidewaysALessonsMessageLeavesTheStatusCardsInSight) {
  GameObject* messages = MessagesBesideAStatusCard({960, 540});
  ASSERT_NE(messages, nullptr);
  ASSERT_TRUE(UIStatusEffectController::Instance);
  GameObject* cards = UIStatusEffectController::Instance->RootRect.Get();
  ASSERT_TRUE(cards && cards->ActiveInHierarchy());
  const auto screenRect = [](GameObject& object) {
    const auto corners = RectOf(object).WorldCorners();
    return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  };
  const Rect card = screenRect(*cards), band = screenRect(*messages);
  ASSERT_GT(card.height, 0);
  EXPECT_TRUE(band.Intersection(card).IsEmpty()) << "the messages' room lies clear of the cards";
  EXPECT_GE(band.width, 250) << "with room for a sentence across it";
  EXPECT_GE(band.height, 100) << "and down it";
}

// Sideways the wall beside the status cards is short: the runic counter's words, too tall there at their own size,
// take the smaller one and end above the block's name rather than run down over it; with the cards gone they have
// the wall's width and their own size back.
TEST_F(TutorialPlayTest, SidewaysALessonsMessageTooTallBesideTheCardsIsSmallerAndEndsAboveTheBlocksName) {
  Canvases::SetScreenSize({960, 540});
  Input::Resize({960, 540});
  Input::NextFrame();
  Frames::Run(3);
  const StatusEffectEntity& luck = *StatusEffectEntity::StatusEffect_PotOfGoldLuck();
  StatusEffectController::Instance()->SetStatusEffect(luck, 600, false);
  FTETutorial_7* tutorial = ChestStoreLessonAfterAChestOpened();
  ASSERT_NE(tutorial, nullptr);
  Label* words = ShownMessageWords(*tutorial);
  ASSERT_NE(words, nullptr);
  Label* name = UIBlockName::Caption();
  ASSERT_TRUE(name && !name->Text().empty());
  GameObject* cards = UIStatusEffectController::Instance->RootRect.Get();
  ASSERT_TRUE(cards && cards->ActiveInHierarchy());
  const auto screenRect = [](GameObject& object) { return kit::ScreenRectOf(RectOf(object)); };
  // Tests read no texts: the words as the player reads them.
  words->SetText("Runic dust opens chests at once. Tap to see where it comes from!");
  const float own = Theme::Message(true).size;
  Frames::Run(5);
  Canvases::UpdateLayout();
  const Rect message = screenRect(*words->Object().Parent());
  EXPECT_TRUE(message.Intersection(screenRect(name->Object())).IsEmpty()) << "the words over the block's name";
  EXPECT_TRUE(message.Intersection(screenRect(*cards)).IsEmpty()) << "the words over the status cards";
  EXPECT_LT(words->Style().size, own) << "a size smaller, to fit";
  EXPECT_GE(message.height, 2 * words->Style().size) << "and whole";

  StatusEffectController::Instance()->RemoveStatusEffect(luck);
  Frames::RunFor(2);
  Canvases::UpdateLayout();
  EXPECT_EQ(words->Style().size, own) << "with the wall's width, their own size again";
  EXPECT_TRUE(screenRect(*words->Object().Parent()).Intersection(screenRect(name->Object())).IsEmpty());
}

// Upright, as sideways, a message below a tall tracker (the chest quest over a boss's wait and its skips) keeps
// between the tracker and the block's name: too tall for the room left there at its own size, it takes the smaller
// one rather than run down over the name.
TEST_F(TutorialPlayTest, UprightALessonsMessageBelowATallTrackerIsSmallerAndEndsAboveTheBlocksName) {
  SaveData::Instance().chestQuestTracked = true;
  SaveData::Instance().bossQuestTracked = true;
  FTETutorial_7* tutorial = ChestStoreLessonAfterAChestOpened();
  ASSERT_NE(tutorial, nullptr);
  BossControllerNew::Instance()->SetTimer(600);
  // Met with the boss lesson, which this game has not had.
  UIChestDiscover::EnableChestDiscovery();
  UIChestDiscover* tracker = UIChestDiscover::Instance();
  ASSERT_NE(tracker, nullptr);
  Label* words = ShownMessageWords(*tutorial);
  ASSERT_NE(words, nullptr);
  Label* name = UIBlockName::Caption();
  ASSERT_TRUE(name && !name->Text().empty());
  const auto screenRect = [](GameObject& object) { return kit::ScreenRectOf(RectOf(object)); };
  // Tests read no texts: words as long as a lesson's longest.
  words->SetText(
      "Runic dust opens chests at once, skips a boss's wait and buys the store's best offers. Tap to see where it "
      "comes from, and keep some for the chest you want most!");
  const float own = Theme::Message(true).size;
  Frames::Run(5);
  Canvases::UpdateLayout();
  const Rect panel = screenRect(*tracker->backgroundTransform);
  ASSERT_TRUE(tracker->ResetBossTimerRoot->ActiveInHierarchy()) << "the tracker shows the wait's skips";
  const Rect message = screenRect(*words->Object().Parent());
  EXPECT_LE(message.y + message.height, panel.y + 0.5f) << "the words below the tracker";
  EXPECT_TRUE(message.Intersection(screenRect(name->Object())).IsEmpty()) << "the words over the block's name";
  EXPECT_LT(words->Style().size, own) << "a size smaller, to fit";
  EXPECT_GE(message.height, 2 * words->Style().size) << "and whole";
}

// Upright the status cards hang at the wall's right: a short message stands beside them, but one that would reach
// down past their foot even there takes the wall's width below them, fewer lines and no lower, rather than stand as a
// narrow tall block over the wall.
TEST_F(TutorialPlayTest, UprightALongMessageTakesTheWallsWidthBelowTheStatusCards) {
  GameObject* messages = MessagesBesideAStatusCard({540, 960});
  ASSERT_NE(messages, nullptr);
  Label* shown = nullptr;
  for (GameObject* message : messages->Children()) {
    const auto* group = message->GetComponent<CanvasGroup>();
    if (group && group->Alpha() > 0.5f) shown = message->GetComponentInChildren<Label>();
  }
  ASSERT_NE(shown, nullptr);
  GameObject* cards = UIStatusEffectController::Instance->RootRect.Get();
  ASSERT_TRUE(cards && cards->ActiveInHierarchy());
  const auto screenRect = [](GameObject& object) {
    const auto corners = RectOf(object).WorldCorners();
    return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  };
  const std::string words[] = {
      "Tap here.",
      "A long lesson that says a great deal about what the player is to do next, and why, and where, and then says "
      "it all over again in other words, so that it runs on for many lines."};
  for (const std::string& text : words) {
    SCOPED_TRACE(text);
    shown->SetText(text);
    Frames::Run(4);
    const Rect card = screenRect(*cards), band = screenRect(*messages), message = screenRect(shown->Object());
    EXPECT_TRUE(band.Intersection(card).IsEmpty()) << "the messages' room lies clear of the cards";
    const bool beside = band.x + band.width <= card.x + 0.5f;
    EXPECT_EQ(beside, text.size() < 20) << "band " << band.x << "," << band.y << " " << band.width << "x" << band.height
                                        << " card " << card.x << "," << card.y << " message " << message.height;
  }
}

/// Each finger test builds its own screens on an empty world and leaves it empty, so that no button of one stands
/// beside the target of the next when they run in one process.
class TutorialFinger : public testing::Test {
 protected:
  void TearDown() override {
    std::vector<GameObject*> roots;
    World::Get().ForEachObject(
        [&roots](GameObject& object) {
          if (!object.Parent()) roots.push_back(&object);
        },
        true);
    for (GameObject* root : roots) DestroyImmediate(*root);
  }
};

// A list in a short screen, sideways, may hold what a tutorial points at below its fold.
TEST_F(TutorialFinger, AFingerPointedIntoAListScrollsItsTargetIntoViewAndLeavesTheListToThePlayerAfter) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto list = kit::Column(canvas).Scroll();
  std::vector<GameObject*> rows;
  for (int row = 0; row < 20; ++row) rows.push_back(&list.Button(kit::Literal("Row"), nullptr).Object());
  UIFTEFinger& finger = UIFTEFinger::Build(kit::MakeCanvas("Tutorial", 5));
  Frames::Run(2);
  const auto screenRect = [](GameObject& object) {
    const auto corners = RectOf(object).WorldCorners();
    return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  };
  const Rect view = screenRect(*canvas.Find("Scroll"));
  const auto shown = [&](GameObject& row) {
    const Rect rect = screenRect(row);
    return rect.y >= view.y - 0.5f && rect.y + rect.height <= view.y + view.height + 0.5f;
  };
  ASSERT_FALSE(shown(*rows[15])) << "the row starts below the fold";

  finger.ActivateAt(*rows[15], FingerAnimation::Tap);
  Frames::Run(3);
  EXPECT_TRUE(shown(*rows[15]));
  finger.ActivateAt(*rows[1], FingerAnimation::Tap);
  Frames::Run(3);
  EXPECT_TRUE(shown(*rows[1])) << "and back up";

  RectTransform& content = RectOf(*canvas.Find("Scroll/Content"));
  Frames::Run(20);
  content.SetAnchoredPosition(Vec2(0, 300));
  Frames::Run(3);
  EXPECT_EQ(content.AnchoredPosition().y, 300) << "the player may scroll away from it later";
}

TEST_F(TutorialFinger, TheHandStandsBesideItsTargetWhereItCoversFewestOtherControlsAndStaysOnScreen) {
  const Rect screen{0, 0, 540, 960};
  const Vec2 hand(84, 84);
  const Rect slot{200, 150, 90, 90};
  struct Case {
    const char* what;
    Rect target;
    std::vector<Rect> neighbours;
    FingerSide side;
    std::vector<Rect> words = {};
  };
  const Case cases[] = {
      {"high on a bare screen: below", {220, 700, 100, 60}, {}, FingerSide::Below},
      {"low on a bare screen: above", {220, 20, 100, 60}, {}, FingerSide::Above},
      // A bar button under an ability slot, with a neighbour on its left: the right is free.
      {"a bar button under a slot", {220, 20, 100, 100}, {slot, {100, 20, 100, 100}}, FingerSide::Right},
      {"the bar's last button, a slot over it",
       {440, 20, 100, 100},
       {{440, 130, 100, 100}, {300, 0, 60, 140}},
       FingerSide::Left},
      {"a row at the top with one below it", {0, 860, 540, 100}, {{0, 750, 540, 100}}, FingerSide::Below},
      {"a caption under the button", {220, 700, 100, 60}, {}, FingerSide::Above, {{200, 670, 140, 20}}},
      // The block-sync buy button spans the panel: rate buttons above it, the meter's count below its left half.
      // The hand points at its middle from below, clear of both, rather than at one of its ends.
      {"words below, buttons above",
       {14, 560, 512, 60},
       {{145, 637, 120, 60}, {275, 637, 120, 60}},
       FingerSide::Below,
       {{118, 520, 105, 18}, {145, 490, 50, 18}}},
  };
  for (const Case& c : cases) {
    const FingerPlace place = UIFTEFinger::ChoosePlace(c.target, screen, hand, c.neighbours, true, c.words);
    EXPECT_EQ(place.side, c.side) << c.what;
    // Whatever side it stands on, the tip points at the middle of the edge it faces.
    const Vec2 tip = PlaceFinger(c.target, place, screen, hand, Vec2(0)).tip;
    const bool across = place.side == FingerSide::Below || place.side == FingerSide::Above;
    EXPECT_NEAR(across ? tip.x : tip.y, across ? c.target.Center().x : c.target.Center().y, 0.01f) << c.what;
  }
  // Low on the screen the hand stands above a button, but its words would stand over the one above that: with
  // them the hand goes below, where neither covers anything.
  const Rect low{200, 150, 100, 60};
  const std::vector<Rect> above = {{150, 320, 240, 60}};
  EXPECT_EQ(UIFTEFinger::ChoosePlace(low, screen, hand, above).side, FingerSide::Above);
  const Vec2 saying(250, 50);
  const FingerPlace spoken = UIFTEFinger::ChoosePlace(low, screen, hand, above, true, {}, saying);
  EXPECT_NE(spoken.side, FingerSide::Above);
  const FingerPlacement placed = PlaceFinger(low, spoken, screen, hand, saying);
  EXPECT_TRUE(placed.words.Intersection(above.front()).IsEmpty()) << "the words stand clear of the button";
  EXPECT_TRUE(placed.words.Intersection(low).IsEmpty()) << "and of the target";
  EXPECT_TRUE(placed.hand.Intersection(above.front()).IsEmpty()) << "and so does the hand";
  // A row that holds buttons, with a neighbour below it, is still pointed at its middle, where its buttons are.
  const FingerPlace row = UIFTEFinger::ChoosePlace({100, 700, 300, 80}, screen, hand, {{0, 600, 540, 100}}, false);
  EXPECT_EQ(row.side, FingerSide::Above);
}

// The hand and its words cover nothing but their target: the words move beside the hand where the screen beyond it
// is taken; and the hand keeps its full size even where every place reaches a neighbour.
TEST_F(TutorialFinger, TheHandAndItsWordsFindTheClearPlaceAndTheHandKeepsItsSizeWhereNoneIsClear) {
  const Rect screen{0, 0, 960, 540};
  const Vec2 hand(84, 84), saying(250, 50);
  const auto clear = [](const FingerPlacement& placed, const std::vector<Rect>& others, const Rect& target) {
    for (const Rect& other : others) {
      if (!placed.hand.Intersection(other).IsEmpty() || !placed.words.Intersection(other).IsEmpty()) return false;
    }
    return placed.words.Intersection(target).IsEmpty() && placed.words.Intersection(placed.hand).IsEmpty();
  };
  struct Case {
    const char* what;
    Rect target;
    std::vector<Rect> neighbours;
    Vec2 saying;
    bool clear;
  };
  const Case cases[] = {
      // Sideways, a button between two others under a panel: only below it is there room for the hand, and
      // beyond the hand lies another panel, so the words stand level with the hand.
      {"a button with a panel beyond the hand",
       {400, 300, 100, 60},
       {{0, 370, 960, 170}, {0, 0, 960, 180}, {0, 295, 390, 75}, {510, 295, 450, 75}},
       saying,
       true},
      // Neighbours 80 px off each side of the target: a full hand reaches 100 px.
      {"crowded on every side",
       {400, 240, 100, 60},
       {{0, 380, 960, 160}, {0, 0, 960, 160}, {0, 160, 320, 220}, {580, 160, 380, 220}},
       Vec2(0),
       false},
  };
  for (const Case& c : cases) {
    const FingerPlace place = UIFTEFinger::ChoosePlace(c.target, screen, hand, c.neighbours, true, {}, c.saying);
    const FingerPlacement placed = PlaceFinger(c.target, place, screen, hand, c.saying);
    EXPECT_EQ(clear(placed, c.neighbours, c.target), c.clear) << c.what;
    const bool across = place.side == FingerSide::Below || place.side == FingerSide::Above;
    EXPECT_FLOAT_EQ(across ? placed.hand.width : placed.hand.height, hand.x) << c.what << ": at full size";
  }
}

// Crowded screens where every place covers something: the hand and its words leave alone the lines beside the target
// (the count of skill points beside their buy button, the meter's count under the refills beside its claim, the
// block sync's opening lines over its first block), rather covering part of a control than a word of those; and the
// words leave the captions of the controls round it readable.
TEST_F(TutorialFinger, TheHandAndItsWordsKeepOffTheLinesBesideTheirTarget) {
  const Rect screen{0, 0, 540, 960};
  const Vec2 hand(84, 84), saying(180, 36);
  struct Case {
    const char* what;
    Rect target;
    FingerSurroundings around;
    std::vector<Rect> keptClear;
    /// Whether some place at the hand's full size keeps it off them too; else only its words do.
    bool handClear = true;
  };
  const auto row = [](float y, std::vector<std::pair<float, float>> spans, float height) {
    std::vector<Rect> found;
    for (const auto& [x, width] : spans) found.push_back({x, y, width, height});
    return found;
  };
  const std::vector<Rect> tabsAbove = row(718, {{27, 120}, {154, 100}, {260, 125}, {391, 122}}, 52);
  const std::vector<Rect> tabsBelow = row(570, {{27, 93}, {126, 98}, {230, 106}, {342, 88}, {436, 77}}, 53);
  std::vector<Rect> tabs = tabsAbove;
  tabs.insert(tabs.end(), tabsBelow.begin(), tabsBelow.end());
  const std::vector<Rect> tabCaptions = {{48, 734, 80, 20},  {178, 734, 52, 20}, {280, 734, 84, 20},
                                         {405, 722, 95, 44}, {40, 586, 66, 20},  {137, 586, 75, 20},
                                         {243, 586, 80, 20}, {356, 586, 60, 20}, {456, 586, 38, 20}};
  const Rect points{22, 661, 128, 20}, meterCount{42, 483, 186, 18};
  const std::vector<Rect> opening = {{35, 829, 470, 19}, {205, 809, 130, 18}};
  const Case cases[] = {
      // Between two rows of tabs too close for the whole hand: it may lie on the count, never its words.
      {"the skills' buy button",
       {161, 642, 358, 60},
       {.controls = tabs, .words = {points}, .captions = tabCaptions},
       {points},
       false},
      {"the block sync's claim",
       {267, 458, 259, 60},
       {.controls = {{14, 559, 512, 60}, {62, 390, 463, 55}},
        .pictures = {{14, 479, 244, 24}},
        .words = {meterCount},
        .captions = {{118, 572, 290, 24}, {217, 405, 155, 22}}},
       {meterCount}},
      // Full, the meter's panel offers its refills over the claim: their captions stay as readable as the counts.
      {"the claim under the refills",
       {265, 615, 260, 56},
       {.controls = {{15, 712, 276, 60}, {300, 712, 225, 60}, {63, 536, 462, 60}},
        .pictures = {{15, 636, 240, 30}},
        .words = {{41, 642, 186, 15}, {223, 682, 94, 18}, {207, 784, 126, 15}},
        .captions = {{40, 727, 220, 24}, {350, 727, 140, 24}, {217, 559, 153, 22}}},
       {{41, 642, 186, 15}, {223, 682, 94, 18}}},
      {"the first block to buy",
       {50, 703, 80, 96},
       {.controls = {{140, 703, 80, 96}, {230, 703, 80, 96}, {14, 633, 120, 60}, {145, 633, 120, 60}},
        .words = {opening[0], opening[1], {212, 880, 73, 16}},
        .captions = {{62, 650, 24, 20}, {192, 650, 24, 20}}},
       opening},
  };
  for (const Case& c : cases) {
    for (const Vec2& words : {Vec2(0), saying}) {
      const FingerPlace place = UIFTEFinger::ChoosePlace(c.target, screen, hand, c.around, true, words);
      const FingerPlacement placed = PlaceFinger(c.target, place, screen, hand, words);
      for (const Rect& line : c.keptClear) {
        if (c.handClear) EXPECT_TRUE(placed.hand.Intersection(line).IsEmpty()) << c.what << ": the hand";
        EXPECT_TRUE(placed.words.Intersection(line).IsEmpty()) << c.what << ": its words";
      }
      EXPECT_TRUE(placed.hand.Intersection(c.target).IsEmpty()) << c.what << ": the hand on its target";
      // Under the hand a button's caption goes with the button; the words leave it readable.
      for (const Rect& caption : c.around.captions) {
        EXPECT_TRUE(placed.words.Intersection(caption).IsEmpty()) << c.what << ": its words over a caption";
      }
    }
  }
}

// Layouts from the game upright where the finger or its words stood on what the step is about. The Fight button with
// the count of blocks and its meter on its left: the hand lay on the meter. The store button under the ability slots:
// the words lay over the drill's slot and its cooldown. Block sync's Buy under its rate buttons: the tip rested on
// "x1" and the words on the block just chosen. Neither the hand nor its words may cover what is kept clear, and the
// fingertip rests on nothing but its target.
TEST_F(TutorialFinger, TheFingerAndItsWordsKeepOffWhatStandsBesideTheirTargetInItsRow) {
  const Rect screen{0, 0, 720, 1280};
  const Vec2 hand(84, 84);
  struct Case {
    const char* what;
    Rect target;
    FingerSurroundings around;
    Vec2 saying;
    std::vector<Rect> keptClear;
    /// Whether some place at the hand's full size keeps it off them too; else only its words and its tip do.
    bool handClear = true;
  };
  const Rect meter{75, 848, 140, 27}, count{110, 890, 68, 23};
  const std::vector<Rect> slots = {{172, 155, 115, 115}, {303, 155, 115, 115}, {437, 155, 115, 115}};
  const Rect timer{195, 215, 66, 28};
  const std::vector<Rect> rates = {{19, 843, 160, 80}, {193, 843, 160, 80}, {367, 843, 160, 80}, {541, 843, 159, 80}};
  const Rect chosen{190, 940, 100, 125}, left{290, 705, 140, 23}, chestCount{240, 668, 240, 20};
  const Case cases[] = {
      {"the Fight button",
       {230, 843, 142, 75},
       {.controls = {{365, 822, 102, 80}, {365, 922, 102, 80}, {397, 1025, 323, 122}},
        .pictures = {{15, 860, 40, 35}},
        .words = {count, {25, 960, 330, 25}, {140, 935, 100, 25}},
        .cards = {{467, 928, 240, 90}},
        .meters = {meter}},
       {130, 56},
       {meter, count}},
      {"the store button under a cooling slot",
       {125, 0, 105, 120},
       {.controls = {{0, 0, 120, 120}, {245, 0, 105, 120}, {365, 0, 110, 120}, slots[0], slots[1], slots[2]},
        .captions = {timer, {318, 165, 80, 24}, {452, 165, 80, 24}}},
       {330, 100},
       {slots[0], slots[1], timer},
       false},
      {"block sync's Buy",
       {19, 745, 681, 80},
       {.controls = {rates[0],
                     rates[1],
                     rates[2],
                     rates[3],
                     {70, 940, 100, 125},
                     chosen,
                     {310, 940, 100, 125},
                     {430, 940, 100, 125},
                     {550, 940, 100, 125},
                     {83, 550, 617, 85}},
        .words = {left, chestCount, {45, 1080, 630, 50}},
        .captions =
            {{85, 870, 30, 26}, {255, 870, 36, 26}, {420, 870, 50, 26}, {595, 870, 50, 26}, {290, 580, 205, 28}},
        .meters = {{19, 647, 681, 43}}},
       {270, 56},
       {chosen, left, chestCount}},
  };
  for (const Case& c : cases) {
    for (const Vec2& words : {Vec2(0), c.saying}) {
      const FingerPlace place = UIFTEFinger::ChoosePlace(c.target, screen, hand, c.around, true, words);
      const FingerPlacement placed = PlaceFinger(c.target, place, screen, hand, words, c.around.cards);
      for (const Rect& kept : c.keptClear) {
        if (c.handClear) EXPECT_TRUE(placed.hand.Intersection(kept).IsEmpty()) << c.what << ": the hand";
        EXPECT_TRUE(placed.words.Intersection(kept).IsEmpty()) << c.what << ": its words";
      }
      EXPECT_TRUE(placed.words.Intersection(c.target).IsEmpty()) << c.what << ": its words over the target";
      // Just beyond the tip, towards the hand, lies nothing but the target: the finger points at nothing else.
      const Vec2 towardsHand = place.side == FingerSide::Below   ? Vec2(0, -1)
                               : place.side == FingerSide::Above ? Vec2(0, 1)
                               : place.side == FingerSide::Left  ? Vec2(-1, 0)
                                                                 : Vec2(1, 0);
      const Vec2 beyondTip = placed.tip + towardsHand * 24.0f;
      for (const auto* kind : {&c.around.controls, &c.around.meters, &c.around.words, &c.around.captions}) {
        for (const Rect& other : *kind) {
          EXPECT_FALSE(other.Contains(beyondTip)) << c.what << ": the fingertip";
        }
      }
    }
  }
  // Crowded lists, upright and sideways, where the reminder of what to tap stood over the next row (Hoppers' star over
  // Tireless, Wood Shovel's price over Wood Axe, the skills' Buy a point over Sharp Edge and the mole's card): it
  // stands only where it hides nothing, and never over another row; the hand keeps off that row as well.
  struct Reminder {
    const char* what;
    Rect screen;
    Rect target;
    FingerSurroundings around;
    Vec2 saying;
    std::vector<Rect> keptClear;
    /// Kept clear by the words only: the hand may lean on the empty corner of a card on the wall.
    std::vector<Rect> keptClearOfWords = {};
  };
  const Rect tireless{28, 390, 664, 153}, woodAxe{26, 675, 668, 123}, sharpEdge{28, 156, 456, 163},
      moleCard{512, 373, 453, 200};
  const Reminder reminders[] = {
      {"Hoppers' star",
       {0, 0, 720, 1280},
       {492, 632, 187, 85},
       {.controls = {{212, 851, 480, 85},
                     {36, 760, 124, 69},
                     {168, 760, 132, 69},
                     {309, 760, 143, 69},
                     {459, 760, 118, 69},
                     {585, 760, 99, 69}},
        .pictures = {{52, 637, 75, 75}, {52, 444, 75, 75}, {593, 438, 85, 85}},
        .words = {{156, 649, 108, 22}, {41, 597, 614, 22}, {41, 569, 391, 28}, {156, 455, 108, 22}, {41, 403, 210, 22}},
        .captions = {{55, 781, 87, 27},
                     {186, 781, 97, 27},
                     {324, 781, 111, 27},
                     {479, 781, 78, 27},
                     {612, 781, 46, 27},
                     {308, 883, 144, 27},
                     {526, 883, 65, 27}},
        .headings = {{156, 674, 105, 27}, {156, 480, 95, 27}},
        .rows = {tireless, {41, 433, 96, 96}, {41, 627, 96, 96}, {28, 752, 664, 85}, {28, 949, 664, 85}}},
       {170, 69},
       {tireless}},
      {"Wood Shovel's price",
       {0, 0, 720, 1280},
       {426, 830, 255, 86},
       {.controls =
            {{50, 836, 75, 75}, {426, 694, 255, 86}, {50, 699, 75, 75}, {34, 959, 304, 70}, {347, 959, 339, 70}},
        .pictures = {{510, 715, 48, 48}},
        .words = {{155, 848, 65, 22}, {155, 711, 99, 22}},
        .captions = {{572, 726, 19, 27}, {154, 981, 64, 27}, {461, 981, 110, 27}},
        .headings = {{155, 872, 166, 27}, {155, 736, 131, 27}},
        .frame = {{0, 0, 720, 128}},
        .rows = {woodAxe, {39, 688, 97, 97}, {39, 825, 97, 97}, {26, 951, 668, 86}}},
       {223, 69},
       {woodAxe}},
      {"the skills' Buy a point, sideways",
       {0, 0, 1280, 720},
       {213, 433, 271, 85},
       {.controls = {{36, 540, 109, 69},
                     {153, 540, 81, 69},
                     {241, 540, 115, 69},
                     {365, 540, 111, 69},
                     {36, 343, 81, 69},
                     {125, 343, 89, 69},
                     {222, 343, 100, 69},
                     {330, 343, 74, 69},
                     {412, 343, 64, 69},
                     {337, 215, 133, 85},
                     {630, 386, 80, 69},
                     {718, 386, 123, 69},
                     {877, 480, 103, 85},
                     {877, 381, 103, 85}},
        .pictures = {{520, 430, 51, 51}, {52, 220, 75, 75}, {366, 236, 48, 48}},
        .words = {{587, 539, 232, 22}, {692, 504, 87, 22}, {652, 468, 166, 22}, {156, 232, 108, 22}},
        .captions = {{44, 367, 66, 20},
                     {133, 367, 74, 20},
                     {230, 367, 84, 20},
                     {337, 367, 59, 20},
                     {423, 365, 42, 25},
                     {48, 564, 85, 22},
                     {164, 563, 59, 24},
                     {253, 564, 92, 22},
                     {376, 550, 88, 28}},
        .headings = {{28, 463, 171, 27}, {156, 256, 147, 27}},
        .cards = {moleCard},
        .rows = {sharpEdge, moleCard}},
       {204, 69},
       {sharpEdge},
       {moleCard}},
  };
  for (const Reminder& c : reminders) {
    const FingerPlace place = UIFTEFinger::ChoosePlace(c.target, c.screen, hand, c.around, true, c.saying);
    const FingerPlacement placed = PlaceFinger(c.target, place, c.screen, hand, c.saying, c.around.cards);
    const Rect said = WordsStandClear(placed.words, c.target, c.screen, c.around) ? placed.words : Rect{};
    for (const Rect& kept : c.keptClear) {
      EXPECT_TRUE(said.Intersection(kept).IsEmpty()) << c.what << ": its words";
      EXPECT_TRUE(placed.hand.Intersection(kept).IsEmpty()) << c.what << ": the hand";
    }
    for (const Rect& kept : c.keptClearOfWords) EXPECT_TRUE(said.Intersection(kept).IsEmpty()) << c.what;
  }
}

// Block sync's claim upright: the button runs to the panel's right side by the window's edge, the meter beside it on
// its left, the buy button and its count over it and the note of the full meter under it; then with lines of words
// hugging it above, below and on its left, where every side hides something. A hand pointing from the right would
// reach past the window and be shown shifted back inside, onto the button: it stands where it leaves the whole
// button in sight, with or without its words.
TEST_F(TutorialFinger, AHandByTheWindowsEdgeIsWeighedWhereItWouldBeShown) {
  const Rect screen{0, 0, 540, 960};
  const Vec2 hand(84, 84);
  const Rect claim{258, 455, 266, 63};
  const FingerSurroundings panel{
      .controls = {{16, 558, 508, 59}, {63, 340, 461, 54}, {16, 618, 120, 48}, {146, 618, 120, 48}},
      .words = {{193, 526, 157, 18}, {25, 429, 490, 18}, {205, 409, 130, 18}},
      .captions = {{345, 474, 72, 24}, {70, 575, 400, 24}, {220, 356, 150, 24}},
      .meters = {{16, 468, 232, 36}},
      .ownPictures = {{300, 468, 36, 36}}};
  FingerSurroundings crowded = panel;
  crowded.words = {{10, 522, 520, 20}, {10, 431, 520, 20}, {16, 455, 238, 63}};
  for (const auto& [what, around] : {std::pair{"the panel", panel}, std::pair{"crowded", crowded}}) {
    for (const Vec2& saying : {Vec2(0), Vec2(250, 50)}) {
      const FingerPlace place = UIFTEFinger::ChoosePlace(claim, screen, hand, around, true, saying);
      const FingerPlacement placed = PlaceFinger(claim, place, screen, hand, saying, around.cards);
      EXPECT_TRUE(placed.hand.Intersection(claim).IsEmpty())
          << what << ", saying " << saying.x << ": side " << static_cast<int>(place.side);
    }
  }
}

// The ability menu's drill, with the "Collection" heading over its row and the equipped slots above that: the words
// may stand over the empty slots, but never over the heading, which says what the player is looking at.
TEST_F(TutorialFinger, TheWordsStandOverAControlRatherThanAHeading) {
  const Rect screen{0, 0, 540, 960};
  const Vec2 hand(84, 84), saying(330, 70);
  const Rect drill{35, 380, 105, 120};
  const std::vector<Rect> neighbours = {{150, 380, 105, 120}, {265, 380, 105, 120}, {380, 380, 105, 120},
                                        {35, 250, 105, 120},  {150, 250, 105, 120}, {265, 250, 105, 120},
                                        {100, 560, 105, 160}, {215, 560, 105, 160}, {330, 560, 105, 160}};
  const std::vector<Rect> heading = {{220, 515, 100, 24}};
  const FingerPlace place = UIFTEFinger::ChoosePlace(drill, screen, hand, neighbours, true, {}, saying, heading);
  const FingerPlacement placed = PlaceFinger(drill, place, screen, hand, saying);
  EXPECT_TRUE(placed.words.Intersection(heading.front()).IsEmpty());
  EXPECT_TRUE(placed.words.Intersection(drill).IsEmpty());
  EXPECT_GE(placed.words.x, screen.x);
  EXPECT_LE(placed.words.x + placed.words.width, screen.x + screen.width);
  // Read as a plain line, it lies within a hand of the drill, so it says what the drill is: still kept clear.
  const FingerPlace plain = UIFTEFinger::ChoosePlace(drill, screen, hand, neighbours, true, heading, saying);
  EXPECT_TRUE(PlaceFinger(drill, plain, screen, hand, saying).words.Intersection(heading.front()).IsEmpty());
}

// Crowded targets where the hand used to rest on the button's own face: the skill lesson's "Buy a point" sideways,
// with the tab strip above it, the count of points below and controls at its sides; block sync's Claim upright, with
// Buy above it, the meter on its left and the meter's note and Close under it; and its Buy with the rate buttons
// above and the blocks left and the meter below. Wherever the hand stands it points from beside the target, its tip
// just off the target's edge, and never lies on any of it; with room beside it, it touches nothing else either. Only
// a button boxed in by controls on every side (the furnace's Craft between its quantities and its boost) has the
// hand rest on its blank part, beside its caption, rather than on another control.
TEST_F(TutorialFinger, TheHandPointsFromBesideItsTargetAndRestsOnItOnlyWhereBoxedInByControls) {
  const Vec2 hand(84, 84), saying(200, 50);
  struct Case {
    const char* what;
    Rect screen;
    Rect target;
    FingerSurroundings around;
    /// Whether some place beside the target leaves everything round it in sight.
    bool roomy;
  };
  const FingerSurroundings buyAPoint{
      .controls = {{0, 380, 150, 56}, {160, 380, 150, 56}, {320, 380, 150, 56}, {0, 300, 36, 64}, {424, 300, 36, 64}},
      .words = {{40, 262, 180, 24}, {40, 228, 260, 24}},
      .captions = {{30, 395, 90, 24}, {190, 395, 90, 24}, {350, 395, 90, 24}},
      .own = {{60, 320, 130, 24}, {350, 320, 50, 24}},
      .ownPictures = {{300, 312, 40, 40}}};
  FingerSurroundings roomier = buyAPoint;
  roomier.words.clear();
  const Rect upright{0, 0, 540, 960};
  const FingerSurroundings claim{.controls = {{14, 555, 512, 64}, {62, 335, 464, 60}},
                                 .words = {{215, 528, 110, 20}, {20, 440, 500, 20}, {60, 416, 420, 20}},
                                 .captions = {{160, 575, 220, 24}, {200, 353, 160, 24}},
                                 .meters = {{14, 474, 236, 24}},
                                 .own = {{387, 470, 56, 32}},
                                 .ownPictures = {{352, 468, 30, 34}}};
  const FingerSurroundings buy{
      .controls = {{14, 627, 120, 60}, {144, 627, 120, 60}, {275, 627, 120, 60}, {405, 627, 120, 60}},
      .words = {{215, 528, 110, 20}},
      .captions = {{60, 645, 30, 22}, {190, 645, 30, 22}, {320, 645, 30, 22}, {445, 645, 40, 22}},
      .meters = {{14, 480, 512, 24}}};
  const Case cases[] = {
      {"Buy a point, crowded", {0, 0, 960, 540}, {40, 300, 380, 64}, buyAPoint, false},
      {"Buy a point, room below", {0, 0, 960, 540}, {40, 300, 380, 64}, roomier, true},
      {"the Claim", upright, {258, 454, 268, 64}, claim, false},
      {"block sync's Buy", upright, {14, 555, 512, 64}, buy, false},
  };
  for (const Case& c : cases) {
    for (const Vec2& words : {Vec2(0), saying}) {
      const FingerPlace place = UIFTEFinger::ChoosePlace(c.target, c.screen, hand, c.around, true, words);
      const FingerPlacement placed = PlaceFinger(c.target, place, c.screen, hand, words);
      EXPECT_TRUE(placed.words.Intersection(c.target).IsEmpty()) << c.what << ": the words on its target";
      if (place.onTarget) {
        // Too crowded for the whole hand beside it: it rests on the target, but on none of its lines.
        EXPECT_FALSE(c.roomy) << c.what;
        for (const auto* kind : {&c.around.own, &c.around.ownPictures}) {
          for (const Rect& part : *kind) EXPECT_TRUE(placed.hand.Intersection(part).IsEmpty()) << c.what;
        }
        continue;
      }
      EXPECT_TRUE(placed.hand.Intersection(c.target).IsEmpty()) << c.what << ": the hand on its target";
      // The tip stops just off one of the target's edges: outside it, but touching it within a few pixels.
      const Rect near{c.target.x - 4, c.target.y - 4, c.target.width + 8, c.target.height + 8};
      EXPECT_FALSE(c.target.Contains(placed.tip)) << c.what;
      EXPECT_TRUE(near.Contains(placed.tip)) << c.what;
      if (!c.roomy || words.x > 0) continue;
      for (const auto* kind : {&c.around.controls, &c.around.words, &c.around.captions, &c.around.meters}) {
        for (const Rect& other : *kind) EXPECT_TRUE(placed.hand.Intersection(other).IsEmpty()) << c.what;
      }
    }
  }
  // Boxed in, the hand rests on the target's blank part, off both its caption and the price at its end.
  const Rect craft{21, 279, 498, 64}, caption{220, 300, 100, 24}, price{400, 290, 100, 40};
  const FingerSurroundings boxedIn{
      .controls = {{21, 353, 160, 60}, {190, 353, 160, 60}, {360, 353, 159, 60}, {21, 205, 498, 64}},
      .captions = {{80, 370, 40, 22}, {250, 370, 40, 22}, {420, 370, 40, 22}, {200, 225, 140, 22}},
      .own = {caption, price}};
  const FingerPlace rest = UIFTEFinger::ChoosePlace(craft, upright, hand, boxedIn);
  const FingerPlacement resting = PlaceFinger(craft, rest, upright, hand, Vec2(0));
  EXPECT_TRUE(rest.onTarget) << "boxed in";
  EXPECT_TRUE(craft.Contains(resting.tip));
  EXPECT_TRUE(resting.hand.Intersection(caption).IsEmpty());
  EXPECT_TRUE(resting.hand.Intersection(price).IsEmpty());
}

// A target by the window's edge (block sync's Claim at the panel's right, resting on its blank part right of its
// caption; a button in a corner), pointed at from any side: the hand stays whole inside the window, shifted in, and
// where that would lay it on the target the chooser turns it to a side that keeps it off. Both ways.
TEST_F(TutorialFinger, AHandAtATargetByTheWindowsEdgeStaysWholeInsideTheWindow) {
  const Vec2 hand(59, 59);
  const auto inside = [](const Rect& shown, const Rect& screen) {
    return shown.x >= screen.x - 0.01f && shown.y >= screen.y - 0.01f &&
           shown.x + shown.width <= screen.x + screen.width + 0.01f &&
           shown.y + shown.height <= screen.y + screen.height + 0.01f;
  };
  const Rect claim{258, 460, 274, 57}, caption{387, 470, 90, 32};
  const FingerPlace resting{.side = FingerSide::Right,
                            .onTarget = true,
                            .content = {caption.x - claim.x, caption.y - claim.y, caption.width, caption.height}};
  const Rect upright{0, 0, 540, 960};
  EXPECT_TRUE(inside(PlaceFinger(claim, resting, upright, hand, Vec2(0)).hand, upright)) << "resting by the edge";
  for (const Rect& screen : {upright, Rect{0, 0, 960, 540}}) {
    SCOPED_TRACE(screen.width > screen.height ? "sideways" : "upright");
    const Rect right{screen.width - 100, screen.height / 2, 96, 50}, left{4, screen.height / 2, 96, 50};
    const Rect top{screen.width / 2, screen.height - 54, 96, 50}, bottom{screen.width / 2, 4, 96, 50};
    for (const Rect& target : {right, left, top, bottom}) {
      for (const FingerSide side : {FingerSide::Below, FingerSide::Above, FingerSide::Left, FingerSide::Right}) {
        const Rect shown = PlaceFinger(target, {.side = side}, screen, hand, Vec2(0)).hand;
        EXPECT_TRUE(inside(shown, screen))
            << "at " << target.x << ", " << target.y << " from side " << static_cast<int>(side);
      }
      // Free all round, it points from beside the target rather than from over it.
      const FingerPlacement chosen = PlaceFinger(
          target, UIFTEFinger::ChoosePlace(target, screen, hand, std::vector<Rect>{}), screen, hand, Vec2(0));
      EXPECT_TRUE(chosen.hand.Intersection(target).IsEmpty()) << "on the target at " << target.x << ", " << target.y;
    }
  }
}

// A popup's button near its foot, with the page's buttons dimmed under its shade below it: out there the tip lands on
// one of them and reads as pointing at it, so the hand stays on the popup, beside its picture, over the button.
TEST_F(TutorialFinger, AHandPointingIntoAPopupKeepsOffTheButtonsItsShadeDims) {
  const Rect screen{0, 0, 540, 960}, letsCraft{60, 420, 420, 56};
  const Vec2 hand(84, 84);
  FingerSurroundings around{.pictures = {{205, 490, 85, 85}}, .words = {{62, 580, 416, 44}}};
  const FingerPlace free = UIFTEFinger::ChoosePlace(letsCraft, screen, hand, around);
  EXPECT_EQ(free.side, FingerSide::Below) << "with nothing below, the hand hangs under a button high on the screen";
  around.dimmed = {{20, 345, 500, 60}, {20, 270, 500, 60}};
  const FingerPlace place = UIFTEFinger::ChoosePlace(letsCraft, screen, hand, around);
  const FingerPlacement placed = PlaceFinger(letsCraft, place, screen, hand, Vec2(0));
  EXPECT_EQ(place.side, FingerSide::Above);
  for (const Rect& dimmed : around.dimmed) EXPECT_TRUE(placed.hand.Intersection(dimmed).IsEmpty());
  for (const Rect& line : around.words) EXPECT_TRUE(placed.hand.Intersection(line).IsEmpty());
  for (const Rect& picture : around.pictures) EXPECT_TRUE(placed.hand.Intersection(picture).IsEmpty());
}

// Sideways, the ability menu's first equipped slot: the tab strip above it, whose shown tab's name says what the page
// is, the second slot beside it, the collection's drill card below it and the menu bar under the column. Every place
// of the whole hand lies on something: it takes the shown tab's name, which is pressed for nothing, over a control,
// and leaves the other headings in sight.
TEST_F(TutorialFinger, AHandBetweenAPagesTitleAndItsRowsLiesOnTheShownTabRatherThanAControl) {
  const Rect screen{0, 0, 960, 540};
  const Vec2 hand(84, 84);
  const Rect slot{19, 246, 100, 123}, title{26, 433, 67, 17};
  const FingerSurroundings around{
      .controls = {{130, 246, 108, 123}, {18, 106, 104, 102}, {20, 126, 100, 34}, {109, 416, 67, 52}},
      .pictures = {{24, 138, 92, 64}, {136, 296, 94, 67}},
      .headings = {title, {137, 378, 90, 20}, {137, 218, 94, 20}},
      .frame = {{0, 0, 384, 96}, {384, 0, 576, 540}}};
  const FingerPlacement placed =
      PlaceFinger(slot, UIFTEFinger::ChoosePlace(slot, screen, hand, around), screen, hand, Vec2(0));
  for (const Rect& other : around.controls) EXPECT_TRUE(placed.hand.Intersection(other).IsEmpty());
  for (const Rect& heading : {around.headings[1], around.headings[2]})
    EXPECT_TRUE(placed.hand.Intersection(heading).IsEmpty());
  EXPECT_TRUE(placed.hand.Intersection(slot).IsEmpty());
}

TEST_F(TutorialFinger, TheFingerPointsFromBesideANeighbouredButtonAndHidesWhileItsTargetIsOffScreen) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  const auto button = [&canvas](const char* name, Vec2 at) -> GameObject& {
    return SquareButton(canvas, name, at, 100);
  };
  GameObject& map = button("Map", {220, 20});
  button("Slot", {220, 130});
  button("Left", {110, 20});
  UIFTEFinger& finger = UIFTEFinger::Build(kit::MakeCanvas("Tutorial", 5));
  Frames::Run(2);
  finger.ActivateAt(map, FingerAnimation::Tap);
  Frames::Run(3);
  EXPECT_EQ(finger.Side(), FingerSide::Right);
  const Vec3 tip = finger.RootTransform->GetTransform().Position();
  const auto corners = RectOf(map).WorldCorners();
  const Rect onScreen = Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  EXPECT_GT(tip.x, onScreen.x + onScreen.width) << "the tip stops just off the right edge, not on the button";
  EXPECT_LT(tip.x, onScreen.x + onScreen.width + 4);
  EXPECT_NEAR(tip.y, onScreen.Center().y, 1);

  map.SetActive(false);
  Frames::Run(2);
  EXPECT_FALSE(finger.Hand->ActiveSelf()) << "nothing to point at";
  map.SetActive(true);
  Frames::Run(2);
  EXPECT_TRUE(finger.Hand->ActiveSelf());
  EXPECT_EQ(finger.Target(), &map);
}

// The tip is found in the picture itself: the middle of its topmost painted row, wherever the glyph puts its finger.
TEST_F(TutorialFinger, TheDrawnTipOfTheFingerLandsOnTheMiddleOfASmallButtonFromAboveAndBelow) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  // A bar button, low on the screen (the hand hangs above), and one high up (the hand stands below).
  GameObject& low = SquareButton(canvas, "Store", {96, 20}, 64);
  GameObject& high = SquareButton(canvas, "Sync", {300, 800}, 64);
  UIFTEFinger& finger = UIFTEFinger::Build(kit::MakeCanvas("Tutorial", 5));
  Frames::Run(2);
  const Bitmap art = Art::Recipes().Draw("tutorials/finger");
  int top = 0;
  std::vector<int> tipColumns;
  for (; top < art.Height() && tipColumns.empty(); ++top) {
    for (int x = 0; x < art.Width(); ++x) {
      if (art.At(x, top).a > 0) tipColumns.push_back(x);
    }
  }
  ASSERT_FALSE(tipColumns.empty());
  const float tipAcross =
      (static_cast<float>(tipColumns.front() + tipColumns.back()) / 2 + 0.5f) / static_cast<float>(art.Width());
  for (GameObject* target : {&low, &high}) {
    finger.ActivateAt(*target, FingerAnimation::FadeIn);
    Frames::Run(40);
    const auto corners = RectOf(finger.FingerImg->Object()).WorldCorners();
    const float left = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float right = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float tip = left + tipAcross * (right - left);
    const auto aim = RectOf(*target).WorldCorners();
    const float middle = (aim[0].x + aim[2].x) / 2;
    EXPECT_NEAR(tip, middle, 3) << target->Name() << ": the tip lies off the button's middle, towards a neighbour";
  }
}

// The words on screen are read from what is drawn: a caption under the button sends the hand above it, while the
// button's own caption and a blank label are no reason to move. Words that turn up after the hand has settled (a card
// fading in after a fight) move it too.
TEST_F(TutorialFinger, TheHandLeavesTheWordsBesideItsTargetReadable) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  const auto place = [&canvas](const char* name, Vec2 at, Vec2 size) -> GameObject& {
    GameObject& part = kit::MakePart(canvas, name);
    RectOf(part).SetAnchors({0, 0}, {0, 0});
    RectOf(part).SetPivot({0, 0});
    RectOf(part).SetAnchoredPosition(at);
    RectOf(part).SetSize(size);
    return part;
  };
  GameObject& buy = place("Buy", {220, 700}, {100, 60});
  buy.AddComponent<Image>();
  buy.AddComponent<Button>();
  Label& own = kit::MakePart(buy, "Caption").AddComponent<Label>();
  own.SetText("Buy");
  RectOf(own.Object()).SetAnchors({0, 0}, {1, 1});
  Label& under = place("Under", {160, 660}, {220, 30}).AddComponent<Label>();
  under.SetStyle(Theme::Text(TextRole::Caption));
  UIFTEFinger& finger = UIFTEFinger::Build(kit::MakeCanvas("Tutorial", 5));
  Frames::Run(2);

  finger.ActivateAt(buy, FingerAnimation::Tap);
  Frames::Run(3);
  EXPECT_EQ(finger.Side(), FingerSide::Below) << "nothing to read below yet";

  under.SetText("Blocks left: 49");
  Frames::Run(40);
  EXPECT_EQ(finger.Side(), FingerSide::Above) << "the caption below stays readable";
  // Where the hand's own words must stand over other text, they hide it rather than mix with it.
  const Image* shade = finger.Saying->GetComponent<Image>();
  ASSERT_NE(shade, nullptr);
  EXPECT_EQ(shade->GetColor().a, 1.0f);
  under.SetText("");
  Frames::Run(40);
  EXPECT_EQ(finger.Side(), FingerSide::Above) << "and the hand stays put once it is clear";
}

// What takes no presses but is read is left in sight too: a picture, such as the card of a chest for sale under the
// free one, and a meter, such as the chest meter beside the block sync's claim.
TEST_F(TutorialFinger, TheHandLeavesAPictureOrAMeterBesideItsTargetInSight) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  const std::vector<std::pair<const char*, std::function<void(GameObject&)>>> neighbours{
      {"a picture",
       [](GameObject& card) {
         kit::MakePicture(card, "blocks/stone");
         RectOf(*card.Find("Picture")).Fill(0);
       }},
      {"a meter", [](GameObject& card) { kit::Column(card).Bar(Tone::Picks).SetValue(1); }},
  };
  for (const auto& [kind, build] : neighbours) {
    SCOPED_TRACE(kind);
    GameObject& canvas = kit::MakeCanvas("Screen");
    GameObject& chest = SquareButton(canvas, "FreeChest", {220, 700}, 100);
    GameObject& card = kit::MakePart(canvas, "Card");
    RectOf(card).SetAnchors({0, 0}, {0, 0});
    RectOf(card).SetPivot({0, 0});
    RectOf(card).SetAnchoredPosition({200, 560});
    RectOf(card).SetSize({140, 120});
    build(card);
    GameObject& layer = kit::MakeCanvas("Tutorial", 5);
    UIFTEFinger& finger = UIFTEFinger::Build(layer);
    Frames::Run(2);
    finger.ActivateAt(chest, FingerAnimation::Tap);
    Frames::Run(3);
    EXPECT_NE(finger.Side(), FingerSide::Below) << "what stands below stays in sight";
    DestroyImmediate(layer);
    DestroyImmediate(canvas);
  }
}

// A wide card that stands for a chest is pointed at by its chest, from the card's own free room, not from a corner of
// the card where the words above and the cards below leave room: also where the card's column stretches the picture's
// rectangle across it and the chest is drawn fitted in its middle. A badge on the pointed-at button stays in sight.
TEST_F(TutorialFinger, TheFingerPointsAtTheChestOnItsCardAndLeavesTheTargetsBadgeInSight) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  const auto place = [](GameObject& parent, GameObject& part, Vec2 at, Vec2 size) {
    RectOf(part).SetAnchors({0, 0}, {0, 0});
    RectOf(part).SetPivot({0, 0});
    RectOf(part).SetAnchoredPosition(at);
    RectOf(part).SetSize(size);
    (void)parent;
  };
  const auto centre = [](const RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    return Vec2((corners[0] + corners[2]) * 0.5f);
  };
  const std::pair<Vec2, Vec2> pictures[] = {{{210, 70}, {80, 80}}, {{20, 76}, {460, 64}}};
  for (const auto& [at, size] : pictures) {
    SCOPED_TRACE(size.x);
    GameObject& canvas = kit::MakeCanvas("Screen");
    GameObject& card = SquareButton(canvas, "FreeChest", {20, 380}, 170);
    RectOf(card).SetSize({500, 170});
    Image& chest = kit::MakePicture(card, "blocks/stone");
    place(card, chest.Object(), at, size);
    Label& name = kit::MakePart(card, "Name").AddComponent<Label>();
    name.SetText("Starter Chest");
    place(card, name.Object(), {180, 20}, {140, 30});
    Label& above = kit::MakePart(canvas, "Above").AddComponent<Label>();
    above.SetText("Dig on to find chests");
    place(canvas, above.Object(), {170, 560}, {200, 30});
    for (int i = 0; i < 3; ++i) {
      Image& forSale = kit::MakePicture(canvas, "blocks/stone");
      place(canvas, forSale.Object(), {40.0f + 170 * static_cast<float>(i), 280}, {120, 90});
    }
    GameObject& layer = kit::MakeCanvas("Tutorial", 5);
    UIFTEFinger& finger = UIFTEFinger::Build(layer);
    Frames::Run(2);
    finger.ActivateAt(card, FingerAnimation::Tap);
    Frames::Run(3);
    const Vec2 tip = centre(*finger.RootTransform), picture = centre(RectOf(chest.Object()));
    EXPECT_LT(glm::distance(tip, picture), 50) << "the tip touches the chest, not the card's corner";
    DestroyImmediate(layer);
    DestroyImmediate(canvas);
  }

  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& layer = kit::MakeCanvas("Tutorial", 5);
  UIFTEFinger& finger = UIFTEFinger::Build(layer);

  // The badge on a button low on the screen, where the hand stands above it, wants its look as much as the button.
  GameObject& bag = SquareButton(canvas, "Bag", {220, 20}, 100);
  kit::AddBadge(bag).SetCount(1);
  Frames::Run(2);
  finger.ActivateAt(bag, FingerAnimation::Tap);
  Frames::Run(3);
  const Rect badge = [&] {
    const auto corners = RectOf(*bag.Find("Badge")).WorldCorners();
    return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  }();
  const Vec2 at = centre(*finger.RootTransform);
  const bool overBadge = finger.Side() == FingerSide::Above && at.x + 42 > badge.x && at.x - 42 < badge.x + badge.width;
  EXPECT_FALSE(overBadge) << "the badge on its top corner stays in sight";
  DestroyImmediate(layer);
  DestroyImmediate(canvas);
}

// On a popup the menu under its shade is no longer read: the hand may lie over it, and does where every place on the
// popup itself would cover one of its buttons. Its words go once its tap is made.
TEST_F(TutorialFinger, TheHandLiesOverWhatAPopupsShadeHidesRatherThanOverThePopupsOwnButtons) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& menu = kit::MakeCanvas("Menu");
  SquareButton(menu, "UnderTheShade", {150, 250}, 130);
  RectOf(*menu.Find("UnderTheShade")).SetSize({240, 130});
  // The rest of the menu, far from the target.
  for (int i = 0; i < 14; ++i) SquareButton(menu, "Row", {10.0f + 37 * static_cast<float>(i), 880}, 34);
  GameObject& popup = kit::MakeCanvas("Popup", 3);
  GameObject& shade = kit::MakePart(popup, "Shade");
  RectOf(shade).Fill(0);
  shade.AddComponent<Image>().SetColor(Color(0, 0, 0, 0.72f));
  GameObject& panel = kit::MakePart(popup, "Panel");
  RectOf(panel).SetAnchors({0, 0}, {0, 0});
  RectOf(panel).SetPivot({0, 0});
  RectOf(panel).SetAnchoredPosition({120, 380});
  RectOf(panel).SetSize({300, 320});
  panel.AddComponent<Image>();
  GameObject& equip = SquareButton(popup, "Equip", {220, 400}, 60);
  RectOf(equip).SetSize({100, 60});
  // Above it a button as wide as it: no hand, however small, stands above it clear of that.
  RectOf(SquareButton(popup, "Above", {220, 480}, 60)).SetSize({100, 60});
  SquareButton(popup, "Left", {130, 400}, 60);
  SquareButton(popup, "Right", {330, 400}, 60);
  UIFTEFinger& finger = UIFTEFinger::Build(kit::MakeCanvas("Tutorial", 5));
  Frames::Run(2);
  finger.ActivateAt(equip, FingerAnimation::Tap);
  finger.Say(kit::Literal("Equip it to take it into the mine."));
  Frames::Run(3);
  EXPECT_EQ(finger.Side(), FingerSide::Below);
  ASSERT_TRUE(finger.Saying->ActiveSelf());
  finger.QuickFadeFinger();
  EXPECT_FALSE(finger.Saying->ActiveSelf()) << "the words go with the step they explained";
  // The popup goes while the finger still points (its button left alone on the menu): the menu is in sight again,
  // and the hand moves off the edge of the menu's button below, though it hides only a little there.
  GameObject& edge = SquareButton(menu, "Edge", {150, 200}, 120);
  RectOf(edge).SetSize({240, 120});
  edge.SetActive(false);
  finger.ActivateAt(equip, FingerAnimation::Tap);
  Frames::Run(3);
  ASSERT_EQ(finger.Side(), FingerSide::Below);
  for (const char* name : {"Shade", "Panel", "Above", "Left", "Right"}) popup.Find(name)->SetActive(false);
  menu.Find("UnderTheShade")->SetActive(false);
  edge.SetActive(true);
  Frames::Run(40);
  EXPECT_NE(finger.Side(), FingerSide::Below);
  finger.Say(kit::Literal("Equip it."));
  finger.Hide();
  EXPECT_FALSE(finger.Saying->ActiveSelf()) << "nor do they outlast the finger";
}

// A finger's words stand beyond its hand: clear of what it points at, on screen, and off the menu bar at the foot of
// the screen.
// Upright, the ability popup's Equip button near the popup's foot, the Cards button beside it and the cost line over
// them: words beside the hand under the button would lie across the popup's edge, half in it and half over the shaded
// menu. They stand wholly on one side of it.
TEST_F(TutorialFinger, ALessonsWordsStandWhollyInsideOrOutsideThePanelHoldingTheTarget) {
  const Rect screen{0, 0, 540, 960};
  const Vec2 hand(84, 84), saying(250, 50);
  const Rect equip{45, 282, 220, 60}, popup{25, 245, 490, 470};
  FingerSurroundings around{.controls = {{275, 282, 220, 60}, {75, 380, 190, 64}, {275, 380, 190, 64}},
                            .words = {{160, 355, 220, 24}}};
  const auto wordsAt = [&](const FingerSurroundings& with) {
    return PlaceFinger(equip, UIFTEFinger::ChoosePlace(equip, screen, hand, with, true, saying), screen, hand, saying)
        .words;
  };
  const auto across = [&](const Rect& words) {
    const Rect in = words.Intersection(popup);
    return !in.IsEmpty() && in.width * in.height + 1 < words.width * words.height;
  };
  ASSERT_TRUE(across(wordsAt(around))) << "the layout puts the words across the edge when nothing keeps them off it";
  const float thick = 2;
  around.edges = {{popup.x, popup.y - thick / 2, popup.width, thick},
                  {popup.x, popup.y + popup.height - thick / 2, popup.width, thick},
                  {popup.x - thick / 2, popup.y, thick, popup.height},
                  {popup.x + popup.width - thick / 2, popup.y, thick, popup.height}};
  const Rect words = wordsAt(around);
  EXPECT_FALSE(across(words));
  EXPECT_TRUE(words.Intersection(equip).IsEmpty());
}

TEST_F(TutorialFinger, TheFingersWordsStandBeyondItsHandClearOfItsTargetAndOnScreen) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  const auto button = [&canvas](const char* name, Vec2 at) -> GameObject& {
    return SquareButton(canvas, name, at, 90);
  };
  const auto screenRect = [](GameObject& object) {
    const auto corners = RectOf(object).WorldCorners();
    return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  };
  const auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  // A slot low on the screen with a neighbour beside it and the menu bar under it, and one near the top left.
  GameObject& low = button("Low", {10, 110});
  button("LowRight", {110, 110});
  button("Bar", {10, 0});
  GameObject& high = button("High", {10, 780});
  UIFTEFinger& finger = UIFTEFinger::Build(kit::MakeCanvas("Tutorial", 5));
  Frames::Run(2);
  for (GameObject* target : {&low, &high}) {
    finger.ActivateAt(*target, FingerAnimation::Tap);
    finger.Say(kit::Literal("Tap it to set it digging!"));
    Frames::Run(4);
    ASSERT_TRUE(finger.Saying->ActiveInHierarchy()) << target->Name();
    const Rect words = screenRect(*finger.Saying), aim = screenRect(*target);
    EXPECT_FALSE(overlap(words, aim)) << target->Name() << ": the words leave the target in sight";
    EXPECT_GE(words.x, -0.5f) << target->Name();
    EXPECT_LE(words.x + words.width, 540.5f) << target->Name();
    EXPECT_GT(words.y, 100) << target->Name() << ": they keep above the menu bar";
    EXPECT_LT(words.y + words.height, 960) << target->Name();
  }
  finger.Say(kit::Literal(""));
  EXPECT_FALSE(finger.Saying->ActiveSelf()) << "empty words take the line away";
}

// Sideways the open block-sync panel reaches down the short wall to its pull tab, where the ability slots stand.
TEST_F(TutorialPlayTest, SidewaysTheAbilitySlotsGiveWayToTheOpenBlockSyncPanel) {
  Canvases::SetScreenSize({960, 540});
  Input::Resize({960, 540});
  Input::NextFrame();
  Frames::Run(3);
  ASSERT_TRUE(UIBlockSyncTab::IsAlive() && UIAbilityScreen::Instance());
  GameObject* slots = UIAbilityScreen::Instance()->transformToSpawnLandscapeAbilities.Get();
  ASSERT_NE(slots, nullptr);
  const CanvasGroup& group = *slots->GetComponent<CanvasGroup>();
  EXPECT_TRUE(group.BlocksRaycasts());
  UIBlockSyncTab::Instance()->OnMoveButton();
  Frames::Run(3);
  ASSERT_TRUE(UIBlockSyncTab::Instance()->IsOpen());
  EXPECT_EQ(group.Alpha(), 0.0f);
  EXPECT_FALSE(group.BlocksRaycasts()) << "taps reach the panel's pull tab";
  UIBlockSyncTab::Instance()->OnMoveButton();
  Frames::Run(3);
  EXPECT_EQ(group.Alpha(), 1.0f);
  EXPECT_TRUE(group.BlocksRaycasts());
}

// Upright the open panel stands above the slots, unless something lengthens it down to them (a lesson's words in it):
// then they give way to it as well, so that a tap on its foot reaches the panel, and come back once it is short.
TEST_F(TutorialPlayTest, UprightTheAbilitySlotsGiveWayToTheBlockSyncPanelOnlyWhereItReachesThem) {
  Frames::Run(3);
  ASSERT_TRUE(UIBlockSyncTab::IsAlive() && UIAbilityScreen::Instance());
  GameObject& slots = *UIAbilityScreen::Instance()->transformToSpawnAbilities;
  const CanvasGroup& group = *slots.GetComponent<CanvasGroup>();
  UIBlockSyncTab::Instance()->OnMoveButton();
  Frames::Run(3);
  ASSERT_TRUE(UIBlockSyncTab::Instance()->IsOpen());
  GameObject& card = *UIBlockSyncTab::Instance()->Card();
  const auto reaches = [&] {
    return !kit::ScreenRectOf(RectOf(card)).Intersection(kit::ScreenRectOf(RectOf(slots))).IsEmpty();
  };
  ASSERT_FALSE(reaches());
  EXPECT_TRUE(group.BlocksRaycasts()) << "at rest the slots stay";
  GameObject& words = kit::MakePart(card, "LessonRoom");
  kit::Fix(words, {-1, 600}, {1, 0});
  Frames::Run(3);
  ASSERT_TRUE(reaches());
  EXPECT_EQ(group.Alpha(), 0.0f);
  EXPECT_FALSE(group.BlocksRaycasts());
  words.SetActive(false);
  Frames::Run(3);
  ASSERT_FALSE(reaches());
  EXPECT_EQ(group.Alpha(), 1.0f);
  EXPECT_TRUE(group.BlocksRaycasts());
}

// Turning sideways in the first tutorial opens the items beside the wall, as the menus' share would stand empty.
// Turned upright again, the items only the turn opened go, so that the wall and the tutorial's hint on it show, while
// items the player opened sideways stay.
TEST_F(TutorialPlayTest, ItemsOpenedOnlyByTurningSidewaysCloseWhenTurnedUpright) {
  const auto turn = [](Vec2 screen) {
    Canvases::SetScreenSize(screen);
    Input::Resize(screen);
    Input::NextFrame();
    Frames::RunFor(2);
  };
  const auto itemsUp = [] { return UIScreenManager::Instance()->GetActiveScreenInStack("InventoryMenu") != nullptr; };
  turn({960, 540});
  ASSERT_TRUE(itemsUp()) << "sideways the items fill the menus' share";
  turn({540, 960});
  EXPECT_FALSE(itemsUp()) << "upright the turn's items would cover the wall";
  EXPECT_TRUE(UIHUDController::WallInView());
  EXPECT_TRUE(Overlay<FTETutorial_1>()) << "the first tutorial goes on";

  turn({960, 540});
  ASSERT_TRUE(itemsUp());
  Hud().ToggleScreen("InventoryMenu");
  turn({540, 960});
  EXPECT_TRUE(itemsUp()) << "the player's own tap on the items keeps them";
  Back();
}

// Upright the ability slots stand just above the menu bar, too close for the hand to point at a bar button clear of
// them: while the finger points into the bar they rise by the hand's reach, in sight and pressable, the hand standing
// under them. They keep that height while lessons are still to come, however the hints come and go, and come back
// down once every lesson is done.
TEST_F(TutorialPlayTest, UprightTheAbilitySlotsStayWhileTheFingerPointsIntoTheMenuBar) {
  ASSERT_TRUE(UITutorialManager::Instance()->ShowTutorial(FTETutorial_10::TemplateName, true, false));
  Frames::Run(2);
  ASSERT_TRUE(UIAbilityScreen::Instance());
  GameObject* slots = UIAbilityScreen::Instance()->transformToSpawnAbilities.Get();
  ASSERT_NE(slots, nullptr);
  // The drill in the first slot, the two others open and empty.
  Own(AbilityType::Drill, 1);
  PutInSlot("AbilitySlot1", AbilityType::Drill);
  PutInSlot("AbilitySlot2", AbilityType::None);
  PutInSlot("AbilitySlot3", AbilityType::None);
  UIAbilityScreen::Instance()->UpdateNumberOfSlotsShowing();
  UIAbilityScreen::Instance()->CheckAbilityUnlock();
  Frames::Run(3);
  UIFTEFinger& finger = *Overlay<FTETutorial_10>()->finger;
  int pointing = 0;
  for (const char* button : {"StoreButton", "HeroButton", "ChestsButton"}) {
    SCOPED_TRACE(button);
    finger.ActivateAt(*GameObject::FindAnywhere(button), FingerAnimation::Tap);
    finger.Say(kit::Literal("Open it."));
    Frames::Run(30);
    int drawn = 0;
    Canvases::Walk([&](const PlacedGraphic& placed) {
      if (!placed.graphic->Object().IsDescendantOf(*slots)) return;
      ++drawn;
      EXPECT_GT(placed.alpha, 0.99f) << placed.graphic->Object().Name();
      EXPECT_TRUE(placed.interactable);
    });
    EXPECT_GT(drawn, 0);
    EXPECT_TRUE(finger.Hand->ActiveSelf()) << "and the finger still points";
    // The lesson's own steps may have put its finger away meanwhile; a hand in sight stands clear of the slots.
    if (!finger.Object().ActiveInHierarchy()) continue;
    ++pointing;
    const Rect hand = kit::ScreenRectOf(RectOf(finger.FingerImg->Object()));
    for (GameObject* slot : slots->Children()) {
      if (!slot->ActiveInHierarchy()) continue;
      EXPECT_TRUE(hand.Intersection(kit::ScreenRectOf(RectOf(*slot))).IsEmpty()) << "the hand over " << slot->Name();
    }
  }
  EXPECT_GE(pointing, 2);
  const float raised = kit::ScreenRectOf(RectOf(*slots)).y;
  finger.Hide();
  Frames::Run(3);
  EXPECT_FLOAT_EQ(kit::ScreenRectOf(RectOf(*slots)).y, raised) << "still up between two hints";
  TutorialController::Instance()->_DebugMarkFTEComplete();
  Frames::Run(3);
  EXPECT_LT(kit::ScreenRectOf(RectOf(*slots)).y, raised) << "back down over the bar";
}

// A lesson's blocker leaves block sync to the player, as it leaves the wall: a tap on its pull tab while the chest
// lesson points at the runic counter opens the panel, and the lesson still waits for its own tap.
TEST_F(TutorialPlayTest, ALessonsBlockerLeavesBlockSyncItsTaps) {
  // Done as the game does them, so that block sync shows once the first ones are.
  for (const char* id : {"fte1_swing", "fte2_buy", "fte11_fire", "fte5_ability", "fte10_boss", "fte6_pickstore"})
    TutorialController::MarkTutorialComplete(FEntityManager::Get<TutorialEntity>(id));
  FTETutorial_7* begun = ChestStoreLessonAfterAChestOpened();
  ASSERT_NE(begun, nullptr);
  FTETutorial_7& tutorial = *begun;
  ASSERT_TRUE(UIBlockSyncTab::IsAlive());
  ASSERT_FALSE(UIBlockSyncTab::Instance()->IsOpen());
  Canvases::UpdateLayout();
  TapMiddleOf("BlockSyncPull");
  Frames::RunFor(1);
  EXPECT_TRUE(UIBlockSyncTab::Instance()->IsOpen());
  EXPECT_EQ(tutorial.state, FTETutorial_7::TutState::ChestOpened) << "the tap was block sync's, not the lesson's";
  Canvases::UpdateLayout();
  TapMiddleOf("RunicButton");
  Frames::Run(5);
  EXPECT_TRUE(Done("fte7_cheststore"));
  UIScreenManager::Instance()->BackToRoot();
  Frames::Run(30);
}

// The chest lesson ends on the store and puts the starter offer forward, but only where it can be bought.
TEST_F(TutorialPlayTest, TheChestStoreLessonPutsForwardOnlyAnOfferThatCanBeBought) {
  for (const bool sells : {true, false}) {
    SCOPED_TRACE(sells);
    PurchaseService::Install(std::make_unique<LocalPurchaseService>(sells));
    SaveData::Instance().tutorialsCompleted = {"fte1_swing",   "fte2_buy",   "fte11_fire",
                                               "fte5_ability", "fte10_boss", "fte6_pickstore"};
    ASSERT_NE(ChestStoreLessonAfterAChestOpened(), nullptr);
    Canvases::UpdateLayout();
    TapMiddleOf("RunicButton");
    Frames::Run(5);
    EXPECT_TRUE(Done("fte7_cheststore"));
    EXPECT_TRUE(UIScreenManager::Instance()->ScreenExistsInStack("UIStoreScreen"));
    EXPECT_EQ(UIScreenManager::Instance()->ScreenExistsInStack(UISpecialofferUpsell::ScreenName), sells);
    UIScreenManager::Instance()->BackToRoot();
    Frames::Run(30);
  }
  PurchaseService::Install(nullptr);
}

TEST_F(TutorialPlayTest, AnOfferOverTheChestStoreFingerCanBeClosedAndTheNextTapLeadsOnToTheStore) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  SaveData::Instance().tutorialsCompleted = {"fte1_swing",   "fte2_buy",   "fte11_fire",
                                             "fte5_ability", "fte10_boss", "fte6_pickstore"};
  ASSERT_TRUE(FTETutorial_7::CreateTutorial(true));
  Frames::Run(5);
  FTETutorial_7& tutorial = *Overlay<FTETutorial_7>();
  const Label& words = *tutorial.Text->Object().GetComponentInChildren<Label>();
  EXPECT_EQ(words.Term(), "TUTORIAL/FTE7_FREE_CHEST");
  ChestController::Instance()->OnChestOpenEvent();
  Frames::RunFor(1);
  ASSERT_EQ(tutorial.state, FTETutorial_7::TutState::ChestOpened);
  EXPECT_EQ(words.Term(), "TUTORIAL/FTE7_RUNIC_COUNTER") << "the words go on with the finger to the runic counter";
  UIScreenManager::Instance()->Show("ChestScreen");
  Frames::Run(10);
  EXPECT_EQ(tutorial.finger->Target(), TutorialOverlay::Target("runic")) << "the chest menu again leaves it there";
  UIScreenManager::Instance()->BackToRoot();
  Frames::Run(30);

  // An offer that pops up by itself after a chest lies over the finger: its close button takes the tap.
  UISpecialofferUpsell::ShowOffer();
  Frames::Run(5);
  Canvases::UpdateLayout();
  const CanvasQuery::TapPoint close = CanvasQuery::Locate("Close");
  ASSERT_EQ(close.problem, "");
  CanvasFixture::Tap(close.point);
  Frames::Run(30);
  EXPECT_FALSE(UIScreenManager::Instance()->HasActiveNonRootScreen());
  EXPECT_FALSE(Done("fte7_cheststore"));

  // With the offer gone the finger and its blocker are back: a tap on the wall digs and a tap on another button is
  // no tap on the runic counter, and the tap on it leads to the store.
  ASSERT_TRUE(tutorial.finger->ClickBlockerRoot->ActiveInHierarchy());
  Frames::RunFor(1);
  Canvases::UpdateLayout();
  CanvasFixture::Tap(Canvases::ScreenSize() / 2.0f);
  Frames::Run(5);
  EXPECT_FALSE(Done("fte7_cheststore"));
  EXPECT_EQ(tutorial.finger->Object().Root().Find("Toast"), nullptr) << "a tap on the wall digs, and is not refused";
  TapMiddleOf("ItemsButton");
  Frames::Run(5);
  EXPECT_FALSE(Done("fte7_cheststore"));
  EXPECT_FALSE(UIScreenManager::Instance()->HasActiveNonRootScreen());
  const GameObject* told = tutorial.finger->Object().Root().Find("Toast");
  ASSERT_NE(told, nullptr) << "the refused tap is told where to tap";
  EXPECT_EQ(told->GetComponentInChildren<Label>()->Text(), "First tap where the finger points.");
  TapMiddleOf("RunicButton");
  Frames::Run(5);
  EXPECT_TRUE(Done("fte7_cheststore"));
  EXPECT_TRUE(UIScreenManager::Instance()->ScreenExistsInStack("UIStoreScreen"));
}

// A note said on the wall as a lesson begins (the pickaxe just bought is in hand, as the store closes and the skill
// lesson points at Hero) is read first: the lesson's hand and its messages never lie on it, in either orientation,
// whichever came first; once it has gone the hand shows.
TEST_F(TutorialPlayTest, ALessonsHandAndMessagesLeaveAWallNoteInSight) {
  for (const Vec2i& size : {Vec2i(540, 960), Vec2i(960, 540)}) {
    SCOPED_TRACE(size.x > size.y ? "sideways" : "upright");
    Canvases::SetScreenSize(Vec2(size));
    Input::Resize(size);
    Input::NextFrame();
    UIScreenManager::Instance()->BackToRoot();
    UITutorialManager::Instance()->DestroyTutorials();
    Frames::Run(3);
    kit::ShowToast(Hud().Object().Root(), kit::Literal("Flower Pickaxe is yours and in your hand."));
    FTETutorial_3* lesson = SkillLessonAtItsMenu();
    ASSERT_NE(lesson, nullptr);
    UIFTEFinger& finger = *lesson->finger;
    int overlaps = 0;
    std::set<const kit::Toast*> seen;
    for (int frame = 0; frame < 60 * 4; ++frame) {
      if (frame == 30) kit::ShowToast(Hud().Object().Root(), kit::Literal("Flower Pickaxe is yours and in your hand."));
      Frames::Step();
      for (const kit::Toast* toast : Hud().Object().Root().GetComponentsInChildren<kit::Toast>()) {
        const auto* fading = toast->Object().GetComponent<CanvasGroup>();
        if (fading && fading->Alpha() <= 0.01f) continue;
        // The frame a note comes in, the hand learns of it: it steps aside by the next.
        if (seen.insert(toast).second) continue;
        const Rect note = kit::ScreenRectOf(RectOf(toast->Object()));
        if (finger.Hand && finger.Hand->ActiveInHierarchy() && lesson->ActionFinger->Alpha() > 0.01f &&
            !kit::ScreenRectOf(RectOf(finger.FingerImg->Object())).Intersection(note).IsEmpty())
          ++overlaps;
        const auto* card = lesson->PicksProgressCG.Get();
        const auto* band = card ? card->Object().Parent()->GetComponent<CanvasGroup>() : nullptr;
        if (card && card->Alpha() > 0.01f && (!band || band->Alpha() > 0.01f) &&
            !kit::ScreenRectOf(RectOf(card->Object())).Intersection(note).IsEmpty())
          ++overlaps;
      }
    }
    EXPECT_EQ(overlaps, 0) << "frames with the lesson over the note";
    EXPECT_TRUE(finger.Hand && finger.Hand->ActiveInHierarchy()) << "the hand back once the note went";
  }
}

// A blocker under a finger that points at a control takes only the tap on that control as the step: a tap on the
// menu's close button or another bar button neither opens the menu the finger leads to nor buys what it points at.
TEST_F(TutorialPlayTest, TheSkillTutorialsBlockerTakesOnlyTheTapOnWhatTheFingerPointsAt) {
  FTETutorial_3* lesson = SkillLessonAtItsMenu();
  ASSERT_NE(lesson, nullptr);
  FTETutorial_3& tutorial = *lesson;
  const auto tapOn = [](const char* name) {
    TapMiddleOf(name);
    Frames::Run(10);
    Canvases::UpdateLayout();
  };
  tapOn("ItemsButton");
  EXPECT_EQ(tutorial.state, FTETutorial_3::TutState::OpenMenu) << "the bag's button is not the hero's";
  EXPECT_FALSE(UIScreenManager::Instance()->HasActiveNonRootScreen());
  // The finger already says what to tap beside its hand: its words pop, and no second bubble joins them.
  const std::string hero = GameObject::FindAnywhere("HeroButton")->GetComponentInChildren<Label>()->Text();
  ASSERT_TRUE(tutorial.finger->Saying->ActiveInHierarchy()) << "a refused tap is told what to tap";
  EXPECT_EQ(tutorial.finger->SayingText->Text(), "Tap " + hero);
  EXPECT_EQ(tutorial.finger->Object().Root().Find("Toast"), nullptr);

  tapOn("HeroButton");
  ASSERT_TRUE(RunUntil([&] { return tutorial.state == FTETutorial_3::TutState::BuyPoint; }, 300));
  Frames::RunFor(2);
  Canvases::UpdateLayout();
  const int pending = SaveData::Instance().skillPointsPending;
  const double picks = GameData::Instance()->currentPicks();
  tapOn("Close");
  EXPECT_EQ(SaveData::Instance().skillPointsPending, pending) << "closing the menu buys no skill point";
  EXPECT_EQ(tutorial.state, FTETutorial_3::TutState::BuyPoint);
  tapOn("BuyPoint");
  EXPECT_EQ(SaveData::Instance().skillPointsPending, pending + 1);
  EXPECT_LT(GameData::Instance()->currentPicks(), picks);

  // The bought point goes into the idle tree's first skill: the lesson turns to that tree and the finger points at the
  // skill, with no tap on a tree's tab between, where the other trees' skills, lit up by the point, would read as the
  // step.
  const kit::TabStrip* treeStrip = nullptr;
  for (const kit::TabStrip* strip : UIScreenManager::Instance()
                                        ->GetActiveScreenInStack("PlayerEquipMenu")
                                        ->Object()
                                        .GetComponentsInChildren<kit::TabStrip>(true)) {
    if (strip->Count() > FTETutorial_3::IdleTree) treeStrip = strip;
  }
  ASSERT_NE(treeStrip, nullptr);
  ASSERT_NE(treeStrip->Current(), FTETutorial_3::IdleTree);
  ASSERT_TRUE(RunUntil([&] { return tutorial.state == FTETutorial_3::TutState::OpenSkillInfo; }, 300));
  Frames::RunFor(1);
  Canvases::UpdateLayout();
  EXPECT_EQ(treeStrip->Current(), FTETutorial_3::IdleTree);
  ASSERT_NE(tutorial.finger->Target(), nullptr);
  ASSERT_TRUE(tutorial.finger->Target()->ActiveInHierarchy()) << "the skill pointed at is in sight";
  // A tap on another skill of the tree, lit up by the point, learns nothing and takes no step.
  GameObject* idleTree = GameObject::FindAnywhere("Tree" + std::to_string(FTETutorial_3::IdleTree));
  ASSERT_NE(idleTree, nullptr);
  for (kit::PriceButton* price : idleTree->GetComponentsInChildren<kit::PriceButton>()) {
    if (&price->GetButton().Object() == tutorial.finger->Target()) continue;
    TapMiddle(price->GetButton().Object());
    Frames::Run(10);
    break;
  }
  EXPECT_EQ(SaveData::Instance().skillPointsPending, pending + 1) << "no skill learned beside the finger";
  EXPECT_EQ(tutorial.state, FTETutorial_3::TutState::OpenSkillInfo);
  TapMiddle(*tutorial.finger->Target());
  Frames::Run(10);
  EXPECT_TRUE(Done("fte3_skill"));
  EXPECT_EQ(SaveData::Instance().skillPointsPending, pending) << "the point went into the idle tree's first skill";
}

// Sideways the skill lesson points into the menus' column, short of room under its two strips of tabs: each step
// brings back what it points at, its hand keeps to the column, and its words hide none of the menu's controls, in
// the column or, where it has no room clear of them, level with the target beside it.
TEST_F(TutorialPlayTest, SidewaysTheSkillLessonsFingerKeepsToTheMenusColumn) {
  Canvases::SetScreenSize({960, 540});
  Input::Resize({960, 540});
  Input::NextFrame();
  Frames::Run(3);
  FTETutorial_3* lesson = SkillLessonAtItsMenu();
  ASSERT_NE(lesson, nullptr);
  FTETutorial_3& tutorial = *lesson;
  TapMiddleOf("HeroButton");
  const float column = 960 * Theme::LandscapeMenuShare;
  const auto keptToTheColumn = [&](const char* step) {
    Frames::RunFor(1);
    Canvases::UpdateLayout();
    ASSERT_NE(tutorial.finger->Target(), nullptr) << step;
    EXPECT_TRUE(tutorial.finger->Target()->ActiveInHierarchy()) << step << ": what it points at is in sight";
    const Rect hand = kit::ScreenRectOf(RectOf(tutorial.finger->FingerImg->Object()));
    EXPECT_LE(hand.x + hand.width, column + 0.5f) << step << ": the hand";
    // No message of the lesson shows here: the hand says itself what to tap, where its words hide no control of the
    // menu (the target, a skill's row).
    ASSERT_TRUE(tutorial.finger->Saying && tutorial.finger->Saying->ActiveInHierarchy()) << step << ": the words";
    const Rect words = kit::ScreenRectOf(RectOf(*tutorial.finger->Saying));
    GameObject& menu = UIScreenManager::Instance()->GetActiveScreenInStack("PlayerEquipMenu")->Object();
    for (Selectable* control : menu.GetComponentsInChildren<Selectable>()) {
      if (!control->Object().ActiveInHierarchy()) continue;
      Rect shown = kit::ScreenRectOf(RectOf(control->Object()));
      if (const ScrollView* list = control->Object().GetComponentInParent<ScrollView>())
        shown = shown.Intersection(kit::ScreenRectOf(list->Viewport()));
      EXPECT_TRUE(shown.IsEmpty() || words.Intersection(shown).IsEmpty())
          << step << ": over " << control->Object().Name();
    }
  };
  ASSERT_TRUE(RunUntil([&] { return tutorial.state == FTETutorial_3::TutState::BuyPoint; }, 300));
  keptToTheColumn("buy a point");
  TapMiddleOf("BuyPoint");
  ASSERT_TRUE(RunUntil([&] { return tutorial.state == FTETutorial_3::TutState::OpenSkillInfo; }, 300));
  keptToTheColumn("the first idle skill");
  TapMiddle(*tutorial.finger->Target());
  Frames::Run(10);
  EXPECT_TRUE(Done("fte3_skill"));
}

// The hopper skill is learned with a point: a purchase refused for want of picks leaves none in hand, and the finger
// goes back to "Buy a point" rather than on to a skill whose tap is only told it needs one.
TEST_F(TutorialPlayTest, WithNoSkillPointTheSkillLessonPointsAtThePurchase) {
  FTETutorial_3* lesson = SkillLessonAtItsMenu();
  ASSERT_NE(lesson, nullptr);
  FTETutorial_3& tutorial = *lesson;
  TapMiddleOf("HeroButton");
  ASSERT_TRUE(RunUntil([&] { return tutorial.state == FTETutorial_3::TutState::BuyPoint; }, 300));
  Frames::RunFor(2);
  Canvases::UpdateLayout();
  ASSERT_EQ(SaveData::Instance().skillPointsPending, 0);
  GameObject* buy = GameObject::FindAnywhere("BuyPoint");
  ASSERT_NE(buy, nullptr);
  const auto pointsAtTheBuyButton = [&] {
    const GameObject* target = tutorial.finger->Target();
    return target && (target == buy || target->IsDescendantOf(*buy) || buy->IsDescendantOf(*target));
  };
  EXPECT_TRUE(pointsAtTheBuyButton());
  GameData::Instance()->SetCurrentPicks(0);
  tutorial.ScreenClick();
  Frames::RunFor(2);
  EXPECT_EQ(SaveData::Instance().skillPointsPending, 0) << "no picks, no point";
  EXPECT_EQ(tutorial.state, FTETutorial_3::TutState::BuyPoint) << "the lesson asks for the point again";
  EXPECT_TRUE(pointsAtTheBuyButton());

  GameData::Instance()->SetCurrentPicks(tutorial.picksTarget * 10);
  tutorial.ScreenClick();
  ASSERT_TRUE(RunUntil([&] { return tutorial.state == FTETutorial_3::TutState::OpenSkillInfo; }, 300));
  EXPECT_EQ(SaveData::Instance().skillPointsPending, 1);
}

// Crowded round, the hand lies where a tap does nothing: over the tab already shown rather than another tab (the
// skill lesson's point purchase, between the menu's tabs and the trees').
TEST_F(TutorialPlayTest, BetweenRowsOfTabsTheHandLiesOverTheTabShown) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy",       "fte11_fire",     "fte5_ability",
                                             "fte10_boss", "fte6_pickstore", "fte7_cheststore"};
  const auto screenRect = [](GameObject& object) {
    const auto corners = RectOf(object).WorldCorners();
    return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  };
  GameObject& layer = kit::MakeCanvas("TestFinger", 40);
  UIFTEFinger& finger = UIFTEFinger::Build(layer);
  Frames::Run(2);
  const auto handOn = [&](GameObject& target) {
    finger.ActivateAt(target, FingerAnimation::Tap);
    Frames::Run(20);
    Canvases::UpdateLayout();
    Frames::Run(2);
    return screenRect(finger.FingerImg->Object());
  };

  UIScreenManager::Instance()->Show("PlayerEquipMenu");
  Frames::Run(5);
  UITabbedWindow* window = TutorialOverlay::ActiveTabbedWindow();
  ASSERT_NE(window, nullptr);
  window->ShowTabIndex(FTETutorial_3::SkillsTab);
  Frames::Run(10);
  GameObject* buy = GameObject::FindAnywhere("BuyPoint");
  ASSERT_NE(buy, nullptr);
  const Rect hand = handOn(*buy);
  for (const kit::TabStrip* strip : UIScreenManager::Instance()
                                        ->GetActiveScreenInStack("PlayerEquipMenu")
                                        ->Object()
                                        .GetComponentsInChildren<kit::TabStrip>()) {
    for (int tab = 0; tab < strip->Count(); ++tab) {
      if (tab == strip->Current()) continue;
      EXPECT_TRUE(hand.Intersection(screenRect(strip->Tab(tab).Object())).IsEmpty())
          << "over " << strip->Tab(tab).Object().GetComponentInChildren<Label>()->Text();
    }
  }
}

// A lesson's blocker leaves the player the bar's buttons it does not shut nor point at: More opens over the skill
// lesson's finger at Hero, its tabs and its close button answer their own taps, and Hero is the lesson's step again
// once it closes. The first lesson shuts the whole bar, More with it.
TEST_F(TutorialPlayTest, ALessonsBlockerLeavesMoreAndWhatItOpensTheirTaps) {
  TapMiddleOf("MoreButton");
  Frames::Run(5);
  EXPECT_FALSE(UIScreenManager::Instance()->GetActiveScreen("SocialScreen")) << "the first lesson shuts it";

  // The ability lesson turned the whole bar back on.
  Hud().ClearAllButtonStates();
  FTETutorial_3* lesson = SkillLessonAtItsMenu();
  ASSERT_NE(lesson, nullptr);
  TapMiddleOf("MoreButton");
  Frames::Run(5);
  UIScreen* more = UIScreenManager::Instance()->GetActiveScreen("SocialScreen");
  ASSERT_NE(more, nullptr) << "More opens";
  kit::TabStrip* tabs = more->Object().GetComponentInChildren<kit::TabStrip>();
  ASSERT_NE(tabs, nullptr);
  TapMiddle(tabs->Tab(1).Object());
  Frames::Run(5);
  EXPECT_EQ(tabs->Current(), 1) << "its tab answers the tap";
  EXPECT_EQ(lesson->state, FTETutorial_3::TutState::OpenMenu) << "no step taken";
  EXPECT_EQ(lesson->finger->Object().Root().Find("Toast"), nullptr) << "nothing refused";
  GameObject* close = TutorialOverlay::FindUnder(more->Object(), "Close");
  ASSERT_NE(close, nullptr);
  TapMiddle(*close);
  Frames::Run(10);
  EXPECT_FALSE(UIScreenManager::Instance()->GetActiveScreen("SocialScreen")) << "its close button closes it";
  Frames::RunFor(1);
  TapMiddleOf("HeroButton");
  Frames::Run(10);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreenName(), "PlayerEquipMenu");
  EXPECT_NE(lesson->state, FTETutorial_3::TutState::OpenMenu) << "Hero is the lesson's step";
}

// The hero button is the skill lesson's step from the moment its blocker rises, while the finger is still on its way
// in: a tap on it at any moment opens the menu, never refused nor lost, and a tap on the wall meanwhile digs.
TEST_F(TutorialPlayTest, ATapOnHeroAsTheSkillLessonBeginsOpensTheMenu) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy",       "fte11_fire",     "fte5_ability",
                                             "fte10_boss", "fte6_pickstore", "fte7_cheststore"};
  for (const int frames : {1, 20, 45, 70, 100}) {
    SaveData::Instance().currentPicks = 0;
    ASSERT_TRUE(FTETutorial_3::CreateTutorial(true));
    Frames::Run(5);
    FTETutorial_3& tutorial = *Overlay<FTETutorial_3>();
    GameData::Instance()->SetCurrentPicks(tutorial.picksTarget * 10);
    ASSERT_TRUE(RunUntil([&] { return tutorial.screenBlocker->ActiveSelf(); }, 300));
    Frames::Run(frames);
    Canvases::UpdateLayout();
    const double picks = TutorialOverlay::Picks();
    CanvasFixture::Tap(Canvases::ScreenSize() * Vec2(0.5f, 0.62f));
    Frames::Run(3);
    EXPECT_GT(TutorialOverlay::Picks(), picks) << frames << ": the wall tap digs";
    EXPECT_FALSE(UIScreenManager::Instance()->HasActiveNonRootScreen()) << frames << ": it opens nothing";
    TapMiddleOf("HeroButton");
    Frames::Run(10);
    EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreenName(), "PlayerEquipMenu") << frames;
    EXPECT_EQ(tutorial.finger->Object().Root().Find("Toast"), nullptr) << frames << ": nothing refused";
    UIScreenManager::Instance()->BackToRoot();
    Frames::Run(5);
  }
}

// Short words keep their box to their own width and stand in its middle; long ones wrap at the full width again.
TEST_F(TutorialFinger, TheWordsBoxHugsShortWordsAndWrapsLongOnes) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& slot = SquareButton(canvas, "Slot", {200, 400}, 90);
  UIFTEFinger& finger = UIFTEFinger::Build(kit::MakeCanvas("Tutorial", 5));
  Frames::Run(2);
  finger.ActivateAt(slot, FingerAnimation::Tap);
  const auto box = [&finger] { return RectOf(*finger.Saying).Size(); };
  finger.Say(kit::Literal("Equip it to take it into the mine, and then set it digging."));
  Frames::Run(3);
  const Vec2 wrapped = box();
  finger.Say(kit::Literal("Put it in a free slot."));
  Frames::Run(3);
  const Vec2 oneLine = box();
  EXPECT_LT(oneLine.x, wrapped.x * 0.9f) << "the box keeps to its words";
  EXPECT_LT(oneLine.y, wrapped.y);
  const auto middle = [](GameObject& object) {
    const auto corners = RectOf(object).WorldCorners();
    return (corners[0].y + corners[2].y) / 2;
  };
  EXPECT_NEAR(middle(finger.SayingText->Object()), middle(*finger.Saying), 0.5f) << "a line stands mid-box";
  finger.Say(kit::Literal("Equip it to take it into the mine, and then set it digging."));
  Frames::Run(3);
  EXPECT_EQ(box(), wrapped) << "long words wrap at the full width again";
}

// A tap beside what the finger asks for takes no step, and is never lost unexplained: a short message beside the
// target names it (by its caption, where it has one), clear of the target, the hand and its words.
TEST_F(TutorialFinger, ARefusedTapSaysWhatToTapBesideTheTargetClearOfTheHand) {
  Frames::UseVirtualClock();
  Terms::LoadFolder(Paths::Asset("data/text"));
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& hero = SquareButton(canvas, "Hero", {220, 20}, 90);
  kit::MakeLabel(hero, "Caption", kit::Literal("Hero"), Theme::Text(TextRole::Body));
  GameObject& slot = SquareButton(canvas, "Slot", {220, 500}, 90);
  GameObject& other = SquareButton(canvas, "Other", {20, 20}, 90);
  GameObject& layer = kit::MakeCanvas("Tutorial", 5);
  UIFTEFinger& finger = UIFTEFinger::Build(layer);
  int steps = 0;
  Frames::Run(2);
  const auto screenRect = [](GameObject& object) {
    const auto corners = RectOf(object).WorldCorners();
    Vec2 low(corners[0]), high(corners[0]);
    for (const Vec3& corner : corners) {
      low = glm::min(low, Vec2(corner));
      high = glm::max(high, Vec2(corner));
    }
    return Rect::FromCorners(low, high);
  };
  const auto tapMiddle = [&](GameObject& object) {
    CanvasFixture::Tap(CanvasFixture::Window(screenRect(object).Center()));
    Frames::Run(3);
  };
  struct Case {
    GameObject* target;
    const char* says;
  };
  for (const Case& c :
       {Case{&hero, "First tap Hero, where the finger points."}, Case{&slot, "First tap where the finger points."}}) {
    finger.ActivateAt(*c.target, FingerAnimation::Tap);
    finger.SetupClickBlocker(Callback<>::Unowned([&steps] { ++steps; }));
    Frames::Run(30);
    tapMiddle(other);
    EXPECT_EQ(steps, 0) << c.says << ": a tap on another button takes no step";
    GameObject* toast = layer.Find("Toast");
    ASSERT_NE(toast, nullptr) << c.says;
    EXPECT_EQ(toast->GetComponentInChildren<Label>()->Text(), c.says);
    Frames::RunFor(0.5);
    const Rect said = screenRect(*toast);
    for (GameObject* clear : {c.target, &finger.FingerImg->Object(), finger.Saying.Get()}) {
      EXPECT_TRUE(said.Intersection(screenRect(*clear)).IsEmpty()) << c.says << ": clear of " << clear->Name();
    }
    tapMiddle(*c.target);
    EXPECT_EQ(steps, 1) << c.says << ": the tap it asks for is a step";
    steps = 0;
    finger.Hide();
    Frames::Run(2);
    EXPECT_EQ(layer.Find("Toast"), nullptr) << c.says << ": what it was told goes with the step";
  }
  // A finger with words of its own says them again, popping, and no second bubble stands beside them.
  finger.ActivateAt(hero, FingerAnimation::Tap);
  finger.Say(kit::Literal("Open it to see."));
  finger.SetupClickBlocker(Callback<>::Unowned([&steps] { ++steps; }));
  Frames::Run(30);
  CanvasFixture::Tap(CanvasFixture::Window(screenRect(other).Center()));
  Frames::Run(1);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(layer.Find("Toast"), nullptr) << "one line of the lesson at a time";
  ASSERT_TRUE(finger.Saying->ActiveInHierarchy());
  EXPECT_GT(finger.Saying->GetTransform().LocalScale().x, 1.0f) << "its own words pop instead";
}

// Once its tutorial's message has faded, a finger that points at a control still says what to tap, by the control's
// caption, beside the hand: until its step gives it words of its own, a message shows again, or its tap is made.
TEST_F(TutorialFinger, AFingerWhoseMessageHasFadedSaysWhatToTap) {
  Frames::UseVirtualClock();
  Terms::LoadFolder(Paths::Asset("data/text"));
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& hero = SquareButton(canvas, "Hero", {220, 20}, 90);
  kit::MakeLabel(hero, "Caption", kit::Literal("Hero"), Theme::Text(TextRole::Body));
  GameObject& slot = SquareButton(canvas, "Slot", {220, 500}, 90);
  // A block's cell shows only its count, and a store row's price only a number: each is named by what it is.
  GameObject& cell = SquareButton(canvas, "Block-dirt", {60, 500}, 90);
  kit::MakeLabel(cell, "Count", kit::Literal("2"), Theme::Text(TextRole::Body));
  cell.AddComponent<HoverOverHelper>().TermID = "BLOCKS/dirt";
  GameObject& list = kit::MakePart(canvas, "List");
  RectOf(list).Place({0.5f, 0.5f}, {500, 120});
  kit::ListRow& row = kit::Column(list).ListRow({}, kit::Literal("Wood Shovel"), kit::Literal("+1 PPS"));
  GameObject& price = row.Trailing().PriceButton(kit::Literal("10"), nullptr).Object();
  GameObject& layer = kit::MakeCanvas("Tutorial", 5);
  GameObject& messages = kit::MakePart(layer, "Messages");
  CanvasGroup& message = kit::MakePart(messages, "Message").AddComponent<CanvasGroup>();
  UIFTEFinger& finger = UIFTEFinger::Build(layer);
  finger.Messages = messages;
  Frames::Run(2);
  const auto says = [&finger]() -> std::string {
    return finger.Saying->ActiveInHierarchy() ? finger.SayingText->Text() : "";
  };

  finger.ActivateAt(hero, FingerAnimation::Tap);
  Frames::Run(3);
  EXPECT_EQ(says(), "") << "the message still says it";
  message.SetAlpha(0);
  Frames::Run(3);
  EXPECT_EQ(says(), "Tap Hero");
  finger.Say(kit::Literal("Open the hero menu."));
  Frames::Run(3);
  EXPECT_EQ(says(), "Open the hero menu.") << "the step's own words come first";
  finger.Say({});
  finger.ActivateAt(slot, FingerAnimation::Tap);
  Frames::Run(3);
  EXPECT_EQ(says(), "Tap here") << "a control with no caption";
  finger.ActivateAt(cell, FingerAnimation::Tap);
  Frames::Run(3);
  EXPECT_EQ(says(), "Tap Dirt") << "a cell by the name it shows when held";
  finger.ActivateAt(price, FingerAnimation::Tap);
  Frames::Run(3);
  EXPECT_EQ(says(), "Tap Wood Shovel") << "a price by its row";
  row.Title().SetText("Hoppers");
  Frames::Run(3);
  EXPECT_EQ(says(), "Tap Hoppers") << "a row named once its page is filled in";
  message.SetAlpha(1);
  Frames::Run(3);
  EXPECT_EQ(says(), "") << "a message back in sight says it again";
  message.SetAlpha(0);
  Frames::Run(3);
  finger.QuickFadeFinger();
  Frames::Run(3);
  EXPECT_EQ(says(), "") << "its tap made, the finger says no more";
}

// A step that is taken quickly points the finger anew while its hand still fades from the last tap: the hand shows at
// its new target rather than fading away there.
TEST_F(TutorialFinger, AFingerPointedAnewWhileItFadesShowsItsHand) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& slot = SquareButton(canvas, "Slot", {220, 500}, 90);
  GameObject& bar = SquareButton(canvas, "Bar", {220, 120}, 90);
  UIFTEFinger& finger = UIFTEFinger::Build(kit::MakeCanvas("Tutorial", 5));
  Frames::Run(2);
  finger.ActivateAt(slot, FingerAnimation::FadeIn);
  Frames::RunFor(1);
  finger.QuickFadeFinger();
  Frames::RunFor(0.05);
  finger.ActivateAt(bar, FingerAnimation::SlideInFromBelow);
  Frames::RunFor(1);
  EXPECT_EQ(finger.FingerImg->GetColor().a, 1.0f);
}

// The menu bar frames the screen as its edge does. Sideways, a card of the hero's collection stands just above it,
// another card on its right and a heading over it: neither the hand nor its words stand over the bar, where the words
// would otherwise go, clear of the heading.
TEST_F(TutorialFinger, TheHandAndItsWordsKeepOffTheMenuBarAsOffTheScreensEdge) {
  const Rect screen{0, 0, 1280, 720}, card{100, 156, 138, 160}, bar{0, 0, 512, 125};
  const Vec2 hand(112, 112), saying(333, 93);
  FingerSurroundings around{.controls = {{251, 156, 138, 160}}, .headings = {{182, 329, 125, 27}}};
  const auto standsOver = [&](const FingerSurroundings& with, const Rect& area) {
    const FingerPlacement placed =
        PlaceFinger(card, UIFTEFinger::ChoosePlace(card, screen, hand, with, true, saying), screen, hand, saying);
    return !placed.hand.Intersection(area).IsEmpty() || !placed.words.Intersection(area).IsEmpty();
  };
  EXPECT_TRUE(standsOver(around, bar)) << "with nothing to keep it off, the bar's room is taken";
  around.frame = {bar};
  EXPECT_FALSE(standsOver(around, bar));
}

// Where every place beside the hand would hide part of a crowded panel, a lesson's words stand outside the panel, on
// the side towards the middle of the screen where that is clear, else the other; nowhere when neither is. The layouts
// are those of the upright block-sync panel (720 by 1280, y up) with the ability slots on the wall under it.
TEST_F(TutorialFinger, ALessonsWordsThatWouldHideAPartOfACrowdedPanelStandOutsideIt) {
  const Rect screen{0, 0, 720, 1280};
  const Rect claim{365, 620, 340, 70};
  const Rect slots{165, 155, 390, 115};
  const Vec2 saying{330, 70};
  constexpr float margin = 16;
  enum class Goes { Below, Above, Beside, Nowhere };
  struct Case {
    const char* layout;
    Rect panel;
    Rect hand;
    std::vector<Rect> controls;
    Goes goes;
  };
  const std::vector<Case> cases = {
      {"the panel high on the screen, the wall free under it",
       {0, 530, 720, 620},
       {560, 690, 90, 110},
       {slots},
       Goes::Below},
      {"its hand stands where the words would", {0, 530, 720, 620}, {300, 420, 90, 110}, {slots}, Goes::Above},
      {"the slots stand just under a panel low on the screen",
       {0, 300, 720, 600},
       {560, 690, 90, 110},
       {slots},
       Goes::Above},
      {"a control under it and none above",
       {0, 530, 720, 620},
       {560, 690, 90, 110},
       {{200, 420, 300, 80}},
       Goes::Above},
      {"the panel fills the screen", {0, 60, 720, 1180}, {560, 690, 90, 110}, {}, Goes::Nowhere},
      // A column the height of the screen, as the menus' is sideways, with free room beside it.
      {"a column the height of the screen, room beside it", {355, 0, 365, 1280}, {560, 690, 90, 110}, {}, Goes::Beside},
  };
  for (const Case& one : cases) {
    const FingerSurroundings around{.controls = one.controls};
    const Rect words = WordsOutsidePanel(one.panel, claim, screen, saying, margin, one.hand, around);
    if (one.goes == Goes::Nowhere) {
      EXPECT_TRUE(words.IsEmpty()) << one.layout;
      continue;
    }
    ASSERT_FALSE(words.IsEmpty()) << one.layout;
    if (one.goes == Goes::Below) {
      EXPECT_NEAR(words.y + words.height, one.panel.y - margin, 0.5f) << one.layout;
    } else if (one.goes == Goes::Beside) {
      EXPECT_NEAR(words.x + words.width, one.panel.x - margin, 0.5f) << one.layout;
      EXPECT_NEAR(words.Center().y, claim.Center().y, 0.5f) << one.layout << ": level with what it is about";
    } else {
      EXPECT_NEAR(words.y, one.panel.y + one.panel.height + margin, 0.5f) << one.layout;
    }
    EXPECT_TRUE(WordsStandClear(words, claim, screen, around)) << one.layout;
    EXPECT_TRUE(words.Intersection(one.hand).IsEmpty()) << one.layout;
  }
  // Sideways the menu bar's panel lies at the foot of the menus' column, full above it, and the ability bar stands
  // on the wall beside it, level with the bar's buttons: for a button near the wall the words stand beside the panel
  // just above the ability bar, rather than over it or over the bar's buttons next to the target. For one at the
  // column's far side they would stand across the column from the hand, on the wall, read as the wall's: nowhere.
  const Rect wide{0, 0, 960, 540}, menuBar{0, 0, 384, 95}, abilities{542, 18, 260, 80};
  const Rect more{318, 8, 58, 80}, store{68, 8, 58, 80};
  const FingerSurroundings sideways{.controls = {abilities, {0, 100, 384, 300}, {257, 8, 58, 80}}};
  const Rect words = WordsOutsidePanel(menuBar, more, wide, {250, 80}, margin, {318, 82, 59, 75}, sideways);
  ASSERT_FALSE(words.IsEmpty());
  EXPECT_NEAR(words.x, menuBar.x + menuBar.width + margin, 0.5f);
  EXPECT_TRUE(WordsStandClear(words, more, wide, sideways));
  EXPECT_LE(words.y, abilities.y + abilities.height + 20) << "as near the target's level as clears the ability bar";
  EXPECT_TRUE(WordsOutsidePanel(menuBar, store, wide, {250, 80}, margin, {70, 82, 59, 75}, sideways).IsEmpty());
}
