#include <gtest/gtest.h>

#include "engine/canvas/CanvasQuery.h"
#include "save/SaveSystem.h"
#include "tests/support/MainGame.h"
#include "tutorials/TutorialEntity.h"
#include "ui/UISimplePopup.h"

namespace {

/// No tutorial's tap area stands over the bar.
void FinishTutorials() {
  if (const TutorialManagerData* tutorials = TutorialManagerData::Instance()) {
    for (const ContentRef<TutorialEntity>& tutorial : tutorials->tutorialEntities) {
      if (const TutorialEntity* entity = tutorial.Get()) entity->SetAsUnlock();
    }
  }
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

}  // namespace
