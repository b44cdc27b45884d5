/*
 * Photographs the mine in twelve situations, each upright and sideways, and checks from the live
 * scene that the picture had something to show. Every case starts from a copy of the same late
 * save; as it loads, the case's biome is made active and its preparation either changes the save
 * or starts a delayed action. The script waits, takes the picture and ends, and a function of the
 * case then describes the scene as text to compare with the expected words. The delays and the
 * waiting time depend on each other: an action has to happen before the picture, and often only
 * shortly before it.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "chests_bosses/MobData.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "chests_bosses/mobs/MobGameObject.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "foundation/CoroutineUtil.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/store/GearStoreItem.h"
#include "game/store/GearStoreManager.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/BlockSaveData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/BiomeCosts.h"
#include "mining/biomes/BiomeHelpers.h"
#include "mining/biomes/effects/OceanEffectScript.h"
#include "mining/biomes/effects/RainForestEffect.h"
#include "mining/biomes/effects/VolcanoEffect.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockHelpers.h"
#include "mining/wall/BlockLevelManager.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/camera/RainEffect.h"
#include "presentation/particles/BlockBreakEffect.h"
#include "progression/SkillEntity.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Parts.h"

namespace fs = std::filesystem;

namespace {

/// One look of the mine seen on screen: a late player's save moved into `biome`, turned to `size`, with `prepare`
/// run as it loads; after `seconds` of play the screen is photographed and `shown` says what it showed.
struct LookCase {
  // Goes into the folder, the picture and the test's name, so two cases must not share it.
  const char* name;
  const char* biome;
  // May be left empty, as the test checks it before the call.
  std::function<void(SaveData&)> prepare;
  double seconds;
  // Runs in the played process once the script has ended, while the scene still stands; unlike the
  // preparation it is called unchecked and must be set.
  std::function<std::string()> shown;
  // Compared in full, so it has to follow the wording and spacing of the function above exactly.
  const char* expected;
};

struct LookPlay : testing::TestWithParam<std::tuple<LookCase, const char*>> {
  void SetUp() override {
    const auto& [look, size] = GetParam();
    // Process, case and size together keep runs side by side out of each other's folders.
    folder = fs::temp_directory_path() / fmt::format("mining-play-{}-{}-{}", getpid(), look.name, size);
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    // The game plays on a copy, so what it saves never reaches the shared late save. The copy
    // throws if its target already exists, which the emptied folder rules out.
    fs::copy_file(LATE_SAVE, folder / "data" / "quorvel-late.json");
  }
  void TearDown() override {
    // After a failure the folder stays, with the answers, the errors and the save for a look.
    if (!HasFailure()) fs::remove_all(folder);
  }

  fs::path folder;
};

std::string Pictured(const LookCase& look, const char* size) { return fmt::format("{}-{}.png", look.name, size); }

TEST_P(LookPlay, TheMineShowsItOnScreen) {
  const auto& [look, size] = GetParam();
  // Set TUNNELMANCER_SHOTS to a folder to keep the pictures for a look.
  const char* keep = std::getenv("TUNNELMANCER_SHOTS");
  // Pictures in a folder of the caller's choice outlive TearDown, which removes only the test's
  // own folder.
  const fs::path shot = (keep ? fs::path(keep) : folder) / Pictured(look, size);
  // Seed, date and offline play are the same for every case, so only the look and the window size
  // differ.
  const std::vector<std::string> flags = {
      "tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1",
      "--offline",         "--date",     "2027-01-15T08:00:00Z",     "--size", size};
  const std::string script = fmt::format("wait {}\nshot {}\n", look.seconds, shot.string());
  // The look is captured by reference, which holds because the test's parameter outlives the play
  // that runs these callbacks.
  const auto moveIntoBiome = [&look] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([&look] {
      SaveData& save = SaveData::Instance();
      save.activeBiomeID = look.biome;
      // Creates the entry if the save has none for this biome, which is why its id is filled in as
      // well.
      BiomeSaveData& biome = save.biomeSaveDatas[look.biome];
      biome.id = look.biome;
      biome.unlocked = true;
      // Raises a count of 0 to 1 but leaves a higher one, such as 3, as the save had it.
      biome.unlockedAmount = std::max(biome.unlockedAmount, 1);
      // Comes last so that a case can override what was set above or remove other biomes from the
      // save.
      if (look.prepare) look.prepare(save);
    });
  };
  const PlayOutcome outcome = PlayInOwnProcess(flags, script, folder / "answers", folder / "errors", moveIntoBiome,
                                               [&look](int exitCode, std::ostream& answers) {
                                                 // The scene is described only after a clean end,
                                                 // since these functions reach into objects that a
                                                 // broken run may not have built.
                                                 if (exitCode == 0) answers << look.shown();
                                               });
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_EQ(outcome.answers, look.expected);
  EXPECT_GT(fs::file_size(shot), 0U);
}

/// The jungle's rain always comes on this visit: its chance is taken away as the template is made.
void AlwaysRain(SaveData&) {
  // The usual builder runs first, because the component has to exist before its field can be set.
  // Registering while the save loads puts the change in place before the jungle's effect is made
  // from the template.
  Resources::RegisterTemplate(RainForestEffect::TEMPLATE, [](GameObject& root) {
    BuildRainForestEffect(root);
    root.GetComponent<RainForestEffect>()->ChanceOfRainPercent = 0;
  });
}

// Asks three separate parts: the effect's own state, the first rain filter for the lens, and the
// splash emitter's live particles. A part that is absent reads as false instead of ending the run.
std::string RainShown() {
  const auto rain = World::Get().FindAll<RainForestEffect>();
  const bool lens = !ResourceManager::rainEffects.empty() && ResourceManager::rainEffects.front()->Enabled();
  const GameObject* splashes = rain.empty() ? nullptr : rain.front()->Object().Find("Splashes");
  const int landed = splashes ? splashes->GetComponent<ParticleEmitter>()->System().Count() : 0;
  return fmt::format("raining {} lens {} splashing {}", !rain.empty() && rain.front()->IsRaining(), lens, landed > 0);
}

// The journey starts at 8 seconds and the picture comes at 10, so the shaking has to be still
// under way about two seconds after the call. The biome is unlocked in the save beforehand.
void TravelToTheLavaFieldsSoon(SaveData& save) {
  BiomeSaveData& lava = save.biomeSaveDatas["lavafields"];
  lava.id = "lavafields";
  lava.unlocked = true;
  CoroutineUtil::StartCoroutineWithDelay(Callback<>::Unowned([] {
                                           BiomeController::Instance()->SetBiome(
                                               *FEntityManager::Get<BiomeData>("lavafields"), true, false, false);
                                         }),
                                         8);
}

void TravelToTheMesaSoon(SaveData& save) {
  BiomeSaveData& mesa = save.biomeSaveDatas["mesa"];
  mesa.id = "mesa";
  mesa.unlocked = true;
  CoroutineUtil::StartCoroutineWithDelay(
      Callback<>::Unowned(
          [] { BiomeController::Instance()->SetBiome(*FEntityManager::Get<BiomeData>("mesa"), true, false, false); }),
      8);
}

// The storm is found by its object's name, so renaming that object would turn the answer to false.
std::string SandstormShown() {
  const Biome* here = BiomeController::CurrentBiome();
  return fmt::format("in {} sandstorm {}", here ? here->biomeLocation->id : "none",
                     GameObject::FindAnywhere("MesaBiomeEffect") != nullptr);
}

void TravelToTheOceanSoon(SaveData& save) {
  BiomeSaveData& ocean = save.biomeSaveDatas["ocean"];
  ocean.id = "ocean";
  ocean.unlocked = true;
  CoroutineUtil::StartCoroutineWithDelay(
      Callback<>::Unowned(
          [] { BiomeController::Instance()->SetBiome(*FEntityManager::Get<BiomeData>("ocean"), true, false, false); }),
      8);
}

/// The sea that poured in ahead of the journey is the one that stays: one water scene, and it is on.
std::string SeaShown() {
  const Biome* here = BiomeController::CurrentBiome();
  // The count is written out rather than reduced to true or false: a second water scene beside the
  // first would read "seas 2" and fail the case.
  return fmt::format("in {} seas {} water {}", here ? here->biomeLocation->id : "none",
                     World::Get().FindAll<OceanEffectScript>().size(), OceanEffectScript::IsEnabled);
}

std::string ArrivalShown() {
  const Biome* here = BiomeController::CurrentBiome();
  const CameraShaker* shaker = CameraShaker::Default();
  // A missing shaker counts as no shaking.
  return fmt::format("in {} shaking {}", here ? here->biomeLocation->id : "none", shaker && shaker->ActiveShakes() > 0);
}

void ChooseTheEvilStance(SaveData& save) {
  // The list is replaced, not added to, so the selected stance is the only one unlocked.
  save.rududozeStatesUnlocked = {RududozeState::Evil};
  save.ruduDozeStateSelected = RududozeState::Evil;
}

std::string ShieldShown() {
  const Image& shield = *UIHUDController::Instance->playerHighlight->buttonImage;
  return fmt::format("evil shield {}", shield.GetSprite() == kit::PictureOf("ui/hero_evil"));
}

void OpenABlackHoleSoon(SaveData&) {
  CoroutineUtil::StartCoroutineWithDelay(Callback<>::Unowned([] { Resources::Instantiate(BlackholeEffect::TEMPLATE); }),
                                         8);
}

// Counts the main camera's filters that are showing and use one of the two shaders; the case
// expects 2. Filters that are attached but not showing are left out, and without a main camera the
// answer is 0.
std::string BlackHoleShown() {
  int showing = 0;
  if (const CameraComponent* camera = CameraComponent::Main()) {
    for (const ScreenFilter* filter : camera->Object().GetComponents<ScreenFilter>()) {
      const std::string_view shader = filter->Pass().ShaderName();
      if (filter->IsShowing() && (shader == "Filter/Suction" || shader == "Filter/BlackHole")) ++showing;
    }
  }
  return fmt::format("filters {}", showing);
}

void OpenTheMapSoon(SaveData&) {
  // This call toggles, so a second one before the picture would undo the first.
  CoroutineUtil::StartCoroutineWithDelay(Callback<>::Unowned([] { UIHUDController::Instance->ToggleBiome(); }), 8);
}

// A picture counts as drifting once its horizontal texture offset is above zero. More than three
// must do so: 4 reads true, 3 reads false.
std::string MapShown() {
  int drifting = 0;
  for (const BiomeButtonRawImageOffsetHelper* drift : World::Get().FindAll<BiomeButtonRawImageOffsetHelper>())
    drifting += drift->rawImage->UvRect().x > 0;
  return fmt::format("drifting {}", drifting > 3);
}

void PutGlowstoneOnTheWallSoon(SaveData&) {
  CoroutineUtil::StartCoroutineWithDelay(Callback<>::Unowned([] {
                                           const BlockPtr glowstone =
                                               BlockManagerData::Instance()->Glowstone->GetBlockFromDefaults();
                                           // One block is put on the stack before the wall changes
                                           // to it, and both calls receive the same block object.
                                           BlockLevelManager::AddBlocksToStack(glowstone, 1);
                                           BlockLevelManager::ChangeCurrentBlock(glowstone);
                                         }),
                                         8);
}

/// A block breaks a quarter of a second before the picture.
void BreakABlockBeforeThePicture(SaveData&) {
  // The delay is tied to the 10 seconds of both cases that use it: 10 - 9.75 leaves the quarter
  // second. Change one and the other has to follow.
  CoroutineUtil::StartCoroutineWithDelay(
      Callback<>::Unowned([] { BlockLevelManager::BreakBlocks(1, 0, false, "", false); }), 9.75);
}

/// Whether a burst is in the air and its cubes, on the whole, still rise rather than fall: the moon's pull is a sixth
/// of the plains', so a quarter of a second after the break they are still on their way up, where the plains' already
/// come down.
std::string BreakFloats() {
  // Takes the mean vertical speed of the active cubes, so a few falling ones do not decide it:
  // speeds of 2, 1 and -0.5 give about 0.83, which is floating. Having cubes is reported
  // separately, so that "floating false" on the plains cannot come from an empty scene, and it
  // also guards the division.
  int cubes = 0;
  float rising = 0;
  for (const BlockBreakEffect* burst : World::Get().FindAll<BlockBreakEffect>()) {
    if (!burst->Object().ActiveInHierarchy()) continue;
    for (const auto& cube : burst->singleCubeExplosionScripts) {
      if (!cube || !cube->rigidbody || !cube->Object().ActiveInHierarchy()) continue;
      ++cubes;
      rising += cube->rigidbody->velocity.y;
    }
  }
  return fmt::format("cubes {} floating {}", cubes > 0, cubes > 0 && rising / static_cast<float>(cubes) > 0);
}

/// The biome the master of roads and portals is to buy, once its price is in hand.
const BiomeData* autoBought = nullptr;

/// Every gear row the store still offers for the biome at `order` or before it.
std::vector<GearStoreItem*> GearOfferedUpTo(int32_t order) {
  // The pointers are borrowed from the store's list and are used only within the round that asked
  // for them. Rows that are skipped or lack an item are passed over, as is gear tied to no biome.
  std::vector<GearStoreItem*> rows;
  for (const auto& row : GearStoreManager::Instance()->GearStoreItemList) {
    if (!row || row->skipped || !row->ppsItemModel || !row->ppsItemModel->ppsItem) continue;
    const PPSItem& item = *row->ppsItemModel->ppsItem;
    if (item.hasBiomeAssociation && item.biomeData.Get() && item.biomeData.Get()->biomeOrder <= order)
      rows.push_back(row.get());
  }
  return rows;
}

/// A player who bought the master of roads and portals, back in the cave of a new ascension, has bought every piece
/// of gear offered so far and comes into the price of the mesa.
void MasterTheRoadsAndComeIntoTheNextBiomesPrice(SaveData& save) {
  const std::string& skill = AscensionSkillEntity::AscensionSkill_MasterOfRoadsAndPortals()->id;
  save.skillTreeSkillSaveDatas[skill] = {.id = skill, .level = 1};
  // With its entry gone the mesa counts as not yet unlocked, so it can be the next biome to buy.
  save.biomeSaveDatas.erase("mesa");
  CoroutineUtil::StartCoroutineWithDelay(Callback<>::Unowned([] {
                                           // Kept for the closing report, which has to know what
                                           // was due before the purchase changed the answer. If
                                           // nothing is left to unlock, the report reads "bought
                                           // none false travelled false".
                                           autoBought = BiomeController::Instance()->GetNextBiomeToUnlock();
                                           if (!autoBought) return;
                                           // Raising one piece can bring up further offers, so the
                                           // rows are asked for anew each round until none are
                                           // left. The limit of 20 ends the loop even if the store
                                           // never runs out.
                                           for (int round = 0; round < 20; ++round) {
                                             const auto rows = GearOfferedUpTo(autoBought->biomeOrder);
                                             if (rows.empty()) break;
                                             for (GearStoreItem* row : rows) {
                                               // The level is raised directly, without paying, and
                                               // the row is then updated so that the next round
                                               // sees its new state.
                                               row->ppsItemModel->ppsItemSaveData->level += 1;
                                               row->UpdateItem();
                                             }
                                           }
                                           // Only the price is handed over here; the unlocking and
                                           // the journey are left to the game, which has about six
                                           // seconds for them before the picture at 8.
                                           const BiomeCosts::Price price = BiomeCosts::ScaledBiomeCost(*autoBought);
                                           if (price.block) GameData::AddBlockToInventory(*price.block, price.amount);
                                         }),
                                         2);
}

std::string AutoBoughtShown() {
  const Biome* here = BiomeController::CurrentBiome();
  // Being unlocked and being there are reported apart, so a failure tells whether the purchase or
  // the journey did not happen.
  return fmt::format("bought {} {} travelled {}", autoBought ? autoBought->id : "none",
                     autoBought && BiomeController::IsBiomeUnlocked(*autoBought),
                     autoBought && here && here->biomeLocation == autoBought);
}

std::string GlowShown() {
  const auto glows = World::Get().FindAll<BlockEffectGameObject>();
  // Exactly one glowing block may exist: a leftover second effect reads as false, just as none
  // does.
  return fmt::format("glowing {}", glows.size() == 1 && glows.front()->biomeChildEffect->ActiveSelf());
}

/// A creep comes onto the wall and is tapped away a moment before the picture.
void BeatACreepBeforeThePicture(SaveData&) {
  // The creep is summoned at 7 seconds and tapped at 8.2, which leaves its words about 0.8 seconds
  // on screen before the picture at 9.
  CoroutineUtil::StartCoroutineWithDelay(Callback<>::Unowned([] {
                                           MobData& creep = *MobManagerData::Instance()->creepMobData.Get();
                                           const auto made = MobControllerNew::SummonMob(&creep, 1, true);
                                           if (!made || made->empty()) return;
                                           const Ref<MobGameObject> mob = *made->front();
                                           CoroutineUtil::StartCoroutineWithDelay(
                                               Callback<>::Unowned([mob, &creep] {
                                                 // The reference is tested before each tap, because a
                                                 // hit may remove the mob before the count reaches
                                                 // its full tap health.
                                                 for (int tap = 0; mob && tap < creep.TotalTapHealth; ++tap)
                                                   mob->RegisterHit(mob->GetTransform().Position());
                                               }),
                                               1.2);
                                         }),
                                         7);
}

/// The words over the wall that say which mob was beaten and what it gave.
std::string MobWordsShown() {
  // Only the start of the text is matched, up to the plus sign, so the amount given may vary.
  const std::string beaten = MobManagerData::Instance()->creepMobData->NameLocalized() + " beaten: +";
  const auto shown = CanvasQuery::Visible();
  return fmt::format("told {}", std::ranges::any_of(shown, [&beaten](const CanvasQuery::Item& item) {
                       return item.text.starts_with(beaten);
                     }));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LookPlay,
    testing::Combine(
        testing::Values(
            LookCase{"jungle-rain", "jungle", AlwaysRain, 10, RainShown, "raining true lens true splashing true"},
            LookCase{"volcano-arrival", "desert", TravelToTheLavaFieldsSoon, 10, ArrivalShown,
                     "in lavafields shaking true"},
            LookCase{"mesa-arrival", "desert", TravelToTheMesaSoon, 9.9, SandstormShown, "in mesa sandstorm true"},
            LookCase{"ocean-arrival", "desert", TravelToTheOceanSoon, 11, SeaShown, "in ocean seas 1 water true"},
            LookCase{"moon-break", "moon", BreakABlockBeforeThePicture, 10, BreakFloats, "cubes true floating true"},
            LookCase{"plains-break", "plain", BreakABlockBeforeThePicture, 10, BreakFloats,
                     "cubes true floating false"},
            LookCase{"rududoze-shield", "plain", ChooseTheEvilStance, 8, ShieldShown, "evil shield true"},
            LookCase{"black-hole", "plain", OpenABlackHoleSoon, 9, BlackHoleShown, "filters 2"},
            LookCase{"biome-map", "plain", OpenTheMapSoon, 10, MapShown, "drifting true"},
            LookCase{"glowstone", "nether", PutGlowstoneOnTheWallSoon, 10, GlowShown, "glowing true"},
            LookCase{"mob-beaten", "plain", BeatACreepBeforeThePicture, 9, MobWordsShown, "told true"},
            LookCase{"auto-biome", "cave", MasterTheRoadsAndComeIntoTheNextBiomesPrice, 8, AutoBoughtShown,
                     "bought mesa true travelled true"}),
        testing::Values("540x960", "960x540")),
    [](const testing::TestParamInfo<LookPlay::ParamType>& info) {
      std::string name = fmt::format("{}_{}", std::get<0>(info.param).name, std::get<1>(info.param));
      // Test names may not contain dashes, so jungle-rain at 540x960 becomes jungle_rain_540x960;
      // the folder and the picture keep the dashes.
      std::ranges::replace(name, '-', '_');
      return name;
    });

}  // namespace
