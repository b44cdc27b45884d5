/*
 * Checks pickaxes whose scripts mostly change looks and sounds: a running rainbow, a bursting
 * pinata, a rock shield, scan lines and a chest that changes with its level. Each test equips a
 * pickaxe through Hold, which returns the live script, and then either calls that script directly
 * or moves the shared power state and taps. The shield and scan line tests also swap to the wooden
 * pickaxe, to see that a borrowed audio source and a camera effect do not outlive their owner.
 */
#include <gtest/gtest.h>

#include "chests_bosses/mobs/MobControllerNew.h"
#include "engine/core/Tracked.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/scripts/LookPickaxeScripts.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"

namespace {

class LookPickaxeScriptsTest : public testing::Test {
 protected:
  // The script is looked up only after the swap and two frames, when the new pickaxe's objects are
  // in the scene. The reference is meant for use while that pickaxe stays equipped.
  template <class Script>
  static Script& Hold(const char* id) {
    auto& data = const_cast<PickaxeData&>(*ContentRef<PickaxeData>(id).Get());
    PickaxeController::Instance()->UnlockPickaxe(data, false);
    PickaxeGO_Controller::pickaxeGameObjectSwap(data, Vec3(0));
    Frames::Step(2);
    auto* script = World::Get().FindFirst<Script>();
    EXPECT_TRUE(script) << "the wiring puts the script on " << id;
    return *script;
  }
  // Raises the pick event directly, so listeners react as to a tap without a finger or a hit on
  // the wall.
  static void Tap() { GameData::Instance()->TouchPickEvent(1, "", false, 1); }
  static int Rocks() { return static_cast<int>(World::Get().FindAll<RockShieldPiece>().size()); }

