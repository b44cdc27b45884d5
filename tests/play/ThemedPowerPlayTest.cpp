/*
 * Digs with a themed pickaxe in a separate game process until its power fires, then compares a
 * short report of the game's state with the expected text. A table row supplies the pickaxe, the
 * waiting time and the function that writes the report; the test puts the pickaxe into the save as
 * it loads, plays the taps, and lets the child call that function after the script. Game objects
 * are therefore read in the child, and the parent sees just the exit code, the text and the
 * pictures. The tree pickaxe has a second test with a script of its own, because its reward needs
 * taps on the tree itself.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "engine/art/Art.h"
#include "engine/canvas/Label.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeSaveData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/scripts/BreakingPickaxeScripts.h"
#include "pickaxes/scripts/ForcingPickaxeScripts.h"
#include "pickaxes/scripts/LuckPickaxeScripts.h"
#include "presentation/animation/MasterLight.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

// The reference has to resolve to an entity, since it is dereferenced for the query.
bool Running(const ContentRef<StatusEffectEntity>& effect) {
  return StatusEffectController::Instance()->IsStatusEffectActive(*effect.Get());
}

/// One themed pickaxe, owned and held in a fresh game past its tutorials: the wall is dug until the meter fills and
/// the power goes off; a while later the child reports what the power did.
struct PowerCase {
  // Serves as the save's key, as part of the folder's name and as the test's name suffix, so it
  // has to be unique in the table and made of letters, digits or underscores, as the test library
  // requires.
  const char* pickaxe;
  /// Seconds from the last tap to the shots.
  double seconds;
  // Runs in the child once the script has ended, where the singletons and the scene exist; a
  // function that captured state while the table was built would know nothing of that game.
  std::function<std::string()> shown;
  // The complete answer, with its closing line break.
  const char* expected;
  /// Another pickaxe owned at the same level, for a pickaxe that hits as hard as the best one owned.
  const char* alsoOwned = nullptr;
};

class ThemedPowerPlay : public testing::TestWithParam<PowerCase> {};

TEST_P(ThemedPowerPlay, DiggingUntilTheMeterFillsFiresThePickaxesOwnPower) {
  const PowerCase& c = GetParam();
  // Process id and pickaxe together give each row a folder of its own, even when rows run in
  // parallel.
  const fs::path folder = fs::temp_directory_path() / fmt::format("themed-power-{}-{}", getpid(), c.pickaxe);
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const std::string id = c.pickaxe;
  // A string cannot be built from a null pointer, so a missing second pickaxe becomes the empty
  // string, and the callback below skips it.
  const std::string also = c.alsoOwned ? c.alsoOwned : "";
  const auto prepare = [id, also] {
    SkipTutorialsOnLoad();
    // The callback runs after prepare has returned, so it carries its own copies of both ids.
    // Waiting for the load to complete means that the edit lands in the save the game goes on
    // with.
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([id, also] {
      SaveData& save = SaveData::Instance();
      save.pickaxeSaveDatas[id] = {.id = id, .level = 150};
      if (!also.empty()) save.pickaxeSaveDatas[also] = {.id = also, .level = 150};
      save.activePickaxeID = id;
      // Clears any cooldown left, so that it cannot hold back the firing this test waits for.
      save.onFireCoolDown = 0;
    });
  };
  std::string script = "wait 5\n";
  // The fifty taps bring 50 * 0.1 = 5 seconds of waiting, and the power has to go off within them.
  for (int tap = 0; tap < 50; ++tap) script += "tap 0.5 0.45\nwait 0.1\n";
  // The report is written after both shots, so it sees the game at least 0.4 seconds later than
  // the row's own wait. A row with 0.5 seconds is judged 0.9 seconds or more after the last tap,
  // and its effect must last that long.
  script += fmt::format("wait {}\nshot {}/power.png\nresize 960x540\nwait 0.4\nshot {}/power-sideways.png\n", c.seconds,
                        folder.string(), folder.string());
  const PlayOutcome run = PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed",
                                            "1", "--offline", "--date", "2027-01-15T08:00:00Z"},
                                           script, folder / "answers", folder / "errors", prepare,
                                           [&c](int exitCode, std::ostream& answers) {
                                             // After a failed run the scene may not be there to
                                             // read; the parent then stops at the exit code and
                                             // prints the errors.
                                             if (exitCode == 0) answers << c.shown();
                                           });
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The whole text is compared, so a script command that wrote an answer of its own would fail
  // every row.
  EXPECT_EQ(run.answers, c.expected);
  // Shows that a picture was written, not what is on it. A missing file makes file_size throw,
  // which also fails the test.
  for (const char* shot : {"power.png", "power-sideways.png"}) EXPECT_GT(fs::file_size(folder / shot), 0U);
  // A failed check leaves the folder with its save, errors and pictures for a look; the
  // environment variable keeps it after a pass too.
  if (!testing::Test::HasFailure() && !std::getenv("KEEP_POWER_SHOTS")) fs::remove_all(folder);
}

// Tapping the tree quickly brings Papa Dovuz down within its power: the reward's count rolls up over the wall and
// from then on every hit breaks its block.
TEST(ThemedPowerPlayTest, TappingTheTreeBringsPapaDovuzDownForItsReward) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("themed-power-tree-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const auto prepare = [] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([] {
      SaveData& save = SaveData::Instance();
      save.pickaxeSaveDatas["xmastreepickaxe"] = {.id = "xmastreepickaxe", .level = 150};
      save.activePickaxeID = "xmastreepickaxe";
      save.onFireCoolDown = 0;
    });
  };
  std::string script = "wait 5\n";
  for (int tap = 0; tap < 50; ++tap) script += "tap 0.5 0.45\nwait 0.1\n";
  // The first taps land on the wall and fill the meter; these go to the left, where the tree
  // stands. They bring 120 * 0.08 = 9.6 seconds of waiting, and the power must still be running
  // when the last needed tap lands.
  for (int tap = 0; tap < 120; ++tap) script += "tap 0.21 0.5\nwait 0.08\n";
  script += fmt::format("wait 0.3\nshot {}/tree.png\n", folder.string());
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline",
                        "--date", "2027-01-15T08:00:00Z"},
                       script, folder / "answers", folder / "errors", prepare, [](int exitCode, std::ostream& answers) {
                         if (exitCode != 0) return;
                         const auto* tree = World::Get().FindFirst<XmasTreePickaxeScript>();
                         // The bound lies far above any finite damage a row of ordinary hits would
                         // need, and an infinite value passes it as well. A label that is not set
                         // reads as false.
                         answers << fmt::format("landed {} label {}\n", StatController::Get(Stat::ActiveDamage) > 1e30f,
                                                tree->textToUse && tree->textToUse->Text().starts_with("+"));
                       });
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.answers, "landed true label true\n");
  EXPECT_GT(fs::file_size(folder / "tree.png"), 0U);
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

// Booleans are formatted as words, so Flag("luck", true) gives "luck true" and a line break, the
// form the table's expected texts are written in.
std::string Flag(const char* name, bool value) { return fmt::format("{} {}\n", name, value); }

/// How many of the black hole's two filters the main camera shows.
std::string HoleFilters() {
  // Stays at zero when there is no main camera, so the row fails on its text and not on a null
  // pointer.
  int showing = 0;
  if (const CameraComponent* camera = CameraComponent::Main()) {
    for (const ScreenFilter* filter : camera->Object().GetComponents<ScreenFilter>()) {
      const std::string_view shader = filter->Pass().ShaderName();
      // A filter counts only while it shows and when its shader name matches exactly; one that is
      // attached but switched off adds nothing.
      if (filter->IsShowing() && (shader == "Filter/Suction" || shader == "Filter/BlackHole")) ++showing;
    }
  }
  return fmt::format("filters {}\n", showing);
}

// The waiting time differs by row because the report has to fall while that power's effect can be
// seen. The functions capture nothing and look everything up when called, so building the table
// needs no running game.
INSTANTIATE_TEST_SUITE_P(
    Table, ThemedPowerPlay,
    testing::Values(
        PowerCase{
            "potofgoldpickaxe", 1,
            [] { return Flag("luck", Running(StatusEffectManagerData::Instance()->potOfGoldLuckStatusEffectEntity)); },
            "luck true\n"},
        PowerCase{"pumpkinpickaxe", 1.5, [] { return Flag("still", !PickaxeScript::ShouldTrackSwinging); },
                  "still true\n"},
        PowerCase{"papadovuzpickaxe", 1,
                  [] {
                    const StatusEffectManagerData& effects = *StatusEffectManagerData::Instance();
                    // Comparing the two flags with != asks for exactly one of them: the gift alone
                    // or the coal alone passes, while both or neither gives false.
                    return Flag("present", Running(effects.giftDovuzStatusEffectEntity) !=
                                               Running(effects.lumpOfCoalStatusEffectEntity));
                  },
                  "present true\n"},
        PowerCase{"glasspickaxe", 2.5,
                  [] {
                    const auto* glass = World::Get().FindFirst<glassPickaxe>();
                    // Compares the sprite now on the material with the broken glass picture, so
                    // the row depends on the swap itself and not on a flag that announces it.
                    return Flag("shattered",
                                glass->defaultGlassMaterial->GetSprite() == Art::Get(glass->glassBreakTexture));
                  },
                  "shattered true\n"},
        PowerCase{"xmastreepickaxe", 1,
                  [] {
                    return Flag(
                        "tree",
                        World::Get().FindFirst<XmasTreePickaxeScript>()->XmasTreeMainObject->ActiveInHierarchy());
                  },
                  "tree true\n"},
        PowerCase{"runicpickaxe", 3,
                  [] { return fmt::format("build-up {}\n", SaveData::Instance().RunicBuildUpForPickaxeExplosion); },
                  "build-up 13\n"},
        PowerCase{"radioactivepickaxe", 2,
                  [] { return Flag("humming", World::Get().FindFirst<RadioactivePickaxeScript>()->HoldsAudio()); },
                  "humming true\n"},
        PowerCase{"winterberrypickaxe", 3,
                  [] { return Flag("berries", !World::Get().FindFirst<WinterBerryPickaxeScript>()->berries.empty()); },
                  "berries true\n"},
        PowerCase{"transportpickaxe", 3,
                  [] { return fmt::format("biome {}\n", BiomeController::CurrentBiome()->biomeLocation->id); },
                  "biome desert\n"},
        PowerCase{"tridentpickaxe", 1,
                  [] { return fmt::format("gravity {:.2f}\n", GameData::Instance()->CurrentPickaxeGravity); },
                  "gravity 2.45\n"},
        PowerCase{"vodapickaxe", 2,
                  [] { return Flag("filled", BlockLevelManager::Instance()->BlockStack.size() > 4000); },
                  "filled true\n"},
        PowerCase{"fusewrightpickaxe", 2,
                  [] {
                    const SaveData& save = SaveData::Instance();
                    return fmt::format("level {} count {}\n", save.mergePickaxeLevel, save.mergePickaxeBlockCount);
                  },
                  "level 1 count 1\n"},
        PowerCase{"torchpickaxe", 1,
                  [] {
                    // The power is asked first, so the pickaxe's script is looked up only while
                    // the power runs.
                    return Flag("burning", PickaxePowerController::IsActive() &&
                                               World::Get().FindFirst<TorchPickaxeScript>()->Burning());
                  },
                  "burning true\n"},
        PowerCase{"spookylanternpickaxe", 1,
                  [] { return fmt::format("lanterns {}\n", SpookyLanternPickaxeScript::SpookyLanternCount); },
                  "lanterns 1\n"},
        PowerCase{"apocalypticpickaxe", 1.5, HoleFilters, "filters 2\n"},
        PowerCase{"pinatapickaxe", 0.5,
                  [] {
                    const auto& damage = StatController::GetStatModifiers(Stat::ActiveDamage);
                    // Looks the modifier up by the pickaxe's id without adding an entry, and the
                    // end check must come before its value is read. Only an infinite modifier
                    // passes; a large finite one does not count as one-hit.
                    const auto found = damage.find("pinatapickaxe");
                    return Flag("one-hit", PickaxePowerController::IsActive() && found != damage.end() &&
                                               std::isinf(found->second));
                  },
                  "one-hit true\n"},
        // A second after the last tap the fire still burns, and the wall goes on breaking under taps of its own.
        PowerCase{"coffeepickaxe", 1,
                  [] {
                    // Both halves are needed: automatic tapping alone could outlast the power, and
                    // an active power alone says nothing about tapping.
                    return Flag("tapping", PickaxePowerController::IsActive() &&
                                               StatController::Get(Stat::AutoclickingEnabled) > 0);
                  },
                  "tapping true\n"},
        // The anchor's fire has sunk the player to the sea.
        PowerCase{"anchorpickaxe", 3,
                  [] { return fmt::format("biome {}\n", BiomeController::CurrentBiome()->biomeLocation->id); },
                  "biome ocean\n"},
        // A present has burst open over the wall and its blocks are in the inventory.
        PowerCase{"presentpickaxe", 4,
                  [] {
                    // Which of the four kinds turns up does not matter, so the counts are added: 0
                    // + 3 + 0 + 0 is enough for true.
                    const BlockManagerData& blocks = *BlockManagerData::Instance();
                    int64_t found = 0;
                    for (const auto* kind : {&blocks.Iron, &blocks.Lapis, &blocks.Gold, &blocks.Pearl})
                      found += GameData::GetInventoryCount(*kind->Get());
                    return Flag("unwrapped", found > 0);
                  },
                  "unwrapped true\n"},
        // The clover's fire has weeded a block of the plains off the wall.
        PowerCase{"cloverpickaxe", 1,
                  [] {
                    // Once a disabled block is met the flag stays true for the rest of the loop,
                    // so any one block of the table will do.
                    bool weeded = false;
                    for (const BlockPtr& block : BiomeController::CurrentBiome()->biomeBlockDrop.defaultBlocksDropTable)
                      weeded = weeded || block->isDisabled;
                    return Flag("weeded", weeded);
                  },
                  "weeded true\n"},
        // A second after the last tap the candle's fire still burns in a dimmed mine.
        PowerCase{"candlepickaxe", 1,
                  [] {
                    // The limit follows the light's own default: with a default of 1.4, the mine
                    // counts as dim below 0.7.
                    return Flag("dim", PickaxePowerController::IsActive() &&
                                           MainLight()->Settings().intensity <
                                               MasterLightScript::Instance->defaultNonShadowIntensity * 0.5f);
                  },
                  "dim true\n"},
        // A second after the last tap the Chronos lair's fire still holds the block on the wall. The lair's pickaxe
        // hits as hard as the best one owned.
        PowerCase{"chronoslairpickaxe", 1,
                  [] { return Flag("frozen", BlockLevelManager::Instance()->blockToFreeze != nullptr); },
                  "frozen true\n", "firepickaxe"},
        // A second after the last tap the redstone engine still digs by itself.
        PowerCase{"redstonemechpickaxe", 1,
                  [] {
                    // The engine is found by its object's name, and a missing one gives false.
                    // Being active in the hierarchy also requires its parents to be active, so an
                    // engine that exists but is hidden does not pass.
                    const GameObject* engine = GameObject::FindAnywhere("Engine");
                    return Flag("digging", engine && engine->ActiveInHierarchy());
                  },
                  "digging true\n"}),
    [](const testing::TestParamInfo<PowerCase>& info) { return std::string(info.param.pickaxe); });

}  // namespace
