#include <gtest/gtest.h>

#include <string>

#include "abilities/AbilityController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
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
  static float Dark() { return UIMainCanvas::instance()->foregroundFadeGUI->Alpha(); }
  static std::string Said() {
    auto* chat = World::Get().FindFirst<UIChatBoxInstance>();
    return chat ? chat->PreparedText() : "";
  }

  MainGame game;
};

// Taps and abilities are held off while the screen goes dark; the run starts again only behind the dark, Chronos speaks
// once the light is back, and at the end taps go through again over a clear screen.
TEST_F(AscensionCutSceneTest, TheRunStartsAgainBehindTheDarkAndChronosSpeaksWhenTheLightIsBack) {
  PrestigeController::SetLevel(PrestigeManagerData::Get().PrestigesToAscend);
  AscensionCutScene::Play();
  AscensionCutScene::Play();
  Frames::RunFor(1);
  EXPECT_TRUE(Blocked());
  EXPECT_GT(Dark(), 0.9f);
  EXPECT_EQ(AscensionController::Level(), 0) << "not while the screen still darkens";
  // Just past the reset, as the light starts to come back, the stars are thrown out.
  Frames::RunFor(0.4);
  EXPECT_NE(GameObject::FindAnywhere("PickUnlockStars"), nullptr) << "stars fly as the light comes back";
  Frames::RunFor(1.1);
  EXPECT_EQ(AscensionController::Level(), 1) << "one ascension, however often it is asked for";
  Frames::RunFor(1.2);
  EXPECT_LT(Dark(), 0.05f);
  EXPECT_NE(Said().find("AscensionFirst"), std::string::npos) << Said();
  EXPECT_TRUE(Blocked()) << "while he speaks";
  Frames::RunFor(15);
  EXPECT_FALSE(AscensionCutScene::Playing());
  EXPECT_TRUE(Free());
  EXPECT_EQ(Dark(), 0);
}

// A scene cut short, as a scene change cuts it, leaves no dark behind and lets taps and abilities through again.
TEST_F(AscensionCutSceneTest, ACutShortSceneLetsTheGameGoOn) {
  PrestigeController::SetLevel(PrestigeManagerData::Get().PrestigesToAscend);
  AscensionCutScene::Play();
  Frames::RunFor(0.5);
  ASSERT_TRUE(Blocked());
  Destroy(World::Get().FindFirst<AscensionCutScene>()->Object());
  Frames::RunFor(1);
  EXPECT_TRUE(Free());
  EXPECT_EQ(Dark(), 0);
  EXPECT_EQ(AscensionController::Level(), 0);
}

TEST(AscensionCutSceneLines, TheLineFollowsTheAscensionsBefore) {
  for (const auto& [before, middle] : {std::pair<int64_t, size_t>{0, 0}, {1, 1}, {3, 1}, {4, 2}, {40, 2}}) {
    EXPECT_EQ(AscensionCutScene::MiddleFor(before), middle) << before;
  }
}

}  // namespace