  MainGame game;
};

TEST_F(LookPickaxeScriptsTest, TheRainbowHeadRunsFasterAsTheMeterFillsAndRestsWhenItEmpties) {
  auto& rainbow = Hold<RainbowPickaxeScript>("rainbowpickaxe");
  // The steps run in order on one script. The first level comes again after the cooldown, which
  // shows that the head starts moving again from rest.
  const struct {
    PowerState state;
    float rate;
  } steps[] = {{PowerState::LevelOne, 0.5f}, {PowerState::LevelTwo, 1.5f},     {PowerState::Active, 3},
               {PowerState::End, 1.5f},      {PowerState::Cooldown, 0},        {PowerState::LevelOne, 0.5f},
               {PowerState::Ready, 0},       {PowerState::CooldownComplete, 0}};
  for (const auto& step : steps) {
    // The handler is called directly, so the order of states is free and the real power stays
    // untouched.
    rainbow.CheckPowerState(step.state);
    EXPECT_FLOAT_EQ(rainbow.rateOfOffsetChange, step.rate) << static_cast<int>(step.state);
    Frames::Run(3);
    if (step.rate > 0) {
      // While the head runs, the tracker stays from 10 up to but not including 20; the 0 of a
      // resting head lies outside that range.
      EXPECT_GE(rainbow.offsetTracker, 10);
      EXPECT_LT(rainbow.offsetTracker, 20);
    } else {
      EXPECT_EQ(rainbow.offsetTracker, 0) << "resting resets the colours";
      EXPECT_EQ(rainbow.HeadColor(), Color::White);
    }
  }
}

TEST_F(LookPickaxeScriptsTest, ThePinataBurstsOnceAtEachRequirementUntilItsCountIsReset) {
  auto& pinata = Hold<PinataPickaxeScript>("pinatapickaxe");
  int bursts[3] = {0, 0, 0};
  Tracked listening;
  pinata.pinataHit1 += {listening, [&bursts] { ++bursts[0]; }};
  pinata.pinataHit2 += {listening, [&bursts] { ++bursts[1]; }};
  pinata.pinataHit3 += {listening, [&bursts] { ++bursts[2]; }};
  // Sixty hits are enough to pass all three requirements, yet the sum must be 3, one burst for
  // each.
  for (int hit = 0; hit < 60; ++hit) pinata.HitPinataPickaxe();
  EXPECT_EQ(bursts[0] + bursts[1] + bursts[2], 3);
  pinata.ResetPinataHitCounts();
  // The loop runs one hit more than the requirement: for a requirement of 10 it makes 11 hits, and
  // the eleventh is the one that bursts.
  for (int hit = 0; hit <= pinata.Level1Requirement; ++hit) pinata.HitPinataPickaxe();
  EXPECT_EQ(bursts[0], 2) << "the burst comes with the hit that lifts the count past its requirement";
  EXPECT_EQ(bursts[1], 1);
}

TEST_F(LookPickaxeScriptsTest, TheRockShieldThrowsRocksOnlyOnceItIsUpAndGivesItsLoopBackWhenItGoes) {
  auto& shield = Hold<RockShieldPickaxeScript>("rockshieldpickaxe");
  Tap();
  EXPECT_EQ(Rocks(), 0) << "no shield outside the power";
  PickaxePowerController::SetState(PowerState::Active);
  ASSERT_TRUE(shield.HeldSource()) << "the spin loops on a lent source";
  Tap();
  EXPECT_EQ(Rocks(), 0) << "no rock before the shield is up";
  // The shield needs about a second to rise, so taps count from here on.
  Frames::RunFor(1.1);
  Tap();
  Tap();
  EXPECT_EQ(Rocks(), 2);
  Frames::RunFor(1.5);
  EXPECT_EQ(Rocks(), 0) << "thrown rocks fade away";

  // Swapped away in the middle of the power: the loop's source is back in the pool.
  std::vector<AudioSource*> lent;
  // Borrows sources until the pool gives null. With the pool empty, a source that can be had after
  // the swap must be the one the shield gave back.
  for (AudioSource* source = nullptr; (source = AudioManager::GetInterruptableAudioSource());) lent.push_back(source);
  PickaxeGO_Controller::pickaxeGameObjectSwap(*PickaxeController::WoodPickaxe(), Vec3(0));
  Frames::Run(5);
  AudioSource* back = AudioManager::GetInterruptableAudioSource();
  EXPECT_TRUE(back);
  if (back) lent.push_back(back);
  // Everything borrowed goes back to the pool, including the source regained after the swap.
  for (AudioSource* source : lent) AudioManager::ReturnInterruptableAudioSource(source);
}

TEST_F(LookPickaxeScriptsTest, TheRetroPowerShowsItsScanLinesAndKeepsTheMobsAway) {
  auto& retro = Hold<RetroPickaxeScript>("retropickaxe");
  ASSERT_TRUE(retro.CameraEffectInstance());
  MobControllerNew& mobs = *MobControllerNew::Instance();
  // The earlier answer is kept because mobs may or may not be summonable at the start; the end of
  // the power has to restore that answer, not simply allow mobs.
  const bool open = mobs.IsSummonable();
  PickaxePowerController::SetState(PowerState::Active);
  EXPECT_TRUE(retro.CameraEffectInstance()->ActiveSelf());
  EXPECT_FALSE(mobs.IsSummonable());
  PickaxePowerController::SetState(PowerState::End);
  EXPECT_FALSE(retro.CameraEffectInstance()->ActiveSelf());
  EXPECT_EQ(mobs.IsSummonable(), open);

  PickaxeGO_Controller::pickaxeGameObjectSwap(*PickaxeController::WoodPickaxe(), Vec3(0));
  Frames::Step(2);
  EXPECT_FALSE(GameObject::FindAnywhere("RetroScanLines")) << "the scan lines go with the pickaxe";
}

TEST_F(LookPickaxeScriptsTest, TheChestPickaxeDressesItsChestByLevelAndKeepsTheLastWhereALevelHasNone) {
  auto& chest = Hold<ChestPickaxe>("chestpickaxe");
  EXPECT_EQ(chest.ShownPicture(), ChestPickaxe::ChestPicture(1));
  PickaxeSaveData* record = ContentRef<PickaxeData>("chestpickaxe")->GetPickaxeSaveData(true);
  record->level = 3;
  // The level is written straight into the save record, so the picture has to be refreshed by
  // hand.
  PickaxeScript::Instance->UpdatePickaxeLevelTexture();
  EXPECT_EQ(chest.ShownPicture(), ChestPickaxe::ChestPicture(3));
  record->level = 7;
  PickaxeScript::Instance->UpdatePickaxeLevelTexture();
  EXPECT_EQ(chest.ShownPicture(), ChestPickaxe::ChestPicture(3)) << "a level without its chest keeps the last";
  int closed = 0;
  for (int roll = 0; roll < 2000; ++roll) closed += chest.TryLid() ? 1 : 0;
  // About 600 of 2000 rolls means a chance near 30 percent. The standard deviation is then about
  // 20, so a margin of 90 is wide enough for chance.
  EXPECT_NEAR(closed, 600, 90);
}

}  // namespace
