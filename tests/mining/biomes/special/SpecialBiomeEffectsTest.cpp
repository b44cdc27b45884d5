/*
 * Plays the whole game through the sun, the void and the lair, and checks both what each biome's
 * effect adds and that leaving takes it away again. Most tests travel, let frames run, then read
 * the current effect along with global state such as heat, time scale, sound pitch and the main
 * camera's filters. Because that state outlives any single effect, a missed reset would show up in
 * the next biome or after a reload. The parameterized test at the end leaves the biomes aside and
 * checks the heat range of OverheatHelper directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/scene/Time.h"
#include "game/GameData.h"
#include "game/SceneController.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/special/GasController.h"
#include "mining/biomes/special/SpecialBiomeEffects.h"
#include "mining/biomes/special/SunEffect.h"
#include "mining/biomes/special/VoidEffect.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraController.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"
#include "ui/hud/UIHUDController.h"

namespace {

/// The whole game, moved from biome to biome the way the map moves the player.
class SpecialBiomeEffectsTest : public testing::Test {
 protected:
  // Two frames pass before anything is read, which gives the old effect time to go and the new one
  // time to be built.
  static void Travel(const ContentRef<BiomeData>& biome) {
    const Ref<BiomeController> biomes = BiomeController::Instance();
    biomes->TravelTo(*biomes->GetBiome(biome.Get()));
    Frames::Run(2);
  }
  static const BiomeManagerData& Biomes() { return *BiomeManagerData::Instance(); }
  // Asked for anew each time, since travelling replaces the effect; it is null in a biome that has
  // none, such as the plains.
  static GameObject* Effect() { return SpecialBiomeEffects::Instance()->Current(); }
  static int FiltersShowing() {
    int showing = 0;
    CameraComponent* camera = CameraController::GetCameraOfType(CameraController::CameraType::Main);
    // IsShowing adds 0 or 1, so a filter that is still attached to the camera but hidden does not
    // count.
    for (ScreenFilter* filter : camera->Object().GetComponents<ScreenFilter>()) showing += filter->IsShowing();
    return showing;
  }
  /// The shaders of the main camera's filters that show now.
  static std::vector<std::string> ShadersShowing() {
    std::vector<std::string> shaders;
    CameraComponent* camera = CameraController::GetCameraOfType(CameraController::CameraType::Main);
    for (ScreenFilter* filter : camera->Object().GetComponents<ScreenFilter>()) {
      if (filter->IsShowing()) shaders.emplace_back(filter->Pass().ShaderName());
    }
    return shaders;
  }
  // The neutral state between special biomes. The label goes into each message because the failing
  // line is the same for every caller.
  static void ExpectNothingLeftBehind(const char* where) {
    EXPECT_EQ(Effect(), nullptr) << where;
    EXPECT_EQ(FiltersShowing(), 0) << where;
    EXPECT_EQ(Time::TimeScale(), 1) << where;
    EXPECT_EQ(AudioManager::GlobalPitchSetting(), 1) << where;
  }

  // GoogleTest constructs a new fixture object for each test, so each one starts its own game.
  MainGame game;
};

TEST_F(SpecialBiomeEffectsTest, TheSunHeatsGlowsAndWarnsOnceAndLeavingTakesTheHeatAndTheGasAway) {
  Travel(Biomes().sunBiome);
  ASSERT_NE(Effect(), nullptr);
  auto* sun = Effect()->GetComponent<SunEffect>();
  ASSERT_NE(sun, nullptr);
  const Ref<GasController> gas = GasController::instance();
  EXPECT_TRUE(gas->HasGasPresent());
  EXPECT_TRUE(gas->gasGameObjectSpawned) << "the hydrogen hangs over the wall";

  // Time in the sun adds up over these waits: no flashing at about 20 s, flashing but no popup yet
  // at 28 s, and the popup shown and recorded as seen by 53 s.
  Frames::RunFor(20);
  EXPECT_FALSE(sun->IsFlashing());
  Frames::RunFor(8);
  EXPECT_GT(StatController::Get(Stat::Overheat), SunEffect::FLASH_HEAT);
  EXPECT_TRUE(sun->IsFlashing());
  EXPECT_FALSE(SaveData::Instance().hasSeenSunOverheatPopup);
  Frames::RunFor(25);
  EXPECT_TRUE(SaveData::Instance().hasSeenSunOverheatPopup);
  EXPECT_NE(UIScreenManager::Instance()->GetActiveScreenInStack(SunOverheatPopup::ScreenName), nullptr);

  // Held as a Ref because the object is destroyed during the trip: the Ref then tests false, where
  // a raw pointer would dangle.
  const Ref<GameObject> glow = *Effect()->Find("OverheatGlow");
  Travel(Biomes().plainsBiome);
  Frames::RunFor(2);
  EXPECT_FALSE(glow);
  EXPECT_FALSE(gas->HasGasPresent());
  EXPECT_FALSE(gas->gasGameObjectSpawned);
  EXPECT_EQ(StatController::Get(Stat::Overheat), 0);
  ExpectNothingLeftBehind("after the sun");
}

TEST_F(SpecialBiomeEffectsTest, TheVoidDarkensTheViewAndTheLairSlowsAPowerAndNeitherOutlivesItsBiomeOrAReload) {
  Travel(Biomes().theVoidBiome);
  ASSERT_NE(Effect(), nullptr);
  EXPECT_EQ(Effect()->GetComponent<VoidEffect>()->LastAnnouncement(), "VOID/Sigmoid")
      << "arriving always announces the phase";
  // The void's ambience is its old film, and it follows the graphics quality while the player stays.
  GameData::Instance()->SetGFXQualityLevel(1, false);
  EXPECT_EQ(ShadersShowing(), std::vector<std::string>{"Filter/FilmNoise"});
  GameData::Instance()->SetGFXQualityLevel(0, false);
  EXPECT_EQ(FiltersShowing(), 0) << "the lowest quality draws no filter";
  // Coming back up from no filters at all, the film has to return and the vignette join it.
  // Comparing vectors checks the order of the filters as well as their names.
  GameData::Instance()->SetGFXQualityLevel(2, false);
  EXPECT_EQ(ShadersShowing(), (std::vector<std::string>{"Filter/FilmNoise", "Filter/Vignette"}));

  Travel(Biomes().chronosLair);
  EXPECT_EQ(FiltersShowing(), 0) << "leaving the void takes its dusk away";
  PickaxePowerController::SetState(PowerState::Active);
  Frames::RunFor(1.5);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
  EXPECT_FLOAT_EQ(AudioManager::GlobalPitchSetting(), 0.1f) << "the sound slows with the time";

  // The power is still active at this point, so time and pitch must be reset by leaving the lair,
  // not by the power ending.
  Travel(Biomes().plainsBiome);
  ExpectNothingLeftBehind("after leaving the lair mid-power");

  // Ending the power first makes the next Active a real change of state.
  PickaxePowerController::SetState(PowerState::End);
  Travel(Biomes().chronosLair);
  PickaxePowerController::SetState(PowerState::Active);
  Frames::RunFor(1.5);
  // Proves that time is slowed before the reload; otherwise the final checks for 1 would pass
  // without showing anything.
  ASSERT_LT(Time::TimeScale(), 1);
  SceneController::Instance->ReloadWithLoadingScene();
  for (int frame = 0; frame < 600 && SceneController::IsMainScene(); ++frame) Frames::Step();
  // Confirms that the main scene was really left, so the wait below is for the reloaded one.
  ASSERT_FALSE(SceneController::IsMainScene());
  for (int frame = 0; frame < 3000 && !SceneController::IsMainScene(); ++frame) Frames::Step();
  ASSERT_TRUE(SceneController::IsMainScene());
  Frames::Run(10);
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_EQ(AudioManager::GlobalPitchSetting(), 1);
}

// Coming into the void, a dark veil rises over the world on the interface camera, under the menus, and lifts again
// within three seconds; another biome raises none.
TEST_F(SpecialBiomeEffectsTest, ComingIntoTheVoidTheDarkRisesOverTheScreenAndLifts) {
  CameraComponent* ui = CameraController::GetCameraOfType(CameraController::CameraType::UI);
  ASSERT_NE(ui, nullptr) << "the main scene registers an interface camera";
  GameObject& veil = *ui->Object().Find("DarkVoid");
  // An inactive veil counts as zero darkness whatever alpha its group last held.
  const auto darkness = [&veil] { return veil.ActiveInHierarchy() ? veil.GetComponent<CanvasGroup>()->Alpha() : 0.0f; };
  // The lair serves as the counterexample: it has an effect of its own, yet the veil must stay
  // down.
  Travel(Biomes().chronosLair);
  Frames::RunFor(0.5);
  EXPECT_EQ(darkness(), 0);
  Travel(Biomes().theVoidBiome);
  Frames::RunFor(0.5);
  EXPECT_GT(darkness(), 0.8f);
  EXPECT_LT(veil.GetComponent<Canvas>()->SortingOrder(), UIHUDController::CanvasOrder) << "the HUD stays readable";
  // The veil was shown while the void was being built: it still covers the whole screen.
  const Image* cover = veil.Find("Cover")->GetComponent<Image>();
  Rect covered;
  Canvases::Walk([&](const PlacedGraphic& placed) {
    if (placed.graphic != cover) return;
    const ::Rect local = cover->Rect().LocalRect();
    // The fourth component is 1 so that the matrix's translation applies to the corners. Two
    // opposite corners are enough to rebuild the rectangle on screen.
    covered = Rect::FromCorners(Vec2(placed.toScreen * Vec4(local.Min(), 0, 1)),
                                Vec2(placed.toScreen * Vec4(local.Max(), 0, 1)));
  });
  EXPECT_EQ(covered.Size(), Canvases::ScreenSize());
  Frames::RunFor(2.5);
  EXPECT_FALSE(veil.ActiveInHierarchy());
}

TEST_F(SpecialBiomeEffectsTest, EachVoidPhaseStandsOnItsOwnRequirementAndTheLastOneMetIsShown) {
  Travel(Biomes().theVoidBiome);
  auto& effect = *Effect()->GetComponent<VoidEffect>();
  EXPECT_EQ(effect.currentState, VoidState::Sigmoid);
  // Enough of the middle phase's block but none of the first's: the phases are not a ladder.
  BlockData::CommandBlock()->Award(800);
  // The check is run by hand after each award, so the state is read right after the requirement is
  // met.
  effect.CheckBiomeStatus(false);
  EXPECT_EQ(effect.currentState, VoidState::Null);
  EXPECT_EQ(effect.LastAnnouncement(), "VOID/Null");
  // This meets the earlier phase after the middle one. The phase's place in the sequence decides,
  // not the order of the awards, so Null stays until the Graviton award brings Lux.
  BlockData::Bool()->Award(500);
  effect.CheckBiomeStatus(false);
  EXPECT_EQ(effect.currentState, VoidState::Null) << "the last phase met wins";
  EXPECT_EQ(effect.LastAnnouncement(), "VOID/Null");
  BlockData::Graviton()->Award(1350);
  effect.CheckBiomeStatus(false);
  EXPECT_EQ(effect.currentState, VoidState::Lux);
  EXPECT_EQ(effect.LastAnnouncement(), "VOID/Lux");
}

// One row of the table: the heat to set, and whether breaking a block at that heat must queue
// another.
struct HeatCase {
  float heat;
  bool queued;
};

class OverheatRange : public testing::TestWithParam<HeatCase> {};

TEST_P(OverheatRange, QueuesItsBlockOnABreakOnlyWithinTheHeatRangeBothEndsIncluded) {
  MainGame game;
  auto& helper = GameObject::Create("Overheat").AddComponent<OverheatHelper>();
  helper.blockDataToSpawn = BlockData::Hydrogen();
  helper.shouldCheckForOverheat = true;
  helper.range = {10, 20};
  helper.StartCheckForBlockBreak();
  // The heat is set directly, with no sun to raise it, so the exact ends of the range can be hit.
  StatController::UpdatePlayerStat(Stat::Overheat, "test", GetParam().heat, true);
  BlockLevelManager& wall = *BlockLevelManager::Instance();
  // The broken block is Dirt while the helper is set to spawn Hydrogen, so the break acts as the
  // trigger and does not choose what is queued.
  wall.OnBlockBreak(BlockData::Dirt());
  EXPECT_EQ(wall.BlockStack.size(), GetParam().queued ? 1U : 0U);
  // Ending the check also withdraws what it queued: at heat 10 or 20 the stack goes from one entry
  // back to none, and at 9 or 21 it was empty already.
  helper.EndCheckForBlockBreak();
  EXPECT_TRUE(wall.BlockStack.empty());
}

// For the range 10 to 20, each end is tested on the bound and one degree outside it, so an
// exclusive comparison at either end would fail a row.
INSTANTIATE_TEST_SUITE_P(Table, OverheatRange,
                         testing::Values(HeatCase{9, false}, HeatCase{10, true}, HeatCase{20, true},
                                         HeatCase{21, false}));

}  // namespace
