/*
 * Checks pickaxes whose looks are moving or swapped models: clock hands, a turning shard, a pair
 * of quality versions and a mirrored second hammer. Each test puts a pickaxe in hand through the
 * bed, fires its power where the effect needs one, runs frames for a set time and then reads the
 * transforms or renderers in the scene. Angles are compared with a tolerance, because the turn
 * depends on how many frames or steps fit into the time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/effects/PickaxeGenerator.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/scripts/GlitchAndDayPickaxeScripts.h"
#include "pickaxes/scripts/ModelPickaxeScripts.h"
#include "save/SaveData.h"
#include "tests/pickaxes/scripts/ThemedPickaxeBed.h"

namespace {

class ModelPickaxeScriptsTest : public testing::Test, protected ThemedPickaxeBed {
 protected:
  static float TurnZ(const Ref<GameObject>& hand) { return hand->GetTransform().LocalEulerAngles().z; }
  /// How far `after` lies from `before`, from -180 to 180 degrees.
  static float Turned(float before, float after) { return std::remainder(after - before, 360.0f); }
  // Writing the setting alone is not enough for the test: QualityChange is called after it so that
  // the game acts on the new value.
  static void SetQuality(int quality) {
    SaveData::Instance().gfxQualitySetting = quality;
    GameData::Instance()->QualityChange();
  }
};

TEST_F(ModelPickaxeScriptsTest, TheCircadianClocksHandsRunClockwiseAtTheirRatesOrBackwards) {
  Hold("circadianpickaxe");
  Fire();
  Frames::RunFor(0.2);
  auto* found = World::Get().FindFirst<ClockTickingEffect>();
  ASSERT_TRUE(found) << "the clock comes with the power";
  ClockTickingEffect& clock = *found;
  ASSERT_TRUE(clock.HourHand && clock.MinuteHand);
  // The direction is flipped on the running clock and both angles are read afresh, so the second
  // pass measures from wherever the first one left the hands. Clockwise lowers the z angle, hence
  // the sign of -1 for the forward pass. Turned takes care of the wrap: from 10 to 350 degrees
  // counts as -20, not 340.
  for (const bool backwards : {false, true}) {
    clock.ShouldGoBackwards = backwards;
    const float hour = TurnZ(clock.HourHand), minute = TurnZ(clock.MinuteHand);
    Frames::RunFor(0.1);
    const float sign = backwards ? 1.0f : -1.0f;
    EXPECT_NEAR(Turned(hour, TurnZ(clock.HourHand)), sign * clock.HourRate * 0.1f, 2) << backwards;
    EXPECT_NEAR(Turned(minute, TurnZ(clock.MinuteHand)), sign * clock.MinuteRate * 0.1f, 20) << backwards;
    EXPECT_NEAR(clock.MinuteHand->GetTransform().LocalEulerAngles().x, 0, 1e-3);
  }
}

TEST_F(ModelPickaxeScriptsTest, TheCopperShardTurnsFiftyStepsASecondUntilItIsStopped) {
  auto& shard = Held<CopperShardPickaxeRotation>("coppershardpickaxe");
  const Quat start = shard.GetTransform().LocalRotation();
  Frames::RunFor(1);
  // The inverse of the start times the current rotation leaves just the turn between them, which
  // glm gives in radians. Fifty steps of one degree make 50; the angle carries no sign, so the
  // direction is not checked here.
  const float turned = glm::degrees(glm::angle(glm::inverse(start) * shard.GetTransform().LocalRotation()));
  EXPECT_NEAR(turned, 50, 3) << "a degree a step about its upright";
  shard.isRotating = false;
  const Quat stopped = shard.GetTransform().LocalRotation();
  Frames::RunFor(0.5);
  EXPECT_EQ(shard.GetTransform().LocalRotation(), stopped);
}

TEST_F(ModelPickaxeScriptsTest, TheCopperShardPickaxeShowsItsFineModelOnlyAtHighQualityAndPaintsWhatShows) {
  auto& quality = Held<DualRendererQualityScript>("coppershardpickaxe");
  ASSERT_TRUE(quality.highQuality && quality.lowQuality);
  PickaxeScript& pickaxe = *PickaxeScript::Instance;
  // A version counts as shown when it is active, the pickaxe's generator is the one on that
  // version, and its renderer has a mesh. The middle condition catches a swap that changes the
  // picture but leaves the pickaxe painting the hidden model.
  const auto shows = [&](const Ref<GameObject>& version) {
    return version->ActiveSelf() && pickaxe.pickaxeGenerator.Get() == version->GetComponent<PickaxeGenerator>() &&
           version->GetComponent<MeshRenderer>()->GetMesh() != nullptr;
  };
  EXPECT_TRUE(shows(quality.highQuality));
  EXPECT_FALSE(quality.lowQuality->ActiveSelf());
  // Settings 1 and 0 both pick the low model, and 2 below brings the fine one back, so the swap
  // must work in both directions.
  for (const int low : {1, 0}) {
    SetQuality(low);
    EXPECT_TRUE(shows(quality.lowQuality)) << low;
    EXPECT_FALSE(quality.highQuality->ActiveSelf()) << low;
  }
  SetQuality(2);
  EXPECT_TRUE(shows(quality.highQuality));
  EXPECT_FALSE(quality.lowQuality->ActiveSelf());
}

TEST_F(ModelPickaxeScriptsTest, TheMythicHammersSecondHammerWearsThePickaxeAndFollowsItsTilt) {
  Hold("mythichammerpickaxe");
  Fire();
  Frames::RunFor(1.2);
  auto* copy = World::Get().FindFirst<DummyDuplicatedPickaxeScript>();
  ASSERT_TRUE(copy && copy->meshRenderer);
  const MeshRenderer& held = *PickaxeScript::Instance->pickaxeGenerator->combinedMeshRenderer;
  EXPECT_EQ(copy->meshRenderer->GetMesh(), held.GetMesh());
  EXPECT_EQ(copy->meshRenderer->SharedMaterial(), held.SharedMaterial());
  // Swing tracking is switched off so that the tilt set by hand on the next line is the one the
  // copy follows.
  PickaxeScript::ShouldTrackSwinging = false;
  PickaxeScript::Instance->GetTransform().SetEulerAngles(Vec3(0, 0, 20));
  Frames::Step();
  const Quat facing = FromEuler(Vec3(0, 180, 20));
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(copy->GetTransform().Rotation(), facing)), 1, 1e-4) << "turned round to face it";
  End();
  Frames::RunFor(1.2);
  EXPECT_FALSE(World::Get().FindFirst<DummyDuplicatedPickaxeScript>());
}

}  // namespace
