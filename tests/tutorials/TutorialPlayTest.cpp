#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/Features.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/Controls.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/FEntityManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/SceneController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "platform/AgeGate.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tutorials/FTETutorial_1.h"
#include "tutorials/FTETutorial_11.h"
#include "tutorials/FTETutorial_2.h"
#include "tutorials/FTETutorial_9.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/UITutorialManager.h"
#include "ui/UIScreenManager.h"
#include "ui/hud/UIHUDController.h"

namespace {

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
  static int32_t TutorialItemLevel() { return PPSItemManagerData::Instance()->ppsItemForTutorial->GetLevel(); }

  /// Taps through the first tutorial, pressing back after every tap when asked.
  void PlayFirstTutorial(bool backAfterEachTap) {
    for (int tap = 0; tap < 400 && !Done("fte1_swing"); ++tap) {
      Click();
      if (backAfterEachTap) Back();
      Frames::Run(10);
    }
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

  for (int tap = 0; tap < 400 && !Done("fte2_buy"); ++tap) {
    if (Overlay<FTETutorial_2>()) Click();
    Frames::Run(20);
  }
  EXPECT_TRUE(Done("fte2_buy"));
  EXPECT_GE(TutorialItemLevel(), 1) << "the tutorial's gear was bought";
  EXPECT_TRUE(RunUntil([] { return Overlay<FTETutorial_11>() != nullptr; }, 200));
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

}  // namespace
