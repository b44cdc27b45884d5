#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/StatController.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/scripts/LuckPickaxeScripts.h"
#include "presentation/animation/MasterLight.h"
#include "tests/pickaxes/scripts/ThemedPickaxeBed.h"

namespace {

constexpr float NO_PICKAXE = -1000;

/// What a power may change in the rest of the game, and must give back.
struct Shared {
  float damage, gravity, light, pickaxeX, timeScale;
  bool swinging, frozen;
  size_t stack, transformations;
  const BiomeData* biome;
  int sources;

  static Shared Now() {
    const Biome* biome = BiomeController::CurrentBiome();
    const BlockLevelManager& wall = *BlockLevelManager::Instance();
    const LightComponent* light = MainLight();
    return {StatController::Get(Stat::ActiveDamage),
            GameData::Instance()->CurrentPickaxeGravity,
            light ? light->Settings().intensity : 0,
            PickaxeScript::PickaxeInScene ? PickaxeScript::PickaxeInScene->GetTransform().Position().x : NO_PICKAXE,
            static_cast<float>(Time::TimeScale()),
            PickaxeScript::ShouldTrackSwinging,
            wall.blockToFreeze != nullptr,
            wall.BlockStack.size(),
            wall.BlockTransformations.size(),
            biome ? biome->biomeLocation : nullptr,
            ThemedPickaxeBed::FreeLoopingSources()};
  }
  void ExpectSame(const Shared& now, const std::string& what) const {
    EXPECT_EQ(now.damage, damage) << what;
    EXPECT_EQ(now.gravity, gravity) << what;
    EXPECT_FLOAT_EQ(now.light, light) << what;
    // Where the pickaxe stands, when one is in hand.
    if (now.pickaxeX != NO_PICKAXE) EXPECT_NEAR(now.pickaxeX, pickaxeX, 1e-3) << what;
    EXPECT_FLOAT_EQ(now.timeScale, timeScale) << what;
    EXPECT_EQ(now.swinging, swinging) << what;
    EXPECT_EQ(now.frozen, frozen) << what;
    // The Fusewright's fifty blocks are its power's lasting gift: they stay queued.
    if (what != "fusewrightpickaxe") EXPECT_EQ(now.stack, stack) << what;
    EXPECT_EQ(now.transformations, transformations) << what;
    EXPECT_EQ(now.biome, biome) << what;
    // A trip wakes the home biome's ambience, which keeps a looping source of its own.
    if (what != "transportpickaxe") EXPECT_GE(now.sources, sources) << what;
  }
};

constexpr const char* THEMED[] = {
    "potofgoldpickaxe",   "pumpkinpickaxe",     "papadovuzpickaxe",   "glasspickaxe",         "xmastreepickaxe",
    "runicpickaxe",       "radioactivepickaxe", "winterberrypickaxe", "transportpickaxe",     "tridentpickaxe",
    "vodapickaxe",        "fusewrightpickaxe",  "torchpickaxe",       "spookylanternpickaxe", "candlepickaxe",
    "chronoslairpickaxe", "redstonemechpickaxe"};

/// The pickaxes whose powers move the pickaxe, the light, time, the biome or the wall's block, or hold the swing: an
/// end heard without its start must touch none of it.
constexpr const char* STRAY_ENDS[] = {
    "glitchpickaxe",   "circadianpickaxe",  "mythichammerpickaxe", "moltenpickaxe",    "coppershardpickaxe",
    "lunarpickaxe",    "solarpickaxe",      "turbinepickaxe",      "timepickaxe",      "unstablepickaxe",
    "heartpickaxe",    "magicwandpickaxe",  "flamehammerpickaxe",  "lightningpickaxe", "glowstonepickaxe",
    "fireworkpickaxe", "rockshieldpickaxe", "laserpickaxe",        "divinepickaxe",    "sonopickaxe",
    "candlepickaxe",   "chronoslairpickaxe"};

class ThemedPowersCleanUpTest : public testing::Test {
 protected:
  ThemedPickaxeBed bed;
};

// Destroyed in the middle of its power, with no end, each pickaxe gives back what its power took: damage, gravity,
// the scene light, swinging, the wall's queued and changed blocks, the biome and the looping sound sources.
TEST_F(ThemedPowersCleanUpTest, APickaxeDestroyedMidPowerLeavesNothingOfItsPowerBehind) {
  ThemedPickaxeBed::Hold("oakwoodpickaxe");
  for (const char* id : THEMED) {
    const Shared before = Shared::Now();
    ThemedPickaxeBed::Hold(id);
    ThemedPickaxeBed::Fire();
    // Far enough in for the delayed starts: the portal, the tree's landing is not reached without taps.
    Frames::RunFor(2.5);
    if (auto* tree = World::Get().FindFirst<XmasTreePickaxeScript>()) tree->OnCompleteOfDovuzAnimation();
    // Gone without an end, as a scene unload or an authored switch takes it.
    Destroy(*PickaxeScript::PickaxeInScene);
    Frames::RunFor(6);
    const Shared after = Shared::Now();
    PickaxePowerController::ResetCoolDown();
    PickaxePowerController::ResetProgressionAndPower();
    ThemedPickaxeBed::Hold("oakwoodpickaxe");
    before.ExpectSame(after, id);
    BlockLevelManager::ClearBlockStack(false);
  }
}

// A pickaxe equipped while another's power runs hears that power's end without its start, and changes nothing.
TEST_F(ThemedPowersCleanUpTest, AnEndWithoutAStartChangesNothing) {
  std::vector<const char*> ids(std::begin(THEMED), std::end(THEMED));
  ids.insert(ids.end(), std::begin(STRAY_ENDS), std::end(STRAY_ENDS));
  for (const char* id : ids) {
    // The gift's power touches none of what is compared.
    ThemedPickaxeBed::Hold("papadovuzpickaxe");
    ThemedPickaxeBed::Fire();
    const Shared before = Shared::Now();
    ThemedPickaxeBed::Hold(id);
    ThemedPickaxeBed::End();
    Frames::RunFor(2);
    before.ExpectSame(Shared::Now(), id);
    PickaxePowerController::ResetCoolDown();
    PickaxePowerController::ResetProgressionAndPower();
  }
}

// While the game loads another scene or quits, a pickaxe destroyed mid-trip stays where it is rather than travel home
// through biomes that may already be gone.
TEST_F(ThemedPowersCleanUpTest, APickaxeDestroyedMidTripWhileTheSceneGoesTravelsNowhere) {
  // The glitch's hops are drawn from the shared randomness: seeded, its tour is the same on every run, however the
  // tests before it drew.
  Chance::Seed(11);
  for (const char* id : {"transportpickaxe", "glitchpickaxe"}) {
    for (bool* leaving : {&GameLogic::IsLoadingScene, &GameLogic::IsQuitting}) {
      ThemedPickaxeBed::Hold(id);
      const BiomeData* home = BiomeController::CurrentBiome()->biomeLocation;
      ThemedPickaxeBed::Fire();
      // The glitch's tour may land at home again, so wait for a hop that leaves it.
      Frames::RunFor(3.5);
      for (int hop = 0; hop < 10 && BiomeController::CurrentBiome()->biomeLocation == home; ++hop) Frames::RunFor(3);
      const BiomeData* away = BiomeController::CurrentBiome()->biomeLocation;
      ASSERT_NE(away, home) << id;
      *leaving = true;
      Destroy(*PickaxeScript::PickaxeInScene);
      Frames::RunFor(4);
      *leaving = false;
      EXPECT_EQ(BiomeController::CurrentBiome()->biomeLocation, away) << id;
      BiomeController::Instance()->SetBiome(*home, false, true, false);
      PickaxePowerController::ResetCoolDown();
      PickaxePowerController::ResetProgressionAndPower();
      Frames::RunFor(1);
    }
  }
}

// A fight hides the pickaxe: what its power set down in the scene on its own, so that swings do not carry it (the
// pumpkin's moon and fog, the pot of gold's rainbow, the record player's turntable), hides and comes back with it.
TEST_F(ThemedPowersCleanUpTest, HidingThePickaxeHidesWhatItsPowerSetDownInTheScene) {
  const auto drawn = [] {
    std::set<const RendererComponent*> on;
    for (const RendererComponent* renderer : World::Get().FindAll<RendererComponent>(true)) {
      if (renderer->Enabled()) on.insert(renderer);
    }
    return on;
  };
  for (const char* id : {"pumpkinpickaxe", "potofgoldpickaxe", "sonopickaxe"}) {
    // The scene's own renderers, drawn with a plain pickaxe hidden.
    ThemedPickaxeBed::Hold("oakwoodpickaxe");
    Frames::RunFor(0.5);
    PickaxeScript::Instance->HidePickaxe();
    const std::set<const RendererComponent*> scene = drawn();
    ThemedPickaxeBed::Hold(id);
    Frames::RunFor(0.5);
    const size_t shown = drawn().size();
    PickaxeScript::Instance->HidePickaxe();
    for (const RendererComponent* renderer : drawn()) {
      EXPECT_TRUE(scene.contains(renderer)) << id << " still draws " << renderer->Object().Name();
    }
    PickaxeScript::Instance->ShowPickaxe();
    EXPECT_EQ(drawn().size(), shown) << id;
  }
  ThemedPickaxeBed::Hold("oakwoodpickaxe");
}

}  // namespace
