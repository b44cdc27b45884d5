#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gfx/ScreenFilter.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/wall/TapClickArea.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/scripts/DigPowers.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraEffect.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/helpers/RelayHelpers.h"
#include "presentation/particles/ExplodeBlocks.h"
#include "tests/pickaxes/scripts/ThemedPickaxeBed.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/UIMainCanvas.h"

namespace {

// The parts of the powers' templates that the pickaxes' own scripts leave to the template.
class PowerPartsTest : public testing::Test {
 protected:
  static bool BreaksAtOneHit(const PickaxeData& pickaxe) {
    const auto& modifiers = StatController::GetStatModifiers(Stat::ActiveDamage);
    const auto found = modifiers.find(pickaxe.id);
    return found != modifiers.end() && std::isinf(found->second);
  }
  static void Tap() { GameData::Instance()->TouchPickEvent(1, "", false, 1); }

  ThemedPickaxeBed bed;
};

// Every hit breaks its block while the pinata hangs there and not after; each of its three bursts knocks a bigger run
// of blocks off the wall.
TEST_F(PowerPartsTest, ThePinataBreaksEveryHitOnlyWhileItsPowerRunsAndEachBurstTumblesARunOfBlocks) {
  const PickaxeData& pinata = *PickaxeData::PinataPickaxe();
  ThemedPickaxeBed::Hold(pinata.id);
  EXPECT_FALSE(BreaksAtOneHit(pinata)) << "held, before its power";
  ThemedPickaxeBed::Fire();
  Frames::Step();
  EXPECT_TRUE(BreaksAtOneHit(pinata));

  // Up to the first burst, then past it: the hits themselves break nothing here, so what falls is the run.
  for (int hit = 0; hit <= 10; ++hit) Tap();
  EXPECT_EQ(World::Get().FindAll<ExplodeBlocks>().size(), 1u) << "the first burst";
  const ThemedPickaxeBed::BreakCounter counter;
  Frames::RunFor(1.5);
  EXPECT_EQ(counter.Breaks(), 4) << "the first run";
  EXPECT_TRUE(World::Get().FindAll<ExplodeBlocks>().empty()) << "a run goes when it is over";

  // A true swing strikes it as a tap does: fifteen more bring the second burst.
  for (int hit = 0; hit < 15; ++hit) GameData::Instance()->SwingPickEvent(1, "", false, 1);
  EXPECT_EQ(World::Get().FindAll<ExplodeBlocks>().size(), 1u) << "the second burst";
  Frames::RunFor(2);

  ThemedPickaxeBed::End();
  Frames::Step();
  EXPECT_FALSE(BreaksAtOneHit(pinata)) << "the end takes the one-hit breaks away";
  // Once the power is over the pinata is gone: hits up to its last burst bring none.
  for (int hit = 0; hit < 30; ++hit) Tap();
  EXPECT_TRUE(World::Get().FindAll<ExplodeBlocks>().empty());
}

// A bone falls down the wall and comes to rest at its foot; a tap on it breaks a block and takes it away.
TEST_F(PowerPartsTest, ALarkspinBoneRestsAtTheFootOfTheWallAndATapOnItBreaksABlock) {
  ThemedPickaxeBed::Hold(PickaxeData::LarkspinPickaxe()->id);
  GameObject* floor = GameObject::FindAnywhere("BoneFloor");
  ASSERT_TRUE(floor) << "the power's template lays a floor for its bones";
  Frames::Step();
  const float foot = TapClickArea::WorldCorners()[0].y;
  EXPECT_NEAR(floor->GetTransform().Position().y, foot, 1e-3f);

  GameObject* bone = Resources::Instantiate(DigPowers::LarkspinBone);
  ASSERT_TRUE(bone);
  bone->GetTransform().SetPosition(Vec3(0, foot + 1.5f, -0.8f));
  Frames::RunFor(3);
  const float rest = bone->GetTransform().Position().y;
  EXPECT_LT(rest, foot + 1) << "it fell";
  EXPECT_GT(rest, foot - 0.5f) << "and stopped at the foot";
  Frames::RunFor(1);
  EXPECT_FLOAT_EQ(bone->GetTransform().Position().y, rest) << "it lies still";

  const ThemedPickaxeBed::BreakCounter counter;
  const Ref<GameObject> tapped = *bone;
  bone->GetComponent<OnMouseDownHelper>()->CallbackHit();
  Frames::Step();
  EXPECT_EQ(counter.Breaks(), 1);
  EXPECT_FALSE(tapped) << "a tapped bone goes";
}

// The wall trembles while the rune ring swells, then the blocks go in a flash that lights the wall under the menus.
TEST_F(PowerPartsTest, TheRunicWallTremblesAsTheRingSwellsAndTheBlastFlashesUnderTheMenus) {
  ThemedPickaxeBed::Hold("runicpickaxe");
  ASSERT_TRUE(cameraAnimation::Registered);
  FadeGUI& fade = *UIMainCanvas::instance()->backgroundFadeGUI;
  ThemedPickaxeBed::Fire();
  Frames::RunFor(0.6);
  EXPECT_TRUE(cameraAnimation::Registered->quakeOn) << "the swell";
  EXPECT_EQ(fade.Alpha(), 0);
  float brightest = 0;
  for (int frame = 0; frame < 90; ++frame) {
    Frames::Step();
    brightest = std::max(brightest, fade.Alpha());
  }
  EXPECT_FALSE(cameraAnimation::Registered->quakeOn) << "still at the blast";
  EXPECT_EQ(brightest, 1) << "the flash";
  Frames::RunFor(0.5);
  EXPECT_EQ(fade.Alpha(), 0) << "and it passes";
}

// As the pane shatters the screen cracks with it; the cracks fade a moment later.
TEST_F(PowerPartsTest, TheGlassPowersShatterCracksTheScreenForAMoment) {
  ThemedPickaxeBed::Hold("glasspickaxe");
  ThemedPickaxeBed::Fire();
  Frames::RunFor(1.5);
  auto* crack = World::Get().FindFirst<CameraGlassBreakHelper>();
  ASSERT_TRUE(crack);
  EXPECT_FALSE(crack->CameraFilterInstance) << "whole until the shatter";
  Frames::RunFor(1);
  ASSERT_TRUE(crack->CameraFilterInstance);
  EXPECT_TRUE(crack->CameraFilterInstance->IsShowing());
  EXPECT_FLOAT_EQ(crack->CameraFilterInstance->Pass().GetFloat("bigCrack"), 0.8f);
  Frames::RunFor(2.5);
  EXPECT_FLOAT_EQ(crack->CameraFilterInstance->Pass().GetFloat("bigCrack"), 0);
}

// The picture breaks into static for a moment as the glitch power comes on, and clears again.
TEST_F(PowerPartsTest, TheGlitchPowerComesOnInABurstOfStatic) {
  ThemedPickaxeBed::Hold("glitchpickaxe");
  ASSERT_FALSE(CameraEffect::ShouldEnableVoidGlitchEffect);
  ThemedPickaxeBed::Fire();
  Frames::Step();
  EXPECT_TRUE(CameraEffect::ShouldEnableVoidGlitchEffect);
  Frames::RunFor(0.5);
  EXPECT_FALSE(CameraEffect::ShouldEnableVoidGlitchEffect);
}

}  // namespace
