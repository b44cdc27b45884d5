// The main camera's looks as the game builds them: the switches, the retro pixels and the rain, in the whole game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/input/Input.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/camera/CameraEffect.h"
#include "presentation/camera/Pixelation.h"
#include "presentation/camera/RainEffect.h"
#include "tests/support/MainGame.h"

namespace {

// Each test gets a new game through the member below and takes the main camera from it, so the
// filters are tested as the game wires them and not as a test would.
class MainCameraEffectsTest : public testing::Test {
 protected:
  static CameraComponent& Main() { return *CameraComponent::Main(); }
  /// The shaders the main camera draws through now, in order.
  static std::vector<std::string> Drawn() {
    std::vector<std::string> shaders;
    for (const MaterialPtr& pass : Main().Settings().filters) shaders.emplace_back(pass->ShaderName());
    return shaders;
  }

  MainGame game;
};

TEST_F(MainCameraEffectsTest, TheSwitchesWorkTheMainCamerasFiltersAndTheLowestQualitySparesTheMovingOnes) {
  // An assert, because the lines below call through Instance.
  ASSERT_TRUE(CameraEffect::Instance);
  EXPECT_EQ(&CameraEffect::Instance->Object(), &Main().Object());
  EXPECT_TRUE(Drawn().empty());

  CameraEffect::Instance->SetGlitchEffect(true);
  CameraEffect::Instance->SetPaperEffect(true);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"Filter/Glitch", "Filter/Paper"}));

  // Level 0 takes the glitch off the camera although its switch stays on, which is why it returns
  // below without another call to its setter.
  GameData::Instance()->SetGFXQualityLevel(0, false);
  EXPECT_EQ(Drawn(), std::vector<std::string>{"Filter/Paper"}) << "the glitch waits for a better quality";
  GameData::Instance()->SetGFXQualityLevel(1, false);
  // The glitch left the list and is added again at its end, so it now comes after the paper.
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"Filter/Paper", "Filter/Glitch"}));

  CameraEffect::Instance->SetGlitchEffect(false);
  CameraEffect::Instance->SetPaperEffect(false);
  CameraEffect::Instance->BlackAndWhite(0.5f, 0.5f, 0.5f, 1);
  EXPECT_EQ(Drawn(), std::vector<std::string>{"Filter/Grayscale"});
  // Half a second each for fading in, holding and fading out makes 1.5, so the grey is gone by
  // 1.6.
  Frames::RunFor(1.6);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(MainCameraEffectsTest, TheRainLiesOnTheMainCameraSwitchedOffUntilAPickaxeBringsIt) {
  // Guards the call to front() on the next line, and holds the game to a single rain in the shared
  // list.
  ASSERT_EQ(ResourceManager::rainEffects.size(), 1u);
  RainEffect& rain = *ResourceManager::rainEffects.front();
  EXPECT_EQ(&rain.Object(), &Main().Object());
  EXPECT_FALSE(rain.IsShowing());

  // Enabling the component is enough to put the rain's pass on the camera.
  rain.SetEnabled(true);
  EXPECT_EQ(Drawn(), std::vector<std::string>{"Filter/Rain"});
  Frames::RunFor(2);
  float wettest = 0;
  for (const RainEffect::Drop& drop : rain.Layers()) wettest = std::max(wettest, drop.intensity);
  EXPECT_GT(wettest, 0.3f) << "every layer has had a drop land by now";
  EXPECT_FLOAT_EQ(rain.Pass().GetFloat("_Pass"), 2) << "three layers by default";
}

TEST_F(MainCameraEffectsTest, TheRetroPowerBouncesTheMainCameraIntoBigPixelsAndOutAgain) {
  const Vec2i screen(540, 960);
  // Full resolution equals the screen size, so a size is fixed here that divides evenly by 15.
  Input::Resize(screen);
  Input::NextFrame();
  Pixelation& pixels = *Main().Object().GetComponent<Pixelation>();
  PickaxePowerController::SetState(PowerState::Ready);
  EXPECT_EQ(pixels.Resolution(), screen);
  // The power changes the picture with this pickaxe in hand, so it has to be active before the
  // state changes.
  PickaxeController::SetActivePickaxe(*PickaxeData::RetroPickaxe());

  PickaxePowerController::SetState(PowerState::Active);
  ASSERT_TRUE(PickaxePowerController::IsActive());
  EXPECT_TRUE(pixels.effectEnabled);
  Frames::RunFor(1);
  // The bounce overshoots: the settled width is 540 / 15 = 36, yet the width dips below 30 on the
  // way.
  EXPECT_LT(pixels.Resolution().x, 30) << "near the peak of the bounce";
  Frames::RunFor(1.1);
  // After 2.1 seconds the bounce has come to rest at 36 by 64.
  EXPECT_EQ(pixels.Resolution(), screen / 15);
  EXPECT_TRUE(pixels.pixelFilter->IsShowing());

  PickaxePowerController::SetState(PowerState::End);
  // The way out gets the same 2.1 seconds. Afterwards the effect itself must be off, not merely
  // back at full resolution.
  Frames::RunFor(2.1);
  EXPECT_FALSE(pixels.effectEnabled);
  EXPECT_EQ(pixels.Resolution(), screen);
  EXPECT_FALSE(pixels.pixelFilter->IsShowing());

  // At the lowest quality the picture changes at once, both ways.
  GameData::Instance()->SetGFXQualityLevel(0, false);
  // No frame runs between the state change and the checks, so at level 0 the whole change has to
  // happen inside SetState.
  PickaxePowerController::SetState(PowerState::Active);
  EXPECT_EQ(pixels.Resolution(), screen / 15);
  EXPECT_TRUE(pixels.effectEnabled);
  PickaxePowerController::SetState(PowerState::End);
  EXPECT_EQ(pixels.Resolution(), screen);
  EXPECT_FALSE(pixels.pixelFilter->IsShowing());
}

// The game starts with a pickaxe other than the retro one in hand, so its power must not touch the
// pixels. The check comes after one second, when the retro bounce would be near its peak.
TEST_F(MainCameraEffectsTest, OtherPickaxesPowersLeaveThePictureAlone) {
  Pixelation& pixels = *Main().Object().GetComponent<Pixelation>();
  PickaxePowerController::SetState(PowerState::Active);
  Frames::RunFor(1);
  EXPECT_FALSE(pixels.effectEnabled);
  EXPECT_FALSE(pixels.pixelFilter->IsShowing());
}

}  // namespace
