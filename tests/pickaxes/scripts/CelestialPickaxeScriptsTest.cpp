/*
 * Plays the two celestial pickaxes and the sun dial they share inside a running game, moving the
 * power by setting its state directly and then stepping frames so the scripts can react. The first
 * suite runs one body for both pickaxes, with charges and status effects picked through member
 * pointers. The dial tests build the dial from its template without a celestial pickaxe in hand,
 * so the power must be set Active by hand before the dial is made. The heat table checks what a
 * broken block adds to the wall's block stack. Setting the state to End winds the dial down over
 * about a second, which is why frames run on before the last checks.
 */
#include <gtest/gtest.h>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "engine/core/Tracked.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/scripts/CelestialPickaxeScripts.h"
#include "presentation/camera/CameraController.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"

namespace {

using Effect = ContentRef<StatusEffectEntity> StatusEffectManagerData::*;

// Unlocks the pickaxe before swapping it in, then steps two frames so its scripts are in place
// before a test fires the power.
void Hold(const char* id) {
  auto& pickaxe = const_cast<PickaxeData&>(*ContentRef<PickaxeData>(id).Get());
  PickaxeController::Instance()->UnlockPickaxe(pickaxe, false);
  PickaxeGO_Controller::pickaxeGameObjectSwap(pickaxe, Vec3(0));
  Frames::Step(2);
}

const StatusEffectEntity& EffectOf(Effect effect) { return *(StatusEffectManagerData::Instance()->*effect).Get(); }
// An effect that is not running reads as 0 seconds, so callers need no separate check for a
// missing entry.
float SecondsLeft(Effect effect) {
  const auto& running = StatusEffectController::CurrentInUseStatusEffects();
  const auto found = running.find(EffectOf(effect).id);
  return found == running.end() ? 0 : found->second.durationRemaining;
}
int Dials() { return static_cast<int>(World::Get().FindAll<SunDialScript>().size()); }

/// One power: fired from a full meter, then as long as the tick keeps it running.
void Fire() {
  // The state is set directly, so neither the meter nor a cooldown has to be played through first.
  // The single frame gives the power one tick, in which a charging power already drops its
  // duration to 0.
  PickaxePowerController::SetState(PowerState::Active);
  Frames::Step();
}

struct Celestial {
  const char* pickaxe;
  // A pointer to a save field lets one test body read and write the counter of whichever pickaxe
  // the parameter names.
  int32_t SaveData::* charges;
  Effect own, other;
};

class CelestialPickaxeScriptsTest : public testing::TestWithParam<Celestial> {
 protected:
  MainGame game;
};

TEST_P(CelestialPickaxeScriptsTest, ThreePowersChargeAndTheFourthGrantsTheEffectAndCallsTheDialWhenBothRun) {
  const Celestial& sky = GetParam();
  SaveData& save = SaveData::Instance();
  Hold(sky.pickaxe);
  // The counter should read 1, 2 and 3 after these powers. Each is closed with End so that the
  // next Active is a fresh start.
  for (int charge = 1; charge <= 3; ++charge) {
    Fire();
    EXPECT_EQ(save.*sky.charges, charge);
    EXPECT_EQ(PickaxePowerController::CurrentDuration, 0) << "a charging power ends at the next tick";
    PickaxePowerController::SetState(PowerState::End);
  }
  Fire();
  EXPECT_EQ(save.*sky.charges, 0);
  // The fourth power spends the three charges and grants 2700 seconds, which is 45 minutes, of the
  // pickaxe's own effect.
  EXPECT_FLOAT_EQ(SecondsLeft(sky.own), 2700);
  EXPECT_EQ(PickaxePowerController::CurrentDuration, 0) << "alone, the full power ends at once";
  EXPECT_EQ(Dials(), 0);
  PickaxePowerController::SetState(PowerState::End);

  // With the other body's effect running, the full power calls the dial and runs its whole length.
  StatusEffectController::Instance()->SetStatusEffect(EffectOf(sky.other), 600, false);
  // Writing 3 into the save makes the next power the full one without playing three more charging
  // powers.
  save.*sky.charges = 3;
  Fire();
  // One more frame after the one inside Fire, so that the dial exists and the duration has been
  // ticked again before both are checked.
  Frames::Step();
  EXPECT_EQ(Dials(), 1);
  EXPECT_GT(PickaxePowerController::CurrentDuration, 10);
  PickaxePowerController::SetState(PowerState::End);
  Frames::RunFor(3);
  EXPECT_EQ(Dials(), 0) << "the dial goes when the power is over";
}

INSTANTIATE_TEST_SUITE_P(MoonAndSun, CelestialPickaxeScriptsTest,
                         testing::Values(Celestial{"lunarpickaxe", &SaveData::LunarPickaxeCharges,
                                                   &StatusEffectManagerData::lunarPickaxeStatusEffectEntity,
                                                   &StatusEffectManagerData::solarPickaxeStatusEffectEntity},
                                         Celestial{"solarpickaxe", &SaveData::SolarPickaxeCharges,
                                                   &StatusEffectManagerData::solarPickaxeStatusEffectEntity,
                                                   &StatusEffectManagerData::lunarPickaxeStatusEffectEntity}));

TEST(SpinGameTest, TheDialBreaksABlockAPerCycleSpinsFasterByTapsSlowsByItselfAndBurnsWhenFast) {
  MainGame game;
  PickaxePowerController::SetState(PowerState::Active);
  int breaks = 0;
  BlockLevelManager& wall = *BlockLevelManager::Instance();
  Tracked listening;
  // The handler holds a reference to the local counter, so setting the counter to 0 later restarts
  // the count without subscribing again.
  wall.OnBlockBreak += {listening, [&breaks](const BlockData*) { ++breaks; }};
  Frames::RunFor(1);  // the plain power's opening burst
  breaks = 0;
  // The dial starts spinning as soon as it is made.
  SunDialScript& dial = *Resources::Instantiate(LunarPickaxeScript::DIAL_TEMPLATE)->GetComponent<SunDialScript>();
  // At one break a second, breaks are due at about 1, 2 and 3 seconds. The extra 0.05 lets the
  // third fall inside the window, and the tolerance of 1 absorbs where the cycle began.
  Frames::RunFor(3.05);
  EXPECT_NEAR(breaks, 3, 1) << "one break a second at the slowest";

  // Each tap adds one cycle a second, so twelve taps from a speed of 1 would give 13. The expected
  // 10 shows the cap.
  for (int tap = 0; tap < 12; ++tap) dial.IncreaseSpeed();
  EXPECT_FLOAT_EQ(dial.cycleSpeed, 10);
  EXPECT_TRUE(dial.isOnFire);
  // Speed and fire are set by hand to just under the threshold, so a single tap from 3 to 4 is
  // what lights the dial.
  dial.cycleSpeed = 3;
  dial.isOnFire = false;
  dial.IncreaseSpeed();
  EXPECT_TRUE(dial.isOnFire) << "at four cycles a second it burns";
  // Stops at the first frame below 4, or after 60 frames if the dial never slows. Finding exactly
  // 3 afterwards shows that the speed drops by a whole step and not gradually.
  for (int frame = 0; frame < 60 && dial.cycleSpeed >= 4; ++frame) Frames::Step();
  EXPECT_FLOAT_EQ(dial.cycleSpeed, 3);
  EXPECT_FALSE(dial.isOnFire) << "at three cycles a second it no longer burns";
  Frames::RunFor(3);
  EXPECT_FLOAT_EQ(dial.cycleSpeed, 1) << "the spin never slows below one";

  bool complete = false;
  Tracked waiting;
  dial.OnSpinComplete += {waiting, [&complete] { complete = true; }};
  PickaxePowerController::SetState(PowerState::End);
  // The spin does not stop at once with the power; its completion is expected within about a
  // second, so the check waits a little longer than that.
  Frames::RunFor(1.1);
  EXPECT_TRUE(complete);
  breaks = 0;
  Frames::RunFor(2);
  EXPECT_EQ(breaks, 0) << "no breaks once the power is over";
}

// A tap on the dial itself spins it on, as a tap of the wall does, and its face flashes gold for a moment; a finger
// held on it counts once.
TEST(SpinGameTest, ATapOnTheDialSpinsItAndFlashesItsFace) {
  MainGame game;
  // The screen size has to be set before the finger position is worked out, since the projection
  // and the flip below both use it.
  Input::Resize({540, 960});
  Input::NextFrame();
  PickaxePowerController::SetState(PowerState::Active);
  Frames::RunFor(1);
  GameObject& made = *Resources::Instantiate(LunarPickaxeScript::DIAL_TEMPLATE);
  SunDialScript& dial = *made.GetComponent<SunDialScript>();
  const SpriteRenderer& face = *made.Find("Face")->GetComponent<SpriteRenderer>();
  Frames::Step(2);
  const Vec2 surface(Input::ScreenSize());
  const Camera seen = CameraController::GetCameraOfType(CameraController::CameraType::Main)->Placed();
  const Vec3 onScreen = seen.WorldToScreenPoint(made.GetTransform().Position(), surface);
  // The projected point counts its height from the bottom, while fingers count from the top. On a
  // surface 960 high, a point at 700 becomes a finger at 260.
  const Vec2 finger(onScreen.x, surface.y - onScreen.y);
  const float before = dial.cycleSpeed;
  Input::PressFinger(0, finger);
  for (int frame = 0; frame < 10; ++frame) {
    Input::NextFrame();
    Frames::Step();
    // The flash is looked for on the first frame only, because it has to be gone again by the end
    // of the hold.
    if (frame == 0) EXPECT_NE(face.Tint(), Color::White) << "the face flashes as it is struck";
  }
  Input::ReleaseFinger(0, finger);
  Input::NextFrame();
  Frames::Step();
  EXPECT_FLOAT_EQ(dial.cycleSpeed, before + 1) << "one tap, however long the finger stayed";
  EXPECT_EQ(face.Tint(), Color::White);
  PickaxePowerController::SetState(PowerState::End);
  Frames::RunFor(1.1);
}

// One row of the table: where the player stands, how much heat the wall has, and whether a break
// should then bring a sunstone.
struct SunDialHeat {
  bool inTheSun;
  float heat;
  bool bringsSunstone;
};

class SunDialInTheHeat : public testing::TestWithParam<SunDialHeat> {};

// Only in the sun and only while the wall glows with heat does each block the dial breaks bring up a sunstone; once
// its spin is over, breaks bring nothing.
TEST_P(SunDialInTheHeat, EachBreakBringsUpASunstoneOnlyInTheSunAndOnlyWhileTheWallGlows) {
  MainGame game;
  const SunDialHeat& given = GetParam();
  if (given.inTheSun) {
    BiomeController& biomes = *BiomeController::Instance();
    biomes.TravelTo(*biomes.GetBiome(BiomeManagerData::Instance()->sunBiome.Get()));
  }
  PickaxePowerController::SetState(PowerState::Active);
  Frames::RunFor(1);
  Resources::Instantiate(LunarPickaxeScript::DIAL_TEMPLATE);
  Frames::Step(2);
  // The sun adds its own point or two of heat meanwhile.
  StatController::UpdatePlayerStat(Stat::Overheat, "test", given.heat - StatController::Get(Stat::Overheat), true);
  BlockLevelManager& wall = *BlockLevelManager::Instance();
  // Emptied just before the event, so whatever was queued while the dial started up cannot be
  // mistaken for the sunstone.
  wall.BlockStack.clear();
  // Raising the event by hand reports one broken dirt block without waiting for the dial's own
  // cycle.
  wall.OnBlockBreak(BlockData::Dirt());
  if (given.bringsSunstone) {
    ASSERT_EQ(wall.BlockStack.size(), 1U);
    EXPECT_EQ(wall.BlockStack.front()->blockData, BlockManagerData::Instance()->sunstoneBlock.Get());
  } else {
    EXPECT_TRUE(wall.BlockStack.empty());
  }
  PickaxePowerController::SetState(PowerState::End);
  Frames::RunFor(1.1);
  EXPECT_TRUE(wall.BlockStack.empty()) << "the spin's end empties the queue";
  // The same event once more, now with the dial finished: a listener left behind would put a
  // sunstone on the empty stack.
  wall.OnBlockBreak(BlockData::Dirt());
  EXPECT_TRUE(wall.BlockStack.empty());
}

// Heat 26 brings a sunstone and 25 does not, so the heat must be above 25. The last row has plenty
// of heat but is outside the sun.
INSTANTIATE_TEST_SUITE_P(Table, SunDialInTheHeat,
                         testing::Values(SunDialHeat{true, 30, true}, SunDialHeat{true, 26, true},
                                         SunDialHeat{true, 25, false}, SunDialHeat{false, 30, false}));

}  // namespace
