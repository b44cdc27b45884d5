#include <gtest/gtest.h>

#include <string>

#include "abilities/AbilityController.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "presentation/camera/CameraController.h"
#include "progression/ascension/AscensionController.h"
#include "progression/ascension/AscensionCutScene.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/prestige/PrestigeManagerData.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/UIMainCanvas.h"

namespace {

class AscensionCutSceneTest : public testing::Test {
 protected:
  static bool Blocked() {
    return UIScreenManager::Instance()->ClickBlockerActive() && AbilityController::Instance()->abilityUseDisabled;
  }
  static bool Free() {
    return !UIScreenManager::Instance()->ClickBlockerActive() && !AbilityController::Instance()->abilityUseDisabled;
  }
  static CameraComponent* Wall() { return CameraController::GetCameraOfType(CameraController::CameraType::Main); }
  static CameraComponent* Sky() {
    GameObject* eye = GameObject::FindAnywhere("HeavensCamera");
    return eye ? eye->GetComponent<CameraComponent>() : nullptr;
  }
  static float Dark() { return UIMainCanvas::instance()->foregroundFadeGUI->Alpha(); }
  static std::string Said() {
    auto* chat = World::Get().FindFirst<UIChatBoxInstance>();
    return chat ? chat->PreparedText() : "";
  }

  MainGame game;
};

// Taps and abilities are held off while the wall wipes away to the heavens and the screen goes dark; the run starts
// again only behind the dark, the fresh tunnel wipes in once the light is back on the heavens, Chronos speaks, and at
// the end taps go through again over a clear screen and the wall's camera has the screen.
TEST_F(AscensionCutSceneTest, TheRunStartsAgainBehindTheDarkBetweenTheHeavensAndChronosSpeaksBackInTheTunnel) {
  PrestigeController::SetLevel(PrestigeManagerData::Get().PrestigesToAscend);
  CameraComponent* wall = Wall();
  ASSERT_TRUE(wall && wall->Enabled());
  AscensionCutScene::Play();
  AscensionCutScene::Play();
  Frames::RunFor(1);
  EXPECT_TRUE(Blocked());
  CameraComponent* sky = Sky();
  ASSERT_NE(sky, nullptr);
  EXPECT_TRUE(sky->Enabled());
  EXPECT_FALSE(wall->Enabled()) << "the heavens have the screen";
  EXPECT_EQ(sky->Settings().target, nullptr) << "drawn to the screen once the wipe is over";
  Frames::RunFor(2.1);
  EXPECT_GT(Dark(), 0.9f);
  EXPECT_EQ(AscensionController::Level(), 0) << "not while the screen still darkens";
  Frames::RunFor(0.9);
  EXPECT_EQ(AscensionController::Level(), 1) << "one ascension, however often it is asked for";
  EXPECT_TRUE(sky->Enabled()) << "the light comes back on the heavens";
  Frames::RunFor(1.2);
  EXPECT_TRUE(wall->Enabled());
  EXPECT_FALSE(sky->Enabled());
  EXPECT_EQ(wall->Settings().target, nullptr);
  EXPECT_LT(Dark(), 0.05f);
  EXPECT_NE(GameObject::FindAnywhere("PickUnlockStars"), nullptr) << "stars fly as the tunnel wipes in";
  Frames::RunFor(1.2);
  EXPECT_NE(Said().find("AscensionFirst"), std::string::npos) << Said();
  EXPECT_TRUE(Blocked()) << "while he speaks";
  Frames::RunFor(15);
  EXPECT_FALSE(AscensionCutScene::Playing());
  EXPECT_TRUE(Free());
  EXPECT_EQ(Dark(), 0);
  EXPECT_EQ(Sky(), nullptr) << "the heavens go with the scene";
  EXPECT_TRUE(wall->Enabled());
}

// A scene cut short, as a scene change cuts it, even halfway through the wipe to the heavens, leaves no dark and no
// sweep behind, gives the screen back to the wall and lets taps and abilities through again.
TEST_F(AscensionCutSceneTest, ACutShortSceneLetsTheGameGoOn) {
  PrestigeController::SetLevel(PrestigeManagerData::Get().PrestigesToAscend);
  CameraComponent* wall = Wall();
  ASSERT_NE(wall, nullptr);
  const size_t filters = wall->Object().GetComponents<ScreenFilter>().size();
  AscensionCutScene::Play();
  Frames::RunFor(0.3);
  ASSERT_TRUE(Blocked());
  ASSERT_GT(wall->Object().GetComponents<ScreenFilter>().size(), filters) << "mid-wipe";
  Destroy(World::Get().FindFirst<AscensionCutScene>()->Object());
  Frames::RunFor(1);
  EXPECT_TRUE(Free());
  EXPECT_EQ(Dark(), 0);
  EXPECT_EQ(AscensionController::Level(), 0);
  EXPECT_TRUE(wall->Enabled());
  EXPECT_EQ(wall->Settings().target, nullptr);
  EXPECT_EQ(wall->Object().GetComponents<ScreenFilter>().size(), filters) << "no sweep left on the wall";
  EXPECT_EQ(Sky(), nullptr);
}

TEST(AscensionCutSceneLines, TheLineFollowsTheAscensionsBefore) {
  for (const auto& [before, middle] : {std::pair<int64_t, size_t>{0, 0}, {1, 1}, {3, 1}, {4, 2}, {40, 2}}) {
    EXPECT_EQ(AscensionCutScene::MiddleFor(before), middle) << before;
  }
}

}  // namespace
