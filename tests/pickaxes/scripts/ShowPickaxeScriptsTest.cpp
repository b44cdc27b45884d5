/*
 * Checks the pickaxes whose powers are mostly spectacle: held swings, fireworks, a night camera,
 * dimmed light, rain and paint. Hold equips a pickaxe and returns its script; the tests then drive
 * the shared power state or raise hit events on GameData and look at what appears in the scene.
 * Much of the checking concerns the way out, since these effects change things that outlive the
 * pickaxe, such as the static swing flag and the main light. They must be undone whether the power
 * ends, the pickaxe is swapped away or its object is destroyed.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/scripts/ShowPickaxeScripts.h"
#include "presentation/animation/MasterLight.h"
#include "presentation/camera/RainEffect.h"
#include "presentation/particles/PaintSplatter.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"

namespace {

class ShowPickaxeScriptsTest : public testing::Test {
 protected:
  template <class Script>
  static Script& Hold(const char* id) {
    auto& data = const_cast<PickaxeData&>(*ContentRef<PickaxeData>(id).Get());
    PickaxeController::Instance()->UnlockPickaxe(data, false);
    PickaxeGO_Controller::pickaxeGameObjectSwap(data, Vec3(0));
    Frames::Run(2);
    auto* script = World::Get().FindFirst<Script>();
    EXPECT_TRUE(script) << "the wiring puts the script on " << id;
    return *script;
  }
  // Puts away whatever is held by swapping the wood pickaxe in, without sending an End to the
  // power first.
  static void HoldWood() {
    PickaxeGO_Controller::pickaxeGameObjectSwap(*PickaxeController::WoodPickaxe(), Vec3(0));
    Frames::Run(2);
  }

  MainGame game;
};

TEST_F(ShowPickaxeScriptsTest, TheFlameHammerAndTheLightningGiveTheSwingBackHoweverTheyGo) {
  // Each holds the pickaxe still in its power; ended, swapped away mid-power, or hearing an end it never started.
  for (const char* id : {"flamehammerpickaxe", "lightningpickaxe"}) {
    // The script's type is a template argument, so it cannot follow from the id at run time and
    // needs a branch.
    if (std::string(id) == "flamehammerpickaxe") {
      Hold<FlameHammerScript>(id);
    } else {
      Hold<LightningPickaxeScript>(id);
    }
    PickaxePowerController::SetState(PowerState::Active);
    Frames::Run(2);
    EXPECT_FALSE(PickaxeScript::ShouldTrackSwinging) << id;
    HoldWood();
    EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging) << id << " swapped away mid-power";
  }
  Hold<FlameHammerScript>("flamehammerpickaxe");
  PickaxePowerController::SetState(PowerState::Active);
  // The end comes with no frame after the start, so the swing must come back even if the power
  // never ran a frame.
  PickaxePowerController::SetState(PowerState::End);
  EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging);
  // Cleared by hand, as if something else were holding the swing. The hammer's power has already
  // ended, so a second End must leave the flag alone.
  PickaxeScript::ShouldTrackSwinging = false;
  PickaxePowerController::SetState(PowerState::End);
  EXPECT_FALSE(PickaxeScript::ShouldTrackSwinging) << "an end without a start changes nothing";
  // The flag is static and would otherwise stay false for the lightning below.
  PickaxeScript::ShouldTrackSwinging = true;

  // The storm gives the swing back by itself once its thunder has rolled.
  Hold<LightningPickaxeScript>("lightningpickaxe");
  PickaxePowerController::SetState(PowerState::Active);
  // No End is sent in these two seconds; the script has to release the swing itself.
  Frames::RunFor(2);
  EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging);
}

TEST_F(ShowPickaxeScriptsTest, FireworksComeAtMostOneATenthOfASecondAndTheRocketsOncePerPower) {
  auto& firework = Hold<FireworkEffectScript>("fireworkpickaxe");
  PickaxePowerController::PickaxePowerTransitionEvent(PowerStateTransition::LevelUp);
  PickaxePowerController::PickaxePowerTransitionEvent(PowerStateTransition::LevelUp);
  Frames::Run(2);
  // One rocket stands at each configured position, so a second set would double the count.
  EXPECT_EQ(World::Get().FindAll<FireworkObjectScript>().size(), firework.FireworkModelXPositions.size())
      << "the meter's second level brings no second set of rockets";

  GameData& game = *GameData::Instance();
  game.TouchPickEvent(1, "", false, 1);
  EXPECT_EQ(firework.Fireworks(), 0) << "no fireworks outside the power";
  PickaxePowerController::SetState(PowerState::Active);
  game.TouchPickEvent(1, "", false, 1);
  // 50 ms is inside the tenth of a second between fireworks, and the swing that follows shares
  // that limit with the touch before it.
  Frames::Step(0.05);
  game.SwingPickEvent(1, "", false, 1);
  EXPECT_EQ(firework.Fireworks(), 1) << "two hits 50 ms apart make one firework";
  // Well past the limit, so the next hit may launch again.
  Frames::Step(1.05);
  game.TouchPickEvent(1, "", false, 1);
  EXPECT_EQ(firework.Fireworks(), 2);
  Frames::RunFor(2);
  EXPECT_TRUE(World::Get().FindAll<FireworkObjectScript>().empty()) << "the rockets went up with the power";
  PickaxePowerController::SetState(PowerState::End);
  game.TouchPickEvent(1, "", false, 1);
  EXPECT_EQ(firework.Fireworks(), 2);
}

// The fireworks burst in a night that comes with the power, lingers five seconds past its end and goes with the
// pickaxe should it be destroyed mid-power.
TEST_F(ShowPickaxeScriptsTest, TheFireworksNightComesWithThePowerAndGoesAfterItOrWithThePickaxe) {
  auto& firework = Hold<FireworkEffectScript>("fireworkpickaxe");
  EXPECT_FALSE(firework.Camera());
  PickaxePowerController::SetState(PowerState::Active);
  ASSERT_TRUE(firework.Camera());
  // A Ref tests false once its object is destroyed, so this copy can watch the night after the
  // script has let go of it.
  const Ref<GameObject> night = *firework.Camera();
  PickaxePowerController::SetState(PowerState::End);
  // 4.5 seconds falls just short of the five the night lingers, and the further second brings it
  // to 5.5, just past them.
  Frames::RunFor(4.5);
  EXPECT_TRUE(night) << "the night lingers while the last fireworks fade";
  Frames::RunFor(1);
  EXPECT_FALSE(night);

  // The power has just been used, so its cooldown is cleared before it is fired a second time.
  PickaxePowerController::ResetCoolDown();
  PickaxePowerController::SetState(PowerState::Active);
  const Ref<GameObject> again = *firework.Camera();
  // Gone without an end, as a scene unload takes it.
  Destroy(*PickaxeScript::PickaxeInScene);
  Frames::Step(2);
  EXPECT_FALSE(again) << "the night goes with the pickaxe";
}

TEST_F(ShowPickaxeScriptsTest, TheGlowstoneDarkensTheSceneAndGlowsAndLeavesTheLightOnWhenItGoes) {
  auto& glowstone = Hold<GlowstonePickaxeScript>("glowstonepickaxe");
  LightComponent* light = MainLight();
  ASSERT_TRUE(light);
  // Read before the power starts, as the level that the light must return to.
  const float lit = light->Settings().intensity;
  PickaxePowerController::SetState(PowerState::Active);
  Frames::RunFor(2.5);
  EXPECT_NEAR(glowstone.Glow(), GlowstonePickaxeScript::FullGlow, 0.05f);
  EXPECT_LT(light->Settings().intensity, lit * 0.1f);
  HoldWood();
  Frames::Run(2);
  EXPECT_NEAR(light->Settings().intensity, lit, 0.01f) << "swapped away mid-power, the scene is lit again";
}

TEST_F(ShowPickaxeScriptsTest, TheAlienRainFollowsTheQualityAndStopsWithThePickaxe) {
  // Set before the pickaxe is equipped, so that the rain's first state already reflects it.
  SaveData::Instance().gfxQualitySetting = 0;
  auto& alien = Hold<AlienPickaxeEffectScript>("alienpickaxe");
  ASSERT_FALSE(ResourceManager::rainEffects.empty());
  RainEffect& rain = *ResourceManager::rainEffects.front();
  EXPECT_FALSE(rain.Enabled()) << "no rain at the lowest quality";
  SaveData::Instance().gfxQualitySetting = 1;
  // The setting is only a number in the save; this call announces the change to a pickaxe already
  // in hand.
  GameData::Instance()->QualityChange();
  EXPECT_TRUE(rain.Enabled());
  (void)alien;
  HoldWood();
  EXPECT_FALSE(rain.Enabled());
}

TEST_F(ShowPickaxeScriptsTest, ThePaintbrushPaintsInItsLevelsColourAndAtTheTopInAnyOfThem) {
  auto& brush = Hold<PaintbrushScript>("paintbrushpickaxe");
  // This is the pickaxe's own save record, so a level written here shows in LevelColor at once,
  // with no upgrade event.
  PickaxeSaveData* record = ContentRef<PickaxeData>("paintbrushpickaxe")->GetPickaxeSaveData(true);
  const struct {
    int32_t level;
    // The colour's index is the level less one: level 1 takes entry 0 and level 4 takes entry 3.
    Color color;
  } levels[] = {{1, brush.colorLevels[0]}, {4, brush.colorLevels[3]}};
  for (const auto& level : levels) {
    record->level = level.level;
    EXPECT_EQ(brush.LevelColor(), level.color) << level.level;
  }
  record->level = 9;
  std::set<std::tuple<float, float, float>> seen;
  for (int splat = 0; splat < 100; ++splat) {
    const Color color = brush.LevelColor();
    // Stored as tuples, which a std::set can order without a comparison for Color.
    seen.insert({color.r, color.g, color.b});
  }
  // A fixed colour would leave one entry in the set; a hundred random draws should leave more than
  // four.
  EXPECT_GT(seen.size(), 4u) << "the top level draws a colour for each splat";
  GameData::Instance()->SwingPickEvent(1, "", false, 1);
  ASSERT_TRUE(brush.Splatter());
  EXPECT_EQ(brush.Splatter()->Count(), 1u);
  HoldWood();
  EXPECT_TRUE(World::Get().FindAll<PaintSplatterManager>().empty()) << "the splats go with the brush";
}

}  // namespace
